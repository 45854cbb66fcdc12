#include "engine/mechanics/verdict_margin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/laws/law.h"
#include "engine/mechanics/detail.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/section_model.h"
#include "engine/mechanics/strain_bounds.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

// The request of the next search and the margin of the last one asked.
struct EtatMarge {
  bool demandee = false;
  MargeVerdict marge;
};

EtatMarge& etat_marge() {
  static EtatMarge etat;
  return etat;
}

// The stress and the tangent modulus of the context's law at the strain e.
void LOC_LOI_EN(const IntegrationContext& ctx, double e, double& sigma, double& module) {
  sigma = 0.0;
  module = 0.0;
  const GBD_LOI_COEFFS& coeffs = *ctx.GLOB_PT_COEFFS;
  const std::int32_t g = coeffs.degre();
  if (g < 0) return;
  const std::span<const double> a = coeffs.colonne(LOC_INTERVALLE(ctx, e));
  for (std::int32_t k = g; k >= 0; --k) sigma = sigma * e + a[static_cast<std::size_t>(k)];
  for (std::int32_t k = g; k >= 1; --k) module = module * e + k * a[static_cast<std::size_t>(k)];
}

// A bound of |stress| of the context's law over the strains from lo to hi:
// on each interval they cross, the sum of |a_k|·m^k, m the larger of |lo|
// and |hi|.
double LOC_BORNE_CONTRAINTE(const IntegrationContext& ctx, double lo, double hi) {
  const GBD_LOI_COEFFS& coeffs = *ctx.GLOB_PT_COEFFS;
  const std::int32_t g = coeffs.degre();
  if (g < 0) return 0.0;
  const double m = std::max(std::fabs(lo), std::fabs(hi));
  double borne = 0.0;
  for (std::int32_t r = LOC_INTERVALLE(ctx, lo); r <= LOC_INTERVALLE(ctx, hi); ++r) {
    const std::span<const double> a = coeffs.colonne(r);
    double s = 0.0;
    double puissance = 1.0;
    for (std::int32_t k = 0; k <= g; ++k) {
      s += std::fabs(a[static_cast<std::size_t>(k)]) * puissance;
      puissance *= m;
    }
    borne = std::max(borne, s);
  }
  return borne;
}

// The distance of the strain e to the nearest start of an interval of the
// context's law, where its stiffness may jump (infinite without one).
double LOC_DISTANCE_DEBUT(const IntegrationContext& ctx, double e) {
  const std::vector<double>& debuts = *ctx.GLOB_PT_EPSILONS;
  double d = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < debuts.size(); ++i) d = std::min(d, std::fabs(debuts[i] - e));
  return d;
}

// Whether an interval start of the context's law lies strictly between lo
// and hi.
bool LOC_DEBUT_ENTRE(const IntegrationContext& ctx, double lo, double hi) {
  const std::vector<double>& debuts = *ctx.GLOB_PT_EPSILONS;
  for (std::size_t i = 1; i < debuts.size(); ++i)
    if (lo < debuts[i] && debuts[i] < hi) return true;
  return false;
}

// The weighing in hand: the stiffness's cofactors and determinant, the
// margin being formed, and whether the section is one it can weigh.
struct Pesee {
  // The inverse stiffness, row by row (the cofactors over the determinant).
  std::array<double, 9> inverse{};
  MargeVerdict m;
  bool possible = true;

  // A limit on the strain at (y, z) that has `place` of room; the strain
  // follows the plane (its form (1, z, -y)) with `suit`, and changes by
  // `courbure` per metre its point moves.
  void limite(double y, double z, bool suit, double courbure, double place) {
    if (!(place > 0.0)) {
      possible = false;
      return;
    }
    const double par_place = 1.0 / place;
    if (suit) {
      for (std::size_t i = 0; i < 3; ++i) {
        const double w = inverse[3 * i] + inverse[3 * i + 1] * z - inverse[3 * i + 2] * y;
        m.par_effort[i] = std::max(m.par_effort[i], std::fabs(w) * par_place);
      }
    }
    m.par_deplacement = std::max(m.par_deplacement, courbure * par_place);
  }

  // The points of a cloud (weight p each, factor c on what they give)
  // under the context's law: each point's start of an interval as a limit,
  // and what its move changes of the efforts (its stress's lever, its
  // strain's change times the tangent modulus).
  void nuage(const IntegrationContext& ctx, const ZONE_CALCUL& z, double p, double c, bool suit, double courbure) {
    const double* yz = z.YZ_POINTS.data();
    for (std::int32_t i = 0; i < z.nbre_points(); ++i) {
      const double y = yz[2 * i];
      const double zz = yz[2 * i + 1];
      const double e = LOC_DEFORMATION_POINT(ctx, y, zz);
      const double distance = LOC_DISTANCE_DEBUT(ctx, e);
      if (std::isfinite(distance)) limite(y, zz, suit, courbure, distance);
      double sigma = 0.0;
      double module = 0.0;
      LOC_LOI_EN(ctx, e, sigma, module);
      const double force = std::fabs(c * p);
      const double variation = std::fabs(module) * courbure;
      m.efforts_par_deplacement[0] += force * variation;
      m.efforts_par_deplacement[1] += force * (std::fabs(sigma) + std::fabs(zz) * variation);
      m.efforts_par_deplacement[2] += force * (std::fabs(sigma) + std::fabs(y) * variation);
    }
  }

  // A contour (factor c) under the context's law: its vertices' distances
  // to the law's interval starts as limits, or, where a start lies within
  // its strains, their spread; and what moving its edges changes of the
  // efforts (its stress over the strip the edges sweep).
  void contour(const IntegrationContext& ctx, const ZONE_CALCUL& z, double c, bool suit, double courbure) {
    const double* yz = z.YZ_POINTS.data();
    const std::int32_t n = z.nbre_points();
    if (n <= 0) return;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    double perimetre = 0.0;
    double y_max = 0.0;
    double z_max = 0.0;
    for (std::int32_t i = 0; i < n; ++i) {
      const double e = LOC_DEFORMATION_POINT(ctx, yz[2 * i], yz[2 * i + 1]);
      lo = std::min(lo, e);
      hi = std::max(hi, e);
      const std::int32_t j = i == 0 ? n - 1 : i - 1;
      const double dy = yz[2 * i] - yz[2 * j];
      const double dz = yz[2 * i + 1] - yz[2 * j + 1];
      perimetre += std::sqrt(dy * dy + dz * dz);
      y_max = std::max(y_max, std::fabs(yz[2 * i]));
      z_max = std::max(z_max, std::fabs(yz[2 * i + 1]));
    }
    const bool traversee = LOC_DEBUT_ENTRE(ctx, lo, hi);
    for (std::int32_t i = 0; i < n; ++i) {
      const double y = yz[2 * i];
      const double zz = yz[2 * i + 1];
      const double place = traversee ? hi - lo : LOC_DISTANCE_DEBUT(ctx, LOC_DEFORMATION_POINT(ctx, y, zz));
      if (std::isfinite(place)) limite(y, zz, suit, courbure, place);
    }
    const double bande = std::fabs(c) * LOC_BORNE_CONTRAINTE(ctx, lo, hi) * perimetre;
    m.efforts_par_deplacement[0] += bande;
    m.efforts_par_deplacement[1] += bande * z_max;
    m.efforts_par_deplacement[2] += bande * y_max;
  }
};

// The curvature of a context: how much its strain changes per metre a
// point moves.
double LOC_COURBURE(const IntegrationContext& ctx) {
  return std::fabs(ctx.GLOB_DEFORMATION[1]) + std::fabs(ctx.GLOB_DEFORMATION[2]);
}

// A daughter that takes nothing off its mother (bars or a profile without
// a hole, of a fill finite and not negative), as the integration tells it.
bool LOC_FILLE_SANS_TROU(const ZONE_CALCUL& fille) {
  const double c = fille.C_REMPLISSAGE;
  return (fille.TYPE == ZONE_TYPE_NUAGE || fille.TYPE == ZONE_TYPE_PROFIL) && fille.P_TROU == 0.0 &&
         std::isfinite(c) && !std::signbit(c);
}

}  // namespace

void EFF_DEMANDER_MARGE_VERDICT(bool demandee) {
  EtatMarge& etat = etat_marge();
  etat.demandee = demandee;
  etat.marge = MargeVerdict();
}

const MargeVerdict& EFF_MARGE_VERDICT() { return etat_marge().marge; }

bool EFF_MARGE_VERDICT_DEMANDEE() {
  EtatMarge& etat = etat_marge();
  const bool demandee = etat.demandee;
  etat.demandee = false;
  etat.marge = MargeVerdict();
  return demandee;
}

bool EFF_VERDICT_GARDE(const MargeVerdict& marge, const std::array<double, 3>& ecart, double deplacement) {
  if (!marge.valide || !(deplacement >= 0.0)) return false;
  double part = marge.par_deplacement * deplacement;
  for (std::size_t k = 0; k < 3; ++k)
    part += marge.par_effort[k] * (std::fabs(ecart[k]) + marge.efforts_par_deplacement[k] * deplacement);
  // Not a number (an infinite share times no move) is no proof.
  return part <= 1.0 / EFF_MARGE_VERDICT_SECURITE;
}

void EFF_PESER_MARGE_VERDICT(const PlanPese& fin) {
  Pesee p;
  std::array<double, 9> cofacteurs;
  double determinant = 0.0;
  EFF_COFACTEURS(fin.rigidite, cofacteurs, determinant);
  if (!(determinant > 0.0) || !std::isfinite(determinant)) return;
  for (std::size_t i = 0; i < 9; ++i) p.inverse[i] = cofacteurs[i] / determinant;
  SectionModel& modele = section_model();
  for (const ZONE_CALCUL& z : modele.GLOB_LOC_ZONES) {
    if (!z.EST_ACTIVE || z.C_REMPLISSAGE == 0.0) continue;
    // An own plane that turns is taken about the frame's origin: a frame
    // moved would move its strains over the whole entry. Not weighed.
    if (z.DEFORM_ZONE[1] != 0.0 || z.DEFORM_ZONE[2] != 0.0) return;
    const IntegrationContext ctx = LOC_PREPARE_GLOBAL_MERE(z, fin.plan);
    const bool suit = z.TYPE_DEFORM == TYPE_DEFORM_AJOUTEE;
    const double courbure = LOC_COURBURE(ctx);
    // The law's admissible bounds at each point, as the verdict tests them.
    double basse = 0.0;
    double haute = 0.0;
    bool avec_basse = false;
    bool avec_haute = false;
    if (EFF_DOMAINE_LOI(z, basse, haute, avec_basse, avec_haute)) {
      const double* yz = z.YZ_POINTS.data();
      for (std::int32_t i = 0; i < z.nbre_points(); ++i) {
        const double e = LOC_DEFORMATION_POINT(ctx, yz[2 * i], yz[2 * i + 1]);
        if (avec_haute) p.limite(yz[2 * i], yz[2 * i + 1], suit, courbure, haute - e);
        if (avec_basse) p.limite(yz[2 * i], yz[2 * i + 1], suit, courbure, e - basse);
      }
    }
    // Its own matter, then the room its daughters take off it under its law.
    switch (z.TYPE) {
      case ZONE_TYPE_CONTOUR:
      case ZONE_TYPE_CONTOUR_DIMENSIONNABLE:
        p.contour(ctx, z, z.C_REMPLISSAGE, suit, courbure);
        break;
      case ZONE_TYPE_NUAGE:
        p.nuage(ctx, z, LOC_PARAM_SURFACE(z, true), z.C_REMPLISSAGE, suit, courbure);
        break;
      default:
        // A profile's moved points change its length too: not weighed.
        p.possible = false;
        break;
    }
    for (const std::int32_t k : z.TAB_RANGS_FILLES) {
      const ZONE_CALCUL& fille = modele.entree(k);
      if (LOC_FILLE_SANS_TROU(fille)) continue;
      // What the daughter takes is weighed at most at its whole fill, or
      // whole where its fill is smaller.
      const double c = z.C_REMPLISSAGE * std::max(1.0, std::fabs(fille.C_REMPLISSAGE));
      if (fille.TYPE == ZONE_TYPE_NUAGE) {
        p.nuage(ctx, fille, LOC_PARAM_SURFACE(fille, false), c, suit, courbure);
      } else if ((fille.TYPE == ZONE_TYPE_CONTOUR || fille.TYPE == ZONE_TYPE_CONTOUR_DIMENSIONNABLE) &&
                 fille.TAB_RANGS_FILLES.empty()) {
        p.contour(ctx, fille, c, suit, courbure);
      } else {
        p.possible = false;
      }
    }
    if (!p.possible) return;
  }
  // Twice what the stresses and moduli at the plane give: they change by
  // a small part over the moves the margin admits, and the second-order
  // terms of a move are far below.
  for (double& v : p.m.efforts_par_deplacement) v *= 2.0;
  bool finie = std::isfinite(p.m.par_deplacement);
  for (std::size_t k = 0; k < 3; ++k)
    finie = finie && std::isfinite(p.m.par_effort[k]) && std::isfinite(p.m.efforts_par_deplacement[k]);
  if (!finie) return;
  p.m.valide = true;
  etat_marge().marge = p.m;
}

}  // namespace kvo
