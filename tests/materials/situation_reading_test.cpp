// The design-situation word that every material kind accepts through one
// reader: a word out of place is one command error, even when the material
// already holds the situation it names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "materials/concrete_test_support.h"

namespace kvo::testing {
namespace {

struct CasSituationReading {
  std::string tete;     // MATE, kind, name and what the kind needs before SITU
  std::string premiere;  // the body of a first, accepted CONS situation
  std::vector<std::string> attendues;
};

TEST(SituationReading, RefusedWordIsOneMessage) {
  const std::vector<std::string> place = {" Erreur de commande :", "      - situation incorrectement definie"};
  const std::vector<CasSituationReading> cas = {
      {"MATE ACIE HA500 TITR 'a' FYK 500", "CONS TITR 'c'", place},
      {"MATE CHAR S355 TITR 'a' FY 355 FU 510", "CONS TITR 'c'", place},
      {"MATE BETO B30 TITR 'b' FCK 30 PREC NON", "CONS TITR 'c'", place},
      {"MATE SPEC LIN1 TITR 'a'", "CONS TITR 'c' QUAS INTE EPSI 0 A1 1000 FIN_INTE FIN_QUAS", place},
      // The prestressing steel tests the repetition first; here the word
      // repeats nothing, so the position alone is reported.
      {"MATE PREC T15S TITR 'a' FP01 1640 FPK 1860", "CONS TITR 'c'", place},
  };
  for (const CasSituationReading& c : cas) {
    // CONS after TITR names the situation the first sub-block already gave.
    const std::string donnees =
        c.tete + " SITU " + c.premiere + " FIN_SITU SITU TITR 'd' CONS FIN_SITU FIN_MATE FIN_";
    reset_all();
    MaterialsRun run(donnees);
    EXPECT_TRUE(run.blocks()) << donnees;
    EXPECT_EQ(erreurs_commande(run.console()), c.attendues) << donnees << "\n" << run.console();
    EXPECT_EQ(erreurs_commande(run.error_file()), c.attendues) << donnees;
  }
}

// In place, the same word still finds the situation already given.
TEST(SituationReading, RepeatedSituationInPlace) {
  for (const std::string tete : {"MATE ACIE HA500 TITR 'a' FYK 500", "MATE CHAR S355 TITR 'a' FY 355 FU 510",
                                 "MATE PREC T15S TITR 'a' FP01 1640 FPK 1860"}) {
    const std::string donnees = tete + " SITU ACCI TITR 'c' FIN_SITU SITU ACCI TITR 'd' FIN_SITU FIN_MATE FIN_";
    reset_all();
    MaterialsRun run(donnees);
    EXPECT_TRUE(run.blocks()) << donnees;
    EXPECT_EQ(erreurs_commande(run.console()),
              (std::vector<std::string>{" Erreur de commande :", "      - Situation deja definie"}))
        << donnees << "\n" << run.console();
  }
}

}  // namespace
}  // namespace kvo::testing
