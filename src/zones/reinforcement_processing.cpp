// The contour's pass over its reinforcement laid in layers or automatically:
// each such zone laid out and handed to the engine, an explicit layer laid
// again for its exact bar count, then the dispositions checked together.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "zones/reinforcement_layout.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// Families of dispositions, each allowed once per contour.
enum Famille { kSuperieur, kInferieur, kLateral, kPeripheriqueStrict, kPeripheriqueParois, kAucune };

// Repetition messages, in the order of the families.
constexpr const char* kRepetitions[] = {
    "repetiton du mode de ferraillage: Superieur",           "repetiton du mode de ferraillage: Inferieur",
    "repetiton du mode de ferraillage: Lateral",             "repetiton du mode de ferraillage: Peripherique strict",
    "repetiton du mode de ferraillage: peripherique parois",
};

Famille famille_de(std::int32_t code) {
  switch (code) {
    case 2:
    case 3:
      return kSuperieur;
    case 4:
    case 5:
      return kInferieur;
    case 6:
    case 7:
      return kLateral;
    case 8:
      return kPeripheriqueStrict;
    case 9:
      return kPeripheriqueParois;
    default:
      return kAucune;
  }
}

// Lays out one zone of the family and hands it over; an upper or lower
// explicit layer is then laid again for its bar count.
void traiter_zone(KVO_CONTOUR& contour, KVO_FERRAILLAGE& zone, bool& erreur) {
  if (!erreur) zone.KVO_TRAITER_FERRAILLAGE_AUTOMATIQUE(contour, erreur);
  if (!erreur) zone.KVO_FINALISER_ZONE(erreur);
  if (!relayee_pour_son_compte(zone) || erreur) return;
  KVO_ASSERT_COMMANDE(zone.m_le_nombre_barres > 1, "definition du lit explicite avec une seule armature interdite",
                      erreur);
  // A bar count that the face cannot hold is refused before the layer is
  // laid again.
  if (!erreur) relayout_possible(zone, zone.m_le_nombre_barres, erreur);
  bool succes = true;
  if (!erreur) zone.KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(zone.m_le_nombre_barres, succes);
}

// A section of no engine's, where a layout laid again for its places takes
// its numbers: the section's own are left as they stand.
class SectionDePose final : public ClonableZone<SectionDePose> {};

// Puts each point of the outline where place puts it.
void placer_points(KVO_ZONE& outline, const PlaceDuPoint& place) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(outline.m_les_points); ++i) {
    UEF_VECTOR_ELEMENT* element = outline.m_les_points.element(i);
    if (element == nullptr) continue;
    KVO_POINT& p = records::typed_reference<KVO_POINT>(*element, "barres_reposees : point attendu");
    if (const std::optional<std::array<double, 2>> ici = place(p.m_le_numero_sc2)) {
      p.m_le_y = (*ici)[0];
      p.m_le_z = (*ici)[1];
    }
  }
}

}  // namespace

bool relayee_pour_son_compte(const KVO_FERRAILLAGE& zone) {
  const Famille famille = famille_de(zone.m_la_disposition);
  return (famille == kSuperieur || famille == kInferieur) && EST_RENSEIGNE_INTEGER(zone.m_le_nombre_barres);
}

std::optional<std::vector<std::array<double, 2>>> barres_reposees(const KVO_FERRAILLAGE& zone,
                                                                   const PlaceDuPoint& place) {
  const KVO_ZONE* contour = zone_de(zone.m_la_zone_mere);
  if (contour == nullptr || famille_de(zone.m_la_disposition) == kAucune) return std::nullopt;
  // The contour copied with its voids, their points put in place.
  const std::unique_ptr<KVO_ZONE_GENERALISEE> copie_generale = contour->clone();
  KVO_ZONE* copie = zone_de(copie_generale.get());
  if (copie == nullptr) return std::nullopt;
  placer_points(*copie, place);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(copie->m_les_sous_zones); ++i)
    if (KVO_ZONE* vide = zone_de(copie->m_les_sous_zones.element(i)); vide != nullptr && vide->est(ZoneKind::Evidement))
      placer_points(*vide, place);
  // The zone copied without its bars, numbering in a section of its own.
  SectionDePose section;
  KVO_FERRAILLAGE barres(zone);
  barres.m_la_section = &section;
  VECTOR_VIDER(barres.m_les_points);
  const NomsFaces noms{"barres_reposees:sup", "barres_reposees:inf", "barres_reposees:droite",
                       "barres_reposees:gauche", "barres_reposees:tous"};
  bool erreur = false;
  ReglesPose premiere;
  premiere.espacement_mini = barres.m_l_espacement_mini;
  premiere.espacement_maxi = barres.m_l_espacement_maxi;
  poser_disposition_sans_controle(barres, *copie, noms, premiere, erreur);
  if (!erreur && relayee_pour_son_compte(barres)) {
    const ReglesPose regles = regles_relayout(barres, barres.m_le_nombre_barres);
    VECTOR_VIDER(barres.m_les_points);
    poser_disposition_sans_controle(barres, *copie, noms, regles, erreur);
  }
  if (erreur || VECTOR_NOMBRE(barres.m_les_points) != VECTOR_NOMBRE(zone.m_les_points)) return std::nullopt;
  std::vector<std::array<double, 2>> places;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(barres.m_les_points); ++i) {
    const KVO_POINT p = KVO_CP_POINT(*barres.m_les_points.element(i));
    places.push_back({p.m_le_y, p.m_le_z});
  }
  return places;
}

void KVO_CONTOUR::KVO_TRAITER_FERRAILLAGES_AUTOMATIQUES_OU_EN_LITS(bool& erreur) {
  std::array<bool, kAucune> vues{};
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_sous_zones); ++i) {
    KVO_ZONE* sous_zone = zone_de(m_les_sous_zones.element(i));
    if (sous_zone == nullptr || !sous_zone->est(ZoneKind::Ferraillage)) continue;
    auto& zone = static_cast<KVO_FERRAILLAGE&>(*sous_zone);
    const Famille famille = famille_de(zone.m_la_disposition);
    if (famille == kAucune) continue;
    KVO_ASSERT_COMMANDE(!vues[famille], kRepetitions[famille], erreur);
    vues[famille] = true;
    traiter_zone(*this, zone, erreur);
  }
  const bool peripherique = vues[kPeripheriqueStrict] || vues[kPeripheriqueParois];
  const char* const incompatibles = " Les dispositions de ferraillage automatique sont incompatibles ";
  if (vues[kSuperieur] || vues[kInferieur]) KVO_ASSERT_COMMANDE(!peripherique, incompatibles, erreur);
  if (vues[kLateral])
    KVO_ASSERT_COMMANDE(!peripherique, " Les dispositions  ferraillage automatique sont incompatibles ", erreur);
  if (vues[kPeripheriqueStrict]) KVO_ASSERT_COMMANDE(!vues[kPeripheriqueParois], incompatibles, erreur);
}

}  // namespace kvo
