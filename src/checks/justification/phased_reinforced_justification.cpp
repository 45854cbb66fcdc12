#include "checks/justification/phased_reinforced_justification.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "checks/justification/justification_steps.h"
#include "checks/phase_state_tree.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "loadings/combinations.h"
#include "sections/section_activation.h"

namespace kvo {
namespace {

// The calculation of each construction state of one entry.
class PolitiqueBetonArmePhase : public PolitiqueJustificationPhases {
 public:
  PolitiqueBetonArmePhase(const CalculEntree& calcul, KVO_RECAPITULATIF& recapitulatif)
      : PolitiqueJustificationPhases(calcul, false, MemoireEtats::PlansZones, recapitulatif) {}

  // The weighted G efforts of the phase; a phase without one is a broken
  // invariant.
  std::int32_t nombre_efforts_phase(std::int32_t j) const override {
    const std::int32_t n = KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(
        calcul_.nom_section, calcul_.nom_sollicitations, calcul_.i, "G", j);
    KVO_ASSERT(n >= 1, "Kvo_Justifier_sollicitations_BA_Phasees : Cas impossible");
    return n;
  }

  bool traiter_etat(PhaseStateTree& arbre, const EtatPhase& etat) override {
    KVO_EFFORT& g = effort_etat(etat);
    const std::array<double, 3> appliques = etat.intersection_vide ? composantes(g) : arbre.efforts(etat.s);
    const std::string titre_etat = text::cut(text::trim(g.m_le_titre), LARGEUR_TITRE_ETAT_PHASE);
    KVO_ACTIVER_RECURSIVEMENT_ZONES_PHASE(calcul_.nom_section, etat.remanence, arbre.noms_zones(etat.s),
                                          &arbre.deformees_zones(etat.k));
    ligne_efforts_etat(appliques);

    std::int32_t numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
    ChapitreSollicitation chapitre{std::nullopt, &numero_sommaire};
    if (etat.k >= 1) chapitre.commentaires = etat.rappels;
    const ResultatSollicitation r =
        KVO_SOLLICITER_SECTION(calcul_, calcul_.charge, titre_etat, appliques, chapitre, {{&g.m_les_termes}});
    // The state's own efforts are checked as an effort of a set without
    // phases is: its pivot C under an ultimate limit state when the block
    // asks, whatever the verdict and whether or not variable efforts follow.
    // A pivot C exceeded marks the state; its plane still carries the later
    // phases.
    bool justifie = r.equilibre();
    if (!justifier_pivot_c(calcul_, r.deformee)) justifie = false;
    g.m_non_justifie = justifie ? 0 : 1;
    KVO_RECAPITULATIF_ADD_EFFORT(g, recapitulatif_, numero_sommaire);
    if (!r.equilibre()) return false;

    // The zones of the phase carry the plane found on top of what they held.
    if (etat.k >= 1) arbre.deformees_zones(etat.s) = arbre.deformees_zones(etat.k);
    KVO_CUMUL_DEFORMEES_ZONES_PHASE(calcul_.nom_section, arbre.noms_zones(etat.s), r.deformee,
                                    arbre.deformees_zones(etat.s));

    const std::vector<KVO_EFFORT> points = justifier_charges_q(
        calcul_, g, text::trim(titre_etat), appliques, efforts_q_, {}, chapitre, recapitulatif_);
    if (etat.j == calcul_.nombre_phases) afficher_interactions_entree(calcul_, points);
    return true;
  }
};

}  // namespace

void KVO_JUSTIFIER_SOLLICITATIONS_BA_PHASEES(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif) {
  justifier_entrees(jeu, &justifier_entree_phasee<PolitiqueBetonArmePhase>, false, recapitulatif);
}

}  // namespace kvo
