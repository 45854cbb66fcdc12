// The justification of a reinforced-concrete section under a set of
// loadings without construction phases, and its four steps that the phased
// driver shares: the justification setup, the limit-state preamble, the
// effort step and the interaction step.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/effort_records.h"
#include "protocol/results_summary.h"

namespace kvo {

// What a justification keeps from its setup.
struct PreparationJustification {
  std::int32_t numero_section = 0;       // engine section number
  std::string materiau_principal;        // 32 characters
  std::int32_t nombre_etats_limites = 0;  // entries of the set
  // The load frame of the set (y0, z0 in m, angle in radians); none for the
  // gross-section frame, which the preparation of each calculation takes
  // from the zones it has just switched on.
  std::optional<std::array<double, 3>> repere;
};

// What a limit-state entry keeps from its preamble.
struct EntreeJustification {
  std::int32_t i = 0;                   // entry number, from 1
  std::string LABEL_SITUATION;          // 32 characters
  std::string LABEL_ETAT_LIMITE;        // 32 characters
  std::int32_t numero_etat_limite = 0;  // engine limit-state number of the principal material
  std::int32_t nombre_phases = 0;       // phases of the entry (1 without PHAS)
};

// Justification setup: the engine numbers and principal material, the load
// frame of the set, the number of entries. The engine is left as it is.
PreparationJustification preparer_justification(std::string_view nom_section, std::string_view nom_sollicitations);

// The preparation of a calculation under the limit state of the situation:
// the check that every material of the section defines it (else the
// command error "Justification impossible - <situation>-<limit state>: Non
// defini pour un des materiaux" and the premature stop), then every zone of
// the section on, cables included, and the set's load frame fixed (a gross
// frame is that of the whole section). The engine limit-state number of the
// principal material.
std::int32_t controler_etat_limite(const PreparationJustification& preparation, std::string_view nom_section,
                                   std::string_view label_situation, std::string_view label_etat_limite);

// The first half of the limit-state preamble of entry i: its labels and
// phase count, then the check of its limit state.
EntreeJustification verifier_etat_limite(const PreparationJustification& preparation, std::string_view nom_section,
                                         std::string_view nom_sollicitations, std::int32_t i);
// The second half: the console lines, the level-3 title " Etat limite : "
// and the limit-state node of the results summary.
void annoncer_etat_limite(const EntreeJustification& entree, bool phasee, KVO_RECAPITULATIF& recapitulatif);

// Effort step: solicits the section under the effort, checks the pivot C of
// an ultimate effort when asked, writes its mark (1 not justified, 0
// justified) into the effort and adds it to the results summary.
void justifier_effort(const PreparationJustification& preparation, const EntreeJustification& entree,
                      std::string_view nom_section, KVO_EFFORT& effort, bool deformations_bornees,
                      bool verifier_pivot_c, KVO_RECAPITULATIF& recapitulatif);

// Whether the pivot C is checked under the limit state (ELU_DURABLE and
// ELU_ACCIDENT).
bool etat_limite_ultime(std::string_view label_etat_limite);

// Interaction step: when the block asked for it, the interaction diagram of
// the entry (bounded strains) with the efforts placed on it.
void afficher_interactions_entree(const PreparationJustification& preparation, const EntreeJustification& entree,
                                  std::string_view nom_section, std::span<const KVO_EFFORT> efforts);

// The justification of every limit-state entry of the set, effort by
// effort (G+Q combinations), on the whole section.
void KVO_JUSTIFIER_SOLLICITATIONS_BA(std::string_view nom_section, std::string_view nom_sollicitations,
                                     bool deformations_bornees, bool verifier_pivot_c,
                                     KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
