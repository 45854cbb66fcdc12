// The contour's pass over its reinforcement laid in layers or automatically:
// each such zone laid out and handed to the engine, an explicit layer laid
// again for its exact bar count, then the dispositions checked together.
#include <array>

#include "core/command_errors.h"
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
void traiter_zone(KVO_CONTOUR& contour, KVO_FERRAILLAGE& zone, Famille famille, bool& erreur) {
  if (!erreur) zone.KVO_TRAITER_FERRAILLAGE_AUTOMATIQUE(contour, erreur);
  if (!erreur) zone.KVO_FINALISER_ZONE(erreur);
  if (famille != kSuperieur && famille != kInferieur) return;
  if (!EST_RENSEIGNE_INTEGER(zone.m_le_nombre_barres) || erreur) return;
  KVO_ASSERT_COMMANDE(zone.m_le_nombre_barres > 1, "definition du lit explicite avec une seule armature interdite",
                      erreur);
  // A bar count that the face cannot hold is refused before the layer is
  // laid again.
  if (!erreur) relayout_possible(zone, zone.m_le_nombre_barres, erreur);
  bool succes = true;
  if (!erreur) zone.KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(zone.m_le_nombre_barres, succes);
}

}  // namespace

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
    traiter_zone(*this, zone, famille, erreur);
  }
  const bool peripherique = vues[kPeripheriqueStrict] || vues[kPeripheriqueParois];
  const char* const incompatibles = " Les dispositions de ferraillage automatique sont incompatibles ";
  if (vues[kSuperieur] || vues[kInferieur]) KVO_ASSERT_COMMANDE(!peripherique, incompatibles, erreur);
  if (vues[kLateral])
    KVO_ASSERT_COMMANDE(!peripherique, " Les dispositions  ferraillage automatique sont incompatibles ", erreur);
  if (vues[kPeripheriqueStrict]) KVO_ASSERT_COMMANDE(!vues[kPeripheriqueParois], incompatibles, erreur);
}

}  // namespace kvo
