// The fill coefficients of the calculation model's entries set in place:
// the model then gives, bit for bit, the efforts, stiffness, verdict and
// areas of a model built again from zones holding those coefficients.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/mechanics/efforts.h"
#include "engine/mechanics/mechanics_fixture.h"
#include "engine/mechanics/section_model.h"
#include "engine/mechanics/zone_areas.h"

namespace kvo {
namespace {

using testing::LoisBetonAcierElastique;
using testing::RectangleCentre;
using testing::SectionBuilder;

// What the model gives at a few planes, and the zones' net areas.
struct ReleveRemplissages {
  std::vector<std::array<double, 3>> efforts;
  std::vector<std::array<double, 6>> rigidites;
  std::vector<SC2_STATUT> verdicts;
  std::vector<double> aires;
  std::vector<double> coefficients;
};

const std::vector<std::array<double, 3>> PLANS_REMPLISSAGES = {
    {0.0005, 0.001, -0.002}, {-0.002, 0.004, 0.0}, {-0.001, -0.003, 0.006}, {0.002, 0.0, 0.0}};

ReleveRemplissages ReleverRemplissages(const std::vector<std::int32_t>& zones) {
  ReleveRemplissages r;
  for (const auto& plan : PLANS_REMPLISSAGES) {
    std::array<double, 3> e;
    std::array<double, 6> k;
    SC2_STATUT s;
    EFF_EFFORTS_SECTION(plan, e, &k, &s);
    r.efforts.push_back(e);
    r.rigidites.push_back(k);
    r.verdicts.push_back(s);
  }
  for (const std::int32_t z : zones) r.aires.push_back(EFF_SURFACE_ZONE(z));
  for (const ZONE_CALCUL& entree : section_model().GLOB_LOC_ZONES) r.coefficients.push_back(entree.C_REMPLISSAGE);
  return r;
}

void ComparerRemplissages(const ReleveRemplissages& place, const ReleveRemplissages& construit, const char* cas) {
  EXPECT_EQ(place.efforts, construit.efforts) << cas;
  EXPECT_EQ(place.rigidites, construit.rigidites) << cas;
  ASSERT_EQ(place.verdicts.size(), construit.verdicts.size()) << cas;
  for (std::size_t i = 0; i < place.verdicts.size(); ++i) {
    EXPECT_EQ(place.verdicts[i].code, construit.verdicts[i].code) << cas << " plane " << i;
    EXPECT_EQ(place.verdicts[i].detail, construit.verdicts[i].detail) << cas << " plane " << i;
  }
  EXPECT_EQ(place.aires, construit.aires) << cas;
  EXPECT_EQ(place.coefficients, construit.coefficients) << cas;
}

class ModelCoefficients : public testing::MechanicsFixture {
 protected:
  // A beam 0.30 x 0.50 with a duct of 0.10 x 0.10 at its centre, two bars
  // at the bottom (zone 3, 3 cm2 each, bulk 5 cm2) and one at the top
  // (zone 4, 4 cm2, bulk 8 cm2), the bars' zones daughters of the beam.
  void Poutre(SectionBuilder& sb) {
    sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(0.3, 0.5))
        .zone(2, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, RectangleCentre(0.1, 0.1), false)
        .mere(2, 1)
        .zone(3, ZONE_TYPE_NUAGE, 2, {{0.1, -0.2}, {-0.1, -0.2}})
        .parametres(3, 3e-4, 5e-4)
        .mere(3, 1)
        .zone(4, ZONE_TYPE_NUAGE, 2, {{0.0, 0.2}})
        .parametres(4, 4e-4, 8e-4)
        .mere(4, 1);
  }
  // Sets the bars' coefficients in place, relieves the model, then builds it
  // again from the zones holding them and relieves that one.
  void Verifier(SectionBuilder& sb, double c3, double c4, const char* cas) {
    const std::vector<std::int32_t> rangs = {3, 4};
    const std::vector<double> valeurs = {c3, c4};
    ASSERT_TRUE(EFF_FIXER_REMPLISSAGES(rangs, valeurs)) << cas;
    const ReleveRemplissages place = ReleverRemplissages({1, 3, 4});
    sb.remplissage(3, c3).remplissage(4, c4);
    ASSERT_EQ(sb.modele(1).code, 0) << cas;
    ComparerRemplissages(place, ReleverRemplissages({1, 3, 4}), cas);
  }
};

// A sequence of coefficients on one model kept: raised, a zone set to 0,
// both at 0, and back. Each step matches a model built again. The beam's
// net area by hand at (0.6, 1.3): 0.15 less the duct 0.01, less 0.6 of
// 2 x 5 cm2 and 1.3 of 8 cm2 of bulk: 0.13836 m2.
TEST_F(ModelCoefficients, ChangedInPlaceTheyGiveWhatABuildGives) {
  LoisBetonAcierElastique(TYPE_TROU_ENCOMBREMENT);
  SectionBuilder sb;
  Poutre(sb);
  ASSERT_EQ(sb.modele(1).code, 0);
  struct Cas {
    const char* nom;
    double c3, c4;
  };
  const std::vector<Cas> cas = {
      {"raised and lowered", 0.6, 1.3}, {"bottom bars at 0", 0.0, 1.3}, {"both at 0", 0.0, 0.0},
      {"bottom bars back", 0.6, 0.0},   {"both back", 1.0, 1.0},        {"tiny", 1e-9, 2.5},
  };
  for (const Cas& c : cas) Verifier(sb, c.c3, c.c4, c.nom);
  ASSERT_TRUE(EFF_FIXER_REMPLISSAGES(std::vector<std::int32_t>{3, 4}, std::vector<double>{0.6, 1.3}));
  EXPECT_NEAR(EFF_SURFACE_ZONE(1), 0.15 - 0.01 - 0.6 * 2 * 5e-4 - 1.3 * 8e-4, 1e-15);
  std::array<double, 3> e;
  // At a uniform lengthening of 1e-3 the concrete carries nothing and the
  // steel 200 MPa: 0.6 x 6 cm2 + 1.3 x 4 cm2 = 8.8 cm2, N = -0.176 MN
  // (tension negative).
  EFF_EFFORTS_SECTION({-0.001, 0.0, 0.0}, e);
  EXPECT_NEAR(e[0], -200.0 * (0.6 * 6e-4 + 1.3 * 4e-4), 1e-12);
}

// A cloud made a gross hole keeps the coefficient 0 its build gives it,
// whatever the zone's, in place as built.
TEST_F(ModelCoefficients, AGrossHoleKeepsItsZeroCoefficient) {
  LoisBetonAcierElastique(TYPE_TROU_BRUT);
  SectionBuilder sb;
  Poutre(sb);
  ASSERT_EQ(sb.modele(1).code, 0);
  for (const double c : {0.7, 0.0, 1.0}) {
    Verifier(sb, c, 2.0 * c, "gross hole");
    EXPECT_EQ(section_model().entree(3).C_REMPLISSAGE, 0.0) << c;
  }
}

// A designable contour of coefficient 0 holds partly filled bars; set in
// place to a coefficient that is not 0, it no longer can: the model is
// released, and the build that follows refuses it as any build does.
TEST_F(ModelCoefficients, AMotherAndDaughterABuildWouldRefuseReleaseTheModel) {
  LoisBetonAcierElastique(TYPE_TROU_SANS_TROU);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(0.3, 0.5))
      .remplissage(1, 0.0)
      .zone(2, ZONE_TYPE_NUAGE, 2, {{0.0, 0.0}})
      .parametres(2, 1e-4, 1e-4)
      .remplissage(2, 0.3)
      .mere(2, 1);
  ASSERT_EQ(sb.modele(1).code, 0);
  // Accepted while one of them stays as the build requires.
  struct Cas {
    double mere, fille;
    bool accepte;
  };
  const std::vector<Cas> cas = {{0.0, 0.8, true}, {0.5, 1.0, true}, {0.0, 0.3, true}, {0.5, 0.3, false}};
  for (const Cas& c : cas) {
    ASSERT_TRUE(section_model().existe);
    EXPECT_EQ(EFF_FIXER_REMPLISSAGES(std::vector<std::int32_t>{1, 2}, std::vector<double>{c.mere, c.fille}),
              c.accepte)
        << c.mere << " " << c.fille;
    EXPECT_EQ(section_model().existe, c.accepte);
  }
  sb.remplissage(1, 0.5).remplissage(2, 0.3);
  const SC2_STATUT s = sb.modele(1);
  EXPECT_EQ(s.code, ERR_TYPE_MERE);
  EXPECT_EQ(s.detail, 2);
}

}  // namespace
}  // namespace kvo
