#include "dimensioning/phased_pass.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "checks/justification/justification_steps.h"
#include "checks/phase_state_tree.h"
#include "checks/prestress_steps.h"
#include "checks/solicitation.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/effort_records.h"
#include "core/limit_state.h"
#include "core/text.h"
#include "dimensioning/dimensioning_context.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "loadings/phases.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"
#include "sections/section_queries.h"

namespace kvo {
namespace {

// The tables by bonding (weighted laws, return to state zero) and by kind
// of set (without phases, phased).
constexpr MessagesPasse MESSAGES[2][2]{
    {{" Kvo_Dimensionner_BP_EC : Aucun effort permamnent", " Kvo_Dimensionner_BP_EC : cas impossible 2",
      " Kvo_Dimensionner_BB_EC: Aucun effort permanent", "Kvo_Dimensionner_BP_EC : cas impossible 3",
      " Kvo_Dimensionner_BP_EC : nombre d efforts incoherent", " Kvo_Dimensionner_BP_EC : nombre d efforts incoherent",
      " Kvo_Dimensionner_BP_EC : nombre d efforts incoherent"},
     {" Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent", " Kvo_Dimensionner_Phasage_BP_EC : cas impossible 2",
      " Kvo_Dimensionner_Phasage_BP_EC: Aucun effort permanent", "Kvo_Dimensionner_BP_EC : cas impossible 3",
      "Kvo_Dimensionner_Phasage_BP_EC : cas impossible 4 ", "Kvo_Dimensionner_Phasage_BP_EC : cas impossible 5",
      " Kvo_Dimensionner_Phasage_BP_EC : cas impossible 3"}},
    {{" Kvo_Dimensionner_BP_etat_0 : Aucun effort permamnent", " Kvo_Dimensionner_BP_etat_0 : cas impossible 4",
      " Kvo_Dimensionner_BP_etat_0: Aucun effort permanent", "Kvo_Dimensionner_BP_etat_0 : cas impossible 5",
      " Kvo_Dimensionner_BP_etat_0 : nombre d efforts incoherent",
      " Kvo_Dimensionner_BP_etat_0 : nombre d efforts incoherent",
      " Kvo_Dimensionner_BP_etat_0 : nombre d efforts incoherent"},
     {" Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent", " Kvo_Dimensionner_BP_etat_0 : cas impossible 4",
      " Kvo_Dimensionner_phasage_BP_Etat_0: Aucun effort permanent", "Kvo_Dimensionner_BP_etat_0 : cas impossible 5",
      " Kvo_Dimensionner_phasage_BP_Etat_0 : nombre d efforts incoherent",
      " Kvo_Dimensionner_phasage_BP_Etat_0 : nombre d efforts incoherent",
      " Kvo_Dimensionner_phasage_BP_Etat_0 : cas impossible 3"}},
};

// What the whole pass works with.
struct Passe {
  const CalculEntree& jeu;
  const MessagesPasse& messages;
  bool section_precontrainte = false;
  TravailPasse* travail = nullptr;
};

// The counts of P and Q efforts of phase j of entry i; in a set without
// phases, of the entry.
NombresEffortsEntree nombres_phase(const Passe& passe, std::int32_t i, std::int32_t j) {
  const CalculEntree& jeu = passe.jeu;
  if (!jeu.phasee) return KVO_COMPTER_EFFORTS_ENTREE(jeu.nom_section, jeu.nom_sollicitations, i, jeu.post_tension);
  const std::int32_t p =
      passe.section_precontrainte
          ? KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(jeu.nom_section, jeu.nom_sollicitations, i, j)
          : KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(jeu.nom_section, jeu.nom_sollicitations, i, "G", j);
  return {p, KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(jeu.nom_section, jeu.nom_sollicitations, i, "Q", j)};
}

// The counts of the set, in 64 bits (saturated at the largest value): its
// states (per entry and in all) and its design efforts.
struct ComptePasse {
  std::vector<std::int64_t> etats_entrees;
  std::int64_t etats = 0;
  std::int64_t efforts = 0;
};

// Counts the set before anything is solicited: per entry, n1 + n1 n2 + ...
// states for the P-effort counts of its phases, and per phase (its states)
// x nQ design efforts, or its states when nQ is 0. A phase without P effort,
// and a set without design effort, stop the run with the pass's texts.
ComptePasse compter(const Passe& passe) {
  const CalculEntree& jeu = passe.jeu;
  ComptePasse compte;
  const std::int32_t nombre_entrees = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(jeu.nom_section, jeu.nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_entrees; ++i) {
    std::int32_t nombre_phases = 1;
    if (jeu.phasee) {
      std::string label_situation, label_etat_limite;
      KVO_GET_SITUATION_SOLLICITATIONS(jeu.nom_section, jeu.nom_sollicitations, i, label_situation,
                                       label_etat_limite, &nombre_phases);
    }
    std::int64_t produit = 1;
    std::int64_t etats = 0;
    for (std::int32_t j = 1; j <= nombre_phases; ++j) {
      const NombresEffortsEntree n = nombres_phase(passe, i, j);
      controler_efforts_p(passe.messages, n.p);
      produit = produit_sature(produit, n.p);
      etats = somme_saturee(etats, produit);
      compte.efforts = somme_saturee(compte.efforts, n.q > 0 ? produit_sature(produit, n.q) : produit);
    }
    compte.etats_entrees.push_back(etats);
    compte.etats = somme_saturee(compte.etats, etats);
  }
  controler_total_efforts(passe.messages, compte.efforts);
  return compte;
}

// The console line of an entry's own limit state.
void annoncer_entree(const CalculEntree& c) {
  console().line();
  ligne_sequence(" Etat limite : " + std::string(text::trim(c.propre.LABEL_ETAT_LIMITE)) + " - situation:" +
                 std::string(text::trim(c.propre.LABEL_SITUATION)));
}

// The record of entry i. A phased entry is announced before its own limit
// state is checked and starts from the section switched off; an entry
// without phases is announced only with the return to state zero, before
// the pairs are derived.
CalculEntree calcul_entree_passe(const Passe& passe, std::int32_t i) {
  AnnonceEntree annonce;
  if (passe.jeu.phasee) {
    annonce.avant_controle = &annoncer_entree;
  } else {
    annonce.avant_couples = &annoncer_entree;
  }
  CalculEntree calcul = calcul_entree(passe.jeu, i, annonce);
  if (passe.jeu.phasee) KVO_DESACTIVER_SECTION(passe.jeu.nom_section);
  return calcul;
}

// The states of one entry: each built, solicited, bonded and saved, its
// design efforts written.
class PolitiqueDimensionnementPhase : public PolitiquePhasesEntree {
 public:
  PolitiqueDimensionnementPhase(const Passe& passe, const CalculEntree& calcul, EffortsDimensionnementPasse& efforts)
      : PolitiquePhasesEntree(calcul, passe.section_precontrainte), passe_(passe), efforts_(efforts) {}

  bool tout_equilibre() const { return tout_equilibre_; }

  // The P efforts of phase j with the Q efforts beside them: those of the
  // phase, or, in a set without phases, those of the entry.
  const std::vector<KVO_EFFORT>& efforts_phase(std::int32_t j, std::string_view /*titre_phase*/,
                                               std::vector<std::string>& noms_zones) override {
    if (calcul_.phasee) {
      lire_phase(j, noms_zones);
    } else {
      EffortsPQ entree = efforts_p_q(calcul_);
      efforts_p_ = std::move(entree.p);
      efforts_q_ = std::move(entree.q);
    }
    controler_liste_p(passe_.messages, efforts_p_.size());
    return efforts_p_;
  }

  bool traiter_etat(PhaseStateTree& arbre, const EtatPhase& etat) override {
    const KVO_EFFORT& p = *etat.effort;
    const std::array<double, 3> effort = preparer_section(arbre, etat);
    const TensionsEffort tensions = tendre_cables_effort(calcul_, p, passe_.messages.longueurs_cables);
    if (passe_.travail != nullptr && tensions.nombre() > 0) ++passe_.travail->tensions;
    if (calcul_.phasee) ligne_efforts_etat(effort);

    const ResultatSollicitation r = solliciter_sans_note(calcul_, calcul_.precontrainte, p.m_le_titre, effort);
    if (passe_.travail != nullptr) ++passe_.travail->solicitations;
    if (!r.equilibre()) {
      tout_equilibre_ = false;
      return false;
    }
    // A phased state may find cables of its material bonded in earlier
    // states, whose weighting it takes up; a set without phases has none.
    lier_cables(calcul_, tensions, r.deformee, calcul_.phasee);
    ecrire_efforts(arbre.numero_moteur(etat.s), p, effort);
    std::array<double, 3> deformee = r.deformee;
    if (calcul_.phasee && KVO_REMANENCE_DEFORMATIONS(calcul_.precontrainte.LABEL_ETAT_LIMITE))
      KVO_CUMUL_DEFORMEES_ZONES_PHASE_DANS_ETAT(calcul_.nom_section, deformee);
    arbre.sauver(etat.s, deformee);
    if (passe_.travail != nullptr) ++passe_.travail->etats;
    return true;
  }

 private:
  // The section as the state is built in it, and the state's efforts: a
  // phased state on its parent, with the chain's efforts; a state of a set
  // without phases on the whole section reset without its cables, as the
  // justification resets it before a P effort, with its P effort.
  std::array<double, 3> preparer_section(const PhaseStateTree& arbre, const EtatPhase& etat) {
    if (calcul_.phasee) {
      std::int32_t* rappels = passe_.travail != nullptr ? &passe_.travail->rappels : nullptr;
      return arbre.reconstruire(calcul_.nom_section, etat, *etat.effort, rappels);
    }
    reinitialiser_section_effort_p(calcul_);
    return composantes(*etat.effort);
  }

  // The design efforts of the state: its efforts plus each Q effort, or its
  // efforts alone; a phased state combines them as the justification does,
  // each sum on the console.
  void ecrire_efforts(std::int32_t numero, const KVO_EFFORT& p, const std::array<double, 3>& effort) {
    if (efforts_q_.empty()) {
      efforts_.ajouter(numero, calcul_.charge, titre_effort_dimensionnement(p.m_le_titre), effort[0], effort[1],
                       effort[2], passe_.messages.ecriture_sans_q);
      return;
    }
    for (const KVO_EFFORT& q : efforts_q_) {
      const std::array<double, 3> somme = calcul_.phasee ? combiner_charge_q(effort, q) : plus(effort, composantes(q));
      efforts_.ajouter(numero, calcul_.charge, titre_effort_dimensionnement(p.m_le_titre, q.m_le_titre), somme[0],
                       somme[1], somme[2], passe_.messages.ecriture_avec_q);
    }
  }

  const Passe& passe_;
  EffortsDimensionnementPasse& efforts_;
  bool tout_equilibre_ = true;
};

// The one phase of an entry without phases: each P effort builds a state on
// the root, in list order, with no line of the phase sequence; the first
// state refused ends the entry.
void parcourir_phase_unique(PhaseStateTree& arbre, const MessagesPasse& messages, PhaseStatePolicy& politique) {
  std::vector<std::string> noms_zones;
  EtatPhase etat;
  etat.j = 1;
  for (const KVO_EFFORT& p : politique.efforts_phase(1, {}, noms_zones)) {
    KVO_ASSERT(etat.s < arbre.nombre_etats(), messages.total_incoherent);
    ++etat.s;
    etat.effort = &p;
    if (!politique.traiter_etat(arbre, etat)) return;
  }
}

}  // namespace

const MessagesPasse& messages_passe(LiaisonCables liaison, bool phasee) {
  return MESSAGES[liaison == LiaisonCables::RetourEtatZero ? 1 : 0][phasee ? 1 : 0];
}

void controler_efforts_p(const MessagesPasse& messages, std::int64_t nombre_p) {
  KVO_ASSERT(nombre_p > 0, messages.aucun_effort_compte);
}

void controler_total_efforts(const MessagesPasse& messages, std::int64_t total) {
  KVO_ASSERT(total > 0, messages.aucun_effort_total);
}

void controler_liste_p(const MessagesPasse& messages, std::size_t nombre_p) {
  KVO_ASSERT(nombre_p > 0, messages.aucun_effort_liste);
}

std::string titre_effort_dimensionnement(std::string_view titre_p, std::string_view titre_q) {
  std::string titre(text::trim_right(titre_p));
  if (!titre_q.empty()) titre.append("-").append(text::trim_right(titre_q));
  return text::fixed(titre, LONGUEUR_TITRE_DIMENSIONNEMENT);
}

void KVO_DIMENSIONNER_PHASAGE(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut,
                              const AppelDimensionnement& appel, TravailPasse* travail) {
  const Passe passe{jeu, messages_passe(jeu.options.liaison, jeu.phasee),
                    KVO_EST_SECTION_PRECONTRAINTE(jeu.nom_section), travail};
  KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(jeu.nom_section);

  // Counted and bounded before any console line: each state yields at least
  // one design effort, so the bound on the efforts bounds the states too.
  const ComptePasse compte = compter(passe);
  KVO_CONTROLER_NOMBRE_EFFORTS(jeu.nom_section, jeu.numero_section, compte.efforts);
  EffortsDimensionnementPasse efforts(compte.efforts, passe.messages.total_incoherent);

  // The trees of the entries hold their saved states until the design step;
  // the states are numbered from 1 over the set, in the order they are built.
  std::vector<std::unique_ptr<PhaseStateTree>> arbres;
  bool tout_equilibre = true;
  std::int32_t decalage = 0;
  const std::int32_t nombre_entrees = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(jeu.nom_section, jeu.nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_entrees && tout_equilibre; ++i) {
    const CalculEntree calcul = calcul_entree_passe(passe, i);
    const std::int64_t etats_entree = compte.etats_entrees[static_cast<std::size_t>(i - 1)];
    PhaseStateTree& arbre = *arbres.emplace_back(
        std::make_unique<PhaseStateTree>(static_cast<std::int32_t>(etats_entree), jeu.phasee ? calcul.nombre_phases : 1,
                                          0, decalage, jeu.numero_section));
    PolitiqueDimensionnementPhase politique(passe, calcul, efforts);
    if (jeu.phasee) {
      parcourir_phases(arbre, calcul.precontrainte.LABEL_ETAT_LIMITE, politique);
    } else {
      parcourir_phase_unique(arbre, passe.messages, politique);
    }
    tout_equilibre = politique.tout_equilibre();
    decalage += static_cast<std::int32_t>(etats_entree);
  }

  if (tout_equilibre) {
    KVO_DIMENSIONNER_SECTION(jeu.nom_section, jeu.nom_sollicitations, efforts.completes(), jeu.numero_section,
                             premiere_iteration, statut, appel);
  } else {
    statut = PASSE_ECHEC;
  }
  for (const std::unique_ptr<PhaseStateTree>& a : arbres) a->supprimer_tous();
}

}  // namespace kvo
