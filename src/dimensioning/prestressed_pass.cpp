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

// The tables by bonding (weighted laws, return to state zero) and by pass
// (without phases, phased).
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

std::string sans_blancs(std::string_view s) { return std::string(text::trim_right(s)); }

// What the whole pass works with.
struct Passe {
  const CalculEntree& jeu;
  const MessagesPasse& messages;
  TravailPasse* travail = nullptr;
};

// The entry's record: its own limit state checked, then, for the return to
// state zero, its console line and the derived pairs: the prestress pair
// tensions and solicits the P efforts, the load pair designs.
CalculEntree calcul_entree_passe(const Passe& passe, std::int32_t i) {
  AnnonceEntree annonce;
  annonce.avant_couples = [](const CalculEntree& c) {
    console().line();
    console().list({" Etat limite : ", sans_blancs(c.propre.LABEL_ETAT_LIMITE), " - situation:",
                    sans_blancs(c.propre.LABEL_SITUATION)});
  };
  return calcul_entree(passe.jeu, i, annonce);
}

// The state of one P effort: the section on without its cables under the
// permanent law, the cables of p tensioned, p solicited alone, the cables
// bonded. False when p finds no plain equilibrium (nothing saved then).
bool construire_etat(const Passe& passe, const CalculEntree& calcul, const KVO_EFFORT& p,
                     std::array<double, 3>& deformee) {
  KVO_PREPARER_CALCUL_DIMENSIONNEMENT(calcul.nom_section, calcul.precontrainte.LABEL_SITUATION,
                                      calcul.precontrainte.LABEL_ETAT_LIMITE, false, *calcul.repere);
  const TensionsEffort tensions = tendre_cables_effort(calcul, p, passe.messages.longueurs_cables);
  if (passe.travail != nullptr && tensions.nombre() > 0) ++passe.travail->tensions;
  const ResultatSollicitation r = solliciter_sans_note(calcul, calcul.precontrainte, p.m_le_titre, composantes(p));
  if (passe.travail != nullptr) ++passe.travail->solicitations;
  deformee = r.deformee;
  if (!r.equilibre()) return false;
  lier_cables(calcul, tensions, deformee);
  return true;
}

// The design efforts of p in its state: p plus each Q effort, or p alone.
void ecrire_efforts(EffortsDimensionnementPasse& efforts, std::int32_t etat, const CoupleEtatLimite& couple,
                    const KVO_EFFORT& p, const std::vector<KVO_EFFORT>& les_q) {
  if (les_q.empty()) {
    efforts.ajouter(etat, couple, titre_effort_dimensionnement(p.m_le_titre), p.m_le_n, p.m_le_my, p.m_le_mz);
    return;
  }
  for (const KVO_EFFORT& q : les_q)
    efforts.ajouter(etat, couple, titre_effort_dimensionnement(p.m_le_titre, q.m_le_titre), p.m_le_n + q.m_le_n,
                    p.m_le_my + q.m_le_my, p.m_le_mz + q.m_le_mz);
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

std::int64_t KVO_COMPTER_EFFORTS_DIMENSIONNEMENT(LiaisonCables liaison, std::string_view nom_section,
                                                 std::string_view nom_sollicitations, bool post_tension,
                                                 std::int64_t* etats) {
  std::int64_t total = 0;
  const std::int32_t nombre_etats = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(nom_section, nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_etats; ++i) {
    const NombresEffortsEntree n = KVO_COMPTER_EFFORTS_ENTREE(nom_section, nom_sollicitations, i, post_tension);
    controler_efforts_p(messages_passe(liaison, false), n.p);
    total += n.q > 0 ? std::int64_t{n.p} * std::int64_t{n.q} : std::int64_t{n.p};
    if (etats != nullptr) *etats += n.p;
  }
  controler_total_efforts(messages_passe(liaison, false), total);
  return total;
}

std::string titre_effort_dimensionnement(std::string_view titre_p, std::string_view titre_q) {
  std::string titre = sans_blancs(titre_p);
  if (!titre_q.empty()) titre.append("-").append(sans_blancs(titre_q));
  return text::fixed(titre, LONGUEUR_TITRE_DIMENSIONNEMENT);
}

void KVO_DIMENSIONNER_PRECONTRAINT(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut,
                                   const AppelDimensionnement& appel, TravailPasse* travail) {
  const LiaisonCables liaison = jeu.options.liaison;
  const Passe passe{jeu, messages_passe(liaison, false), travail};
  KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(jeu.nom_section);

  // Counted and bounded before anything is solicited.
  std::int64_t nombre_p = 0;
  const std::int64_t total = KVO_COMPTER_EFFORTS_DIMENSIONNEMENT(liaison, jeu.nom_section, jeu.nom_sollicitations,
                                                                 jeu.post_tension, &nombre_p);
  KVO_CONTROLER_NOMBRE_EFFORTS(jeu.nom_section, jeu.numero_section, total);
  EffortsDimensionnementPasse efforts(total, passe.messages.total_incoherent);

  // One state per P effort, numbered from 1 in the order they are built; the
  // tree holds them until the design step. Each P effort yields at least one
  // design effort, so the bound on the efforts bounds the states too.
  PhaseStateTree etats(static_cast<std::int32_t>(nombre_p), 1, 0, 0, jeu.numero_section);
  std::int32_t etat = 0;
  bool tout_equilibre = true;
  const std::int32_t nombre_entrees = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(jeu.nom_section, jeu.nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_entrees && tout_equilibre; ++i) {
    const CalculEntree calcul = calcul_entree_passe(passe, i);
    const EffortsPQ entree = efforts_p_q(calcul);
    controler_liste_p(passe.messages, entree.p.size());
    for (const KVO_EFFORT& p : entree.p) {
      std::array<double, 3> deformee{0.0, 0.0, 0.0};
      if (!construire_etat(passe, calcul, p, deformee)) {
        tout_equilibre = false;
        break;
      }
      etats.sauver(++etat, deformee);
      if (travail != nullptr) ++travail->etats;
      ecrire_efforts(efforts, etat, calcul.charge, p, entree.q);
    }
  }

  if (tout_equilibre) {
    KVO_DIMENSIONNER_SECTION(jeu.nom_section, jeu.nom_sollicitations, efforts.completes(), jeu.numero_section,
                             premiere_iteration, statut, appel);
  } else {
    statut = PASSE_ECHEC;
  }
  etats.supprimer_tous();
}

}  // namespace kvo
