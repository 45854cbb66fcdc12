/*
 * Reads the data term by term: sentences are analysed into a file of terms, copied one at a time
 * into the list SORTIE, and handed out from there by AND_LIRE_TERME, which refills SORTIE once it
 * is exhausted. The current term, the settings and the echo positions all live in the shared
 * ReaderState, so each read replaces the term before it. A term of error class resets the whole
 * reader but keeps its settings. AND_INITIALISER_ANADON must run before any read, since it builds
 * the table that classifies terms.
 */
#include "input/term_reading.h"

#include "core/stop.h"
#include "input/echo.h"
#include "input/expression.h"
#include "input/language.h"
#include "input/lexer.h"
#include "input/lxs.h"
#include "input/reader_state.h"
#include "input/term_store.h"
#include "input/term_text.h"

namespace kvo {

namespace {

// Bounds of one filling of SORTIE.
constexpr int CARACTERES_SORTIE = 400000;
constexpr int TERMES_SORTIE = 100000;
// A term costs its length plus one separator, so a term of 200 characters still fits while 201
// places remain.
constexpr int MARGE_CARACTERES = 201;

int classe_terme() {
  const ReaderState& r = reader();
  const int t = r.AND_VAR_TYPE;
  // A type outside the table gives 0 rather than an index out of bounds.
  return t >= 1 && t <= 15 ? r.AND_CLASSE_TERME[static_cast<std::size_t>(t)] : 0;
}

// Fills SORTIE with the next sentence, echoes it and makes its first term
// current.
void remplir_sortie() {
  ReaderState& r = reader();
  AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_SORTIE);
  r.debut_phrase = 1;
  r.longueur_phrase = 0;
  int car_restants = CARACTERES_SORTIE;
  int termes = 0;
  for (;;) {
    AND_LECTURE(CLASSE_FILE, 1, 1);
    // An empty file means the last analysed unit is used up: the next one is analysed and the read
    // is tried again. If it is still empty, the loop goes round.
    if (r.AND_VAR_TYPE == TYPE_FIN_FILE) {
      AND_ANALYSE_UNITE_SYNTAXIQUE();
      AND_LECTURE(CLASSE_FILE, 1, 1);
    }
    if (r.AND_VAR_TYPE != TYPE_FIN_FILE) {
      if (r.AND_VAR_TYPE == TYPE_NOM)
        LXS_Z_MAJUSCULE(r.AND_VAR_CHAINE.data(), r.AND_VAR_LONGUEUR, r.AND_VAR_CHAINE.data());
      if (r.AND_VAR_TYPE == TYPE_CHAINE && r.s.AND_ENLEVER_QUOTES) AND_DEQUOTER_CHAINE_DONNEE();
      AND_ECRITURE(CLASSE_LISTE, LISTE_SORTIE);
      const int pas = r.AND_VAR_LONGUEUR >= 1 ? r.AND_VAR_LONGUEUR + 1 : r.AND_VAR_LONGUEUR;
      car_restants -= pas;
      ++termes;
      // A term in error is left out of the length, so that longueur_phrase + 1 is the column where
      // it starts. After good terms of 3 and 5 characters the length is 4 + 6 = 10, and the error
      // is reported at 11.
      if (classe_terme() != CLASSE_ERREUR) r.longueur_phrase += pas;
      // On overflow, what was gathered and what is still waiting in the file are both dropped; the
      // sentence is reduced to this single term.
      if (r.AND_VAR_TYPE == TYPE_DEPASSEMENT && r.s.AND_ANALYSE_FIN_PHRASE) {
        r.longueur_phrase = 0;
        AND_INITIALISER_STRUCTURE(CLASSE_FILE, 1);
        AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_SORTIE);
        AND_ECRITURE(CLASSE_LISTE, LISTE_SORTIE);
      }
    }
    const int classe = classe_terme();
    if (classe == CLASSE_FIN || classe == CLASSE_ERREUR) break;
    // The size bounds end a filling only when sentence ends are not analysed; otherwise the
    // sentence is gathered to its end.
    if (!r.s.AND_ANALYSE_FIN_PHRASE && (car_restants < MARGE_CARACTERES || termes >= TERMES_SORTIE)) break;
  }
  if (r.s.AND_LARGEUR_ECHO > 0)
    AND_ECHO_CHAINE(AND_ECHO_DONNEES_ANALYSEES, CLASSE_LISTE, LISTE_SORTIE, r.debut_phrase, r.longueur_phrase);
  AND_CONSULTER(CLASSE_LISTE, LISTE_SORTIE, 1);
  AND_CONSULTER(CLASSE_LISTE, LISTE_SORTIE, 0);
}

}  // namespace

void AND_INITIALISER_ANADON() {
  ReaderState& r = reader();
  for (int t = 1; t <= 15; ++t) {
    const auto k = static_cast<std::size_t>(t);
    r.AND_TYPE_OPERANDE[k] = OPERANDE_AUCUN;
    if (t <= 5) {
      r.AND_CLASSE_TERME[k] = CLASSE_VALEUR;
    } else if (t <= 7) {
      r.AND_CLASSE_TERME[k] = CLASSE_FIN;
    } else if (t == 8 || t == 13 || t == 14) {
      // Types 13 and 14 must be caught here, before the test on 12 below, or they would fall
      // through to the end-of-file class with 15.
      r.AND_CLASSE_TERME[k] = CLASSE_OPERATEUR;
    } else if (t <= 12) {
      r.AND_CLASSE_TERME[k] = CLASSE_ERREUR;
    } else {
      r.AND_CLASSE_TERME[k] = CLASSE_FIN_FILE;
    }
  }
  for (int t = 1; t <= 3; ++t) r.AND_TYPE_OPERANDE[static_cast<std::size_t>(t)] = OPERANDE_NOMBRE;
  r.AND_TYPE_OPERANDE[4] = OPERANDE_NOM;
  r.AND_TYPE_OPERANDE[5] = OPERANDE_CHAINE;

  const int longueur_ligne = r.s.LEX_LONGUEUR_LIGNE;
  // Every setting returns to its default except the line length, so settings made earlier are lost
  // unless the caller saves them, as AND_ERREUR_DONNEE does.
  r.s = AndSettings{};
  r.s.LEX_LONGUEUR_LIGNE = longueur_ligne;
  r.AND_DERNIERE_ERREUR = 0;
  r.AND_NIVEAU_LISTE = 1;
  r.AND_NIVEAU_ERREUR = 1;
  r.AND_POSITION_ERREUR = 0;

  AND_INITIALISER_GERFIL();
  AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_OPERANDE);
  AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_SORTIE);
  for (int n = 1; n <= 10; ++n) AND_INITIALISER_STRUCTURE(CLASSE_FILE, n);
  AND_INITIALISER_STRUCTURE(CLASSE_SOURCE, 1);

  AND_INITIALISER_PILE(r.pile_operateurs, 100);
  AND_INITIALISER_PILE(r.pile_nombres, 100);
  LEX_INIT();
}

void AND_INITIALISER_VARIABLES() {
  AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_VARIABLE);
  reader().AND_NB_VARIABLES = 0;
}

void AND_LIRE_TERME(bool& erreur) {
  ReaderState& r = reader();
  r.AND_MODE_LECTURE = MODE_TERME;
  erreur = false;
  for (;;) {
    AND_CONSULTER(CLASSE_LISTE, LISTE_SORTIE, 0);
    if (r.AND_VAR_TYPE == TYPE_FIN_FILE) remplir_sortie();
    // Sentence ends are skipped unless the settings ask for them, so a read can run on into the
    // next sentence.
    if (r.AND_VAR_TYPE == TYPE_FIN_PHRASE && !r.s.AND_FIN_PHRASE) continue;
    if (classe_terme() == CLASSE_ERREUR) {
      AND_ECHO_CHAINE_ERRONEE();
      r.debut_phrase = r.longueur_phrase + 1;
      AND_ECHO_MESSAGE_ERREUR(r.debut_phrase);
      // The mode is MODE_TERME here, which makes AND_ERREUR_DONNEE reset without reading another
      // term; any other mode would call back into this function.
      AND_ERREUR_DONNEE(r.AND_MODE_LECTURE);
      erreur = true;
    }
    return;
  }
}

void AND_RELIRE_DONNEE() { AND_RECONSULTER(CLASSE_LISTE, LISTE_SORTIE); }

void AND_RELIRE_PHRASE() { AND_CONSULTER(CLASSE_LISTE, LISTE_SORTIE, 1); }

// Counts the run of accepted terms from the current position, then puts the position back. It
// stops at the first refused term: with nature -1, the terms 3 4 2.5 6 give 2. Nature 0 accepts
// names and strings as well as numbers, and a nature below -3 accepts nothing.
int AND_NOMBRE_TERMES(int nature) {
  ReaderState& r = reader();
  const int p = AND_POSITION_LECTURE(CLASSE_LISTE, LISTE_SORTIE);
  const int nombre_sortie = AND_NB_TERMES(CLASSE_LISTE, LISTE_SORTIE);
  int compte = 0;
  if (p <= nombre_sortie) {
    for (;;) {
      bool erreur = false;
      AND_LIRE_TERME(erreur);
      const int t = r.AND_VAR_TYPE;
      bool accepte = false;
      if (nature > 0) {
        accepte = t == nature;
      } else if (nature == 0) {
        accepte = classe_terme() == CLASSE_VALEUR;
      } else if (nature == -1) {
        accepte = t == TYPE_ENTIER;
      } else if (nature == -2 || nature == -3) {
        accepte = t >= TYPE_ENTIER && t <= TYPE_REEL_D;
      }
      if (accepte) ++compte;
      // The end of the data is delivered again at every read: counting
      // stops there.
      if (!accepte || erreur || t == TYPE_FIN_DONNEES) break;
    }
  }
  if (p >= 1) AND_CONSULTER(CLASSE_LISTE, LISTE_SORTIE, p);
  return compte;
}

void AND_ERREUR_DONNEE(int mode) {
  ReaderState& r = reader();
  if (mode != MODE_TERME) {
    bool erreur = false;
    AND_LIRE_TERME(erreur);
    if (r.AND_VAR_TYPE == TYPE_FIN_DONNEES) {
      AND_ERREUR_FIN_FICHIER();
      Channel* canal = canal_unite(r.s.AND_UNITE_MESSAGES);
      Channel& c = canal != nullptr ? *canal : console();
      for (const std::string_view ligne : {"     ", "     ***  ARRET DE L EXECUTION  ***"}) {
        c.list({ligne});
        // The console's report lines are the error file's too.
        if (&c == &console()) error_file().list({ligne});
      }
      // Data cut short are a data error, not a fault of the program.
      stop_with_code_1(std::string(FIN_PREMATUREE_DONNEES));
    }
  }
  // The reset below overwrites the settings and the last error, so both are set aside first; the
  // terms still waiting are discarded.
  const AndSettings reglages = r.s;
  const int derniere_erreur = r.AND_DERNIERE_ERREUR;
  AND_INITIALISER_ANADON();
  r.s = reglages;
  r.AND_DERNIERE_ERREUR = derniere_erreur;
}

// Must follow AND_INITIALISER_ANADON, which would undo nearly all of these settings.
void AND_REGLAGES_EXECUTION() {
  AndSettings& s = reader().s;
  s.AND_UNITE_MESSAGES = 6;
  s.AND_NIVEAU_ECHO = 3;
  s.AND_UNITE_ECHO_ANALYSE = 8;
  s.AND_LARGEUR_ECHO = 80;
  s.AND_ENLEVER_QUOTES = true;
  s.AND_ANALYSE_FIN_PHRASE = true;
  s.AND_FIN_PHRASE = false;
  s.AND_ECHO_ANALYSE = true;
  s.LEX_OPTION_LECTURE = true;
  s.LEX_LONGUEUR_LIGNE = 200;
  s.LEX_UNITE_DONNEES = 50;
  s.LEX_ECHO_LIGNES = false;
  s.LEX_UNITE_ECHO_LIGNES = 6;
}

bool AND_OUVRIR_DONNEES(const std::filesystem::path& path) { return LEX_OUVRIR_FICHIER_DONNEES(path); }

void AND_DONNEES_TEXTE(std::string text) { LEX_OUVRIR_TEXTE_DONNEES(std::move(text)); }

}  // namespace kvo
