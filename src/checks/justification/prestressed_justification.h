// The justification of a prestressed section under a set of loadings: the
// choice of the method for each limit-state entry, and the course of the
// prestress efforts of one entry that both methods without phases share
// (tensioning, solicitation of the prestress effort, bonding of the cables,
// combinations with the added efforts and their checks).
#pragma once

#include <cstdint>
#include <string_view>

#include "checks/justification/reinforced_justification.h"
#include "checks/prestress_steps.h"
#include "protocol/results_summary.h"

namespace kvo {

// Justifies every limit-state entry of the set, each after its method line
// ("    ===> Methode  de justification : Pondération loi", or "Retour état
// 0 Instantane" / "Identique" when the run asks for the return to state
// zero).
void KVO_JUSTIFIER_SOLLICITATIONS_BP(std::string_view nom_section, std::string_view nom_sollicitations,
                                     bool deformations_bornees, bool verifier_pivot_c,
                                     KVO_RECAPITULATIF& recapitulatif);

// What the course of an entry's prestress efforts needs from its preamble.
struct EntreePrecontrainte {
  std::int32_t i = 0;                         // entry number, from 1
  std::int32_t numero_section = 0;            // engine section number
  std::int32_t numero_materiau_principal = 0;  // engine number of the principal material
  CouplesRetourEtatZero couples;              // prestress and load limit states
  LiaisonCables liaison = LiaisonCables::Ponderation;
  std::int32_t mode_retour = 2;               // 1 instantaneous, 2 identical
};

// The prestressed entry of a checked limit-state entry: its engine
// numbers and its two limit states, the entry's own for the weighted laws;
// for the return to state zero those of the run's mode, a derived limit
// state that a material lacks stopping the run ("Justification impossible
// - ..."), the mode kept for the remark of the combinations.
EntreePrecontrainte entree_precontrainte(const PreparationJustification& preparation, std::string_view nom_section,
                                         const EntreeJustification& e, LiaisonCables liaison);

// The course of the entry's prestress efforts: for each, the section reset
// without cables, its cables tensioned and the prestress effort solicited
// under the prestress limit state; when justified, its cables bonded and
// each added effort solicited on top under the load limit state, with the
// coating zones (ELS_CAR, ELS_FRE, ELS_QP) and the pivot C (ultimate, when
// asked) checked, then its interaction diagram when asked; otherwise its
// combinations entered as not justified. Every effort goes to the summary.
void justifier_efforts_precontrainte(std::string_view nom_section, std::string_view nom_sollicitations,
                                     const EntreePrecontrainte& entree, bool deformations_bornees,
                                     bool verifier_pivot_c, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
