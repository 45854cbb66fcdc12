/*
 * Creates zones, links them into the tree of a section and keeps those links right when a zone is
 * copied. A new sub-zone goes through three steps in order: it is made from its keyword, adopted
 * by its mother, then initialised with its name, section and engine numbers. The section's running
 * counter is shared by the zones initialised in it and supplies their engine numbers.
 */
#include "zones/zone.h"

#include "core/command_errors.h"
#include "core/text.h"
#include "core/vector.h"
#include "protocol/block_words.h"

namespace kvo {

// Fields are copied one by one, so a new field must be added to this list or the copy keeps its
// default. The copy still points to the original's section and mother.
KVO_ZONE::KVO_ZONE(const KVO_ZONE& other)
    : KVO_ZONE_GENERALISEE(other),
      m_la_section(other.m_la_section),
      m_la_zone_mere(other.m_la_zone_mere),
      m_le_diametre(other.m_le_diametre),
      m_le_nom_materiau(other.m_le_nom_materiau),
      m_les_points(other.m_les_points),
      m_partielle(other.m_partielle),
      m_le_type_zone_SC2(other.m_le_type_zone_SC2),
      m_le_numero_zone_mere_SC2(other.m_le_numero_zone_mere_SC2),
      m_le_numero_materiau_SC2(other.m_le_numero_materiau_SC2),
      m_l_aire_matiere(other.m_l_aire_matiere),
      m_l_aire_encombrement(other.m_l_aire_encombrement) {
  // The base copied the subtree; its zones still name the original as mother.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_sous_zones); ++i) {
    // Only direct sub-zones are relinked here; lower levels are relinked when their own mother is
    // copied.
    KVO_ZONE* sous_zone = zone_de(m_les_sous_zones.element(i));
    if (sous_zone != nullptr && sous_zone->m_la_zone_mere == &other) sous_zone->m_la_zone_mere = this;
  }
}

KVO_ZONE_GENERALISEE& section_de(const KVO_ZONE& zone) {
  KVO_ASSERT(zone.m_la_section != nullptr, "KVO_Zone : zone non initialisee");
  return *zone.m_la_section;
}

KVO_ZONE* zone_de(KVO_ZONE_GENERALISEE* objet) { return dynamic_cast<KVO_ZONE*>(objet); }

// Two casts, each of which may give null: the element must be a reference record, and the object
// it refers to must be a zone.
KVO_ZONE* zone_de(const UEF_VECTOR_ELEMENT* element) {
  const auto* reference = dynamic_cast<const KVO_ZONE_GENERALISEE_POINTEUR*>(element);
  return reference == nullptr ? nullptr : zone_de(reference->m_la_zone);
}

std::unique_ptr<KVO_ZONE> KVO_NOUVELLE_ZONE(std::string_view type_zone, bool& erreur) {
  if (same_keyword(type_zone, "CONT")) return std::make_unique<KVO_CONTOUR>();
  if (same_keyword(type_zone, "CHAR")) return std::make_unique<KVO_CHARPENTE>();
  if (same_keyword(type_zone, "EVID")) return std::make_unique<KVO_EVIDEMENT>();
  if (same_keyword(type_zone, "GAIN")) return std::make_unique<KVO_GAINES>();
  if (same_keyword(type_zone, "PREC")) return std::make_unique<KVO_PRECONTRAINTE>();
  if (same_keyword(type_zone, "FERR")) return std::make_unique<KVO_FERRAILLAGE>();
  KVO_ATTRIBUT_INCORRECT(type_zone, erreur);
  return nullptr;
}

KVO_ZONE* KVO_ZONE::KVO_CREER_SOUS_ZONE(std::string_view type_sous_zone, std::string_view nom_sous_zone,
                                        bool& erreur) {
  // The name is brought to its stored length first, so that it compares with the names in the
  // list. Only the direct sub-zones of this zone are searched.
  const std::string nom = text::fixed(nom_sous_zone, LONGUEUR_NOM);
  if (KVO_POINTEUR_ZONE(m_les_sous_zones, nom) != nullptr) {
    KVO_ERREUR_COMMANDE(" Cette zone existe deja ", erreur);
    return nullptr;
  }
  std::unique_ptr<KVO_ZONE> nouvelle = KVO_NOUVELLE_ZONE(type_sous_zone, erreur);
  // A zone made while the flag is set is dropped: the tree stays as it was.
  if (nouvelle == nullptr || erreur) return nullptr;
  // Ownership passes to this zone here, so the pointer returned below must not be deleted by the
  // caller. The cast holds because the adopted object was made as a KVO_ZONE.
  KVO_ZONE& sous_zone = static_cast<KVO_ZONE&>(adopt_sub_zone(std::move(nouvelle)));
  KVO_INITIALISER_ZONE_GENE(sous_zone, nom, section_de(*this), *this);
  return &sous_zone;
}

void KVO_INITIALISER_ZONE_GENE(KVO_ZONE_GENERALISEE& zone, std::string_view nom, KVO_ZONE_GENERALISEE& section,
                               KVO_ZONE_GENERALISEE& mere) {
  KVO_ZONE* z = zone_de(&zone);
  KVO_ASSERT(z != nullptr, "KVO_Initialiser_zone_gene : Cas impossible");
  z->KVO_INITIALISER_ZONE(nom, section, mere);
  // Read by the climbs to the top of a tree, which stop at the first zone
  // declared directly in the section.
  z->m_zone_premier_niveau = &mere == &section;
}

void KVO_ZONE::KVO_INITIALISER_ZONE(std::string_view nom, KVO_ZONE_GENERALISEE& section,
                                    KVO_ZONE_GENERALISEE& mere) {
  // Checked before anything changes, so a second call stops the run without using up an engine
  // number.
  KVO_ASSERT(!IS_ZONE_DEJA_CREEE(), "Zone deja initialisee");
  SET_ZONE_DEJA_CREEE(true);
  m_la_section = &section;
  m_la_zone_mere = &mere;
  SET_NOM_ZONE(nom);
  // Advanced first, then read: a counter at 4 gives this zone number 5.
  section.INC_NUMERO_COURANT_SC2_ZONE_GENERALISEE();
  SET_NUMERO_ZONE_SC2(section.GET_NUMERO_COURANT_SC2_ZONE_GENERALISEE());
  SET_NUMERO_SECTION_SC2(section.GET_NUMERO_SECTION_SC2());
  // A section has no engine zone: a top-level zone has no engine mother.
  if (EST_RENSEIGNE_INTEGER(mere.GET_NUMERO_ZONE_SC2(true))) {
    m_le_numero_zone_mere_SC2 = mere.GET_NUMERO_ZONE_SC2();
  } else {
    m_le_numero_zone_mere_SC2 = SC2_SANS_ZONE_MERE;
  }
  // Comes after the name is set, because the vector's own name is built from it.
  VECTOR_CREER(m_les_points, GET_NOM_ZONE() + "m_les_points", KVO_POINT{});
}

}  // namespace kvo
