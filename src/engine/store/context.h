// The engine's module state: the error stack, the print-and-stop switch, the
// numeric parameters, the design trace settings, the lists of all sections
// and laws, and the node pools of every element type of the store.
//
// One object holds it all for the whole run; tests start from a fresh one
// with engine_reset().
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/laws/law.h"
#include "engine/store/list.h"
#include "engine/store/point.h"
#include "engine/store/section.h"
#include "engine/store/section_state.h"
#include "engine/store/status.h"
#include "engine/store/zone.h"

namespace kvo {

// Starting values of the engine's numeric parameters, named as the
// parameters they start.
namespace parameter_default {
inline constexpr bool PAR_REDEFINITION = false;        // an add of an existing key replaces it
inline constexpr double PAR_PRECISION = 1.0e-5;        // relative precision of equilibrium and design
inline constexpr double PAR_TOLERANCE_ZONE = 1.0e-5;   // tolerance of the design's zone inequalities
inline constexpr double PAR_DEFORMATION_MAX = 1.0;     // bound on the norm of a strain plane
inline constexpr std::int32_t PAR_NB_ITERATIONS_MAX = 200;
inline constexpr double PAR_TOLERANCE_DIM = 1.0e-5;    // tolerance of the design's areas and optimisers
inline constexpr double PAR_PAS_DIM = 0.01;            // factor of the design's initialisation
inline constexpr double PAR_COEF_DIM_1 = 0.9;          // objective weight of design variables of kind 3
inline constexpr double PAR_COEF_DIM_2 = 0.9;          // objective weight of design variables of kind 2
inline constexpr bool PAR_OPTION_OPTIMISEUR = false;
inline constexpr double PAR_FACTEUR_PERMANENT = 1.25;  // growth factor of the permanent-state restarts
inline constexpr std::int32_t PAR_NB_PERMANENT = 6;    // largest number of such restarts
}  // namespace parameter_default

struct EngineContext {
  EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // Error stack: slots 1 to 50 (slot 0 is never written). Names are kept
  // blank-padded to 31 characters; codes as they were passed.
  std::array<std::array<char, ERR_LONGUEUR_NOM>, ERR_NBRE_MAX_MESSAGES + 1> GLOB_TAB_NOMS_PROCS{};
  std::array<std::int32_t, ERR_NBRE_MAX_MESSAGES + 1> GLOB_TAB_NUM_ERREURS{};
  int GLOB_NBRE_MESSAGES = 0;
  bool GLOB_AFFICHER_ET_ARRETER = false;

  // Numeric parameters (PAR_RENITIALISER puts back all but the last two).
  bool PAR_REDEFINITION = parameter_default::PAR_REDEFINITION;
  double PAR_PRECISION = parameter_default::PAR_PRECISION;
  double PAR_TOLERANCE_ZONE = parameter_default::PAR_TOLERANCE_ZONE;
  double PAR_DEFORMATION_MAX = parameter_default::PAR_DEFORMATION_MAX;
  std::int32_t PAR_NB_ITERATIONS_MAX = parameter_default::PAR_NB_ITERATIONS_MAX;
  double PAR_TOLERANCE_DIM = parameter_default::PAR_TOLERANCE_DIM;
  double PAR_PAS_DIM = parameter_default::PAR_PAS_DIM;
  double PAR_COEF_DIM_1 = parameter_default::PAR_COEF_DIM_1;
  double PAR_COEF_DIM_2 = parameter_default::PAR_COEF_DIM_2;
  bool PAR_OPTION_OPTIMISEUR = parameter_default::PAR_OPTION_OPTIMISEUR;
  double PAR_FACTEUR_PERMANENT = parameter_default::PAR_FACTEUR_PERMANENT;
  std::int32_t PAR_NB_PERMANENT = parameter_default::PAR_NB_PERMANENT;

  // Design trace file: its unit (0 when none is open), name and switch.
  std::int32_t SC2_TRACE_UNITE = 0;
  std::string SC2_TRACE_NOM_FICHIER;
  bool SC2_TRACE_ACTIVE = false;

  // Node pools, declared before the lists that draw from them.
  NodePool<GBD_LOI> law_pool;
  NodePool<GBD_POINT> point_pool;
  NodePool<GBD_ZONE> zone_pool;
  NodePool<GBD_ZONE_ETAT> zone_state_pool;
  NodePool<GBD_SECT_ETAT> section_state_pool;
  NodePool<GBD_SECT> section_pool;

  // The list of all laws.
  LST_LISTE<GBD_LOI> laws;
  // The list of all sections.
  LST_LISTE<GBD_SECT> sections;
};

// The engine's state for the run.
EngineContext& engine();

// A fresh engine state (tests): empty lists and pools, starting parameters,
// empty stack, print-and-stop mode off, the trace unit closed.
void engine_reset();

}  // namespace kvo
