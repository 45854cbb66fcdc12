// What an engine failure becomes once the run has switched the engine to
// print-and-stop mode: a refused allocation ends the run as memory
// exhausted (std::bad_alloc, status 3), a design method whose loadings find
// no equilibrium hands its status back for the design to report as data
// beyond what it can compute, and any other unexpected status stays a
// broken invariant (a stop without stop code, status 2).
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "core/stop.h"
#include "engine/interface/engine_status.h"
#include "engine/store/routine_names.h"
#include "engine/store/status.h"

namespace kvo {
namespace {

enum class Issue { rendu, memoire, arret_sans_code };

// Runs ERR_TRAITER on the status in print-and-stop mode and says how it
// ended; the status is what the caller receives when it comes back.
Issue traiter(std::string_view routine, SC2_STATUT& statut) {
  try {
    ERR_TRAITER(routine, statut);
    return Issue::rendu;
  } catch (const std::bad_alloc&) {
    return Issue::memoire;
  } catch (const RunStop& arret) {
    EXPECT_EQ(arret.status(), EXIT_ABNORMAL);
    return Issue::arret_sans_code;
  }
}

TEST(EngineStatusMapping, InPrintAndStopModeEachFailureEndsAsItsCauseSays) {
  struct Cas {
    std::string_view routine;
    std::int32_t code;
    Issue issue;
    std::int32_t rendu;  // the code the caller receives
  };
  const std::vector<Cas> cas = {
      // Refused storage is memory exhaustion, whoever asked for it and even
      // where the caller expects 40000.
      {routine_name::DIM_Dimensionner, ERR_ALLOC, Issue::memoire, 0},
      {routine_name::LOC_Optimiser_1, ERR_ALLOC, Issue::memoire, 0},
      {"GBD_ZONE_Creer", ERR_ALLOC, Issue::memoire, 0},
      // A design method's loadings without equilibrium, or its programme
      // refused by the simplex (40020), come back as they are.
      {routine_name::LOC_Optimiser_1, ERR_EQUILIBRE, Issue::rendu, ERR_EQUILIBRE},
      {routine_name::LOC_Optimiser_2, ERR_EPSILON_LIM, Issue::rendu, ERR_EPSILON_LIM},
      {routine_name::LOC_Optimiser_2, ERR_DIM_SIMPLEXE, Issue::rendu, ERR_DIM_SIMPLEXE},
      {routine_name::LOC_Optimiser_1, ERR_DIM_SIMPLEXE, Issue::rendu, ERR_DIM_SIMPLEXE},
      {routine_name::LOC_Optimiser_1, ERR_ECHEC_OPTIM, Issue::rendu, ERR_ECHEC_OPTIM},
      // The design reports its data beyond computation itself.
      {routine_name::DIM_Dimensionner, ERR_DIM_NON_CALCULABLE, Issue::rendu, ERR_DIM_NON_CALCULABLE},
      {routine_name::SC2_Dimensionner, ERR_DIM_NON_CALCULABLE, Issue::rendu, ERR_DIM_NON_CALCULABLE},
      // Anything else unexpected is a broken invariant.
      {routine_name::DIM_Dimensionner, ERR_EQUILIBRE, Issue::arret_sans_code, 0},
      {routine_name::LOC_Optimiser_1, ERR_NON_ZONE, Issue::arret_sans_code, 0},
      // The simplex's refusal is expected from the methods only.
      {routine_name::DIM_Dimensionner, ERR_DIM_SIMPLEXE, Issue::arret_sans_code, 0},
      {"GBD_ZONE_Creer", ERR_DIM_NON_CALCULABLE, Issue::arret_sans_code, 0},
  };
  for (const Cas& c : cas) {
    reset_all();
    SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
    SC2_STATUT statut{c.code, 0};
    EXPECT_EQ(traiter(c.routine, statut), c.issue) << c.routine << " " << c.code;
    if (c.issue == Issue::rendu) {
      EXPECT_EQ(statut.code, c.rendu) << c.routine << " " << c.code;
    }
    // The stack keeps the code as the routine gave it.
    std::string nom, nom_code;
    std::int32_t code = 0;
    SC2_ERR_CONSULTER(1, nom, nom_code, &code);
    EXPECT_EQ(code, c.code) << c.routine;
    EXPECT_EQ(nom, c.routine);
  }
  EXPECT_EQ(SC2_ERR_NOM_ERREUR(ERR_DIM_NON_CALCULABLE), "ERR_DIM_NON_CALCULABLE");
}

TEST(EngineStatusMapping, TheCallersCheckEndsARefusedAllocationAsMemoryExhausted) {
  reset_all();
  SC2_STATUT statut{ERR_ALLOC, 0};
  EXPECT_THROW(KVO_VERIFIER_STATUT(statut, "SC2_CREER_ZONE"), std::bad_alloc);
  statut = {ERR_EQUILIBRE, 0};
  EXPECT_EQ(KVO_VERIFIER_STATUT(statut, "SC2_SOLLICITER_SECTION", {ERR_EQUILIBRE}), ERR_EQUILIBRE);
  try {
    KVO_VERIFIER_STATUT(statut, "SC2_SOLLICITER_SECTION");
    ADD_FAILURE() << "an unexpected status goes on";
  } catch (const RunStop& arret) {
    EXPECT_EQ(arret.status(), EXIT_ABNORMAL);
  }
}

}  // namespace
}  // namespace kvo
