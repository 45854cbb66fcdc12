#include "checks/justification/phased_prestressed_justification.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "checks/justification/justification_steps.h"
#include "checks/phase_state_tree.h"
#include "core/limit_state.h"
#include "core/not_given.h"
#include "core/text.h"
#include "loadings/combinations.h"
#include "sections/section_activation.h"

namespace kvo {
namespace {

// An effort record handed to the interaction display: the efforts, the
// title (cut to the record's width) and the mark.
KVO_EFFORT effort_affiche(std::string_view titre, const std::array<double, 3>& efforts, std::int32_t marque) {
  KVO_EFFORT e;
  e.m_le_titre = text::fixed(text::cut(titre, LONGUEUR_TITRE_EFFORT), LONGUEUR_TITRE_EFFORT);
  e.m_le_n = efforts[0];
  e.m_le_my = efforts[1];
  e.m_le_mz = efforts[2];
  e.m_non_justifie = marque;
  return e;
}

// The calculation of each construction state of one prestressed entry.
class PolitiquePrecontraintePhasee : public PolitiqueJustificationPhases {
 public:
  PolitiquePrecontraintePhasee(const CalculEntree& calcul, KVO_RECAPITULATIF& recapitulatif)
      : PolitiqueJustificationPhases(calcul, true, MemoireEtats::EtatsMoteur, recapitulatif) {}

  // The G+P combinations of the phase.
  std::int32_t nombre_efforts_phase(std::int32_t j) const override {
    return KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(calcul_.nom_section, calcul_.nom_sollicitations, calcul_.i,
                                                            j);
  }

  bool traiter_etat(PhaseStateTree& arbre, const EtatPhase& etat) override {
    KVO_EFFORT& g = effort_etat(etat);
    const std::array<double, 3> appliques = arbre.reconstruire(calcul_.nom_section, etat, g);
    const TensionsEffort tensions = tendre(g);
    ligne_efforts_etat(appliques);
    const std::string titre_etat = text::cut(text::trim(g.m_le_titre), LARGEUR_TITRE_ETAT_PHASE);
    ChapitreSollicitation chapitre{std::nullopt, &numero_sommaire_};
    if (etat.k >= 1) chapitre.commentaires = etat.rappels;

    const CablesEnrobage cables{LES_NOMS_CABLES_T, LES_ZONES_CABLES_T, LES_RHOS_T};
    const ResultatSollicitation r =
        justifier_effort_p(calcul_, g, titre_etat, appliques, cables, chapitre, efforts_q_, recapitulatif_);
    if (!r.equilibre()) return false;

    lier_cables(calcul_, tensions, r.deformee, true);
    if (calcul_.retour()) arbre.sauver(etat.s, r.deformee);
    const std::vector<KVO_EFFORT> combinaisons =
        justifier_charges_q(calcul_, g, titre_etat, appliques, efforts_q_, cables, chapitre, recapitulatif_);
    if (etat.j == calcul_.nombre_phases)
      afficher_interactions(appliques, titre_etat, g.m_non_justifie, tensions, combinaisons);
    fermer(arbre, etat.s, r.deformee);
    // A state of the last phase has no child: nothing reads it again, and
    // the engine's list of saved states stays short.
    if (etat.j == calcul_.nombre_phases) arbre.supprimer(etat.s);
    return true;
  }

 private:
  // The cable lists of the combination, kept for the entry's coating
  // checks, its cables tensioned under the prestress limit state.
  TensionsEffort tendre(const KVO_EFFORT& g) {
    TensionsEffort t = tendre_cables_effort(calcul_, g,
                                            calcul_.retour()
                                                ? "Kvo_Justifier_sollicitations_BP_ETAT_0_Phasees : cas impossible 1"
                                                : "Kvo_Justifier_sollicitations_BP_EC_Phasees : cas impossible");
    LES_NOMS_CABLES_T.insert(LES_NOMS_CABLES_T.end(), t.LES_NOMS_CABLES.begin(), t.LES_NOMS_CABLES.end());
    LES_ZONES_CABLES_T.insert(LES_ZONES_CABLES_T.end(), t.LES_ZONES_CABLES.begin(), t.LES_ZONES_CABLES.end());
    LES_RHOS_T.insert(LES_RHOS_T.end(), t.LES_RHOS.begin(), t.LES_RHOS.end());
    return t;
  }

  // The diagram of a state of the last phase: its efforts, with its own
  // mark, and the variable efforts of the phase when it tensions cables,
  // else each combination as one effort.
  void afficher_interactions(const std::array<double, 3>& appliques, const std::string& titre_etat,
                             std::int32_t marque_etat, const TensionsEffort& tensions,
                             std::span<const KVO_EFFORT> combinaisons) {
    if (tensions.nombre() == 0) {
      afficher_interactions_entree(calcul_, combinaisons);
      return;
    }
    const KVO_EFFORT etat = effort_affiche(titre_etat, appliques, marque_etat);
    afficher_interactions_effort_p(calcul_, std::span<const KVO_EFFORT>(&etat, 1), efforts_q_, tensions);
  }

  // The state kept for its children: the engine back in the state zero
  // saved after the return to state zero (its plane read back), or as its
  // combinations left it; the state's plane added to every active zone, the
  // state saved under its number.
  void fermer(PhaseStateTree& arbre, std::int32_t s, std::array<double, 3> deformee) {
    if (calcul_.retour()) {
      deformee = arbre.rappeler(s);
      arbre.supprimer(s);
    }
    if (KVO_REMANENCE_DEFORMATIONS(calcul_.precontrainte.LABEL_ETAT_LIMITE))
      KVO_CUMUL_DEFORMEES_ZONES_PHASE_DANS_ETAT(calcul_.nom_section, deformee);
    arbre.sauver(s, deformee);
  }

  // Every cable tensioned so far in the entry, whatever its phase or
  // branch, once per combination that tensions it.
  std::vector<std::string> LES_NOMS_CABLES_T;
  std::vector<std::int32_t> LES_ZONES_CABLES_T;
  std::vector<double> LES_RHOS_T;
  std::int32_t numero_sommaire_ = HUGE_NON_RENSEIGNE<std::int32_t>;
};

}  // namespace

void KVO_JUSTIFIER_SOLLICITATIONS_BP_PHASEES(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif) {
  justifier_entrees(jeu, &justifier_entree_phasee<PolitiquePrecontraintePhasee>, true, recapitulatif);
}

}  // namespace kvo
