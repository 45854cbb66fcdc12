/*
 * Keeps the tree of zones consistent when it is copied, extended or searched by name. Two parallel
 * lists carry the tree: owning pointers, which decide lifetimes, and reference records, which the
 * name searches read. Adoption adds to both, and a copy rebuilds both so that its records point
 * into its own subtree. Removal by name touches only the list of records it is given. The
 * remaining methods read or change single fields, several of which hold a not-given marker until
 * they are set.
 */
#include "core/generalised_zone.h"

#include "core/uef_utilities.h"

namespace kvo {

KVO_ZONE_GENERALISEE::KVO_ZONE_GENERALISEE(const KVO_ZONE_GENERALISEE& other) { copy_from(other); }

// Without the self test, assigning a zone to itself would replace its sub-zones with clones and
// release the old ones, leaving references held elsewhere dangling.
KVO_ZONE_GENERALISEE& KVO_ZONE_GENERALISEE::operator=(const KVO_ZONE_GENERALISEE& other) {
  if (this != &other) copy_from(other);
  return *this;
}

void KVO_ZONE_GENERALISEE::copy_from(const KVO_ZONE_GENERALISEE& other) {
  // The copies are made before anything here is released, so that a zone
  // assigned from a zone of its own subtree reads it whole.
  std::vector<std::unique_ptr<KVO_ZONE_GENERALISEE>> copies;
  copies.reserve(other.m_sous_zones_possedees.size());
  // Order is kept, so copies[k] is the clone of the other's owned zone k, which the matching below
  // relies on. If a clone throws, this zone is still unchanged.
  for (const auto& sous_zone : other.m_sous_zones_possedees) copies.push_back(sous_zone->clone());
  // The copied list still refers to the other tree's zones: each reference
  // to an owned sub-zone moves to its copy. A reference to a zone owned
  // elsewhere stays as it is.
  UEF_VECTOR liste = other.m_les_sous_zones;
  // Positions in a UEF_VECTOR start at 1, while k counts from 0.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(liste); ++i) {
    auto* reference = dynamic_cast<KVO_ZONE_GENERALISEE_POINTEUR*>(liste.element(i));
    if (reference == nullptr) continue;
    // Matched by address rather than by position, since the two lists need not line up once a
    // record has been removed. With owned zones A and B, a record pointing to B matches at k = 1
    // and moves to copies[1].
    for (std::size_t k = 0; k < copies.size(); ++k)
      if (reference->m_la_zone == other.m_sous_zones_possedees[k].get()) reference->m_la_zone = copies[k].get();
  }
  m_deja_creee = other.m_deja_creee;
  m_section_precontrainte = other.m_section_precontrainte;
  m_le_titre = other.m_le_titre;
  m_le_nom = other.m_le_nom;
  m_zone_premier_niveau = other.m_zone_premier_niveau;
  m_le_numero_section_sc2 = other.m_le_numero_section_sc2;
  // Counters are carried over, not restarted: if the original's last point was 40003, the next
  // number from the copy is 40004.
  m_le_numero_courant_point_section_sc2 = other.m_le_numero_courant_point_section_sc2;
  m_le_numero_courant_sc2_zone_generalisee = other.m_le_numero_courant_sc2_zone_generalisee;
  m_le_numero_courant_point_zone_type = other.m_le_numero_courant_point_zone_type;
  m_le_numero_zone_sc2 = other.m_le_numero_zone_sc2;
  m_la_symetrie = other.m_la_symetrie;
  m_la_forme = other.m_la_forme;
  m_les_sous_zones = std::move(liste);
  // Must stay last: it releases the former sub-zones, and the other zone may be one of them, so
  // every field has to be read before.
  m_sous_zones_possedees = std::move(copies);
}

KVO_ZONE_GENERALISEE& KVO_ZONE_GENERALISEE::adopt_sub_zone(std::unique_ptr<KVO_ZONE_GENERALISEE> sous_zone) {
  UEF_ASSERT(sous_zone != nullptr && sous_zone.get() != this, " Adopt_sub_zone : Cas impossible");
  // Taken before the move empties sous_zone. The zone stays at the same heap address, so the
  // record and the returned reference remain valid when the owning vector grows.
  KVO_ZONE_GENERALISEE& zone = *sous_zone;
  KVO_ZONE_GENERALISEE_POINTEUR reference;
  reference.m_la_zone = &zone;
  VECTOR_AJOUTER(m_les_sous_zones, reference);
  m_sous_zones_possedees.push_back(std::move(sous_zone));
  return zone;
}

const std::string& KVO_ZONE_GENERALISEE::GET_TITRE_ZONE() const { return m_le_titre; }
void KVO_ZONE_GENERALISEE::SET_TITRE_ZONE(std::string_view titre) { m_le_titre = text::fixed(titre, LONGUEUR_TITRE); }
bool KVO_ZONE_GENERALISEE::IS_ZONE_DEJA_CREEE() const { return m_deja_creee; }
void KVO_ZONE_GENERALISEE::SET_ZONE_DEJA_CREEE(bool deja_creee) { m_deja_creee = deja_creee; }
bool KVO_ZONE_GENERALISEE::IS_SECTION_PRECONTRAINTE() const { return m_section_precontrainte; }
void KVO_ZONE_GENERALISEE::SET_SECTION_PRECONTRAINTE(bool precontrainte) { m_section_precontrainte = precontrainte; }
void KVO_ZONE_GENERALISEE::SET_NOM_ZONE(std::string_view nom) { m_le_nom = text::fixed(nom, LONGUEUR_NOM); }
const std::string& KVO_ZONE_GENERALISEE::GET_NOM_ZONE() const { return m_le_nom; }
void KVO_ZONE_GENERALISEE::SET_SYMETRIE(std::int32_t symetrie) { m_la_symetrie = symetrie; }
std::int32_t KVO_ZONE_GENERALISEE::GET_SYMETRIE() const { return m_la_symetrie; }
void KVO_ZONE_GENERALISEE::SET_NUMERO_SECTION_SC2(std::int32_t numero) { m_le_numero_section_sc2 = numero; }
std::int32_t KVO_ZONE_GENERALISEE::GET_NUMERO_SECTION_SC2() const { return m_le_numero_section_sc2; }
void KVO_ZONE_GENERALISEE::SET_NUMERO_ZONE_SC2(std::int32_t numero) { m_le_numero_zone_sc2 = numero; }

std::int32_t KVO_ZONE_GENERALISEE::GET_NUMERO_ZONE_SC2(bool sans_controle) const {
  // The number holds the not-given marker until SET_NUMERO_ZONE_SC2 is called; a caller passing
  // true must be ready to receive that marker.
  if (!sans_controle) UEF_ASSERT(EST_RENSEIGNE_INTEGER(m_le_numero_zone_sc2), " Get_Numero_zone_SC2 : Cas impossible");
  return m_le_numero_zone_sc2;
}

void KVO_ZONE_GENERALISEE::SET_FORME_ZONE(std::int32_t forme) { m_la_forme = forme; }
std::int32_t KVO_ZONE_GENERALISEE::GET_FORME_ZONE() const { return m_la_forme; }
void KVO_ZONE_GENERALISEE::INC_NUMERO_COURANT_POINT_SECTION_SC2() { ++m_le_numero_courant_point_section_sc2; }

std::int32_t KVO_ZONE_GENERALISEE::GET_NUMERO_COURANT_POINT_SECTION_SC2() const {
  return m_le_numero_courant_point_section_sc2;
}

void KVO_ZONE_GENERALISEE::INC_NUMERO_COURANT_SC2_ZONE_GENERALISEE() { ++m_le_numero_courant_sc2_zone_generalisee; }

std::int32_t KVO_ZONE_GENERALISEE::GET_NUMERO_COURANT_SC2_ZONE_GENERALISEE() const {
  return m_le_numero_courant_sc2_zone_generalisee;
}

void KVO_ZONE_GENERALISEE::INC_NUMERO_COURANT_POINT_ZONE_TYPE(std::int32_t& numero) {
  // Increments first, so a new zone, whose counter starts at 40000, hands out 40001.
  numero = ++m_le_numero_courant_point_zone_type;
}

std::int32_t KVO_ZONE_GENERALISEE::GET_NUMERO_COURANT_POINT_ZONE_TYPE() const {
  return m_le_numero_courant_point_zone_type;
}

KVO_ZONE_GENERALISEE_POINTEUR KVO_CP_POINTEUR_ZONE(const UEF_VECTOR_ELEMENT& element) {
  return records::copy_out<KVO_ZONE_GENERALISEE_POINTEUR>(element);
}

namespace {

// Position of the first record referring to an object of that name; a
// record referring to nothing matches no name.
std::int32_t position_of_name(const UEF_VECTOR& zones, std::string_view nom) {
  // The key is limited to the length at which SET_NOM_ZONE stores names, so both sides compare on
  // the same characters.
  const std::string cle = text::cut(nom, LONGUEUR_NOM);
  return records::position_of<KVO_ZONE_GENERALISEE_POINTEUR>(
      zones, [&](const KVO_ZONE_GENERALISEE_POINTEUR& p) {
        return p.m_la_zone != nullptr && text::same(p.m_la_zone->GET_NOM_ZONE(), cle);
      });
}

}  // namespace

KVO_ZONE_GENERALISEE* KVO_POINTEUR_ZONE(const UEF_VECTOR& zones, std::string_view nom) {
  const std::int32_t position = position_of_name(zones, nom);
  // Position 0 means no match, and must be caught before the element is read.
  if (position == 0) return nullptr;
  return records::exact<KVO_ZONE_GENERALISEE_POINTEUR>(zones.element(position))->m_la_zone;
}

void KVO_SUPPRIMER_ZONE(UEF_VECTOR& zones, std::string_view nom) {
  const std::int32_t position = position_of_name(zones, nom);
  KVO_ASSERT(position != 0, " Kvo_Supprimer_zone : nom zone incorrect :" + text::fixed(nom, LONGUEUR_NOM));
  // Drops one record only; a later record with the same name becomes the one found next.
  VECTOR_SUPPRIMER(zones, position, 1);
}

}  // namespace kvo
