#include "engine/mechanics/optimiser_terms.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/stop.h"
#include "engine/laws/law_interface.h"
#include "engine/mechanics/mechanics_fixture.h"
#include "support/capture.h"

namespace kvo::optimiser_terms_test {
namespace {

using testing::AjouterForce;
using testing::DeformationAuPoint;
using testing::Efforts;
using testing::Raideur;
using testing::SectionBuilder;

// Concrete E_c = 30000 over 0.4 x 0.6; two bars of area 5e-4 and bulk 8e-4,
// steel E_s = 200000, fill 0.3.
class OptimiserTerms : public testing::MechanicsFixture {
 protected:
  void Construire(bool mere_active, double bulk) {
    testing::LoiLineaire(1, 30000.0, TYPE_TROU_ENCOMBREMENT);
    testing::LoiLineaire(2, 200000.0, TYPE_TROU_ENCOMBREMENT);
    SectionBuilder sb;
    testing::BetonArme(sb, 0.4, 0.6, 2, barres_, 5e-4, bulk, mere_active).remplissage(2, 0.3);
    ASSERT_EQ(sb.modele(1).code, 0);
  }
  const std::vector<std::array<double, 2>> barres_ = {{0.1, -0.25}, {-0.1, 0.25}};
};

TEST_F(OptimiserTerms, TheEffortsOfOneUnitOfFill) {
  Construire(true, 8e-4);
  const Efforts d = {0.0005, 0.002, -0.001};
  Efforts attendu = {0.0, 0.0, 0.0};
  for (const auto& b : barres_)
    AjouterForce(attendu, (200000.0 * 5e-4 - 30000.0 * 8e-4) * DeformationAuPoint(d, b), b);
  Efforts e;
  EFF_MAT_ACIER(e, 2, d);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e[i], attendu[i], 1e-12);
  EXPECT_EQ(section_model().entree(2).C_REMPLISSAGE, 0.3);
}

TEST_F(OptimiserTerms, NothingIsTakenOffWithoutAnActiveMotherOrABulk) {
  for (const double bulk : {8e-4, 0.0}) {
    testing::NouveauMoteur();
    Construire(true, bulk);
    if (bulk != 0.0) {
      // The same bars without an active mother: rebuild with the concrete off.
      SC2_STATUT s;
      SC2_ACTIVER_ZONE(1, 1, false, false, s);
      SC2_ACTIVER_ZONE(1, 2, true, false, s);
      ASSERT_EQ(s.code, 0);
      EFF_SECTION_CALCUL(*GBD_SECT_LST_CHERCHER(1, s), 1, s);
      ASSERT_EQ(s.code, ERR_MERE_INACTIVE);
      // An active zone under an inactive mother is refused by the model: the
      // case is that of a mother present but off, reached through the model.
      section_model().entree(1).EST_ACTIVE = false;
      section_model().entree(2).EST_ACTIVE = true;
      section_model().entree(2).LOI = testing::LoiStockee(2, 1);
      section_model().entree(2).RANG_MERE = 1;
    }
    Efforts e;
    EFF_MAT_ACIER(e, 2, {0.001, 0.0, 0.0});
    EXPECT_NEAR(e[0], 200000.0 * 5e-4 * 0.001 * 2, 1e-12) << bulk;
  }
}

TEST_F(OptimiserTerms, TheStiffnessOfOneZone) {
  Construire(true, 8e-4);
  Raideur k;
  EFF_MAT_ZONE(k, 2);
  // Bars: 0.3 x E_s x area at each point.
  const double g = 0.3 * 200000.0 * 5e-4;
  EXPECT_NEAR(k[0], 2 * g, 1e-9);
  EXPECT_NEAR(k[1], g * (-0.25 + 0.25), 1e-9);
  EXPECT_NEAR(k[2], g * 2 * 0.0625, 1e-9);
  EXPECT_NEAR(k[4], -g * (0.1 * -0.25 + -0.1 * 0.25), 1e-9);
  EXPECT_NEAR(k[5], g * 2 * 0.01, 1e-9);
  // The concrete less what the bars take off: its own deformation type
  // does not matter at the zero plane.
  Raideur k1;
  EFF_MAT_ZONE(k1, 1);
  EXPECT_NEAR(k1[0], 30000.0 * (0.24 - 0.3 * 2 * 8e-4), 1e-9);
  SC2_STATUT s;
  SC2_FIXER_DEFORM_ZONE(1, 1, false, TYPE_DEFORM_PROPRE, std::vector<double>{0.001, 0.0, 0.0}, s);
  EFF_SECTION_CALCUL(*GBD_SECT_LST_CHERCHER(1, s), 1, s);
  Raideur k2;
  EFF_MAT_ZONE(k2, 1);
  EXPECT_EQ(k2, k1);
  // A fill of zero gives zeros.
  section_model().entree(2).C_REMPLISSAGE = 0.0;
  EFF_MAT_ZONE(k, 2);
  for (double v : k) EXPECT_EQ(v, 0.0);
}

TEST_F(OptimiserTerms, InactiveZonesAndRanksOutsideTheModel) {
  Construire(false, 8e-4);
  Raideur k{1, 1, 1, 1, 1, 1};
  Efforts e{1, 1, 1};
  EFF_MAT_ZONE(k, 1);
  EFF_MAT_ACIER(e, 2, {0.001, 0.0, 0.0});
  EXPECT_EQ(k, (Raideur{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(e, (Efforts{0, 0, 0}));
  EXPECT_RUN_STOP(EFF_MAT_ZONE(k, 3), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(EFF_MAT_ACIER(e, 0, {0.0, 0.0, 0.0}), EXIT_ABNORMAL);
}

}  // namespace
}  // namespace kvo::optimiser_terms_test
