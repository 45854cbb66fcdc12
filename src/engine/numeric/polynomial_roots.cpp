#include "engine/numeric/polynomial_roots.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvo {

namespace {

// Every tolerance below is relative to the scale of the numbers it judges, so
// that a polynomial whose roots are strains (about 1e-3) is treated as one
// whose roots are about 1, where these tolerances keep their plain meaning.
// Multiple-root tests (see LOC_ECHELLE_RACINES and LOC_EST_NUL).
constexpr double TOLERANCE_MULTIPLE = 1e-14;
// Newton refinement: a residual this small needs no step, a derivative this
// flat allows none.
constexpr double RESIDU_NUL = 1e-14;
constexpr double DERIVEE_PLATE = 1e-8;
constexpr int ITERATIONS_NEWTON = 4;
constexpr int ESSAIS_NEWTON = 4;
// Relative width at which the bisection of a quintic stops.
constexpr double LARGEUR_DICHOTOMIE = 1e-8;

constexpr std::size_t CAPACITE = RAC_DEGRE_MAX + 1;

// A polynomial of degree at most 5 held without allocation.
struct Poly {
  std::array<double, CAPACITE> c{};
  int n = 0;  // degree: c[0..n] are meaningful

  std::span<const double> coeffs() const { return {c.data(), static_cast<std::size_t>(n) + 1}; }
};

// Roots with their multiplicities, 0-based.
struct Racines {
  std::int32_t nb = 0;
  std::array<double, CAPACITE> racs{};
  std::array<std::int32_t, CAPACITE> rangs{};

  void ajouter(double x, std::int32_t rang) {
    if (nb >= static_cast<std::int32_t>(CAPACITE)) return;
    racs[static_cast<std::size_t>(nb)] = x;
    rangs[static_cast<std::size_t>(nb)] = rang;
    ++nb;
  }
};

Poly LOC_POLY(std::span<const double> p, int n) {
  Poly q;
  q.n = n;
  for (int k = 0; k <= n; ++k) q.c[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(k)];
  return q;
}

Poly LOC_DERIVEE(const Poly& p) {
  Poly d;
  d.n = p.n > 0 ? p.n - 1 : 0;
  RAC_POLY_DERIVEE(p.coeffs(), std::span<double>(d.c.data(), static_cast<std::size_t>(p.n)));
  return d;
}

// The monic polynomial with the same roots; the leading coefficient is set to
// exactly 1.
Poly LOC_POLY_NORMAL(const Poly& p) {
  Poly q;
  q.n = p.n;
  const double dominant = p.c[static_cast<std::size_t>(p.n)];
  for (int k = 0; k < p.n; ++k) q.c[static_cast<std::size_t>(k)] = p.c[static_cast<std::size_t>(k)] / dominant;
  q.c[static_cast<std::size_t>(p.n)] = 1.0;
  return q;
}

// Synthetic division by (x - x0): the quotient keeps the leading coefficient;
// the remainder is the value of p at x0.
Poly LOC_QUOTIENT(const Poly& p, double x0, double& reste) {
  Poly q;
  q.n = p.n - 1;
  double v = 0.0;
  for (int k = p.n; k >= 1; --k) {
    v = p.c[static_cast<std::size_t>(k)] + v * x0;
    q.c[static_cast<std::size_t>(k - 1)] = v;
  }
  reste = p.c[0] + q.c[0] * x0;
  return q;
}

// Scale of the roots of a monic polynomial of degree n: the largest of
// |c(n-k)|^(1/k), which bounds the roots' magnitude within a factor 2. The
// multiple-root tests compare with this scale, so that a polynomial whose roots
// are strains (about 1e-3) is judged as one whose roots are about 1.
double LOC_ECHELLE_RACINES(const Poly& monique) {
  double m = 0.0;
  for (int k = 1; k <= monique.n; ++k) {
    const double a = std::fabs(monique.c[static_cast<std::size_t>(monique.n - k)]);
    const double r = k == 1 ? a : (k == 2 ? std::sqrt(a) : std::pow(a, 1.0 / k));
    m = std::max(m, r);
  }
  return m;
}

// True when the value v of p at x is zero within `tolerance` times the size
// of its terms, the sum of |p(k)|.|x|^k: an extremum that passes is a multiple
// root of p, a point that passes needs no Newton step, whatever the units of p
// and x.
bool LOC_EST_NUL(const Poly& p, double x, double v, double tolerance) {
  double somme = 0.0;
  const double ax = std::fabs(x);
  for (int k = p.n; k >= 0; --k) somme = somme * ax + std::fabs(p.c[static_cast<std::size_t>(k)]);
  return std::fabs(v) <= tolerance * somme;
}

void LOC_DEGRE_1(const Poly& p, Racines& r) {
  r = Racines{};
  r.ajouter(-(p.c[0] / p.c[1]), 1);
}

void LOC_DEGRE_2(const Poly& p, Racines& r) {
  r = Racines{};
  const double a = p.c[2];
  const double b = p.c[1];
  const double c = p.c[0];
  const double x0 = -(b / (2.0 * a));
  const double v = (a * x0 + b) * x0 + c;
  // The vertex value is the difference of c and a.x0^2: it is zero when it
  // vanishes within the rounding of these two terms.
  const double echelle = std::max(std::fabs(c), std::fabs(a * x0 * x0));
  if (std::fabs(v) <= TOLERANCE_MULTIPLE * echelle) {
    r.ajouter(x0, 2);
  } else if (std::signbit(v) == std::signbit(a)) {
    // The vertex lies on the side of the parabola's opening: no real root.
  } else if (b == 0.0) {
    const double x = std::sqrt(-(c / a));
    r.ajouter(-x, 1);
    r.ajouter(x, 1);
  } else {
    // The form that avoids cancellation; r2 is the root of larger magnitude.
    const double s = std::sqrt(std::max(0.0, b * b - (4.0 * a) * c));
    const double q = -(b + std::copysign(std::fabs(s), b));
    const double r1 = (2.0 * c) / q;
    const double r2 = q / (2.0 * a);
    if (r2 > 0.0) {
      r.ajouter(r1, 1);
      r.ajouter(r2, 1);
    } else {
      r.ajouter(r2, 1);
      r.ajouter(r1, 1);
    }
  }
}

void LOC_DEGRE_3(const Poly& p, Racines& r) {
  r = Racines{};
  const Poly m = LOC_POLY_NORMAL(p);
  const double a0 = m.c[0];
  const double a1 = m.c[1];
  const double a2 = m.c[2];
  // x = t + s turns the cubic into t^3 + 3Q.t + 2R = 0.
  const double s = -(a2 / 3.0);
  const double Q = (3.0 * a1 - a2 * a2) / 9.0;
  const double R = ((2.0 * (a2 * a2 * a2) - (9.0 * a2) * a1) + 27.0 * a0) / 54.0;
  // Q, R and D = R^2 + Q^3 scale as the roots to the powers 2, 3 and 6: the
  // tests of coincident roots are made at the scale of the roots.
  const double e = LOC_ECHELLE_RACINES(m);
  const double e2 = e * e;
  const double e3 = e2 * e;
  if (std::fabs(Q) <= TOLERANCE_MULTIPLE * e2) {
    if (std::fabs(R) <= TOLERANCE_MULTIPLE * e3) {
      r.ajouter(s, 3);
    } else {
      r.ajouter(INT_RAC_3(-(2.0 * R)) + s, 1);
    }
    return;
  }
  if (R == 0.0) {
    if (Q > 0.0) {
      r.ajouter(s, 1);
    } else {
      const double w = std::sqrt(-(Q * 3.0));
      r.ajouter(-w + s, 1);
      r.ajouter(s, 1);
      r.ajouter(w + s, 1);
    }
    return;
  }
  const double D = R * R + Q * Q * Q;
  if (Q < 0.0 && std::fabs(D) <= TOLERANCE_MULTIPLE * (e3 * e3)) {
    const double u = std::sqrt(-Q);
    if (R > 0.0) {
      r.ajouter(-(2.0 * u) + s, 1);
      r.ajouter(u + s, 2);
    } else {
      r.ajouter(-u + s, 2);
      r.ajouter(2.0 * u + s, 1);
    }
  } else if (D > 0.0) {
    const double v = std::sqrt(D);
    r.ajouter(INT_RAC_3(-R + v) + INT_RAC_3(-R - v) + s, 1);
  } else {
    // Three simple roots, trigonometric form; 0 <= theta <= pi/3.
    const double u = std::sqrt(-Q);
    const double theta = std::atan2(std::sqrt(-D), -R) / 3.0;
    const double t1 = -(u * (std::cos(theta) + std::sin(theta) * std::sqrt(3.0)));
    const double t3 = (2.0 * u) * std::cos(theta);
    const double t2 = -((2.0 * R) / (t1 * t3));
    r.ajouter(t1 + s, 1);
    r.ajouter(t2 + s, 1);
    r.ajouter(t3 + s, 1);
  }
}

// Divides p by every known root as many times as its multiplicity, solves what
// remains (degree 1 to 3) in closed form and appends its roots.
void LOC_RESOLUTION_QUOTIENT(const Poly& p, Racines& r) {
  Poly w = p;
  for (std::int32_t i = 0; i < r.nb; ++i) {
    for (std::int32_t fois = 0; fois < r.rangs[static_cast<std::size_t>(i)] && w.n > 1; ++fois) {
      double reste = 0.0;
      w = LOC_QUOTIENT(w, r.racs[static_cast<std::size_t>(i)], reste);
    }
  }
  Racines nouvelles;
  if (w.n == 1) {
    LOC_DEGRE_1(w, nouvelles);
  } else if (w.n == 2) {
    LOC_DEGRE_2(w, nouvelles);
  } else if (w.n == 3) {
    LOC_DEGRE_3(w, nouvelles);
  }
  for (std::int32_t j = 0; j < nouvelles.nb; ++j)
    r.ajouter(nouvelles.racs[static_cast<std::size_t>(j)], nouvelles.rangs[static_cast<std::size_t>(j)]);
}

Poly LOC_TRINOME(double c0, double c1, double c2) {
  Poly t;
  t.n = 2;
  t.c[0] = c0;
  t.c[1] = c1;
  t.c[2] = c2;
  return t;
}

// Real roots of a quartic through its two real quadratic factors, found from
// the largest root of the resolvent cubic.
void LOC_DEGRE_4_PUR(const Poly& p, Racines& r) {
  const Poly m = LOC_POLY_NORMAL(p);
  const double b = m.c[3];
  const double c = m.c[2];
  const double d = m.c[1];
  const double e = m.c[0];
  Poly resolvante;
  resolvante.n = 3;
  resolvante.c = {((4.0 * c - b * b) * e - d * d), b * d - 4.0 * e, -c, 1.0, 0.0, 0.0};
  Racines racs_y;
  LOC_DEGRE_3(resolvante, racs_y);
  const double y = racs_y.racs[static_cast<std::size_t>(racs_y.nb - 1)];

  Racines sol;
  LOC_DEGRE_2(LOC_TRINOME(c - y, b, 1.0), sol);
  double u1 = -(b / 2.0);
  double u2 = u1;
  if (sol.nb >= 2) {
    u1 = sol.racs[0];
    u2 = sol.racs[1];
  }
  LOC_DEGRE_2(LOC_TRINOME(e, -y, 1.0), sol);
  double q1 = y / 2.0;
  double q2 = q1;
  if (sol.nb >= 2) {
    q1 = sol.racs[0];
    q2 = sol.racs[1];
  }
  if (2.0 * d - b * y < 0.0) std::swap(q1, q2);

  r = Racines{};
  Racines facteur;
  LOC_DEGRE_2(LOC_TRINOME(q2, -u2, 1.0), facteur);
  for (std::int32_t j = 0; j < facteur.nb; ++j)
    r.ajouter(facteur.racs[static_cast<std::size_t>(j)], facteur.rangs[static_cast<std::size_t>(j)]);
  LOC_DEGRE_2(LOC_TRINOME(q1, -u1, 1.0), facteur);
  for (std::int32_t j = 0; j < facteur.nb; ++j)
    r.ajouter(facteur.racs[static_cast<std::size_t>(j)], facteur.rangs[static_cast<std::size_t>(j)]);
}

// Keeps, in their order, the extrema of p that are roots of p; their
// multiplicity is one more than as roots of the derivative.
void LOC_EXTREMUMS_RACINES(const Poly& p, const Racines& extremums, Racines& r) {
  r = Racines{};
  for (std::int32_t i = 0; i < extremums.nb; ++i) {
    const double x = extremums.racs[static_cast<std::size_t>(i)];
    if (LOC_EST_NUL(p, x, GEN_VALEUR_POLY(p.coeffs(), x), TOLERANCE_MULTIPLE))
      r.ajouter(x, extremums.rangs[static_cast<std::size_t>(i)] + 1);
  }
}

void LOC_DEGRE_4(const Poly& p, Racines& r) {
  Racines extremums;
  LOC_DEGRE_3(LOC_DERIVEE(p), extremums);
  LOC_EXTREMUMS_RACINES(p, extremums, r);
  if (r.nb == 0) {
    // Real roots exist when an extremum lies on the other side of zero than
    // the quartic at infinity.
    const double signe = p.c[4] > 0.0 ? 1.0 : -1.0;
    for (std::int32_t i = 0; i < extremums.nb; ++i) {
      const double v = GEN_VALEUR_POLY(p.coeffs(), extremums.racs[static_cast<std::size_t>(i)]);
      if (v * signe < 0.0) {
        LOC_DEGRE_4_PUR(p, r);
        return;
      }
    }
  } else if (r.nb == 1 && r.rangs[0] < 4) {
    LOC_RESOLUTION_QUOTIENT(p, r);
  }
}

void LOC_AMELIORER_RACS(const Poly& p, std::int32_t nb_racs, std::span<double> racs,
                        std::span<const std::int32_t> rangs);

// One real root of a quintic by bisection from 0 on the side where the sign
// changes, then polished by Newton's method.
double LOC_X0_DICHOTOMIE(const Poly& p) {
  if (p.c[0] == 0.0) return 0.0;
  Poly w = p;
  if (!(p.c[5] > 0.0))
    for (double& c : w.c) c = -c;
  const double sigma = w.c[0] < 0.0 ? 1.0 : -1.0;
  auto signe = [](double v) { return std::signbit(v) ? -1.0 : 1.0; };
  double h = 1.0;
  while (signe(GEN_VALEUR_POLY(w.coeffs(), sigma * h)) != sigma && std::isfinite(h)) h = 2.0 * h;
  double basse = sigma > 0.0 ? 0.0 : -h;
  double haute = sigma > 0.0 ? h : 0.0;
  double x = 0.0;
  do {
    const double milieu = (haute + basse) / 2.0;
    x = milieu;
    // Neighbouring doubles: no narrower bracket.
    if (milieu == basse || milieu == haute) break;
    const double v = GEN_VALEUR_POLY(w.coeffs(), milieu);
    if (v == 0.0) break;
    if (v > 0.0) {
      haute = milieu;
    } else {
      basse = milieu;
    }
  } while (haute - basse > LARGEUR_DICHOTOMIE * std::max(std::fabs(basse), std::fabs(haute)));
  std::array<double, 1> racine{x};
  const std::array<std::int32_t, 1> rang{1};
  LOC_AMELIORER_RACS(w, 1, racine, rang);
  return racine[0];
}

void LOC_DEGRE_5(const Poly& p, Racines& r) {
  Racines extremums;
  LOC_DEGRE_4(LOC_DERIVEE(p), extremums);
  LOC_EXTREMUMS_RACINES(p, extremums, r);
  if (r.nb == 0) {
    const double x0 = LOC_X0_DICHOTOMIE(p);
    double reste = 0.0;
    const Poly quotient = LOC_QUOTIENT(p, x0, reste);
    Racines autres;
    LOC_DEGRE_4_PUR(quotient, autres);
    r.ajouter(x0, 1);
    for (std::int32_t j = 0; j < autres.nb; ++j)
      r.ajouter(autres.racs[static_cast<std::size_t>(j)], autres.rangs[static_cast<std::size_t>(j)]);
  } else if ((r.nb == 1 && r.rangs[0] < 5) || (r.nb == 2 && r.rangs[0] + r.rangs[1] == 4)) {
    LOC_RESOLUTION_QUOTIENT(p, r);
  }
}

// Damped Newton refinement of the simple roots: at most 4 accepted steps per
// root, a step that overshoots the root is halved at most three times, and a
// root is left bit for bit when no step lowers |p|.
void LOC_AMELIORER_RACS(const Poly& p, std::int32_t nb_racs, std::span<double> racs,
                        std::span<const std::int32_t> rangs) {
  const Poly d = LOC_DERIVEE(p);
  for (std::int32_t i = 0; i < nb_racs; ++i) {
    if (rangs[static_cast<std::size_t>(i)] != 1) continue;
    double x = racs[static_cast<std::size_t>(i)];
    bool accepte = false;
    for (int iteration = 0; iteration < ITERATIONS_NEWTON; ++iteration) {
      const double f = GEN_VALEUR_POLY(p.coeffs(), x);
      if (LOC_EST_NUL(p, x, f, RESIDU_NUL)) break;
      const double pente = GEN_VALEUR_POLY(d.coeffs(), x);
      if (pente == 0.0 || LOC_EST_NUL(d, x, pente, DERIVEE_PLATE)) break;
      double t = x - f / pente;
      bool progres = false;
      bool fini = false;
      for (int essai = 0; essai < ESSAIS_NEWTON; ++essai) {
        const double ft = GEN_VALEUR_POLY(p.coeffs(), t);
        if (std::fabs(ft) < std::fabs(f)) {
          x = t;
          accepte = true;
          progres = true;
          break;
        }
        if (std::signbit(ft) == std::signbit(f)) {
          fini = true;
          break;
        }
        t = (x + t) / 2.0;
      }
      // A failed iteration would only repeat itself from the same point.
      if (fini || !progres) break;
    }
    if (accepte) racs[static_cast<std::size_t>(i)] = x;
  }
}

// Stable selection sort of the roots, their multiplicities following.
void LOC_TRIER_RACS(std::int32_t nb_racs, std::span<double> racs, std::span<std::int32_t> rangs) {
  std::array<double, CAPACITE> tri_racs{};
  std::array<std::int32_t, CAPACITE> tri_rangs{};
  std::array<bool, CAPACITE> a_faire{};
  const auto n = static_cast<std::size_t>(nb_racs);
  for (std::size_t i = 0; i < n; ++i) a_faire[i] = true;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t choisi = n;
    for (std::size_t i = 0; i < n; ++i)
      if (a_faire[i] && (choisi == n || racs[i] < racs[choisi])) choisi = i;
    a_faire[choisi] = false;
    tri_racs[k] = racs[choisi];
    tri_rangs[k] = rangs[choisi];
  }
  for (std::size_t k = 0; k < n; ++k) {
    racs[k] = tri_racs[k];
    rangs[k] = tri_rangs[k];
  }
}

}  // namespace

double GEN_VALEUR_POLY(std::span<const double> poly, double x) {
  if (poly.empty()) return 0.0;
  std::size_t k = poly.size() - 1;
  double v = poly[k];
  while (k > 0) {
    --k;
    v = v * x + poly[k];
  }
  return v;
}

void GEN_VALEURS_POLY(std::span<const double> poly, std::span<const double> x, std::span<double> y) {
  const std::size_t m = std::min(x.size(), y.size());
  for (std::size_t j = 0; j < m; ++j) y[j] = GEN_VALEUR_POLY(poly, x[j]);
}

void RAC_POLY_DERIVEE(std::span<const double> poly, std::span<double> derivee) {
  for (std::size_t i = 1; i < poly.size() && i - 1 < derivee.size(); ++i)
    derivee[i - 1] = static_cast<double>(i) * poly[i];
}

double INT_RAC_3(double x) {
  if (x == 0.0) return 0.0;
  return std::copysign(std::pow(std::fabs(x), 1.0 / 3.0), x);
}

void RAC_CHERCHER(std::span<const double> poly, std::int32_t& nb_racs, std::span<double> racs,
                  std::optional<std::span<std::int32_t>> rangs_racs, std::optional<double> borne_inf,
                  std::optional<double> borne_sup, std::optional<bool> impaires, std::int32_t* statut) {
  nb_racs = 0;
  std::int32_t code = 0;
  bool nul_partout = false;
  Racines r;
  int n = 0;
  if (poly.empty()) {
    code = RAC_ERR_DIMENSION;
  } else {
    for (std::size_t k = poly.size(); k-- > 0;) {
      if (poly[k] != 0.0) {
        n = static_cast<int>(std::min<std::size_t>(k, 1000));
        break;
      }
    }
    if (n > RAC_DEGRE_MAX) {
      code = RAC_ERR_DEGRE;
    } else if (racs.size() < static_cast<std::size_t>(n) ||
               (rangs_racs && rangs_racs->size() < static_cast<std::size_t>(n))) {
      code = RAC_ERR_DIMENSION;
    }
  }
  if (code == 0) {
    const Poly p = LOC_POLY(poly, n);
    switch (n) {
      case 0:
        nul_partout = poly[0] == 0.0;
        break;
      case 1:
        LOC_DEGRE_1(p, r);
        break;
      case 2:
        LOC_DEGRE_2(p, r);
        break;
      case 3:
        LOC_DEGRE_3(p, r);
        break;
      case 4:
        LOC_DEGRE_4(p, r);
        break;
      default:
        LOC_DEGRE_5(p, r);
        break;
    }
    // Filters, on the roots as the degree routines give them.
    std::int32_t gardees = 0;
    for (std::int32_t i = 0; i < r.nb; ++i) {
      const double x = r.racs[static_cast<std::size_t>(i)];
      const std::int32_t rang = r.rangs[static_cast<std::size_t>(i)];
      bool garder = true;
      if (impaires.value_or(false) && rang % 2 == 0) garder = false;
      if (borne_inf && !(x >= *borne_inf)) garder = false;
      if (borne_sup && !(x <= *borne_sup)) garder = false;
      if (garder) {
        r.racs[static_cast<std::size_t>(gardees)] = x;
        r.rangs[static_cast<std::size_t>(gardees)] = rang;
        ++gardees;
      }
    }
    r.nb = gardees;
    if (n >= 4 && r.nb >= 2) LOC_TRIER_RACS(r.nb, r.racs, r.rangs);
    if (n >= 3) LOC_AMELIORER_RACS(p, r.nb, r.racs, r.rangs);
    nb_racs = r.nb;
  }
  for (std::size_t i = 0; i < racs.size(); ++i)
    racs[i] = static_cast<std::int32_t>(i) < nb_racs ? r.racs[i] : 0.0;
  if (rangs_racs) {
    for (std::size_t i = 0; i < rangs_racs->size(); ++i)
      (*rangs_racs)[i] = static_cast<std::int32_t>(i) < nb_racs ? r.rangs[i] : 0;
  }
  if (nul_partout) nb_racs = RAC_NB_RACS_INFINI;
  if (statut != nullptr) *statut = code;
}

}  // namespace kvo
