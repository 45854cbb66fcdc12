#include "engine/diagram/interaction_diagram.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/store/context.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/section_model.h"

namespace kvo {

namespace {

// Every power of 1.3 is the exact power of the double nearest 1.3, rounded
// once: the products are exact in long double for these small powers.
std::array<double, 20> LOC_VARIATIONS() {
  std::array<double, 20> t{};
  double demi = 1.0;
  long double puissance = 1.0L;
  for (std::size_t k = 0; k < 10; ++k) {
    demi *= 0.5;
    puissance *= static_cast<long double>(1.3);
    t[2 * k] = demi;
    t[2 * k + 1] = static_cast<double>(puissance);
  }
  return t;
}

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

// Absolute margin by which an edge must beat the longest so far.
constexpr double MARGE_ARETE = 1e-8;

void LOC_ECHEC(std::string_view routine, std::int32_t code, SC2_STATUT& statut) {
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

const std::array<double, 20> TAB_VARIATION_INT = LOC_VARIATIONS();

DiagramTable::DiagramTable(std::int32_t lignes, std::int32_t colonnes)
    : lignes_(std::max(lignes, 0)),
      colonnes_(std::max(colonnes, 0)),
      valeurs_(static_cast<std::size_t>(lignes_) * static_cast<std::size_t>(colonnes_), 0.0) {}

void DiagramTable::annuler() { std::fill(valeurs_.begin(), valeurs_.end(), 0.0); }

void DiagramSearch::LOC_INVERSER_MAT_PLAN(const DiagramTable& m, double valeur_fixe, SC2_STATUT& statut) {
  const auto a = [&m](int i, int j) { return m(i - 1, j - 1); };
  const double c11 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const double c12 = a(2, 3) * a(3, 1) - a(3, 3) * a(2, 1);
  const double c13 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const double c21 = a(3, 2) * a(1, 3) - a(1, 2) * a(3, 3);
  const double c22 = a(3, 3) * a(1, 1) - a(1, 3) * a(3, 1);
  const double c23 = a(3, 1) * a(1, 2) - a(1, 1) * a(3, 2);
  const double c31 = a(1, 2) * a(2, 3) - a(2, 2) * a(1, 3);
  const double c32 = a(1, 3) * a(2, 1) - a(2, 3) * a(1, 1);
  const double c33 = a(1, 1) * a(2, 2) - a(2, 1) * a(1, 2);
  const double det = a(1, 1) * c11 + a(2, 1) * c21 + a(3, 1) * c31;
  if (det == 0.0) {
    LOC_ECHEC(routine_name::LOC_Inverser_Mat_Plan, ERR_MAT_PLAN, statut);
    return;
  }
  VECT_X = {c11 / det, c12 / det, c13 / det};
  VECT_Y = {c21 / det, c22 / det, c23 / det};
  VECT_FIXE = {valeur_fixe * c31 / det, valeur_fixe * c32 / det, valeur_fixe * c33 / det};
  statut = {};
}

bool DiagramSearch::LOC_EST_INTERIEUR(const DiagramPoint& p) {
  for (std::size_t k = 0; k < 3; ++k) EFFORTS[k] = p[0] * VECT_X[k] + p[1] * VECT_Y[k] + VECT_FIXE[k];
  DEFORMATION = {0.0, 0.0, 0.0};
  EFF_SOLLICITER_SECTION(DEFORMATIONS_BORNEES, EFFORTS, DEFORMATION, STATUT_EQUILIBRE);
  ++NBRE_TESTS;
  const bool interieur = STATUT_EQUILIBRE.code == 0;
  if (interieur) ++NBRE_TESTS_INTERIEURS;
  return interieur;
}

void DiagramSearch::LOC_CHERCHER_POINT(const DiagramPoint& p0, const DiagramPoint& d, const DiagramPoint& tolerance,
                                       DiagramPoint& q, SC2_STATUT& statut) {
  statut = {};
  q = {0.0, 0.0};
  DiagramPoint p_in = p0;
  DiagramPoint p_out = p0;
  DiagramPoint p = p0;
  if (LOC_EST_INTERIEUR(p0)) {
    bool sorti = false;
    for (const double f : TAB_GONFLEMENT_EXT) {
      p = {p[0] + f * d[0], p[1] + f * d[1]};
      if (!LOC_EST_INTERIEUR(p)) {
        p_out = p;
        sorti = true;
        break;
      }
      p_in = p;
    }
    if (!sorti) {
      LOC_ECHEC(routine_name::LOC_Chercher_Point, ERR_NON_POINT_EXT, statut);
      return;
    }
  } else {
    bool entre = false;
    for (const double f : TAB_VARIATION_INT) {
      p = {p[0] - f * d[0], p[1] - f * d[1]};
      if (LOC_EST_INTERIEUR(p)) {
        p_in = p;
        entre = true;
        break;
      }
      p_out = p;
    }
    if (!entre) {
      LOC_ECHEC(routine_name::LOC_Chercher_Point, ERR_NON_POINT_INT, statut);
      return;
    }
  }

  // Bisection. A zero tolerance on an axis that moves would never be met:
  // once the two ends are neighbouring doubles the midpoint is one of them.
  // The steps are therefore capped, far beyond what a tolerance needs.
  const DiagramPoint delta = {p_out[0] - p_in[0], p_out[1] - p_in[1]};
  double a = 0.0;
  double b = 1.0;
  double t = 0.0;
  for (std::int32_t pas = 0; pas < DGI_NBRE_BISSECTIONS_MAX; ++pas) {
    if (!(std::abs((b - a) * delta[0]) > tolerance[0]) && !(std::abs((b - a) * delta[1]) > tolerance[1])) break;
    t = (a + b) / 2.0;
    if (LOC_EST_INTERIEUR({p_in[0] + t * delta[0], p_in[1] + t * delta[1]})) {
      a = t;
    } else {
      b = t;
    }
  }
  q = t == 0.0 ? p_in : DiagramPoint{p_in[0] + t * delta[0], p_in[1] + t * delta[1]};
}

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
  LOC_ECHEC(routine_name::LOC_Chercher_Pt_Interieur, ERR_NON_POINT_INT, statut);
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
  // The rounds go on until the pair after the first one at which both
  // extents pass the tolerance. A diagram that stays within the tolerance on
  // one axis would never get there: it is flat, and has no interior.
  for (std::int32_t tour = 1;; ++tour) {
    if (tour > DGI_NBRE_TOURS_MAX && !atteint) {
      LOC_ECHEC(routine_name::LOC_Ameliorer_Pt_Et_Cadre, ERR_NON_POINT_INT, statut);
      return;
    }
    for (std::size_t i = 0; i < delta.size(); ++i) {
      DiagramPoint q;
      LOC_CHERCHER_POINT(pt, delta[i], tolerance, q, statut);
      if (statut.code != 0) {
        ERR_TRAITER(routine_name::LOC_Ameliorer_Pt_Et_Cadre, statut);
        return;
      }
      if (i % 2 == 0) {
        a = q;
        continue;
      }
      pt = {(a[0] + q[0]) / 2.0, (a[1] + q[1]) / 2.0};
      for (std::size_t k = 0; k < 2; ++k) cadre[k] = std::max(cadre[k], std::abs(q[k] - a[k]));
      if (cadre[0] > tolerance[0] && cadre[1] > tolerance[1]) atteint = true;
      if (atteint) {
        if (paire_de_plus) return;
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
  for (std::size_t i = 0; i < points.size(); ++i) {
    const DiagramPoint d = {cadre[0] * PREMIERS_IX[i] / 10.0, cadre[1] * PREMIERS_IY[i] / 10.0};
    LOC_CHERCHER_POINT(pt, d, tolerance, points[i], statut);
    if (statut.code != 0) {
      ERR_TRAITER(routine_name::LOC_Chercher_4_Premiers_Points, statut);
      return;
    }
  }
  for (std::int32_t j = 0; j < 4; ++j) {
    xy(0, j) = points[static_cast<std::size_t>(j)][0];
    xy(1, j) = points[static_cast<std::size_t>(j)][1];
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
    std::int32_t i = 0;
    for (std::int32_t j = 1; j < n; ++j)
      if (d2[static_cast<std::size_t>(j)] > d2[static_cast<std::size_t>(i)] + MARGE_ARETE) i = j;
    const std::int32_t m = i + 1 < n ? i + 1 : 0;
    const DiagramPoint milieu = {(xy(0, i) + xy(0, m)) / 2.0, (xy(1, i) + xy(1, m)) / 2.0};
    const auto& vi = v[static_cast<std::size_t>(i)];
    const DiagramPoint d = {vi[1] / echelle[0] * 0.05, -vi[0] / echelle[1] * 0.05};
    for (std::int32_t j = n; j > i + 1; --j) {
      xy(0, j) = xy(0, j - 1);
      xy(1, j) = xy(1, j - 1);
    }
    DiagramPoint q;
    LOC_CHERCHER_POINT(milieu, d, tolerance, q, statut);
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
    LOC_CHERCHER_POINT(centre, d, tolerance, q, statut);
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
  DiagramPoint cadre{};
  DiagramPoint pt_interieur{};
  if (statut.code == 0) {
    LOC_ESTIMER_CADRE_XY(mat_plan, cadre);
    LOC_CHERCHER_PT_INTERIEUR(cadre, pt_interieur, statut);
  }
  if (statut.code == 0) LOC_AMELIORER_PT_ET_CADRE(cadre, pt_interieur, statut);
  if (statut.code == 0) LOC_CHERCHER_4_PREMIERS_POINTS(cadre, pt_interieur, xy, statut);
  if (statut.code == 0) LOC_CHERCHER_PTS_SUIVANTS(xy, statut);
  if (statut.code != 0) echec();
}

void DGI_INTERACTION(bool deformations_bornees, GBD_SECT& section, std::int32_t num_etat_lim,
                     const DiagramTable& mat_plan, double valeur_fixe, DiagramTable& xy_points, SC2_STATUT& statut) {
  DiagramSearch recherche;
  recherche.DGI_INTERACTION(deformations_bornees, section, num_etat_lim, mat_plan, valeur_fixe, xy_points, statut);
}

}  // namespace kvo
