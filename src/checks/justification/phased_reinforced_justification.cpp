#include "checks/justification/phased_reinforced_justification.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "checks/interaction_display.h"
#include "checks/justification/reinforced_justification.h"
#include "checks/phase_state_tree.h"
#include "checks/pivot_c.h"
#include "checks/solicitation.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/interface/engine_status.h"
#include "engine/store/zone_interface.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "loadings/phases.h"
#include "report/note_text.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"

namespace kvo {
namespace {

// The calculation of each construction state of one entry.
class PolitiqueBetonArmePhase : public PolitiqueJustificationPhases {
 public:
  PolitiqueBetonArmePhase(const CalculEntree& calcul, KVO_RECAPITULATIF& recapitulatif)
      : PolitiqueJustificationPhases(calcul, false, recapitulatif) {}

  bool traiter_etat(PhaseStateTree& arbre, const EtatPhase& etat) override {
    KVO_EFFORT& g = efforts_p_[static_cast<std::size_t>(etat.effort - efforts_p_.data())];
    const std::array<double, 3> appliques = etat.intersection_vide ? composantes(g) : arbre.efforts(etat.s);
    const std::string titre_etat = text::cut(text::trim(g.m_le_titre), LARGEUR_TITRE_ETAT_PHASE);
    KVO_ACTIVER_RECURSIVEMENT_ZONES_PHASE(calcul_.nom_section, etat.remanence, arbre.noms_zones(etat.s),
                                          &arbre.deformees_zones(etat.k));
    ligne_efforts_etat(appliques);

    std::int32_t numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
    ChapitreSollicitation chapitre{std::nullopt, &numero_sommaire};
    if (etat.k >= 1) chapitre.commentaires = etat.rappels;
    const ResultatSollicitation r = KVO_SOLLICITER_SECTION(calcul_, calcul_.charge, titre_etat, appliques, chapitre);
    g.m_non_justifie = r.equilibre() ? 0 : 1;
    KVO_RECAPITULATIF_ADD_EFFORT(g, recapitulatif_, numero_sommaire);
    if (!r.equilibre()) return false;

    // The zones of the phase carry the plane found on top of what they held.
    if (etat.k >= 1) arbre.deformees_zones(etat.s) = arbre.deformees_zones(etat.k);
    KVO_CUMUL_DEFORMEES_ZONES_PHASE(calcul_.nom_section, arbre.noms_zones(etat.s), r.deformee,
                                    arbre.deformees_zones(etat.s));

    std::vector<KVO_EFFORT> points;
    for (KVO_EFFORT& q : efforts_q_) {
      const std::array<double, 3> combinaison = plus(appliques, composantes(q));
      const std::string titre = text::cut(std::string(text::trim(titre_etat)) + " + " +
                                              std::string(text::trim(q.m_le_titre)),
                                          LARGEUR_TITRE_COMBINAISON_PHASE);
      console().line();
      ligne_sequence(" ===> Charge  Q : " + std::string(text::trim(q.m_le_titre)));
      ligne_efforts_etat(combinaison);
      justifier_combinaison(calcul_, q, &g, titre, combinaison, {}, chapitre, recapitulatif_);
      KVO_EFFORT point;
      point.m_le_titre = text::fixed(titre, LONGUEUR_TITRE_EFFORT);
      point.m_le_n = combinaison[0];
      point.m_le_my = combinaison[1];
      point.m_le_mz = combinaison[2];
      point.m_non_justifie = q.m_non_justifie;
      points.push_back(std::move(point));
    }
    if (etat.j == calcul_.nombre_phases) afficher_interactions_entree(calcul_, points);
    return true;
  }
};

// The states of the entry, counted before any of its output; a phase
// without permanent effort is a broken invariant.
std::int64_t compter_etats(const CalculEntree& calcul) {
  std::vector<std::int32_t> nombres;
  for (std::int32_t j = 1; j <= calcul.nombre_phases; ++j) {
    const std::int32_t n = KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(
        calcul.nom_section, calcul.nom_sollicitations, calcul.i, "G", j);
    KVO_ASSERT(n >= 1, "Kvo_Justifier_sollicitations_BA_Phasees : Cas impossible");
    nombres.push_back(n);
  }
  return nombre_etats_phases(nombres);
}

}  // namespace

void ouvrir_phase(std::string_view titre_phase, KVO_RECAPITULATIF& recapitulatif) {
  UTL_02_ECRIRE_TITRE("Phase : " + std::string(text::trim_right(titre_phase)), 3);
  KVO_RECAPITULATIF_ADD_PHASE(text::trim(titre_phase), recapitulatif);
}

void KVO_JUSTIFIER_SOLLICITATIONS_BA_PHASEES(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif) {
  const std::int32_t nombre_entrees = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(jeu.nom_section, jeu.nom_sollicitations);
  for (std::int32_t i = 1; i <= nombre_entrees; ++i) {
    const CalculEntree calcul = calcul_entree(jeu, i);
    KVO_DESACTIVER_SECTION(jeu.nom_section);
    const std::int64_t nombre_etats = compter_etats(calcul);
    controler_taille_phasage(jeu.prefixe, nombre_etats, nombre_zones_moteur(jeu.numero_section));

    PhaseStateTree arbre(static_cast<std::int32_t>(nombre_etats), calcul.nombre_phases,
                         static_cast<std::size_t>(KVO_GET_NOMBRE_ZONES_SECTION(jeu.nom_section)));
    annoncer_etat_limite(calcul, true, recapitulatif);
    PolitiqueBetonArmePhase politique(calcul, recapitulatif);
    parcourir_phases(arbre, calcul.charge.LABEL_ETAT_LIMITE, politique);
  }
}

}  // namespace kvo
