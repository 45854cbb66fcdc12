// The records of the thin-walled model of a section used by the shear
// calculation: junction points and walls, with the walls' own operations.
//
// A wall is a straight strip along a segment of the mean line, its thickness
// varying linearly from its start to its end. It keeps the positions (from 1)
// of its two junction points in the point list of the set or section that
// holds it, and a non-owning pointer to each of those points. The positions
// are the truth: whoever copies walls into another holder re-aims the
// pointers through them (reaim). A point's NUMERO_POINT is only its label.
//
// Values not given hold the largest value of their type.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/not_given.h"
#include "core/vector.h"

namespace kvo {

// A junction point of walls, coordinates in metres in the section's frame.
struct CIS_POINT_JONCTION_PAROIS : ClonableElement<CIS_POINT_JONCTION_PAROIS> {
  std::int32_t NUMERO_POINT = HUGE_NON_RENSEIGNE<std::int32_t>;
  double COORDONNEE_Y = HUGE_NON_RENSEIGNE<double>;
  double COORDONNEE_Z = HUGE_NON_RENSEIGNE<double>;
  double COORDONNEE_Y_PRINCIPALE = HUGE_NON_RENSEIGNE<double>;
  double COORDONNEE_Z_PRINCIPALE = HUGE_NON_RENSEIGNE<double>;
  double AIRE_SECTORIELLE_PRINCIPALE = HUGE_NON_RENSEIGNE<double>;
  double INCONNUE_TORSION_POINT = HUGE_NON_RENSEIGNE<double>;
};

// A wall between two junction points; thicknesses and lengths in metres.
struct CIS_PAROI : ClonableElement<CIS_PAROI> {
  std::int32_t NUMERO_PAROI = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t NUMERO_POINT_DEBUT_PAROI = HUGE_NON_RENSEIGNE<std::int32_t>;  // position of the start point
  std::int32_t NUMERO_POINT_FIN_PAROI = HUGE_NON_RENSEIGNE<std::int32_t>;    // position of the end point
  CIS_POINT_JONCTION_PAROIS* PT_POINT_DEBUT_PAROI = nullptr;                  // not owned
  CIS_POINT_JONCTION_PAROIS* PT_POINT_FIN_PAROI = nullptr;                    // not owned
  double EPAISSEUR_DEBUT_PAROI = HUGE_NON_RENSEIGNE<double>;
  double EPAISSEUR_FIN_PAROI = HUGE_NON_RENSEIGNE<double>;
  double TAU_MAX_ORI = HUGE_NON_RENSEIGNE<double>;
  double TAU_MAX_EXT = HUGE_NON_RENSEIGNE<double>;
  std::int32_t TYPE_EPAISSEUR_PAROI = HUGE_NON_RENSEIGNE<std::int32_t>;  // 1 constant, 2 linear
  double EPAISSEUR_CALCUL_ORI = HUGE_NON_RENSEIGNE<double>;
  double EPAISSEUR_CALCUL_EXT = HUGE_NON_RENSEIGNE<double>;
  double LONGUEUR_PAROI = HUGE_NON_RENSEIGNE<double>;
  double FLUX_CISAILLEMENT_UNITAIRE_ORI_Y = HUGE_NON_RENSEIGNE<double>;
  double FLUX_CISAILLEMENT_UNITAIRE_EXT_Y = HUGE_NON_RENSEIGNE<double>;
  double FLUX_CISAILLEMENT_UNITAIRE_ORI_Z = HUGE_NON_RENSEIGNE<double>;
  double FLUX_CISAILLEMENT_UNITAIRE_EXT_Z = HUGE_NON_RENSEIGNE<double>;
  double FLUX_TORSION_UNITAIRE = HUGE_NON_RENSEIGNE<double>;
  double CONTRAINTE_TOR_ANTISYME_UNITAIRE = HUGE_NON_RENSEIGNE<double>;
  double INCREMENT_AIRE_SECTORIELLE_PAROI = 0.0;
};

// The accumulator of areas and moments, in this order: A, integral of z dA,
// of y dA, of z^2 dA, of y.z dA, of y^2 dA (m2, m3, m4).
using MomentsParois = std::array<double, 6>;

// Adds the wall's area and its first and second moments about the axes
// through the point (y0, z0), parallel to the section's, integrated along
// the mean line (the strip's own inertia across its thickness is not
// included). A wall of zero length adds nothing.
void CIS_CUMUL_MOMENTS_CURVILIGNES(const CIS_PAROI& paroi, MomentsParois& cumul, double y0 = 0.0,
                                   double z0 = 0.0);

// Lists the wall on the console: number, point numbers and thicknesses, then
// each result that is given.
void CIS_EDITER_PAROI(const CIS_PAROI& paroi);

// Draws one result diagram of the wall on the current drawing unit, values
// laid off along the wall's normal at the scale (code 6, the wall's outline,
// ignores the scale). Codes: 6 outline, 7 principal sectorial area, 8 torsion
// flow, 9 and 10 shear flows along Y and Z, 13 largest shear stress; any
// other code stops the run. A wall of zero length has no normal and draws
// nothing.
void CIS_DESSINER_RESULTATS_PAROI(const CIS_PAROI& paroi, std::int32_t code, double echelle);

// Lists the junction point on the console: number and coordinates, then its
// principal sectorial area when given.
void CIS_EDITER_POINT_JONCTION_PAROIS(const CIS_POINT_JONCTION_PAROIS& point);

// Distance between two junction points in the (y, z) plane, m.
double distance_points_jonction(const CIS_POINT_JONCTION_PAROIS& a, const CIS_POINT_JONCTION_PAROIS& b);

// The junction point stored at the position (from 1) of the list, itself and
// marked pointed; a position outside the list stops the run.
CIS_POINT_JONCTION_PAROIS& point_jonction(UEF_VECTOR& points, std::int32_t position);

// Aims the wall's two pointers at the points of the list at its positions
// NUMERO_POINT_DEBUT_PAROI and NUMERO_POINT_FIN_PAROI (marking them pointed);
// a position outside the list stops the run.
void reaim(CIS_PAROI& paroi, UEF_VECTOR& points);

// The same for points held in an array (position 1 is its first element), as
// the shear section holds them.
void reaim(CIS_PAROI& paroi, std::span<CIS_POINT_JONCTION_PAROIS> points);

}  // namespace kvo
