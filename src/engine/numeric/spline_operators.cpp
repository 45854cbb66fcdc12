#include "engine/numeric/spline_operators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>
#include <vector>

namespace kvo {

namespace {

// Below this magnitude a coefficient, a curvature or a divisor of the
// extremum search counts as zero.
constexpr double ZERO_EXTREMUM = 1e-8;
// Shortest gap between two abscissae, and smallest pivot of the system of the
// second derivatives.
constexpr double ECART_MIN = 1e-14;
constexpr double PIVOT_MIN = 1e-14;
// How far a control abscissa may lie outside the nodes.
constexpr double TOLERANCE_CONTROLE = 1e-9;

// Count of a table minus 1, 0 for an empty table.
std::size_t LOC_DERNIER(std::size_t taille) { return taille == 0 ? 0 : taille - 1; }

// The work tables of the system of the second derivatives, indexed from 1.
struct LOC_TABLES_YS {
  explicit LOC_TABLES_YS(std::size_t n)
      : dx(n + 1), a(n + 1), b(n + 1), c(n + 1), r(n + 1), alpha(n + 1), beta(n + 1) {}
  std::vector<double> dx, a, b, c, r, alpha, beta;
};

// Solves column by column, in place, the tridiagonal system whose right-hand
// sides are the columns of mat_ys (n >= 3). Column j is non-zero in rows j-1
// to j+1 only, so its forward sweep starts at row max(2, j-2): the terms of the
// rows above are those the previous column left (beta depends on the
// abscissae alone, alpha is zero there). False for a singular system.
bool LOC_RESOUDRE_COLONNES(std::size_t n, LOC_TABLES_YS& w, SPLINE_MATRICE& mat_ys) {
  for (std::size_t j = 0; j <= n; ++j) {
    for (std::size_t k = 1; k <= n - 1; ++k) w.r[k] = mat_ys(k, j);
    if (j <= 3) {
      w.alpha[1] = w.r[1] / w.b[1];
      w.beta[1] = -(w.c[1] / w.b[1]);
    }
    for (std::size_t k = std::max<std::size_t>(2, j < 2 ? 0 : j - 2); k <= n - 2; ++k) {
      const double d = w.b[k] + w.a[k] * w.beta[k - 1];
      if (!(std::abs(d) >= PIVOT_MIN)) return false;
      w.alpha[k] = (w.r[k] - w.a[k] * w.alpha[k - 1]) / d;
      w.beta[k] = -(w.c[k] / d);
    }
    // The last interior row, written as y''(n-2) = alpha + beta.y''(n-1), is
    // equated with the sweep's expression of y''(n-2).
    w.alpha[n - 1] = w.r[n - 1] / w.a[n - 1];
    w.beta[n - 1] = -(w.b[n - 1] / w.a[n - 1]);
    const double d = w.beta[n - 1] - w.beta[n - 2];
    if (!(std::abs(d) >= PIVOT_MIN)) return false;
    mat_ys(n - 1, j) = (w.alpha[n - 2] - w.alpha[n - 1]) / d;
    for (std::size_t k = n - 2; k >= 1; --k) mat_ys(k, j) = w.alpha[k] + w.beta[k] * mat_ys(k + 1, j);
  }
  return true;
}

// The second-derivative matrix once its shape has been checked.
std::int32_t LOC_MATRICE_YS(std::span<const double> tab_x, SPLINE_MATRICE& mat_ys) {
  const std::size_t n = tab_x.size() - 1;
  std::optional<LOC_TABLES_YS> tables;
  try {
    tables.emplace(n);
  } catch (const std::bad_alloc&) {
    return SPLINE_ERR_ALLOCATION;
  }
  LOC_TABLES_YS& w = *tables;
  for (std::size_t i = 1; i <= n; ++i) {
    w.dx[i] = tab_x[i] - tab_x[i - 1];
    if (!(w.dx[i] >= ECART_MIN)) return SPLINE_ERR_ORDRE;
  }
  mat_ys.remplir(0.0);
  if (n == 1) return 0;
  // Row i holds the right-hand side of the equation of node i as a function
  // of the ordinates.
  double inverse = 1.0 / w.dx[1];
  for (std::size_t i = 1; i <= n - 1; ++i) {
    w.a[i] = w.dx[i] / 6.0;
    w.c[i] = w.dx[i + 1] / 6.0;
    w.b[i] = (w.a[i] + w.c[i]) * 2.0;
    const double inverse_suivant = 1.0 / w.dx[i + 1];
    mat_ys(i, i - 1) = inverse;
    mat_ys(i, i) = -(inverse + inverse_suivant);
    mat_ys(i, i + 1) = inverse_suivant;
    inverse = inverse_suivant;
  }
  if (n == 2) {
    for (std::size_t j = 0; j <= n; ++j) mat_ys(1, j) /= w.b[1];
    return 0;
  }
  return LOC_RESOUDRE_COLONNES(n, w, mat_ys) ? 0 : SPLINE_ERR_SYSTEME;
}

}  // namespace

void SPLINE_EXTREMUMS(const SPLINE& spline, std::int32_t& n_ext, std::span<double> tab_ext, std::span<double> tab_ys,
                      std::int32_t& code) {
  n_ext = 0;
  std::fill(tab_ext.begin(), tab_ext.end(), 0.0);
  std::fill(tab_ys.begin(), tab_ys.end(), 0.0);
  code = 0;
  if (spline.TAB_X.empty()) {
    code = SPLINE_ERR_NON_INITIALISEE;
    return;
  }
  const std::size_t n = spline.TAB_X.size() - 1;
  for (std::size_t i = 1; i <= n; ++i) {
    std::array<double, 4> a{};
    SPLINE_COEFFICIENTS(spline, static_cast<std::int32_t>(i), a, code);
    if (code != 0) return;
    // Roots of the derivative qa.t^2 + qb.t + qc, without cancellation; -1
    // marks a root not computed, which lies outside every interval.
    const double qa = 3.0 * a[3];
    const double qb = 2.0 * a[2];
    const double qc = a[1];
    const double discriminant = qb * qb - 4.0 * qa * qc;
    if (discriminant < 0.0) continue;
    const double s = qb >= 0.0 ? std::sqrt(discriminant) : -std::sqrt(discriminant);
    const double q = -(qb + s);
    const double racine_1 = std::abs(qa) > ZERO_EXTREMUM ? q / (2.0 * qa) : -1.0;
    const double racine_2 = std::abs(q) > ZERO_EXTREMUM ? 2.0 * qc / q : -1.0;
    const double h = spline.TAB_X[i] - spline.TAB_X[i - 1];
    const bool dedans_1 = racine_1 >= 0.0 && racine_1 <= h;
    const bool dedans_2 = racine_2 >= 0.0 && racine_2 <= h;
    if (dedans_1 && dedans_2) {
      code = SPLINE_ERR_EXTREMA;
      return;
    }
    if (!dedans_1 && !dedans_2) continue;
    const double t = dedans_1 ? racine_1 : racine_2;
    const double courbure = 2.0 * qa * t + qb;
    if (std::abs(courbure) < ZERO_EXTREMUM) continue;
    const auto place = static_cast<std::size_t>(n_ext);
    if (place == tab_ext.size() || place == tab_ys.size()) {
      code = SPLINE_ERR_DIMENSIONS;
      return;
    }
    ++n_ext;
    tab_ext[place] = spline.TAB_X[i - 1] + t;
    tab_ys[place] = courbure;
  }
}

void SPLINE_MATRICE_YS(std::span<const double> tab_x, SPLINE_MATRICE& mat_ys, std::int32_t& code) {
  const std::size_t n = LOC_DERNIER(tab_x.size());
  if (n < 1 || mat_ys.lignes() != n + 1 || mat_ys.colonnes() != n + 1)
    code = SPLINE_ERR_DIMENSIONS;
  else
    code = LOC_MATRICE_YS(tab_x, mat_ys);
  if (code != 0) mat_ys.remplir(0.0);
}

void SPLINE_MATRICE_YP(std::span<const double> tab_x, const SPLINE_MATRICE& mat_ys, SPLINE_MATRICE& mat_yp) {
  const std::size_t n = LOC_DERNIER(tab_x.size());
  if (n < 1 || mat_ys.lignes() != n + 1 || mat_ys.colonnes() != n + 1 || mat_yp.lignes() != n + 1 ||
      mat_yp.colonnes() != n + 1) {
    mat_yp.remplir(0.0);
    return;
  }
  // The unit terms of the chord slope (y(i) - y(i-1)) / h.
  constexpr std::array<double, 2> UNITES = {-1.0, 1.0};
  // Node 0 from the first interval: s'(x0) = (y1 - y0)/h - (h/6).y''(1), the
  // second derivative at node 0 being zero.
  double h = tab_x[1] - tab_x[0];
  double inverse = 1.0 / h;
  for (std::size_t j = 0; j <= n; ++j) mat_yp(0, j) = -((h / 6.0) * mat_ys(1, j));
  mat_yp(0, 0) += UNITES[0] * inverse;
  mat_yp(0, 1) += UNITES[1] * inverse;
  // Node i from the interval that ends there:
  // s'(xi) = (y(i) - y(i-1))/h + (h/6).(y''(i-1) + 2.y''(i)).
  for (std::size_t i = 1; i <= n; ++i) {
    h = tab_x[i] - tab_x[i - 1];
    inverse = 1.0 / h;
    for (std::size_t j = 0; j <= n; ++j) mat_yp(i, j) = (h / 6.0) * mat_ys(i - 1, j) + (h / 3.0) * mat_ys(i, j);
    mat_yp(i, i - 1) += UNITES[0] * inverse;
    mat_yp(i, i) += UNITES[1] * inverse;
  }
}

void SPLINE_VECTEUR_SURFACE(std::span<const double> tab_x, std::span<double> vt_surface, std::int32_t& code) {
  std::fill(vt_surface.begin(), vt_surface.end(), 0.0);
  const std::size_t n = LOC_DERNIER(tab_x.size());
  if (n != LOC_DERNIER(vt_surface.size())) {
    code = SPLINE_ERR_DIMENSIONS;
    return;
  }
  std::optional<SPLINE_MATRICE> travail;
  std::vector<double> cy;
  std::vector<double> cys;
  try {
    travail.emplace(n + 1, n + 1);
    cy.assign(n + 2, 0.0);
    cys.assign(n + 2, 0.0);
  } catch (const std::bad_alloc&) {
    code = SPLINE_ERR_ALLOCATION;
    return;
  }
  SPLINE_MATRICE& mat_ys = *travail;
  SPLINE_MATRICE_YS(tab_x, mat_ys, code);
  if (code != 0) return;
  // Each interval adds h.(y(i-1) + y(i))/2 - h^3.(y''(i-1) + y''(i))/24: the
  // weights of node k gather those of the intervals on both sides.
  for (std::size_t k = 0; k <= n + 1; ++k) {
    const double h = k == 0 || k == n + 1 ? 0.0 : tab_x[k] - tab_x[k - 1];
    cy[k] = h / 2.0;
    cys[k] = -(cy[k] * cy[k] * cy[k] / 3.0);
  }
  for (std::size_t k = 0; k <= n; ++k) {
    cy[k] = cy[k] + cy[k + 1];
    cys[k] = cys[k] + cys[k + 1];
  }
  for (std::size_t k = 0; k <= n; ++k) {
    vt_surface[k] += cy[k];
    for (std::size_t l = 0; l <= n; ++l) vt_surface[l] += cys[k] * mat_ys(k, l);
  }
}

void SPLINE_MATRICE_CONTROLE(std::span<const double> tab_x, std::span<const double> tab_xc, SPLINE_MATRICE& mat_c,
                             std::int32_t& code) {
  code = 0;
  const std::size_t n = LOC_DERNIER(tab_x.size());
  const std::size_t m = LOC_DERNIER(tab_xc.size());
  // Without a control abscissa there is no row to compute.
  if (n < 1 || tab_xc.empty() || LOC_DERNIER(mat_c.lignes()) != m || LOC_DERNIER(mat_c.colonnes()) != n ||
      mat_c.lignes() == 0) {
    code = SPLINE_ERR_DIMENSIONS;
    mat_c.remplir(0.0);
    return;
  }
  std::optional<SPLINE_MATRICE> travail;
  try {
    travail.emplace(n + 1, n + 1);
  } catch (const std::bad_alloc&) {
    code = SPLINE_ERR_ALLOCATION;
    mat_c.remplir(0.0);
    return;
  }
  SPLINE_MATRICE& m_ysc = *travail;
  SPLINE_MATRICE_YS(tab_x, m_ysc, code);
  if (code == 0) {
    // A control abscissa that is not a number is outside too.
    const double premier = tab_x[0] - TOLERANCE_CONTROLE;
    const double dernier = tab_x[n] + TOLERANCE_CONTROLE;
    for (const double x : tab_xc)
      if (!(x >= premier && x <= dernier)) code = SPLINE_ERR_ESCLAVE;
  }
  if (code != 0) {
    mat_c.remplir(0.0);
    return;
  }
  for (std::size_t k = 0; k <= m; ++k) {
    std::int32_t intervalle = 0;
    double t = 0.0;
    SPLINE_INTERVALLE(tab_x, tab_xc[k], intervalle, t);
    const auto i = static_cast<std::size_t>(intervalle);
    const double h = tab_x[i] - tab_x[i - 1];
    const double u = t / h;
    // s(x) = (1 - u).y(i-1) + u.y(i) + (t.(t - h)/6).((2 - u).y''(i-1) + (1 + u).y''(i)).
    for (std::size_t j = 0; j <= n; ++j)
      mat_c(k, j) = (((1.0 - u) + 1.0) * m_ysc(i - 1, j) + (u + 1.0) * m_ysc(i, j)) * ((t - h) * t / 6.0);
    mat_c(k, i - 1) += 1.0 - u;
    mat_c(k, i) += u;
  }
}

}  // namespace kvo
