/*
 * Pins the table that links limit-state labels to the codes 1 to 11, in both directions, and the
 * search for a limit-state record by label in a UEF_VECTOR. A label or code outside the table ends
 * the run through the stop routine, while a failed search quietly returns a record of not-given
 * values. Tests that expect a stop create a CapturedRun first, then compare the text it collected.
 */
#include "core/limit_state.h"

#include <gtest/gtest.h>

#include <string>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

KVO_ETAT_LIMITE etat(std::string_view label, std::int32_t numero_sc2) {
  KVO_ETAT_LIMITE e;
  e.m_le_label = text::fixed(label, LONGUEUR_NOM);
  // The type comes from the label, so an unknown label stops the run here instead of giving a
  // half-filled record.
  e.m_le_type = KVO_CONVERSION_EN_TYPE_ETAT_LIMITE(label);
  e.m_le_numero_sc2 = numero_sc2;
  return e;
}

TEST(LimitState, LabelsAndCodesBothWays) {
  struct Case {
    const char* label;
    std::int32_t code;
  } cases[] = {
      {"MECA_BRUT", 1}, {"MECA_NET", 2},   {"MECA_HOMOGENEISE", 3}, {"ELS_QP", 4},
      {"ELS_FRE", 5},   {"ELS_CAR", 6},    {"ELS_QP_NF", 7},        {"ELS_FRE_NF", 8},
      {"ELS_CAR_NF", 9}, {"ELU_DURABLE", 10}, {"ELU_ACCIDENT", 11},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KVO_CONVERSION_EN_TYPE_ETAT_LIMITE(c.label), c.code) << c.label;
    // Records store the label padded with blanks to 32 characters, so the padded form must give
    // the same code as the short one.
    EXPECT_EQ(KVO_CONVERSION_EN_TYPE_ETAT_LIMITE(text::fixed(c.label, 32)), c.code) << c.label;
    EXPECT_EQ(label_etat_limite(c.code), text::fixed(c.label, 32));
  }
  EXPECT_EQ(MECA_BRUT, 1);
  EXPECT_EQ(ELS_QP, 4);
  EXPECT_EQ(ELS_CAR_NF, 9);
  EXPECT_EQ(ELU_ACCIDENT, 11);
  // Code 0 is accepted and gives the not-given text, N_R and 29 blanks; it is also the type of an
  // absent record.
  EXPECT_EQ(label_etat_limite(0), "N_R" + std::string(29, ' '));
}

TEST(LimitState, AnyOtherLabelStops) {
  // ELS_Q and ELS_QP_N are beginnings of listed labels and still must not match; letter case and a
  // leading blank count too.
  for (const char* label : {"els_qp", "ELS_Q", "ELS_QP_N", " ELS_QP", "", "ELU"}) {
    CapturedRun run;
    EXPECT_RUN_STOP(KVO_CONVERSION_EN_TYPE_ETAT_LIMITE(label), EXIT_STOP_CODE_1);
    const char* lignes =
        "  Kvo_Conversion_en_type_etat_limite : Cas impossible\n"
        "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
    EXPECT_EQ(run.console(), lignes) << label;
    EXPECT_EQ(run.error_file(), lignes) << label;
  }
}

TEST(LimitState, AnyOtherCodeStops) {
  // 0 is left out because it has a text; 12 is the first code past ELU_ACCIDENT.
  for (std::int32_t code : {-1, 12, 2147483647}) {
    CapturedRun run;
    EXPECT_RUN_STOP(label_etat_limite(code), EXIT_STOP_CODE_1);
    EXPECT_EQ(run.console(), "  Kvo_Label_etat_limite : Cas impossible\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
  }
}

TEST(LimitState, SearchByLabel) {
  UEF_VECTOR etats;
  VECTOR_AJOUTER(etats, etat("ELU_DURABLE", 3));
  VECTOR_AJOUTER(etats, etat("ELS_CAR", 5));
  VECTOR_AJOUTER(etats, etat("ELS_CAR", 6));
  const KVO_ETAT_LIMITE car = GET_ETAT_LIMITE(etats, "ELS_CAR");
  EXPECT_EQ(car.m_le_numero_sc2, 5);  // the first one
  EXPECT_EQ(car.m_le_type, ELS_CAR);
  EXPECT_EQ(GET_ETAT_LIMITE(etats, "ELU_DURABLE   ").m_le_numero_sc2, 3);
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(etats.element(i)->M_POINTE);  // visits by copy

  // A vector that received no element and one that lacks the label must give the same default
  // record.
  for (const UEF_VECTOR& v : {UEF_VECTOR{}, etats}) {
    const KVO_ETAT_LIMITE absent = GET_ETAT_LIMITE(v, "ELU_ACCIDENT");
    EXPECT_EQ(absent.m_le_type, 0);
    EXPECT_EQ(absent.m_le_label, "N_R" + std::string(29, ' '));
    EXPECT_EQ(absent.m_le_numero_sc2, 2147483647);
  }
}

TEST(LimitState, StrainsCarryOverUnderEveryLimitState) {
  for (std::string_view label : LABELS_ETATS_LIMITES) EXPECT_TRUE(KVO_REMANENCE_DEFORMATIONS(label)) << label;
}

}  // namespace
}  // namespace kvo
