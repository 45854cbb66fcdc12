#include "engine/mechanics/detail.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/format.h"
#include "engine/store/context.h"
#include "engine/store/trace.h"

namespace kvo {

namespace {

template <std::size_t N>
void LOC_AJOUTER(std::array<double, N>& a, const std::array<double, N>& b) {
  for (std::size_t i = 0; i < N; ++i) a[i] += b[i];
}

// How a kernel hands over its sums: added to what the caller holds, or, for
// a caller that starts from zero, written as 0 + sum (the same doubles as
// the addition to zero, without reading back what was just stored).
enum class Cumul { ajouter, depuis_zero };

template <Cumul mode, std::size_t N>
void LOC_RENDRE(std::array<double, N>& a, const std::array<double, N>& b) {
  if constexpr (mode == Cumul::ajouter) {
    LOC_AJOUTER(a, b);
  } else {
    for (std::size_t i = 0; i < N; ++i) a[i] = 0.0 + b[i];
  }
}

// A kernel with nothing to integrate: zero sums.
template <Cumul mode>
void LOC_RIEN(std::array<double, 3>& efforts, std::array<double, 6>* rigidite) {
  if constexpr (mode == Cumul::depuis_zero) {
    efforts = {0.0, 0.0, 0.0};
    if (rigidite != nullptr) *rigidite = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  }
}

// A contour is integrated in the section axes, which take the strain as
// varying with z alone, while |D[2]| is zero or stays below this and below
// this fraction of the plane's size |D|: the curvature about z is then nothing
// beside the plane's other terms. A plane of efforts a billion times smaller
// than ordinary has all its terms below the absolute threshold, and its
// curvature about z must not be dropped there.
constexpr double SEUIL_ROTATION = 1e-9;
constexpr double SEUIL_ROTATION_RELATIF = 1e-6;
// A curvature about z below both still counts where it moves the strain
// across the contour by more than this fraction of the strain at the
// contour's extreme nearer zero (see LOC_ROTATION_SENSIBLE).
constexpr double SEUIL_ROTATION_LAME = 1e-3;

// The norm of (a, b, c) as the sum of their squares gives it for terms of a
// double's usual range; outside it, of the terms divided by the binary order
// of the largest, so that a plane of 1E-160 has neither a norm of 0 nor
// curvatures about no direction.
double LOC_NORME_PLAN(double a, double b, double c) {
  const double plus_grand = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
  // Binary orders from -256 to 256: the values from 2^-257 up to 2^256.
  if ((plus_grand >= 0x1p-257 && plus_grand < 0x1p256) || plus_grand == 0.0 || !std::isfinite(plus_grand))
    return std::sqrt(a * a + b * b + c * c);
  int exposant = 0;
  std::frexp(plus_grand, &exposant);
  a = std::ldexp(a, -exposant);
  b = std::ldexp(b, -exposant);
  c = std::ldexp(c, -exposant);
  return std::ldexp(std::sqrt(a * a + b * b + c * c), exposant);
}

constexpr double UN_TIERS = 1.0 / 3.0;
constexpr double UN_CINQUIEME = 1.0 / 5.0;
constexpr double UN_SIXIEME = 1.0 / 6.0;
constexpr double DEUX_TIERS = 2.0 / 3.0;
constexpr double DEUX_CINQUIEMES = 2.0 / 5.0;
constexpr double TROIS_CINQUIEMES = 3.0 / 5.0;

// The polynomial of the interval of the piece in hand: its coefficients
// (zero above the law's degree) and which of them are not zero, so that only
// the strain powers that count are formed.
struct Polynome {
  double a[4] = {0.0, 0.0, 0.0, 0.0};
  bool non_nul[4] = {false, false, false, false};
  bool nul = true;  // no coefficient other than zero: no stress, no stiffness
};

void LOC_CHARGER(const GBD_LOI_COEFFS& coeffs, std::int32_t intervalle, Polynome& p) {
  const double* colonne = coeffs.colonne(intervalle).data();
  const std::int32_t lignes = coeffs.lignes();
  p.nul = true;
  for (std::int32_t k = 0; k < lignes; ++k) {
    p.a[k] = colonne[k];
    p.non_nul[k] = colonne[k] != 0.0;
    p.nul = p.nul && !p.non_nul[k];
  }
}

// A piece of geometry whose interval of the law gives neither stress nor
// stiffness (a cracked concrete) would add only zeros, of either sign, to
// sums that are never -0: it changes none of them and is left out, as long
// as its geometry is finite (an infinite one would make them not numbers).
bool LOC_SANS_EFFET(const Polynome& p, double a, double b, double c, double d) {
  return p.nul && std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// The moment integrals of a piece along which the strain runs from e to e + d:
// S[m] = ∫₀¹ σ(e + dλ) λ^m dλ for m up to `colonnes` - 1, and, with the
// stiffness, Sp[m] = ∫₀¹ Eₜ(e + dλ) λ^m dλ for m up to `colonnes`. Written
// for each caller's columns and stiffness.
template <int colonnes, bool raideur>
[[gnu::noinline]] void LOC_SOMMES(const Polynome& p, double e, double d, double* s, double* sp) {
  // T[k][m] = ∫₀¹ (e + dλ)^k λ^m dλ, rows formed only when a term needs them.
  double t[4][4] = {{1.0, 0.5, UN_TIERS, 0.25}, {}, {}, {}};
  const bool ligne1 = p.non_nul[1] || (raideur && p.non_nul[2]);
  const bool ligne2 = p.non_nul[2] || (raideur && p.non_nul[3]);
  const bool ligne3 = p.non_nul[3];
  if (ligne1) {
    t[1][0] = e + 0.5 * d;
    t[1][1] = 0.5 * e + UN_TIERS * d;
    t[1][2] = UN_TIERS * e + 0.25 * d;
    t[1][3] = 0.25 * e + UN_CINQUIEME * d;
  }
  const double e2 = e * e;
  if (ligne2) {
    t[2][0] = (e + UN_TIERS * d) * d + e2;
    t[2][1] = (DEUX_TIERS * e + 0.25 * d) * d + 0.5 * e2;
    t[2][2] = (0.5 * e + UN_CINQUIEME * d) * d + UN_TIERS * e2;
    t[2][3] = (DEUX_CINQUIEMES * e + UN_SIXIEME * d) * d + 0.25 * e2;
  }
  if (ligne3) {
    const double e3 = e2 * e;
    t[3][0] = ((e + 0.25 * d) * d + 1.5 * e2) * d + e3;
    t[3][1] = ((0.75 * e + UN_CINQUIEME * d) * d + e2) * d + 0.5 * e3;
    t[3][2] = ((TROIS_CINQUIEMES * e + UN_SIXIEME * d) * d + 0.75 * e2) * d + UN_TIERS * e3;
  }
  for (int m = 0; m < colonnes; ++m) {
    double somme = 0.0;
    for (int k = 0; k < 4; ++k)
      if (p.non_nul[k]) somme += p.a[k] * t[k][m];
    s[m] = somme;
  }
  if constexpr (!raideur) return;
  for (int m = 0; m <= colonnes; ++m) {
    double somme = 0.0;
    for (int k = 1; k < 4; ++k)
      if (p.non_nul[k]) somme += static_cast<double>(k) * p.a[k] * t[k - 1][m];
    sp[m] = somme;
  }
}

// The polynomial of interval r in p, loaded when p holds another one: the
// load depends on the interval alone.
inline void LOC_CHARGER_SI_AUTRE(const GBD_LOI_COEFFS& coeffs, std::int32_t r, std::int32_t& charge, Polynome& p) {
  if (r == charge) return;
  LOC_CHARGER(coeffs, r, p);
  charge = r;
}

// Green's theorem along the closed polygon, in axes turned so that the strain
// depends on the local Z only (by (c, s) when `tourne`, the section axes
// otherwise).
template <bool tourne, bool raideur, Cumul mode>
void LOC_CONTOUR_AXES(const IntegrationContext& ctx, const double* yz, std::int32_t m, double c, double s,
                      std::array<double, 3>& efforts, std::array<double, 6>* rigidite) {
  const GBD_LOI_COEFFS& coeffs = *ctx.GLOB_PT_COEFFS;
  double r1 = 0.0, r2 = 0.0, r3 = 0.0;
  double l1 = 0.0, l2 = 0.0, l3 = 0.0, l4 = 0.0, l5 = 0.0, l6 = 0.0;

  Polynome p;
  std::int32_t charge = -1;
  double sg[4] = {};
  double sd[4] = {};
  LOC_PARCOURIR_ARETES(ctx, yz, m, m - 1, 0, [&](double y1, double z1, std::int32_t r, double e, double d, double dy,
                                                 double dz) {
    const double dzl = tourne ? c * dz - s * dy : dz;
    if (dzl != 0.0) {
      LOC_CHARGER_SI_AUTRE(coeffs, r, charge, p);
      const double yl = tourne ? c * y1 + s * z1 : y1;
      const double zl = tourne ? c * z1 - s * y1 : z1;
      const double dyl = tourne ? c * dy + s * dz : dy;
      if (LOC_SANS_EFFET(p, yl, zl, dyl, dzl)) return;
      LOC_SOMMES<3, raideur>(p, e, d, sg, sd);
      const double f0 = dzl * (yl * sg[0] + dyl * sg[1]);
      const double f1 = dzl * (yl * sg[1] + dyl * sg[2]);
      r1 += f0;
      r2 += zl * f0 + dzl * f1;
      r3 -= 0.5 * (yl * f0 + dyl * f1);
      if constexpr (raideur) {
        const double g0 = dzl * (yl * sd[0] + dyl * sd[1]);
        const double g1 = dzl * (yl * sd[1] + dyl * sd[2]);
        l1 += g0;
        l2 += zl * g0 + dzl * g1;
        l4 -= 0.5 * (yl * g0 + dyl * g1);
        const double h0 = dzl * (yl * (yl * sd[0] + 2.0 * dyl * sd[1]) + dyl * dyl * sd[2]);
        const double h1 = dzl * (yl * (yl * sd[1] + 2.0 * dyl * sd[2]) + dyl * dyl * sd[3]);
        l5 -= 0.5 * (zl * h0 + dzl * h1);
        l6 += UN_TIERS * (yl * h0 + dyl * h1);
        const double j0 = dzl * (zl * (zl * sd[0] + 2.0 * dzl * sd[1]) + dzl * dzl * sd[2]);
        const double j1 = dzl * (zl * (zl * sd[1] + 2.0 * dzl * sd[2]) + dzl * dzl * sd[3]);
        l3 += yl * j0 + dyl * j1;
      }
    }
  });

  if constexpr (!tourne) {
    LOC_RENDRE<mode>(efforts, {r1, r2, r3});
    if constexpr (raideur) LOC_RENDRE<mode>(*rigidite, {l1, l2, l3, l4, l5, l6});
    return;
  } else {
    LOC_RENDRE<mode>(efforts, {r1, c * r2 - s * r3, c * r3 + s * r2});
    if constexpr (raideur) {
      const double cc = c * c;
      const double ss = s * s;
      const double cs = c * s;
      LOC_RENDRE<mode>(*rigidite, {l1, c * l2 - s * l4, cc * l3 + ss * l6 - 2.0 * cs * l5, c * l4 + s * l2,
                                   (cc - ss) * l5 + cs * (l3 - l6), cc * l6 + ss * l3 + 2.0 * cs * l5});
    }
  }
}

// True when the curvature about z, small beside the plane, still moves the
// strain across the contour by more than the fraction SEUIL_ROTATION_LAME
// of its strain at the extreme nearer zero (on a contour the neutral axis
// crosses) or farther from it (on one it leaves aside): the stressed part of
// the contour is then a sliver at one face whose depth that curvature
// changes, as under efforts many orders below the section's strength, and
// it may not be dropped.
bool LOC_ROTATION_SENSIBLE(const IntegrationContext& ctx, const double* yz, std::int32_t m) {
  double e_min = std::numeric_limits<double>::infinity();
  double e_max = -e_min;
  double y_min = e_min;
  double y_max = e_max;
  for (std::int32_t j = 0; j < m; ++j) {
    const double e = LOC_DEFORMATION_POINT(ctx, yz[2 * j], yz[2 * j + 1]);
    e_min = std::min(e_min, e);
    e_max = std::max(e_max, e);
    y_min = std::min(y_min, yz[2 * j]);
    y_max = std::max(y_max, yz[2 * j]);
  }
  const double reference = e_min < 0.0 && e_max > 0.0 ? std::min(-e_min, e_max)
                                                      : std::max(std::fabs(e_min), std::fabs(e_max));
  return std::fabs(ctx.GLOB_DEFORMATION[2]) * (y_max - y_min) > SEUIL_ROTATION_LAME * reference;
}

// Kept out of line, as LOC_PROFIL, so that the entry integration, made for
// every bar at every evaluation, keeps the small frame of a cloud's kernel.
template <Cumul mode>
[[gnu::noinline]] void LOC_CONTOUR(const IntegrationContext& ctx, const double* yz, std::int32_t m,
                                   std::array<double, 3>& efforts, std::array<double, 6>* rigidite) {
  if (m <= 0) return LOC_RIEN<mode>(efforts, rigidite);
  const std::array<double, 3>& plan = ctx.GLOB_DEFORMATION;
  // The plane's size only where the absolute threshold alone would drop a
  // curvature about z: the ordinary planes pay no square root.
  bool tourne = !(std::fabs(plan[2]) < SEUIL_ROTATION);
  if (!tourne && plan[2] != 0.0) {
    const double taille = LOC_NORME_PLAN(plan[0], plan[1], plan[2]);
    tourne = !(std::fabs(plan[2]) < SEUIL_ROTATION_RELATIF * taille) || LOC_ROTATION_SENSIBLE(ctx, yz, m);
  }
  if (!tourne) {
    if (rigidite != nullptr) return LOC_CONTOUR_AXES<false, true, mode>(ctx, yz, m, 1.0, 0.0, efforts, rigidite);
    return LOC_CONTOUR_AXES<false, false, mode>(ctx, yz, m, 1.0, 0.0, efforts, rigidite);
  }
  const double rho = LOC_NORME_PLAN(0.0, plan[1], plan[2]);
  const double c = plan[1] / rho;
  const double s = plan[2] / rho;
  if (rigidite != nullptr) return LOC_CONTOUR_AXES<true, true, mode>(ctx, yz, m, c, s, efforts, rigidite);
  return LOC_CONTOUR_AXES<true, false, mode>(ctx, yz, m, c, s, efforts, rigidite);
}

// Along the open polyline of thickness p, in the section axes.
template <Cumul mode>
[[gnu::noinline]] void LOC_PROFIL(const IntegrationContext& ctx, const double* yz, std::int32_t m, double poids,
                                  std::array<double, 3>& efforts, std::array<double, 6>* rigidite) {
  if (m < 2) return LOC_RIEN<mode>(efforts, rigidite);
  const bool raideur = rigidite != nullptr;
  const GBD_LOI_COEFFS& coeffs = *ctx.GLOB_PT_COEFFS;
  std::array<double, 3> f = {0.0, 0.0, 0.0};
  std::array<double, 6> k = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  Polynome p;
  std::int32_t charge = -1;
  double sg[4] = {};
  double sd[4] = {};
  LOC_PARCOURIR_ARETES(ctx, yz, m, 0, 1, [&](double y1, double z1, std::int32_t r, double e, double d, double dy,
                                             double dz) {
    LOC_CHARGER_SI_AUTRE(coeffs, r, charge, p);
    const double w = poids * std::sqrt(dy * dy + dz * dz);
    if (LOC_SANS_EFFET(p, w, y1 + z1, dy, dz)) return;
    if (raideur)
      LOC_SOMMES<2, true>(p, e, d, sg, sd);
    else
      LOC_SOMMES<2, false>(p, e, d, sg, sd);
    f[0] += w * sg[0];
    f[1] += w * (z1 * sg[0] + dz * sg[1]);
    f[2] -= w * (y1 * sg[0] + dy * sg[1]);
    if (raideur) {
      k[0] += w * sd[0];
      k[1] += w * (z1 * sd[0] + dz * sd[1]);
      k[3] -= w * (y1 * sd[0] + dy * sd[1]);
      const double a = z1 * sd[0] + dz * sd[1];
      const double b = z1 * sd[1] + dz * sd[2];
      k[2] += w * (z1 * a + dz * b);
      k[4] -= w * (y1 * a + dy * b);
      const double ap = y1 * sd[0] + dy * sd[1];
      const double bp = y1 * sd[1] + dy * sd[2];
      k[5] += w * (y1 * ap + dy * bp);
    }
  });
  LOC_RENDRE<mode>(efforts, f);
  if (raideur) LOC_RENDRE<mode>(*rigidite, k);
}

// The stress and the tangent modulus of an interval's polynomial a (degree
// g) at the strain eps, by Horner's rule from the highest power. G is the
// degree when it is known where the code is written (0 to 3), so that the
// loops unroll, or -1: the same operations in the same order either way.
template <int G>
double LOC_CONTRAINTE(const double* a, std::int32_t g, double eps) {
  if constexpr (G >= 0) {
    double sigma = a[G];
    if constexpr (G >= 1) sigma = sigma * eps + a[G - 1];
    if constexpr (G >= 2) sigma = sigma * eps + a[G - 2];
    if constexpr (G >= 3) sigma = sigma * eps + a[G - 3];
    return sigma;
  } else {
    double sigma = a[g];
    for (std::int32_t q = g - 1; q >= 0; --q) sigma = sigma * eps + a[q];
    return sigma;
  }
}

template <int G>
double LOC_MODULE(const double* a, std::int32_t g, double eps) {
  if constexpr (G >= 0) {
    double module = 0.0;
    if constexpr (G > 0) {
      module = G * a[G];
      for (std::int32_t q = G - 1; q >= 1; --q) module = module * eps + q * a[q];
    }
    return module;
  } else {
    double module = 0.0;
    if (g > 0) {
      module = g * a[g];
      for (std::int32_t q = g - 1; q >= 1; --q) module = module * eps + q * a[q];
    }
    return module;
  }
}

// Point by point, each point standing for the area p, the law of degree g
// (G as above); the stiffness when `raideur`, the extreme strains when
// `extremes` is given.
template <int G, bool raideur, Cumul mode>
void LOC_SEMIS_DEGRE(const IntegrationContext& ctx, const double* yz, std::int32_t m, double poids, std::int32_t g,
                     std::array<double, 3>& efforts, std::array<double, 6>* rigidite, ExtremesDeformation* extremes) {
  const GBD_LOI_COEFFS& coeffs = *ctx.GLOB_PT_COEFFS;
  // The sums are kept apart rather than in arrays, so that they stay in
  // registers through the loop and are handed over one by one.
  double f0 = 0.0, f1 = 0.0, f2 = 0.0;
  double k0 = 0.0, k1 = 0.0, k2 = 0.0, k3 = 0.0, k4 = 0.0, k5 = 0.0;
  double e_min = std::numeric_limits<double>::infinity();
  double e_max = -std::numeric_limits<double>::infinity();
  for (std::int32_t i = 0; i < m; ++i) {
    const double y = yz[2 * i];
    const double z = yz[2 * i + 1];
    const double eps = LOC_DEFORMATION_POINT(ctx, y, z);
    if (extremes != nullptr) {
      e_min = std::min(e_min, eps);
      e_max = std::max(e_max, eps);
    }
    const double* a = coeffs.colonne(LOC_INTERVALLE(ctx, eps)).data();
    const double force = poids * LOC_CONTRAINTE<G>(a, g, eps);
    f0 += force;
    f1 += z * force;
    f2 -= y * force;
    if constexpr (raideur) {
      const double gk = poids * LOC_MODULE<G>(a, g, eps);
      k0 += gk;
      k1 += z * gk;
      k2 += z * z * gk;
      k3 -= y * gk;
      k4 -= y * z * gk;
      k5 += y * y * gk;
    }
  }
  if (extremes != nullptr) *extremes = {e_min, e_max};
  LOC_RENDRE<mode>(efforts, {f0, f1, f2});
  if constexpr (raideur) LOC_RENDRE<mode>(*rigidite, {k0, k1, k2, k3, k4, k5});
}

template <bool raideur, Cumul mode>
void LOC_SEMIS_RAIDEUR(const IntegrationContext& ctx, const double* yz, std::int32_t m, double poids, std::int32_t g,
                       std::array<double, 3>& efforts, std::array<double, 6>* rigidite, ExtremesDeformation* extremes) {
  switch (g) {
    case 0:
      return LOC_SEMIS_DEGRE<0, raideur, mode>(ctx, yz, m, poids, g, efforts, rigidite, extremes);
    case 1:
      return LOC_SEMIS_DEGRE<1, raideur, mode>(ctx, yz, m, poids, g, efforts, rigidite, extremes);
    case 2:
      return LOC_SEMIS_DEGRE<2, raideur, mode>(ctx, yz, m, poids, g, efforts, rigidite, extremes);
    case 3:
      return LOC_SEMIS_DEGRE<3, raideur, mode>(ctx, yz, m, poids, g, efforts, rigidite, extremes);
    default:
      return LOC_SEMIS_DEGRE<-1, raideur, mode>(ctx, yz, m, poids, g, efforts, rigidite, extremes);
  }
}

// Point by point, each point standing for the area p; false, the sums being
// zeros, when the law has no polynomial (nothing integrated, no extremes).
template <Cumul mode>
bool LOC_SEMIS(const IntegrationContext& ctx, const double* yz, std::int32_t m, double poids,
               std::array<double, 3>& efforts, std::array<double, 6>* rigidite, ExtremesDeformation* extremes = nullptr) {
  const std::int32_t g = ctx.GLOB_PT_COEFFS->degre();
  if (g < 0) {
    LOC_RIEN<mode>(efforts, rigidite);
    return false;
  }
  if (rigidite != nullptr)
    LOC_SEMIS_RAIDEUR<true, mode>(ctx, yz, m, poids, g, efforts, rigidite, extremes);
  else
    LOC_SEMIS_RAIDEUR<false, mode>(ctx, yz, m, poids, g, efforts, rigidite, extremes);
  return true;
}

}  // namespace

void LOC_INTEGRATION_CONTOUR_HOMOGENE(const IntegrationContext& ctx, const double* yz, std::int32_t m,
                                      std::array<double, 3>& efforts, std::array<double, 6>* rigidite) {
  LOC_CONTOUR<Cumul::ajouter>(ctx, yz, m, efforts, rigidite);
}

void LOC_INTEGRATION_PROFIL_HOMOGENE(const IntegrationContext& ctx, const double* yz, std::int32_t m, double poids,
                                     std::array<double, 3>& efforts, std::array<double, 6>* rigidite) {
  LOC_PROFIL<Cumul::ajouter>(ctx, yz, m, poids, efforts, rigidite);
}

void LOC_INTEGRATION_SEMIS_HOMOGENE(const IntegrationContext& ctx, const double* yz, std::int32_t m, double poids,
                                    std::array<double, 3>& efforts, std::array<double, 6>* rigidite) {
  LOC_SEMIS<Cumul::ajouter>(ctx, yz, m, poids, efforts, rigidite);
}

namespace {

void LOC_TRACER_MATRICE(const ZONE_CALCUL& entree, const std::array<double, 6>& k) {
  Channel& trace = SC2_CANAL_TRACE();
  switch (entree.TYPE) {
    case ZONE_TYPE_CONTOUR:
    case ZONE_TYPE_CONTOUR_DIMENSIONNABLE:
      trace.list({"          Matrice contour  : ", fmt::list_double(k[0]), fmt::list_double(k[2]),
                  fmt::list_double(k[5])});
      break;
    case ZONE_TYPE_PROFIL:
      trace.list({"          Matrice profil   :", fmt::list_double(k[0]), fmt::list_double(k[2]),
                  fmt::list_double(k[5]), fmt::list_int(entree.NUM_ZONE), fmt::list_int(entree.TYPE)});
      break;
    case ZONE_TYPE_NUAGE: {
      const double c = entree.C_REMPLISSAGE;
      trace.list({"          Matrice semis    :", fmt::list_double(c * k[0]), fmt::list_double(c * k[2]),
                  fmt::list_double(c * k[5]), fmt::list_int(entree.NUM_ZONE), fmt::list_int(entree.TYPE)});
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::int32_t LOC_INTERVALLE(const IntegrationContext& ctx, double epsilon) {
  const std::vector<double>& debuts = *ctx.GLOB_PT_EPSILONS;
  const std::int32_t n = static_cast<std::int32_t>(debuts.size());
  std::int32_t r = 0;
  for (std::int32_t i = 1; i < n; ++i) {
    if (debuts[static_cast<std::size_t>(i)] > epsilon) break;
    r = i;
  }
  return r;
}

bool LOC_INTEGRATION_HOMOGENE(std::int32_t type, const IntegrationContext& ctx, const double* yz, std::int32_t m,
                              double poids, std::array<double, 3>& efforts, std::array<double, 6>* rigidite) {
  switch (type) {
    case ZONE_TYPE_CONTOUR:
    case ZONE_TYPE_CONTOUR_DIMENSIONNABLE:
      LOC_INTEGRATION_CONTOUR_HOMOGENE(ctx, yz, m, efforts, rigidite);
      return true;
    case ZONE_TYPE_PROFIL:
      LOC_INTEGRATION_PROFIL_HOMOGENE(ctx, yz, m, poids, efforts, rigidite);
      return true;
    case ZONE_TYPE_NUAGE:
      LOC_INTEGRATION_SEMIS_HOMOGENE(ctx, yz, m, poids, efforts, rigidite);
      return true;
    default:
      return false;
  }
}

namespace {

// LOC_EFFORTS, giving besides, for a cloud whose points it integrated, the
// extreme strains of its points (true then). Formed in place in each caller,
// one call fewer for every entry at every evaluation.
[[gnu::always_inline]] inline bool LOC_EFFORTS_EXTREMES(const IntegrationContext& ctx, const ZONE_CALCUL& entree,
                                                      std::array<double, 3>& efforts, std::array<double, 6>* rigidite,
                                                      bool matiere, ExtremesDeformation* extremes, bool tracer) {
  const double poids = LOC_PARAM_SURFACE(entree, matiere);
  constexpr Cumul zero = Cumul::depuis_zero;
  if (poids == 0.0) {
    LOC_RIEN<zero>(efforts, rigidite);
    return false;
  }
  const double* yz = entree.YZ_POINTS.data();
  const std::int32_t m = entree.nbre_points();
  bool extremes_trouves = false;
  switch (entree.TYPE) {
    case ZONE_TYPE_CONTOUR:
    case ZONE_TYPE_CONTOUR_DIMENSIONNABLE:
      LOC_CONTOUR<zero>(ctx, yz, m, efforts, rigidite);
      break;
    case ZONE_TYPE_PROFIL:
      LOC_PROFIL<zero>(ctx, yz, m, poids, efforts, rigidite);
      break;
    case ZONE_TYPE_NUAGE:
      extremes_trouves = LOC_SEMIS<zero>(ctx, yz, m, poids, efforts, rigidite, extremes) && extremes != nullptr;
      break;
    default:
      LOC_RIEN<zero>(efforts, rigidite);
      return false;
  }
  if (rigidite != nullptr && tracer) LOC_TRACER_MATRICE(entree, *rigidite);
  return extremes_trouves;
}

}  // namespace

bool LOC_TRACE_MATRICES() {
  const EngineContext& e = engine();
  return e.SC2_TRACE_UNITE > 0 && e.SC2_TRACE_ACTIVE;
}

void LOC_EFFORTS(const IntegrationContext& ctx, const ZONE_CALCUL& entree, std::array<double, 3>& efforts,
                 std::array<double, 6>* rigidite, bool matiere) {
  LOC_EFFORTS_EXTREMES(ctx, entree, efforts, rigidite, matiere, nullptr, rigidite != nullptr && LOC_TRACE_MATRICES());
}

void LOC_EFFORTS_TRACE(const IntegrationContext& ctx, const ZONE_CALCUL& entree, std::array<double, 3>& efforts,
                       std::array<double, 6>* rigidite, bool matiere, bool tracer) {
  LOC_EFFORTS_EXTREMES(ctx, entree, efforts, rigidite, matiere, nullptr, tracer);
}

bool LOC_EFFORTS_PLASTIFIEE(const IntegrationContext& ctx, const ZONE_CALCUL& entree, std::array<double, 3>& efforts,
                            std::array<double, 6>* rigidite, bool tracer) {
  ExtremesDeformation extremes;
  if (LOC_EFFORTS_EXTREMES(ctx, entree, efforts, rigidite, true, &extremes, tracer) && entree.nbre_points() > 0)
    return LOC_HORS_BORNES(entree, extremes);
  return LOC_EST_PLASTIFIEE(ctx, entree);
}

}  // namespace kvo
