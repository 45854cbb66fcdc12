// The justification of a prestressed section under a set of loadings
// without construction phases, by either bonding of the cables: per
// limit-state entry, the course of its prestress efforts (tensioning,
// solicitation of the prestress effort, bonding of the cables, combinations
// with the added efforts and their checks).
#pragma once

#include "checks/calculation_record.h"
#include "protocol/results_summary.h"

namespace kvo {

// Justifies every limit-state entry of the set, each after its method line,
// by the bonding of the record: for each prestress effort, the section
// reset without cables, its cables tensioned and the prestress effort
// solicited under the prestress limit state; when justified, its cables
// bonded and each added effort solicited on top under the load limit state,
// with the coating zones (ELS_CAR, ELS_FRE, ELS_QP) and the pivot C
// (ultimate, when asked) checked, then its interaction diagram when asked;
// otherwise its combinations entered as not justified. Every effort goes to
// the summary.
void KVO_JUSTIFIER_SOLLICITATIONS_BP(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
