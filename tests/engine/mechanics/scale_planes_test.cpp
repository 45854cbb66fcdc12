// The section's scales (EFF_ECHELLES_SECTION) summed from each entry's
// integrals over their six planes, kept for the set of entries carrying
// matter, against the same scales integrated over the whole section at each
// plane (the model left without room for the kept planes): the same doubles
// under every set of fill coefficients, whether the set of entries carrying
// matter was met before or not, and the same moment without scale
// (EFF_MOMENT_SANS_ECHELLE), which lines of bars keep whatever matter of
// no weight lies off them.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/mechanics_fixture.h"
#include "engine/mechanics/potential_search.h"
#include "engine/mechanics/section_model.h"

namespace kvo::scale_planes_test {
namespace {

using testing::Points;
using testing::RectangleCentre;
using testing::SectionBuilder;
using Echelles = std::array<double, 3>;

// The fill coefficient of each entry, by rank from 1; 1 where not given.
struct Remplissages {
  std::vector<std::pair<std::int32_t, double>> par_rang;
};

void Fixer(const Remplissages& r) {
  for (ZONE_CALCUL& entree : section_model().GLOB_LOC_ZONES) entree.C_REMPLISSAGE = 1.0;
  for (const auto& [rang, c] : r.par_rang) section_model().entree(rang).C_REMPLISSAGE = c;
}

// The scales under the fill coefficients as they stand, none kept for them.
Echelles Echelles_() {
  for (ECHELLES_SECTION& echelles : section_model().echelles) echelles.valide = false;
  return EFF_ECHELLES_SECTION();
}

// The same, the model given no room for the planes of the scales: each plane
// integrated over the whole section, as the scales were found before any
// plane was kept. The room, and the planes kept in it, come back after.
Echelles EchellesIntegrees(std::int64_t& evaluations) {
  SectionModel& modele = section_model();
  std::array<std::vector<char>, 4> portantes;
  static_assert(std::tuple_size_v<decltype(modele.plans_echelles)> == 4);
  for (std::size_t i = 0; i < portantes.size(); ++i) portantes[i].swap(modele.plans_echelles[i].portantes);
  const std::int64_t avant = equilibrium_counts().evaluations;
  const Echelles e = Echelles_();
  evaluations = equilibrium_counts().evaluations - avant;
  for (std::size_t i = 0; i < portantes.size(); ++i) portantes[i].swap(modele.plans_echelles[i].portantes);
  for (ECHELLES_SECTION& echelles : modele.echelles) echelles.valide = false;
  return e;
}

bool MemesBits(const Echelles& a, const Echelles& b) {
  for (std::size_t i = 0; i < 3; ++i)
    if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
  return true;
}

// Parabola-rectangle concrete of f = 17 (material 1), elastic-plastic steel
// without hole (material 2: 200000 MPa, 435 MPa, its bound of -10 per
// mille) and elastic steel of 200000 MPa whose bars take their bulk off the
// concrete (material 3).
void Lois() {
  testing::LoisBetonAcierPalier();
  testing::LoiLineaire(3, 200000.0, TYPE_TROU_ENCOMBREMENT);
}

// A 0.3 x 0.6 column: concrete (zone 1) holding bars of 20 mm in four
// faces (zones 2 to 5, each a hole of its bulk in the concrete) and four
// corner bars (zone 6, no hole), as a design fills them.
void Poteau() {
  Lois();
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(0.3, 0.6))
      .zone(2, ZONE_TYPE_NUAGE, 3, {{0.0, 0.25}})
      .parametres(2, 3.14e-4, 3.14e-4)
      .mere(2, 1)
      .zone(3, ZONE_TYPE_NUAGE, 3, {{-0.04, -0.25}, {0.04, -0.25}})
      .parametres(3, 3.14e-4, 3.14e-4)
      .mere(3, 1)
      .zone(4, ZONE_TYPE_NUAGE, 3, {{0.1, -0.125}, {0.1, 0.0}, {0.1, 0.125}})
      .parametres(4, 3.14e-4, 3.14e-4)
      .mere(4, 1)
      .zone(5, ZONE_TYPE_NUAGE, 3, {{-0.1, -0.0625}, {-0.1, 0.0625}})
      .parametres(5, 3.14e-4, 3.14e-4)
      .mere(5, 1)
      .zone(6, ZONE_TYPE_NUAGE, 2, {{-0.1, -0.25}, {0.1, -0.25}, {0.1, 0.25}, {-0.1, 0.25}})
      .parametres(6, 2.01e-4, 0.0)
      .mere(6, 1);
  ASSERT_EQ(sb.modele(1).code, 0);
}

// Concrete with a void, a designable contour holding bars of its own (of
// material 3, a hole in it), a plain contour taken off it and prestrained
// bars of material 3.
void Caisson() {
  Lois();
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 1.2))
      .zone(2, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, RectangleCentre(0.4, 0.3, 0.1, 0.2), false)
      .mere(2, 1)
      .zone(3, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(0.3, 0.2, -0.2, -0.3))
      .mere(3, 1)
      .zone(4, ZONE_TYPE_NUAGE, 3, {{-0.25, -0.3}, {-0.15, -0.3}})
      .parametres(4, 5e-4, 5e-4)
      .mere(4, 3)
      .zone(5, ZONE_TYPE_CONTOUR, 1, RectangleCentre(0.1, 0.1, 0.3, -0.4))
      .mere(5, 1)
      .zone(6, ZONE_TYPE_NUAGE, 3, {{-0.4, 0.5}, {0.4, 0.5}, {0.4, -0.5}})
      .parametres(6, 1e-3, 1.2e-3)
      .mere(6, 1)
      .deformation(6, TYPE_DEFORM_AJOUTEE, {0.002, 0.0, 0.0});
  ASSERT_EQ(sb.modele(1).code, 0);
}

// Bars of 5 cm2 (zone 1) on `ligne`, alone or beside bars of 5 cm2 (zone
// 2) at `hors`, of steel without hole.
void Barres(const Points& ligne, const Points& hors) {
  Lois();
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_NUAGE, 2, ligne).parametres(1, 5e-4, 5e-4);
  if (!hors.empty()) sb.zone(2, ZONE_TYPE_NUAGE, 2, hors).parametres(2, 5e-4, 5e-4);
  ASSERT_EQ(sb.modele(1).code, 0);
}

// Points at `t` along the line through (y0, z0) at `angle` degrees.
Points SurLaLigne(double y0, double z0, double angle, const std::vector<double>& t) {
  const double a = angle * std::acos(-1.0) / 180.0;
  Points p;
  for (const double s : t) p.push_back({y0 + s * std::cos(a), z0 + s * std::sin(a)});
  return p;
}

constexpr double PRESQUE_RIEN = 0x1p-56;  // the fill a design gives a bar it leaves nearly out

struct Cas {
  std::string nom;
  void (*construire)();
  std::vector<Remplissages> suite;  // in turn, sets of entries carrying matter met again among them
  // The moment without scale under each set of the suite, by hand.
  std::vector<std::size_t> sans_echelle;
};

void ConstruirePoteau() { Poteau(); }
void ConstruireCaisson() { Caisson(); }
// Bars along y (z = 0): no My. Along z 10 m off the origin: no Mz.
void LigneY() { Barres({{-0.3, 0.0}, {0.0, 0.0}, {0.3, 0.0}}, {}); }
void LigneZLoin() { Barres({{0.0, 10.0}, {0.0, 10.3}, {0.0, 10.6}}, {}); }
// Along y, 1,000 m from the origin along its line: still no My.
void LigneYMille() { Barres({{1000.0, 0.0}, {1000.3, 0.0}, {1000.6, 0.0}}, {}); }
// Across the axes, at 60 degrees through the origin: both moments.
void Ligne60() { Barres(SurLaLigne(0.0, 0.0, 60.0, {-0.3, 0.0, 0.3}), {}); }
// The line along y with bars off it at z = +-0.2, which may carry nothing.
void LigneEtHors() { Barres({{-0.3, 0.0}, {0.0, 0.0}, {0.3, 0.0}}, {{-0.2, 0.2}, {0.2, -0.2}}); }
// The line along y with two bars 1 mm apart across it: their My over their
// N, 2 x 0.0005 over five bars at the plateau, 2E-4 m, is a lever of
// matter (above 1E-5 m).
void LigneEtPaire() { Barres({{-0.3, 0.0}, {0.0, 0.0}, {0.3, 0.0}}, {{0.15, -0.0005}, {0.15, 0.0005}}); }

const std::vector<Cas>& LesCas() {
  static const std::vector<Cas> cas = {
      {"column",
       ConstruirePoteau,
       {{{{2, 1.0}, {3, 1.0}, {4, 1.0}, {5, 1.0}}},
        {{{2, 0.5}, {3, PRESQUE_RIEN}, {4, 2.5}, {5, 0.75}}},
        {{{2, 0.0}, {3, 0.3}, {4, 0.0}, {5, 1.7}}},
        {{{2, PRESQUE_RIEN}, {3, PRESQUE_RIEN}, {4, PRESQUE_RIEN}, {5, PRESQUE_RIEN}}},
        {{{2, 0.0}, {3, 0.0}, {4, 0.0}, {5, 0.0}}},
        {{{2, 0.0}, {3, 0.0}, {4, 1.3}, {5, 0.0}}},
        {{{2, 1.1}, {3, 0.0}, {4, 0.0}, {5, 0.0}}},
        {{{2, 0.0}, {3, 0.9}, {4, 0.0}, {5, 0.4}}},
        {{{2, 0.25}, {3, 0.125}, {4, 3.0}, {5, 2.0}}},
        {{{2, 0.0}, {3, 0.2}, {4, 0.0}, {5, 0.6}}}},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"box with a void, a designable contour and prestrained bars",
       ConstruireCaisson,
       {{{{3, 1.0}, {4, 1.0}}},
        {{{3, 0.0}, {4, 1.0}}},
        {{{3, 0.4}, {4, 1.0}, {6, 0.5}}},
        {{{3, 0.0}, {4, 1.0}, {6, 0.0}}},
        {{{3, 0.7}, {4, 1.0}, {6, 2.0}}}},
       {0, 0, 0, 0, 0}},
      {"line along y", LigneY, {{{{1, 1.0}}}, {{{1, 0.3}}}}, {1, 1}},
      {"line along z 10 m off the origin", LigneZLoin, {{{{1, 1.0}}}, {{{1, 2.0}}}}, {2, 2}},
      {"line along y 1,000 m along it", LigneYMille, {{{{1, 1.0}}}, {{{1, 0.6}}}}, {1, 1}},
      {"line at 60 degrees", Ligne60, {{{{1, 1.0}}}, {{{1, 0.8}}}}, {0, 0}},
      {"line and bars off it",
       LigneEtHors,
       {{{{2, 0.0}}}, {{{2, PRESQUE_RIEN}}}, {{{2, 1.0}}}, {{{1, 0.5}, {2, PRESQUE_RIEN}}}, {{{2, 0.0}}}},
       {1, 1, 0, 1, 1}},
      {"line and two bars 1 mm apart across it", LigneEtPaire, {{{{2, 1.0}}}, {{{2, 0.0}}}}, {0, 1}},
  };
  return cas;
}

class ScalePlanes : public testing::MechanicsFixture {};

TEST_F(ScalePlanes, TheKeptPlanesGiveTheScalesOfTheWholeSectionBitForBit) {
  for (const Cas& c : LesCas()) {
    testing::NouveauMoteur();
    ASSERT_NO_FATAL_FAILURE(c.construire()) << c.nom;
    ASSERT_EQ(c.suite.size(), c.sans_echelle.size()) << c.nom;
    // Each set twice over, so that the second pass meets every set of
    // entries carrying matter again, among more than the room keeps.
    for (int passe = 0; passe < 2; ++passe) {
      for (std::size_t k = 0; k < c.suite.size(); ++k) {
        const std::string nom = c.nom + ", set " + std::to_string(k) + ", pass " + std::to_string(passe);
        Fixer(c.suite[k]);
        const Echelles gardees = Echelles_();
        const std::size_t m = EFF_MOMENT_SANS_ECHELLE();
        std::int64_t evaluations = 0;
        const Echelles integrees = EchellesIntegrees(evaluations);
        EXPECT_TRUE(MemesBits(gardees, integrees))
            << nom << ": " << gardees[0] << " " << gardees[1] << " " << gardees[2] << " against " << integrees[0]
            << " " << integrees[1] << " " << integrees[2];
        EXPECT_GE(evaluations, 6) << nom;
        EXPECT_EQ(m, c.sans_echelle[k]) << nom;
        EXPECT_EQ(EFF_MOMENT_SANS_ECHELLE(), m) << nom;
      }
    }
  }
}

// A spread section's scales under new fill coefficients, its set of
// entries carrying matter met before, take no evaluation of the section:
// six integrations of the whole section before the planes were kept.
TEST_F(ScalePlanes, ASpreadSectionsScalesTakeNoEvaluationOnceItsPlanesAreKept) {
  ASSERT_NO_FATAL_FAILURE(Poteau());
  Fixer({{{2, 1.0}, {3, 1.0}, {4, 1.0}, {5, 1.0}}});
  Echelles_();
  for (const double c : {0.5, PRESQUE_RIEN, 3.0}) {
    Fixer({{{2, c}, {3, 1.0}, {4, 2.0 * c}, {5, 1.0}}});
    const std::int64_t avant = equilibrium_counts().evaluations;
    Echelles_();
    EXPECT_EQ(EFF_MOMENT_SANS_ECHELLE(), 0u) << c;
    EXPECT_EQ(equilibrium_counts().evaluations - avant, 0) << c;
  }
}

// The scales kept for the last two sets of fill coefficients met: under
// sets met in turn, again and again, each call gives that set's scales.
TEST_F(ScalePlanes, TheScalesOfTheLastTwoSetsOfFillsAreKept) {
  ASSERT_NO_FATAL_FAILURE(Poteau());
  const std::vector<Remplissages> jeux = {{{{2, 1.0}, {3, 0.5}}}, {{{2, 0.0}, {3, 0.5}}}, {{{2, 2.0}, {4, 0.0}}}};
  std::vector<Echelles> attendues;
  for (const Remplissages& r : jeux) {
    Fixer(r);
    std::int64_t evaluations = 0;
    attendues.push_back(EchellesIntegrees(evaluations));
  }
  for (const std::size_t j : {0, 1, 0, 1, 1, 2, 0, 2, 1, 0}) {
    Fixer(jeux[j]);
    EXPECT_TRUE(MemesBits(EFF_ECHELLES_SECTION(), attendues[j])) << j;
  }
}

// A change in place of an entry other than its fill (points moved) and
// EFF_MODELE_MODIFIE: the planes kept are forgotten, the scales follow the
// section as it stands; so after the model is released and built again.
TEST_F(ScalePlanes, TheKeptPlanesAreForgottenWithTheModelsChangeOrRelease) {
  ASSERT_NO_FATAL_FAILURE(Poteau());
  const Echelles poteau = Echelles_();
  // The concrete half as wide again.
  for (std::size_t i = 0; i < section_model().entree(1).YZ_POINTS.size(); i += 2)
    section_model().entree(1).YZ_POINTS[i] *= 1.5;
  EFF_MODELE_MODIFIE();
  const Echelles elargi = Echelles_();
  std::int64_t evaluations = 0;
  EXPECT_TRUE(MemesBits(elargi, EchellesIntegrees(evaluations)));
  EXPECT_GT(elargi[2], poteau[2]);
  testing::NouveauMoteur();
  ASSERT_NO_FATAL_FAILURE(LigneY());
  const Echelles sur_la_ligne = Echelles_();
  EXPECT_EQ(EFF_MOMENT_SANS_ECHELLE(), 1u);
  // The middle bar moved 0.1 m off the line: My has a scale now.
  section_model().entree(1).YZ_POINTS[3] = 0.1;
  EFF_MODELE_MODIFIE();
  const Echelles hors_ligne = Echelles_();
  EXPECT_TRUE(MemesBits(hors_ligne, EchellesIntegrees(evaluations)));
  EXPECT_FALSE(std::isinf(hors_ligne[1]));
  EXPECT_EQ(EFF_MOMENT_SANS_ECHELLE(), 0u);
  testing::NouveauMoteur();  // the model released with the engine
  ASSERT_NO_FATAL_FAILURE(LigneY());
  EXPECT_TRUE(MemesBits(Echelles_(), sur_la_ligne));
  EXPECT_EQ(EFF_MOMENT_SANS_ECHELLE(), 1u);
}

}  // namespace
}  // namespace kvo::scale_planes_test
