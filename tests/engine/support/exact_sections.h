// Sections for the checks of the equilibrium search and of the interaction
// diagram against an integration of the laws written here, independent of
// the engine's: the laws as closed formulas, convex polygons cut into strips
// along the strain gradient and integrated by Gauss-Legendre rules that are
// exact for the polynomials met on each strip, bars point by point, thin
// profiles along their length.
//
// Materials: parabola-rectangle concrete (17 MPa, 2 and 3.5 per mille, the
// upper bound) as material 1; perfectly plastic reinforcing steel (434.78
// MPa, E = 200000, bounds -45 per mille in tension and none in compression,
// where the concrete's bound governs) as material 2; structural steel
// (235 MPa, E = 210000, perfectly plastic, bounds of 45 per mille each side)
// as material 3. All for limit state 1; bars take no hole out of the
// concrete.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law.h"
#include "engine/laws/law_builders.h"
#include "engine/store/context.h"
#include "engine/store/zone.h"
#include "engine/support/exact_integration.h"
#include "engine/support/mechanics_test_support.h"

namespace kvo::testing {

inline constexpr double FCD = 17.0;
inline constexpr double EPS_C2 = 0.002;
inline constexpr double EPS_CU2 = 0.0035;
inline constexpr double FYD = 434.78;
inline constexpr double ES = 200000.0;
inline constexpr double EPS_UD = 0.045;
inline constexpr double FY_CHARPENTE = 235.0;
inline constexpr double E_CHARPENTE = 210000.0;

inline double SigmaBeton(double e) {
  if (e <= 0.0) return 0.0;
  if (e >= EPS_C2) return FCD;
  const double r = 1.0 - e / EPS_C2;
  return FCD * (1.0 - r * r);
}
inline double SigmaAcier(double e) { return std::clamp(ES * e, -FYD, FYD); }
inline double SigmaCharpente(double e) { return std::clamp(E_CHARPENTE * e, -FY_CHARPENTE, FY_CHARPENTE); }

// The three laws of the materials in the engine.
inline void CreerLois() {
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, FCD, EPS_C2, EPS_CU2, s);
  SC2_LOI_PASSIF_PALIER(2, 1, ES, FYD, FYD, EPS_UD, true, s);
  SC2_LOI_PASSIF_PALIER(3, 1, E_CHARPENTE, FY_CHARPENTE, FY_CHARPENTE, EPS_UD, true, s);
  GBD_LOI* charpente = GBD_LOI_LST_CHERCHER(3, 1, s);
  GBD_LOI_FIXER_BORNES(*charpente, -EPS_UD, EPS_UD, s);
}

struct Barre {
  double y, z, aire;
};

struct Profil {
  std::array<double, 2> a, b;  // ends (y, z)
  double epaisseur;
};

// A section as this check sees it: convex concrete polygons (counter-
// clockwise), reinforcing bars and steel profiles, with the admissible strain
// of each: concrete at most EPS_CU2 at its vertices, bars at least -EPS_UD,
// profiles within ±EPS_UD at their ends.
struct SectionExacte {
  std::string nom;
  std::vector<Points> polygones;
  std::vector<Barre> barres;
  std::vector<Profil> profils;
  // The engine's contour of the concrete (one zone, which may be
  // non-convex); the polygons above tile it.
  Points contour;

  // Builds the engine section 1 and its model for limit state 1; the
  // section.
  GBD_SECT& Construire() const {
    CreerLois();
    SectionBuilder sb;
    std::int32_t zone = 1;
    if (!contour.empty()) sb.zone(zone++, ZONE_TYPE_CONTOUR, 1, contour);
    // Bars of one area per cloud.
    std::vector<double> aires;
    for (const Barre& b : barres)
      if (std::find(aires.begin(), aires.end(), b.aire) == aires.end()) aires.push_back(b.aire);
    for (const double a : aires) {
      Points p;
      for (const Barre& b : barres)
        if (b.aire == a) p.push_back({b.y, b.z});
      sb.zone(zone, ZONE_TYPE_NUAGE, 2, p).parametres(zone, a, a);
      if (!contour.empty()) sb.mere(zone, 1);
      ++zone;
    }
    for (const Profil& p : profils) {
      sb.zone(zone, ZONE_TYPE_PROFIL, 3, {p.a, p.b}).parametres(zone, p.epaisseur, p.epaisseur);
      ++zone;
    }
    const SC2_STATUT s = sb.modele(1);
    EXPECT_EQ(s.code, 0) << nom;
    return sb.section();
  }

  static double Deformation(const Plan& d, double y, double z) { return d[0] + d[1] * z - d[2] * y; }

  // The largest factor l such that l·d keeps every strain admissible
  // (infinity when nothing bounds it).
  double FacteurUltime(const Plan& d) const {
    double l = std::numeric_limits<double>::infinity();
    const auto haute = [&](double e, double borne) {
      if (e > 0.0) l = std::min(l, borne / e);
    };
    for (const Points& poly : polygones)
      for (const auto& p : poly) haute(Deformation(d, p[0], p[1]), EPS_CU2);
    for (const Barre& b : barres) haute(-Deformation(d, b.y, b.z), EPS_UD);
    for (const Profil& p : profils)
      for (const auto& q : {p.a, p.b}) {
        haute(Deformation(d, q[0], q[1]), EPS_UD);
        haute(-Deformation(d, q[0], q[1]), EPS_UD);
      }
    return l;
  }

  // True when every strain of the plane is admissible, with a relative slack.
  bool Admissible(const Plan& d, double marge = 1e-12) const { return FacteurUltime(d) >= 1.0 - marge; }

  // The efforts of the plane.
  Efforts EffortsExacts(const Plan& d) const {
    Efforts e = {0.0, 0.0, 0.0};
    for (const Points& poly : polygones) AjouterPolygone(poly, d, e);
    for (const Barre& b : barres) AjouterBarre(b.y, b.z, b.aire, d, SigmaAcier, e);
    for (const Profil& p : profils) AjouterProfil(p, d, e);
    return e;
  }

  // Half the extent of the section along y and z.
  std::array<double, 2> DemiEtendue() const {
    double ymin = 1e300, ymax = -1e300, zmin = 1e300, zmax = -1e300;
    const auto voir = [&](double y, double z) {
      ymin = std::min(ymin, y);
      ymax = std::max(ymax, y);
      zmin = std::min(zmin, z);
      zmax = std::max(zmax, z);
    };
    for (const Points& poly : polygones)
      for (const auto& p : poly) voir(p[0], p[1]);
    for (const Barre& b : barres) voir(b.y, b.z);
    for (const Profil& p : profils) {
      voir(p.a[0], p.a[1]);
      voir(p.b[0], p.b[1]);
    }
    return {(ymax - ymin) / 2.0, (zmax - zmin) / 2.0};
  }

 private:
  // The concrete over a convex polygon, its law changing formula at 0 and
  // EPS_C2.
  static void AjouterPolygone(const Points& poly, const Plan& d, Efforts& e) {
    testing::AjouterPolygone(poly, d, SigmaBeton, {0.0, EPS_C2}, e);
  }

  static void AjouterProfil(const Profil& p, const Plan& d, Efforts& e) {
    const double ea = Deformation(d, p.a[0], p.a[1]);
    const double eb = Deformation(d, p.b[0], p.b[1]);
    const double longueur = std::hypot(p.b[0] - p.a[0], p.b[1] - p.a[1]);
    std::vector<double> coupures = {0.0, 1.0};
    const double ey = FY_CHARPENTE / E_CHARPENTE;
    for (const double k : {-ey, ey})
      if (eb != ea) {
        const double l = (k - ea) / (eb - ea);
        if (l > 0.0 && l < 1.0) coupures.push_back(l);
      }
    std::sort(coupures.begin(), coupures.end());
    for (std::size_t k = 0; k + 1 < coupures.size(); ++k) {
      const double l0 = coupures[k], l1 = coupures[k + 1];
      for (std::size_t q = 0; q < GAUSS_X5.size(); ++q) {
        const double l = (l0 + l1) / 2.0 + (l1 - l0) / 2.0 * GAUSS_X5[q];
        const double w = GAUSS_W5[q] * (l1 - l0) / 2.0 * longueur * p.epaisseur;
        const double y = p.a[0] + l * (p.b[0] - p.a[0]);
        const double z = p.a[1] + l * (p.b[1] - p.a[1]);
        const double f = SigmaCharpente(ea + l * (eb - ea)) * w;
        e[0] += f;
        e[1] += f * z;
        e[2] -= f * y;
      }
    }
  }
};

inline double AireBarre(double diametre_mm) {
  const double r = diametre_mm / 2000.0;
  return std::numbers::pi * r * r;
}

// The reference rectangle 0.30 x 0.50: three bars of 25.23 mm at z = -0.20
// and two of 12 mm at z = +0.20.
inline SectionExacte RectangleExact() {
  SectionExacte s;
  s.nom = "rectangle";
  s.contour = RectangleCentre(0.30, 0.50);
  s.polygones = {s.contour};
  for (const double y : {-0.1, 0.0, 0.1}) s.barres.push_back({y, -0.20, AireBarre(25.23)});
  for (const double y : {-0.1, 0.1}) s.barres.push_back({y, 0.20, AireBarre(12.0)});
  return s;
}

// A T beam 0.70 deep: a flange 0.80 x 0.15 over a web 0.25 wide; four bars of
// 20 mm at the bottom, two of 10 mm in the flange.
inline SectionExacte PoutreEnT() {
  SectionExacte s;
  s.nom = "T";
  s.contour = {{-0.125, -0.35}, {0.125, -0.35}, {0.125, 0.20}, {0.40, 0.20},
               {0.40, 0.35},    {-0.40, 0.35},  {-0.40, 0.20}, {-0.125, 0.20}};
  s.polygones = {Rectangle(-0.125, -0.35, 0.125, 0.20), Rectangle(-0.40, 0.20, 0.40, 0.35)};
  for (const double y : {-0.075, -0.025, 0.025, 0.075}) s.barres.push_back({y, -0.30, AireBarre(20.0)});
  for (const double y : {-0.30, 0.30}) s.barres.push_back({y, 0.30, AireBarre(10.0)});
  return s;
}

// The regular polygon of n sides inscribed in the circle of radius r about
// the origin, a vertex on the +y axis, counter-clockwise.
inline Points PolygoneCirculaire(double r, int n) {
  Points p;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * std::numbers::pi * i / n;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

// A circle of radius 0.25 as a polygon of 32 sides, with 8 bars of 20 mm on
// a radius of 0.19.
inline SectionExacte Cercle() {
  SectionExacte s;
  s.nom = "cercle";
  s.contour = PolygoneCirculaire(0.25, 32);
  s.polygones = {s.contour};
  for (int i = 0; i < 8; ++i) {
    const double a = 2.0 * std::numbers::pi * (i + 0.5) / 8.0;
    s.barres.push_back({0.19 * std::cos(a), 0.19 * std::sin(a), AireBarre(20.0)});
  }
  return s;
}

// A pile of diameter 0.80 as a polygon of 64 sides, with a single ring of 7
// bars of 25 mm on a radius of 0.33, one of them at the top (y = 0,
// z = 0.33): symmetric about the z axis only, so that its N-My diagram is not
// symmetric in My.
inline SectionExacte Pieu() {
  SectionExacte s;
  s.nom = "pieu";
  s.contour = PolygoneCirculaire(0.40, 64);
  s.polygones = {s.contour};
  for (int i = 0; i < 7; ++i) {
    const double a = std::numbers::pi / 2.0 + 2.0 * std::numbers::pi * i / 7.0;
    s.barres.push_back({0.33 * std::cos(a), 0.33 * std::sin(a), AireBarre(25.0)});
  }
  return s;
}

// The circle of Cercle() with its steel on one diameter, the z axis: four
// bars of 20 mm at z = -0.19, -0.07, 0.07 and 0.19. Bent about y the bars
// spread over the depth; bent about z they all lie on the neutral line of
// the curvature, and once the concrete is cracked the stiffness is singular
// for that curvature.
inline SectionExacte CercleBarresSurUnDiametre() {
  SectionExacte s = Cercle();
  s.nom = "cercle, barres sur un diametre";
  s.barres.clear();
  for (const double z : {-0.19, -0.07, 0.07, 0.19}) s.barres.push_back({0.0, z, AireBarre(20.0)});
  return s;
}

// The rectangle 0.30 x 0.50 with all its steel on one side: four bars of
// 20 mm at z = -0.20.
inline SectionExacte BarresDUnCote() {
  SectionExacte s;
  s.nom = "un cote";
  s.contour = RectangleCentre(0.30, 0.50);
  s.polygones = {s.contour};
  for (const double y : {-0.105, -0.035, 0.035, 0.105}) s.barres.push_back({y, -0.20, AireBarre(20.0)});
  return s;
}

// A steel I frame 0.40 deep: flanges 0.20 x 0.015, web 0.01 thick, as three
// thin profiles on their mid-lines.
inline SectionExacte ProfilEnI() {
  SectionExacte s;
  s.nom = "I";
  s.profils = {{{-0.10, 0.1925}, {0.10, 0.1925}, 0.015},
               {{-0.10, -0.1925}, {0.10, -0.1925}, 0.015},
               {{0.0, -0.185}, {0.0, 0.185}, 0.010}};
  return s;
}

// A square column 0.40 x 0.40 with its two bars of 32 mm on one line through
// its centre: on the y axis (y = -0.05 and +0.05, z = 0), or on the z axis
// when `sur_z`. In tension, once the concrete is cracked, the section is two
// bars on a line: its stiffness is singular for the curvature about that
// line, and zero once the bars yield. Tension capacity As fyd =
// 2 x 8.0425e-4 x 434.78 = 0.69934 MN.
inline SectionExacte PoteauBarresAlignees(bool sur_z = false) {
  SectionExacte s;
  s.nom = sur_z ? "poteau, barres sur z" : "poteau, barres sur y";
  s.contour = RectangleCentre(0.40, 0.40);
  s.polygones = {s.contour};
  for (const double c : {-0.05, 0.05}) s.barres.push_back(sur_z ? Barre{0.0, c, AireBarre(32.0)} : Barre{c, 0.0, AireBarre(32.0)});
  return s;
}

inline std::vector<SectionExacte> SectionsDeControle() {
  return {RectangleExact(), PoutreEnT(), Cercle(), BarresDUnCote(), ProfilEnI()};
}

// n ultimate planes spread over every direction of the plane space (scaled
// by the section's extent), the two uniform ones first: each is the largest
// multiple of its direction that keeps every strain admissible.
inline std::vector<Plan> PlansUltimes(const SectionExacte& s, int n) {
  const std::array<double, 2> h = s.DemiEtendue();
  std::vector<Plan> plans = {{1.0, 0.0, 0.0}, {-1.0, 0.0, 0.0}};
  const double or_ = std::numbers::pi * (3.0 - std::sqrt(5.0));
  for (int i = 0; i < n - 2; ++i) {
    const double a = 1.0 - 2.0 * (i + 0.5) / (n - 2);
    const double r = std::sqrt(1.0 - a * a);
    const double phi = or_ * i;
    // Strain at the origin a, and the strains at the section's edges
    // r cos(phi) and r sin(phi) by the curvatures.
    plans.push_back({a * 0.01, r * std::cos(phi) * 0.01 / std::max(h[1], 1e-9),
                     r * std::sin(phi) * 0.01 / std::max(h[0], 1e-9)});
  }
  for (Plan& d : plans) {
    const double l = s.FacteurUltime(d);
    for (double& v : d) v *= l;
  }
  return plans;
}

}  // namespace kvo::testing
