#include "checks/justification/prestressed_justification.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "checks/interaction_display.h"
#include "checks/justification/phased_prestressed_justification.h"
#include "checks/justification/reinforced_justification.h"
#include "checks/phase_state_tree.h"
#include "checks/prestress_steps.h"
#include "checks/solicitation.h"
#include "core/not_given.h"
#include "core/text.h"
#include "loadings/loading_sets.h"
#include "report/note_text.h"
#include "sections/section_activation.h"

namespace kvo {
namespace {

constexpr std::size_t LARGEUR_TITRE_COMBINAISON = 240;

std::string_view message_longueurs(const CalculEntree& calcul) {
  return calcul.retour() ? "Kvo_Justifier_sollicitations_BP_ETAT_0 : cas impossible 1"
                         : "Kvo_Justifier_sollicitations_BP_EC : cas impossible";
}

// The course of one entry, holding what its efforts share.
class CoursPrecontrainte {
 public:
  CoursPrecontrainte(const CalculEntree& calcul, KVO_RECAPITULATIF& recapitulatif)
      : calcul_(calcul), recapitulatif_(recapitulatif) {}

  void justifier(EffortsPQ& efforts) {
    for (KVO_EFFORT& p : efforts.p) {
      KVO_DESACTIVER_SECTION(calcul_.nom_section);
      KVO_ACTIVER_SECTION(calcul_.nom_section, true);
      const TensionsEffort tensions = tendre_cables_effort(calcul_, p, message_longueurs(calcul_));
      const ResultatSollicitation r = KVO_SOLLICITER_SECTION(calcul_, calcul_.precontrainte, p.m_le_titre,
                                                             composantes(p), chapitre());
      p.m_non_justifie = r.equilibre() ? 0 : 1;
      ajouter(p, nullptr);
      if (!r.equilibre()) {
        for (KVO_EFFORT& q : efforts.q) {
          q.m_non_justifie = 1;
          ajouter(q, &p);
        }
        continue;
      }
      lier_cables(calcul_, tensions, r.deformee);
      const CablesEnrobage cables{tensions.LES_NOMS_CABLES, tensions.LES_ZONES_CABLES, tensions.LES_RHOS};
      for (KVO_EFFORT& q : efforts.q) {
        const std::string titre = text::cut(std::string(text::trim_right(p.m_le_titre)) + " + " +
                                                std::string(text::trim_right(q.m_le_titre)),
                                            LARGEUR_TITRE_COMBINAISON);
        justifier_combinaison(calcul_, q, &p, titre, plus(composantes(p), composantes(q)), cables, chapitre(),
                              recapitulatif_);
      }
      afficher_interactions(p, efforts, tensions);
    }
  }

 private:
  ChapitreSollicitation chapitre() { return {std::nullopt, &numero_sommaire_}; }

  void ajouter(const KVO_EFFORT& effort, const KVO_EFFORT* precedent) {
    KVO_RECAPITULATIF_ADD_EFFORT(effort, recapitulatif_, numero_sommaire_, precedent);
  }

  // The diagram of a justified prestress effort, in the state its
  // combinations left: the efforts as they were checked, the prestress
  // effort with each added effort, each with its own verdict (the prestress
  // effort alone when there is no added effort). The other prestress
  // efforts of the entry were checked in other states: they are not placed.
  void afficher_interactions(const KVO_EFFORT& p, const EffortsPQ& efforts, const TensionsEffort& tensions) {
    if (!calcul_.options.interaction.demandee) return;
    const std::span<const KVO_EFFORT> precontrainte(&p, 1);
    const std::span<const KVO_EFFORT> ajoutes(efforts.q);
    if (tensions.nombre() >= 1) {
      KVO_AFFICHER_INTERACTIONS(calcul_, precontrainte, ajoutes, std::span<const double>(tensions.LES_TENSIONS),
                                std::span<const std::int32_t>(tensions.LES_ZONES_CABLES),
                                calcul_.precontrainte_iso_incluse);
    } else {
      KVO_AFFICHER_INTERACTIONS(calcul_, precontrainte, ajoutes);
    }
  }

  const CalculEntree& calcul_;
  KVO_RECAPITULATIF& recapitulatif_;
  // Each solicitation's title in the note's summary, for the rows that follow.
  std::int32_t numero_sommaire_ = HUGE_NON_RENSEIGNE<std::int32_t>;
};

// Entry i of a set without construction phases by weighted laws: the check
// that every material defines its limit state (else the command error and
// the premature stop, before any output of the entry), its console lines,
// title and summary node, then its prestress efforts, each bonded by the
// weighted law once justified, and their combinations.
void justifier_ponderation(const CalculEntree& jeu, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  const CalculEntree calcul = calcul_entree(jeu, i);
  annoncer_etat_limite(calcul, false, recapitulatif);
  justifier_efforts_precontrainte(calcul, recapitulatif);
}

// Entry i of a set without construction phases by return to state zero: its
// console lines, title and summary node, then the check that every material
// defines its limit state (else the command error and the premature stop),
// the prestress and load limit states of the run's mode, then its prestress
// efforts, each fixing the state zero from which its cables are bonded and
// brought to their permanent state under the load laws, and the added
// efforts solicited from zero strain. The title and the summary node come
// before the check of the limit state: an entry refused leaves both before
// the run stops.
void justifier_retour_etat_zero(const CalculEntree& jeu, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  AnnonceEntree annonce;
  annonce.avant_controle = [&](const CalculEntree& c) { annoncer_etat_limite(c, false, recapitulatif); };
  justifier_efforts_precontrainte(calcul_entree(jeu, i, annonce), recapitulatif);
}

// Entry i of a phased set, by either bonding: the check of its limit state
// (and, for the return to state zero, of the prestress and load limit
// states of the run's mode), else the command error and the premature stop
// before any output of the entry; then its tree of construction states.
void justifier_phases(const CalculEntree& jeu, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  const CalculEntree calcul = calcul_entree(jeu, i);
  KVO_DESACTIVER_SECTION(jeu.nom_section);
  justifier_phases_precontrainte(calcul, recapitulatif);
}

// The justification of one limit-state entry by one method.
using MethodeJustification = void (*)(const CalculEntree& jeu, std::int32_t i, KVO_RECAPITULATIF& recapitulatif);

// The method of each entry: a row per bonding of the cables (weighted laws,
// return to state zero), a column per kind of set (without phases, phased).
constexpr std::array<std::array<MethodeJustification, 2>, 2> METHODES{{
    {{&justifier_ponderation, &justifier_phases}},
    {{&justifier_retour_etat_zero, &justifier_phases}},
}};

}  // namespace

void justifier_efforts_precontrainte(const CalculEntree& calcul, KVO_RECAPITULATIF& recapitulatif) {
  EffortsPQ efforts = efforts_p_q(calcul);
  CoursPrecontrainte cours(calcul, recapitulatif);
  cours.justifier(efforts);
}

void KVO_JUSTIFIER_SOLLICITATIONS_BP(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif) {
  const std::int32_t nombre_entrees = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(jeu.nom_section, jeu.nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_entrees; ++i) {
    if (!jeu.retour()) {
      UTL_02_ECRIRE_TEXTE("    ===> Methode  de justification : Pondération loi");
    } else if (jeu.options.mode_retour == 1) {
      UTL_02_ECRIRE_TEXTE("    ===> Methode  de justification : Retour état 0 Instantane");
    } else if (jeu.options.mode_retour == 2) {
      UTL_02_ECRIRE_TEXTE("    ===> Methode  de justification : Retour état 0 Identique");
    }
    METHODES[jeu.retour() ? 1 : 0][jeu.phasee ? 1 : 0](jeu, i, recapitulatif);
  }
}

}  // namespace kvo
