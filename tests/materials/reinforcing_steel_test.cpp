// The MATE ACIE block: the defaults of its situations against the EC2 values
// worked by hand (single-precision constants), and every message of a
// refusal.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "materials/concrete_test_support.h"
#include "materials/reinforcing_steel.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// Feeds small data texts to the reader of the steel block, then checks the situations it leaves
// behind or the message it gives on a refusal. bloc_reinforcing_steel writes the text,
// lire_materiaux reads it, and situation_acier fetches one situation by material name and label,
// so the read has to come before the fetch. The refusal tests go through
// verifier_reinforcing_steel instead, which runs one text per case and searches both the console
// and the error file. Many expected values are floats widened to double: with 0.0003 in place of
// 0.0003f the exact comparisons would fail.
constexpr double kNonDonneReinforcingSteel = HUGE_NON_RENSEIGNE<double>;

// Takes the long label, such as EXPLOITATION_SERVICE, and not the data words EXPL SERV that open
// the sub-block. The default name matches the one bloc_reinforcing_steel writes.
KVO_SITUATION_ACIER_EC& situation_acier(std::string_view label, std::string_view nom = "HA500") {
  return KVO_PT_SITUATION_ACIER_EC(KVO_GET_PT_SITUATION_MATERIAU(nom, label));
}

// The block of HA500 with the options, and a SITU sub-block when given.
std::string bloc_reinforcing_steel(const std::string& options, const std::string& situ_reinforcing_steel = "") {
  // FYK goes before the options and the sub-block because a SITU met before FYK is refused, as
  // MessagesOfTheBlock checks.
  std::string d = "MATE ACIE HA500 TITR 'Acier' FYK 500 " + options + "\n";
  // An empty argument writes no SITU at all, which leaves the five situations to their defaults;
  // an empty SITU ... FIN_SITU pair would be a different input.
  if (!situ_reinforcing_steel.empty()) d += "SITU " + situ_reinforcing_steel + " FIN_SITU\n";
  return d + "FIN_MATE FIN_\n";
}

// With no option and no SITU, the block must still yield all five situations, complete with
// titles, order numbers, limits and laws.
TEST(ReinforcingSteel, DefaultSituationsOfTheBareBlock) {
  lire_materiaux(bloc_reinforcing_steel(""));
  const KVO_MATERIAU& m = KVO_GET_PT_MATERIAU("HA500");
  EXPECT_EQ(m.GET_TYPE_MATERIAU(), ACIER_PASSIF);
  EXPECT_EQ(VECTOR_NOMBRE(m.m_les_situations), 5);
  // The position in this list is the expected order number minus one. SEISME comes before ACCIDENT
  // here, the reverse of their situation codes, so the two numberings must not be mixed.
  const std::vector<std::string> labels = {"EXPLOITATION_SERVICE", "EXPLOITATION_INFINIE", "CONSTRUCTION", "SEISME",
                                           "ACCIDENT"};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const KVO_SITUATION_ACIER_EC& s = situation_acier(labels[i]);
    EXPECT_EQ(s.GET_NUMERO_ORDRE_SITUATION(), static_cast<std::int32_t>(i + 1)) << labels[i];
    // A default situation takes its own label as title, while the material title comes from TITR.
    // trim_right keeps blank padding out of the comparison.
    EXPECT_EQ(text::trim_right(s.GET_TITRE_SITUATION()), labels[i]);
    EXPECT_EQ(text::trim_right(s.GET_TITRE_MATERIAU()), "Acier");
    // Indices 0 to 2 are the two service situations and construction; 3 and 4 are SEISME and
    // ACCIDENT, which get no crack width and a partial factor of 1.
    const bool durable = i < 3;
    // 0.3 mm for X0 and BA; nothing for the accidental situations.
    const double largeur = durable ? double(0.0003f) : kNonDonneReinforcingSteel;
    EXPECT_EQ(s.OUVERTURE_FISSURE_FREQUENTE, largeur) << labels[i];
    EXPECT_EQ(s.OUVERTURE_FISSURE_QUASI_PERMANENTE, largeur) << labels[i];
    // min(0.8 x 500, 300): the fatigue cap; widths allow 300.0000142.
    EXPECT_EQ(s.SIGMA_LIM_TRACTION_ELS_CAR, 300.0) << labels[i];
    EXPECT_EQ(s.SIGMA_LIM_COMPRESSION_ELS_CAR, 300.0) << labels[i];
    // The crack width alone would give 1e6 x 0.0003f = 300.0000142, so the exact 300.0 shows that
    // the cap has been applied to this limit too.
    EXPECT_EQ(s.SIGMA_LIM_TRACTION_ELS_QP, 300.0) << labels[i];
    EXPECT_EQ(s.SIGMA_LIM_TRACTION_ELS_FRE, 300.0) << labels[i];
    // Only the characteristic limit exists in compression by default; the quasi-permanent and
    // frequent ones keep the not-given marker rather than zero.
    EXPECT_EQ(s.SIGMA_LIM_COMPRESSION_ELS_QP, kNonDonneReinforcingSteel);
    EXPECT_EQ(s.SIGMA_LIM_COMPRESSION_ELS_FRE, kNonDonneReinforcingSteel);
    // The long decimals here and below are widened floats: 1.15f, then 1.05f, 0.9f and 0.025f.
    // They are compared exactly, so a reader computing them in double would fail.
    EXPECT_EQ(s.COEFFICIENT_PARTIEL_ELU, durable ? 1.149999976158142 : 1.0) << labels[i];
    EXPECT_EQ(s.MODULE_ELASTICITE, 200000.0);
    EXPECT_EQ(s.COEFFICIENT_CONTRAINTE_ULT_BIL_ELU, 1.0499999523162842);
    EXPECT_EQ(s.COEFFICIENT_DEFORMATION_ADM_BIL_ELU, 0.89999997615814209);
    EXPECT_EQ(s.EPSILON_RUPTURE_BIL_ELU, 0.025000000372529030);
    EXPECT_EQ(s.EPSILON_RUPTURE_PP_ELU, 0.025000000372529030);
    EXPECT_EQ(s.TYPE_LOI_ELU, 4);
    EXPECT_EQ(s.TYPE_LOI_ELS, 1);
  }
}

// Reads one block per case and follows how exposure, section, fatigue and cracking options move
// the limits. Without FATI NON the 300 cap hides the other terms, so the cases that need to show
// 400 or 333.33 switch it off.
TEST(ReinforcingSteel, StressLimitsAndWidthsOfTheOptions) {
  struct Cas {
    std::string donnees;
    double largeur;        // both widths, metres
    double car;            // characteristic limits
    double qp_fre;         // quasi-permanent and frequent tension limits
  };
  // The smaller term wins. FATI NON leaves 0.8f x 500 = 400.000006 for the characteristic limits,
  // but the 0.3 mm width still holds the other two at 300.0000142. With EXPO XD1 the cap gives 300
  // and the 0.2 mm width gives 199.999995. Where no width is set, as with XF2, only the cap
  // remains and all the limits are 300.
  const std::vector<Cas> cas = {
      // 0.8f x 500 and 1e6 x 0.0003f.
      {bloc_reinforcing_steel("FATI NON"), double(0.0003f), 400.00000596046448, 300.00001424923539},
      // 2/3 in single precision x 500.
      {bloc_reinforcing_steel("FATI NON SECT PIEU"), double(0.0003f), 333.33334326744080, 300.00001424923539},
      // 1e6 x 0.0002f, a hair below 200.
      {bloc_reinforcing_steel("EXPO XD1"), double(0.0002f), 300.0, 199.99999494757503},
      {bloc_reinforcing_steel("EXPO XD1 FISS BP OUI"), kNonDonneReinforcingSteel, 300.0, 300.0},
      {bloc_reinforcing_steel("EXPO XF2"), kNonDonneReinforcingSteel, 300.0, 300.0},
      {bloc_reinforcing_steel("EXPO XC4 FISS BP OUI"), double(0.0002f), 300.0, 199.99999494757503},
      // The widths are set, but do not limit the stresses.
      {bloc_reinforcing_steel("FATI NON FISS NON"), double(0.0003f), 400.00000596046448, 400.00000596046448},
  };
  for (const Cas& c : cas) {
    lire_materiaux(c.donnees);
    const KVO_SITUATION_ACIER_EC& s = situation_acier("EXPLOITATION_SERVICE");
    EXPECT_EQ(s.OUVERTURE_FISSURE_QUASI_PERMANENTE, c.largeur) << c.donnees;
    EXPECT_EQ(s.OUVERTURE_FISSURE_FREQUENTE, c.largeur) << c.donnees;
    // Stresses are products of rounded factors, so they are compared with a small tolerance; the
    // widths above are plain stored constants and must match exactly.
    EXPECT_TRUE(Proche(s.SIGMA_LIM_TRACTION_ELS_CAR, c.car, 1e-12)) << c.donnees;
    EXPECT_TRUE(Proche(s.SIGMA_LIM_COMPRESSION_ELS_CAR, c.car, 1e-12)) << c.donnees;
    EXPECT_TRUE(Proche(s.SIGMA_LIM_TRACTION_ELS_QP, c.qp_fre, 1e-12)) << c.donnees;
    EXPECT_TRUE(Proche(s.SIGMA_LIM_TRACTION_ELS_FRE, c.qp_fre, 1e-12)) << c.donnees;
  }
}

// One FISS BP NON must clear both cracking flags, and FISS OUI must set both. The second block
// also checks that the steel class reaches the situations: with T_C, SEISME expects 0.075f and
// 1.15f where the bare block gives 0.025f and 1.05f.
TEST(ReinforcingSteel, FissBpNonSetsBothOptions) {
  lire_materiaux(bloc_reinforcing_steel("FISS BP NON"));
  const KVO_MATERIAU_ACIER_EC& m = static_cast<KVO_MATERIAU_ACIER_EC&>(KVO_GET_PT_MATERIAU("HA500"));
  EXPECT_FALSE(m.FISSURATION_BA);
  EXPECT_FALSE(m.FISSURATION_SIMPLIFIEE);
  lire_materiaux(bloc_reinforcing_steel("FISS OUI TYPE T_C CONF OUI"));
  // The material is fetched again because the block has been read anew; the checks on m are
  // finished before that second read.
  const KVO_MATERIAU_ACIER_EC& n = static_cast<KVO_MATERIAU_ACIER_EC&>(KVO_GET_PT_MATERIAU("HA500"));
  EXPECT_TRUE(n.FISSURATION_BA);
  EXPECT_TRUE(n.FISSURATION_SIMPLIFIEE);
  EXPECT_TRUE(n.CONFINE);
  EXPECT_EQ(n.TYPE_ACIER, ACIER_CLASSE_C);
  EXPECT_EQ(situation_acier("SEISME").EPSILON_RUPTURE_PP_ELU, double(0.075f));
  EXPECT_EQ(situation_acier("SEISME").COEFFICIENT_CONTRAINTE_ULT_BIL_ELU, double(1.15f));
}

// A value given in a SITU replaces its own default and what is derived from it, and leaves the
// neighbouring values alone.
TEST(ReinforcingSteel, SituationOverridesItsDefaults) {
  lire_materiaux(bloc_reinforcing_steel("", "EXPL SERV TITR 'Service' FISS FREQ 0.25"));
  const KVO_SITUATION_ACIER_EC& s = situation_acier("EXPLOITATION_SERVICE");
  EXPECT_EQ(text::trim_right(s.GET_TITRE_SITUATION()), "Service");
  EXPECT_EQ(s.OUVERTURE_FISSURE_FREQUENTE, 0.25 / 1000.0);
  // The given width drives the stress: 0.25 mm is 0.00025 m, and 1e6 x 0.00025 = 250, below the
  // 300 cap. The quasi-permanent width, not given, stays at 0.0003f.
  EXPECT_EQ(s.SIGMA_LIM_TRACTION_ELS_FRE, 250.0);
  EXPECT_EQ(s.OUVERTURE_FISSURE_QUASI_PERMANENTE, double(0.0003f));
  EXPECT_EQ(s.GET_NUMERO_ORDRE_SITUATION(), 1);

  // A data real is single precision: 0.6f x 500; 0.6D0 gives 300.
  lire_materiaux(bloc_reinforcing_steel("", "EXPL SERV TITR 's' PARA COEF ELS CARA TRAC 0.6 FIN_PARA"));
  const KVO_SITUATION_ACIER_EC& p = situation_acier("EXPLOITATION_SERVICE");
  // The result stays a hair above 300, so a limit set through PARA is not brought back to the
  // fatigue cap. Only tension was given, hence the untouched compression limit of 300.0.
  EXPECT_TRUE(Proche(p.SIGMA_LIM_TRACTION_ELS_CAR, 300.00001192092896, 1e-12));
  EXPECT_EQ(p.SIGMA_LIM_COMPRESSION_ELS_CAR, 300.0);
  EXPECT_EQ(p.SIGMA_LIM_TRACTION_ELS_QP, 300.0);
  lire_materiaux(bloc_reinforcing_steel("", "EXPL SERV TITR 's' PARA COEF ELS CARA TRAC 0.6D0 FIN_PARA"));
  EXPECT_TRUE(Proche(situation_acier("EXPLOITATION_SERVICE").SIGMA_LIM_TRACTION_ELS_CAR, 300.0, 1e-15));

  // A situation given first takes order number 1; the defaults follow.
  lire_materiaux(bloc_reinforcing_steel("", "CONS TITR 'c' PARA DEFO ELU PARF RUPT 0.01 MODU 210000 FIN_PARA"));
  const KVO_SITUATION_ACIER_EC& c = situation_acier("CONSTRUCTION");
  // CONSTRUCTION is third in the bare block but first here, and EXPLOITATION_SERVICE moves from 1
  // to 2. Code that looks up a situation should therefore use its label, not a fixed order number.
  EXPECT_EQ(c.GET_NUMERO_ORDRE_SITUATION(), 1);
  EXPECT_EQ(c.EPSILON_RUPTURE_PP_ELU, double(0.01f));
  EXPECT_EQ(c.MODULE_ELASTICITE, 210000.0);
  EXPECT_EQ(situation_acier("EXPLOITATION_SERVICE").GET_NUMERO_ORDRE_SITUATION(), 2);
}

// One refused text and the message expected for it, without the bullet that
// verifier_reinforcing_steel puts in front.
struct CasMessage {
  std::string donnees;
  std::string message;  // the item line's text
};

// Starts each case from reset_all so that it does not depend on the one before, then requires the
// run to block and the message to appear in both outputs.
void verifier_reinforcing_steel(const std::vector<CasMessage>& cas) {
  for (const CasMessage& c : cas) {
    reset_all();
    MaterialsRun run(c.donnees);
    EXPECT_TRUE(run.blocks()) << c.donnees;
    // Some messages begin with a blank of their own, which adds to the one after the dash;
    // dropping it from a case would change the line searched for.
    EXPECT_TRUE(contient_ligne(run.console(), "      - " + c.message)) << c.donnees << "\n" << run.console();
    EXPECT_TRUE(contient_ligne(run.error_file(), "      - " + c.message)) << c.donnees;
  }
}

// Serves the cases that need no block option. Those with FISS NON or two SITU sub-blocks write the
// whole text themselves.
std::string situ_reinforcing_steel(const std::string& corps) { return bloc_reinforcing_steel("", corps); }

TEST(ReinforcingSteel, MessagesOfTheBlock) {
  // The unknown word is padded to four characters before the text goes on, so T_D is followed by
  // two blanks and XXXX by one. A repetition is refused even when the values differ, as with CONF
  // OUI CONF NON. EXPO appears once in its case, yet gets the repetition message because it comes
  // after a SITU.
  verifier_reinforcing_steel({
      {"MATE ACIE HA TITR 'x' FYK 0 FIN_MATE FIN_", " Attribut FYK incorrect : <=0"},
      {"MATE ACIE HA TITR 'x' FYK -1 FIN_MATE FIN_", " Attribut FYK incorrect : <=0"},
      {"MATE ACIE HA TITR 'x' SITU EXPL SERV FIN_SITU FIN_MATE FIN_",
       "FYK doit etre renseigne avant l option Situation"},
      {"MATE ACIE HA TITR 'x' FYK 500 SITU CONS TITR 'c' FIN_SITU EXPO XC1 FIN_MATE FIN_",
       "Repetition interdite du mot clef:EXPO"},
      {"MATE ACIE HA TITR 'x' FYK 500 FYK 400 FIN_MATE FIN_", "Repetition interdite du mot clef:FYK"},
      {bloc_reinforcing_steel("TYPE T_D"), " Mot clef  T_D  incorrect dans ce contexte"},
      {bloc_reinforcing_steel("EXPO XX1"), " Mot clef  XX1  incorrect dans ce contexte"},
      {bloc_reinforcing_steel("SECT XXXX"), " Mot clef  XXXX incorrect dans ce contexte"},
      {bloc_reinforcing_steel("FISS BA PEUT"), " Mot clef  PEUT incorrect dans ce contexte"},
      {bloc_reinforcing_steel("CONF OUI CONF NON"), "Repetition interdite du mot clef:CONF"},
      {"MATE ACIE HA FYK 500 FIN_MATE FIN_", "Titre: non renseigne(e)"},
      {"MATE ACIE HA TITR 'x' FIN_MATE FIN_", "FYK: non renseigne(e)"},
      {bloc_reinforcing_steel("ZZZZ"), " Mot clef  ZZZZ incorrect dans ce contexte"},
  });
}

// The project situation must open the sub-block: TITR before EXPL SERV, PARA with no situation,
// and a lone TITR each have their own message.
TEST(ReinforcingSteel, MessagesOfTheSituation) {
  // Parameter names are built from four-character words joined by underscores, so COEF, ELU, BILI,
  // XXXX reads COEF_ELU _BILI_XXXX, with the blank that pads ELU. Repetition is tracked across
  // separate PARA groups of one situation. Parameters must also suit the ELU law: RUPT under PARF
  // is refused with BILI, and a BILI coefficient is refused when no ELU word is given, the law
  // then being PARFAITE.
  verifier_reinforcing_steel({
      {situ_reinforcing_steel("TITR 's' EXPL SERV"), "situation incorrectement definie"},
      {"MATE ACIE HA500 TITR 'x' FYK 500 SITU CONS TITR 'a' FIN_SITU SITU CONS TITR 'b' FIN_SITU FIN_MATE FIN_",
       "Situation deja definie"},
      {situ_reinforcing_steel("CONS CONS"), "situation incorrectement definie"},
      {situ_reinforcing_steel("ACCI TITR 'a' FISS FREQ 0.2"), " Parametre fissuration interdit en ACCIDENT ou en SEISME"},
      {"MATE ACIE HA500 TITR 'x' FYK 500 FISS NON SITU EXPL SERV TITR 's' FISS FREQ 0.2 FIN_SITU FIN_MATE FIN_",
       " Parametre fissuration interdit en l absence du critere fissuration simplifie"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' FISS FREQ 0"), " Valeur fissuration incorrecte : <= 0  ou > 10"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' FISS FREQ 12"), " Valeur fissuration incorrecte : <= 0  ou > 10"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' FISS QUAS 0.2 FISS QUAS 0.1"), "Repetition interdite du mot clef:QUAS"},
      // A word other than FREQ or QUAS is refused at once.
      {situ_reinforcing_steel("EXPL SERV TITR 's' FISS RARE 0.2"), " Mot clef  RARE incorrect dans ce contexte"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' ELU BILI PARA DEFO ELU PARF RUPT 0.02 FIN_PARA"),
       " incompatibilite avec le type de loi ELU  :  BILINEAIRE"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' PARA COEF ELU BILI CONT 1.1 FIN_PARA"),
       "incompatibilite avec le type de loi ELU  : PARFAITE"},
      {situ_reinforcing_steel("PARA MODU 1 FIN_PARA"),
       "La Situation de projet doit etre renseignee avant de définir les parametres avances"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' PARA COEF ELS QUAS TRAC -0.5 FIN_PARA"), "Valeur attribut COEF incorrecte:  <0"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' PARA MODU -5 FIN_PARA"), "Valeur attribut MODU incorrecte:  <0"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' PARA COEF ELU BILI XXXX 1.0 FIN_PARA"),
       " Mot clef  COEF_ELU _BILI_XXXX incorrect dans ce contexte"},
      // A word read alone names no parameter: reported by the word.
      {situ_reinforcing_steel("EXPL SERV TITR 's' PARA ALPH 1.0 FIN_PARA"), " Mot clef  ALPH incorrect dans ce contexte"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' PARA COEF ELS FREQ TRAC 0.5 FIN_PARA PARA COEF ELS FREQ TRAC 0.4 FIN_PARA"),
       "Repetition interdite du mot clef:COEF_ELS _FREQ_TRAC"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' ELU XXXX"), " Mot clef  XXXX incorrect dans ce contexte"},
      {situ_reinforcing_steel("EXPL SERV TITR 's' ELS LINE ELS BILI"), "Repetition interdite du mot clef:ELS"},
      {situ_reinforcing_steel("EXPL SERV"), "Titre: non renseigne(e)"},
      {situ_reinforcing_steel("TITR 's'"), "La Situation de projet doit etre renseignee"},
  });
}

}  // namespace
}  // namespace kvo::testing
