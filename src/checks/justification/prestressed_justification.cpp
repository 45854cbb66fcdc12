#include "checks/justification/prestressed_justification.h"

#include <array>
#include <span>
#include <string>

#include "checks/justification/justification_steps.h"
#include "core/not_given.h"
#include "core/text.h"

namespace kvo {
namespace {

constexpr std::size_t LARGEUR_TITRE_COMBINAISON = 240;

std::string_view message_longueurs(const CalculEntree& calcul) {
  return calcul.retour() ? "Kvo_Justifier_sollicitations_BP_ETAT_0 : cas impossible 1"
                         : "Kvo_Justifier_sollicitations_BP_EC : cas impossible";
}

// The course of the entry's prestress efforts. The diagram of a justified
// prestress effort is drawn in the state its combinations left: the
// efforts as they were checked, the prestress effort with each added
// effort, each with its own verdict (the prestress effort alone when there
// is no added effort). The other prestress efforts of the entry were
// checked in other states: they are not placed.
void justifier_efforts_precontrainte(const CalculEntree& calcul, KVO_RECAPITULATIF& recapitulatif) {
  EffortsPQ efforts = efforts_p_q(calcul);
  // Each solicitation's title in the note's summary, for the rows that follow.
  std::int32_t numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
  const ChapitreSollicitation chapitre{std::nullopt, &numero_sommaire};
  for (KVO_EFFORT& p : efforts.p) {
    reinitialiser_section_effort_p(calcul);
    const TensionsEffort tensions = tendre_cables_effort(calcul, p, message_longueurs(calcul));
    const CablesEnrobage cables{tensions.LES_NOMS_CABLES, tensions.LES_ZONES_CABLES, tensions.LES_RHOS};
    const ResultatSollicitation r =
        justifier_effort_p(calcul, p, p.m_le_titre, composantes(p), cables, chapitre, efforts.q, recapitulatif);
    if (!r.equilibre()) continue;
    lier_cables(calcul, tensions, r.deformee);
    for (KVO_EFFORT& q : efforts.q) {
      const std::string titre = text::cut(std::string(text::trim_right(p.m_le_titre)) + " + " +
                                              std::string(text::trim_right(q.m_le_titre)),
                                          LARGEUR_TITRE_COMBINAISON);
      justifier_combinaison(calcul, q, &p, titre, plus(composantes(p), composantes(q)), cables, chapitre,
                            recapitulatif);
    }
    afficher_interactions_effort_p(calcul, std::span<const KVO_EFFORT>(&p, 1), efforts.q, tensions);
  }
}

// Entry i by weighted laws: the check that every material defines its
// limit state (else the command error and the premature stop, before any
// output of the entry), its console lines, title and summary node, then its
// prestress efforts, each bonded by the weighted law once justified, and
// their combinations.
void justifier_ponderation(const CalculEntree& jeu, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  const CalculEntree calcul = calcul_entree(jeu, i);
  annoncer_etat_limite(calcul, false, recapitulatif);
  justifier_efforts_precontrainte(calcul, recapitulatif);
}

// Entry i by return to state zero: its console lines, title and summary
// node, then the check that every material defines its limit state (else
// the command error and the premature stop), the prestress and load limit
// states of the run's mode, then its prestress efforts, each fixing the
// state zero from which its cables are bonded and brought to their
// permanent state under the load laws, and the added efforts solicited from
// zero strain. The title and the summary node come before the check of the
// limit state: an entry refused leaves both before the run stops.
void justifier_retour_etat_zero(const CalculEntree& jeu, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  AnnonceEntree annonce;
  annonce.avant_controle = [&](const CalculEntree& c) { annoncer_etat_limite(c, false, recapitulatif); };
  justifier_efforts_precontrainte(calcul_entree(jeu, i, annonce), recapitulatif);
}

// Entry i by the bonding of the record.
void justifier_entree(const CalculEntree& jeu, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  if (jeu.retour()) {
    justifier_retour_etat_zero(jeu, i, recapitulatif);
  } else {
    justifier_ponderation(jeu, i, recapitulatif);
  }
}

}  // namespace

void KVO_JUSTIFIER_SOLLICITATIONS_BP(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif) {
  justifier_entrees(jeu, &justifier_entree, true, recapitulatif);
}

}  // namespace kvo
