#include "engine/diagram/interaction_diagram.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/store/context.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/potential_search.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/trace.h"

namespace kvo {

namespace {

// Directions of the interior-point search, single precision (order of the
// table of trials).
constexpr std::array<float, 8> DIR_X = {1.0f, 0.5f, 0.5f, 0.0f, 0.0f, -0.5f, -0.5f, -1.0f};
constexpr std::array<float, 8> DIR_Y = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.5f, -0.5f, 0.0f};

// Refinement directions, in opposite pairs.
constexpr std::array<int, 8> AMELIORATION_IX = {1, -1, 0, 0, 1, -1, -1, 1};
constexpr std::array<int, 8> AMELIORATION_IY = {0, 0, 1, -1, 1, -1, 1, -1};

// Directions of the first four points: +x, +y, -x, -y.
constexpr std::array<int, 4> PREMIERS_IX = {1, 0, -1, 0};
constexpr std::array<int, 4> PREMIERS_IY = {0, 1, 0, -1};

// Margin by which an edge must beat the longest so far, for a polygon whose
// frame is 2 x 2 (the unit square around the origin). The squared lengths
// compared are the frame-scaled ones times the square of the frame's
// product, so the margin goes with that square: a fixed margin would make
// every edge of a diagram of a few kN·m a near tie of the first, which would
// then be split again and again.
constexpr double MARGE_ARETE = 1e-8;
constexpr double PRODUIT_CADRE_UNITE = 4.0;

void LOC_ECHEC_DIAGRAMME(std::string_view routine, std::int32_t code, SC2_STATUT& statut) {
  statut = {code, 0};
  ERR_TRAITER(routine, statut);
}

// Largest minus smallest coordinate over the first n columns.
DiagramPoint LOC_CADRE_POLYGONE(const DiagramTable& xy, std::int32_t n) {
  DiagramPoint c{};
  for (std::int32_t k = 0; k < 2; ++k) {
    double mini = xy(k, 0);
    double maxi = xy(k, 0);
    for (std::int32_t j = 1; j < n; ++j) {
      mini = std::min(mini, xy(k, j));
      maxi = std::max(maxi, xy(k, j));
    }
    c[static_cast<std::size_t>(k)] = maxi - mini;
  }
  return c;
}

}  // namespace

DiagramTable::DiagramTable(std::int32_t lignes, std::int32_t colonnes)
    : lignes_(std::max(lignes, 0)),
      colonnes_(std::max(colonnes, 0)),
      valeurs_(static_cast<std::size_t>(lignes_) * static_cast<std::size_t>(colonnes_), 0.0) {}

void DiagramTable::annuler() { std::fill(valeurs_.begin(), valeurs_.end(), 0.0); }

void DiagramSearch::LOC_ESTIMER_CADRE_XY(const DiagramTable& mat_plan, DiagramPoint& cadre) {
  const double a = engine().PAR_DEFORMATION_MAX / 100.0;
  const double s = (a - (-a)) / 10.0;
  cadre = {0.0, 0.0};
  for (int i = 1; i <= 10; ++i) {
    const double epsilon = -a + s * (i - 1);
    const std::array<double, 3> plan = {epsilon, (epsilon + s) / 5.0, (epsilon + s) / 5.0};
    std::array<double, 3> f;
    EFF_EFFORTS_SECTION(plan, f);
    for (std::int32_t k = 0; k < 2; ++k) {
      const double xy = mat_plan(k, 0) * f[0] + mat_plan(k, 1) * f[1] + mat_plan(k, 2) * f[2];
      cadre[static_cast<std::size_t>(k)] = std::max(cadre[static_cast<std::size_t>(k)], std::abs(xy));
    }
  }
  cadre = {cadre[0] / 10.0, cadre[1] / 10.0};
}

bool DiagramSearch::LOC_CHERCHER_PT_INTERIEUR(const DiagramPoint& cadre, DiagramPoint& pt, SC2_STATUT& statut) {
  statut = {};
  pt = {0.0, 0.0};
  if (LOC_EST_INTERIEUR(pt)) return true;
  for (std::size_t i = 0; i < DIR_X.size(); ++i) {
    const DiagramPoint d = {cadre[0] * double(DIR_X[i]), cadre[1] * double(DIR_Y[i])};
    for (int j = 1; j <= 10; ++j) {
      pt = {j * d[0], j * d[1]};
      if (LOC_EST_INTERIEUR(pt)) return true;
    }
  }
  // The frame comes from strains far beyond the bounds of a serviceability
  // law: such a diagram can lie off the origin and well within the first
  // step of every direction. The same directions are then tried at halved
  // steps, d/2 down to d/1024.
  for (std::size_t i = 0; i < DIR_X.size(); ++i) {
    DiagramPoint d = {cadre[0] * double(DIR_X[i]), cadre[1] * double(DIR_Y[i])};
    for (int k = 1; k <= 10; ++k) {
      d = {d[0] / 2.0, d[1] / 2.0};
      pt = d;
      if (LOC_EST_INTERIEUR(pt)) return true;
    }
  }
  LOC_ECHEC_DIAGRAMME(routine_name::LOC_Chercher_Pt_Interieur, ERR_NON_POINT_INT, statut);
  return false;
}

void DiagramSearch::LOC_AMELIORER_PT_ET_CADRE(DiagramPoint& cadre, DiagramPoint& pt, SC2_STATUT& statut) {
  statut = {};
  const DiagramPoint tolerance = {0.001 * cadre[0], 0.001 * cadre[1]};
  std::array<DiagramPoint, 8> delta;
  for (std::size_t i = 0; i < delta.size(); ++i)
    delta[i] = {AMELIORATION_IX[i] * cadre[0], AMELIORATION_IY[i] * cadre[1]};
  cadre = {0.0, 0.0};
  bool atteint = false;
  bool paire_de_plus = false;
  DiagramPoint a{};
  std::array<double, 3> plan_a = PLAN_DEPART;
  std::array<double, 3> plan_interieur = PLAN_DEPART;
  // The rounds go on until the pair after the first one at which both
  // extents pass the tolerance. A diagram that stays within the tolerance on
  // one axis would never get there: it is flat, and has no interior.
  for (std::int32_t tour = 1;; ++tour) {
    if (tour > DGI_NBRE_TOURS_MAX && !atteint) {
      LOC_ECHEC_DIAGRAMME(routine_name::LOC_Ameliorer_Pt_Et_Cadre, ERR_NON_POINT_INT, statut);
      return;
    }
    for (std::size_t i = 0; i < delta.size(); ++i) {
      DiagramPoint q;
      PLAN_DEPART = plan_interieur;
      LOC_CHERCHER_POINT(pt, delta[i], tolerance, q, statut);
      if (statut.code != 0) {
        ERR_TRAITER(routine_name::LOC_Ameliorer_Pt_Et_Cadre, statut);
        return;
      }
      if (i % 2 == 0) {
        a = q;
        plan_a = PLAN_DEPART;
        continue;
      }
      // Each end of a chord lies within its tolerance of the boundary, on
      // either side. A chord within twice the tolerance on both axes may be
      // one boundary point found twice, a tip of the diagram, whose middle
      // can then stand outside, from where no further search would find the
      // diagram. The interior point then stays where the chord was searched
      // from, which balanced.
      if (std::abs(q[0] - a[0]) > 2.0 * tolerance[0] || std::abs(q[1] - a[1]) > 2.0 * tolerance[1]) {
        pt = {(a[0] + q[0]) / 2.0, (a[1] + q[1]) / 2.0};
        // The next searches start from the plane halfway between the chord's
        // ends, as the interior point lies halfway between them.
        for (std::size_t k = 0; k < 3; ++k) PLAN_DEPART[k] = (plan_a[k] + PLAN_DEPART[k]) / 2.0;
        plan_interieur = PLAN_DEPART;
      }
      for (std::size_t k = 0; k < 2; ++k) cadre[k] = std::max(cadre[k], std::abs(q[k] - a[k]));
      if (cadre[0] > tolerance[0] && cadre[1] > tolerance[1]) atteint = true;
      if (atteint) {
        if (paire_de_plus) {
          PLAN_DEPART = plan_interieur;
          return;
        }
        paire_de_plus = true;
      }
    }
  }
}

void DiagramSearch::LOC_CHERCHER_4_PREMIERS_POINTS(const DiagramPoint& cadre, const DiagramPoint& pt, DiagramTable& xy,
                                                   SC2_STATUT& statut) {
  statut = {};
  const DiagramPoint tolerance = {0.001 * cadre[0], 0.001 * cadre[1]};
  std::array<DiagramPoint, 4> points;
  std::array<std::array<double, 3>, 4> plans;
  const std::array<double, 3> plan_interieur = PLAN_DEPART;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const DiagramPoint d = {cadre[0] * PREMIERS_IX[i] / 10.0, cadre[1] * PREMIERS_IY[i] / 10.0};
    PLAN_DEPART = plan_interieur;
    LOC_CHERCHER_POINT(pt, d, tolerance, points[i], statut, DGI_PRECISION_POINT);
    plans[i] = PLAN_DEPART;
    if (statut.code != 0) {
      ERR_TRAITER(routine_name::LOC_Chercher_4_Premiers_Points, statut);
      return;
    }
  }
  PLANS.assign(static_cast<std::size_t>(std::max(xy.colonnes(), 4)), plan_interieur);
  for (std::int32_t j = 0; j < 4; ++j) {
    xy(0, j) = points[static_cast<std::size_t>(j)][0];
    xy(1, j) = points[static_cast<std::size_t>(j)][1];
    PLANS[static_cast<std::size_t>(j)] = plans[static_cast<std::size_t>(j)];
  }
}

void DiagramSearch::LOC_CHERCHER_PTS_SUIVANTS(DiagramTable& xy, SC2_STATUT& statut) {
  statut = {};
  const std::int32_t nbre = xy.colonnes();
  // Edge vectors and their squared scaled lengths, kept for every pass.
  std::vector<DiagramPoint> v(static_cast<std::size_t>(std::max(nbre, 0)));
  std::vector<double> d2(v.size());
  for (std::int32_t n = 4; n < nbre; ++n) {
    const DiagramPoint c = LOC_CADRE_POLYGONE(xy, n);
    const DiagramPoint tolerance = {0.001 * c[0], 0.001 * c[1]};
    const DiagramPoint echelle = {c[1], c[0]};
    for (std::int32_t j = 0; j < n; ++j) {
      const std::int32_t m = j + 1 < n ? j + 1 : 0;
      auto& vj = v[static_cast<std::size_t>(j)];
      vj = {(xy(0, m) - xy(0, j)) * echelle[0], (xy(1, m) - xy(1, j)) * echelle[1]};
      d2[static_cast<std::size_t>(j)] = vj[0] * vj[0] + vj[1] * vj[1];
    }
    const double echelle_marge = c[0] * c[1] / PRODUIT_CADRE_UNITE;
    const double marge = MARGE_ARETE * echelle_marge * echelle_marge;
    std::int32_t i = 0;
    for (std::int32_t j = 1; j < n; ++j)
      if (d2[static_cast<std::size_t>(j)] > d2[static_cast<std::size_t>(i)] + marge) i = j;
    const std::int32_t m = i + 1 < n ? i + 1 : 0;
    const DiagramPoint milieu = {(xy(0, i) + xy(0, m)) / 2.0, (xy(1, i) + xy(1, m)) / 2.0};
    const auto& vi = v[static_cast<std::size_t>(i)];
    const DiagramPoint d = {vi[1] / echelle[0] * 0.05, -vi[0] / echelle[1] * 0.05};
    for (std::int32_t j = n; j > i + 1; --j) {
      xy(0, j) = xy(0, j - 1);
      xy(1, j) = xy(1, j - 1);
    }
    // The search starts from the plane halfway between those of the edge's
    // ends: the boundary's planes change little along a short edge.
    if (PLANS.size() < static_cast<std::size_t>(nbre)) PLANS.resize(static_cast<std::size_t>(nbre), PLAN_DEPART);
    const auto& plan_i = PLANS[static_cast<std::size_t>(i)];
    const auto& plan_m = PLANS[static_cast<std::size_t>(m)];
    const std::array<double, 3> plan_milieu = {(plan_i[0] + plan_m[0]) / 2.0, (plan_i[1] + plan_m[1]) / 2.0,
                                               (plan_i[2] + plan_m[2]) / 2.0};
    for (std::int32_t j = n; j > i + 1; --j) PLANS[static_cast<std::size_t>(j)] = PLANS[static_cast<std::size_t>(j - 1)];
    PLAN_DEPART = plan_milieu;
    DEPART_VOISIN = TESTS_DU_MODELE;
    DiagramPoint q;
    LOC_CHERCHER_POINT(milieu, d, tolerance, q, statut, DGI_PRECISION_POINT);
    PLANS[static_cast<std::size_t>(i + 1)] = PLAN_DEPART;
    if (statut.code != 0) {
      // The midpoint keeps the polygon closed, but it is no boundary point:
      // the failure goes back to the caller.
      xy(0, i + 1) = milieu[0];
      xy(1, i + 1) = milieu[1];
      ERR_TRAITER(routine_name::LOC_Chercher_Pts_Suivants, statut);
      return;
    }
    xy(0, i + 1) = q[0];
    xy(1, i + 1) = q[1];
  }
}

void DiagramSearch::LOC_CHERCHER_PTS_SUR_RAYONS(DiagramTable& xy, SC2_STATUT& statut) {
  statut = {};
  const std::int32_t nbre = xy.colonnes();
  if (nbre <= 0) return;
  const DiagramPoint c = LOC_CADRE_POLYGONE(xy, nbre);
  const DiagramPoint tolerance = {0.001 * c[0], 0.001 * c[1]};
  const DiagramPoint echelle = {c[1], c[0]};
  const double r = c[0] * c[0] + c[1] * c[1];
  DiagramPoint centre = {0.0, 0.0};
  for (std::int32_t j = 0; j < nbre; ++j) {
    centre[0] += xy(0, j);
    centre[1] += xy(1, j);
  }
  for (std::size_t k = 0; k < 2; ++k) {
    centre[k] /= nbre;
    if (std::abs(centre[k]) < double(0.01f) * c[k]) centre[k] = 0.0;
  }
  const double pas = double(4.0f * std::acos(0.0f) / static_cast<float>(nbre));
  double angle = -pas;
  for (std::int32_t j = 0; j < nbre; ++j) {
    angle += pas;
    const DiagramPoint d = {r * std::cos(angle) / echelle[0] * 0.05, r * std::sin(angle) / echelle[1] * 0.05};
    DiagramPoint q;
    LOC_CHERCHER_POINT(centre, d, tolerance, q, statut, DGI_PRECISION_POINT);
    if (statut.code != 0) {
      xy(0, j) = centre[0];
      xy(1, j) = centre[1];
      ERR_TRAITER(routine_name::LOC_Chercher_Pts_Sur_Rayons, statut);
      return;
    }
    xy(0, j) = q[0];
    xy(1, j) = q[1];
  }
}

namespace {

// The extremes of N of a section of monotone laws that lie in the diagram's
// plane: N is greatest when every strain is, and least when every strain is
// least, on the uniform planes at the tightest bound of each side. Their
// count, 0 to 2.
std::int32_t LOC_EXTREMES_N(const DiagramTable& mat_plan, double valeur_fixe, std::array<DiagramExtreme, 2>& extremes) {
  std::int32_t n = 0;
  for (const double sens : {1.0, -1.0}) {
    const double epsilon = EFF_PAS_ADMISSIBLE({0.0, 0.0, 0.0}, {sens, 0.0, 0.0});
    if (!std::isfinite(epsilon)) continue;
    const std::array<double, 3> plan = {sens * epsilon, 0.0, 0.0};
    std::array<double, 3> f;
    {
      const TraceSuspendue silence;
      EFF_EFFORTS_SECTION(plan, f);
    }
    std::array<double, 3> v{};
    for (std::int32_t k = 0; k < 3; ++k) v[static_cast<std::size_t>(k)] =
        mat_plan(k, 0) * f[0] + mat_plan(k, 1) * f[1] + mat_plan(k, 2) * f[2];
    // Only an extreme that lies in the diagram's plane is a point of it.
    const double norme = std::abs(f[0]) + std::abs(f[1]) + std::abs(f[2]);
    if (!(std::abs(v[2] - valeur_fixe) <= 1e-9 * std::max(norme, 1e-300))) continue;
    extremes[static_cast<std::size_t>(n++)] = {{v[0], v[1]}, plan};
  }
  return n;
}

}  // namespace

namespace {

// True when the diagram's plane, through `fixe` along the axes `x` and `y`
// (efforts of the calculation), asks for the moment the section carries
// none of (EFF_MOMENT_SANS_ECHELLE): along an axis, beyond that moment's
// rounding (its no-scale share of the other moment's scale) by the time the
// section reaches the end of its capacity in the other components; or at a
// fixed value of it beyond that rounding. Such a diagram would trace the
// equilibrium's precision, not what the section carries.
bool LOC_PLAN_SANS_ECHELLE(const std::array<double, 3>& x, const std::array<double, 3>& y,
                           const std::array<double, 3>& fixe) {
  const std::size_t m = EFF_MOMENT_SANS_ECHELLE();
  if (m == 0) return false;
  const std::array<double, 3> echelles = EFF_ECHELLES_SECTION();
  const double arrondi = EFF_MOMENT_SANS_ECHELLE_RELATIF * echelles[3 - m];
  if (std::abs(fixe[m]) > arrondi) return true;
  for (const std::array<double, 3>* v : {&x, &y}) {
    double part = 0.0;  // the share of the capacity along the axis per unit
    for (std::size_t i = 0; i < 3; ++i)
      if (i != m) part += std::abs((*v)[i]) / echelles[i];
    if (std::abs((*v)[m]) > arrondi * part) return true;
  }
  return false;
}

}  // namespace

void DiagramSearch::DGI_INTERACTION(bool deformations_bornees, GBD_SECT& section, std::int32_t num_etat_lim,
                                    const DiagramTable& mat_plan, double valeur_fixe, DiagramTable& xy,
                                    SC2_STATUT& statut) {
  statut = {};
  xy.annuler();
  DEFORMATIONS_BORNEES = deformations_bornees;
  const auto echec = [&]() {
    xy.annuler();
    ERR_TRAITER(routine_name::DGI_Interaction, statut);
  };
  if (mat_plan.lignes() != 3 || mat_plan.colonnes() != 3 || xy.lignes() != 2) {
    statut = {ERR_DIM_TAB, 0};
    echec();
    return;
  }
  if (xy.colonnes() < 4) {
    statut = {ERR_NBRE_PTS_DGI, 0};
    echec();
    return;
  }
  LOC_INVERSER_MAT_PLAN(mat_plan, valeur_fixe, statut);
  if (statut.code == 0) EFF_SECTION_CALCUL(section, num_etat_lim, statut);
  // A section on one line has no diagram across the moment about that line:
  // no interior point.
  if (statut.code == 0 && LOC_PLAN_SANS_ECHELLE(VECT_X, VECT_Y, VECT_FIXE))
    LOC_ECHEC_DIAGRAMME(routine_name::LOC_Chercher_Pt_Interieur, ERR_NON_POINT_INT, statut);
  PLAN_DEPART = {0.0, 0.0, 0.0};
  PLANS.clear();
  if (statut.code == 0) LOIS_MONOTONES = EFF_LOIS_MONOTONES();
  BORNES_VALIDES = statut.code == 0 && EFF_BORNES_PLAN(BORNES);
  NBRE_EXTREMES = statut.code == 0 && LOIS_MONOTONES ? LOC_EXTREMES_N(mat_plan, valeur_fixe, EXTREMES) : 0;
  DiagramPoint cadre{};
  DiagramPoint pt_interieur{};
  if (statut.code == 0) {
    LOC_ESTIMER_CADRE_XY(mat_plan, cadre);
    LOC_CHERCHER_PT_INTERIEUR(cadre, pt_interieur, statut);
  }
  if (statut.code == 0) LOC_AMELIORER_PT_ET_CADRE(cadre, pt_interieur, statut);
  if (statut.code == 0) LOC_CHERCHER_4_PREMIERS_POINTS(cadre, pt_interieur, xy, statut);
  if (statut.code == 0) LOC_CHERCHER_PTS_SUIVANTS(xy, statut);
  if (statut.code == 0) LOC_PLACER_EXTREMES_N(xy);
  if (statut.code != 0) echec();
}

void DiagramSearch::LOC_PLACER_EXTREMES_N(DiagramTable& xy) {
  // Four points are the four axis points and nothing else. The extremes are
  // those taken when the model was built (none unless the laws are monotone).
  const std::int32_t nbre = xy.colonnes();
  if (NBRE_EXTREMES == 0 || nbre <= 4) return;
  const DiagramPoint c = LOC_CADRE_POLYGONE(xy, nbre);
  if (!(c[0] > 0.0) || !(c[1] > 0.0)) return;
  for (std::int32_t e = 0; e < NBRE_EXTREMES; ++e) {
    const DiagramPoint& v = EXTREMES[static_cast<std::size_t>(e)].point;
    const std::array<double, 3>& plan = EXTREMES[static_cast<std::size_t>(e)].plan;
    std::int32_t plus_proche = 0;
    double d2_min = std::numeric_limits<double>::infinity();
    for (std::int32_t j = 0; j < nbre; ++j) {
      const double dx = (xy(0, j) - v[0]) / c[0];
      const double dy = (xy(1, j) - v[1]) / c[1];
      if (dx * dx + dy * dy < d2_min) {
        d2_min = dx * dx + dy * dy;
        plus_proche = j;
      }
    }
    xy(0, plus_proche) = v[0];
    xy(1, plus_proche) = v[1];
    if (static_cast<std::size_t>(plus_proche) < PLANS.size()) PLANS[static_cast<std::size_t>(plus_proche)] = plan;
  }
}

void DGI_INTERACTION(bool deformations_bornees, GBD_SECT& section, std::int32_t num_etat_lim,
                     const DiagramTable& mat_plan, double valeur_fixe, DiagramTable& xy_points, SC2_STATUT& statut) {
  DiagramSearch recherche;
  recherche.DGI_INTERACTION(deformations_bornees, section, num_etat_lim, mat_plan, valeur_fixe, xy_points, statut);
}

}  // namespace kvo
