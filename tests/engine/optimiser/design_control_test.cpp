#include "engine/optimiser/design_control.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_fixture.h"
#include "engine/store/section.h"

namespace kvo::design_control_test {
namespace {

class DesignControl : public testing::DesignFixture {};

TEST_F(DesignControl, TheFirstFailingLoadingEndsThePass) {
  // The plain rectangle: N = 1 MN is balanced, N = 10 MN is beyond the
  // 3 MN the concrete can take.
  Section(testing::Acier{}, {});
  Sauver();
  SC2_STATUT s;
  dim_contexte().GLOB_SECTION = GBD_SECT_LST_CHERCHER(testing::SECT, s);
  OuvrirTrace();
  const std::vector<std::int32_t> lim(4, testing::ELS), etat(4, testing::ETAT);
  const std::vector<std::array<double, 3>> efforts = {{1.0, 0, 0}, {10.0, 0, 0}, {1.0, 0, 0}, {1.0, 0, 0}};
  const std::array<double, 3> marque = {7.0, 7.0, 7.0};
  std::vector<std::array<double, 3>> plans(4, marque);
  LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(lim, etat, efforts, plans, s);
  EXPECT_EQ(s.code, ERR_EQUILIBRE);
  // N = 1 on 0.15 m² at 6.67 MPa: inside the parabola, a uniform strain.
  EXPECT_GT(plans[0][0], 0.0);
  EXPECT_LT(plans[0][0], 0.002);
  EXPECT_NEAR(plans[0][1], 0.0, 1e-12);
  for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(plans[k], marque);
  // The pass's own records, between which the searches write theirs.
  std::istringstream trace(Trace());
  std::vector<std::string> lignes;
  for (std::string l; std::getline(trace, l);)
    if (l.find("Controle") != std::string::npos) lignes.push_back(l);
  EXPECT_EQ(lignes, (std::vector<std::string>{
                        " " + std::string(45, ' ') + "Controle  du dimensionnement",
                        " " + std::string(15, ' ') + "==> Controle  sous sollicitation  :           1 ok",
                        " " + std::string(15, ' ') + "==> Controle  sous sollicitation  :           2 Non OK",
                        " " + std::string(42, ' ') + "Fin du Controle  du dimensionnement"}));
}

TEST_F(DesignControl, ALoadingWhoseStateCannotBeRecalledEndsThePassWithTheRecallsStatus) {
  // The second loading names a state the section does not hold: its model
  // is not built, and the pass ends with the recall's own status, not with
  // an equilibrium sought over the first loading's model.
  Section(testing::Acier{}, {});
  Sauver();
  SC2_STATUT s;
  dim_contexte().GLOB_SECTION = GBD_SECT_LST_CHERCHER(testing::SECT, s);
  const std::vector<std::int32_t> lim(2, testing::ELS), etat = {testing::ETAT, testing::ETAT + 999};
  const std::vector<std::array<double, 3>> efforts = {{1.0, 0, 0}, {1.0, 0, 0}};
  const std::array<double, 3> marque = {7.0, 7.0, 7.0};
  std::vector<std::array<double, 3>> plans(2, marque);
  SC2_STATUT rappel;
  GBD_SECT_RAPPELLER_ETAT(*dim_contexte().GLOB_SECTION, testing::ETAT + 999, nullptr, rappel);
  ASSERT_NE(rappel.code, 0);
  LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(lim, etat, efforts, plans, s);
  EXPECT_EQ(s.code, rappel.code);
  EXPECT_NE(plans[0], marque);
  EXPECT_EQ(plans[1], marque);
}

}  // namespace
}  // namespace kvo::design_control_test
