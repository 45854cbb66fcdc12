// The table of a steel frame: every point in list order, each in the first
// profile that uses it.
//
// Hand values: structural steels at ELU_DURABLE are bilinear, E 210000,
// from fy at fy/E up to fu at 15·fy/E (S355: 0.025357; S235: 0.016786).
// At 0.0013: S355 is elastic, 273.0 MPa; S235 has yielded at 1.1190e-3,
// 235 + 125·(0.0013 − 1.1190e-3)/(0.016786 − 1.1190e-3) = 236.44 MPa. At
// 0.02: S355 gives 355 + 155·(0.02 − 1.6905e-3)/(0.025357 − 1.6905e-3) =
// 474.91 MPa; S235 is beyond its bound and its law gives 385.65 MPa.
#include "checks/frame_tables.h"

#include "checks/checks_test_support.h"
#include "checks/zone_tables.h"
#include "engine/store/zone_interface.h"

namespace kvo::testing {
namespace {

// Profile 1 (S355) from point 1 to 2, profile 2 (S235) from 2 to 3; point
// 4 belongs to no profile.
const char* const kCharpente =
    "SECT CH TITR 'Charpente' CHAR PROFIL TITR 'Profils' MATE S355\n"
    "  POIN NUME 1 Y 0 Z 0.25 NUME 2 Y 0 Z 0 NUME 3 Y 0 Z -0.25 NUME 4 Y 0.1 Z 0 FIN_POIN\n"
    "  PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 MATE S355 NUME 2 ORIG 2 EXTR 3 EPAI 20 MATE S235 FIN_PROF\n"
    "FIN_CHAR FIN_SECT\n";

const KVO_CHARPENTE& charpente() {
  return static_cast<const KVO_CHARPENTE&>(*zone_de(KVO_GET_PT_NOM_ZONE_SECTION("CH", "PROFIL")));
}

void editer_frame_tables(std::int32_t section, const std::array<double, 3>& plan) {
  KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE_CHARPENTE(charpente().GET_NOM_ZONE(), charpente(), section,
                                                     ChecksRun::etat("S355", "ELU_DURABLE"), plan);
}

TEST(FrameTables, EachPointInTheFirstProfileThatUsesIt) {
  struct Cas {
    double eps;
    std::vector<std::string> contraintes;  // points 1 to 4
  };
  for (const Cas& c : std::vector<Cas>{{0.0013, {"273.00", "273.00", "236.44", "273.00"}},
                                       {0.02, {"474.91", "474.91", "H Bornes (385.65)", "474.91"}}}) {
    ChecksRun run(kCharpente);
    const std::int32_t section = run.preparer("CH");
    editer_frame_tables(section, {c.eps, 0, 0});
    // The limits are those of the first profile's steel.
    EXPECT_TRUE(dans_l_ordre(run.txt(), {"Déformations et contraintes dans :PROFIL", "Limites du materiau :",
                                         "Eps min :-0.25357E-01", "Sig min :-510.00Mpa", "Eps max :0.25357E-01",
                                         "Sig max :510.00Mpa", "Déformation totale de la zone :", "Ex: ", "Ry: ",
                                         "Rz: ", " Deformations et contraintes positives en compression"}))
        << run.txt();
    const auto lignes = lignes_tableaux(run.txt(), 5);
    ASSERT_EQ(lignes.size(), 5U) << run.txt();
    EXPECT_EQ(lignes[0], (std::vector<std::string>{"Num_Point", "y", "z", "Epsilon", "Sigma (Mpa)"}));
    const std::vector<std::string> y = {"0.0000", "0.0000", "0.0000", "0.1000"};
    const std::vector<std::string> z = {"0.2500", "0.0000", "-0.2500", "0.0000"};
    for (std::size_t i = 1; i <= 4; ++i) {
      EXPECT_EQ(lignes[i][0], std::to_string(i));
      EXPECT_EQ(lignes[i][1], y[i - 1]);
      EXPECT_EQ(lignes[i][2], z[i - 1]);
      EXPECT_EQ(nombre(lignes[i][3]), c.eps);
      EXPECT_EQ(lignes[i][4], c.contraintes[i - 1]) << "point " << i << " at " << c.eps;
    }
    EXPECT_TRUE(ChecksRun::puces_fermees());
    EXPECT_EQ(run.erreurs(), "");
  }
}

TEST(FrameTables, ZonePlaneAddsToTheSectionPlane) {
  ChecksRun run(kCharpente);
  const std::int32_t section = run.preparer("CH");
  SC2_STATUT statut;
  const std::array<double, 3> imposee{0.0002, 0.001, 0};
  SC2_FIXER_DEFORM_ZONE(section, KVO_CP_PROFIL(*charpente().m_les_profils.element(1)).m_le_numero_sc2, false, -1328,
                        imposee, statut);
  ASSERT_EQ(statut.code, 0);
  editer_frame_tables(section, {0.0003, 0.002, 0});
  const std::vector<std::string> items = puces(run.txt());
  EXPECT_EQ(apres(items, "Ex: "), "0.50000E-03");
  EXPECT_EQ(apres(items, "Ry: "), "0.30000E-02");
}

TEST(FrameTables, InactiveFirstProfileGivesTheHeadingAlone) {
  ChecksRun run(kCharpente);
  const std::int32_t section = run.preparer("CH");
  SC2_STATUT statut;
  SC2_ACTIVER_ZONE(section, KVO_CP_PROFIL(*charpente().m_les_profils.element(1)).m_le_numero_sc2, false, false,
                   statut);
  ASSERT_EQ(statut.code, 0);
  editer_frame_tables(section, {0.001, 0, 0});
  EXPECT_EQ(lignes_note(run.txt()).size(), 2U) << run.txt();
  EXPECT_EQ(run.txt().find("Limites"), std::string::npos);
}

TEST(FrameTables, SectionWalkWritesTheFrame) {
  ChecksRun run(kCharpente);
  const std::int32_t section = run.preparer("CH");
  KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION("CH", section, ChecksRun::etat("S355", "ELU_DURABLE"), {0.0013, 0, 0});
  EXPECT_EQ(occurrences(run.txt(), "Déformations et contraintes dans :PROFIL"), 1U);
  EXPECT_EQ(lignes_tableaux(run.txt(), 5).size(), 5U);
}

}  // namespace
}  // namespace kvo::testing
