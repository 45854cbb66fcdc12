/*
 * Lays out the states of a phased entry in parallel vectors indexed by state number, slot 0 being
 * the root, and fills them in one forward pass. The walker asks the policy for a phase's efforts,
 * writes the parent, phase, summed efforts and title of a new state, and then hands it over, so a
 * policy can query the tree about the state it receives. The size is fixed at construction, so the
 * state count must agree with the efforts the policy returns later. One flag per state records
 * what the engine holds, and the destructor deletes by it.
 */
#include "checks/phase_state_tree.h"

#include <limits>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/format.h"
#include "core/limit_state.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/engine.h"
#include "loadings/combinations.h"
#include "loadings/phases.h"

namespace kvo {
namespace {

constexpr std::int64_t SATURE = std::numeric_limits<std::int64_t>::max();

const std::vector<std::string> AUCUNE_ZONE;

}  // namespace

std::int64_t produit_sature(std::int64_t a, std::int64_t b) {
  // Zero has to be dealt with first because the next line divides by b. For counts of at least 1,
  // a > SATURE / b is true exactly when a * b would not fit, so the multiplication is reached only
  // when it fits.
  if (a == 0 || b == 0) return 0;
  if (a > SATURE / b) return SATURE;
  return a * b;
}

// The test subtracts because SATURE - b cannot overflow for a non-negative b, whereas a + b could.
// A sum that has reached SATURE stays there.
std::int64_t somme_saturee(std::int64_t a, std::int64_t b) { return a > SATURE - b ? SATURE : a + b; }

void ligne_sequence(std::string_view texte) {
  const std::string complet = std::string(" ").append(texte);
  console().line(text::trim_right(complet));
}

void ligne_efforts_etat(const std::array<double, 3>& e) {
  ligne_sequence(" ===> Efforts N : " + KVO_CHAINE_NUMERIQUE_DOUBLE(e[0]) + " My : " + KVO_CHAINE_NUMERIQUE_DOUBLE(e[1]) +
                 " Mz : " + KVO_CHAINE_NUMERIQUE_DOUBLE(e[2]));
}

std::int64_t nombre_etats_phases(std::span<const std::int32_t> nombres_efforts) {
  std::int64_t produit = 1;
  std::int64_t n = 0;
  for (const std::int32_t nj : nombres_efforts) {
    // produit is the number of states of the current phase. Counts 2, 3, 2 give products 2, 6, 12
    // and a total of 20. A negative count is taken as 0, and after a phase without effort the
    // later products stay 0.
    produit = produit_sature(produit, nj < 0 ? 0 : nj);
    n = somme_saturee(n, produit);
  }
  return n;
}

std::int32_t nombre_zones_moteur(std::int32_t numero_section_sc2) {
  std::int32_t zones = 0;
  SC2_STATUT statut;
  SC2_LIRE_NBRE_ZONES(numero_section_sc2, zones, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_ZONES");
  return zones;
}

void controler_taille_phasage(std::string_view prefixe, std::int64_t nombre_etats, std::int32_t nombre_zones) {
  // Dividing the limit avoids multiplying a state count that may be saturated. With 3 zones,
  // 4000000 / 3 gives 1333333: that many states pass and one more is refused. A zone count below 1
  // counts as 1, which also keeps the divisor from being zero.
  const std::int64_t z = nombre_zones < 1 ? 1 : nombre_zones;
  if (nombre_etats <= LIMITE_ETATS_ZONES / z) return;
  KVO_ERREUR_ARRET(std::string(prefixe) + " - phasage trop grand : " + fmt::edit_i(nombre_etats, 0) + " etats x " +
                   fmt::edit_i(nombre_zones, 0) + " zones > " + fmt::edit_i(LIMITE_ETATS_ZONES, 0));
}

// Each vector has one slot more than the states or phases it describes, so numbers starting at 1
// serve directly as indices. Slot 0 keeps parent 0, phase 0 and zero efforts, to which the states
// of phase 1 add their own effort.
PhaseStateTree::PhaseStateTree(std::int32_t nombre_etats, std::int32_t nombre_phases, std::size_t nombre_zones_plans,
                               std::int32_t decalage, std::int32_t numero_section)
    : peres_(static_cast<std::size_t>(nombre_etats) + 1, 0),
      phases_(static_cast<std::size_t>(nombre_etats) + 1, 0),
      efforts_(static_cast<std::size_t>(nombre_etats) + 1, std::array<double, 3>{0.0, 0.0, 0.0}),
      titres_(static_cast<std::size_t>(nombre_etats) + 1, std::string(LONGUEUR_TITRE_EFFORT, ' ')),
      sauves_(static_cast<std::size_t>(nombre_etats) + 1, 0),
      noms_zones_phases_(static_cast<std::size_t>(nombre_phases < 0 ? 0 : nombre_phases) + 1),
      decalage_(decalage),
      numero_section_(numero_section) {
  // An empty vector is how avec_plans() tells that no planes are kept; deformees_zones must not be
  // called in that case.
  if (nombre_zones_plans > 0)
    deformees_zones_.assign(static_cast<std::size_t>(nombre_etats) + 1,
                            DeformeesZones(nombre_zones_plans, std::array<double, 3>{0.0, 0.0, 0.0}));
}

PhaseStateTree::~PhaseStateTree() {
  // A stop may be on its way out: the engine's answers are not checked here.
  for (std::int32_t s = 1; s <= nombre_etats(); ++s) {
    if (!sauve(s)) continue;
    SC2_STATUT statut;
    SC2_SUPPRIMER_ETAT(numero_section_, numero_moteur(s), statut);
  }
}

void PhaseStateTree::sauver(std::int32_t s, const std::array<double, 3>& deformee) {
  SC2_STATUT statut;
  SC2_CREER_ETAT(numero_section_, numero_moteur(s), deformee, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_CREER_ETAT");
  // The flag is set once the status check has let the call through, so a failed creation is not
  // taken for a saved state.
  sauves_[indice(s)] = 1;
}

// Recalling leaves the flag as it is: the state remains owned by the tree and can be recalled
// again.
std::array<double, 3> PhaseStateTree::rappeler(std::int32_t s) {
  std::array<double, 3> deformee{0.0, 0.0, 0.0};
  SC2_STATUT statut;
  SC2_RAPPELLER_ETAT(numero_section_, numero_moteur(s), deformee, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_RAPPELLER_ETAT");
  return deformee;
}

void PhaseStateTree::supprimer(std::int32_t s) {
  SC2_STATUT statut;
  SC2_SUPPRIMER_ETAT(numero_section_, numero_moteur(s), statut);
  KVO_VERIFIER_STATUT(statut, "SC2_SUPPRIMER_ETAT");
  sauves_[indice(s)] = 0;
}

// Going through supprimer checks each deletion and clears its flag, so the destructor finds
// nothing left to delete afterwards.
void PhaseStateTree::supprimer_tous() {
  for (std::int32_t s = 1; s <= nombre_etats(); ++s)
    if (sauve(s)) supprimer(s);
}

std::array<double, 3> PhaseStateTree::reconstruire(std::string_view nom_section, const EtatPhase& etat,
                                                   const KVO_EFFORT& effort, std::int32_t* rappels) const {
  KVO_DESACTIVER_SECTION(nom_section);
  // Without a shared zone the parent's efforts are dropped: a parent at N = 2 and a creating
  // effort of N = 3 return 3 here, but 5 through the chain below.
  if (etat.intersection_vide) {
    KVO_ACTIVER_RECURSIVEMENT_ZONES_PHASE(nom_section, false, noms_zones(etat.s), nullptr, true);
    return composantes(effort);
  }
  // The chain is the parent's, so the new state need not be saved yet, but its ancestors must be.
  // Tree numbers become engine numbers here: with decalage_ at 100, the chain 1, 3 becomes 101,
  // 103.
  std::vector<std::int32_t> suite = suite_etats(etat.k);
  for (std::int32_t& s : suite) s = numero_moteur(s);
  if (rappels != nullptr) *rappels += static_cast<std::int32_t>(suite.size());
  KVO_COMPLETER_ETATS_ZONES_PHASE(nom_section, noms_zones(etat.s), suite);
  return efforts(etat.s);
}

const std::vector<std::string>& PhaseStateTree::noms_zones(std::int32_t s) const {
  const std::int32_t j = phases_[indice(s)];
  // Phase 0 means the root or a state not yet built. Both get the shared empty list, whose
  // namespace scope keeps the returned reference valid.
  return j == 0 ? AUCUNE_ZONE : noms_zones_phases_[indice(j)];
}

std::string PhaseStateTree::liste_zones(std::int32_t s) const {
  std::string liste;
  for (const std::string& nom : noms_zones(s)) {
    if (text::trim_right(nom).empty()) break;
    liste.append(" ").append(text::trim(nom));
  }
  return liste.empty() ? std::string(" ") : liste;
}

std::vector<std::int32_t> PhaseStateTree::suite_etats(std::int32_t s) const {
  if (s < 1) return {};
  // State 1 is the first child of the root, so its chain is itself. For later states, subspan(1)
  // drops the root's slot and the first element passed is the father of state 1.
  if (s == 1) return {1};
  // The fathers of states 1 to N, as the chain service reads them.
  return KVO_SUITE_ETATS(std::span<const std::int32_t>(peres_).subspan(1), s);
}

std::string PolitiquePhasesEntree::titre_phase(std::int32_t j) {
  return KVO_GET_TITRE_PHASE_SOLLICITATION(calcul_.nom_section, calcul_.nom_sollicitations, calcul_.i, j);
}

// Both lists are members overwritten at each call, so the returned reference, and the effort
// pointers the walker takes from it, hold only until the next phase is read.
const std::vector<KVO_EFFORT>& PolitiquePhasesEntree::lire_phase(std::int32_t j,
                                                                 std::vector<std::string>& noms_zones) {
  const CalculEntree& c = calcul_;
  efforts_p_ = combinaisons_gp_
                   ? KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(c.nom_section, c.nom_sollicitations, c.i, j)
                   : KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(c.nom_section, c.nom_sollicitations, c.i, "G", j);
  efforts_q_ = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(c.nom_section, c.nom_sollicitations, c.i, "Q", j);
  KVO_GET_ZONES_ACTIVES_PHASE_SOLLICITATION(c.nom_section, c.nom_sollicitations, c.i, j, noms_zones);
  return efforts_p_;
}

void parcourir_phases(PhaseStateTree& arbre, std::string_view label_etat_limite, PhaseStatePolicy& politique) {
  const std::int32_t nombre_phases = arbre.nombre_phases();
  // These bound the states of the phase just built; 0 and 0 make the root the sole parent of phase
  // 1. With 2 then 3 efforts, phase 1 creates states 1 and 2, then phase 2 creates 3 to 5 from
  // state 1 and 6 to 8 from state 2.
  std::int32_t premier_etat_phase = 0;
  std::int32_t dernier_etat = 0;
  for (std::int32_t j = 1; j <= nombre_phases; ++j) {
    const std::string titre = politique.titre_phase(j);
    console().line();
    ligne_sequence(" Phase : " + std::string(text::trim(titre)));
    std::vector<std::string>& noms = arbre.noms_zones_phases_[PhaseStateTree::indice(j)];
    const std::vector<KVO_EFFORT>& efforts = politique.efforts_phase(j, titre, noms);

    // The parent range is frozen before dernier_etat grows in the loop. After a phase without
    // effort the range is empty, so no later phase creates a state.
    const std::int32_t premier_parent = premier_etat_phase;
    const std::int32_t dernier_parent = dernier_etat;
    premier_etat_phase = dernier_etat + 1;
    for (std::int32_t k = premier_parent; k <= dernier_parent; ++k) {
      // Built once per parent and lent to its children as a span, valid only during this turn of
      // the loop.
      std::vector<std::string> rappels;
      if (k >= 1) {
        console().line();
        for (const std::int32_t c : arbre.suite_etats(k)) {
          const std::string rappel =
              " ===> Rappel etat : " + std::string(text::trim(arbre.titre(c)));
          ligne_sequence(rappel);
          rappels.push_back(text::cut(rappel, LARGEUR_RAPPEL));
        }
      }
      for (const KVO_EFFORT& g : efforts) {
        const std::int32_t s = ++dernier_etat;
        KVO_ASSERT(s <= arbre.nombre_etats(), "Parcourir_phases : Cas impossible");
        const auto is = static_cast<std::size_t>(s);
        const auto ik = static_cast<std::size_t>(k);
        console().line();
        ligne_sequence(" ===> Nouvel etat : " + std::string(text::trim(g.m_le_titre)));
        arbre.peres_[is] = k;
        arbre.phases_[is] = j;
        arbre.efforts_[is] = plus(arbre.efforts_[ik], composantes(g));
        arbre.titres_[is] = g.m_le_titre;

        EtatPhase etat;
        etat.s = s;
        etat.k = k;
        etat.j = j;
        etat.effort = &g;
        etat.rappels = rappels;
        // The comparison is with the zones of the parent's phase, not with those of its whole
        // chain.
        etat.intersection_vide = KVO_INTERSECTION_VIDE_ZONES_PHASE(noms, arbre.noms_zones(k));
        etat.remanence = !etat.intersection_vide && KVO_REMANENCE_DEFORMATIONS(label_etat_limite);
        politique.nouvel_etat(arbre, etat);
        ligne_sequence(std::string(etat.remanence ? " ===> Activation des zones avec remanence des deformations: "
                                         : " ===> Activation des zones sans remanence des deformations: ") +
              arbre.liste_zones(s));
        // A refusal ends the siblings and the later phases too, and fin_entree is still called
        // once.
        if (!politique.traiter_etat(arbre, etat)) {
          politique.fin_entree(arbre);
          return;
        }
      }
    }
  }
  politique.fin_entree(arbre);
}

}  // namespace kvo
