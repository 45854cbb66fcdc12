// The construction-state tree of one limit-state entry of a phased
// calculation, and the walker that builds it phase after phase.
//
// A state is the section as built up to a phase, loaded by one creating
// effort of each phase so far. State 0 is the root (nothing built, nothing
// loaded); the states of phase j follow those of phase j - 1: for each parent
// of phase j - 1 in increasing number, one state per creating effort of phase
// j in list order. So N = n1 + n1 n2 + ... + n1 n2 ... nP.
//
// The walker writes the console lines of the sequence (phase opening, recall
// of a parent's chain, new state, activation of its zones) and hands every
// state to a policy: the justification and design drivers solicit it, tests
// record it. The tree keeps, per state, its parent, its summed creating
// efforts, its title, whether the engine holds it as a saved state, and, when
// asked, the strain planes carried by each zone of the section.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "checks/calculation_record.h"
#include "core/effort_records.h"
#include "sections/section_activation.h"

namespace kvo {

// The largest product of states and engine zones an entry may build: the
// planes kept per zone and state and the note grow with it.
inline constexpr std::int64_t LIMITE_ETATS_ZONES = 4'000'000;

// Width of a recall line handed to the solicitation as a comment.
inline constexpr std::size_t LARGEUR_RAPPEL = 160;

// One console line of a phased calculation: a blank, then the text,
// without its trailing blanks.
void ligne_sequence(std::string_view texte);

// The widths of a state's title and of a combination's title (a state's
// title, " + " and a variable effort's title) in a phased calculation.
constexpr std::size_t LARGEUR_TITRE_ETAT_PHASE = 240;
constexpr std::size_t LARGEUR_TITRE_COMBINAISON_PHASE = 320;

// The components N, My, Mz of an effort.
inline std::array<double, 3> composantes(const KVO_EFFORT& e) { return {e.m_le_n, e.m_le_my, e.m_le_mz}; }

// The sum of two efforts N, My, Mz.
inline std::array<double, 3> plus(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

// The console line " ===> Efforts N : " of the efforts of a state or
// combination (MN, MN·m), each value in the G15.5 text of 15 characters.
void ligne_efforts_etat(const std::array<double, 3>& efforts);

// Product and sum of non-negative counts in 64 bits; a result that does not
// fit is the largest value.
std::int64_t produit_sature(std::int64_t a, std::int64_t b);
std::int64_t somme_saturee(std::int64_t a, std::int64_t b);

// The number of states n1 + n1 n2 + ... of the phases' creating-effort
// counts, in 64 bits; a count that does not fit is the largest value.
std::int64_t nombre_etats_phases(std::span<const std::int32_t> nombres_efforts);

// Refuses an entry whose states times engine zones exceed the limit: the
// command error "<prefixe> - phasage trop grand : <N> etats x <Z> zones >
// 4000000", then the premature stop. Nothing happens within the limit.
void controler_taille_phasage(std::string_view prefixe, std::int64_t nombre_etats, std::int32_t nombre_zones);

// The number of zones of the engine section, every kind included.
std::int32_t nombre_zones_moteur(std::int32_t numero_section_sc2);

struct EtatPhase;
class PhaseStatePolicy;

// The state tree of one entry; states are numbered 0 to N. The tree is the
// one owner of the engine states saved for its states: it saves, recalls and
// deletes them, and deletes those it still holds when it goes, whatever way
// the entry ends.
class PhaseStateTree {
 public:
  // A tree of N states for an entry of P phases; with nombre_zones_plans > 0
  // every state keeps one strain plane per zone of TOUTES_LES_ZONES (zeros).
  // decalage is added to a state's number to give its engine state number;
  // the states are saved in the engine section numero_section.
  PhaseStateTree(std::int32_t nombre_etats, std::int32_t nombre_phases, std::size_t nombre_zones_plans = 0,
                 std::int32_t decalage = 0, std::int32_t numero_section = 0);
  ~PhaseStateTree();
  PhaseStateTree(const PhaseStateTree&) = delete;
  PhaseStateTree& operator=(const PhaseStateTree&) = delete;

  std::int32_t nombre_etats() const { return static_cast<std::int32_t>(peres_.size()) - 1; }
  std::int32_t nombre_phases() const { return static_cast<std::int32_t>(noms_zones_phases_.size()) - 1; }
  // The number of the engine state saved for the state.
  std::int32_t numero_moteur(std::int32_t s) const { return s + decalage_; }
  // The parent of each state (0 for the root and for a state not yet built).
  const std::vector<std::int32_t>& peres() const { return peres_; }
  // The summed creating efforts N, My, Mz of the state's chain.
  const std::array<double, 3>& efforts(std::int32_t s) const { return efforts_[indice(s)]; }
  // The title of the state's creating effort (160 characters).
  const std::string& titre(std::int32_t s) const { return titres_[indice(s)]; }
  // The strain plane carried by each zone in the state (kept planes only).
  DeformeesZones& deformees_zones(std::int32_t s) { return deformees_zones_[indice(s)]; }
  // The zone names of the state: those of its phase; none for the root.
  const std::vector<std::string>& noms_zones(std::int32_t s) const;
  // The zone list text of the state: each name without trailing blanks after
  // one blank, up to the first blank name.
  std::string liste_zones(std::int32_t s) const;
  // The chain of states from phase 1 down to the state, oldest first (empty
  // for the root).
  std::vector<std::int32_t> suite_etats(std::int32_t s) const;
  // Whether the planes are kept.
  bool avec_plans() const { return !deformees_zones_.empty(); }

  // The engine's saved states. sauver saves the section's current state
  // with its strain plane under the state's number, rappeler brings the
  // saved state back into the section and gives its plane, supprimer
  // deletes it; each engine call is checked.
  void sauver(std::int32_t s, const std::array<double, 3>& deformee);
  std::array<double, 3> rappeler(std::int32_t s);
  void supprimer(std::int32_t s);
  // Whether the engine holds the state as saved.
  bool sauve(std::int32_t s) const { return sauves_[indice(s)] != 0; }
  // Deletes every state still saved, in increasing number.
  void supprimer_tous();

  // The section as the new state builds on its parent: when its zones meet
  // none of its parent's, every zone off and its phase's zones on, the
  // efforts its creating effort's; otherwise the saved states of the
  // parent's chain brought back with the phase's new zones on, the efforts
  // those summed over its chain. rappels, when given, counts the saved
  // states brought back.
  std::array<double, 3> reconstruire(std::string_view nom_section, const EtatPhase& etat,
                                     const KVO_EFFORT& effort, std::int32_t* rappels = nullptr) const;

 private:
  friend void parcourir_phases(PhaseStateTree& arbre, std::string_view label_etat_limite,
                               PhaseStatePolicy& politique);
  static std::size_t indice(std::int32_t s) { return static_cast<std::size_t>(s); }

  std::vector<std::int32_t> peres_;                     // parent of each state; 0 for the root
  std::vector<std::int32_t> phases_;                    // phase of each state; 0 for the root
  std::vector<std::array<double, 3>> efforts_;          // summed creating efforts N, My, Mz of the chain
  std::vector<std::string> titres_;                     // title of the creating effort (160 characters)
  std::vector<char> sauves_;                            // the engine holds the state as saved
  std::vector<DeformeesZones> deformees_zones_;         // per state, the plane carried by each zone
  std::vector<std::vector<std::string>> noms_zones_phases_;  // per phase (1 to P), its zone names
  std::int32_t decalage_ = 0;
  std::int32_t numero_section_ = 0;
};

// What the policy receives for a new state.
struct EtatPhase {
  std::int32_t s = 0;                 // the new state
  std::int32_t k = 0;                 // its parent
  std::int32_t j = 0;                 // its phase
  const KVO_EFFORT* effort = nullptr;  // its creating effort
  bool intersection_vide = true;      // its zones share none with the parent's
  bool remanence = false;             // its zones carry the parent's planes
  // The recall lines of the parent's chain (cut to 160); empty for the root.
  std::span<const std::string> rappels;
};

// The calculation run on each state by the walker.
class PhaseStatePolicy {
 public:
  virtual ~PhaseStatePolicy() = default;
  // The title (80 characters) of phase j.
  virtual std::string titre_phase(std::int32_t j) = 0;
  // Phase j opens, its console lines written: the phase's creating efforts,
  // and its zone names into noms_zones.
  virtual const std::vector<KVO_EFFORT>& efforts_phase(std::int32_t j, std::string_view titre_phase,
                                                       std::vector<std::string>& noms_zones) = 0;
  // A new state is in the tree, its console line written.
  virtual void nouvel_etat(PhaseStateTree& /*arbre*/, const EtatPhase& /*etat*/) {}
  // The state's calculation, after its activation line; false ends the entry.
  virtual bool traiter_etat(PhaseStateTree& arbre, const EtatPhase& etat) = 0;
  // The entry ends, after its last phase or at the first state refused.
  virtual void fin_entree(PhaseStateTree& /*arbre*/) {}
};

// A policy over the phases of one limit-state entry: each phase's title, its
// creating efforts (the G+P combinations of a prestressed calculation, else
// the weighted G efforts), its weighted Q efforts and its zone names, read
// from the set as the entry's record names it.
class PolitiquePhasesEntree : public PhaseStatePolicy {
 public:
  PolitiquePhasesEntree(const CalculEntree& calcul, bool combinaisons_gp)
      : calcul_(calcul), combinaisons_gp_(combinaisons_gp) {}
  std::string titre_phase(std::int32_t j) override;

 protected:
  // Reads phase j into efforts_p_ and efforts_q_ and its zone names; the
  // creating efforts.
  const std::vector<KVO_EFFORT>& lire_phase(std::int32_t j, std::vector<std::string>& noms_zones);

  const CalculEntree& calcul_;
  std::vector<KVO_EFFORT> efforts_p_;
  std::vector<KVO_EFFORT> efforts_q_;

 private:
  bool combinaisons_gp_;
};

// Builds the states of phases 1 to P of the entry through the policy, in
// order; label_etat_limite decides whether the zones of a phase that meets
// its parent's zones carry their strains.
void parcourir_phases(PhaseStateTree& arbre, std::string_view label_etat_limite, PhaseStatePolicy& politique);

}  // namespace kvo
