#include "checks/justification/phased_prestressed_justification.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "checks/checks_settings.h"
#include "checks/interaction_display.h"
#include "checks/justification/phased_reinforced_justification.h"
#include "checks/phase_state_tree.h"
#include "checks/pivot_c.h"
#include "checks/solicitation.h"
#include "core/channel.h"
#include "core/limit_state.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/interface/engine_status.h"
#include "engine/store/state_interface.h"
#include "engine/store/zone_interface.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "loadings/phases.h"
#include "report/note_text.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"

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
class PolitiquePrecontraintePhasee : public PhaseStatePolicy {
 public:
  PolitiquePrecontraintePhasee(std::string_view nom_section, std::string_view nom_sollicitations,
                               const EntreeJustification& e, const EntreePrecontrainte& entree,
                               bool deformations_bornees, bool verifier_pivot_c, KVO_RECAPITULATIF& recapitulatif)
      : nom_section_(nom_section),
        nom_sollicitations_(nom_sollicitations),
        e_(e),
        entree_(entree),
        deformations_bornees_(deformations_bornees),
        verifier_pivot_c_(verifier_pivot_c),
        iso_incluse_(KVO_EST_PRECONTRAINTE_ISO_INCLUSE(nom_section, nom_sollicitations)),
        recapitulatif_(recapitulatif) {}

  std::string titre_phase(std::int32_t j) override {
    return KVO_GET_TITRE_PHASE_SOLLICITATION(nom_section_, nom_sollicitations_, entree_.i, j);
  }

  const std::vector<KVO_EFFORT>& efforts_phase(std::int32_t j, std::string_view titre_phase,
                                               std::vector<std::string>& noms_zones) override {
    ouvrir_phase(titre_phase, recapitulatif_);
    efforts_p_ = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(nom_section_, nom_sollicitations_, entree_.i, j);
    efforts_q_ = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section_, nom_sollicitations_, entree_.i, "Q", j);
    KVO_GET_ZONES_ACTIVES_PHASE_SOLLICITATION(nom_section_, nom_sollicitations_, entree_.i, j, noms_zones);
    return efforts_p_;
  }

  bool traiter_etat(PhaseStateTree& arbre, const EtatPhase& etat) override {
    KVO_EFFORT& g = efforts_p_[static_cast<std::size_t>(etat.effort - efforts_p_.data())];
    const std::array<double, 3> appliques = arbre.reconstruire(nom_section_, etat, g);
    const TensionsEffort tensions = tendre(g);
    ligne_efforts_etat(appliques);
    const std::string titre_etat = text::cut(text::trim(g.m_le_titre), LARGEUR_TITRE_ETAT_PHASE);
    const std::optional<std::span<const std::string>> commentaires =
        etat.k >= 1 ? std::optional<std::span<const std::string>>(etat.rappels) : std::nullopt;

    std::array<double, 3> deformee{0.0, 0.0, 0.0};
    bool justifie = false;
    KVO_SOLLICITER_SECTION(nom_section_, precontrainte().LABEL_SITUATION, precontrainte().LABEL_ETAT_LIMITE,
                           titre_etat, deformations_bornees_, entree_.numero_section,
                           precontrainte().numero_etat_limite, appliques, true, deformee, justifie, commentaires,
                           &numero_sommaire_);
    g.m_non_justifie = justifie ? 0 : 1;
    ajouter(g, nullptr);
    if (!justifie) {
      for (KVO_EFFORT& q : efforts_q_) {
        q.m_non_justifie = 1;
        ajouter(q, &g);
      }
      return false;
    }

    if (retour()) {
      if (tensions.nombre() >= 1)
        retour_etat_zero(entree_.numero_section, entree_.numero_materiau_principal, precontrainte().numero_etat_limite,
                         charge().numero_etat_limite, tensions, deformee, true);
      arbre.sauver(etat.s, deformee);
    } else {
      injecter_cables_ponderes(entree_.numero_section, tensions, deformee);
    }
    for (KVO_EFFORT& q : efforts_q_) justifier_combinaison(g, q, appliques, titre_etat, commentaires);
    if (etat.j == e_.nombre_phases && checks_settings().OPTION_INTERACTION)
      afficher_interactions(appliques, titre_etat, tensions);
    fermer(arbre, etat.s, deformee);
    // A state of the last phase has no child: nothing reads it again, and
    // the engine's list of saved states stays short.
    if (etat.j == e_.nombre_phases) arbre.supprimer(etat.s);
    return true;
  }

 private:
  bool retour() const { return entree_.liaison == LiaisonCables::RetourEtatZero; }
  const CoupleEtatLimite& precontrainte() const { return entree_.couples.precontrainte; }
  const CoupleEtatLimite& charge() const { return entree_.couples.charge; }

  void ajouter(const KVO_EFFORT& effort, const KVO_EFFORT* precedent) {
    KVO_RECAPITULATIF_ADD_EFFORT(effort, recapitulatif_, numero_sommaire_, precedent);
  }

  // The cable lists of the combination, kept for the entry's coating
  // checks, its cables tensioned under the prestress limit state.
  TensionsEffort tendre(const KVO_EFFORT& g) {
    if (VECTOR_NOMBRE(g.m_les_tensions) < 1) return {};
    TensionsEffort t = lire_tensions_effort(nom_section_, entree_.numero_section, g,
                                            retour() ? "Kvo_Justifier_sollicitations_BP_ETAT_0_Phasees : cas impossible 1"
                                                     : "Kvo_Justifier_sollicitations_BP_EC_Phasees : cas impossible");
    LES_NOMS_CABLES_T.insert(LES_NOMS_CABLES_T.end(), t.LES_NOMS_CABLES.begin(), t.LES_NOMS_CABLES.end());
    LES_ZONES_CABLES_T.insert(LES_ZONES_CABLES_T.end(), t.LES_ZONES_CABLES.begin(), t.LES_ZONES_CABLES.end());
    LES_RHOS_T.insert(LES_RHOS_T.end(), t.LES_RHOS.begin(), t.LES_RHOS.end());
    tendre_cables(entree_.numero_section, precontrainte().numero_etat_limite, iso_incluse_, t);
    return t;
  }

  void justifier_combinaison(const KVO_EFFORT& g, KVO_EFFORT& q, const std::array<double, 3>& appliques,
                             const std::string& titre_etat,
                             const std::optional<std::span<const std::string>>& commentaires) {
    const std::array<double, 3> combinaison = plus(appliques, composantes(q));
    const std::string titre = text::cut(titre_etat + " + " + std::string(text::trim(q.m_le_titre)),
                                        LARGEUR_TITRE_COMBINAISON_PHASE);
    console().line();
    ligne_sequence(" ===> Charge  Q : " + std::string(text::trim(q.m_le_titre)));
    ligne_efforts_etat(combinaison);
    if (retour() && entree_.mode_retour == 1)
      UTL_02_ECRIRE_NOTE(
          " Attention : En BP l'étape qui suit le retour à l'etat 0 est 'EN SERVICE' : Charges de courte durée ");
    std::array<double, 3> deformee{0.0, 0.0, 0.0};
    bool justifie = false;
    KVO_SOLLICITER_SECTION(nom_section_, charge().LABEL_SITUATION, charge().LABEL_ETAT_LIMITE, titre,
                           deformations_bornees_, entree_.numero_section, charge().numero_etat_limite, combinaison,
                           true, deformee, justifie, commentaires, &numero_sommaire_);
    if (justifie) {
      if (etat_limite_enrobage(charge().LABEL_ETAT_LIMITE) && !LES_ZONES_CABLES_T.empty())
        justifier_zones_enrobage(nom_section_, entree_.numero_section, charge(), LES_NOMS_CABLES_T,
                                 LES_ZONES_CABLES_T, LES_RHOS_T, deformee,
                                 retour() ? TexteEnrobage::RetourEtatZero : TexteEnrobage::Ponderation, justifie);
      if (verifier_pivot_c_ && etat_limite_ultime(charge().LABEL_ETAT_LIMITE)) {
        std::int32_t depasse = 0;
        KVO_JUSTIFIER_PIVOT_C(nom_section_, entree_.numero_section, charge().LABEL_SITUATION, deformee, depasse);
        if (depasse != 0) justifie = false;
      }
    }
    q.m_non_justifie = justifie ? 0 : 1;
    ajouter(q, &g);
  }

  // The diagram of a state of the last phase: its efforts with the
  // variable efforts of the phase when it tensions cables, else each
  // combination as one effort.
  void afficher_interactions(const std::array<double, 3>& appliques, const std::string& titre_etat,
                             const TensionsEffort& tensions) {
    std::vector<KVO_EFFORT> efforts;
    if (tensions.nombre() >= 1) {
      efforts.push_back(effort_affiche(titre_etat, appliques, 0));
      KVO_AFFICHER_INTERACTIONS(true, nom_section_, charge().LABEL_SITUATION, charge().LABEL_ETAT_LIMITE,
                                entree_.numero_section, charge().numero_etat_limite,
                                std::span<const KVO_EFFORT>(efforts), std::span<const KVO_EFFORT>(efforts_q_),
                                std::span<const double>(tensions.LES_TENSIONS),
                                std::span<const std::int32_t>(tensions.LES_ZONES_CABLES), iso_incluse_);
      return;
    }
    for (const KVO_EFFORT& q : efforts_q_)
      efforts.push_back(effort_affiche(titre_etat + " + " + std::string(text::trim(q.m_le_titre)),
                                       plus(appliques, composantes(q)), q.m_non_justifie));
    KVO_AFFICHER_INTERACTIONS(true, nom_section_, charge().LABEL_SITUATION, charge().LABEL_ETAT_LIMITE,
                              entree_.numero_section, charge().numero_etat_limite, std::span<const KVO_EFFORT>(efforts));
  }

  // The state kept for its children: the engine back in the state zero
  // saved after the return to state zero (its plane read back), or as its
  // combinations left it; the state's plane added to every active zone, the
  // state saved under its number.
  void fermer(PhaseStateTree& arbre, std::int32_t s, std::array<double, 3> deformee) {
    if (retour()) {
      deformee = arbre.rappeler(s);
      arbre.supprimer(s);
    }
    if (KVO_REMANENCE_DEFORMATIONS(precontrainte().LABEL_ETAT_LIMITE))
      KVO_CUMUL_DEFORMEES_ZONES_PHASE_DANS_ETAT(nom_section_, deformee);
    arbre.sauver(s, deformee);
  }

  std::string_view nom_section_;
  std::string_view nom_sollicitations_;
  const EntreeJustification& e_;
  const EntreePrecontrainte& entree_;
  bool deformations_bornees_;
  bool verifier_pivot_c_;
  bool iso_incluse_;
  KVO_RECAPITULATIF& recapitulatif_;
  std::vector<KVO_EFFORT> efforts_p_;
  std::vector<KVO_EFFORT> efforts_q_;
  // Every cable tensioned so far in the entry, whatever its phase or
  // branch, once per combination that tensions it.
  std::vector<std::string> LES_NOMS_CABLES_T;
  std::vector<std::int32_t> LES_ZONES_CABLES_T;
  std::vector<double> LES_RHOS_T;
  std::int32_t numero_sommaire_ = HUGE_NON_RENSEIGNE<std::int32_t>;
};

// The states of the entry, counted before any of its output.
std::int64_t compter_etats(std::string_view nom_section, std::string_view nom_sollicitations,
                           const EntreeJustification& e) {
  std::vector<std::int32_t> nombres;
  for (std::int32_t j = 1; j <= e.nombre_phases; ++j)
    nombres.push_back(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(nom_section, nom_sollicitations, e.i, j));
  return nombre_etats_phases(nombres);
}

}  // namespace

void justifier_phases_precontrainte(std::string_view nom_section, std::string_view nom_sollicitations,
                                    const EntreeJustification& e, const EntreePrecontrainte& entree,
                                    bool deformations_bornees, bool verifier_pivot_c,
                                    KVO_RECAPITULATIF& recapitulatif) {
  const std::int64_t nombre_etats = compter_etats(nom_section, nom_sollicitations, e);
  std::int32_t zones_moteur = 0;
  SC2_STATUT statut;
  SC2_LIRE_NBRE_ZONES(entree.numero_section, zones_moteur, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_ZONES");
  controler_taille_phasage("Justification impossible", nombre_etats, zones_moteur);

  PhaseStateTree arbre(static_cast<std::int32_t>(nombre_etats), e.nombre_phases, 0, 0, entree.numero_section);
  annoncer_etat_limite(e, true, recapitulatif);
  PolitiquePrecontraintePhasee politique(nom_section, nom_sollicitations, e, entree, deformations_bornees,
                                         verifier_pivot_c, recapitulatif);
  parcourir_phases(arbre, entree.couples.precontrainte.LABEL_ETAT_LIMITE, politique);
}

}  // namespace kvo
