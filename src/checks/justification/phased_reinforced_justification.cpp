#include "checks/justification/phased_reinforced_justification.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "checks/checks_settings.h"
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
#include "loadings/phases.h"
#include "report/note_text.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"

namespace kvo {
namespace {

// The calculation of each construction state of one entry.
class PolitiqueBetonArmePhase : public PhaseStatePolicy {
 public:
  PolitiqueBetonArmePhase(std::string_view nom_section, std::string_view nom_sollicitations,
                          const PreparationJustification& preparation, const EntreeJustification& entree,
                          bool deformations_bornees, bool verifier_pivot_c, KVO_RECAPITULATIF& recapitulatif)
      : nom_section_(nom_section),
        nom_sollicitations_(nom_sollicitations),
        preparation_(preparation),
        entree_(entree),
        deformations_bornees_(deformations_bornees),
        verifier_pivot_c_(verifier_pivot_c),
        recapitulatif_(recapitulatif) {}

  std::string titre_phase(std::int32_t j) override {
    return KVO_GET_TITRE_PHASE_SOLLICITATION(nom_section_, nom_sollicitations_, entree_.i, j);
  }

  const std::vector<KVO_EFFORT>& efforts_phase(std::int32_t j, std::string_view titre_phase,
                                               std::vector<std::string>& noms_zones) override {
    ouvrir_phase(titre_phase, recapitulatif_);
    efforts_g_ = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section_, nom_sollicitations_, entree_.i, "G", j);
    efforts_q_ = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section_, nom_sollicitations_, entree_.i, "Q", j);
    KVO_GET_ZONES_ACTIVES_PHASE_SOLLICITATION(nom_section_, nom_sollicitations_, entree_.i, j, noms_zones);
    return efforts_g_;
  }

  bool traiter_etat(PhaseStateTree& arbre, const EtatPhase& etat) override {
    KVO_EFFORT& g = efforts_g_[static_cast<std::size_t>(etat.effort - efforts_g_.data())];
    const std::array<double, 3> appliques = etat.intersection_vide ? composantes(g) : arbre.efforts(etat.s);
    const std::string titre_etat = text::cut(text::trim(g.m_le_titre), LARGEUR_TITRE_ETAT_PHASE);
    KVO_ACTIVER_RECURSIVEMENT_ZONES_PHASE(nom_section_, etat.remanence, arbre.noms_zones(etat.s),
                                          &arbre.deformees_zones(etat.k));
    ligne_efforts_etat(appliques);

    const std::optional<std::span<const std::string>> commentaires =
        etat.k >= 1 ? std::optional<std::span<const std::string>>(etat.rappels) : std::nullopt;
    std::array<double, 3> deformee{0.0, 0.0, 0.0};
    bool justifie = false;
    std::int32_t numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
    KVO_SOLLICITER_SECTION(nom_section_, entree_.LABEL_SITUATION, entree_.LABEL_ETAT_LIMITE, titre_etat,
                           deformations_bornees_, preparation_.numero_section, entree_.numero_etat_limite, appliques,
                           true, deformee, justifie, commentaires, &numero_sommaire);
    g.m_non_justifie = justifie ? 0 : 1;
    KVO_RECAPITULATIF_ADD_EFFORT(g, recapitulatif_, numero_sommaire);
    if (!justifie) return false;

    // The zones of the phase carry the plane found on top of what they held.
    if (etat.k >= 1) arbre.deformees_zones(etat.s) = arbre.deformees_zones(etat.k);
    KVO_CUMUL_DEFORMEES_ZONES_PHASE(nom_section_, arbre.noms_zones(etat.s), deformee, arbre.deformees_zones(etat.s));

    std::vector<KVO_EFFORT> points;
    for (KVO_EFFORT& q : efforts_q_) {
      const std::array<double, 3> combinaison = plus(appliques, composantes(q));
      const std::string titre = text::cut(std::string(text::trim(titre_etat)) + " + " +
                                              std::string(text::trim(q.m_le_titre)),
                                          LARGEUR_TITRE_COMBINAISON_PHASE);
      console().line();
      ligne_sequence(" ===> Charge  Q : " + std::string(text::trim(q.m_le_titre)));
      ligne_efforts_etat(combinaison);
      bool q_justifie = false;
      KVO_SOLLICITER_SECTION(nom_section_, entree_.LABEL_SITUATION, entree_.LABEL_ETAT_LIMITE, titre,
                             deformations_bornees_, preparation_.numero_section, entree_.numero_etat_limite,
                             combinaison, true, deformee, q_justifie, commentaires, &numero_sommaire);
      if (verifier_pivot_c_ && q_justifie && etat_limite_ultime(entree_.LABEL_ETAT_LIMITE)) {
        std::int32_t depasse = 0;
        KVO_JUSTIFIER_PIVOT_C(nom_section_, preparation_.numero_section, entree_.LABEL_SITUATION, deformee, depasse);
        if (depasse == 1) q_justifie = false;
      }
      q.m_non_justifie = q_justifie ? 0 : 1;
      KVO_RECAPITULATIF_ADD_EFFORT(q, recapitulatif_, numero_sommaire, &g);
      KVO_EFFORT point;
      point.m_le_titre = text::fixed(titre, LONGUEUR_TITRE_EFFORT);
      point.m_le_n = combinaison[0];
      point.m_le_my = combinaison[1];
      point.m_le_mz = combinaison[2];
      point.m_non_justifie = q.m_non_justifie;
      points.push_back(std::move(point));
    }
    if (etat.j == entree_.nombre_phases) afficher_interactions_entree(preparation_, entree_, nom_section_, points);
    return true;
  }

 private:
  std::string_view nom_section_;
  std::string_view nom_sollicitations_;
  const PreparationJustification& preparation_;
  const EntreeJustification& entree_;
  bool deformations_bornees_;
  bool verifier_pivot_c_;
  KVO_RECAPITULATIF& recapitulatif_;
  std::vector<KVO_EFFORT> efforts_g_;
  std::vector<KVO_EFFORT> efforts_q_;
};

// The states of the entry, counted before any of its output; a phase
// without permanent effort is a broken invariant.
std::int64_t compter_etats(std::string_view nom_section, std::string_view nom_sollicitations,
                           const EntreeJustification& entree) {
  std::vector<std::int32_t> nombres;
  for (std::int32_t j = 1; j <= entree.nombre_phases; ++j) {
    const std::int32_t n =
        KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section, nom_sollicitations, entree.i, "G", j);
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

void KVO_JUSTIFIER_SOLLICITATIONS_BA_PHASEES(std::string_view nom_section, std::string_view nom_sollicitations,
                                             bool deformations_bornees, bool verifier_pivot_c,
                                             KVO_RECAPITULATIF& recapitulatif) {
  const PreparationJustification preparation = preparer_justification(nom_section, nom_sollicitations);
  for (std::int32_t i = 1; i <= preparation.nombre_etats_limites; ++i) {
    const EntreeJustification entree = verifier_etat_limite(preparation, nom_section, nom_sollicitations, i);
    KVO_DESACTIVER_SECTION(nom_section);
    const std::int64_t nombre_etats = compter_etats(nom_section, nom_sollicitations, entree);
    std::int32_t zones_moteur = 0;
    SC2_STATUT statut;
    SC2_LIRE_NBRE_ZONES(preparation.numero_section, zones_moteur, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_ZONES");
    controler_taille_phasage("Justification impossible", nombre_etats, zones_moteur);

    PhaseStateTree arbre(static_cast<std::int32_t>(nombre_etats), entree.nombre_phases,
                         static_cast<std::size_t>(KVO_GET_NOMBRE_ZONES_SECTION(nom_section)));
    annoncer_etat_limite(entree, true, recapitulatif);
    PolitiqueBetonArmePhase politique(nom_section, nom_sollicitations, preparation, entree, deformations_bornees,
                                      verifier_pivot_c, recapitulatif);
    parcourir_phases(arbre, entree.LABEL_ETAT_LIMITE, politique);
  }
}

}  // namespace kvo
