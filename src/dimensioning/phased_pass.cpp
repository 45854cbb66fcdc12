#include "dimensioning/phased_pass.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "checks/phase_state_tree.h"
#include "checks/prestress_steps.h"
#include "checks/solicitation.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/effort_records.h"
#include "core/limit_state.h"
#include "core/text.h"
#include "core/vector.h"
#include "dimensioning/dimensioning_context.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "loadings/phases.h"
#include "materials/material_lookups.h"
#include "protocol/protocol_context.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"
#include "sections/section_queries.h"

namespace kvo {
namespace {

// The P efforts of phase j of entry i: the G+P combinations of a prestressed
// section, else the weighted G efforts.
std::int32_t nombre_p(std::string_view section, std::string_view soll, std::int32_t i, std::int32_t j,
                      bool precontrainte) {
  return precontrainte ? KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(section, soll, i, j)
                       : KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(section, soll, i, "G", j);
}

// What the whole pass works with.
struct PassePhasee {
  const CalculEntree& jeu;
  const MessagesPasse& messages;
  bool section_precontrainte = false;
  TravailPhasage* travail = nullptr;
};

// The states of one entry: each built, solicited, bonded and saved, its
// design efforts written.
class PolitiqueDimensionnementPhase : public PolitiquePhasesEntree {
 public:
  PolitiqueDimensionnementPhase(const PassePhasee& passe, const CalculEntree& calcul,
                                EffortsDimensionnementPasse& efforts)
      : PolitiquePhasesEntree(calcul, passe.section_precontrainte), passe_(passe), efforts_(efforts) {}

  bool tout_equilibre() const { return tout_equilibre_; }

  const std::vector<KVO_EFFORT>& efforts_phase(std::int32_t j, std::string_view /*titre_phase*/,
                                               std::vector<std::string>& noms_zones) override {
    const std::vector<KVO_EFFORT>& p = lire_phase(j, noms_zones);
    controler_liste_p(passe_.messages, p.size());
    return p;
  }

  bool traiter_etat(PhaseStateTree& arbre, const EtatPhase& etat) override {
    const KVO_EFFORT& p = *etat.effort;
    std::int32_t* rappels = passe_.travail != nullptr ? &passe_.travail->rappels : nullptr;
    const std::array<double, 3> effort = arbre.reconstruire(calcul_.nom_section, etat, p, rappels);
    const TensionsEffort tensions = tendre_cables_effort(calcul_, p, passe_.messages.longueurs_cables);
    if (passe_.travail != nullptr && tensions.nombre() > 0) ++passe_.travail->tensions;
    ligne_efforts_etat(effort);

    const std::string titre_etat = std::string(text::trim(p.m_le_titre));
    const ResultatSollicitation r = solliciter_sans_note(
        calcul_, calcul_.precontrainte, text::fixed(titre_etat, LONGUEUR_TITRE_DIMENSIONNEMENT), effort);
    if (passe_.travail != nullptr) ++passe_.travail->solicitations;
    if (!r.equilibre()) {
      tout_equilibre_ = false;
      return false;
    }
    lier_cables(calcul_, tensions, r.deformee, true);
    const std::int32_t numero = arbre.numero_moteur(etat.s);
    ecrire_efforts(numero, p, effort);
    std::array<double, 3> deformee = r.deformee;
    if (KVO_REMANENCE_DEFORMATIONS(calcul_.precontrainte.LABEL_ETAT_LIMITE))
      KVO_CUMUL_DEFORMEES_ZONES_PHASE_DANS_ETAT(calcul_.nom_section, deformee);
    arbre.sauver(etat.s, deformee);
    if (passe_.travail != nullptr) ++passe_.travail->etats;
    return true;
  }

 private:
  // The design efforts of the state: its efforts plus each Q effort of the
  // phase, each with its console lines, or its efforts alone.
  void ecrire_efforts(std::int32_t numero, const KVO_EFFORT& p, const std::array<double, 3>& effort) {
    if (efforts_q_.empty()) {
      efforts_.ajouter(numero, calcul_.charge, titre_effort_dimensionnement(p.m_le_titre), effort[0], effort[1],
                       effort[2], passe_.messages.ecriture_sans_q);
      return;
    }
    for (const KVO_EFFORT& q : efforts_q_) {
      const std::array<double, 3> somme{effort[0] + q.m_le_n, effort[1] + q.m_le_my, effort[2] + q.m_le_mz};
      efforts_.ajouter(numero, calcul_.charge, titre_effort_dimensionnement(p.m_le_titre, q.m_le_titre), somme[0],
                       somme[1], somme[2], passe_.messages.ecriture_avec_q);
      console().line();
      ligne_sequence(" ===> Charge  Q : " + std::string(text::trim(q.m_le_titre)));
      ligne_efforts_etat(somme);
    }
  }

  const PassePhasee& passe_;
  EffortsDimensionnementPasse& efforts_;
  bool tout_equilibre_ = true;
};

}  // namespace

ComptePhasage KVO_COMPTER_PHASAGE(LiaisonCables liaison, std::string_view nom_section,
                                  std::string_view nom_sollicitations, bool section_precontrainte) {
  ComptePhasage compte;
  const std::int32_t nombre_entrees = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(nom_section, nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_entrees; ++i) {
    std::string label_situation, label_etat_limite;
    std::int32_t nombre_phases = 0;
    KVO_GET_SITUATION_SOLLICITATIONS(nom_section, nom_sollicitations, i, label_situation, label_etat_limite,
                                     &nombre_phases);
    std::int64_t produit = 1;
    std::int64_t etats = 0;
    for (std::int32_t j = 1; j <= nombre_phases; ++j) {
      const std::int32_t n_p = nombre_p(nom_section, nom_sollicitations, i, j, section_precontrainte);
      const std::int32_t n_q =
          KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section, nom_sollicitations, i, "Q", j);
      controler_efforts_p(messages_passe(liaison, true), n_p);
      produit = produit_sature(produit, n_p);
      etats = somme_saturee(etats, produit);
      compte.efforts = somme_saturee(compte.efforts, n_q > 0 ? produit_sature(produit, n_q) : produit);
    }
    compte.etats_entrees.push_back(etats);
    compte.etats = somme_saturee(compte.etats, etats);
  }
  controler_total_efforts(messages_passe(liaison, true), compte.efforts);
  return compte;
}

void KVO_DIMENSIONNER_PHASAGE(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut,
                              const AppelDimensionnement& appel, TravailPhasage* travail) {
  const LiaisonCables liaison = jeu.options.liaison;
  const PassePhasee passe{jeu, messages_passe(liaison, true), KVO_EST_SECTION_PRECONTRAINTE(jeu.nom_section),
                          travail};
  KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(jeu.nom_section);

  // Counted and bounded before any console line: each state yields at least
  // one design effort, so the bound on the efforts bounds the states too.
  const ComptePhasage compte =
      KVO_COMPTER_PHASAGE(liaison, jeu.nom_section, jeu.nom_sollicitations, passe.section_precontrainte);
  KVO_CONTROLER_NOMBRE_EFFORTS(jeu.nom_section, jeu.numero_section, compte.efforts);
  EffortsDimensionnementPasse efforts(compte.efforts, passe.messages.total_incoherent);

  // The trees of the entries hold their saved states until the design step.
  std::vector<std::unique_ptr<PhaseStateTree>> arbres;
  bool tout_equilibre = true;
  std::int32_t decalage = 0;
  AnnonceEntree annonce;
  annonce.avant_controle = [](const CalculEntree& c) {
    console().line();
    ligne_sequence(" Etat limite : " + std::string(text::trim(c.propre.LABEL_ETAT_LIMITE)) + " - situation:" +
                   std::string(text::trim(c.propre.LABEL_SITUATION)));
  };
  const std::int32_t nombre_entrees = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(jeu.nom_section, jeu.nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_entrees && tout_equilibre; ++i) {
    const CalculEntree calcul = calcul_entree(jeu, i, annonce);
    KVO_DESACTIVER_SECTION(jeu.nom_section);

    const std::int64_t etats_entree = compte.etats_entrees[static_cast<std::size_t>(i - 1)];
    PhaseStateTree& arbre = *arbres.emplace_back(std::make_unique<PhaseStateTree>(
        static_cast<std::int32_t>(etats_entree), calcul.nombre_phases, 0, decalage, jeu.numero_section));
    PolitiqueDimensionnementPhase politique(passe, calcul, efforts);
    parcourir_phases(arbre, calcul.precontrainte.LABEL_ETAT_LIMITE, politique);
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
