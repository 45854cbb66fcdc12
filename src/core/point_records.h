// Numbered points of a zone and the thin profiles of steel frames.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/element_records.h"

namespace kvo {

// A point of a zone, in metres in the (y, z) plane.
struct KVO_POINT : ClonableElement<KVO_POINT> {
  double m_le_y = HUGE_NON_RENSEIGNE<double>;
  double m_le_z = HUGE_NON_RENSEIGNE<double>;
  std::int32_t m_le_numero_sc2 = HUGE_NON_RENSEIGNE<std::int32_t>;  // the engine's number
  std::int32_t m_le_numero = HUGE_NON_RENSEIGNE<std::int32_t>;      // the user's number, key of searches
  // Further values whose use is left open: two pairs and one single.
  double m_le_reel_libre_1 = HUGE_NON_RENSEIGNE<double>;
  double m_le_reel_libre_2 = HUGE_NON_RENSEIGNE<double>;
  double m_le_reel_libre_3 = HUGE_NON_RENSEIGNE<double>;
  double m_le_reel_libre_4 = HUGE_NON_RENSEIGNE<double>;
  double m_le_reel_libre_5 = HUGE_NON_RENSEIGNE<double>;
  std::int32_t m_le_numero_symetrique = HUGE_NON_RENSEIGNE<std::int32_t>;   // number of the mirror image
  std::int32_t m_la_position_symetrique = HUGE_NON_RENSEIGNE<std::int32_t>; // its position in the zone
  std::int32_t m_le_mot_final = 0;  // use left open
};

// The section engine's code for a profile without material.
inline constexpr std::int32_t SC2_SANS_MATERIAU = -33554428;

// A thin wall of a steel frame zone, joining two points of the zone.
struct KVO_PROFIL : ClonableElement<KVO_PROFIL> {
  std::int32_t m_la_position_origine = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_la_position_extremite = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_le_numero_origine = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_le_numero_extremite = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_le_numero_sc2 = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_le_numero = HUGE_NON_RENSEIGNE<std::int32_t>;  // key of searches
  double m_l_epaisseur = HUGE_NON_RENSEIGNE<double>;             // thickness, metres
  std::int32_t m_le_numero_materiau_sc2 = SC2_SANS_MATERIAU;
  std::string m_le_nom_materiau = texte_non_renseigne(LONGUEUR_NOM);
};

KVO_POINT KVO_CP_POINT(const UEF_VECTOR_ELEMENT& element);
KVO_POINT& KVO_PT_POINT(UEF_VECTOR_ELEMENT& element);

KVO_PROFIL KVO_CP_PROFIL(const UEF_VECTOR_ELEMENT& element);
KVO_PROFIL& KVO_PT_PROFIL(UEF_VECTOR_ELEMENT& element);

// Euclidean distance of two points in the (y, z) plane, metres.
double KVO_DISTANCE_POINTS(const KVO_POINT& premier, const KVO_POINT& second);

// A copy of the first point with the number, the default point when none;
// visits by reference (the visited points stay pointed).
KVO_POINT GET_POINT(UEF_VECTOR& points, std::int32_t numero);

// Position of the first point with the number, 0 when none; visits by
// reference.
std::int32_t GET_POSITION_POINT(UEF_VECTOR& points, std::int32_t numero);

// True as soon as a stored point lies closer than 0.001 m (single precision)
// to the point; visits by reference.
bool EXISTE_POINT_GEOMETRIQUE(UEF_VECTOR& points, const KVO_POINT& point);

// Removes the first point with the number; none stops the run.
void KVO_SUPPRIMER_POINT(UEF_VECTOR& points, std::int32_t numero);

// One console line describing the point.
void KVO_EDITER_POINT(std::string_view texte, const KVO_POINT& point);

// A copy of the first profile with the number, the default profile when
// none; visits by reference.
KVO_PROFIL GET_PROFIL(UEF_VECTOR& profils, std::int32_t numero);

// Removes the first profile with the number; none stops the run.
void KVO_SUPPRIMER_PROFIL(UEF_VECTOR& profils, std::int32_t numero);

// One console line describing the profile.
void KVO_EDITER_PROFIL(std::string_view texte, const KVO_PROFIL& profil);

}  // namespace kvo
