// The designable reinforcement zones of a section, in the order every part
// of the design walks them, and the steel quantities read from the engine
// for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zones/zone.h"

namespace kvo {

// One designable reinforcement zone: the zone itself (changes reach the
// section) and its engine zone number. Its rank is its position (from 1) in
// the list.
struct ZoneDimensionnable {
  KVO_FERRAILLAGE* zone = nullptr;
  std::int32_t numero_zone_sc2 = 0;
};

// The reinforcement zones of the whole zone tree of the section (all of
// TOUTES_LES_ZONES, nested ones included) that the engine section reports
// designable, in the order of that list.
std::vector<ZoneDimensionnable> KVO_ZONES_DIMENSIONNABLES(std::string_view nom_section,
                                                          std::int32_t numero_section_sc2);

// Steel of one point of the engine zone (matter parameter, m2).
double KVO_PARAM_MATIERE_ZONE(std::int32_t numero_section_sc2, std::int32_t numero_zone_sc2);
// Number of points of the engine zone.
std::int32_t KVO_NOMBRE_POINTS_ZONE(std::int32_t numero_section_sc2, std::int32_t numero_zone_sc2);
// Filling coefficient of the engine zone.
double KVO_C_REMPLISSAGE_ZONE(std::int32_t numero_section_sc2, std::int32_t numero_zone_sc2);

// The designed steel area P x c x N (m2) of the engine zone for the filling
// coefficient c.
double KVO_AIRE_DIMENSIONNEE(std::int32_t numero_section_sc2, std::int32_t numero_zone_sc2, double c);
// The area as shown: a positive area of at most 1e-7 m2 counts as 0.
double KVO_AIRE_AFFICHEE(double aire);
// The smallest integer not below the value, held within the integers that
// are given (a value beyond them gives the nearest of them).
std::int32_t KVO_PLAFOND_ENTIER(double valeur);
// The integer text (I10) without its blanks.
std::string KVO_TEXTE_ENTIER(std::int32_t valeur);
// The area (m2) in whole cm2 rounded up, as text.
std::string KVO_TEXTE_CM2(double aire);
// The length (m) in whole mm rounded up, as text; less than 1e-4 mm above
// a whole millimetre counts as that millimetre.
std::string KVO_TEXTE_MM(double longueur);

}  // namespace kvo
