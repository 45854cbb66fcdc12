// The MATE PREC block: the coefficients of its situations, its laws read back
// from the engine against a Y1860 strand worked by hand (fp0,1k 1640,
// fpk 1860, E 195000, gamma_s 1.15f, so f_pd = 1426.08699 and
// eps_y = 0.00731327), and every message of a refusal.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "materials/concrete_test_support.h"
#include "materials/prestressing_steel.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// The mark of a value not given, as the situations store it. Bounds read back from the engine use
// `ENGINE_NON_DONNE` instead.
constexpr double kNonDonnePrestressingSteel = HUGE_NON_RENSEIGNE<double>;
// The coefficient is a single-precision value, 1.149999976158142 as a double. Dividing by an exact
// 1.15 would give 1426.0869565, which the tight tolerances below would tell apart.
constexpr double kFpd = 1426.0869860874463;        // 1640 / 1.15f
constexpr double kTraction = 1488.0000221729279;   // 0.8f x 1860
// The lower of two limits is kept, one on the proof stress and one on the strength. For this
// strand the proof stress governs.
constexpr double kConstruction = 1426.8000078201294;  // 0.87f x 1640 < 0.77f x 1860 = 1432.2

// Stops the run if T15S or the label is missing. The reference points into the current run's
// registry, so it has to be fetched again after each `lire_materiaux`.
KVO_SITUATION_PRECONTRAINTE_EC& situation_prestressing_steel(std::string_view label) {
  return KVO_PT_SITUATION_PRECONTRAINTE_EC(KVO_GET_PT_SITUATION_MATERIAU("T15S", label));
}

// The cast is not checked at run time: it relies on T15S having been read from a PREC block, as in
// the data of these tests.
KVO_MATERIAU_PRECONTRAINTE_EC& materiau_prestressing_steel() {
  return static_cast<KVO_MATERIAU_PRECONTRAINTE_EC&>(KVO_GET_PT_MATERIAU("T15S"));
}

// The block of T15S with the options, and a SITU sub-block when given.
std::string bloc_prestressing_steel(const std::string& options = "", const std::string& situ = "") {
  // Both strengths come before the options and the SITU sub-block, because a situation is refused
  // while FP01 or FPK is still unknown.
  std::string d = "MATE PREC T15S TITR 'Toron Y1860' FP01 1640 FPK 1860 " + options + "\n";
  if (!situ.empty()) d += "SITU " + situ + " FIN_SITU\n";
  return d + "FIN_MATE FIN_\n";
}

// Without any SITU, the block still ends with five situations, complete with default coefficients.
TEST(PrestressingSteel, DefaultSituationsOfTheBareBlock) {
  lire_materiaux(bloc_prestressing_steel());
  EXPECT_EQ(materiau_prestressing_steel().GET_TYPE_MATERIAU(), 4);
  EXPECT_EQ(materiau_prestressing_steel().KVO_GET_FP0_1K(), 1640.0);
  EXPECT_EQ(materiau_prestressing_steel().KVO_GET_FPK(), 1860.0);
  EXPECT_EQ(VECTOR_NOMBRE(materiau_prestressing_steel().m_les_situations), 5);
  struct Attendu {
    std::string label;
    double traction;
    double gamma;
  };
  // The rows are in the expected storage order, which the loop uses as the order number. Two
  // things vary: construction has its own lower tension limit, and the seismic and accidental
  // situations have a partial coefficient of 1.
  const std::vector<Attendu> attendus = {
      {"EXPLOITATION_SERVICE", kTraction, 1.149999976158142},
      {"EXPLOITATION_INFINIE", kTraction, 1.149999976158142},
      {"CONSTRUCTION", kConstruction, 1.149999976158142},
      {"SEISME", kTraction, 1.0},
      {"ACCIDENT", kTraction, 1.0},
  };
  for (std::size_t i = 0; i < attendus.size(); ++i) {
    const Attendu& a = attendus[i];
    const KVO_SITUATION_PRECONTRAINTE_EC& s = situation_prestressing_steel(a.label);
    EXPECT_EQ(s.GET_NUMERO_ORDRE_SITUATION(), static_cast<std::int32_t>(i + 1)) << a.label;
    // A default situation takes its label as its title.
    EXPECT_EQ(text::trim_right(s.GET_TITRE_SITUATION()), a.label);
    EXPECT_TRUE(Proche(s.SIGMA_LIM_TRACTION_ELS_CAR, a.traction, 1e-14)) << a.label;
    EXPECT_TRUE(Proche(s.SIGMA_LIM_TRACTION_ELS_FRE, a.traction, 1e-14)) << a.label;
    EXPECT_TRUE(Proche(s.SIGMA_LIM_TRACTION_ELS_QP, a.traction, 1e-14)) << a.label;
    // Compression limits are left as not given, which the serviceability test finds again as a
    // missing upper bound in the engine.
    EXPECT_EQ(s.SIGMA_LIM_COMPRESSION_ELS_CAR, kNonDonnePrestressingSteel);
    EXPECT_EQ(s.SIGMA_LIM_COMPRESSION_ELS_FRE, kNonDonnePrestressingSteel);
    EXPECT_EQ(s.SIGMA_LIM_COMPRESSION_ELS_QP, kNonDonnePrestressingSteel);
    EXPECT_TRUE(Proche(s.COEFFICIENT_PARTIEL_ELU, a.gamma, 1e-15)) << a.label;
    EXPECT_EQ(s.MODULE_ELASTICITE, 195000.0);
    // These are 1.1f and 0.9f widened to double, hence the digits after the rounded value.
    EXPECT_TRUE(Proche(s.COEFFICIENT_CONTRAINTE_ULT_BIL_ELU, 1.100000023841858, 1e-15));
    EXPECT_TRUE(Proche(s.COEFFICIENT_DEFORMATION_ADM_BIL_ELU, 0.8999999761581421, 1e-15));
    // 0.02f / 0.9f in single precision.
    EXPECT_TRUE(Proche(s.EPSILON_RUPTURE_BIL_ELU, 0.02222222276031971, 1e-15));
    // The default PP stresses are the proof stress itself, not divided by the partial coefficient.
    // Compression is stored with a negative sign.
    EXPECT_EQ(s.SIGMA_LIM_TRACTION_PP_ELU, 1640.0);
    EXPECT_EQ(s.SIGMA_LIM_COMPRESSION_PP_ELU, -1640.0);
    EXPECT_EQ(s.TYPE_LOI_ELU, 4);
    EXPECT_EQ(s.TYPE_LOI_ELS, 1);
  }
}

TEST(PrestressingSteel, ModulusOfTheTendon) {
  struct Cas {
    std::string type;
    std::int32_t code;
    double module;
  };
  // Wires and bars share one modulus and strands have a lower one. The situation checked is a
  // default one, so the modulus must have followed the tendon type given in the block.
  for (const Cas& c : std::vector<Cas>{{"TYPE TORO", 1, 195000.0}, {"TYPE FIL", 2, 205000.0},
                                       {"TYPE BARR", 3, 205000.0}}) {
    lire_materiaux(bloc_prestressing_steel(c.type));
    EXPECT_EQ(materiau_prestressing_steel().TYPE_CABLE, c.code) << c.type;
    EXPECT_EQ(situation_prestressing_steel("CONSTRUCTION").MODULE_ELASTICITE, c.module) << c.type;
  }
  // The table counts from 0 while the type codes count from 1, so FIL with code 2 is at index 1.
  // Its entry is padded to five characters.
  EXPECT_EQ(KVO_PAR_TYPE_CABLE[1], "FIL  ");
}

TEST(PrestressingSteel, ParametersMultiplyTheProofStress) {
  lire_materiaux(bloc_prestressing_steel("", "EXPL SERV TITR 's' PARA COEF ELS CARA TRAC 0.75 FIN_PARA"));
  const KVO_SITUATION_PRECONTRAINTE_EC& s = situation_prestressing_steel("EXPLOITATION_SERVICE");
  // 0.75 x 1640 = 1230. A given coefficient applies to the proof stress, whereas the default 0.8f
  // applies to the strength of 1860. As 0.75 is exact in binary, plain equality holds.
  EXPECT_EQ(s.SIGMA_LIM_TRACTION_ELS_CAR, 1230.0);
  // Only the characteristic limit was given, so the quasi-permanent one keeps its default.
  EXPECT_TRUE(Proche(s.SIGMA_LIM_TRACTION_ELS_QP, kTraction, 1e-14));
  // Both PP stresses may be given with the plateau law; they change no law.
  lire_materiaux(bloc_prestressing_steel("", "EXPL SERV TITR 's' PARA CONT ELU PARF TRAC 1000 CONT ELU PARF COMP 0 FIN_PARA"));
  EXPECT_EQ(situation_prestressing_steel("EXPLOITATION_SERVICE").SIGMA_LIM_TRACTION_PP_ELU, 1000.0);
  // The stress of 1000 is stored in the situation, yet the engine's law still has no lower bound.
  EXPECT_EQ(bornes(1010).basse, ENGINE_NON_DONNE);
}

TEST(PrestressingSteel, PlateauUltimateLaw) {
  lire_materiaux(bloc_prestressing_steel());
  // Tension is negative in the engine. At a strain of 0.01 the elastic stress would be 1950, above
  // f_pd, so both signs are on the plateau.
  EXPECT_TRUE(Proche(contrainte(1010, -0.01), -kFpd));
  EXPECT_TRUE(Proche(contrainte(1010, 0.01), kFpd));
  // Elastic branch, compression carried: 195000 x 0.005.
  EXPECT_TRUE(Proche(contrainte(1010, 0.005), 975.0));
  // This law has no strain limit on either side, in contrast to the bilinear one, which ends at
  // eps_ud.
  EXPECT_EQ(bornes(1010).basse, ENGINE_NON_DONNE);
  EXPECT_EQ(bornes(1010).haute, ENGINE_NON_DONNE);
  EXPECT_EQ(type_trou(1010), 2000);
  // Accidental: gamma 1, plateau at 1640.
  EXPECT_TRUE(Proche(contrainte(4011, -0.01), -1640.0));
}

TEST(PrestressingSteel, BilinearUltimateLaw) {
  lire_materiaux(bloc_prestressing_steel("", "EXPL SERV TITR 's' ELU BILI"));
  // f_ud = 1.1f x 1640 / 1.15f = 1568.69572 at eps_uk; eps_ud = 0.9f eps_uk
  // = 0.02, where the inclined branch from (0.00731327, 1426.08699) gives
  // 1547.43948.
  const double eps_uk = 0.02222222276031971;
  // The stress is read at eps_uk, where the inclined branch reaches its ultimate value, although
  // the bounds checked below already end at eps_ud.
  EXPECT_TRUE(Proche(contrainte(1010, -eps_uk), -1568.69572));
  // The slope is (1568.69572 - 1426.08699) / (0.02222222 - 0.00731327), about 9565. Over the
  // remaining strain of 0.01268673 it adds 121.35 to f_pd, which gives 1547.44.
  EXPECT_TRUE(Proche(contrainte(1010, 0.02), 1547.43948));
  // The bounds are 0.9f x eps_uk. The product of the rounded values falls just short of 0.02, and
  // the wider tolerance of 1e-8 allows for the digits written here.
  EXPECT_TRUE(Proche(bornes(1010).basse, -0.01999999995, 1e-8));
  EXPECT_TRUE(Proche(bornes(1010).haute, 0.01999999995, 1e-8));
  EXPECT_EQ(type_trou(1010), 2000);
}

TEST(PrestressingSteel, ServiceabilityLaws) {
  lire_materiaux(bloc_prestressing_steel());
  // Tension limit 0.8f x 1860 -> -1488 / 195000; no compression limit.
  EXPECT_TRUE(Proche(bornes(1006).basse, -0.007630769344476553));
  // No compression limit was set in the situation, so the engine receives none for the positive
  // side.
  EXPECT_EQ(bornes(1006).haute, ENGINE_NON_DONNE);
  // Elastic stress, 195000 x 0.001.
  EXPECT_TRUE(Proche(contrainte(1006, 0.001), 195.0));
  // The construction situation has the lower tension limit: 1426.8 / 195000 = 0.00731692.
  EXPECT_TRUE(Proche(bornes(3004).basse, -0.007316923117026305));
  EXPECT_TRUE(Proche(bornes(1009).basse, -0.007630769344476553));
  EXPECT_EQ(type_trou(1006), 2000);
  // Mechanical laws: unit (2003), zero (2000), 15 x strain (2000).
  EXPECT_EQ(contrainte(1001, 0.001), 0.001);
  EXPECT_EQ(contrainte(1002, 0.001), 0.0);
  // This law multiplies the strain by 15 and does not use the modulus, so 0.001 gives 0.015.
  EXPECT_TRUE(Proche(contrainte(1003, 0.001), 0.015));
  EXPECT_EQ(type_trou(1001), 2003);
  EXPECT_EQ(type_trou(1002), 2000);
  EXPECT_EQ(type_trou(1003), 2000);
}

TEST(PrestressingSteel, ElasticPlasticServiceabilityLaws) {
  lire_materiaux(bloc_prestressing_steel("", "EXPL SERV TITR 's' ELS BILI"));
  // Plateau at fp0,1k up to 2 x 1640 / 195000 = 0.0168205.
  EXPECT_TRUE(Proche(contrainte(1006, -0.012), -1640.0));
  // The strain is just inside the end of the plateau at 0.0168205, so the stress must still be the
  // full proof stress.
  EXPECT_TRUE(Proche(contrainte(1006, -0.0168), -1640.0));
  // 195000 x 0.004 = 780 is below 1640, so the point is on the elastic branch. Yielding begins at
  // 1640 / 195000 = 0.00841.
  EXPECT_TRUE(Proche(contrainte(1006, -0.004), -780.0));
  // 1488 lies on the elastic branch: 1488 / 195000.
  EXPECT_TRUE(Proche(bornes(1006).basse, -0.007630769344476553));
  EXPECT_EQ(bornes(1006).haute, ENGINE_NON_DONNE);
  // With the elastic-plastic law, 1007, 1008 and 1009 are absent, while the linear default of the
  // bare block has them.
  EXPECT_EQ(etats("T15S", "EXPLOITATION_SERVICE"),
            (std::vector<std::int32_t>{1001, 1002, 1003, 1004, 1005, 1006, 1010}));
}

TEST(PrestressingSteel, LimitStatesOfEachSituation) {
  lire_materiaux(bloc_prestressing_steel());
  EXPECT_EQ(etats("T15S", "EXPLOITATION_SERVICE"),
            (std::vector<std::int32_t>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010}));
  // The thousands give the situation code. Construction goes without the numbers 5 and 8 that the
  // service situation has.
  EXPECT_EQ(etats("T15S", "CONSTRUCTION"), (std::vector<std::int32_t>{3001, 3002, 3003, 3004, 3006, 3007, 3009, 3010}));
  // The accidental and seismic situations carry a single ultimate limit state, numbered 11 and not
  // 10, and no serviceability law.
  EXPECT_EQ(etats("T15S", "ACCIDENT"), (std::vector<std::int32_t>{4011}));
  EXPECT_EQ(etats("T15S", "SEISME"), (std::vector<std::int32_t>{5011}));
}

TEST(PrestressingSteel, AfterAStructuralSteel) {
  // The structural steel is read first so that the strand becomes material 2. Laws written under a
  // fixed material number would go unnoticed in the other tests, where the strand is alone.
  lire_materiaux("MATE CHAR S355 TITR 'Acier S355' FY 355 FU 510 FIN_MATE\n"
       "MATE PREC T15S TITR 'Toron Y1860' FP01 1640 FPK 1860 TYPE TORO\n"
       "SITU CONS TITR 'Mise en tension' ELS BILI FIN_SITU FIN_MATE FIN_\n");
  EXPECT_EQ(KVO_GET_PT_MATERIAU("S355").GET_NUMERO_MATERIAU_SC2(), 1);
  EXPECT_EQ(materiau_prestressing_steel().GET_NUMERO_MATERIAU_SC2(), 2);
  const KVO_SITUATION_PRECONTRAINTE_EC& c = situation_prestressing_steel("CONSTRUCTION");
  // A situation given in the data is stored first and the missing defaults are appended after it,
  // so the service situation moves from order 1 to order 2.
  EXPECT_EQ(c.GET_NUMERO_ORDRE_SITUATION(), 1);
  EXPECT_EQ(text::trim_right(c.GET_TITRE_SITUATION()), "Mise en tension");
  EXPECT_EQ(situation_prestressing_steel("EXPLOITATION_SERVICE").GET_NUMERO_ORDRE_SITUATION(), 2);
  // The strand's laws are those of material 2: the construction plateau at
  // 1640 and its tension bound 0.87f x 1640 / 195000.
  EXPECT_TRUE(Proche(contrainte(3006, -0.012, 2), -1640.0));
  // The bound is the same as for a strand on its own: neither the ELS BILI law nor the other
  // material changes the construction limit.
  EXPECT_TRUE(Proche(bornes(3004, 2).basse, -0.007316923117026305));
  // The same limit state number under material 1 must answer with the structural steel's law; the
  // strand would give 1426.09 at this strain.
  EXPECT_TRUE(Proche(contrainte(1010, 0.01, 1), 409.42153));
}

TEST(PrestressingSteel, Messages) {
  // The engine data messages share this middle part, placed between the name of the law and the
  // reason.
  const std::string service = " de la situation EXPLOITATION_SERVICE : ";
  // FP01 and FPK are left out of this heading so that cases can omit, repeat or spoil either of
  // them.
  const std::string entete = "MATE PREC T15S TITR 'x' ";
  // Each case pairs a data text with the messages expected from it, and some need two from one
  // reading. Equal strengths are refused as well as reversed ones, and TYPE after a SITU counts as
  // a repetition even when it is the first TYPE of the block. In the last group the words are
  // valid but the resulting law is not: a CONT coefficient of 0.5 makes the ultimate stress 0.5 x
  // 1640 = 820 before division, below the proof stress of 1640.
  const std::vector<CasRefus> cas = {
      {entete + "FP01 0 FPK 1860 FIN_MATE FIN_", {" Attribut Fp0_1K incorrect : <=0"}},
      {entete + "FP01 1640 FPK -5 FIN_MATE FIN_", {" Attribut FpK incorrect : <=0"}},
      {entete + "FP01 1640 FP01 1600 FIN_MATE FIN_", {"Repetition interdite du mot clef:FP01"}},
      {entete + "FPK 1860 SITU CONS TITR 'c' FIN_SITU FIN_MATE FIN_",
       {"FP0.1K doit etre renseigne avant l option Situation"}},
      {entete + "FP01 1640 SITU CONS TITR 'c' FIN_SITU FIN_MATE FIN_",
       {"FPK doit etre renseigne avant l option Situation"}},
      {entete + "FIN_MATE FIN_", {"FP0_: non renseigne(e)", "FPK: non renseigne(e)"}},
      {entete + "FP01 1860 FPK 1860 FIN_MATE FIN_", {"fp0_1k >= Fpk"}},
      // FP0_1K is not FP01; FILS is not FIL.
      {entete + "FP0_1K 1640 FIN_MATE FIN_", {" Mot clef  FP0_ incorrect dans ce contexte"}},
      {bloc_prestressing_steel("TYPE FILS"), {" Mot clef  FILS incorrect dans ce contexte"}},
      {bloc_prestressing_steel("SITU CONS TITR 'c' FIN_SITU TYPE FIL"), {"Repetition interdite du mot clef:TYPE"}},
      {bloc_prestressing_steel("TYPE FIL TYPE BARR"), {"Repetition interdite du mot clef:TYPE"}},
      // The repetition of a situation_prestressing_steel word is found before its position.
      {bloc_prestressing_steel("", "CONS CONS"), {"Repetition interdite du mot clef:CONS", "situation incorrectement definie"}},
      {bloc_prestressing_steel("", "TITR 's' CONS"), {"situation incorrectement definie"}},
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' ELU BILI ELU PARF"), {"Repetition interdite du mot clef:ELU"}},
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' ELS LINE ELS BILI"), {"Repetition interdite du mot clef:ELS"}},
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' ELS PARF"), {" Mot clef  PARF incorrect dans ce contexte"}},
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' ELU BILI PARA CONT ELU PARF TRAC 1000 FIN_PARA"),
       {" incompatibilite avec le type de loi ELU  :  BILINEAIRE"}},
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' PARA COEF ELU BILI CONT 1.2 FIN_PARA"),
       {"incompatibilite avec le type de loi ELU  : PARFAITE"}},
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' PARA DEFO ELU PARF RUPT 0.02 FIN_PARA"),
       {" Mot clef  DEFO_ELU _PARF_RUPT incorrect dans ce contexte"}},
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' PARA CONT ELU PARF COMP -1640 FIN_PARA"), {"Valeur attribut CONT incorrecte:  <0"}},
      {bloc_prestressing_steel("", "EXPL SERV"), {"Titre: non renseigne(e)"}},
      // Data the engine would refuse.
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' PARA MODU 0 FIN_PARA"), {" Loi ELS_QP" + service + "module <= 0"}},
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' ELU BILI PARA COEF ELU BILI CONT 0.5 FIN_PARA"),
       {" Loi ELU_DURABLE" + service + "contrainte ultime < limite elastique"}},
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' ELU BILI PARA COEF ELU BILI PART 0 FIN_PARA"),
       {" Loi ELU_DURABLE" + service + "contrainte <= 0 ou infinie"}},
      {bloc_prestressing_steel("", "EXPL SERV TITR 's' PARA COEF ELU PARF PART 0 FIN_PARA"),
       {" Loi ELU_DURABLE" + service + "contrainte <= 0 ou infinie"}},
  };
  verifier_refus(cas);
}

}  // namespace
}  // namespace kvo::testing
