/*
 * Checks how a bar label such as P_12 becomes a record with diameter in millimetres, number of
 * bars, texts and area in square metres, appended to a UEF_VECTOR. A label that does not begin
 * with P_ stops the run with case 1, and one whose remainder is not a listed diameter stops it
 * with case 2. In both cases the vector stays empty.
 */
#include "core/steel_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

TEST(SteelSelection, TheNineBars) {
  // The diameter text has two characters and the label text four, so P_6 and P_8 keep a trailing
  // blank in both.
  struct Case {
    const char* label;
    std::int32_t diametre;
    const char* libelle_diametre;
    const char* libelle;
    double aire;  // n pi d^2 / 4, m2
  } cases[] = {
      {"P_6", 6, "6 ", "P_6 ", 2.8274333882308137e-05},     {"P_8", 8, "8 ", "P_8 ", 5.0265482457436686e-05},
      {"P_10", 10, "10", "P_10", 7.853981633974483e-05},    {"P_12", 12, "12", "P_12", 0.00011309733552923255},
      {"P_14", 14, "14", "P_14", 0.0001539380400258999},    {"P_16", 16, "16", "P_16", 0.00020106192982974675},
      {"P_20", 20, "20", "P_20", 0.0003141592653589793},    {"P_25", 25, "25", "P_25", 0.0004908738521234052},
      {"P_32", 32, "32", "P_32", 0.000804247719318987},
  };
  for (const auto& c : cases) {
    for (const std::string& label : {std::string(c.label), text::fixed(c.label, 32)}) {
      // A new vector for each label keeps the record under test at position 1.
      UEF_VECTOR selection;
      KVO_AJOUTER_SELECTION(selection, label);
      ASSERT_EQ(VECTOR_NOMBRE(selection), 1);
      const KVO_SELECTION_ACIER acier = KVO_CP_SELECTION_ACIER(*VECTOR_COPIER(selection, 1));
      EXPECT_EQ(acier.m_le_diametre, c.diametre) << label;
      EXPECT_EQ(acier.m_le_nombre, 1);
      EXPECT_EQ(acier.m_le_libelle_diametre, c.libelle_diametre);
      EXPECT_EQ(acier.m_le_type, "P");
      EXPECT_EQ(acier.m_le_libelle, c.libelle);
      // The tabulated area must match to the last bit, so replacing it by a computed product could
      // break this line even where the closed form below still passes.
      EXPECT_EQ(acier.m_l_aire, c.aire) << label;
      // The same area from the closed form, within a few units of the last digit.
      const double d = c.diametre / 1000.0;
      // For P_12, d is 0.012 and the area is 3.14159 * 0.000144 / 4, about 1.13097e-4.
      EXPECT_DOUBLE_EQ(acier.m_l_aire, 3.14159265358979323846 * d * d / 4.0);
    }
  }
}

TEST(SteelSelection, Defaults) {
  const KVO_SELECTION_ACIER a;
  // Diameter and number of bars start at 0, not at the largest integer that marks other numbers as
  // not given; only the area uses such a marker.
  EXPECT_EQ(a.m_le_diametre, 0);
  EXPECT_EQ(a.m_le_nombre, 0);
  EXPECT_EQ(a.m_le_libelle_diametre, "NR");
  EXPECT_EQ(a.m_le_type, "N");
  EXPECT_EQ(a.m_le_libelle, "NR  ");
  EXPECT_EQ(a.m_l_aire, HUGE_NON_RENSEIGNE<double>);
}

TEST(SteelSelection, ALabelOfNoBarOfTheListStops) {
  // The whole remainder after P_ is compared, so P_1 is too short and P_100 too long to be
  // diameter 10. Trailing blanks are accepted, but a blank or a zero before the digit is not. P
  // alone lacks the underscore and falls under case 1, while P_ passes that test and fails under
  // case 2.
  struct Case {
    std::string label;
    const char* message;
  } cases[] = {
      {"p_12", " KVO_Ajouter_selection : Cas impossible 1"},
      {"X_12", " KVO_Ajouter_selection : Cas impossible 1"},
      {"P-12", " KVO_Ajouter_selection : Cas impossible 1"},
      {"", " KVO_Ajouter_selection : Cas impossible 1"},
      {"P", " KVO_Ajouter_selection : Cas impossible 1"},
      {"P_6X", " KVO_Ajouter_selection : Cas impossible 2"},
      {"P_7", " KVO_Ajouter_selection : Cas impossible 2"},
      {"P_", " KVO_Ajouter_selection : Cas impossible 2"},
      {"P_1", " KVO_Ajouter_selection : Cas impossible 2"},
      {"P_100", " KVO_Ajouter_selection : Cas impossible 2"},   // not diameter 10
      {"P_120", " KVO_Ajouter_selection : Cas impossible 2"},   // not diameter 12
      {"P_16 X", " KVO_Ajouter_selection : Cas impossible 2"},
      {"P_06", " KVO_Ajouter_selection : Cas impossible 2"},
      {"P_ 6", " KVO_Ajouter_selection : Cas impossible 2"},
  };
  for (const auto& c : cases) {
    CapturedRun run;
    UEF_VECTOR selection;
    EXPECT_RUN_STOP(KVO_AJOUTER_SELECTION(selection, c.label), EXIT_STOP_CODE_1);
    // The printed line starts with two blanks, one added here and one already in c.message.
    const std::string lignes = std::string(" ") + c.message + "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
    EXPECT_EQ(run.console(), lignes) << c.label;
    EXPECT_EQ(run.error_file(), lignes) << c.label;
    EXPECT_EQ(VECTOR_NOMBRE(selection), 0) << c.label;
  }
}

TEST(SteelSelection, RepeatedLabelsAreKept) {
  UEF_VECTOR selection;
  KVO_AJOUTER_SELECTION(selection, "P_12");
  KVO_AJOUTER_SELECTION(selection, "P_12");
  KVO_AJOUTER_SELECTION(selection, "P_8");
  EXPECT_EQ(selection.name(), "N_R");  // created by the first label
  // Two P_12 labels give two equal records instead of being merged, and the order of selection is
  // kept: P_8 stays third although it is the smaller bar.
  ASSERT_EQ(VECTOR_NOMBRE(selection), 3);
  const auto a = KVO_CP_SELECTION_ACIER(*VECTOR_COPIER(selection, 1));
  const auto b = KVO_CP_SELECTION_ACIER(*VECTOR_COPIER(selection, 2));
  EXPECT_EQ(a.m_le_libelle, b.m_le_libelle);
  EXPECT_EQ(a.m_l_aire, b.m_l_aire);
  EXPECT_EQ(KVO_CP_SELECTION_ACIER(*VECTOR_COPIER(selection, 3)).m_le_diametre, 8);
}

}  // namespace
}  // namespace kvo
