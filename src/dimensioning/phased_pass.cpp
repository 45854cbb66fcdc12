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

constexpr MessagesPassePhasee MESSAGES_EC{
    " Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent",
    " Kvo_Dimensionner_Phasage_BP_EC : cas impossible 2",
    " Kvo_Dimensionner_Phasage_BP_EC: Aucun effort permanent",
    "Kvo_Dimensionner_BP_EC : cas impossible 3",
    "Kvo_Dimensionner_Phasage_BP_EC : cas impossible 4 ",
    "Kvo_Dimensionner_Phasage_BP_EC : cas impossible 5",
    " Kvo_Dimensionner_Phasage_BP_EC : cas impossible 3",
};
constexpr MessagesPassePhasee MESSAGES_ETAT_0{
    " Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent",
    " Kvo_Dimensionner_BP_etat_0 : cas impossible 4",
    " Kvo_Dimensionner_phasage_BP_Etat_0: Aucun effort permanent",
    "Kvo_Dimensionner_BP_etat_0 : cas impossible 5",
    " Kvo_Dimensionner_phasage_BP_Etat_0 : nombre d efforts incoherent",
    " Kvo_Dimensionner_phasage_BP_Etat_0 : nombre d efforts incoherent",
    " Kvo_Dimensionner_phasage_BP_Etat_0 : cas impossible 3",
};

constexpr std::string_view PREFIXE_COUPLES = "Dimensionnement impossible - ";

// The P efforts of phase j of entry i: the G+P combinations of a prestressed
// section, else the weighted G efforts.
std::int32_t nombre_p(std::string_view section, std::string_view soll, std::int32_t i, std::int32_t j,
                      bool precontrainte) {
  return precontrainte ? KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(section, soll, i, j)
                       : KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(section, soll, i, "G", j);
}

// What the whole pass works with.
struct PassePhasee {
  PassePhasee(LiaisonCables l, std::string_view section, std::string_view sollicitations)
      : liaison(l), messages(messages_passe_phasee(l)), nom_section(section), nom_sollicitations(sollicitations) {}

  LiaisonCables liaison;
  const MessagesPassePhasee& messages;
  std::string_view nom_section;
  std::string_view nom_sollicitations;
  std::int32_t numero_section = 0;
  std::string materiau_principal;
  std::int32_t numero_materiau_principal = 0;
  bool section_precontrainte = false;
  bool precontrainte_iso_incluse = false;
  std::array<double, 3> repere{0.0, 0.0, 0.0};
  TravailPhasage* travail = nullptr;
};

// The states of one entry: each built, solicited, bonded and saved, its
// design efforts written.
class PolitiqueDimensionnementPhase : public PhaseStatePolicy {
 public:
  PolitiqueDimensionnementPhase(const PassePhasee& passe, std::int32_t i, const TripletDimensionnement& permanent,
                                const TripletDimensionnement& dimensionnement, EffortsDimensionnementPasse& efforts)
      : passe_(passe), i_(i), permanent_(permanent), dimensionnement_(dimensionnement), efforts_(efforts) {}

  bool tout_equilibre() const { return tout_equilibre_; }

  std::string titre_phase(std::int32_t j) override {
    return KVO_GET_TITRE_PHASE_SOLLICITATION(passe_.nom_section, passe_.nom_sollicitations, i_, j);
  }

  const std::vector<KVO_EFFORT>& efforts_phase(std::int32_t j, std::string_view /*titre_phase*/,
                                               std::vector<std::string>& noms_zones) override {
    efforts_p_ = passe_.section_precontrainte
                     ? KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(passe_.nom_section, passe_.nom_sollicitations, i_, j)
                     : KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(passe_.nom_section,
                                                                           passe_.nom_sollicitations, i_, "G", j);
    efforts_q_ =
        KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(passe_.nom_section, passe_.nom_sollicitations, i_, "Q", j);
    controler_liste_p_phase(passe_.liaison, efforts_p_.size());
    KVO_GET_ZONES_ACTIVES_PHASE_SOLLICITATION(passe_.nom_section, passe_.nom_sollicitations, i_, j, noms_zones);
    return efforts_p_;
  }

  bool traiter_etat(PhaseStateTree& arbre, const EtatPhase& etat) override {
    const KVO_EFFORT& p = *etat.effort;
    const std::array<double, 3> effort =
        arbre.reconstruire(passe_.nom_section, etat, p, passe_.travail != nullptr ? &passe_.travail->rappels : nullptr);
    TensionsEffort tensions;
    if (VECTOR_NOMBRE(p.m_les_tensions) > 0) {
      tensions = lire_tensions_effort(passe_.nom_section, passe_.numero_section, p, passe_.messages.longueurs_cables);
      tendre_cables(passe_.numero_section, permanent_.numero_etat_limite, passe_.precontrainte_iso_incluse, tensions);
      if (passe_.travail != nullptr) ++passe_.travail->tensions;
    }
    ligne_efforts_etat(effort);

    const std::string titre_etat = std::string(text::trim(p.m_le_titre));
    std::array<double, 3> deformee{0.0, 0.0, 0.0};
    bool equilibre = false;
    KVO_SOLLICITER_SECTION(passe_.nom_section, permanent_.label_situation, permanent_.label_etat_limite,
                           text::fixed(titre_etat, LONGUEUR_TITRE_DIMENSIONNEMENT), false, passe_.numero_section,
                           permanent_.numero_etat_limite, effort, false, deformee, equilibre);
    if (passe_.travail != nullptr) ++passe_.travail->solicitations;
    if (!equilibre) {
      tout_equilibre_ = false;
      return false;
    }
    if (tensions.nombre() > 0) {
      if (passe_.liaison == LiaisonCables::Ponderation) {
        injecter_cables_ponderes(passe_.numero_section, tensions, deformee);
      } else {
        retour_etat_zero(passe_.numero_section, passe_.numero_materiau_principal, permanent_.numero_etat_limite,
                         dimensionnement_.numero_etat_limite, tensions, deformee, true);
      }
    }
    const std::int32_t numero = arbre.numero_moteur(etat.s);
    ecrire_efforts(numero, p, effort);
    if (KVO_REMANENCE_DEFORMATIONS(permanent_.label_etat_limite))
      KVO_CUMUL_DEFORMEES_ZONES_PHASE_DANS_ETAT(passe_.nom_section, deformee);
    arbre.sauver(etat.s, deformee);
    if (passe_.travail != nullptr) ++passe_.travail->etats;
    return true;
  }

 private:
  // The design efforts of the state: its efforts plus each Q effort of the
  // phase, each with its console lines, or its efforts alone.
  void ecrire_efforts(std::int32_t numero, const KVO_EFFORT& p, const std::array<double, 3>& effort) {
    if (efforts_q_.empty()) {
      efforts_.ajouter(numero, dimensionnement_, titre_effort_dimensionnement(p.m_le_titre), effort[0], effort[1],
                       effort[2], passe_.messages.ecriture_sans_q);
      return;
    }
    for (const KVO_EFFORT& q : efforts_q_) {
      const std::array<double, 3> somme{effort[0] + q.m_le_n, effort[1] + q.m_le_my, effort[2] + q.m_le_mz};
      efforts_.ajouter(numero, dimensionnement_, titre_effort_dimensionnement(p.m_le_titre, q.m_le_titre), somme[0],
                       somme[1], somme[2], passe_.messages.ecriture_avec_q);
      console().line();
      ligne_sequence(" ===> Charge  Q : " + std::string(text::trim(q.m_le_titre)));
      ligne_efforts_etat(somme);
    }
  }

  const PassePhasee& passe_;
  std::int32_t i_;
  const TripletDimensionnement& permanent_;
  const TripletDimensionnement& dimensionnement_;
  EffortsDimensionnementPasse& efforts_;
  std::vector<KVO_EFFORT> efforts_p_;
  std::vector<KVO_EFFORT> efforts_q_;
  bool tout_equilibre_ = true;
};

TripletDimensionnement triplet(const CoupleEtatLimite& c) {
  return {c.LABEL_SITUATION, c.LABEL_ETAT_LIMITE, c.numero_etat_limite};
}

}  // namespace

const MessagesPassePhasee& messages_passe_phasee(LiaisonCables liaison) {
  return liaison == LiaisonCables::Ponderation ? MESSAGES_EC : MESSAGES_ETAT_0;
}

void controler_efforts_p_phase(LiaisonCables liaison, std::int32_t nombre_p) {
  KVO_ASSERT(nombre_p > 0, messages_passe_phasee(liaison).aucun_effort_compte);
}

void controler_total_efforts_phasage(LiaisonCables liaison, std::int64_t total) {
  KVO_ASSERT(total > 0, messages_passe_phasee(liaison).aucun_effort_total);
}

void controler_liste_p_phase(LiaisonCables liaison, std::size_t nombre_p) {
  KVO_ASSERT(nombre_p > 0, messages_passe_phasee(liaison).aucun_effort_liste);
}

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
      controler_efforts_p_phase(liaison, n_p);
      produit = produit_sature(produit, n_p);
      etats = somme_saturee(etats, produit);
      compte.efforts = somme_saturee(compte.efforts, n_q > 0 ? produit_sature(produit, n_q) : produit);
    }
    compte.etats_entrees.push_back(etats);
    compte.etats = somme_saturee(compte.etats, etats);
  }
  controler_total_efforts_phasage(liaison, compte.efforts);
  return compte;
}

void KVO_DIMENSIONNER_PHASAGE(LiaisonCables liaison, std::string_view nom_section,
                              std::string_view nom_sollicitations, bool premiere_iteration, std::int32_t& statut,
                              const AppelDimensionnement& appel, TravailPhasage* travail) {
  PassePhasee passe(liaison, nom_section, nom_sollicitations);
  passe.travail = travail;
  passe.numero_section = KVO_GET_NUMERO_SC2_SECTION(nom_section);
  passe.materiau_principal = KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION(nom_section);
  passe.numero_materiau_principal = KVO_GET_MATERIAU_NUMERO_SC2(passe.materiau_principal);
  passe.section_precontrainte = KVO_EST_SECTION_PRECONTRAINTE(nom_section);
  passe.precontrainte_iso_incluse =
      passe.section_precontrainte && KVO_EST_PRECONTRAINTE_ISO_INCLUSE(nom_section, nom_sollicitations);
  passe.repere = KVO_REPERE_DIMENSIONNEMENT(nom_section, nom_sollicitations);
  KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(nom_section);

  // Counted and bounded before any console line: each state yields at least
  // one design effort, so the bound on the efforts bounds the states too.
  const ComptePhasage compte =
      KVO_COMPTER_PHASAGE(liaison, nom_section, nom_sollicitations, passe.section_precontrainte);
  KVO_CONTROLER_NOMBRE_EFFORTS(nom_section, passe.numero_section, compte.efforts);
  EffortsDimensionnementPasse efforts(compte.efforts, passe.messages.total_incoherent);

  // The trees of the entries hold their saved states until the design step.
  std::vector<std::unique_ptr<PhaseStateTree>> arbres;
  bool tout_equilibre = true;
  std::int32_t decalage = 0;
  const std::int32_t nombre_entrees = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(nom_section, nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_entrees && tout_equilibre; ++i) {
    std::string label_situation, label_etat_limite;
    std::int32_t nombre_phases = 0;
    KVO_GET_SITUATION_SOLLICITATIONS(nom_section, nom_sollicitations, i, label_situation, label_etat_limite,
                                     &nombre_phases);
    console().line();
    ligne_sequence(" Etat limite : " + std::string(text::trim(label_etat_limite)) + " - situation:" +
                   std::string(text::trim(label_situation)));
    const SectionCalculation calcul = KVO_PREPARER_CALCUL_DIMENSIONNEMENT(nom_section, label_situation,
                                                                          label_etat_limite, true, passe.repere);
    TripletDimensionnement permanent{label_situation, label_etat_limite, calcul.limit_state_number};
    TripletDimensionnement dimensionnement = permanent;
    if (liaison == LiaisonCables::RetourEtatZero) {
      const CouplesRetourEtatZero couples = couples_retour_etat_zero(
          nom_section, passe.materiau_principal,
          CoupleEtatLimite{label_situation, label_etat_limite, calcul.limit_state_number},
          protocol().GLO_MODE_RETOUR_ETAT_0, PREFIXE_COUPLES);
      permanent = triplet(couples.precontrainte);
      dimensionnement = triplet(couples.charge);
    }
    KVO_DESACTIVER_SECTION(nom_section);

    const std::int64_t etats_entree = compte.etats_entrees[static_cast<std::size_t>(i - 1)];
    PhaseStateTree& arbre = *arbres.emplace_back(std::make_unique<PhaseStateTree>(
        static_cast<std::int32_t>(etats_entree), nombre_phases, 0, decalage, passe.numero_section));
    PolitiqueDimensionnementPhase politique(passe, i, permanent, dimensionnement, efforts);
    parcourir_phases(arbre, permanent.label_etat_limite, politique);
    tout_equilibre = politique.tout_equilibre();
    decalage += static_cast<std::int32_t>(etats_entree);
  }

  if (tout_equilibre) {
    KVO_DIMENSIONNER_SECTION(nom_section, nom_sollicitations, efforts.completes(), passe.numero_section,
                             premiere_iteration, statut, appel);
  } else {
    statut = PASSE_ECHEC;
  }
  for (const std::unique_ptr<PhaseStateTree>& a : arbres) a->supprimer_tous();
}

void KVO_DIMENSIONNER_PHASAGE_BP_EC(std::string_view nom_section, std::string_view nom_sollicitations,
                                    bool premiere_iteration, std::int32_t& statut) {
  KVO_DIMENSIONNER_PHASAGE(LiaisonCables::Ponderation, nom_section, nom_sollicitations, premiere_iteration, statut);
}

void KVO_DIMENSIONNER_PHASAGE_BP_ETAT_0(std::string_view nom_section, std::string_view nom_sollicitations,
                                        bool premiere_iteration, std::int32_t& statut) {
  KVO_DIMENSIONNER_PHASAGE(LiaisonCables::RetourEtatZero, nom_section, nom_sollicitations, premiere_iteration,
                           statut);
}

}  // namespace kvo
