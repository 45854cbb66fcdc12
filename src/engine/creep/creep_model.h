// The creep model of a section: the calculation model's entries (geometry in
// the efforts frame, matter and hole parameters, law copy, daughters) with,
// beside each, what the creep mechanics add: whether the zone creeps, its
// creep coefficient and the piecewise-affine approximation of its law.
//
// It lives beside the calculation model, in a context of its own: building
// one never touches the other. The context also holds the law and planes of
// the zone being integrated (the mother context) and the work storage of the
// stage recursion, kept from one evaluation to the next.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/laws/law.h"
#include "engine/mechanics/detail.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/section.h"
#include "engine/store/status.h"

namespace kvo::creep {

// The most loading stages an integration follows.
inline constexpr std::int32_t NB_ETAPES_MAX = 11;

// A strain plane (e0, ky, kz): strain e0 + ky z - kz y.
using Plan = std::array<double, 3>;

// What the creep mechanics add to an entry of the calculation model.
struct ZONE_FLUAGE {
  bool EST_FLUANTE = false;
  double C_FLUAGE = 0.0;    // creep strain per unit of stress
  GBD_LOI LOI_AFF_PAR_MOR;  // affine pieces of the zone's law, unmodified; empty when none was made
};

// One part of a zone on which the previous stage's strain keeps one affine
// piece: the piece (from 1) and the part's points, y and z interleaved.
struct ZONE_PARTITION {
  std::int32_t NUM_INTERVALLE = 0;
  std::int32_t NB_POINTS = 0;
  std::vector<double> PT_YZ_POINTS;
};

// The partition storage of one stage of the recursion. Records and lists keep
// their capacity: once warm, a partition allocates nothing.
struct EtageFluage {
  std::vector<ZONE_PARTITION> parties;  // records 0 .. nb_parties - 1 are in use
  std::int32_t nb_parties = 0;
  std::vector<double> liste;            // the bounded point list, y and z interleaved
  std::vector<double> liste_deformations;
};

// The mother context: the law, planes and creep data of the zone whose law is
// being integrated (its daughters are integrated with it).
struct ContexteMere {
  IntegrationContext GLOB_LOI;  // law of the mother, plane GLOB_DEFORM_ZONE
  bool GLOB_FLUAGE = false;
  IntegrationContext GLOB_LOI_AFF;  // its affine pieces; set only when GLOB_FLUAGE
  double GLOB_C_FLUAGE = 0.0;
  std::int32_t GLOB_NB_ETAPES = 1;
  std::array<Plan, NB_ETAPES_MAX> GLOB_TAB_DEFORM_ZONE{};
};

// The creep mechanics' module state.
struct CreepContext {
  SectionModel calcul;              // the entries, by rank as in the calculation model
  std::vector<ZONE_FLUAGE> fluage;  // the creep fields of the entry of rank r at r - 1
  std::int32_t NB_ZONES = 0;        // entries of the last build
  ContexteMere mere;
  std::array<Plan, NB_ETAPES_MAX> TAB_DEFORM_MECA{};  // mechanical plane of each stage on the branch
  std::array<std::array<double, 2>, NB_ETAPES_MAX> TAB_LOI{};  // affine piece (c0, c1) of each stage
  std::array<EtageFluage, NB_ETAPES_MAX + 1> etages;  // indexed by stage

  ZONE_FLUAGE& fluage_de(std::int32_t rang) { return fluage[static_cast<std::size_t>(rang - 1)]; }
};

// The module's state for the run (reset by reset_all).
CreepContext& creep();

// Releases the creep model and the work storage.
void creep_reset();

// Releases any creep model, then builds the creep model of the section for
// the limit state (or ETAT_LIM_MECA). Refusals as the calculation model's,
// recorded under "LOC_G_Zone_Calcul" or "LOC_Liste_Filles" and then
// "EFF_G_Section_Calcul", plus a failed law approximation.
void EFF_G_SECTION_CALCUL(GBD_SECT& section, std::int32_t num_etat_lim, SC2_STATUT& statut);

// Releases the creep model; nothing when there is none.
void EFF_G_VIDER();

// The net area (m²) of the creep model's entry of that rank: 0 when inactive,
// otherwise its own matter less what its daughters take off.
double EFF_SURFACE_RANG_ZONE(std::int32_t rang);

// The net area (m²) of the creep model's entry bearing that zone number; 0
// when none does.
double EFF_SURFACE_ZONE(std::int32_t num_zone);

}  // namespace kvo::creep
