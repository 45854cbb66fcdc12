// Situation codes and labels, and the default and set load factors.
#include "materials/situation_codes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/limit_state.h"
#include "core/stop.h"
#include "core/text.h"
#include "support/capture.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// Checks the conversions between situation labels and codes, then the load factors found from a
// limit state, a situation and a load label, first as defaults and then from a table filled by the
// test. An impossible input must stop the run, so each such case opens its own CapturedRun, makes
// the call under EXPECT_RUN_STOP and then searches the captured output through
// expect_stop_message. The list below is in code order, with code 1 at index 0; reordering it
// would break the conversion test.
const std::vector<std::string> kSituations = {"EXPLOITATION_SERVICE", "EXPLOITATION_INFINIE",
                                              "CONSTRUCTION", "ACCIDENT", "SEISME"};

// The stop message and the line that follows it, on the console and in the
// error file.
void expect_stop_message(const CapturedRun& capture, const std::string& message) {
  // One blank is added in front of the message, so messages that carry their own leading blank are
  // expected with two.
  EXPECT_TRUE(contient_ligne(capture.console(), " " + message)) << capture.console();
  // This second line is looked for on the console only; the error file is checked for the message
  // alone.
  EXPECT_TRUE(contient_ligne(capture.console(), "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"))
      << capture.console();
  EXPECT_TRUE(contient_ligne(capture.error_file(), " " + message)) << capture.error_file();
}

// Goes from code to label and back for each of the five codes. Labels come out padded to 32
// characters, and the way back must accept both the padded and the trimmed form.
TEST(SituationCodes, ConversionsAreInverseOnTheFiveCodes) {
  for (std::int32_t code = 1; code <= 5; ++code) {
    const std::string label = KVO_CONVERSION_EN_LABEL_SITUATION(code);
    EXPECT_EQ(label, text::fixed(kSituations[static_cast<std::size_t>(code - 1)], 32));
    EXPECT_EQ(KVO_CONVERSION_EN_TYPE_SITUATION(label), code);
    EXPECT_EQ(KVO_CONVERSION_EN_TYPE_SITUATION(text::trim_right(label)), code);
  }
  // Ties the named constant to the label, which the loop checks by number only.
  EXPECT_EQ(KVO_CONVERSION_EN_TYPE_SITUATION("SEISME"), SEISME);
  // ACCIDENT has 8 letters, so 24 blanks fill the 32 characters.
  EXPECT_EQ(KVO_CONVERSION_EN_LABEL_SITUATION(4), "ACCIDENT" + std::string(24, ' '));
}

// Matching is case-sensitive and wants the whole label: lower case, the lone word SERVICE and an
// empty string are all refused.
TEST(SituationCodes, UnknownLabelStopsAfterNamingIt) {
  for (const std::string label : {"exploitation_service", "SERVICE", ""}) {
    CapturedRun capture;
    EXPECT_RUN_STOP(KVO_CONVERSION_EN_TYPE_SITUATION(label), EXIT_STOP_CODE_1);
    // The label is echoed at its full width of 32, so the empty one shows as blanks after the
    // colon.
    const std::string ligne = " label_situation: " + text::fixed(label, 32);
    EXPECT_TRUE(contient_ligne(capture.console(), ligne)) << label << "\n" << capture.console();
    // Compares positions in the console text, as the line naming the label has to come before the
    // stop message.
    EXPECT_LT(capture.console().find(ligne),
              capture.console().find("Kvo_Conversion_en_type_situation"));
    expect_stop_message(capture, " Kvo_Conversion_en_type_situation : Cas impossible");
  }
}

TEST(SituationCodes, CodeOutsideOneToFiveStops) {
  // Takes the neighbours of the range on both sides, and the not-given marker, which must stop
  // like other bad codes instead of yielding a label.
  for (const std::int32_t code : {0, 6, HUGE_NON_RENSEIGNE<std::int32_t>}) {
    CapturedRun capture;
    EXPECT_RUN_STOP(KVO_CONVERSION_EN_LABEL_SITUATION(code), EXIT_STOP_CODE_1);
    expect_stop_message(capture, "Kvo_Conversion_en_label_situation : Cas impossible");
  }
}

// ---- Default factors

struct CasDefaut {
  std::string etat_limite;
  std::string effort;
  double attendu;
};

// Each row is tried with all five situations and must give the same factor, even for pairs such as
// ELU_DURABLE with SEISME.
TEST(DefaultFactors, DependOnTheLimitStateFamilyOnly) {
  // There are three families: durable ELU, accidental ELU and ELS. The six ELS rows each use a
  // different limit state and a different load, so together they check that the ELS variants share
  // one set of factors. Q2 is 0 in all three families.
  const std::vector<CasDefaut> cas = {
      {"ELU_DURABLE", "G1", double(1.4175f)},
      {"ELU_DURABLE", "G2", double(0.95f)},
      {"ELU_DURABLE", "P1", 1.0},
      {"ELU_DURABLE", "P2", 1.0},
      {"ELU_DURABLE", "Q1", double(1.35f)},
      {"ELU_DURABLE", "Q2", 0.0},
      {"ELU_ACCIDENT", "G1", 1.0},
      {"ELU_ACCIDENT", "G2", 1.0},
      {"ELU_ACCIDENT", "P1", 1.0},
      {"ELU_ACCIDENT", "P2", 1.0},
      {"ELU_ACCIDENT", "Q1", 1.0},
      {"ELU_ACCIDENT", "Q2", 0.0},
      {"ELS_QP_NF", "P2", double(0.90f)},
      {"ELS_CAR", "G1", double(1.05f)},
      {"ELS_FRE", "G2", double(0.95f)},
      {"ELS_QP", "P1", double(1.10f)},
      {"ELS_CAR_NF", "Q1", 1.0},
      {"ELS_FRE_NF", "Q2", 0.0},
  };
  for (const CasDefaut& c : cas)
    for (const std::string& situation : kSituations)
      EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_DEFAUT(c.etat_limite, situation, c.effort), c.attendu)
          << c.etat_limite << " " << situation << " " << c.effort;
  // The widened single-precision values, written out.
  EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_DEFAUT("ELU_DURABLE", "SEISME", "G1"), 1.4175000190734863);
  // Literal doubles guard against a change of precision that double(1.35f) alone would not make
  // visible to a reader.
  EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_DEFAUT("ELU_DURABLE", "ACCIDENT", "Q1"), 1.350000023841858);
  EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_DEFAUT("ELU_DURABLE", "CONSTRUCTION", "G2"),
            0.949999988079071);
  EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_DEFAUT("ELS_QP_NF", "EXPLOITATION_INFINIE", "P2"),
            0.8999999761581421);
  // Trailing blanks of the labels do not count.
  EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_DEFAUT(text::fixed("ELU_DURABLE", 32),
                                               text::fixed("SEISME", 32), "G1"),
            double(1.4175f));
}

// Inputs of a call that must stop, with the output expected from it; shared by the tests of the
// default factors and of the set factors.
struct CasArret {
  std::string etat_limite;
  std::string situation;
  std::string effort;
  std::string ligne;  // console line before the stop; empty: none
  std::string message;
};

// The cases separate the stages of the lookup: length of the load label, conversion of the two
// labels, then the choice of a factor. MECA_NET is a known limit state but has no default factor,
// whereas ELU is not a known label and stops in the conversion.
TEST(DefaultFactors, ImpossibleCasesStop) {
  const std::string el_meca = text::fixed("MECA_NET", 32);
  // A load label has exactly two characters, so "G1 " is refused although trailing blanks are
  // ignored in the other two labels. With XXX and YYY both invalid as well, message 0 shows that
  // the length is tested first.
  const std::vector<CasArret> cas = {
      {"MECA_NET", "SEISME", "G1", " label_etat_limite: " + el_meca,
       " Kvo_Get_ponderation_efforts_defaut : Cas impossible 2"},
      {"MECA_BRUT", "ACCIDENT", "Q2", " label_etat_limite: " + text::fixed("MECA_BRUT", 32),
       " Kvo_Get_ponderation_efforts_defaut : Cas impossible 2"},
      // A wrong load length stops before either label is converted.
      {"XXX", "YYY", "G", "", "Kvo_Get_ponderation_efforts_defaut : cas impossible 0"},
      {"XXX", "YYY", "G1 ", "", "Kvo_Get_ponderation_efforts_defaut : cas impossible 0"},
      {"ELU_DURABLE", "SEISME", "X1", " label_effort: X1",
       " Kvo_Get_ponderation_efforts_defaut : Cas impossible 3"},
      {"ELU_DURABLE", "SEISME", "g1", " label_effort: g1",
       " Kvo_Get_ponderation_efforts_defaut : Cas impossible 3"},
      {"ELU_DURABLE", "SERVICE", "G1", " label_situation: " + text::fixed("SERVICE", 32),
       " Kvo_Conversion_en_type_situation : Cas impossible"},
      {"ELU", "SEISME", "G1", "", " Kvo_Conversion_en_type_etat_limite : Cas impossible"},
  };
  for (const CasArret& c : cas) {
    CapturedRun capture;
    EXPECT_RUN_STOP(KVO_GET_PONDERATION_EFFORTS_DEFAUT(c.etat_limite, c.situation, c.effort),
                    EXIT_STOP_CODE_1);
    if (!c.ligne.empty()) {
      EXPECT_TRUE(contient_ligne(capture.console(), c.ligne)) << c.ligne << "\n"
                                                              << capture.console();
    } else {
      // With no line expected, nothing containing label_ may be printed, which also proves that no
      // conversion of the situation label was reported before the stop.
      EXPECT_EQ(capture.console().find("label_"), std::string::npos) << capture.console();
    }
    expect_stop_message(capture, c.message);
  }
}

// ---- Factors of a loading set

TEST(SetFactors, OnlyTheGivenEntryAnswers) {
  // A new table holds the not-given marker in its entries, which lets a caller tell a factor that
  // was not set from a real 0.
  PONDERATION_GPQ12 table;
  // The indices are situation, limit state, load kind and factor, counted from 1. Kind 1 is G, 2
  // is P and 3 is Q, so (1, 2) is G2. The three lookups after the first change one of load,
  // situation and limit state at a time, and must find nothing.
  table.at(CONSTRUCTION, ELU_DURABLE, 1, 2) = 1.2;
  EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_SURCHARGES(table, "ELU_DURABLE", "CONSTRUCTION", "G2"),
            1.2);
  EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_SURCHARGES(table, "ELU_DURABLE", "CONSTRUCTION", "G1"),
            HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_SURCHARGES(table, "ELU_DURABLE", "ACCIDENT", "G2"),
            HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_SURCHARGES(table, "ELU_ACCIDENT", "CONSTRUCTION", "G2"),
            HUGE_NON_RENSEIGNE<double>);
}

// Distinct values reveal swapped indices: G2 must read 12, and a lookup with kind and factor
// exchanged would return 21, the value of P1.
TEST(SetFactors, EachLoadLabelReadsItsOwnEntry) {
  // Every entry of one cell holds a distinct value: kind * 10 + factor.
  PONDERATION_GPQ12 table;
  for (std::int32_t effort = 1; effort <= 3; ++effort)
    for (std::int32_t facteur = 1; facteur <= 2; ++facteur)
      table.at(SEISME, ELS_QP, effort, facteur) = effort * 10 + facteur;
  const std::vector<std::pair<std::string, double>> cas = {{"G1", 11}, {"G2", 12}, {"P1", 21},
                                                           {"P2", 22}, {"Q1", 31}, {"Q2", 32}};
  for (const auto& [label, attendu] : cas)
    EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_SURCHARGES(table, "ELS_QP", "SEISME", label), attendu)
        << label;
}

// The mechanical limit states stop the default lookup but are valid here. An entry that was not
// set returns the marker and does not stop the run.
TEST(SetFactors, MechanicalLimitStatesAreAccepted) {
  PONDERATION_GPQ12 table;
  table.at(EXPLOITATION_SERVICE, MECA_BRUT, 3, 1) = 0.5;
  EXPECT_EQ(
      KVO_GET_PONDERATION_EFFORTS_SURCHARGES(table, "MECA_BRUT", "EXPLOITATION_SERVICE", "Q1"),
      0.5);
  EXPECT_EQ(KVO_GET_PONDERATION_EFFORTS_SURCHARGES(table, "MECA_HOMOGENEISE", "SEISME", "P1"),
            HUGE_NON_RENSEIGNE<double>);
}

TEST(SetFactors, AnIndexOutOfItsRangeStops) {
  PONDERATION_GPQ12 table;
  struct Cas {
    std::int32_t situation, etat_limite, effort, facteur;
  };
  // Each case puts a single index out of range, the others being 1. The upper bounds are 5
  // situations, 11 limit states, 3 kinds and 2 factors; 0 is tried for the first two.
  for (const Cas& c : {Cas{0, 1, 1, 1}, Cas{6, 1, 1, 1}, Cas{1, 12, 1, 1}, Cas{1, 1, 4, 1},
                       Cas{1, 1, 1, 3}, Cas{1, 0, 1, 1}}) {
    CapturedRun capture;
    EXPECT_RUN_STOP(table.at(c.situation, c.etat_limite, c.effort, c.facteur), EXIT_STOP_CODE_1);
    expect_stop_message(capture, "Ponderation_GPQ12 : Cas impossible");
  }
  // The corners are in range.
  table.at(5, 11, 3, 2) = 2.0;
  table.at(1, 1, 1, 1) = 3.0;
  // The highest indices must land on the last element and the lowest on the first, which ties the
  // range check to the size of the storage.
  EXPECT_EQ(table.valeurs.back(), 2.0);
  EXPECT_EQ(table.valeurs.front(), 3.0);
}

// The table is left empty because these stops depend on the labels alone. As with the defaults, a
// load label of the wrong length stops before XXX or YYY is looked at.
TEST(SetFactors, ImpossibleCasesStop) {
  const PONDERATION_GPQ12 table;
  const std::vector<CasArret> cas = {
      {"XXX", "YYY", "Q", "", "Kvo_Get_ponderation_efforts_surcharges : cas impossible 0"},
      {"ELS_QP", "SEISME", "Z2", " label_effort: Z2",
       " Kvo_Get_ponderation_efforts_surcharges : Cas impossible 2"},
      {"ELS_QP", "seisme", "G1", " label_situation: " + text::fixed("seisme", 32),
       " Kvo_Conversion_en_type_situation : Cas impossible"},
  };
  for (const CasArret& c : cas) {
    CapturedRun capture;
    EXPECT_RUN_STOP(
        KVO_GET_PONDERATION_EFFORTS_SURCHARGES(table, c.etat_limite, c.situation, c.effort),
        EXIT_STOP_CODE_1);
    // An empty expected line merely skips this check; unlike the test of the defaults, it does not
    // require that no label be printed.
    if (!c.ligne.empty()) {
      EXPECT_TRUE(contient_ligne(capture.console(), c.ligne)) << capture.console();
    }
    expect_stop_message(capture, c.message);
  }
}

}  // namespace
}  // namespace kvo::testing
