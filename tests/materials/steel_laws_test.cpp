// The laws of a reinforcing steel in the engine, read back, against the EC2
// design diagrams worked by hand: fyk 500, E 200000, gamma_s 1.15f, so
// f_yd = 434.78262 and eps_yd = 0.00217391.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "engine/laws/law_interface.h"
#include "materials/concrete_test_support.h"
#include "materials/reinforcing_steel.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

std::string bloc_steel_laws(const std::string& options, const std::string& situ = "") {
  std::string d = "MATE ACIE HA500 TITR 'Acier' FYK 500 " + options + "\n";
  if (!situ.empty()) d += "SITU " + situ + " FIN_SITU\n";
  return d + "FIN_MATE FIN_\n";
}

std::vector<std::int32_t> etats_steel_laws(std::string_view label) { return testing::etats("HA500", label); }

constexpr double kFyd = 434.78262;

TEST(SteelLaws, PerfectlyPlasticUltimateLaw) {
  lire_materiaux(bloc_steel_laws(""));
  EXPECT_TRUE(Proche(contrainte(1010, -0.01), -kFyd));
  EXPECT_EQ(contrainte(1010, 0.01), 0.0);
  EXPECT_EQ(bornes(1010).basse, -double(0.025f));
  EXPECT_EQ(bornes(1010).haute, ENGINE_NON_DONNE);
  EXPECT_EQ(type_trou(1010), 2000);
  // Confined bars carry compression.
  lire_materiaux(bloc_steel_laws("CONF OUI"));
  EXPECT_TRUE(Proche(contrainte(1010, 0.01), kFyd));
  EXPECT_TRUE(Proche(contrainte(1010, 0.001), 200.0));
}

TEST(SteelLaws, BilinearUltimateLawOfClassB) {
  lire_materiaux(bloc_steel_laws("TYPE T_B", "EXPL SERV TITR 's' ELU BILI"));
  // eps_ud = 0.9f x 0.05f; f_ud = 1.08f x 500 / 1.15f = 469.56525; the stress
  // at eps_ud on the inclined branch from (0.00217391, 434.78262) to
  // (0.05, 469.56525) is 465.92888.
  const double eps_ud = 0.0449999995;
  EXPECT_TRUE(Proche(bornes(1010).basse, -eps_ud, 1e-8));
  EXPECT_TRUE(Proche(bornes(1010).haute, eps_ud, 1e-8));
  EXPECT_TRUE(Proche(contrainte(1010, -eps_ud), -465.92888));
  EXPECT_TRUE(Proche(contrainte(1010, -double(0.05f)), -469.56525));
  EXPECT_EQ(contrainte(1010, 0.01), 0.0);
  EXPECT_EQ(type_trou(1010), 2002);
}

TEST(SteelLaws, LinearServiceabilityLaws) {
  lire_materiaux(bloc_steel_laws(""));
  // Characteristic: 200000 x strain, tension limit 300 -> bound -0.0015.
  EXPECT_TRUE(Proche(contrainte(1006, -0.001), -200.0));
  EXPECT_EQ(contrainte(1006, 0.001), 0.0);
  EXPECT_TRUE(Proche(bornes(1006).basse, -0.0015));
  EXPECT_EQ(bornes(1006).haute, ENGINE_NON_DONNE);
  EXPECT_EQ(type_trou(1006), 2002);
  lire_materiaux(bloc_steel_laws("CONF OUI"));
  EXPECT_TRUE(Proche(contrainte(1006, 0.001), 200.0));
  EXPECT_TRUE(Proche(bornes(1006).basse, -0.0015));
  EXPECT_TRUE(Proche(bornes(1006).haute, 0.0015));
  // No compression limit in the quasi-permanent combination.
  EXPECT_EQ(bornes(1004).haute, ENGINE_NON_DONNE);
  // The uncracked laws are the cracked ones.
  EXPECT_TRUE(Proche(bornes(1009).haute, 0.0015));
  EXPECT_TRUE(Proche(contrainte(1007, -0.001), -200.0));
}

TEST(SteelLaws, MechanicalPseudoLaws) {
  lire_materiaux(bloc_steel_laws(""));
  EXPECT_EQ(contrainte(1001, 0.001), 0.001);
  EXPECT_EQ(contrainte(1002, 0.001), 0.0);
  EXPECT_TRUE(Proche(contrainte(1003, 0.001), 0.015));
  EXPECT_EQ(type_trou(1001), 2003);
  EXPECT_EQ(type_trou(1002), 2002);
  EXPECT_EQ(type_trou(1003), 2002);
}

TEST(SteelLaws, LimitStatesOfEachSituation) {
  lire_materiaux(bloc_steel_laws(""));
  EXPECT_EQ(etats_steel_laws("EXPLOITATION_SERVICE"),
            (std::vector<std::int32_t>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010}));
  EXPECT_EQ(etats_steel_laws("CONSTRUCTION"), (std::vector<std::int32_t>{3001, 3002, 3003, 3004, 3006, 3007, 3009, 3010}));
  EXPECT_EQ(etats_steel_laws("ACCIDENT"), (std::vector<std::int32_t>{4011}));
  EXPECT_EQ(etats_steel_laws("SEISME"), (std::vector<std::int32_t>{5011}));
  // Situations of the data: the accidental ones have their ultimate law only.
  lire_materiaux(bloc_steel_laws("", "ACCI TITR 'a'"));
  EXPECT_EQ(etats_steel_laws("ACCIDENT"), (std::vector<std::int32_t>{4011}));
  EXPECT_EQ(contrainte(4011, -0.01), -500.0);
}

TEST(SteelLaws, ElasticPlasticServiceabilityLaws) {
  lire_materiaux(bloc_steel_laws("", "EXPL SERV TITR 's' ELS BILI"));
  // Plateau at fyk (gamma 1) from 500 / 200000 to twice that.
  EXPECT_TRUE(Proche(contrainte(1006, -0.0025), -500.0));
  EXPECT_TRUE(Proche(contrainte(1006, -0.0049), -500.0));
  EXPECT_TRUE(Proche(contrainte(1006, -0.001), -200.0));
  // Tension limit 300 on the elastic branch: 300 / 500 x 0.0025.
  EXPECT_TRUE(Proche(bornes(1006).basse, -0.0015));
  EXPECT_EQ(bornes(1004).haute, ENGINE_NON_DONNE);
  EXPECT_EQ(etats_steel_laws("EXPLOITATION_SERVICE"), (std::vector<std::int32_t>{1001, 1002, 1003, 1004, 1005, 1006, 1010}));
}

TEST(SteelLaws, DataTheEngineWouldRefuseAreCommandErrors) {
  struct Cas {
    std::string donnees;
    std::string message;
  };
  const std::string service = " de la situation EXPLOITATION_SERVICE : ";
  const std::vector<Cas> cas = {
      {bloc_steel_laws("", "EXPL SERV TITR 's' PARA MODU 0 FIN_PARA"), " Loi ELS_QP" + service + "module <= 0"},
      {bloc_steel_laws("", "EXPL SERV TITR 's' ELU BILI PARA COEF ELU BILI CONT 0.9 FIN_PARA"),
       " Loi ELU_DURABLE" + service + "contrainte ultime < limite elastique"},
      {bloc_steel_laws("", "EXPL SERV TITR 's' PARA COEF ELU PARF PART 0 FIN_PARA"),
       " Loi ELU_DURABLE" + service + "contrainte <= 0 ou infinie"},
      {bloc_steel_laws("", "EXPL SERV TITR 's' ELU BILI PARA COEF ELU BILI PART 0 FIN_PARA"),
       " Loi ELU_DURABLE" + service + "contrainte <= 0 ou infinie"},
      // Below eps_y = 0.00217.
      {bloc_steel_laws("", "EXPL SERV TITR 's' PARA DEFO ELU PARF RUPT 0.001 FIN_PARA"),
       " Loi ELU_DURABLE" + service + "deformations non croissantes"},
      {bloc_steel_laws("", "EXPL SERV TITR 's' ELU BILI PARA DEFO ELU BILI RUPT 0.001 FIN_PARA"),
       " Loi ELU_DURABLE" + service + "deformations non croissantes"},
      // eps_ud 0: both bounds at zero.
      {bloc_steel_laws("", "EXPL SERV TITR 's' ELU BILI PARA COEF ELU BILI DEFO 0 FIN_PARA"),
       " Loi ELU_DURABLE" + service + "bornes non croissantes"},
      // 6000 / 1.15 / 200000 is beyond the class A rupture strain 0.025.
      {"MATE ACIE HA500 TITR 'x' FYK 6000 FIN_MATE FIN_",
       " Loi ELU_DURABLE" + service + "deformations non croissantes"},
  };
  for (const Cas& c : cas) {
    reset_all();
    MaterialsRun run(c.donnees);
    EXPECT_TRUE(run.blocks()) << c.donnees;
    EXPECT_TRUE(contient_ligne(run.console(), "      - " + c.message)) << c.donnees << "\n" << run.console();
    EXPECT_EQ(run.console().find("Erreur dans Procedure"), std::string::npos) << c.donnees;
  }
  // A factor above 1 leaves the bilinear law without strain bounds.
  lire_materiaux(bloc_steel_laws("TYPE T_B", "EXPL SERV TITR 's' ELU BILI PARA COEF ELU BILI DEFO 1.5 FIN_PARA"));
  EXPECT_EQ(bornes(1010).basse, ENGINE_NON_DONNE);
  EXPECT_EQ(bornes(1010).haute, ENGINE_NON_DONNE);
}

// A steel strength above 20000 MPa (a tenth of the modulus) is refused as it
// is read, naming the attribute; at the bound itself the ultimate law keeps
// its own refusal (20000 / 1.15 / 200000 beyond the rupture strain).
TEST(SteelLaws, StrengthsAboveTheSteelsBoundAreNamed) {
  const std::string service = " de la situation EXPLOITATION_SERVICE : ";
  verifier_refus({
      {"MATE ACIE HA TITR 'x' FYK 20000 FIN_MATE FIN_", {" Loi ELU_DURABLE" + service + "deformations non croissantes"}},
      {"MATE ACIE HA TITR 'x' FYK 20000.5D0 FIN_MATE FIN_", {" Attribut FYK incorrect : > 20000"}},
      {"MATE ACIE HA TITR 'x' FYK 1.0D30 FIN_MATE FIN_", {" Attribut FYK incorrect : > 20000"}},
      {"MATE CHAR S TITR 'x' FY 1.0D30 FU 510 FIN_MATE FIN_", {" Attribut FY incorrect : > 20000"}},
      {"MATE CHAR S TITR 'x' FY 355 FU 1.0D30 FIN_MATE FIN_", {" Attribut FU incorrect : > 20000"}},
      {"MATE PREC T TITR 'x' FP01 1.0D30 FPK 1860 FIN_MATE FIN_", {" Attribut Fp0_1K incorrect : > 20000"}},
      {"MATE PREC T TITR 'x' FP01 1640 FPK 1.0D30 FIN_MATE FIN_", {" Attribut FpK incorrect : > 20000"}},
  });
}

}  // namespace
}  // namespace kvo::testing
