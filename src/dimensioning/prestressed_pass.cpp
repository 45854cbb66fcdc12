#include "dimensioning/prestressed_pass.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "checks/phase_state_tree.h"
#include "checks/prestress_steps.h"
#include "checks/solicitation.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/effort_records.h"
#include "core/text.h"
#include "core/vector.h"
#include "dimensioning/dimensioning_context.h"
#include "engine/interface/engine_status.h"
#include "engine/store/state_interface.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "materials/material_lookups.h"
#include "protocol/protocol_context.h"
#include "sections/section_lookups.h"
#include "sections/section_queries.h"

namespace kvo {
namespace {

constexpr MessagesPassePrecontrainte MESSAGES_EC{
    " Kvo_Dimensionner_BP_EC : Aucun effort permamnent",
    " Kvo_Dimensionner_BP_EC : cas impossible 2",
    " Kvo_Dimensionner_BB_EC: Aucun effort permanent",
    "Kvo_Dimensionner_BP_EC : cas impossible 3",
    " Kvo_Dimensionner_BP_EC : nombre d efforts incoherent",
};
constexpr MessagesPassePrecontrainte MESSAGES_ETAT_0{
    " Kvo_Dimensionner_BP_etat_0 : Aucun effort permamnent",
    " Kvo_Dimensionner_BP_etat_0 : cas impossible 4",
    " Kvo_Dimensionner_BP_etat_0: Aucun effort permanent",
    "Kvo_Dimensionner_BP_etat_0 : cas impossible 5",
    " Kvo_Dimensionner_BP_etat_0 : nombre d efforts incoherent",
};

// The prefix of the command errors of a derived limit state.
constexpr std::string_view PREFIXE_COUPLES = "Dimensionnement impossible - ";

std::string sans_blancs(std::string_view s) { return std::string(text::trim_right(s)); }


// What the whole pass works with.
struct Passe {
  Passe(LiaisonCables l, std::string_view section, std::string_view sollicitations)
      : liaison(l), messages(messages_passe(l)), nom_section(section), nom_sollicitations(sollicitations) {}

  LiaisonCables liaison;
  const MessagesPassePrecontrainte& messages;
  std::string_view nom_section;
  std::string_view nom_sollicitations;
  std::int32_t numero_section = 0;
  std::string materiau_principal;
  std::int32_t numero_materiau_principal = 0;
  bool post_tension = true;
  bool precontrainte_iso_incluse = false;
  std::array<double, 3> repere{0.0, 0.0, 0.0};
  TravailPasse* travail = nullptr;
};

// The triples of an entry: the permanent one (tensioning and solicitation
// of the P efforts) and the design one (design efforts, moduli of the
// return to state zero).
struct TriplesEntree {
  TripletDimensionnement permanent;
  TripletDimensionnement dimensionnement;
};

TripletDimensionnement triplet(const CoupleEtatLimite& c) {
  return {c.LABEL_SITUATION, c.LABEL_ETAT_LIMITE, c.numero_etat_limite};
}

// The entry's own limit state checked, then, for the return to state zero,
// its console line and the derived triples.
TriplesEntree triples_entree(const Passe& passe, std::int32_t i) {
  std::string label_situation, label_etat_limite;
  KVO_GET_SITUATION_SOLLICITATIONS(passe.nom_section, passe.nom_sollicitations, i, label_situation,
                                   label_etat_limite);
  const SectionCalculation calcul = KVO_PREPARER_CALCUL_DIMENSIONNEMENT(passe.nom_section, label_situation,
                                                                        label_etat_limite, true, passe.repere);
  const TripletDimensionnement propre{label_situation, label_etat_limite, calcul.limit_state_number};
  if (passe.liaison == LiaisonCables::Ponderation) return {propre, propre};

  console().line();
  console().list({" Etat limite : ", sans_blancs(label_etat_limite), " - situation:", sans_blancs(label_situation)});
  const CouplesRetourEtatZero couples = couples_retour_etat_zero(
      passe.nom_section, passe.materiau_principal,
      CoupleEtatLimite{label_situation, label_etat_limite, calcul.limit_state_number},
      protocol().GLO_MODE_RETOUR_ETAT_0, PREFIXE_COUPLES);
  return {triplet(couples.precontrainte), triplet(couples.charge)};
}

// The entry's P and Q efforts.
struct EffortsEntree {
  std::vector<KVO_EFFORT> p;
  std::vector<KVO_EFFORT> q;
};

EffortsEntree efforts_entree(const Passe& passe, std::int32_t i) {
  EffortsEntree e;
  if (passe.post_tension) {
    e.p = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(passe.nom_section, passe.nom_sollicitations, i);
    e.q = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(passe.nom_section, passe.nom_sollicitations, i, "Q");
  } else {
    e.p = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(passe.nom_section, passe.nom_sollicitations, i, "P");
    e.q = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(passe.nom_section, passe.nom_sollicitations, i);
  }
  return e;
}

// The state of one P effort: the section on without its cables under the
// permanent law, the cables of p tensioned, p solicited alone, the cables
// bonded. False when p finds no plain equilibrium (nothing saved then).
bool construire_etat(const Passe& passe, const TriplesEntree& triples, const KVO_EFFORT& p,
                     std::array<double, 3>& deformee) {
  const TripletDimensionnement& permanent = triples.permanent;
  KVO_PREPARER_CALCUL_DIMENSIONNEMENT(passe.nom_section, permanent.label_situation, permanent.label_etat_limite,
                                      false, passe.repere);
  const bool avec_cables = VECTOR_NOMBRE(p.m_les_tensions) > 0;
  TensionsEffort tensions;
  if (avec_cables) {
    tensions = lire_tensions_effort(passe.nom_section, passe.numero_section, p, passe.messages.longueurs_cables);
    tendre_cables(passe.numero_section, permanent.numero_etat_limite, passe.precontrainte_iso_incluse, tensions);
    if (passe.travail != nullptr) ++passe.travail->tensions;
  }
  bool equilibre = false;
  KVO_SOLLICITER_SECTION(passe.nom_section, permanent.label_situation, permanent.label_etat_limite, p.m_le_titre,
                         false, passe.numero_section, permanent.numero_etat_limite,
                         std::array<double, 3>{p.m_le_n, p.m_le_my, p.m_le_mz}, false, deformee, equilibre);
  if (passe.travail != nullptr) ++passe.travail->solicitations;
  if (!equilibre) return false;
  if (!avec_cables) return true;
  if (passe.liaison == LiaisonCables::Ponderation) {
    injecter_cables_ponderes(passe.numero_section, tensions, deformee);
  } else {
    retour_etat_zero(passe.numero_section, passe.numero_materiau_principal, permanent.numero_etat_limite,
                     triples.dimensionnement.numero_etat_limite, tensions, deformee);
  }
  return true;
}

// The design efforts of p in its state: p plus each Q effort, or p alone.
void ecrire_efforts(EffortsDimensionnementPasse& efforts, std::int32_t etat, const TripletDimensionnement& triplet,
                    const KVO_EFFORT& p, const std::vector<KVO_EFFORT>& les_q) {
  if (les_q.empty()) {
    efforts.ajouter(etat, triplet, titre_effort_dimensionnement(p.m_le_titre), p.m_le_n, p.m_le_my, p.m_le_mz);
    return;
  }
  for (const KVO_EFFORT& q : les_q)
    efforts.ajouter(etat, triplet, titre_effort_dimensionnement(p.m_le_titre, q.m_le_titre), p.m_le_n + q.m_le_n,
                    p.m_le_my + q.m_le_my, p.m_le_mz + q.m_le_mz);
}

}  // namespace

const MessagesPassePrecontrainte& messages_passe(LiaisonCables liaison) {
  return liaison == LiaisonCables::Ponderation ? MESSAGES_EC : MESSAGES_ETAT_0;
}

void controler_efforts_p_entree(LiaisonCables liaison, std::int32_t nombre_p) {
  KVO_ASSERT(nombre_p > 0, messages_passe(liaison).aucun_effort_compte);
}

void controler_total_efforts(LiaisonCables liaison, std::int64_t total) {
  KVO_ASSERT(total > 0, messages_passe(liaison).aucun_effort_total);
}

void controler_liste_p(LiaisonCables liaison, std::size_t nombre_p) {
  KVO_ASSERT(nombre_p > 0, messages_passe(liaison).aucun_effort_liste);
}

NombresEffortsEntree KVO_COMPTER_EFFORTS_ENTREE(std::string_view nom_section, std::string_view nom_sollicitations,
                                                std::int32_t i, bool post_tension) {
  if (post_tension)
    return {KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(nom_section, nom_sollicitations, i),
            KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section, nom_sollicitations, i, "Q")};
  return {KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section, nom_sollicitations, i, "P"),
          KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(nom_section, nom_sollicitations, i)};
}

std::int64_t KVO_COMPTER_EFFORTS_DIMENSIONNEMENT(LiaisonCables liaison, std::string_view nom_section,
                                                 std::string_view nom_sollicitations, bool post_tension,
                                                 std::int64_t* etats) {
  std::int64_t total = 0;
  const std::int32_t nombre_etats = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(nom_section, nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_etats; ++i) {
    const NombresEffortsEntree n = KVO_COMPTER_EFFORTS_ENTREE(nom_section, nom_sollicitations, i, post_tension);
    controler_efforts_p_entree(liaison, n.p);
    total += n.q > 0 ? std::int64_t{n.p} * std::int64_t{n.q} : std::int64_t{n.p};
    if (etats != nullptr) *etats += n.p;
  }
  controler_total_efforts(liaison, total);
  return total;
}

std::string titre_effort_dimensionnement(std::string_view titre_p, std::string_view titre_q) {
  std::string titre = sans_blancs(titre_p);
  if (!titre_q.empty()) titre.append("-").append(sans_blancs(titre_q));
  return text::fixed(titre, LONGUEUR_TITRE_DIMENSIONNEMENT);
}

EffortsDimensionnementPasse::EffortsDimensionnementPasse(std::int64_t total, std::string_view message_incoherence)
    : listes_(static_cast<std::int32_t>(
          total < 0 || total > std::numeric_limits<std::int32_t>::max() ? 0 : total)),
      message_(message_incoherence) {
  KVO_ASSERT(listes_.nombre() == total, message_);
}

void EffortsDimensionnementPasse::ajouter(std::int32_t etat, const TripletDimensionnement& triplet,
                                          const std::string& titre, double n, double my, double mz,
                                          std::string_view message_ecriture) {
  KVO_ASSERT(ecrits_ < listes_.nombre(), message_ecriture.empty() ? message_ : message_ecriture);
  const auto j = static_cast<std::size_t>(ecrits_);
  listes_.LES_ETATS_EFFORTS[j] = etat;
  listes_.LES_LABEL_SITUATION[j] = triplet.label_situation;
  listes_.LES_LABEL_ETAT_LIMITE[j] = triplet.label_etat_limite;
  listes_.LES_TITRE_EFFORT[j] = titre;
  listes_.LES_NUM_ETAT_LIM_SC2[j] = triplet.numero_etat_limite;
  listes_.LES_EFFORTS_SECTION(0, ecrits_) = n;
  listes_.LES_EFFORTS_SECTION(1, ecrits_) = my;
  listes_.LES_EFFORTS_SECTION(2, ecrits_) = mz;
  ++ecrits_;
}

const ListesDimensionnement& EffortsDimensionnementPasse::completes() const {
  KVO_ASSERT(ecrits_ == listes_.nombre(), message_);
  return listes_;
}

void KVO_DIMENSIONNER_PRECONTRAINT(LiaisonCables liaison, std::string_view nom_section,
                                   std::string_view nom_sollicitations, bool premiere_iteration, std::int32_t& statut,
                                   const AppelDimensionnement& appel, TravailPasse* travail) {
  Passe passe(liaison, nom_section, nom_sollicitations);
  passe.travail = travail;
  passe.numero_section = KVO_GET_NUMERO_SC2_SECTION(nom_section);
  passe.materiau_principal = KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION(nom_section);
  passe.numero_materiau_principal = KVO_GET_MATERIAU_NUMERO_SC2(passe.materiau_principal);
  passe.post_tension = KVO_GET_PT_SOLLICITATIONS(nom_section, nom_sollicitations)->m_post_tension;
  passe.precontrainte_iso_incluse = KVO_EST_PRECONTRAINTE_ISO_INCLUSE(nom_section, nom_sollicitations);
  passe.repere = KVO_REPERE_DIMENSIONNEMENT(nom_section, nom_sollicitations);
  KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(nom_section);

  // Counted and bounded before anything is solicited.
  std::int64_t nombre_p = 0;
  const std::int64_t total =
      KVO_COMPTER_EFFORTS_DIMENSIONNEMENT(liaison, nom_section, nom_sollicitations, passe.post_tension, &nombre_p);
  KVO_CONTROLER_NOMBRE_EFFORTS(nom_section, passe.numero_section, total);
  EffortsDimensionnementPasse efforts(total, passe.messages.nombre_incoherent);

  // One state per P effort, numbered from 1 in the order they are built; the
  // tree holds them until the design step. Each P effort yields at least one
  // design effort, so the bound on the efforts bounds the states too.
  PhaseStateTree etats(static_cast<std::int32_t>(nombre_p), 1, 0, 0, passe.numero_section);
  std::int32_t etat = 0;
  bool tout_equilibre = true;
  const std::int32_t nombre_etats = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(nom_section, nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_etats && tout_equilibre; ++i) {
    const TriplesEntree triples = triples_entree(passe, i);
    const EffortsEntree entree = efforts_entree(passe, i);
    controler_liste_p(liaison, entree.p.size());
    for (const KVO_EFFORT& p : entree.p) {
      std::array<double, 3> deformee{0.0, 0.0, 0.0};
      if (!construire_etat(passe, triples, p, deformee)) {
        tout_equilibre = false;
        break;
      }
      etats.sauver(++etat, deformee);
      if (travail != nullptr) ++travail->etats;
      ecrire_efforts(efforts, etat, triples.dimensionnement, p, entree.q);
    }
  }

  if (tout_equilibre) {
    KVO_DIMENSIONNER_SECTION(nom_section, nom_sollicitations, efforts.completes(), passe.numero_section,
                             premiere_iteration, statut, appel);
  } else {
    statut = PASSE_ECHEC;
  }
  etats.supprimer_tous();
}

void KVO_DIMENSIONNER_BP_EC(std::string_view nom_section, std::string_view nom_sollicitations, bool premiere_iteration,
                            std::int32_t& statut) {
  KVO_DIMENSIONNER_PRECONTRAINT(LiaisonCables::Ponderation, nom_section, nom_sollicitations, premiere_iteration,
                                statut);
}

void KVO_DIMENSIONNER_BP_ETAT_0(std::string_view nom_section, std::string_view nom_sollicitations,
                                bool premiere_iteration, std::int32_t& statut) {
  KVO_DIMENSIONNER_PRECONTRAINT(LiaisonCables::RetourEtatZero, nom_section, nom_sollicitations, premiere_iteration,
                                statut);
}

}  // namespace kvo
