// The design situation base: its limit states with their engine numbers, and
// the typed reference and label search over a vector of situations.
#include "materials/design_situation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/limit_state.h"
#include "core/stop.h"
#include "core/text.h"
#include "materials/materials_test_support.h"
#include "materials/situation_codes.h"
#include "support/capture.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// Sets the code and the label from the same value, so the two agree: the engine numbers come from
// the code, while the search over a vector goes by label.
TestSituation situation_de_code(std::int32_t code) {
  TestSituation s;
  s.SET_TYPE_SITUATION_PROJET(code);
  s.SET_LABEL_SITUATION(KVO_CONVERSION_EN_LABEL_SITUATION(code));
  return s;
}

// Unset fields hold markers, not blanks or zeros: "N_R" padded to the field's width for texts, 80
// for titles and 32 for names and labels, and the HUGE_NON_RENSEIGNE value for integers. An
// expected text must be padded the same way to compare equal.
TEST(DesignSituation, NewSituationHoldsNothing) {
  TestSituation s;
  EXPECT_EQ(s.GET_TITRE_MATERIAU(), text::fixed("N_R", 80));
  EXPECT_EQ(s.GET_NOM_MATERIAU(), text::fixed("N_R", 32));
  EXPECT_EQ(s.GET_TITRE_SITUATION(), text::fixed("N_R", 80));
  EXPECT_EQ(s.GET_LABEL_SITUATION(), text::fixed("N_R", 32));
  EXPECT_EQ(s.GET_NUMERO_MATERIAU_SC2(), HUGE_NON_RENSEIGNE<std::int32_t>);
  EXPECT_EQ(s.GET_TYPE_SITUATION_PROJET(), HUGE_NON_RENSEIGNE<std::int32_t>);
  EXPECT_EQ(s.GET_NUMERO_ORDRE_SITUATION(), HUGE_NON_RENSEIGNE<std::int32_t>);
  EXPECT_EQ(s.NB_ETAT_LIMITE_SITUATION(), 0);
  EXPECT_EQ(s.material(), nullptr);
  for (const std::string_view label : LABELS_ETATS_LIMITES)
    EXPECT_FALSE(s.EXISTE_ETAT_LIMITE(label));
}

// A text longer than its field is cut without a stop, 90 characters to 80 and 40 to 32, and a
// shorter one is padded with blanks.
TEST(DesignSituation, TextSettersKeepTheirWidth) {
  TestSituation s;
  s.SET_TITRE_SITUATION(std::string(90, 't'));
  s.SET_LABEL_SITUATION("SEISME");
  s.SET_NOM_MATERIAU(std::string(40, 'N'));
  EXPECT_EQ(s.GET_TITRE_SITUATION(), std::string(80, 't'));
  EXPECT_EQ(s.GET_LABEL_SITUATION(), text::fixed("SEISME", 32));
  EXPECT_EQ(s.GET_NOM_MATERIAU(), std::string(32, 'N'));
}

TEST(DesignSituation, EngineNumberIsThousandTimesTheSituationPlusTheLimitState) {
  struct Cas {
    std::int32_t situation;
    std::string etat_limite;
    std::int32_t numero;  // 1000 x situation code + limit-state code
  };
  // The rows cover the five situation codes, 1 to 5. For CONSTRUCTION, code 3, and ELS_CAR, code
  // 6, the number is 1000 x 3 + 6 = 3006.
  const std::vector<Cas> cas = {
      {CONSTRUCTION, "ELS_CAR", 3006},
      {CONSTRUCTION, "ELU_ACCIDENT", 3011},
      {SEISME, "ELS_QP_NF", 5007},
      {EXPLOITATION_SERVICE, "ELU_DURABLE", 1010},
      {EXPLOITATION_INFINIE, "MECA_BRUT", 2001},
      {ACCIDENT, "ELS_FRE_NF", 4008},
  };
  for (const Cas& c : cas) {
    TestSituation s = situation_de_code(c.situation);
    std::int32_t numero = 0;
    s.AJOUTER_ETAT_LIMITE(numero, c.etat_limite);
    EXPECT_EQ(numero, c.numero) << c.etat_limite;
    EXPECT_EQ(s.NB_ETAT_LIMITE_SITUATION(), 1);
    EXPECT_EQ(s.GET_NUMERO_ETAT_LIMITE_SC2(c.etat_limite), c.numero);
    const KVO_ETAT_LIMITE e = s.GET_ETAT_LIMITE_SITUATION(1);
    EXPECT_EQ(e.m_le_label, text::fixed(c.etat_limite, 32));
    EXPECT_EQ(e.m_le_numero_sc2, c.numero);
    // The remainder gives back the limit-state code, for example 3011 % 1000 = 11. This holds as
    // long as limit-state codes stay below 1000.
    EXPECT_EQ(e.m_le_type, c.numero % 1000);
  }
}

TEST(DesignSituation, LookupsIgnoreTrailingBlanksButNotOtherTexts) {
  TestSituation s = situation_de_code(CONSTRUCTION);
  std::int32_t numero = 0;
  // One label is added padded and the other bare, then each is looked up in both forms or the
  // opposite one, so padding may differ on either side.
  s.AJOUTER_ETAT_LIMITE(numero, text::fixed("ELS_CAR", 32));
  s.AJOUTER_ETAT_LIMITE(numero, "ELU_ACCIDENT");
  EXPECT_EQ(s.GET_NUMERO_ETAT_LIMITE_SC2("ELS_CAR"), 3006);
  EXPECT_EQ(s.GET_NUMERO_ETAT_LIMITE_SC2("ELS_CAR   "), 3006);
  EXPECT_EQ(s.GET_NUMERO_ETAT_LIMITE_SC2(text::fixed("ELU_ACCIDENT", 32)), 3011);
  EXPECT_TRUE(s.EXISTE_ETAT_LIMITE("ELS_CAR"));
  // Case counts in the comparison, and ELS_QP is a valid name that was simply not added here.
  EXPECT_FALSE(s.EXISTE_ETAT_LIMITE("els_car"));
  EXPECT_FALSE(s.EXISTE_ETAT_LIMITE("ELS_QP"));
}

TEST(DesignSituation, ALimitStateAddedTwiceCountsTwiceAndAnswersTheFirst) {
  TestSituation s = situation_de_code(EXPLOITATION_SERVICE);
  std::int32_t numero = 0;
  s.AJOUTER_ETAT_LIMITE(numero, "ELS_QP");
  s.SET_TYPE_SITUATION_PROJET(EXPLOITATION_INFINIE);  // the second record gets another number
  s.AJOUTER_ETAT_LIMITE(numero, "ELS_QP");
  EXPECT_EQ(numero, 2004);
  EXPECT_EQ(s.NB_ETAT_LIMITE_SITUATION(), 2);
  // The number is computed when the limit state is added, so changing the situation code
  // afterwards leaves the first record at 1004. Getting 2004 here would mean the search had
  // answered the last record.
  EXPECT_EQ(s.GET_NUMERO_ETAT_LIMITE_SC2("ELS_QP"), 1004);
}

TEST(DesignSituation, ANameThatIsNoLimitStateIsAbsentWithoutMessage) {
  CapturedRun capture;
  TestSituation s = situation_de_code(SEISME);
  std::int32_t numero = 0;
  s.AJOUTER_ETAT_LIMITE(numero, "MECA_BRUT");
  // MECA is only the start of the stored MECA_BRUT, so a prefix match would wrongly find it.
  EXPECT_FALSE(s.EXISTE_ETAT_LIMITE("MECA"));
  EXPECT_TRUE(s.EXISTE_ETAT_LIMITE("MECA_BRUT"));
  EXPECT_EQ(capture.console(), "");
}

TEST(DesignSituation, MissingLimitStateStops) {
  // The lookup must stop both on an empty list and on a list that holds only another limit state.
  for (const bool vide : {true, false}) {
    CapturedRun capture;
    TestSituation s = situation_de_code(SEISME);
    std::int32_t numero = 0;
    if (!vide) s.AJOUTER_ETAT_LIMITE(numero, "ELS_QP");
    EXPECT_RUN_STOP(s.GET_NUMERO_ETAT_LIMITE_SC2("ELU_DURABLE"), EXIT_STOP_CODE_1);
    const std::vector<std::string> l = lignes(capture.console());
    // Asserted rather than expected, because the next lines index both entries.
    ASSERT_EQ(l.size(), 2u) << capture.console();
    EXPECT_EQ(l[0], " Get_Numero_etat_limite_SC2 : Cas impossible");
    EXPECT_EQ(l[1], "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE");
    EXPECT_EQ(capture.error_file(), capture.console());
  }
}

TEST(DesignSituation, AddingWithoutAValidSituationCodeStops) {
  // A code not given would give a number out of range (1000 x the largest
  // integer overflows).
  for (const std::int32_t code : {HUGE_NON_RENSEIGNE<std::int32_t>, 0, 6}) {
    CapturedRun capture;
    TestSituation s;
    s.SET_TYPE_SITUATION_PROJET(code);
    std::int32_t numero = -1;
    EXPECT_RUN_STOP(s.AJOUTER_ETAT_LIMITE(numero, "ELU_DURABLE"), EXIT_STOP_CODE_1);
    EXPECT_TRUE(contient_ligne(capture.console(), "  Ajouter_etat_limite : Cas impossible"))
        << capture.console();
    // The refused call leaves no partial record behind.
    EXPECT_EQ(s.NB_ETAT_LIMITE_SITUATION(), 0);
  }
}

TEST(DesignSituation, AddingAnUnknownLimitStateStopsInTheConversion) {
  CapturedRun capture;
  TestSituation s = situation_de_code(ACCIDENT);
  std::int32_t numero = 0;
  // The situation code is valid here, so the name alone causes the stop, and the message comes
  // from the name conversion instead of from the add itself.
  EXPECT_RUN_STOP(s.AJOUTER_ETAT_LIMITE(numero, "ELU"), EXIT_STOP_CODE_1);
  EXPECT_TRUE(
      contient_ligne(capture.console(), "  Kvo_Conversion_en_type_etat_limite : Cas impossible"));
  EXPECT_EQ(s.NB_ETAT_LIMITE_SITUATION(), 0);
}

TEST(DesignSituation, ALimitStateCopyIsIndependent) {
  TestSituation s = situation_de_code(CONSTRUCTION);
  std::int32_t numero = 0;
  s.AJOUTER_ETAT_LIMITE(numero, "ELS_FRE");
  KVO_ETAT_LIMITE copie = s.GET_ETAT_LIMITE_SITUATION(1);
  // Changes both the number and the label of the copy, so the two lookups below would fail if it
  // shared storage with the situation's record.
  copie.m_le_numero_sc2 = 9999;
  copie.m_le_label = text::fixed("ELS_CAR", 32);
  EXPECT_EQ(s.GET_NUMERO_ETAT_LIMITE_SC2("ELS_FRE"), 3005);
  EXPECT_FALSE(s.EXISTE_ETAT_LIMITE("ELS_CAR"));
  CapturedRun capture;
  // Positions start at 1, so 2 is just past the single record. This stop is EXIT_ABNORMAL, unlike
  // the EXIT_STOP_CODE_1 of a missing label.
  EXPECT_RUN_STOP(s.GET_ETAT_LIMITE_SITUATION(2), EXIT_ABNORMAL);
}

TEST(DesignSituation, LabelSearchAnswersTheFirstOfTheLabel) {
  UEF_VECTOR situations;
  // An empty vector gives a null pointer, not a stop, so callers have to test the result.
  EXPECT_EQ(KVO_PT_SITUATION_MATERIAU_LABEL(situations, "SEISME"), nullptr);
  TestSituation a = situation_de_code(SEISME);
  a.SET_TITRE_SITUATION("premiere");
  TestSituation b = situation_de_code(SEISME);
  b.SET_TITRE_SITUATION("seconde");
  // The ACCIDENT situation goes in first, so the first match for SEISME is at position 2 and a
  // search that just answered the first element would fail.
  VECTOR_AJOUTER(situations, situation_de_code(ACCIDENT));
  VECTOR_AJOUTER(situations, a);
  VECTOR_AJOUTER(situations, b);
  const KVO_SITUATION_MATERIAU* trouvee = KVO_PT_SITUATION_MATERIAU_LABEL(situations, "SEISME");
  ASSERT_NE(trouvee, nullptr);
  // Compares addresses: the search answers the element held in the vector. The titles then tell
  // apart the two situations that share a label.
  EXPECT_EQ(trouvee, situations.element(2));
  EXPECT_EQ(text::trim_right(trouvee->GET_TITRE_SITUATION()), "premiere");
  EXPECT_EQ(KVO_PT_SITUATION_MATERIAU_LABEL(situations, text::fixed("ACCIDENT", 32)),
            situations.element(1));
  EXPECT_EQ(KVO_PT_SITUATION_MATERIAU_LABEL(situations, "seisme"), nullptr);
  EXPECT_EQ(KVO_PT_SITUATION_MATERIAU_LABEL(situations, "CONSTRUCTION"), nullptr);
}

TEST(DesignSituation, TypedReferenceAcceptsEverySituationKindOnly) {
  TestSituation s;
  OtherSituation o;
  // Equal addresses show that the reference designates the object passed in, not a copy, for both
  // situation types.
  EXPECT_EQ(&KVO_PT_SITUATION_MATERIAU(s), &s);
  EXPECT_EQ(&KVO_PT_SITUATION_MATERIAU(o), &o);
  CapturedRun capture;
  KVO_ETAT_LIMITE e;
  // A limit state is not a situation, so the conversion stops the run instead of giving a
  // reference of the wrong type.
  EXPECT_RUN_STOP(KVO_PT_SITUATION_MATERIAU(e), EXIT_STOP_CODE_1);
  EXPECT_TRUE(contient_ligne(capture.console(), " Kvo_Pt_Situation_materiau : Cas impossible"));
  EXPECT_TRUE(contient_ligne(capture.console(), "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"));
}

}  // namespace
}  // namespace kvo::testing
