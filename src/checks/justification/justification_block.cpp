#include "checks/justification/justification_block.h"

#include <array>
#include <string>
#include <string_view>

#include "checks/calculation_record.h"
#include "checks/justification/phased_prestressed_justification.h"
#include "checks/justification/phased_reinforced_justification.h"
#include "checks/justification/prestressed_justification.h"
#include "checks/justification/reinforced_justification.h"
#include "checks/solicitation.h"
#include "core/command_errors.h"
#include "core/text.h"
#include "input/term_reading.h"
#include "input/typed_reads.h"
#include "loadings/effort_bounds.h"
#include "loadings/loading_sets.h"
#include "protocol/block_words.h"
#include "report/note_text.h"
#include "sections/section_lookups.h"

namespace kvo {
namespace {

constexpr int LARGEUR_NOM = 32;
constexpr std::int32_t REPERE_BRUT_SOLLICITATIONS = 3;

void lire_mot(std::string& mot, bool& erreur) { AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur); }

// DEFO and PIVO: an on and an off word; another word leaves the option.
void lire_option(bool& option, std::string_view oui, bool& erreur) {
  std::string mot;
  lire_mot(mot, erreur);
  if (erreur) return;
  if (same_keyword(mot, oui)) {
    option = true;
  } else if (same_keyword(mot, "NON_")) {
    option = false;
  } else {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
  }
}

// INTE [FIXE N|MY|MZ value]: a word other than FIXE is read again as the
// next keyword.
void lire_interaction(OptionsInteraction& reglages, bool& erreur) {
  KVO_ASSERT_COMMANDE(!reglages.demandee, "OPTION INTERACTION repetee", erreur);
  reglages.demandee = true;
  if (erreur) return;
  std::string mot;
  lire_mot(mot, erreur);
  if (erreur) return;
  if (!same_keyword(mot, "FIXE")) {
    AND_RELIRE_DONNEE();
    return;
  }
  lire_mot(reglages.composante_fixee, erreur);
  if (erreur) return;
  const std::string& c = reglages.composante_fixee;
  KVO_ASSERT_COMMANDE(text::same(c, "N") || text::same(c, "MY") || text::same(c, "MZ"),
                      "Composante fixee incorrecte /= N/My/MZ", erreur);
  if (!erreur)
    AND_LIRE_REEL_D(reglages.valeur_fixee, Grandeur::effort, text::trim_right(c),
                    "Composante fixee du diagramme d interaction", erreur);
}

// The justification of the entries of one set by one method.
using MethodeJustification = void (*)(const CalculEntree& jeu, KVO_RECAPITULATIF& recapitulatif);

// The method of a set: a row per kind of section (reinforced, prestressed),
// a column per kind of set (without phases, phased).
constexpr std::array<std::array<MethodeJustification, 2>, 2> METHODES{{
    {{&KVO_JUSTIFIER_SOLLICITATIONS_BA, &KVO_JUSTIFIER_SOLLICITATIONS_BA_PHASEES}},
    {{&KVO_JUSTIFIER_SOLLICITATIONS_BP, &KVO_JUSTIFIER_SOLLICITATIONS_BP_PHASEES}},
}};

// The justification of one set, once its name is checked, with the block's
// words as they stand: a reinforced section knows one method only.
void justifier(std::string_view nom_section, std::string_view nom_sollicitations,
               const KVO_SOLLICITATIONS& sollicitations, const OptionsCalcul& options_bloc,
               KVO_RECAPITULATIF& recapitulatif) {
  const bool precontrainte = KVO_EST_SECTION_PRECONTRAINTE(nom_section);
  OptionsCalcul options = options_bloc;
  options.interaction.repere_brut = sollicitations.m_le_type_repere == REPERE_BRUT_SOLLICITATIONS;
  if (!precontrainte) options.liaison = LiaisonCables::Ponderation;
  UTL_02_ECRIRE_TITRE("Justification de la section : " + std::string(text::trim_right(nom_section)) + " sous " +
                          std::string(text::trim_right(nom_sollicitations)),
                      2);
  KVO_RECAPITULATIF_ADD_SOLLICITATION(DEMANDE_JUSTIFICATION, text::trim_right(nom_sollicitations),
                                      text::trim_right(nom_section), recapitulatif);
  UTL_02_ECRIRE_TEXTE(precontrainte ? "    ===> Type  de  justification : Béton précontraint"
                                     : "    ===> Type  de  justification : Béton armé");
  const CalculEntree jeu = calcul_jeu(nom_section, nom_sollicitations, options, Demande::Justification);
  METHODES[precontrainte ? 1 : 0][sollicitations.phasee ? 1 : 0](jeu, recapitulatif);
  dire_ecarts_du_jeu();
}

// SOLL: the set named, justified at once with the options as they stand.
// Counts the sets justified.
void lire_sollicitations(std::string_view nom_section, const OptionsCalcul& options, KVO_RECAPITULATIF& recapitulatif,
                         std::int32_t& nombre_sollicitations, bool& erreur) {
  std::string nom_sollicitations;
  AND_LIRE_NOM(nom_sollicitations, LARGEUR_NOM, erreur);
  if (erreur) return;
  KVO_ASSERT_COMMANDE(KVO_EXISTE_SOLLICITATIONS(nom_section, nom_sollicitations),
                      "Sollicitation non definie : " + std::string(text::trim_right(nom_sollicitations)) +
                          " pour la section : " + std::string(text::trim_right(nom_section)),
                      erreur);
  const KVO_SOLLICITATIONS* sollicitations = KVO_GET_PT_SOLLICITATIONS(nom_section, nom_sollicitations);
  if (erreur || sollicitations == nullptr) return;
  ++nombre_sollicitations;
  justifier(nom_section, nom_sollicitations, *sollicitations, options, recapitulatif);
}

}  // namespace

void KVO_TRAITER_JUSTIFICATIONS(KVO_RECAPITULATIF& recapitulatif, bool& erreur) {
  // The block's words start from their defaults; the run's prestress
  // method is read once, here.
  OptionsCalcul options;
  lire_methode_precontrainte(options);

  std::string nom_section;
  AND_LIRE_NOM(nom_section, LARGEUR_NOM, erreur);
  // The name is reported without its trailing blanks: no line of the error
  // file ends with a blank.
  if (!erreur && !KVO_EXISTE_SECTION(nom_section))
    KVO_ERREUR_COMMANDE("Section non definie : " + nom_section, erreur);
  if (erreur) return;

  std::int32_t nombre_sollicitations = 0;
  while (!erreur) {
    std::string mot;
    lire_mot(mot, erreur);
    if (erreur) return;
    if (same_keyword(mot, "DEFO")) {
      lire_option(options.deformations_bornees, "BORN", erreur);
    } else if (same_keyword(mot, "PIVO")) {
      lire_option(options.verifier_pivot_c, "JUST", erreur);
    } else if (same_keyword(mot, "INTE")) {
      lire_interaction(options.interaction, erreur);
    } else if (same_keyword(mot, "SOLL")) {
      lire_sollicitations(nom_section, options, recapitulatif, nombre_sollicitations, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_JUST");
      // A block that names no set justifies nothing: as for a design, the
      // run must not end as if the section had been justified.
      KVO_ASSERT_COMMANDE(nombre_sollicitations > 0,
                          "Aucune sollicitation  définie pour la section : " +
                              std::string(text::trim_right(nom_section)),
                          erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

}  // namespace kvo
