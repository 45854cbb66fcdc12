/*
 * Decodes load-factor lines into a set's table and answers queries from it. A line is read
 * strictly in the order ETAT, SITU, EFFO, FAVO, DEFA, one error flag being carried through the
 * steps, and the table changes only once the whole line is accepted. The query for a pair of
 * factors starts from the defaults and replaces those for which the set's table holds a value. On
 * both sides factor 1 is the unfavourable one and 2 the favourable one.
 */
#include "loadings/load_factors.h"

#include <optional>
#include <string>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/limit_state.h"
#include "core/not_given.h"
#include "core/text.h"
#include "input/typed_reads.h"
#include "loadings/effort_bounds.h"
#include "loadings/limit_state_entries.h"
#include "loadings/loading_sets.h"
#include "loadings/loadings_context.h"
#include "materials/situation_codes.h"
#include "protocol/block_words.h"

namespace kvo {

namespace {

// Reads a keyword; another word than the one expected is the message.
void mot_attendu_ponderation(std::string_view attendu, std::string_view message, bool& erreur) {
  // Returning early lets the decoder chain its steps without testing the flag before each expected
  // word, and keeps the first error as the one reported.
  if (erreur) return;
  std::string mot;
  AND_LIRE_NOM(mot, static_cast<int>(LONGUEUR_NOM), erreur);
  if (!erreur && !same_keyword(mot, attendu)) KVO_ERREUR_COMMANDE(message, erreur);
}

// The table of a set as the factor queries read it.
PONDERATION_GPQ12 table_de(const std::array<double, NOMBRE_PONDERATIONS>& ponderations) {
  // The table is a copy: writing to it does not reach the set until its values are assigned back.
  PONDERATION_GPQ12 table;
  table.valeurs = ponderations;
  return table;
}

}  // namespace

void KVO_DECODER_SURCHARGE_PONDERATION(std::array<double, NOMBRE_PONDERATIONS>& ponderations, bool& erreur) {
  std::string label_etat_limite = texte_non_renseigne(LONGUEUR_NOM);
  std::string label_situation = texte_non_renseigne(LONGUEUR_NOM);
  std::string type(1, ' ');
  // Both factors start as not given, so neither holds a plausible number before its read succeeds.
  double favorable = HUGE_NON_RENSEIGNE<double>;
  double defavorable = HUGE_NON_RENSEIGNE<double>;
  mot_attendu_ponderation("ETAT", "Dans Ponderation mot ETAT attendu", erreur);
  if (!erreur) KVO_DECODER_ETAT_LIMITE(label_etat_limite, erreur);
  mot_attendu_ponderation("SITU", "Dans Ponderation mot SITU attendu", erreur);
  if (!erreur) KVO_DECODER_SITUATION(label_situation, erreur);
  mot_attendu_ponderation("EFFO", "Dans Ponderation mot EFFO attendu", erreur);
  if (!erreur) AND_LIRE_NOM(type, 1, erreur, 1);
  if (!erreur)
    KVO_ASSERT_COMMANDE(type == "G" || type == "Q" || type == "P", "Type d effort incorrect: " + type, erreur);
  // The messages name the line: its kind of effort and its set. A factor
  // multiplies efforts: it is bounded as they are.
  const std::string ligne = "Ponderation des efforts " + type + " " +
                            designation_sollicitation(loadings().nom_sollicitations_courant, label_etat_limite,
                                                      label_situation, std::nullopt);
  mot_attendu_ponderation("FAVO", "syntaxe incorrecte: mot clef FAVORABLE attendu", erreur);
  if (!erreur) AND_LIRE_REEL_D(favorable, Grandeur::effort, "FAVO", ligne, erreur);
  mot_attendu_ponderation("DEFA", "syntaxe incorrecte: mot clef DEFAVORABLE attendu", erreur);
  if (!erreur) AND_LIRE_REEL_D(defavorable, Grandeur::effort, "DEFA", ligne, erreur);
  if (erreur) return;
  // Prefixes the reason with the description of the line, so that the message tells which set,
  // limit state and kind of effort is at fault.
  const auto refuser = [&](std::string_view motif) { KVO_ERREUR_COMMANDE(ligne + " : " + std::string(motif), erreur); };
  // The order of the two factors is checked first and the later tests are skipped after an error:
  // FAVO 1.2 with DEFA 1.1 is reported as inverted, not also as a favourable factor above 1.
  if (donnee_au_dessus(favorable, defavorable)) refuser("valeurs incorrectes: v_fav > v_defavorable");
  if (!erreur && !dans_plage(favorable, Champ::ponderation_favorable)) refuser("valeurs incorrectes: v_fav superieur a 1");
  if (!erreur && !dans_plage(defavorable, Champ::ponderation_defavorable)) refuser("valeurs incorrectes: v_defav inferieur a 1");
  if (erreur) return;
  const std::int32_t situation = KVO_CONVERSION_EN_TYPE_SITUATION(label_situation);
  const std::int32_t etat_limite = KVO_CONVERSION_EN_TYPE_ETAT_LIMITE(label_etat_limite);
  // Kinds of the table: 1 G, 2 P, 3 Q; factor 1 unfavourable, 2 favourable.
  const std::int32_t effort = type == "G" ? 1 : type == "P" ? 2 : 3;
  PONDERATION_GPQ12 table = table_de(ponderations);
  // For an accepted line on P with FAVO 0.9 and DEFA 1.2, effort is 2, so 1.2 goes to factor 1 and
  // 0.9 to factor 2, the reverse of the order in which they were read.
  table.at(situation, etat_limite, effort, 1) = defavorable;
  table.at(situation, etat_limite, effort, 2) = favorable;
  ponderations = table.valeurs;
}

bool KVO_EST_ETAT_LIMITE_PONDERE(std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i) {
  KVO_SOLLICITATIONS& s =
      sollicitations_existantes(nom_section, nom_sollicitations, "Kvo_Est_etat_limite_pondere : Cas impossible 1");
  return entree_sollicitations(s, i).m_efforts_ponderes;
}

std::array<double, 2> KVO_GET_PONDERATION_EFFORTS(std::string_view nom_section, std::string_view nom_sollicitations,
                                                  std::string_view label_etat_limite,
                                                  std::string_view label_situation, std::string_view type_effort) {
  // The kind must be a single letter because a digit is appended to it below to form the factor's
  // code.
  KVO_ASSERT(text::length(type_effort) == 1, "Kvo_Get_ponderation_efforts : Cas impossible 0");
  const KVO_SOLLICITATIONS& s =
      sollicitations_existantes(nom_section, nom_sollicitations, "Kvo_Get_ponderation_efforts : Cas impossible 1");
  const std::string type(type_effort);
  // For "G" the codes are "G1" then "G2", so element 0 of the result is unfavourable and element 1
  // favourable.
  std::array<double, 2> facteurs{KVO_GET_PONDERATION_EFFORTS_DEFAUT(label_etat_limite, label_situation, type + "1"),
                                 KVO_GET_PONDERATION_EFFORTS_DEFAUT(label_etat_limite, label_situation, type + "2")};
  if (!s.m_ponderations_donnees) return facteurs;
  const PONDERATION_GPQ12 table = table_de(s.PONDERATION_GPQ12);
  for (std::size_t k = 0; k < 2; ++k) {
    const double donne =
        KVO_GET_PONDERATION_EFFORTS_SURCHARGES(table, label_etat_limite, label_situation, type + (k == 0 ? "1" : "2"));
    // Each factor is replaced on its own; one the table does not give keeps its default.
    if (EST_RENSEIGNE_DOUBLE(donne)) facteurs[k] = donne;
  }
  return facteurs;
}

}  // namespace kvo
