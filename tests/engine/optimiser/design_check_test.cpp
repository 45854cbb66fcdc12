// The check of the methods' areas over the loadings: a loading's model
// that cannot be had ends the design with that model's status, the
// recall's status as it is when the state cannot be recalled.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/optimiser/design.h"
#include "engine/optimiser/design_fixture.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/store/context.h"

namespace kvo::design_check_test {
namespace {

using testing::Acier;
using testing::DesignFixture;
using testing::Points;

constexpr double CM2 = 1e-4;

// Four bars at (±0.1, ±0.2), the steel's inclined branch cut at 0.045:
// fu = 465.928863, so a tie of N = -1 MN needs 1/fu = 21.462504 cm².
const Points QUATRE_BARRES = {{-0.1, -0.2}, {0.1, -0.2}, {-0.1, 0.2}, {0.1, 0.2}};

// 33 ties from N = -0.5 to -1 MN by 1/64: more than the first programme
// takes whole, so that its loadings are chosen by a check of every one,
// and those left out are checked at the methods' areas.
std::vector<std::array<double, 3>> Tirants() {
  std::vector<std::array<double, 3>> efforts;
  for (int k = 0; k <= 32; ++k) efforts.push_back({-(0.5 + k / 64.0), 0.0, 0.0});
  return efforts;
}

class DesignCheck : public DesignFixture {};

struct CasRappel {
  std::string nom;
  std::int32_t panne;  // the recall of the check that fails (0: none)
  std::int32_t code;   // the design's status
  // The last messages of the error stack (those of the methods may come
  // before them).
  std::vector<std::string> fin_pile;
  // Whether the check outside the programme ran (its title in the trace).
  bool controle_hors_programme;
};

const std::vector<std::string> PILE_RAPPEL = {"GBD_SECT_ETAT_LST_Chercher", "GBD_SECT_Rappeller_Etat",
                                              "DIM_Dimensionner", "SC2_Dimensionner"};

// The first recall is the choice of the first programme's (every loading
// shares one state and limit state: one recall a check); the second is the
// check at the methods' areas, whose first loading is then " Non OK". The
// recall's own status (46010, no such state) ends the design, recorded
// under the recall's name then the design's: no model built after it
// turns it into another status, nor lets the design go on.
TEST_F(DesignCheck, AStateTheCheckCannotRecallEndsTheDesignWithTheRecallsStatus) {
  const std::vector<CasRappel> cas = {
      {"sans panne", 0, 0, {}, true},
      {"choix du premier programme", 1, ERR_NON_ETAT, PILE_RAPPEL, false},
      {"controle hors programme", 2, ERR_NON_ETAT, PILE_RAPPEL, true},
  };
  for (const CasRappel& c : cas) {
    SCOPED_TRACE(c.nom);
    reset_all();
    Section(Acier{465.928863, 0.045}, {QUATRE_BARRES});
    Sauver();
    OuvrirTrace();
    dim_compteurs().panne_rappel_controle = c.panne;
    const SC2_STATUT s = Dimensionner(Tirants());
    EXPECT_EQ(s.code, c.code);
    const std::vector<std::string> pile = testing::PileErreurs();
    const auto n = static_cast<std::ptrdiff_t>(std::min(pile.size(), c.fin_pile.size()));
    EXPECT_EQ(std::vector<std::string>(pile.end() - n, pile.end()), c.fin_pile);
    if (c.code != 0) {
      // The design's own message holds the recall's code.
      std::string nom, nom_code;
      std::int32_t code = 0;
      SC2_ERR_CONSULTER(static_cast<std::int32_t>(pile.size()) - 1, nom, nom_code, &code);
      EXPECT_EQ(nom, "DIM_Dimensionner");
      EXPECT_EQ(code, ERR_NON_ETAT);
    }
    const std::string trace = Trace();
    const std::size_t hors = trace.find("Controle  hors programme");
    EXPECT_EQ(hors != std::string::npos, c.controle_hors_programme) << trace.substr(0, 3000);
    if (c.code == 0) {
      // Every tie balanced at the largest one's least area.
      EXPECT_NEAR(Aire(2, 4) / CM2, 21.462504, 0.001);
    } else if (c.controle_hors_programme) {
      // The check stops at the loading it cannot recall, the first one
      // outside the programme, " Non OK"; no other line follows.
      const std::size_t ligne = trace.find("==> Controle  sous sollicitation  :", hors);
      ASSERT_NE(ligne, std::string::npos);
      const std::size_t fin = trace.find('\n', ligne);
      EXPECT_EQ(trace.substr(fin - 7, 7), " Non OK");
      EXPECT_EQ(trace.find("==> Controle  sous sollicitation  :", ligne + 1), std::string::npos);
    }
    std::filesystem::remove(chemin_);
  }
}

}  // namespace
}  // namespace kvo::design_check_test
