/*
 * Turns limit-state entries of a set into verdicts, written to the note and to the results
 * summary. An effort goes through one path: the section is solicited, the checks run on the strain
 * plane found only if there is equilibrium, then the mark is set on the effort record and the
 * record is passed to the summary. That mark is the shared result: the display records of the
 * variable efforts copy it afterwards. For phased sets, the walk sizes the state tree from the
 * policy's count before anything is announced, then hands control to the policy.
 */
#include "checks/justification/justification_steps.h"

#include "checks/interaction_display.h"
#include "checks/pivot_c.h"
#include "core/channel.h"
#include "core/element_records.h"
#include "core/not_given.h"
#include "core/text.h"
#include "loadings/loading_sets.h"
#include "report/note_text.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"

namespace kvo {

void justifier_entrees(const CalculEntree& jeu, JustificationEntree justifier_entree, bool precontrainte,
                       KVO_RECAPITULATIF& recapitulatif) {
  const std::int32_t nombre_entrees = KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(jeu.nom_section, jeu.nom_sollicitations);
  // Entries are numbered from 1 to the count included, and a count of zero justifies nothing. The
  // routine returns no verdict, so an entry that fails its checks does not by itself end the loop.
  for (std::int32_t i = 1; i <= nombre_entrees; ++i) {
    if (precontrainte) annoncer_methode_precontrainte(jeu);
    justifier_entree(jeu, i, recapitulatif);
  }
}

void annoncer_etat_limite(const CalculEntree& calcul, bool phasee, KVO_RECAPITULATIF& recapitulatif) {
  // Both labels are views on the record's own text, so the record must outlive them; the title
  // below takes copies.
  const std::string_view etat_limite = text::trim_right(calcul.propre.LABEL_ETAT_LIMITE);
  const std::string_view situation = text::trim_right(calcul.propre.LABEL_SITUATION);
  const std::string titre =
      " Etat limite : " + std::string(etat_limite) + " - situation:" + std::string(situation);
  console().line();
  console().list({titre});
  UTL_02_ECRIRE_TITRE(titre, 3);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE(etat_limite, situation, phasee, recapitulatif);
}

// The bonding is tested first, so the return mode counts only under the return to state zero. A
// mode other than 1 or 2 writes no line.
void annoncer_methode_precontrainte(const CalculEntree& jeu) {
  if (!jeu.retour()) {
    UTL_02_ECRIRE_TEXTE("    ===> Methode  de justification : Pondération loi");
  } else if (jeu.options.mode_retour == 1) {
    UTL_02_ECRIRE_TEXTE("    ===> Methode  de justification : Retour état 0 Instantane");
  } else if (jeu.options.mode_retour == 2) {
    UTL_02_ECRIRE_TEXTE("    ===> Methode  de justification : Retour état 0 Identique");
  }
}

void ouvrir_phase(std::string_view titre_phase, KVO_RECAPITULATIF& recapitulatif) {
  UTL_02_ECRIRE_TITRE("Phase : " + std::string(text::trim_right(titre_phase)), 3);
  // The summary node gets the title without blanks on either side, whereas the note title above
  // keeps its leading blanks.
  KVO_RECAPITULATIF_ADD_PHASE(text::trim(titre_phase), recapitulatif);
}

// Gathers the number of creating efforts of phases 1 to nombre_phases, in phase order, and lets
// nombre_etats_phases derive the states from that list.
std::int64_t PolitiqueJustificationPhases::compter_etats() const {
  std::vector<std::int32_t> nombres;
  for (std::int32_t j = 1; j <= calcul_.nombre_phases; ++j) nombres.push_back(nombre_efforts_phase(j));
  return nombre_etats_phases(nombres);
}

void parcourir_entree_phasee(PolitiqueJustificationPhases& politique, KVO_RECAPITULATIF& recapitulatif) {
  const CalculEntree& calcul = politique.calcul();
  KVO_DESACTIVER_SECTION(calcul.nom_section);
  const std::int64_t nombre_etats = politique.compter_etats();
  // The count is still 64 bits wide here. The control has to come before the tree is built, since
  // the tree takes the count narrowed to 32 bits and allocates from it.
  controler_taille_phasage(calcul.prefixe, nombre_etats, nombre_zones_moteur(calcul.numero_section));
  const bool plans = politique.memoire() == MemoireEtats::PlansZones;
  // The two memories exclude each other: with PlansZones the tree gets the zone count and a
  // section number of 0; with EtatsMoteur it gets no zone planes and the engine's section number.
  PhaseStateTree arbre(static_cast<std::int32_t>(nombre_etats), calcul.nombre_phases,
                       plans ? static_cast<std::size_t>(KVO_GET_NOMBRE_ZONES_SECTION(calcul.nom_section)) : 0, 0,
                       plans ? 0 : calcul.numero_section);
  annoncer_etat_limite(calcul, true, recapitulatif);
  parcourir_phases(arbre, calcul.precontrainte.LABEL_ETAT_LIMITE, politique);
}

bool justifier_pivot_c(const CalculEntree& calcul, const std::array<double, 3>& deformee) {
  return justifier_pivot_c(calcul, calcul.charge, deformee);
}

bool justifier_pivot_c(const CalculEntree& calcul, const CoupleEtatLimite& couple,
                       const std::array<double, 3>& deformee) {
  // A check that is not asked for counts as passed, so callers can combine this result with others
  // without testing the option or the limit state themselves.
  if (!calcul.options.verifier_pivot_c || !etat_limite_ultime(couple.LABEL_ETAT_LIMITE)) return true;
  std::int32_t depasse = 0;
  KVO_JUSTIFIER_PIVOT_C(calcul.nom_section, calcul.numero_section, couple.LABEL_SITUATION, deformee, depasse);
  return depasse == 0;
}

bool verifier_effort(const CalculEntree& calcul, const CoupleEtatLimite& couple, const std::array<double, 3>& deformee,
                     const CablesEnrobage& cables) {
  // The verdict starts true and is only lowered by the pivot check, which runs even after a
  // coating failure, so that the note shows both. With no cable zones given, the coating check is
  // skipped and does not fail.
  bool justifie = true;
  if (etat_limite_enrobage(couple.LABEL_ETAT_LIMITE) && !cables.zones.empty())
    justifier_zones_enrobage(calcul.nom_section, calcul.numero_section, couple, cables.noms, cables.zones, cables.rhos,
                             deformee, calcul.retour() ? TexteEnrobage::RetourEtatZero : TexteEnrobage::Ponderation,
                             justifie);
  if (!justifier_pivot_c(calcul, couple, deformee)) justifie = false;
  return justifie;
}

void reinitialiser_section_effort_p(const CalculEntree& calcul) {
  // Switching off comes first so that no zone stays active from the previous effort; activation
  // alone leaves the cables out.
  KVO_DESACTIVER_SECTION(calcul.nom_section);
  KVO_ACTIVER_SECTION(calcul.nom_section, true);
}

ResultatSollicitation justifier_effort_p(const CalculEntree& calcul, KVO_EFFORT& p, std::string_view titre,
                                         const std::array<double, 3>& effort, const CablesEnrobage& cables,
                                         const ChapitreSollicitation& chapitre, std::span<KVO_EFFORT> efforts_q,
                                         KVO_RECAPITULATIF& recapitulatif) {
  // The composition holds the terms of P alone. The summary number is read through the chapter's
  // pointer only after this call, so a value written during the solicitation is the one used.
  const ResultatSollicitation r =
      KVO_SOLLICITER_SECTION(calcul, calcul.precontrainte, titre, effort, chapitre, {{&p.m_les_termes}});
  // The summary entry of the P effort's chapter, for its row and those of
  // its variable efforts.
  const std::int32_t numero =
      chapitre.numero_sommaire != nullptr ? *chapitre.numero_sommaire : HUGE_NON_RENSEIGNE<std::int32_t>;
  // The P effort is a combination of the note as its sums with the variable
  // efforts are: it gets the checks of the limit state it was solicited
  // under, whether or not variable efforts follow.
  const bool justifie = r.equilibre() && verifier_effort(calcul, calcul.precontrainte, r.deformee, cables);
  // The mark must be set before the record goes to the summary. Without equilibrium the checks are
  // not run at all, because the strain plane has no use then.
  p.m_non_justifie = justifie ? 0 : 1;
  KVO_RECAPITULATIF_ADD_EFFORT(p, recapitulatif, numero);
  // Only equilibrium is tested here, not the mark: a P effort that balances but fails a check
  // still leaves its variable efforts to the caller, unmarked and without rows.
  if (r.equilibre()) return r;
  for (KVO_EFFORT& q : efforts_q) {
    q.m_non_justifie = 1;
    KVO_RECAPITULATIF_ADD_EFFORT(q, recapitulatif, numero, &p);
  }
  return r;
}

// Used both for a lone combination and for a variable effort added to a previous one; a null
// precedent selects the first case.
bool justifier_combinaison(const CalculEntree& calcul, KVO_EFFORT& combinaison, const KVO_EFFORT* precedent,
                           std::string_view titre, const std::array<double, 3>& effort, const CablesEnrobage& cables,
                           const ChapitreSollicitation& chapitre, KVO_RECAPITULATIF& recapitulatif) {
  if (calcul.retour() && calcul.options.mode_retour == 1)
    UTL_02_ECRIRE_NOTE(
        " Attention : En BP l'étape qui suit le retour à l'etat 0 est 'EN SERVICE' : Charges de courte durée ");
  // The combination is the effort before it plus this one.
  const CompositionEffort composition{
      {precedent != nullptr ? &precedent->m_les_termes : &combinaison.m_les_termes,
       precedent != nullptr ? &combinaison.m_les_termes : nullptr}};
  // With a precedent the composition is its terms followed by those of this effort; without one it
  // is this effort's terms and a null second entry. The effort passed is already the total, so
  // nothing is added here.
  const ResultatSollicitation r = KVO_SOLLICITER_SECTION(calcul, calcul.charge, titre, effort, chapitre, composition);
  const bool justifie = r.equilibre() && verifier_effort(calcul, calcul.charge, r.deformee, cables);
  combinaison.m_non_justifie = justifie ? 0 : 1;
  const std::int32_t numero =
      chapitre.numero_sommaire != nullptr ? *chapitre.numero_sommaire : HUGE_NON_RENSEIGNE<std::int32_t>;
  KVO_RECAPITULATIF_ADD_EFFORT(combinaison, recapitulatif, numero, precedent);
  return justifie;
}

std::array<double, 3> combiner_charge_q(const std::array<double, 3>& appliques, const KVO_EFFORT& q) {
  // Component by component: applied efforts (100, 20, 0) and a variable effort (10, 5, 0) give
  // (110, 25, 0). Neither input is changed.
  const std::array<double, 3> combinaison = plus(appliques, composantes(q));
  console().line();
  ligne_sequence(" ===> Charge  Q : " + std::string(text::trim(q.m_le_titre)));
  ligne_efforts_etat(combinaison);
  return combinaison;
}

std::vector<KVO_EFFORT> justifier_charges_q(const CalculEntree& calcul, const KVO_EFFORT& g,
                                            std::string_view titre_etat, const std::array<double, 3>& appliques,
                                            std::span<KVO_EFFORT> efforts_q, const CablesEnrobage& cables,
                                            const ChapitreSollicitation& chapitre, KVO_RECAPITULATIF& recapitulatif) {
  std::vector<KVO_EFFORT> points;
  // Each variable effort is added to the same applied efforts, never to the previous sum: with N =
  // 100 applied and variable efforts of 10 and 30, the combinations have N = 110 and N = 130.
  for (KVO_EFFORT& q : efforts_q) {
    const std::string titre =
        text::cut(std::string(titre_etat) + " + " + std::string(text::trim(q.m_le_titre)),
                  LARGEUR_TITRE_COMBINAISON_PHASE);
    const std::array<double, 3> combinaison = combiner_charge_q(appliques, q);
    // The returned verdict can be dropped because the call leaves it in q's mark, which the
    // display record copies below; that copy must therefore stay after this call.
    justifier_combinaison(calcul, q, &g, titre, combinaison, cables, chapitre, recapitulatif);
    KVO_EFFORT point;
    // The solicitation gets the longer title; the display record holds it at the fixed length of
    // an effort title, so a long one loses its end here.
    point.m_le_titre = text::fixed(titre, LONGUEUR_TITRE_EFFORT);
    // The record carries the summed efforts and not those of q alone, since the point to place on
    // the diagram is the whole combination.
    point.m_le_n = combinaison[0];
    point.m_le_my = combinaison[1];
    point.m_le_mz = combinaison[2];
    point.m_non_justifie = q.m_non_justifie;
    points.push_back(std::move(point));
  }
  return points;
}

void afficher_interactions_entree(const CalculEntree& calcul, std::span<const KVO_EFFORT> efforts) {
  if (!calcul.options.interaction.demandee) return;
  KVO_AFFICHER_INTERACTIONS(calcul, efforts);
}

void afficher_interactions_effort_p(const CalculEntree& calcul, std::span<const KVO_EFFORT> precontrainte,
                                    std::span<const KVO_EFFORT> ajoutes, const TensionsEffort& tensions) {
  if (!calcul.options.interaction.demandee) return;
  // An effort that tensions no cable takes the shorter call, without tensions, cable zones or the
  // isostatic prestress flag.
  if (tensions.nombre() == 0) {
    KVO_AFFICHER_INTERACTIONS(calcul, precontrainte, ajoutes);
    return;
  }
  // The spans look directly into the tension record without copying, the two lists going side by
  // side, so the record must stay unchanged during the display.
  KVO_AFFICHER_INTERACTIONS(calcul, precontrainte, ajoutes, std::span<const double>(tensions.LES_TENSIONS),
                            std::span<const std::int32_t>(tensions.LES_ZONES_CABLES),
                            calcul.precontrainte_iso_incluse);
}

}  // namespace kvo
