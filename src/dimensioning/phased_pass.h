// The design passes of a set given by construction phases. Each limit-state
// entry replays its phases as a tree of engine states: each P effort of a
// phase (a G+P combination when the section holds prestressing, else a
// weighted G effort) on each state of the previous phase builds one state,
// with the phase's zones active, the effort's cables tensioned, the section
// solicited under the state's efforts and the cables bonded; the state is
// saved. Each state yields one design effort per weighted Q effort of its
// phase, or one when the phase has none, and every design effort of the set
// goes into one design step, each in its state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dimensioning/prestressed_pass.h"

namespace kvo {

// What a phased pass did in the engine: the counts of a pass, and the
// saved states recalled to rebuild the parents' chains.
struct TravailPhasage : TravailPasse {
  std::int32_t rappels = 0;
};

// The course of the phased pass, its cables bonded by the record's method
// (weighted laws or return to state zero). The status is the design step's (1, 2 or 3),
// or 2 when a state finds no plain equilibrium (no design step then). The
// design step makes its engine call through appel when one is given;
// travail, when given, counts the work done. Every state saved is kept
// until the design step and deleted before the pass returns, whatever way
// it ends.
void KVO_DIMENSIONNER_PHASAGE(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut,
                              const AppelDimensionnement& appel = {}, TravailPhasage* travail = nullptr);

// The pass of the table: the course above, by the record's bonding.
inline void KVO_DIMENSIONNER_PHASAGE_BP(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut) {
  KVO_DIMENSIONNER_PHASAGE(jeu, premiere_iteration, statut);
}

// The counts of a phased set, in 64 bits (saturated at the largest value):
// its states (per entry and in all) and its design efforts.
struct ComptePhasage {
  std::vector<std::int64_t> etats_entrees;
  std::int64_t etats = 0;
  std::int64_t efforts = 0;
};
// Counts the set: per entry, n1 + n1 n2 + ... states for the P-effort counts
// of its phases, and per phase (its states) x nQ design efforts, or its
// states when nQ is 0. A phase without P effort, and a set without design
// effort, stop the run with the pass's texts.
ComptePhasage KVO_COMPTER_PHASAGE(LiaisonCables liaison, std::string_view nom_section,
                                  std::string_view nom_sollicitations, bool section_precontrainte);

}  // namespace kvo
