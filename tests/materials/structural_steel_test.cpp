// The MATE CHAR block: the coefficients of its situations, its laws read back
// from the engine against an S355 worked by hand (fy 355, fu 510, E 210000,
// gamma 1, eps_u = 15 x 355 / 210000 = 0.0253571), and every message of a
// refusal.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "materials/concrete_test_support.h"
#include "materials/structural_steel.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// Both strains carry full double precision because the rupture strains are compared with a
// tolerance of 1e-15; the rounded 0.0253571 would not pass.
constexpr double kEpsU = 0.025357142857142856;  // 15 x 355 / 210000
constexpr double kEpsY = 0.0016904761904761906;  // 355 / 210000

// Looks the situation up by its label in S355 and casts it to the structural steel's own type, so
// the material read must be a MATE CHAR block named S355. The tests fetch the reference again
// after each reading instead of keeping one across two.
KVO_SITUATION_ACIER_CHARPENTE& situation_structural_steel(std::string_view label) {
  return KVO_PT_SITUATION_ACIER_CHARPENTE(KVO_GET_PT_SITUATION_MATERIAU("S355", label));
}

// The block of S355 and a SITU sub-block when given.
std::string bloc_structural_steel(const std::string& situ = "", const std::string& resistances = "FY 355 FU 510") {
  // The strengths are written before any SITU, since the reader refuses a situation that comes
  // before FY and FU.
  std::string d = "MATE CHAR S355 TITR 'Acier S355' " + resistances + "\n";
  // An empty situ writes no sub-block at all, so the situations are then the default ones.
  if (!situ.empty()) d += "SITU " + situ + " FIN_SITU\n";
  return d + "FIN_MATE FIN_\n";
}

TEST(StructuralSteel, DefaultSituationsOfTheBareBlock) {
  lire_materiaux(bloc_structural_steel());
  const KVO_MATERIAU& m = KVO_GET_PT_MATERIAU("S355");
  EXPECT_EQ(m.GET_TYPE_MATERIAU(), 6);
  EXPECT_EQ(VECTOR_NOMBRE(m.m_les_situations), 5);
  // The position in this list is the expected order number. SEISME is fourth and ACCIDENT fifth,
  // although their limit-state codes run the other way: 5011 for SEISME and 4011 for ACCIDENT.
  const std::vector<std::string> labels = {"EXPLOITATION_SERVICE", "EXPLOITATION_INFINIE", "CONSTRUCTION", "SEISME",
                                           "ACCIDENT"};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const KVO_SITUATION_ACIER_CHARPENTE& s = situation_structural_steel(labels[i]);
    EXPECT_EQ(s.GET_NUMERO_ORDRE_SITUATION(), static_cast<std::int32_t>(i + 1)) << labels[i];
    // A situation that the data do not give takes its own label as title, while the material's
    // title is carried into each of the five.
    EXPECT_EQ(text::trim_right(s.GET_TITRE_SITUATION()), labels[i]);
    EXPECT_EQ(text::trim_right(s.GET_TITRE_MATERIAU()), "Acier S355");
    for (const double limite : {s.SIGMA_LIM_TRACTION_ELS_CAR, s.SIGMA_LIM_COMPRESSION_ELS_CAR,
                                s.SIGMA_LIM_TRACTION_ELS_QP, s.SIGMA_LIM_COMPRESSION_ELS_QP,
                                s.SIGMA_LIM_TRACTION_ELS_FRE, s.SIGMA_LIM_COMPRESSION_ELS_FRE})
      EXPECT_EQ(limite, 355.0) << labels[i];
    EXPECT_EQ(s.COEFFICIENT_PARTIEL_ELU, 1.0);
    EXPECT_EQ(s.MODULE_ELASTICITE, 210000.0);
    // The ultimate stress coefficient is fu / fy = 510 / 355, so it follows the strengths of the
    // block, unlike the partial factor of 1.
    EXPECT_TRUE(Proche(s.COEFFICIENT_CONTRAINTE_ULT_BIL_ELU, 1.4366197183098592, 1e-15));
    EXPECT_EQ(s.COEFFICIENT_DEFORMATION_ADM_BIL_ELU, 1.0);
    EXPECT_TRUE(Proche(s.EPSILON_RUPTURE_BIL_ELU, kEpsU, 1e-15));
    EXPECT_TRUE(Proche(s.EPSILON_RUPTURE_PP_ELU, kEpsU, 1e-15));
    // Without an ELU word the ultimate law is the bilinear one (2); the serviceability law is
    // linear (1).
    EXPECT_EQ(s.TYPE_LOI_ELU, 2);
    EXPECT_EQ(s.TYPE_LOI_ELS, 1);
  }
}

TEST(StructuralSteel, ParametersOverrideTheDefaults) {
  // A data real is single precision: 0.8f x 355.
  lire_materiaux(bloc_structural_steel("EXPL SERV TITR 's' PARA COEF ELS CARA TRAC 0.8 FIN_PARA"));
  const KVO_SITUATION_ACIER_CHARPENTE& s = situation_structural_steel("EXPLOITATION_SERVICE");
  // In single precision 0.8 is 0.800000011920929, which makes the limit 284.0000042; a comparison
  // with 284 would fail at this tolerance.
  EXPECT_TRUE(Proche(s.SIGMA_LIM_TRACTION_ELS_CAR, 284.0000042319298, 1e-12));
  // The factor touches the characteristic tension limit alone: compression and the other
  // combinations stay at fy.
  EXPECT_EQ(s.SIGMA_LIM_COMPRESSION_ELS_CAR, 355.0);
  EXPECT_EQ(s.SIGMA_LIM_TRACTION_ELS_QP, 355.0);
  EXPECT_EQ(s.SIGMA_LIM_TRACTION_ELS_FRE, 355.0);
  // A situation given in the data keeps the order number of the default one with the same label.
  EXPECT_EQ(s.GET_NUMERO_ORDRE_SITUATION(), 1);

  // The rupture strains keep E = 210000.
  lire_materiaux(bloc_structural_steel("CONS TITR 'c' PARA MODU 200000 FIN_PARA"));
  const KVO_SITUATION_ACIER_CHARPENTE& c = situation_structural_steel("CONSTRUCTION");
  EXPECT_EQ(c.MODULE_ELASTICITE, 200000.0);
  // With the modulus of the data the strain would be 15 x 355 / 200000 = 0.026625, so this check
  // tells the two moduli apart.
  EXPECT_TRUE(Proche(c.EPSILON_RUPTURE_BIL_ELU, kEpsU, 1e-15));
  EXPECT_TRUE(Proche(c.EPSILON_RUPTURE_PP_ELU, kEpsU, 1e-15));
  // A parameter belongs to the situation whose sub-block holds it; the others keep the default.
  EXPECT_EQ(situation_structural_steel("EXPLOITATION_SERVICE").MODULE_ELASTICITE, 210000.0);
}

// The strengths may come in either order, and fu equal to fy is accepted: only fy above fu is
// refused. With 355 for both, the block still gets its five situations.
TEST(StructuralSteel, StrengthsInEitherOrderAndEqual) {
  for (const std::string resistances : {"FU 510 FY 355", "FY 355 FU 355", "FU 355 FY 355"}) {
    lire_materiaux(bloc_structural_steel("", resistances));
    const auto& m = static_cast<const KVO_MATERIAU_ACIER_CHARPENTE&>(KVO_GET_PT_MATERIAU("S355"));
    EXPECT_EQ(m.FY, 355.0) << resistances;
    EXPECT_EQ(VECTOR_NOMBRE(m.m_les_situations), 5) << resistances;
  }
}

TEST(StructuralSteel, BilinearUltimateLaw) {
  lire_materiaux(bloc_structural_steel());
  // From (eps_y, 355) up to (eps_u, 510); at 0.01:
  // 355 + (0.01 - eps_y) / (eps_u - eps_y) x 155 = 409.42153.
  EXPECT_TRUE(Proche(contrainte(1010, kEpsY), 355.0));
  // The slope of the second branch is 155 / 0.0236667 = 6549.3 MPa, and 0.01 lies 0.0083095 past
  // eps_y, which adds 54.42 to 355.
  EXPECT_TRUE(Proche(contrainte(1010, 0.01), 409.42153));
  // Tension is negative. The law is the same in both directions, whereas unconfined reinforcing
  // bars carry no compression.
  EXPECT_TRUE(Proche(contrainte(1010, -0.01), -409.42153));
  // Below eps_y the law is elastic: 210000 x 0.001.
  EXPECT_TRUE(Proche(contrainte(1010, 0.001), 210.0));
  // sigma_ud is f_ud: the bounds are the rupture strains.
  EXPECT_TRUE(Proche(bornes(1010).basse, -kEpsU, 1e-9));
  EXPECT_TRUE(Proche(bornes(1010).haute, kEpsU, 1e-9));
  EXPECT_EQ(type_trou(1010), 2001);
  EXPECT_EQ(type_trou(4011), 2001);
}

// ELU PARF replaces the default bilinear law, and fu no longer sets the end of the branch: the
// stress at eps_u is 358.55 instead of 510. The strain bounds remain the rupture strains on both
// sides.
TEST(StructuralSteel, NearPlasticUltimateLaw) {
  lire_materiaux(bloc_structural_steel("EXPL SERV TITR 's' ELU PARF"));
  // The plateau rises from 355 at eps_y to 1.01 x 355 at eps_u.
  EXPECT_TRUE(Proche(contrainte(1010, kEpsU), 358.55));
  EXPECT_TRUE(Proche(contrainte(1010, -kEpsU), -358.55));
  EXPECT_TRUE(Proche(contrainte(1010, kEpsY), 355.0));
  EXPECT_TRUE(Proche(bornes(1010).basse, -kEpsU, 1e-9));
  EXPECT_TRUE(Proche(bornes(1010).haute, kEpsU, 1e-9));
  EXPECT_EQ(type_trou(1010), 2001);
}

TEST(StructuralSteel, ServiceabilityAndMechanicalLaws) {
  lire_materiaux(bloc_structural_steel());
  // Linear both ways, limits 355 -> bounds -/+ 355 / 210000.
  EXPECT_TRUE(Proche(contrainte(1006, 0.001), 210.0));
  EXPECT_TRUE(Proche(contrainte(1006, -0.001), -210.0));
  EXPECT_TRUE(Proche(bornes(1006).basse, -kEpsY));
  EXPECT_TRUE(Proche(bornes(1006).haute, kEpsY));
  // The quasi-permanent law is bounded in compression too; for the reinforcing steel that bound is
  // not given.
  EXPECT_TRUE(Proche(bornes(1004).haute, kEpsY));
  EXPECT_EQ(type_trou(1006), 2001);
  // The three mechanical laws return the strain itself as stress. For the reinforcing steel the
  // second gives 0 and the third 15 times the strain.
  for (const std::int32_t etat : {1001, 1002, 1003}) {
    EXPECT_TRUE(Proche(contrainte(etat, 0.002), 0.002)) << etat;
    EXPECT_EQ(type_trou(etat), 2001) << etat;
  }
}

// The first digit of a code is the situation and the rest the limit state: 1010 is the durable
// ultimate law in service, 3010 the same in construction. Construction has no frequent law, hence
// no 3005, and the accidental and seismic situations have their ultimate law only.
TEST(StructuralSteel, LimitStatesOfEachSituation) {
  lire_materiaux(bloc_structural_steel());
  EXPECT_EQ(etats("S355", "EXPLOITATION_SERVICE"),
            (std::vector<std::int32_t>{1001, 1002, 1003, 1004, 1005, 1006, 1010}));
  EXPECT_EQ(etats("S355", "CONSTRUCTION"), (std::vector<std::int32_t>{3001, 3002, 3003, 3004, 3006, 3010}));
  EXPECT_EQ(etats("S355", "ACCIDENT"), (std::vector<std::int32_t>{4011}));
  EXPECT_EQ(etats("S355", "SEISME"), (std::vector<std::int32_t>{5011}));
  // Giving the seismic situation in the data adds no limit state to those of the default one.
  lire_materiaux(bloc_structural_steel("SEIS TITR 'sismique'"));
  EXPECT_EQ(etats("S355", "SEISME"), (std::vector<std::int32_t>{5011}));
}

TEST(StructuralSteel, Messages) {
  // Middle part of the law refusals, between the law's name and the reason, as in " Loi ELS_QP de
  // la situation EXPLOITATION_SERVICE : module <= 0".
  const std::string service = " de la situation EXPLOITATION_SERVICE : ";
  // Advanced parameters must fit the ELU law in force, which is bilinear when no ELU word is
  // given; DEFO ELU PARF is therefore refused even though the data name no law. CONT is refused
  // under the bilinear law as well, while the reinforcing steel accepts it. When both strengths
  // are missing, each has its own message.
  const std::vector<CasRefus> cas = {
      {bloc_structural_steel("", "FY 0 FU 510"), {" Attribut FY incorrect : <=0"}},
      {bloc_structural_steel("", "FY 355 FU -1"), {" Attribut FU incorrect : <=0"}},
      {bloc_structural_steel("", "FU 300 FY 355"), {" Fy > Fu "}},
      {bloc_structural_steel("", "FY 355 FU 300"), {" Fy > Fu "}},
      {bloc_structural_steel("", "FY 355 FY 360"), {"Repetition interdite du mot clef:FY"}},
      {"MATE CHAR S355 TITR 'x' FU 510 SITU CONS TITR 'c' FIN_SITU FIN_MATE FIN_",
       {"FY doit etre renseigne avant l option Situation"}},
      {"MATE CHAR S355 TITR 'x' SITU CONS TITR 'c' FIN_SITU FIN_MATE FIN_",
       {"FY doit etre renseigne avant l option Situation", "FU doit etre renseigne avant l option Situation"}},
      {"MATE CHAR S355 TITR 'x' FIN_MATE FIN_", {"Fy: non renseigne(e)", "Fu: non renseigne(e)"}},
      {"MATE CHAR S355 FY 355 FU 510 FIN_MATE FIN_", {"Titre: non renseigne(e)"}},
      // FYK is not FY; the kind has no ELS nor SECT keyword.
      {bloc_structural_steel("", "FYK 355"), {" Mot clef  FYK  incorrect dans ce contexte"}},
      {bloc_structural_steel("", "FY 355 FU 510 SECT PIEU"), {" Mot clef  SECT incorrect dans ce contexte"}},
      {bloc_structural_steel("EXPL SERV TITR 's' ELS LINE"), {" Mot clef  ELS  incorrect dans ce contexte"}},
      {bloc_structural_steel("EXPL SERV TITR 's' ELU BILI ELU PARF"), {"Repetition interdite du mot clef:ELU"}},
      {bloc_structural_steel("EXPL SERV TITR 's' ELU LINE"), {" Mot clef  LINE incorrect dans ce contexte"}},
      {bloc_structural_steel("TITR 's' CONS"), {"situation incorrectement definie"}},
      {"MATE CHAR S355 TITR 'x' FY 355 FU 510 SITU CONS TITR 'a' FIN_SITU SITU CONS TITR 'b' FIN_SITU "
       "FIN_MATE FIN_",
       {"Situation deja definie"}},
      {bloc_structural_steel("EXPL SERV TITR 's' PARA DEFO ELU PARF RUPT 0.02 FIN_PARA"),
       {" incompatibilite avec le type de loi ELU  :  BILINEAIRE"}},
      {bloc_structural_steel("EXPL SERV TITR 's' ELU PARF PARA COEF ELU BILI PART 1.1 FIN_PARA"),
       {"incompatibilite avec le type de loi ELU  : PARFAITE"}},
      {bloc_structural_steel("PARA MODU 1 FIN_PARA"),
       {"La Situation de projet doit etre renseignee avant de définir les parametres avances"}},
      {bloc_structural_steel("EXPL SERV TITR 's' PARA COEF ELS QUAS TRAC -0.5 FIN_PARA"), {"Valeur attribut COEF incorrecte:  <0"}},
      {bloc_structural_steel("EXPL SERV TITR 's' ELU BILI PARA COEF ELU BILI CONT 1.2 FIN_PARA"),
       {" Mot clef  COEF_ELU _BILI_CONT incorrect dans ce contexte"}},
      {bloc_structural_steel("EXPL SERV"), {"Titre: non renseigne(e)"}},
      // Data the engine would refuse.
      {bloc_structural_steel("EXPL SERV TITR 's' PARA MODU 0 FIN_PARA"), {" Loi ELS_QP" + service + "module <= 0"}},
      {bloc_structural_steel("EXPL SERV TITR 's' PARA COEF ELU BILI PART 0 FIN_PARA"),
       {" Loi ELU_DURABLE" + service + "contrainte <= 0 ou infinie"}},
      {bloc_structural_steel("EXPL SERV TITR 's' ELU PARF PARA COEF ELU PARF PART 0 FIN_PARA"),
       {" Loi ELU_DURABLE" + service + "contrainte <= 0 ou infinie"}},
      // Below eps_y = 0.00169.
      {bloc_structural_steel("EXPL SERV TITR 's' PARA DEFO ELU BILI RUPT 0.001 FIN_PARA"),
       {" Loi ELU_DURABLE" + service + "deformations non croissantes"}},
  };
  verifier_refus(cas);
}

}  // namespace
}  // namespace kvo::testing
