#include "engine/numeric/spline.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

#include "core/text.h"

namespace kvo {

namespace {

// Below this length an interval has no length; below this magnitude a pivot
// makes the system singular.
constexpr double LONGUEUR_NULLE = 1e-14;
constexpr double PIVOT_NUL = 1e-14;

std::string_view LOC_TEXTE_CODE(std::int32_t code) {
  switch (code) {
    case 0:
      return "Aucune erreur detectee";
    case SPLINE_ERR_DIMENSIONS:
      return "Dimensions des tableaux d'appel incorrectes";
    case SPLINE_ERR_ORDRE:
      return "Abscisses non ordonnees";
    case SPLINE_ERR_ALIGNEMENT:
      return "Une condition d'alignement droit ne peut etre satisfaite";
    case SPLINE_ERR_ALLOCATION:
      return "Echec d'allocation dynamique";
    case SPLINE_ERR_SYSTEME:
      return "Systeme non inversible";
    case SPLINE_ERR_NON_INITIALISEE:
      return "SPLINE non initialisee";
    case SPLINE_ERR_INTERVALLE:
      return "Numero d'intervalle incorrect";
    case SPLINE_ERR_EXTREMA:
      return "Nombre d'extrema > 1 pour un intervalle";
    case SPLINE_ERR_ESCLAVE:
      return "Ordonnee de point esclave incorrecte";
    default:
      return {};
  }
}

// Slopes p0..pm of one run of m intervals (lengths dx, ordinate differences
// dy): each slope is written p(k) = alpha(k) + beta(k).p(k+1), eliminated
// forwards and substituted backwards. A free first or last node gets a zero
// second derivative; a given slope is kept.
void LOC_RESOUDRE_SPLINE(std::span<const double> dx, std::span<const double> dy, double condition_debut,
                  double condition_fin, std::span<double> yp, std::int32_t& code) {
  code = 0;
  const std::size_t m = dx.size();
  std::vector<double> alpha(m + 1, 0.0);
  std::vector<double> beta(m + 1, 0.0);
  auto echec = [&] {
    code = SPLINE_ERR_SYSTEME;
    std::fill(yp.begin(), yp.end(), 0.0);
  };
  if (condition_debut == SPLINE_PENTE_LIBRE) {
    alpha[0] = 3.0 * dy[0] / (2.0 * dx[0]);
    beta[0] = -0.5;
  } else {
    alpha[0] = condition_debut;
    beta[0] = 0.0;
  }
  for (std::size_t k = 1; k < m; ++k) {
    const double r1 = 1.0 / dx[k - 1];
    const double r2 = 1.0 / dx[k];
    const double pivot = 2.0 * (r1 + r2) + r1 * beta[k - 1];
    if (!(std::abs(pivot) >= PIVOT_NUL)) return echec();
    alpha[k] = (3.0 * (dy[k - 1] * r1 * r1 + dy[k] * r2 * r2) - r1 * alpha[k - 1]) / pivot;
    beta[k] = -r2 / pivot;
  }
  if (condition_fin == SPLINE_PENTE_LIBRE) {
    alpha[m] = 3.0 * dy[m - 1] / dx[m - 1];
    beta[m] = -2.0;
    const double pivot = beta[m - 1] - beta[m];
    if (!(std::abs(pivot) >= PIVOT_NUL)) return echec();
    yp[m] = (alpha[m] - alpha[m - 1]) / pivot;
  } else {
    yp[m] = condition_fin;
  }
  for (std::size_t k = m; k-- > 0;) yp[k] = alpha[k] + beta[k] * yp[k + 1];
}

// The cubic of one interval of length h from (y0, slope yp0) to (y1, slope
// yp1), in the local variable: a0, a1, a2, a3.
std::array<double, 4> LOC_COEFFICIENTS(double h, double y0, double y1, double yp0, double yp1) {
  const double q = h < LONGUEUR_NULLE ? 0.0 : 1.0 / h;
  const double s = (y1 - y0) * q;
  return {y0, yp0, (3.0 * s - 2.0 * yp0 - yp1) * q, (yp0 + yp1 - 2.0 * s) * q * q};
}

// The interval holding x and the local variable t = x - x(i-1); below x0 the
// first interval at t = 0, above xn the last interval at its end. An abscissa
// equal to an inner node belongs to the interval that ends there.
void LOC_INTERVALLE_SPLINE(std::span<const double> tab_x, double x, std::int32_t& i, double& t) {
  const std::size_t n = tab_x.size() - 1;
  if (x < tab_x[0]) {
    i = 1;
    t = 0.0;
    return;
  }
  if (x > tab_x[n]) {
    i = static_cast<std::int32_t>(n);
    t = tab_x[n] - tab_x[n - 1];
    return;
  }
  std::size_t k = n;  // an abscissa that is not a number falls in the last interval
  for (std::size_t j = 1; j <= n; ++j) {
    if (x <= tab_x[j]) {
      k = j;
      break;
    }
  }
  i = static_cast<std::int32_t>(k);
  t = x - tab_x[k - 1];
}

bool LOC_VIDE(const SPLINE& spline) { return spline.TAB_X.empty() || spline.TAB_COEFFS.empty(); }

}  // namespace

void SPLINE_VIDER(SPLINE& spline) {
  spline.TAB_X = {};
  spline.TAB_COEFFS = {};
}

void SPLINE_DEFINIR(SPLINE& spline, std::span<const double> tab_x, std::span<const double> tab_y,
                    std::span<const double> tab_yp, std::int32_t& code) {
  code = 0;
  SPLINE_VIDER(spline);
  if (tab_x.size() < 2 || tab_y.size() != tab_x.size() || tab_yp.size() != tab_x.size()) {
    code = SPLINE_ERR_DIMENSIONS;
    return;
  }
  const std::size_t n = tab_x.size() - 1;
  try {
    // Interval i (1..n) runs from node i-1 to node i; entry 0 is unused.
    std::vector<double> dx(n + 1, 0.0);
    std::vector<double> dy(n + 1, 0.0);
    for (std::size_t i = 1; i <= n; ++i) {
      dx[i] = tab_x[i] - tab_x[i - 1];
      dy[i] = tab_y[i] - tab_y[i - 1];
    }
    // The first interval must have a length; a later one may have none (a
    // jump of the curve) but no negative length. A last interval without
    // length, or two such intervals in a row, would leave free slopes that no
    // run computes: they are refused as well.
    bool ordonnees = dx[1] >= LONGUEUR_NULLE && dx[n] >= LONGUEUR_NULLE;
    for (std::size_t i = 2; i <= n && ordonnees; ++i) {
      if (!(dx[i] >= -LONGUEUR_NULLE)) ordonnees = false;
      if (dx[i] < LONGUEUR_NULLE && dx[i - 1] < LONGUEUR_NULLE) ordonnees = false;
    }
    if (!ordonnees) {
      code = SPLINE_ERR_ORDRE;
      return;
    }

    std::vector<double> yp(tab_yp.begin(), tab_yp.end());
    if (yp[0] == SPLINE_ALIGNEMENT_DROIT) {
      code = SPLINE_ERR_ALIGNEMENT;
      return;
    }
    for (std::size_t i = 1; i <= n; ++i) {
      if (yp[i] != SPLINE_ALIGNEMENT_DROIT) continue;
      if (yp[i - 1] != SPLINE_PENTE_LIBRE || dx[i] < LONGUEUR_NULLE) {
        code = SPLINE_ERR_ALIGNEMENT;
        return;
      }
      yp[i - 1] = dy[i] / dx[i];
      yp[i] = yp[i - 1];
    }

    std::vector<bool> extremite(n + 1, false);
    extremite[0] = true;
    extremite[n] = true;
    for (std::size_t i = 0; i <= n; ++i)
      if (yp[i] != SPLINE_PENTE_LIBRE) extremite[i] = true;
    for (std::size_t i = 2; i + 1 <= n; ++i) {
      if (dx[i] < LONGUEUR_NULLE) {
        extremite[i - 1] = true;
        extremite[i] = true;
      }
    }

    std::size_t i0 = 0;
    while (i0 < n) {
      std::size_t i1 = i0 + 1;
      while (!extremite[i1]) ++i1;
      if (dx[i1] >= LONGUEUR_NULLE) {
        const std::size_t m = i1 - i0;
        LOC_RESOUDRE_SPLINE(std::span<const double>(dx).subspan(i0 + 1, m), std::span<const double>(dy).subspan(i0 + 1, m),
                     yp[i0], yp[i1], std::span<double>(yp).subspan(i0, m + 1), code);
        if (code != 0) return;
      }
      i0 = i1;
    }

    spline.TAB_X.assign(tab_x.begin(), tab_x.end());
    spline.TAB_COEFFS.resize(n);
    for (std::size_t i = 1; i <= n; ++i)
      spline.TAB_COEFFS[i - 1] = LOC_COEFFICIENTS(dx[i], tab_y[i - 1], tab_y[i], yp[i - 1], yp[i]);
  } catch (const std::bad_alloc&) {
    SPLINE_VIDER(spline);
    code = SPLINE_ERR_ALLOCATION;
  }
}

void SPLINE_ERR_MESSAGE(std::string& ch, std::int32_t code) {
  const std::string_view texte = LOC_TEXTE_CODE(code);
  if (texte.empty()) {
    ch = text::fixed("", SPLINE_LONGUEUR_MESSAGE);
    return;
  }
  std::string message(texte);
  message += " (SPLINE_)";
  ch = text::fixed(message, SPLINE_LONGUEUR_MESSAGE);
}

std::int32_t SPLINE_N_VALEURS(const SPLINE& spline) { return static_cast<std::int32_t>(spline.TAB_X.size()); }

void SPLINE_TAB_X(const SPLINE& spline, std::span<double> tab_x, std::int32_t& code) {
  std::fill(tab_x.begin(), tab_x.end(), 0.0);
  code = 0;
  if (LOC_VIDE(spline)) {
    code = SPLINE_ERR_NON_INITIALISEE;
  } else if (tab_x.size() != spline.TAB_X.size()) {
    code = SPLINE_ERR_DIMENSIONS;
  } else {
    std::copy(spline.TAB_X.begin(), spline.TAB_X.end(), tab_x.begin());
  }
}

void SPLINE_TAB_Y(const SPLINE& spline, std::span<double> tab_y, std::int32_t& code) {
  std::fill(tab_y.begin(), tab_y.end(), 0.0);
  code = 0;
  if (LOC_VIDE(spline)) {
    code = SPLINE_ERR_NON_INITIALISEE;
    return;
  }
  const std::size_t n = spline.TAB_COEFFS.size();
  if (tab_y.size() != n + 1) {
    code = SPLINE_ERR_DIMENSIONS;
    return;
  }
  for (std::size_t k = 1; k <= n; ++k) tab_y[k - 1] = spline.TAB_COEFFS[k - 1][0];
  const std::array<double, 4>& a = spline.TAB_COEFFS[n - 1];
  const double h = spline.TAB_X[n] - spline.TAB_X[n - 1];
  tab_y[n] = ((a[3] * h + a[2]) * h + a[1]) * h + a[0];
}

void SPLINE_VALEURS(const SPLINE& spline, double x, double& valeur, double& pente, double& derivee_seconde,
                    std::int32_t& code) {
  code = 0;
  if (LOC_VIDE(spline)) {
    code = SPLINE_ERR_NON_INITIALISEE;
    return;
  }
  std::int32_t i = 1;
  double t = 0.0;
  LOC_INTERVALLE_SPLINE(spline.TAB_X, x, i, t);
  const std::array<double, 4>& a = spline.TAB_COEFFS[static_cast<std::size_t>(i - 1)];
  valeur = ((a[3] * t + a[2]) * t + a[1]) * t + a[0];
  pente = (3.0 * a[3] * t + 2.0 * a[2]) * t + a[1];
  derivee_seconde = 6.0 * a[3] * t + 2.0 * a[2];
}

void SPLINE_COEFFICIENTS(const SPLINE& spline, std::int32_t i, std::span<double> coeffs, std::int32_t& code) {
  std::fill(coeffs.begin(), coeffs.end(), 0.0);
  code = 0;
  if (spline.TAB_COEFFS.empty()) {
    code = SPLINE_ERR_NON_INITIALISEE;
  } else if (i < 1 || i > static_cast<std::int32_t>(spline.TAB_COEFFS.size())) {
    code = SPLINE_ERR_INTERVALLE;
  } else if (coeffs.size() != 4) {
    code = SPLINE_ERR_DIMENSIONS;
  } else {
    const std::array<double, 4>& a = spline.TAB_COEFFS[static_cast<std::size_t>(i - 1)];
    std::copy(a.begin(), a.end(), coeffs.begin());
  }
}

void SPLINE_COEFFICIENTS_ABS(const SPLINE& spline, std::int32_t i, std::span<double> coeffs, std::int32_t& code) {
  SPLINE_COEFFICIENTS(spline, i, coeffs, code);
  if (code != 0) return;
  const double x0 = spline.TAB_X[static_cast<std::size_t>(i - 1)];
  const double a0 = coeffs[0];
  const double a1 = coeffs[1];
  const double a2 = coeffs[2];
  const double a3 = coeffs[3];
  coeffs[3] = a3;
  coeffs[2] = a2 - 3.0 * a3 * x0;
  coeffs[1] = (3.0 * a3 * x0 - 2.0 * a2) * x0 + a1;
  coeffs[0] = ((a2 - a3 * x0) * x0 - a1) * x0 + a0;
}

void SPLINE_INTERVALLE(std::span<const double> tab_x, double x, std::int32_t& i, double& t) {
  LOC_INTERVALLE_SPLINE(tab_x, x, i, t);
}

}  // namespace kvo
