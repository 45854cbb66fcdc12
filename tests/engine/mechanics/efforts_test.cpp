#include "engine/mechanics/efforts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/mechanics/detail.h"

#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/laws/law_interface.h"
#include "engine/mechanics/mechanics_fixture.h"

namespace kvo::efforts_test {
namespace {

using testing::AjouterForce;
using testing::BetonArme;
using testing::BetonCourbeEvide;
using testing::DeformationAuPoint;
using testing::Efforts;
using testing::LoisSectionMixte;
using testing::NouveauMoteur;
using testing::Raideur;
using testing::RectangleCentre;
using testing::SectionBuilder;

class SectionEfforts : public testing::MechanicsFixture {
 protected:
  // A linear law; the bars of these sections take their bulk off the
  // concrete unless said otherwise.
  static void Lineaire(std::int32_t materiau, double module, std::int32_t trou = TYPE_TROU_ENCOMBREMENT) {
    testing::LoiLineaire(materiau, module, trou);
  }
  void Bornes(std::int32_t materiau, double basse, double haute) {
    SC2_STATUT s;
    SC2_FIXER_BORNES_LOI(materiau, 1, basse, haute, s);
    ASSERT_EQ(s.code, 0);
  }
  static Efforts Section(const Efforts& d, Raideur* k = nullptr, SC2_STATUT* s = nullptr) {
    Efforts e;
    EFF_EFFORTS_SECTION(d, e, k, s);
    return e;
  }
};

// Each stiffness term against central differences of the efforts, on a
// section of curved concrete, a void, bars that take their bulk off the
// concrete, plateau steel bars and a Sargin profile.
TEST_F(SectionEfforts, TheStiffnessIsTheDerivativeOfTheEfforts) {
  LoisSectionMixte();
  Lineaire(4, 195000.0);
  SectionBuilder sb;
  BetonCourbeEvide(sb)
      .zone(4, ZONE_TYPE_NUAGE, 4, {{0.1, -0.2}, {-0.1, -0.15}})
      .parametres(4, 1e-3, 1.2e-3)
      .mere(4, 1)
      .zone(5, ZONE_TYPE_PROFIL, 3, {{-0.5, 0.6}, {0.0, 0.7}, {0.5, 0.55}})
      .parametres(5, 0.02, 0.02);
  ASSERT_EQ(sb.modele(1).code, 0);
  for (const Efforts& d : std::vector<Efforts>{{0.0004, 0.006, 0.002}, {-0.001, 0.009, -0.004}, {0.0012, 0.0, 0.0013}}) {
    Raideur k;
    Section(d, &k);
    const double m[3][3] = {{k[0], k[1], k[3]}, {k[1], k[2], k[4]}, {k[3], k[4], k[5]}};
    const double h = 1e-7;
    for (int j = 0; j < 3; ++j) {
      Efforts dp = d, dm = d;
      dp[j] += h;
      dm[j] -= h;
      const Efforts ep = Section(dp), em = Section(dm);
      for (int i = 0; i < 3; ++i) {
        const double fd = (ep[i] - em[i]) / (2 * h);
        EXPECT_NEAR(m[i][j], fd, 1e-6 * std::sqrt(m[i][i] * m[j][j])) << "K" << i + 1 << j + 1 << " at " << d[0];
      }
    }
  }
}

// Concrete E_c = 30000 over 0.4 x 0.6 holding three bars of bulk 1e-3 and
// area 6e-4 of steel E_s = 200000: the concrete loses its own stress at the
// bars' strains times the bulk, the bars add theirs times their area.
TEST_F(SectionEfforts, BarsTakeTheirBulkOffTheConcrete) {
  Lineaire(1, 30000.0);
  Lineaire(2, 200000.0);
  const std::vector<std::array<double, 2>> barres = {{-0.15, -0.25}, {0.15, -0.25}, {0.0, 0.25}};
  SectionBuilder sb;
  BetonArme(sb, 0.4, 0.6, 2, barres, 6e-4, 1e-3);
  ASSERT_EQ(sb.modele(1).code, 0);
  const Efforts d = {0.0005, 0.002, -0.001};
  Efforts attendu = {30000.0 * d[0] * 0.24, 30000.0 * d[1] * 0.4 * 0.216 / 12, 30000.0 * d[2] * 0.6 * 0.064 / 12};
  for (const auto& b : barres)
    AjouterForce(attendu, (200000.0 * 6e-4 - 30000.0 * 1e-3) * DeformationAuPoint(d, b), b);
  SC2_STATUT s{1, 1};
  const Efforts e = Section(d, nullptr, &s);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e[i], attendu[i], 1e-12) << i;
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.detail, 0);
}

// Parabola-rectangle concrete (f = 20, 2 and 3.5 per mille) over 0.4 x 0.6
// bent about both axes, holding three bars of area 6e-4 and bulk 1e-3 of
// linear steel: by the hole type of the steel's law the concrete loses its
// own stress at each bar's strain times the bulk (2000), times the bar's
// area (2001) or nothing (2002); under 2003 the bars do not count at all.
// The concrete alone is the closed-form block of a section in full
// compression bent about y only, checked by the plane (e0, k, 0) whose
// strains run from e0 - 0.3 k to e0 + 0.3 k.
TEST_F(SectionEfforts, BarsInCurvedConcreteByTheHoleTypeOfTheirLaw) {
  const double f = 20.0, b = 0.4, h = 0.6, as = 6e-4, bulk = 1e-3, es = 200000.0;
  const std::vector<std::array<double, 2>> barres = {{-0.15, -0.25}, {0.15, -0.25}, {0.05, 0.25}};
  const auto sigma_c = [&](double e) {
    if (e <= 0.0) return 0.0;
    if (e >= 0.002) return f;
    const double u = 1.0 - e / 0.002;
    return f * (1.0 - u * u);
  };
  // The concrete over the rectangle for a plane bent about y only, the
  // strain between 0 and 2 per mille everywhere: exact integration of the
  // parabola over z.
  const auto beton = [&](double e0, double k) {
    const auto prim = [&](double z, int m) {  // int of sigma(e0 + k z) z^m dz, parabola part
      const double a1 = f / 0.001, a2 = -f / 4e-6;
      // sigma = a1 (e0 + k z) + a2 (e0 + k z)^2, expanded in powers of z
      const double c0 = a1 * e0 + a2 * e0 * e0, c1 = a1 * k + 2 * a2 * e0 * k, c2 = a2 * k * k;
      return c0 * std::pow(z, m + 1) / (m + 1) + c1 * std::pow(z, m + 2) / (m + 2) + c2 * std::pow(z, m + 3) / (m + 3);
    };
    return Efforts{b * (prim(h / 2, 0) - prim(-h / 2, 0)), b * (prim(h / 2, 1) - prim(-h / 2, 1)), 0.0};
  };
  const Efforts d = {0.001, 0.002, 0.0};  // strains from 0.0004 to 0.0016
  struct Cas {
    std::int32_t trou;
    double p_trou;  // what each bar takes off the concrete
    bool barres_comptees;
  };
  for (const Cas& c : std::vector<Cas>{{TYPE_TROU_ENCOMBREMENT, bulk, true},
                                       {TYPE_TROU_MATERIAU, as, true},
                                       {TYPE_TROU_SANS_TROU, 0.0, true},
                                       {TYPE_TROU_BRUT, 0.0, false}}) {
    NouveauMoteur();
    testing::BetonParaboleRectangle(f);
    Lineaire(2, es, c.trou);
    SectionBuilder sb;
    BetonArme(sb, b, h, 2, barres, as, bulk);
    ASSERT_EQ(sb.modele(1).code, 0);
    Efforts attendu = beton(d[0], d[1]);
    for (const auto& p : barres) {
      const double eps = DeformationAuPoint(d, p);
      AjouterForce(attendu, -sigma_c(eps) * c.p_trou + (c.barres_comptees ? es * eps * as : 0.0), p);
    }
    const Efforts e = Section(d);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e[i], attendu[i], 1e-12 * attendu[0]) << c.trou << " " << i;
  }
}

// Under a uniform strain a linear mother carries E.e0 times its net area:
// a hollow daughter of fill 0 takes off only its own daughter, of fill 1
// all of itself.
TEST_F(SectionEfforts, AHollowDaughterByItsFillCoefficient) {
  Lineaire(1, 1000.0);
  for (const double c : {0.0, 1.0}) {
    NouveauMoteur();
    Lineaire(1, 1000.0);
    Lineaire(2, 50000.0);
    SectionBuilder sb;
    sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 1.0))
        .zone(2, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(0.4, 0.5), false)
        .remplissage(2, c)
        .mere(2, 1)
        .zone(3, ZONE_TYPE_NUAGE, 2, {{0.0, 0.0}, {0.1, 0.0}})
        .parametres(3, 2e-3, 2e-3)
        .mere(3, 2)
        .activer(3, false);
    ASSERT_EQ(sb.modele(1).code, 0);
    const Efforts e = Section({0.001, 0.0, 0.0});
    EXPECT_NEAR(e[0], 1000.0 * 0.001 * (1.0 - (4e-3 + c * (0.2 - 4e-3))), 1e-12) << c;
  }
}

TEST_F(SectionEfforts, FillCoefficientsScaleTheZoneAndItsBoundTest) {
  Lineaire(1, 1000.0);
  Bornes(1, -0.001, 0.002);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(1.0, 2.0)).remplissage(1, 0.5);
  ASSERT_EQ(sb.modele(1).code, 0);
  Raideur k;
  SC2_STATUT s;
  const Efforts e = Section({0.003, 0.001, 0.0}, &k, &s);
  EXPECT_NEAR(e[0], 0.5 * 1000.0 * 0.003 * 2.0, 1e-12);
  EXPECT_NEAR(e[1], 0.5 * 1000.0 * 0.001 * 8.0 / 12, 1e-12);
  EXPECT_NEAR(k[0], 0.5 * 1000.0 * 2.0, 1e-9);
  EXPECT_NEAR(k[2], 0.5 * 1000.0 * 8.0 / 12, 1e-9);
  EXPECT_EQ(s.code, ERR_EPSILON_LIM);
  EXPECT_EQ(s.detail, 1);
  sb.remplissage(1, 0.0);
  ASSERT_EQ(sb.modele(1).code, 0);
  const Efforts e0 = Section({0.003, 0.001, 0.0}, &k, &s);
  EXPECT_EQ(e0, (Efforts{0.0, 0.0, 0.0}));
  EXPECT_EQ(s.code, 0);
}

// Bounds (-0.001, 0.002), the strain 0.001 + 0.004 z over z in [-0.5, 0.5]
// runs from -0.001 to 0.003: beyond the upper bound only. The first zone in
// model order beyond its bounds is named; a law without bounds never is.
TEST_F(SectionEfforts, TheBoundVerdict) {
  Lineaire(1, 1000.0);
  Lineaire(2, 1000.0);
  Bornes(1, -0.001, 0.002);
  SectionBuilder sb;
  sb.zone(7, ZONE_TYPE_CONTOUR, 2, RectangleCentre(1.0, 1.0))
      .zone(8, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 1.0))
      .zone(9, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 1.0));
  ASSERT_EQ(sb.modele(1).code, 0);
  struct Cas {
    Efforts plan;
    std::int32_t code;
  };
  for (const Cas& c : std::vector<Cas>{{{0.001, 0.004, 0.0}, ERR_EPSILON_LIM},
                                       {{0.0005, 0.003, 0.0}, 0},       // from -0.001 to 0.002: on the bounds
                                       {{-0.0005, 0.0, 0.0011}, ERR_EPSILON_LIM},  // down to -0.00105
                                       {{0.0, 0.0, 0.0}, 0}}) {
    SC2_STATUT s;
    Section(c.plan, nullptr, &s);
    EXPECT_EQ(s.code, c.code) << c.plan[0];
    EXPECT_EQ(s.detail, c.code == 0 ? 0 : 8) << c.plan[0];
  }
  // The reference strain shifts the bound: 0.002 - 0.0005 is passed by 0.0016.
  SC2_STATUT s;
  SC2_FIXER_MODIF_LOIS_ZONE(1, 9, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0005, s);
  SC2_FIXER_MODIF_LOIS_ZONE(1, 8, 1.0, 0.0, 0.0, 0.0, 0.0, -0.0005, s);
  ASSERT_EQ(sb.modele(1).code, 0);
  Section({0.0016, 0.0, 0.0}, nullptr, &s);
  EXPECT_EQ(s.code, ERR_EPSILON_LIM);
  EXPECT_EQ(s.detail, 9);
}

TEST_F(SectionEfforts, ImposedStrainPlanesOfZones) {
  Lineaire(1, 1000.0);
  Lineaire(2, 1000.0);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 1.0))
      .deformation(1, TYPE_DEFORM_PROPRE, {0.002, 0.0, 0.0})
      .zone(2, ZONE_TYPE_CONTOUR, 2, RectangleCentre(1.0, 1.0, 3.0, 0.0))
      .deformation(2, TYPE_DEFORM_AJOUTEE, {0.002, 0.0, 0.0});
  ASSERT_EQ(sb.modele(1).code, 0);
  // Zone 1 ignores the plane; zone 2 adds its own to it.
  for (const double e0 : {0.0, 0.001, -0.003}) {
    const Efforts e = Section({e0, 0.0, 0.0});
    EXPECT_NEAR(e[0], 1000.0 * 0.002 + 1000.0 * (e0 + 0.002), 1e-12);
    EXPECT_NEAR(e[2], -3.0 * 1000.0 * (e0 + 0.002), 1e-12);
  }
}

// The bound test reads the zone's own strain: bounds (-0.001, 0.002) and an
// own uniform plane of 0.0015. Added to the plane (-1328), the plane 0.001
// gives 0.0025, beyond; 0.0004 gives 0.0019, within. Alone (+1328), the
// zone stays at 0.0015 whatever the plane.
TEST_F(SectionEfforts, TheBoundTestSeesTheZonesOwnPlane) {
  struct Cas {
    std::int32_t type;
    double e0;
    std::int32_t code;
  };
  for (const Cas& c : std::vector<Cas>{{TYPE_DEFORM_AJOUTEE, 0.001, ERR_EPSILON_LIM},
                                       {TYPE_DEFORM_AJOUTEE, 0.0004, 0},
                                       {TYPE_DEFORM_PROPRE, 0.001, 0},
                                       {TYPE_DEFORM_PROPRE, 0.01, 0}}) {
    NouveauMoteur();
    Lineaire(1, 1000.0);
    Bornes(1, -0.001, 0.002);
    SectionBuilder sb;
    sb.zone(4, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 1.0)).deformation(4, c.type, {0.0015, 0.0, 0.0});
    ASSERT_EQ(sb.modele(1).code, 0);
    SC2_STATUT s;
    const Efforts e = Section({c.e0, 0.0, 0.0}, nullptr, &s);
    EXPECT_EQ(s.code, c.code) << c.type << " " << c.e0;
    EXPECT_EQ(s.detail, c.code == 0 ? 0 : 4);
    const double eps = c.type == TYPE_DEFORM_AJOUTEE ? c.e0 + 0.0015 : 0.0015;
    EXPECT_NEAR(e[0], 1000.0 * eps, 1e-12);
  }
}

// A duct (a point cloud without material, inactive) takes its bulk off the
// concrete at each of its points, its own fill coefficient unread; under the
// mechanical characteristics it takes nothing.
TEST_F(SectionEfforts, ADuctTakesItsBulkOffTheConcrete) {
  Lineaire(1, 1000.0);
  const std::vector<std::array<double, 2>> gaines = {{0.1, -0.2}, {-0.1, -0.2}};
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(0.4, 0.6))
      .zone(2, ZONE_TYPE_NUAGE, ENGINE_MATERIAU_ABSENT, gaines, false)
      .parametres(2, 0.0, 5e-3)
      .remplissage(2, 0.25)
      .mere(2, 1);
  const Efforts d = {0.001, 0.002, 0.0};
  for (const std::int32_t etat : {1, ETAT_LIM_MECA}) {
    ASSERT_EQ(sb.modele(etat).code, 0);
    const double module = etat == 1 ? 1000.0 : 1.0;
    const double bulk = etat == 1 ? 5e-3 : 0.0;
    Efforts attendu = {module * d[0] * 0.24, module * d[1] * 0.4 * 0.216 / 12, 0.0};
    for (const auto& g : gaines) AjouterForce(attendu, -module * (d[0] + d[1] * g[1]) * bulk, g);
    const Efforts e = Section(d);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e[i], attendu[i], 1e-14 * module) << etat << " " << i;
  }
}

// The matter a daughter takes off is the mother's law at the mother's strain
// (plane plus the mother's own plane), whatever the daughter's own plane.
TEST_F(SectionEfforts, ADaughterIsTakenOffAtItsMothersStrain) {
  Lineaire(1, 1000.0);
  Lineaire(2, 0.0 + 1.0);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 1.0))
      .deformation(1, TYPE_DEFORM_AJOUTEE, {0.001, 0.0, 0.0})
      .zone(2, ZONE_TYPE_NUAGE, 2, {{0.0, 0.0}})
      .parametres(2, 1e-2, 1e-2)
      .mere(2, 1)
      .deformation(2, TYPE_DEFORM_PROPRE, {0.5, 0.0, 0.0});
  ASSERT_EQ(sb.modele(1).code, 0);
  const Efforts e = Section({0.002, 0.0, 0.0});
  EXPECT_NEAR(e[0], 1000.0 * 0.003 * (1.0 - 1e-2) + 1.0 * 0.5 * 1e-2, 1e-12);
}

TEST_F(SectionEfforts, NoActiveZoneGivesZeros) {
  Lineaire(1, 1000.0);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 1.0), false);
  ASSERT_EQ(sb.modele(1).code, 0);
  Raideur k{1, 1, 1, 1, 1, 1};
  SC2_STATUT s{5, 5};
  EXPECT_EQ(Section({0.01, 0.02, 0.03}, &k, &s), (Efforts{0.0, 0.0, 0.0}));
  EXPECT_EQ(k, (Raideur{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.detail, 0);
}

// The bound test on an entry's extreme strains: the law's modification
// shifts the strains (+1 per mille) and the reference strain the bounds
// (-0.5 per mille), so that the law's range -3.5 to 10 per mille admits the
// entry's strains from -5 to 8.5 per mille; each side on its own, and none
// where the law gives no bound.
TEST_F(SectionEfforts, TheBoundTestOnExtremeStrains) {
  struct Cas {
    std::optional<double> basse, haute;
    double e_min, e_max;
    bool hors;
  };
  const Cas cas[] = {
      {-0.0035, 0.01, -0.0049, 0.0084, false},
      {-0.0035, 0.01, -0.0051, 0.0, true},
      {-0.0035, 0.01, 0.0, 0.0086, true},
      {std::nullopt, 0.01, -0.0051, 0.0, false},
      {std::nullopt, 0.01, -0.0051, 0.0086, true},
      {-0.0035, std::nullopt, 0.0, 0.0086, false},
      {-0.0035, std::nullopt, -0.0051, 0.0, true},
      {std::nullopt, std::nullopt, -1.0, 1.0, false},
  };
  for (const Cas& c : cas) {
    ZONE_CALCUL entree;
    entree.MODIF_LOI_2 = 0.001;
    entree.EPSILON_M_Z_2 = 0.0005;
    SC2_STATUT s;
    GBD_LOI_FIXER_BORNES(entree.LOI, c.basse, c.haute, s);
    ASSERT_EQ(s.code, 0);
    EXPECT_EQ(LOC_HORS_BORNES(entree, {c.e_min, c.e_max}), c.hors)
        << c.basse.value_or(0.0) << " " << c.haute.value_or(0.0) << " " << c.e_min << " " << c.e_max;
  }
}

}  // namespace
}  // namespace kvo::efforts_test
