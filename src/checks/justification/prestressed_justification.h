// The justification of a prestressed section under a set of loadings: the
// method of each limit-state entry, and the course of the prestress efforts
// of one entry that both methods without phases share (tensioning,
// solicitation of the prestress effort, bonding of the cables, combinations
// with the added efforts and their checks).
#pragma once

#include "checks/calculation_record.h"
#include "protocol/results_summary.h"

namespace kvo {

// Justifies every limit-state entry of the set, each after its method line
// ("    ===> Methode  de justification : Pondération loi", or "Retour état
// 0 Instantane" / "Identique" under the return to state zero), by the
// method of the record: the bonding of its cables, with or without phases.
void KVO_JUSTIFIER_SOLLICITATIONS_BP(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif);

// The course of the entry's prestress efforts: for each, the section reset
// without cables, its cables tensioned and the prestress effort solicited
// under the prestress limit state; when justified, its cables bonded and
// each added effort solicited on top under the load limit state, with the
// coating zones (ELS_CAR, ELS_FRE, ELS_QP) and the pivot C (ultimate, when
// asked) checked, then its interaction diagram when asked; otherwise its
// combinations entered as not justified. Every effort goes to the summary.
void justifier_efforts_precontrainte(const CalculEntree& calcul, KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
