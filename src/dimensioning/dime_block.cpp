#include "dimensioning/dime_block.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "checks/calculation_record.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/simple_records.h"
#include "core/text.h"
#include "dimensioning/automatic_adjustment.h"
#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_context.h"
#include "dimensioning/envelope.h"
#include "input/data_bounds.h"
#include "input/study_as_written.h"
#include "input/term_reading.h"
#include "input/typed_reads.h"
#include "loadings/loading_sets.h"
#include "protocol/block_words.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "loadings/frames.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"
#include "sections/section_queries.h"

namespace kvo {
namespace {

constexpr std::int32_t ITERATIONS_DEFAUT = 51;

// The three work vectors live from DIME to the block's end, whatever way
// it ends.
class VecteursDimensionnement {
 public:
  VecteursDimensionnement() {
    DimensioningContext& d = dimensioning();
    KVO_DOUBLE modele;
    VECTOR_CREER(d.Rem_zone_dim_toutes_sollicitations, NOM_REM_TOUTES, modele);
    VECTOR_CREER(d.Rem_zone_dim_sollicitation_ite_courante, NOM_REM_COURANTE, modele);
    VECTOR_CREER(d.Rem_zone_dim_sollicitation_ite_precedente, NOM_REM_PRECEDENTE, modele);
  }
  ~VecteursDimensionnement() {
    DimensioningContext& d = dimensioning();
    VECTOR_DETRUIRE(d.Rem_zone_dim_toutes_sollicitations);
    VECTOR_DETRUIRE(d.Rem_zone_dim_sollicitation_ite_courante);
    VECTOR_DETRUIRE(d.Rem_zone_dim_sollicitation_ite_precedente);
  }
  VecteursDimensionnement(const VecteursDimensionnement&) = delete;
  VecteursDimensionnement& operator=(const VecteursDimensionnement&) = delete;
};

// What one block keeps while it is read.
struct EtatDime {
  std::string nom_section;
  std::int32_t iterations = ITERATIONS_DEFAUT;
  std::int32_t nombre_sollicitations = 0;
  std::int32_t statut = 0;  // of the last pass run in the block
  bool echec = false;       // a set of the block failed
  OptionsCalcul options;    // the run's prestress method, read once by the block
  // The section as written, taken once by the block (none for a section
  // never noted); what single precision changed in its design goes with it.
  SectionEcrite* ecrite = nullptr;
};

// Runs the pass pass after pass until the steel stops changing (on an odd
// pass) or the number of passes is reached; the number is made odd first.
void iterer(EtatDime& e, const CalculEntree& jeu, PasseDimensionnement pass) {
  DimensioningContext& d = dimensioning();
  double total = 0.0;
  if (e.iterations % 2 == 0) ++e.iterations;
  std::int32_t i = 1;
  d.GLO_ITERATION_DIMENSIONNEMENT = i;
  for (;;) {
    // The pass number without the blanks of its 15-character field: no line
    // of the console or the note ends with a blank.
    const std::string numero(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(i)));
    console().list({});
    console().list({"Dimensionnement -  Itération : ", numero});
    UTL_02_ECRIRE_PUCE("Itération : " + numero);
    pass(jeu, i == 1, e.statut);
    if (e.statut == PASSE_ECHEC) return;
    const double variation = KVO_VARIATION_QUANTITE_ACIER(e.nom_section) * 10000.0;
    total += variation;
    const double tronque = std::trunc(total);
    console().list({"Iteration: ", KVO_TEXTE_ENTIER(i), " - Aire totale acier : ",
                    KVO_TEXTE_ENTIER(KVO_PLAFOND_ENTIER(tronque)), " cm2"});
    if (std::abs(variation) < 1.0 && i % 2 == 1) return;
    if (i >= e.iterations) return;
    ++i;
    d.GLO_ITERATION_DIMENSIONNEMENT = i;
  }
}

// Designs one set: note title, pass or passes, envelope and summary entry.
// A failed design is a command error of the set, headed on its own
// whatever the block reported before; the block keeps that a set failed.
void dimensionner_sollicitations(EtatDime& e, std::string_view nom_sollicitations, KVO_RECAPITULATIF& recapitulatif,
                                 bool& erreur) {
  const std::string section(text::trim(e.nom_section));
  const std::string nom(text::trim(nom_sollicitations));
  KVO_ASSERT_COMMANDE(KVO_EXISTE_SOLLICITATIONS(e.nom_section, nom_sollicitations),
                      "Sollicitation non definie : " + nom + " pour la section : " + section, erreur);
  if (erreur) return;
  UTL_02_ECRIRE_TITRE("Dimensionnement de la section : " + section + " sous " + nom, 2);
  UTL_02_DEBUT_PUCE();
  const KVO_SOLLICITATIONS* sollicitations = KVO_GET_PT_SOLLICITATIONS(e.nom_section, nom_sollicitations);
  const bool phasee = sollicitations != nullptr && sollicitations->phasee;
  const bool beton_arme = !KVO_EST_SECTION_PRECONTRAINTE(e.nom_section) && !phasee;
  // A reinforced set without phases knows one method only, and one pass.
  OptionsCalcul options = e.options;
  if (beton_arme) options.liaison = LiaisonCables::Ponderation;
  // The gross frame of a set is that of the whole section, as a
  // justification takes it: whatever an earlier block left active (nothing,
  // after the section's definition) does not make it.
  if (sollicitations != nullptr && sollicitations->m_le_type_repere == REPERE_BRUT)
    KVO_ACTIVER_SECTION(e.nom_section);
  const CalculEntree jeu = calcul_jeu(e.nom_section, nom_sollicitations, options, Demande::Dimensionnement);
  if (beton_arme) {
    dimensioning().GLO_ITERATION_DIMENSIONNEMENT = 1;
    passe(TypePasse::BetonArme)(jeu, true, e.statut);
  } else {
    iterer(e, jeu, passe(TypePasse::Phasage));
  }
  bool echec = false;  // the set's command error
  if (e.statut == PASSE_ECHEC) {
    KVO_ERREUR_COMMANDE("Echec du dimensionnement de la section : " + section + " sous " + nom, echec);
  } else {
    KVO_ENVELOPPER_ACIERS_DIMENSIONNES_TOUTES_SOLLICITATIONS(e.nom_section);
    // The steel enveloped is written into the section: what single
    // precision changed in its design goes with the section as written.
    // The design's own figures (its areas, the split of its steel) are
    // then not those a run with D prints, which is said.
    const DimensionnementArrondi arrondi =
        e.ecrite != nullptr ? noter_section_dimensionnee(*e.ecrite, efforts_gardes(e.nom_section, nom_sollicitations))
                            : DimensionnementArrondi{};
    if (arrondi.arrondi()) {
      const std::string message = message_dimensionnement_arrondi(section, nom, arrondi.coordonnees, arrondi.efforts);
      KVO_MESSAGE_AVERTISSEMENT(message);
      UTL_02_ECRIRE_AVERTISSEMENT("ATTENTION :" + message);
    }
  }
  if (echec) e.echec = true;
  KVO_RECAPITULATIF_ADD_SOLLICITATION(DEMANDE_DIMENSIONNEMENT, nom, section, recapitulatif, echec ? 1 : 0);
  UTL_02_FIN_PUCE();
}

// FIN_DIME: the write-back when the block's last pass designed, then the
// closing summary entry.
void terminer(EtatDime& e, KVO_RECAPITULATIF& recapitulatif, bool& erreur) {
  KVO_CONTROLE_MOT_FIN("FIN_DIME");
  KVO_ASSERT_COMMANDE(e.nombre_sollicitations > 0,
                      "Aucune sollicitation  définie pour la section : " + std::string(text::trim(e.nom_section)),
                      erreur);
  std::int32_t indicateur = 1;
  if (!erreur && e.statut != PASSE_ECHEC) {
    const std::int32_t numero_section = KVO_GET_NUMERO_SC2_SECTION(e.nom_section);
    KVO_AFFECTER_ACIERS_DIMENSIONNES(e.nom_section, numero_section);
    bool succes = false, chapitre = false;
    KVO_AJUSTER_FERRAILLAGES_AUTOMATIQUES(e.nom_section, numero_section, succes, chapitre);
    indicateur = succes ? 0 : 1;
  } else {
    erreur = true;
  }
  KVO_RECAPITULATIF_ADD_SOLLICITATION(DEMANDE_DIMENSIONNEMENT_ENVELOPPE, SOLLICITATIONS_ENVELOPPE,
                                      text::trim(e.nom_section), recapitulatif, indicateur);
}

// The section name and the optional ITER item; false after a command error.
bool lire_tete(EtatDime& e, bool& erreur) {
  AND_LIRE_NOM(e.nom_section, 32, erreur);
  if (!erreur)
    KVO_ASSERT_COMMANDE(KVO_EXISTE_SECTION(e.nom_section), "Section non definie : " + e.nom_section, erreur);
  if (!erreur)
    KVO_ASSERT_COMMANDE(KVO_EST_SECTION_FERRAILLAGE_DIMENSIONNABLE(e.nom_section),
                        "Aucun ferraillage dimensionnable défini pour la section : " +
                            std::string(text::trim(e.nom_section)),
                        erreur);
  if (erreur) return false;
  e.ecrite = section_a_dimensionner(e.nom_section);
  std::string mot;
  AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
  if (erreur) return false;
  if (same_keyword(mot, "ITER")) {
    AND_LIRE_ENTIER(e.iterations, erreur);
    if (!erreur) KVO_ASSERT_COMMANDE(e.iterations >= 1, " Nombre d itérations incorrect", erreur);
    if (!erreur) controler_comptage("ITER", e.iterations, kPassesDimensionnementMaximum, erreur);
    if (!erreur) KVO_ASSERT_COMMANDE(KVO_EST_SECTION_PRECONTRAINTE(e.nom_section), " ITERATION interdit en BA", erreur);
  } else {
    AND_RELIRE_DONNEE();
  }
  return !erreur;
}

}  // namespace

void KVO_TRAITER_DIMENSIONNEMENT(KVO_RECAPITULATIF& recapitulatif, bool& erreur) {
  VecteursDimensionnement vecteurs;
  EtatDime e;
  lire_methode_precontrainte(e.options);
  if (!lire_tete(e, erreur)) return;
  while (!erreur) {
    std::string mot;
    AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
    if (erreur) break;
    if (same_keyword(mot, "SOLL")) {
      ++e.nombre_sollicitations;
      std::string nom_sollicitations;
      AND_LIRE_NOM(nom_sollicitations, 32, erreur);
      if (!erreur) dimensionner_sollicitations(e, nom_sollicitations, recapitulatif, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      terminer(e, recapitulatif, erreur);
      break;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
  // A failed set ends the run once the block is over.
  if (e.echec) erreur = true;
}

}  // namespace kvo
