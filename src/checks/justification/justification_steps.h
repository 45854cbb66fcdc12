// The steps that the four justification methods share (reinforced or
// prestressed, with or without construction phases): the announcement of a
// limit-state entry and of its prestress method, the opening of a phase and
// the phase policy, the pivot-C check, the verdict of a P effort and of a
// combination, the combination of a state with a variable effort of its
// phase, and the interaction display of an entry. The design's passes call
// two of them where they mean the same step: the reset of the section before
// a P effort, and the combination of a state with a variable effort.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checks/calculation_record.h"
#include "checks/phase_state_tree.h"
#include "checks/prestress_steps.h"
#include "checks/solicitation.h"
#include "core/effort_records.h"
#include "protocol/results_summary.h"

namespace kvo {

// The justification of limit-state entry i of the set by one method.
using JustificationEntree = void (*)(const CalculEntree& jeu, std::int32_t i, KVO_RECAPITULATIF& recapitulatif);

// Justifies every limit-state entry of the set in order, each by the
// method's routine; with precontrainte, each after the method line of the
// prestressed entries (annoncer_methode_precontrainte).
void justifier_entrees(const CalculEntree& jeu, JustificationEntree justifier_entree, bool precontrainte,
                       KVO_RECAPITULATIF& recapitulatif);

// The announcement of an entry: the console lines, the level-3 title
// " Etat limite : <limit state> - situation:<situation>" and the
// limit-state node of the results summary.
void annoncer_etat_limite(const CalculEntree& calcul, bool phasee, KVO_RECAPITULATIF& recapitulatif);

// The method line of a prestressed entry, by the record's bonding of the
// cables: "    ===> Methode  de justification : Pondération loi", or
// "Retour état 0 Instantane" / "Identique" under the return to state zero.
void annoncer_methode_precontrainte(const CalculEntree& jeu);

// A phase opens in the note and the results summary: the level-3 title
// "Phase : <title>" and the phase node.
void ouvrir_phase(std::string_view titre_phase, KVO_RECAPITULATIF& recapitulatif);

// What a phased justification keeps of each state for its children: the
// strain plane carried by each zone of the section, or the state saved in
// the engine.
enum class MemoireEtats { PlansZones, EtatsMoteur };

// A phase policy of a justification: each phase opens in the note and the
// results summary before its efforts are read. A method gives the count of
// its states and what it keeps of each.
class PolitiqueJustificationPhases : public PolitiquePhasesEntree {
 public:
  PolitiqueJustificationPhases(const CalculEntree& calcul, bool combinaisons_gp, MemoireEtats memoire,
                               KVO_RECAPITULATIF& recapitulatif)
      : PolitiquePhasesEntree(calcul, combinaisons_gp), memoire_(memoire), recapitulatif_(recapitulatif) {}

  const std::vector<KVO_EFFORT>& efforts_phase(std::int32_t j, std::string_view titre_phase,
                                               std::vector<std::string>& noms_zones) override {
    ouvrir_phase(titre_phase, recapitulatif_);
    return lire_phase(j, noms_zones);
  }

  // The number of states of the entry, read from the set before any output
  // of the entry.
  std::int64_t compter_etats() const;

  const CalculEntree& calcul() const { return calcul_; }
  MemoireEtats memoire() const { return memoire_; }

 protected:
  // The number of creating efforts of phase j of the entry.
  virtual std::int32_t nombre_efforts_phase(std::int32_t j) const = 0;

  // The creating effort of the state, in the list of its phase.
  KVO_EFFORT& effort_etat(const EtatPhase& etat) {
    return efforts_p_[static_cast<std::size_t>(etat.effort - efforts_p_.data())];
  }

  MemoireEtats memoire_;
  KVO_RECAPITULATIF& recapitulatif_;
};

// The walk of a phased entry by the method's policy, once the entry's
// record is built: the section off; the entry refused when its states times
// the engine zones exceed the limit, before any output of it; its tree of
// states, its console lines, title and phased summary node; then its phases
// walked by the policy under the entry's prestress limit state (its own
// for a reinforced section).
void parcourir_entree_phasee(PolitiqueJustificationPhases& politique, KVO_RECAPITULATIF& recapitulatif);

// Entry i of a phased set by the method's policy, built on the entry's
// record and the results summary: the record, then the walk of the entry.
template <class Politique>
void justifier_entree_phasee(const CalculEntree& jeu, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  const CalculEntree calcul = calcul_entree(jeu, i);
  Politique politique(calcul, recapitulatif);
  parcourir_entree_phasee(politique, recapitulatif);
}

// The pivot-C check of an effort found in equilibrium under the plane
// (load frame): under an ultimate limit state of the pair (by default the
// record's load pair), when the block asks, the paragraph of every concrete
// contour; whether no contour exceeds its limit (true when nothing is
// checked).
[[nodiscard]] bool justifier_pivot_c(const CalculEntree& calcul, const std::array<double, 3>& deformee);
[[nodiscard]] bool justifier_pivot_c(const CalculEntree& calcul, const CoupleEtatLimite& couple,
                                     const std::array<double, 3>& deformee);

// The reset of the section before a P effort: every zone off, then every
// zone but the cables on with a zero plane, in the load frame the record's
// entry fixed; the cables of the effort are tensioned afterwards.
void reinitialiser_section_effort_p(const CalculEntree& calcul);

// The cables whose coating zones a combination checks, side by side.
struct CablesEnrobage {
  std::span<const std::string> noms;
  std::span<const std::int32_t> zones;
  std::span<const double> rhos;
};

// The checks that a limit state asks for on an effort found in equilibrium
// under the pair, in the order of the note: the coating zones of the cables
// given (ELS_CAR, ELS_FRE and ELS_QP, a prestressed section) and the pivot C
// (ultimate limit states, when the block asks). Whether every check made
// holds.
[[nodiscard]] bool verifier_effort(const CalculEntree& calcul, const CoupleEtatLimite& couple,
                                   const std::array<double, 3>& deformee, const CablesEnrobage& cables);

// The verdict of a P effort (a G + P combination, or the state of a phase):
// the effort solicited under the record's prestress limit state with its
// chapter; in equilibrium, the checks its limit state asks for
// (verifier_effort, the coating zones of the cables given); its mark (1 not
// justified, 0 justified) and its summary row; when it finds no
// equilibrium, each variable effort q marked not justified, its row after
// the P effort's. A check that fails marks the P effort alone: its
// combinations are solicited and checked on their own.
ResultatSollicitation justifier_effort_p(const CalculEntree& calcul, KVO_EFFORT& p, std::string_view titre,
                                         const std::array<double, 3>& effort, const CablesEnrobage& cables,
                                         const ChapitreSollicitation& chapitre, std::span<KVO_EFFORT> efforts_q,
                                         KVO_RECAPITULATIF& recapitulatif);

// The verdict of one combination under the record's load limit state: the
// remark of the instantaneous return to state zero, the effort's chapter,
// then, in equilibrium, the checks of its load limit state
// (verifier_effort); the combination's mark (1 not justified, 0 justified) and
// its summary row after the precedent. Whether it is justified.
bool justifier_combinaison(const CalculEntree& calcul, KVO_EFFORT& combinaison, const KVO_EFFORT* precedent,
                           std::string_view titre, const std::array<double, 3>& effort, const CablesEnrobage& cables,
                           const ChapitreSollicitation& chapitre, KVO_RECAPITULATIF& recapitulatif);

// The combination of a state's efforts with a variable effort q of its
// phase: its console lines (a blank line, " ===> Charge  Q : <title of q>"
// and the " ===> Efforts N : " line of the sum); the sum N, My, Mz.
std::array<double, 3> combiner_charge_q(const std::array<double, 3>& appliques, const KVO_EFFORT& q);

// The combinations of a state of a phased justification with each variable
// effort of its phase, in order: each combined (combiner_charge_q), titled
// "<titre_etat> + <title of q>" (320 characters at most) and justified under
// the load limit state after the state's effort g, the coating zones of the
// cables given checked. The combinations as effort records for the
// interaction display: that title (160 characters), the sum and q's mark.
std::vector<KVO_EFFORT> justifier_charges_q(const CalculEntree& calcul, const KVO_EFFORT& g,
                                            std::string_view titre_etat, const std::array<double, 3>& appliques,
                                            std::span<KVO_EFFORT> efforts_q, const CablesEnrobage& cables,
                                            const ChapitreSollicitation& chapitre, KVO_RECAPITULATIF& recapitulatif);

// The interaction display of an entry, when the block asked for it: the
// diagram (bounded strains) with the efforts placed on it.
void afficher_interactions_entree(const CalculEntree& calcul, std::span<const KVO_EFFORT> efforts);

// The interaction display of a justified P effort, when the block asked for
// it: the P efforts given with each variable effort, in the state its
// combinations left, with the cables of the effort and their tensions when
// it tensions any.
void afficher_interactions_effort_p(const CalculEntree& calcul, std::span<const KVO_EFFORT> precontrainte,
                                    std::span<const KVO_EFFORT> ajoutes, const TensionsEffort& tensions);

}  // namespace kvo
