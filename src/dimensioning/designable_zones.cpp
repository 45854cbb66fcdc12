/*
 * Finds the reinforcement zones that the engine marks as designable, reads their engine data and
 * turns coefficients into areas and note texts. The readers check the engine's status after their
 * call, before the value is used. Lengths and areas come in metres and square metres and are
 * converted only when written, through one shared rounding up.
 */
#include "dimensioning/designable_zones.h"

#include <cmath>
#include <limits>

#include "core/not_given.h"
#include "core/text.h"
#include "engine/engine.h"
#include "sections/section_lookups.h"

namespace kvo {

namespace {

// The largest area that counts as none (m2).
constexpr double AIRE_NEGLIGEABLE = 1.0e-7;
// The part of a millimetre below which a length counts as whole.
constexpr double TOLERANCE_MM = 1.0e-4;

}  // namespace

// The order is that of the section's zones, and callers pair it by rank with vectors of
// coefficients, so it must stay stable. The pointers refer to the section's own zones.
std::vector<ZoneDimensionnable> KVO_ZONES_DIMENSIONNABLES(std::string_view nom_section,
                                                          std::int32_t numero_section_sc2) {
  std::vector<ZoneDimensionnable> zones;
  const std::int32_t nombre = KVO_GET_NOMBRE_ZONES_SECTION(nom_section);
  for (std::int32_t i = 1; i <= nombre; ++i) {
    KVO_ZONE* zone = zone_de(&KVO_GET_PT_ZONE_SECTION(nom_section, i));
    if (zone == nullptr || !zone->est(ZoneKind::Ferraillage)) continue;
    const std::int32_t numero_zone = zone->GET_NUMERO_ZONE_SC2();
    bool dimensionnable = false;
    SC2_STATUT statut;
    SC2_LIRE_DIMENSIONNABLE(numero_section_sc2, numero_zone, dimensionnable, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_DIMENSIONNABLE");
    if (dimensionnable) zones.push_back({static_cast<KVO_FERRAILLAGE*>(zone), numero_zone});
  }
  return zones;
}

double KVO_PARAM_MATIERE_ZONE(std::int32_t numero_section_sc2, std::int32_t numero_zone_sc2) {
  double matiere = 0.0;
  SC2_STATUT statut;
  SC2_LIRE_PARAM_ZONE(numero_section_sc2, numero_zone_sc2, &matiere, nullptr, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_PARAM_ZONE");
  return matiere;
}

std::int32_t KVO_NOMBRE_POINTS_ZONE(std::int32_t numero_section_sc2, std::int32_t numero_zone_sc2) {
  std::int32_t nombre = 0;
  SC2_STATUT statut;
  SC2_LIRE_NBRE_PTS_ZONE(numero_section_sc2, numero_zone_sc2, nombre, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_PTS_ZONE");
  return nombre;
}

double KVO_C_REMPLISSAGE_ZONE(std::int32_t numero_section_sc2, std::int32_t numero_zone_sc2) {
  double c = 0.0;
  SC2_STATUT statut;
  SC2_LIRE_C_REMPLISSAGE(numero_section_sc2, numero_zone_sc2, c, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_C_REMPLISSAGE");
  return c;
}

// With 0.000314 m2 a point, a coefficient of 1.5 and 8 points, the area is 0.003768 m2.
double KVO_AIRE_DIMENSIONNEE(std::int32_t numero_section_sc2, std::int32_t numero_zone_sc2, double c) {
  return KVO_PARAM_MATIERE_ZONE(numero_section_sc2, numero_zone_sc2) * c *
         KVO_NOMBRE_POINTS_ZONE(numero_section_sc2, numero_zone_sc2);
}

// Without this, a trace such as 0.00000005 m2 would be rounded up and shown as 1 cm2. Negative
// values pass unchanged.
double KVO_AIRE_AFFICHEE(double aire) { return (aire > 0.0 && aire <= AIRE_NEGLIGEABLE) ? 0.0 : aire; }

std::int32_t KVO_PLAFOND_ENTIER(double valeur) {
  // The largest integer stands for a value not given: it is never a result.
  constexpr double haut = static_cast<double>(std::numeric_limits<std::int32_t>::max() - 1);
  constexpr double bas = static_cast<double>(std::numeric_limits<std::int32_t>::min() + 1);
  if (std::isnan(valeur)) return 0;
  // The bounds are tested before the cast, since converting a double outside the integer's range
  // is undefined.
  const double plafond = std::ceil(valeur);
  if (plafond >= haut) return static_cast<std::int32_t>(haut);
  if (plafond <= bas) return static_cast<std::int32_t>(bas);
  return static_cast<std::int32_t>(plafond);
}

std::string KVO_TEXTE_ENTIER(std::int32_t valeur) {
  return std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(valeur)));
}

// 0.001234 m2 is 12.34 cm2, written 13.
std::string KVO_TEXTE_CM2(double aire) { return KVO_TEXTE_ENTIER(KVO_PLAFOND_ENTIER(aire * 10000.0)); }

std::string KVO_TEXTE_MM(double longueur) {
  // Spacings held in single precision (0.2f is 200.000003 mm) are not taken
  // to the next millimetre for their last digits.
  return KVO_TEXTE_ENTIER(KVO_PLAFOND_ENTIER(longueur * 1000.0 - TOLERANCE_MM));
}

}  // namespace kvo
