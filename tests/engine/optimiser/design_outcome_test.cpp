// What a design that ends on the certifying search reports: areas that no
// judge accepted end the design as a failure, areas not certified the least
// come back as a design not optimal, both in the design's own status.
#include "engine/optimiser/design.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "engine/optimiser/design_fixture.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/store/context.h"
#include "support/capture.h"

namespace kvo::design_outcome_test {
namespace {

// The two beam rows under their skew set, with the error stack read.
class DesignOutcome : public testing::DeuxRangees {
 protected:
  // The code of every entry of the error stack, with its routine.
  static std::vector<std::string> Pile() {
    std::vector<std::string> out;
    for (int i = 1; i <= SC2_ERR_NBRE_MESSAGES(); ++i) {
      std::string nom, nom_code;
      std::int32_t code = 0;
      SC2_ERR_CONSULTER(i, nom, nom_code, &code);
      out.push_back(nom + " " + std::to_string(code));
    }
    return out;
  }
  // True when every loading is balanced within the strict bounds.
  static bool ToutesEquilibrees() {
    std::array<double, 3> plan;
    for (const auto& e : Efforts())
      if (Solliciter(e, plan).code != 0) return false;
    return true;
  }
};

// The search finding no areas that its judge accepts fails the design with
// 53010 and the detail that says so, in the run's stop mode too (a failure
// the caller reports, not an engine fault); the trace says why. Without the
// fault the same set is designed and certified.
TEST_F(DesignOutcome, NoAreasTheJudgeAcceptsEndTheDesignAsAFailure) {
  Construire();
  EXPECT_EQ(Dimensionner(Efforts()).code, 0);
  EXPECT_TRUE(ToutesEquilibrees());

  reset_all();
  Construire();
  OuvrirTrace();
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  testing::CapturedRun run;
  dim_compteurs().panne_recherche = DIM_PANNE_RECHERCHE::SANS_AIRES;
  const SC2_STATUT s = Dimensionner(Efforts());
  EXPECT_EQ(s.code, ERR_DIM_ACIERS);
  EXPECT_EQ(s.detail, DIM_SANS_AIRES_EQUILIBRANTES);
  EXPECT_EQ(Pile(), (std::vector<std::string>{"DIM_Dimensionner 53010", "SC2_Dimensionner 53010"}));
  EXPECT_EQ(run.console(), "");
  const std::string trace = Trace();
  EXPECT_NE(trace.find(" ==> Echec du dimensionnement : aucune aire acceptee par le controle"), std::string::npos);
  EXPECT_EQ(trace.find("non optimale"), std::string::npos);
  EXPECT_EQ(dim_compteurs().panne_recherche, DIM_PANNE_RECHERCHE::AUCUNE);
  // The design's data are released and the section's state recalled: the
  // next design of the section runs from the start and is certified.
  EXPECT_TRUE(dim_contexte().GLOB_PT_ZONES.empty());
  const SC2_STATUT apres = Dimensionner(Efforts());
  EXPECT_EQ(apres.code, 0);
  EXPECT_TRUE(ToutesEquilibrees());
}

// Areas that balance every loading but that the search does not certify,
// where the methods found areas before it, come back designed (status 0,
// the method whose areas are set): nothing shows a lower total, and the
// trace says the areas are not certified, the least among the moves tried,
// with no gap; the areas are the methods', and they balance every loading.
TEST_F(DesignOutcome, AreasNotCertifiedTheLeastAreSaidSoWithoutAWarning) {
  Construire();
  OuvrirTrace();
  dim_compteurs().panne_recherche = DIM_PANNE_RECHERCHE::NON_CERTIFIEE;
  const SC2_STATUT s = Dimensionner(Efforts());
  EXPECT_EQ(s.code, 0);
  EXPECT_TRUE(s.detail == 1 || s.detail == 2) << s.detail;
  EXPECT_TRUE(Pile().empty());
  EXPECT_TRUE(ToutesEquilibrees());
  const std::string trace = Trace();
  EXPECT_NE(trace.find(" ==> Aires non certifiees minimales : les moindres acceptees par le controle parmi les "
                       "deplacements essayes"),
            std::string::npos);
  EXPECT_EQ(trace.find("non optimale"), std::string::npos);
  EXPECT_EQ(trace.find("ecart"), std::string::npos);
}

// The trace says what the search did to the areas: a line that says they
// were lowered is followed by a total after no larger than the total
// before; where the areas were raised first, the line says so.
TEST_F(DesignOutcome, TheTraceSaysWhetherTheAreasWereRaisedBeforeTheyWereLowered) {
  const std::vector<std::vector<std::array<double, 3>>> ensembles = {
      Efforts(), {{-0.3, 0.1, 0.0}, {-0.3, -0.1, 0.0}, {0.2, 0.12, 0.02}, {0.2, -0.12, -0.02}}};
  int lignes = 0;
  for (const auto& efforts : ensembles) {
    reset_all();
    Construire();
    OuvrirTrace();
    const SC2_STATUT s = Dimensionner(efforts);
    EXPECT_TRUE(s.code == 0 || s.code == ERR_ECHEC_OPTIM) << s.code;
    std::istringstream trace(Trace());
    std::string precedente;
    for (std::string l; std::getline(trace, l); precedente = l) {
      const auto avant = l.find("Aire totale avant :");
      if (avant == std::string::npos) continue;
      ++lignes;
      const auto apres = l.find(" apres :");
      ASSERT_NE(apres, std::string::npos) << l;
      const double a = std::stod(l.substr(avant + 19, apres - avant - 19));
      const double b = std::stod(l.substr(apres + 8));
      const bool abaissees = precedente.find("==> Aires abaissees jusqu au minimum accepte par le controle") !=
                             std::string::npos;
      const bool relevees = precedente.find("==> Aires relevees jusqu a l acceptation par le controle") !=
                            std::string::npos;
      EXPECT_TRUE(abaissees || relevees) << precedente;
      if (abaissees) {
        EXPECT_LE(b, a) << l;
      }
    }
  }
  EXPECT_GT(lignes, 0);
}

}  // namespace
}  // namespace kvo::design_outcome_test
