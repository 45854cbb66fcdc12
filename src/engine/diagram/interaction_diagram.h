// The interaction diagram of a section: the boundary of the efforts (N, My,
// Mz) that the section balances for one limit state, cut by a plane of the
// effort space and traced as a closed polygon in that plane's coordinates.
//
// The plane matrix maps efforts to plane coordinates: (x, y, v) = MAT_PLAN ·
// (N, My, Mz), v being held at the fixed value. A plane point is inside the
// diagram when the equilibrium search, started from the zero strain plane,
// balances its efforts with status 0. Every step of the search is made of
// boundary searches along a direction: widening or narrowing steps until the
// answer changes, then bisection down to a tolerance per axis.
//
// Units: those of the efforts (MN, MN·m). Points are (x, y) pairs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/mechanics/potential_search.h"
#include "engine/store/section.h"
#include "engine/store/routine_names.h"
#include "engine/store/status.h"

namespace kvo {

// A table of doubles of `lignes` rows and `colonnes` columns, indexed from 0;
// the values of one column are contiguous (column j of the points table is
// point j).
class DiagramTable {
 public:
  DiagramTable() = default;
  // A table of zeros.
  DiagramTable(std::int32_t lignes, std::int32_t colonnes);

  std::int32_t lignes() const { return lignes_; }
  std::int32_t colonnes() const { return colonnes_; }
  double& operator()(std::int32_t i, std::int32_t j) { return valeurs_[index(i, j)]; }
  double operator()(std::int32_t i, std::int32_t j) const { return valeurs_[index(i, j)]; }
  // Sets every element to 0.
  void annuler();

 private:
  std::size_t index(std::int32_t i, std::int32_t j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(lignes_) + static_cast<std::size_t>(i);
  }

  std::int32_t lignes_ = 0;
  std::int32_t colonnes_ = 0;
  std::vector<double> valeurs_;
};

using DiagramPoint = std::array<double, 2>;

// Outward step factors of a boundary search: 2^k for k = 1 to 10.
inline constexpr std::array<double, 10> TAB_GONFLEMENT_EXT = {2.0,  4.0,   8.0,   16.0,  32.0,
                                                               64.0, 128.0, 256.0, 512.0, 1024.0};
// Inward step factors: entry 2k - 1 is 0.5^k, entry 2k is 1.3^k (k = 1 to 10).
extern const std::array<double, 20> TAB_VARIATION_INT;

// Bisection steps of one boundary search at most: far beyond what any
// tolerance needs, the interval then spans a few units of the last place.
inline constexpr std::int32_t DGI_NBRE_BISSECTIONS_MAX = 64;
// Rounds of eight refinement searches at most before the diagram is judged
// flat on one axis.
inline constexpr std::int32_t DGI_NBRE_TOURS_MAX = 3;

// The precision of a point of the polygon, relative to its distance from the
// origin of the plane measured along its search's ray, the axes scaled alike
// by the frame: the bracket of its boundary search is narrowed to 2E-5 of
// that distance on each axis. A justification judges efforts scaled about
// the zero effort, so a point must stand within 1E-4 of itself from the
// boundary along its own ray from the origin (balanced at 0.9999 of itself,
// not at 1.0001). Along a ray across the boundary that distance is the one
// from the origin to the boundary's tangent, the share of the point that
// such scaling moves across it; a fifth of 1E-4 of it leaves room for the
// equilibrium search's own precision.
inline constexpr double DGI_PRECISION_POINT = 2e-5;
// The narrowest tolerance of a point, as a fraction of the frame's: a point
// at the origin (a boundary through the zero effort) is searched to it. Near
// such a tip the boundary's tangent passes close to the origin, and a point
// a few hundredths of the extent away has that tangent within a thousandth
// of the extent of the origin: a floor of 1E-3 of the frame's tolerance
// left such points short of the boundary by 3E-4 of themselves along their
// ray (the sides of the tip of a blade of concrete 2 mm high, bent across
// it), where the justification balances them scaled by 1.0004.
inline constexpr double DGI_PRECISION_PLANCHER = 1e-5;

// An extreme of N of a section of monotone laws that lies in the diagram's
// plane: its plane coordinates and its strain plane.
struct DiagramExtreme {
  DiagramPoint point = {0.0, 0.0};
  std::array<double, 3> plan = {0.0, 0.0, 0.0};
};

// One diagram search: its state (the bounded-strains switch, the plane map,
// the work values of the last inside test) and its steps. Not re-entrant; the
// calculation model of the section must be built before any inside test.
class DiagramSearch {
 public:
  virtual ~DiagramSearch() = default;

  // --- Plane and boundary search ---

  // Fills VECT_X, VECT_Y and VECT_FIXE from the plane matrix (3 x 3) and the
  // fixed value; an exactly singular matrix gives (50010, 0), recorded under
  // "LOC_Inverser_Mat_Plan", the vectors left as they were.
  void LOC_INVERSER_MAT_PLAN(const DiagramTable& mat_plan, double valeur_fixe, SC2_STATUT& statut);

  // True when the efforts of the plane point are balanced (status 0) by the
  // equilibrium search started from PLAN_DEPART, the plane of the last point
  // found inside; a point found inside leaves its plane there. Where the laws
  // are not all monotone, a search that fails from another plane is tried
  // again from the zero strain plane.
  virtual bool LOC_EST_INTERIEUR(const DiagramPoint& point);

  // The boundary point Q from P0 along D, within the tolerance T per axis and
  // never beyond the boundary: Q is a point found inside (or the boundary
  // point solved for directly, or an extreme of N). No outside point within ten outward steps: (50030, 0); no inside point
  // within twenty inward steps: (50020, 0); both recorded under
  // "LOC_Chercher_Point" with Q = (0, 0). With monotone laws the boundary
  // point is first solved for directly from PLAN_DEPART (the plane balances
  // the ray's efforts while one strain bound is met), and one inside test
  // just short of it confirms it; where that start plane lies on a plateau
  // of the laws and the point is bracketed instead, it is solved for again
  // from the plane of an inside trial of the bisection (twice at most). Otherwise, where the plane of the last
  // inside point is known with a regular stiffness, the next trial is where
  // that plane, moved along its tangent, reaches a strain bound, no farther
  // than the next outward step; once that is within the tolerance of the
  // last inside point, that point is the boundary point.
  // A relative precision p > 0 narrows the tolerance to the point found:
  // on each axis T times p·r, r the distance from the origin of the line
  // through the last inside point across the ray, each axis in units of T
  // (the ray across the boundary standing for its normal), no wider than T
  // and no narrower than DGI_PRECISION_PLANCHER·T. The tolerance T still
  // says which rays pass through an extreme of N. Such a point is then
  // checked against the equilibrium search from the zero plane only where
  // that search's residual (within the precision of each component's scale)
  // may reach more than 8E-5 of the point beyond the boundary along its
  // ray from the origin, or where the boundary's normal is not known (no
  // bound met, the laws on a plateau): balanced 8E-5 of itself beyond
  // itself along the search's ray, the point is moved out along that ray
  // to within p of that search's boundary, but no farther than 1E-5 of the
  // diagram's extent (1/100 of T, each axis in units of T): beyond the
  // boundary of the bounds that search balances what its residual
  // reaches, not what the section carries.
  void LOC_CHERCHER_POINT(const DiagramPoint& p0, const DiagramPoint& direction, const DiagramPoint& tolerance,
                          DiagramPoint& q, SC2_STATUT& statut, double precision = 0.0);

  // --- Frame and interior point ---

  // The frame per plane axis, from the efforts of ten trial strain planes
  // (no equilibrium search): a tenth of their largest coordinates.
  static void LOC_ESTIMER_CADRE_XY(const DiagramTable& mat_plan, DiagramPoint& cadre);

  // The origin of the plane when inside, else the first inside multiple
  // j·d (j = 1 to 10) of eight frame-scaled directions, else the first
  // inside fraction d/2^k (k = 1 to 10) of them; none: (50020, 0) recorded
  // under "LOC_Chercher_Pt_Interieur".
  bool LOC_CHERCHER_PT_INTERIEUR(const DiagramPoint& cadre, DiagramPoint& pt_interieur, SC2_STATUT& statut);

  // Moves the interior point to the middle of chords found along opposite
  // directions and makes the frame their largest extents. A failed boundary
  // search, or a diagram still flat on one axis after DGI_NBRE_TOURS_MAX
  // rounds (50020), is recorded under "LOC_Ameliorer_Pt_Et_Cadre".
  void LOC_AMELIORER_PT_ET_CADRE(DiagramPoint& cadre, DiagramPoint& pt_interieur, SC2_STATUT& statut);

  // --- Boundary polygon ---

  // Columns 0 to 3: the boundary points on the +x, +y, -x and -y rays from
  // the interior point, written only when all four searches succeeded; a
  // failure is recorded under "LOC_Chercher_4_Premiers_Points".
  void LOC_CHERCHER_4_PREMIERS_POINTS(const DiagramPoint& cadre, const DiagramPoint& pt_interieur, DiagramTable& xy_points,
                                      SC2_STATUT& statut);

  // Fills columns 4 to N - 1 one at a time, each splitting the longest edge
  // (in frame-scaled coordinates) by a boundary search from its midpoint
  // along its outward normal. A failed search is recorded under
  // "LOC_Chercher_Pts_Suivants" and returned: the split edge's midpoint is
  // no boundary point.
  void LOC_CHERCHER_PTS_SUIVANTS(DiagramTable& xy_points, SC2_STATUT& statut);

  // Rewrites the N points of a filled table as the boundary points on N
  // equally spaced rays from their mean point, ray 1 along +x. A failed
  // search is recorded under "LOC_Chercher_Pts_Sur_Rayons" and returned.
  void LOC_CHERCHER_PTS_SUR_RAYONS(DiagramTable& xy_points, SC2_STATUT& statut);

  // --- Driver ---

  // The diagram of N points into the 2 x N table (see DGI_INTERACTION).
  void DGI_INTERACTION(bool deformations_bornees, GBD_SECT& section, std::int32_t num_etat_lim,
                       const DiagramTable& mat_plan, double valeur_fixe, DiagramTable& xy_points, SC2_STATUT& statut);

  // After a polygon of more than four points is complete, the two extremes
  // of N (the uniform strain planes at the compression bound and at the
  // tension bound) replace the polygon points nearest to them when they lie
  // in the diagram's plane and the laws are monotone, so that the polygon
  // reaches them.
  void LOC_PLACER_EXTREMES_N(DiagramTable& xy_points);

  // Search state.
  bool DEFORMATIONS_BORNEES = true;
  // Every active law is monotone: a failed equilibrium search is a sure
  // answer (the potential's minimisation has decided it).
  bool LOIS_MONOTONES = true;
  // Start plane of the next inside test, and whether it is the plane of an
  // inside test of the current boundary search.
  std::array<double, 3> PLAN_DEPART = {0.0, 0.0, 0.0};
  bool PLAN_CONNU = false;
  // The planes of the polygon points, column by column.
  std::vector<std::array<double, 3>> PLANS;
  // The inside tests are those of the calculation model, whose planes the
  // searches keep (a derived test may answer without planes).
  bool TESTS_DU_MODELE = false;
  // The next boundary search starts from PLAN_DEPART, the plane of a
  // neighbouring boundary point that balances no point of its ray: its first
  // trial is predicted from that plane before the start point is tested.
  bool DEPART_VOISIN = false;
  // The strain bounds of the model as constraints on the plane, taken once
  // the model is built; whether they hold for the zones of fixed strain.
  std::vector<BorneDeformation> BORNES;
  bool BORNES_VALIDES = false;
  // The extremes of N in the diagram's plane, taken once the model is built
  // (monotone laws only): a ray that passes through one leaves the diagram
  // there.
  std::array<DiagramExtreme, 2> EXTREMES{};
  std::int32_t NBRE_EXTREMES = 0;
  std::array<double, 3> VECT_X = {0.0, 0.0, 0.0};
  std::array<double, 3> VECT_Y = {0.0, 0.0, 0.0};
  std::array<double, 3> VECT_FIXE = {0.0, 0.0, 0.0};
  // Work values of the last inside test.
  std::array<double, 3> EFFORTS = {0.0, 0.0, 0.0};
  std::array<double, 3> DEFORMATION = {0.0, 0.0, 0.0};
  SC2_STATUT STATUT_EQUILIBRE;
  // Inside tests run, and how many of them answered inside.
  std::int64_t NBRE_TESTS = 0;
  std::int64_t NBRE_TESTS_INTERIEURS = 0;
};

// Traces the interaction diagram of the section for the limit state in the
// plane of MAT_PLAN (3 x 3) at the fixed value, as N points in the 2 x N
// table, counter-clockwise from the +x ray of an interior point. The table is
// zeros on any failure: 42000 (shapes), 50000 (N < 4), 50010 (singular
// plane), the model build's codes, 50020 and 50030 (search failures), all
// recorded under "DGI_Interaction" after the inner routine.
void DGI_INTERACTION(bool deformations_bornees, GBD_SECT& section, std::int32_t num_etat_lim,
                     const DiagramTable& mat_plan, double valeur_fixe, DiagramTable& xy_points, SC2_STATUT& statut);

}  // namespace kvo
