/*
 * Takes terms from the data reader one at a time and hands them to callers as typed values. A
 * single-term read calls AND_LIRE_TERME, tests the type, and where it matters the length, left in
 * the shared ReaderState, then either converts the term or passes to refuser, which pushes it back
 * and sets the error flag. Fixed-count reads repeat a single-term read until the first error,
 * while open lists treat an unsuitable term as the end of the list. The state describes one
 * current term, so what is needed from it must be taken before the next read.
 */
#include "input/typed_reads.h"

#include <algorithm>
#include <cstring>

#include "core/text.h"
#include "input/data_precision.h"
#include "input/echo.h"
#include "input/reader_state.h"
#include "input/term_reading.h"
#include "input/term_text.h"
#include "input/unkinded_reads.h"

namespace kvo {

namespace {

constexpr std::string_view MSG_ENTIER = "     - TERME LU INCORRECT : NON ENTIER ";
constexpr std::string_view MSG_REEL = "     - TERME LU INCORRECT : NON ENTIER REEL OU REEL DOUBLE ";
constexpr std::string_view MSG_NOM = "     - TERME LU INCORRECT : NOM TROP LONG OU AUTRE TERME";
constexpr std::string_view MSG_DEB_NOM = "     - TERME LU INCORRECT : AUTRE QUE NOM ";
constexpr std::string_view MSG_CHAINE = "     - TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME";
constexpr std::string_view MSG_DELIMITEUR = "     - TERME LU INCORRECT : NON DELIMITEUR ";

// An integer counts as a number, so the real reads accept 12 where 12.0 is expected.
bool est_nombre(int type) { return type == TYPE_ENTIER || type == TYPE_REEL || type == TYPE_REEL_D; }

double valeur_d() {
  const ReaderState& r = reader();
  if (r.AND_VAR_TYPE == TYPE_ENTIER) return static_cast<double>(r.AND_VAR_ENTIER);
  if (r.AND_VAR_TYPE == TYPE_REEL) return static_cast<double>(r.AND_VAR_REEL);
  return r.AND_VAR_REEL_D;
}

// Single precision cannot hold every 32-bit integer: 16777217 comes back as 16777216.
float valeur_s() {
  const ReaderState& r = reader();
  if (r.AND_VAR_TYPE == TYPE_ENTIER) return static_cast<float>(r.AND_VAR_ENTIER);
  if (r.AND_VAR_TYPE == TYPE_REEL) return r.AND_VAR_REEL;
  return vers_reel(r.AND_VAR_REEL_D);
}

// Steps 3 to 5 of every single-term read on a wrong term: push back, then,
// unless the term reader reported it, the report and the recovery.
void refuser(int mode, std::string_view message, bool& erreur) {
  ReaderState& r = reader();
  AND_RELIRE_DONNEE();
  // The flag is already set when AND_LIRE_TERME failed; stopping here, after the push-back, keeps
  // one wrong term from being reported twice.
  if (erreur) return;
  // The mode tells the recovery which kind of term was expected, so it is set before
  // AND_ERREUR_DONNEE receives it.
  r.AND_MODE_LECTURE = mode;
  const std::string zone = text::fixed(message, AND_LG_MESSAGE);
  AND_ECHO_ERREUR(texte_terme());
  AND_MESSAGE_DETERMINISTE(zone, AND_LG_MESSAGE);
  AND_ERREUR_DONNEE(r.AND_MODE_LECTURE);
  erreur = true;
}

// The name of the current term, upper-cased by the term reader, quotes never
// involved.
bool chaine_acceptee(int m) {
  ReaderState& r = reader();
  return r.AND_VAR_TYPE == TYPE_CHAINE && r.AND_VAR_LONGUEUR <= m;
}

// Removes the quotes when the term reader kept them.
void dequoter_si_besoin() {
  if (!reader().s.AND_ENLEVER_QUOTES) AND_DEQUOTER_CHAINE_DONNEE();
}

}  // namespace

void AND_LIRE_ENTIER(std::int32_t& valeur, bool& erreur) {
  AND_LIRE_TERME(erreur);
  ReaderState& r = reader();
  // The type alone is not enough: after a failed read the flag must also be clear. The output is
  // assigned only in this branch, so a refused term leaves it unchanged.
  if (r.AND_VAR_TYPE == TYPE_ENTIER && !erreur) {
    valeur = r.AND_VAR_ENTIER;
    return;
  }
  refuser(MODE_ENTIER, MSG_ENTIER, erreur);
}

void AND_LIRE_REEL(float& valeur, bool& erreur) {
  AND_LIRE_TERME(erreur);
  if (est_nombre(reader().AND_VAR_TYPE) && !erreur) {
    valeur = valeur_s();
    return;
  }
  refuser(MODE_REEL, MSG_REEL, erreur);
}

void AND_LIRE_REEL_D(double& valeur, bool& erreur) {
  AND_LIRE_TERME(erreur);
  if (est_nombre(reader().AND_VAR_TYPE) && !erreur) {
    valeur = valeur_d();
    return;
  }
  refuser(MODE_REEL_D, MSG_REEL, erreur);
}

bool AND_LIRE_REEL_D_NOTE(double& valeur, Grandeur grandeur, std::string_view mot, bool& erreur) {
  AND_LIRE_REEL_D(valeur, erreur);
  if (erreur) return false;
  // The type and the written value still belong to the number just read, so both are taken before
  // any other term is read. Only a TYPE_REEL term counts as simple; an integer or a double does
  // not.
  const bool simple = reader().AND_VAR_TYPE == TYPE_REEL;
  noter_nombre_lu(mot, valeur, valeur_ecrite_terme(), simple, grandeur == Grandeur::coordonnee);
  return true;
}

bool AND_LIRE_REEL_D(double& valeur, Grandeur grandeur, std::string_view mot, std::string_view objet,
                     bool& erreur) {
  // The bound is checked only after a successful read, and valeur already holds the number by
  // then.
  return AND_LIRE_REEL_D_NOTE(valeur, grandeur, mot, erreur) && controler_donnee(mot, valeur, grandeur, erreur, objet);
}

bool AND_LIRE_REEL_D(double& valeur, Grandeur grandeur, std::string_view mot, bool& erreur) {
  return AND_LIRE_REEL_D(valeur, grandeur, mot, {}, erreur);
}

bool AND_LIRE_COMPTAGE(std::int32_t& valeur, std::string_view mot, bool& erreur) {
  AND_LIRE_ENTIER(valeur, erreur);
  return !erreur && controler_comptage(mot, valeur, erreur);
}

bool AND_LIRE_COMPTAGE(std::int32_t& valeur, std::string_view mot, std::int32_t maximum, bool& erreur) {
  AND_LIRE_ENTIER(valeur, erreur);
  return !erreur && controler_comptage(mot, valeur, maximum, erreur);
}

void AND_LIRE_NOM(std::string& nom, int lg_max, bool& erreur, std::size_t largeur) {
  AND_LIRE_TERME(erreur);
  ReaderState& r = reader();
  // The limit never exceeds 32, even for a larger lg_max: with lg_max 40 a name of 33 letters is
  // refused. largeur plays no part in the test, so with lg_max 32 and largeur 8 a name of 12
  // letters is accepted and its first 8 are kept.
  if (r.AND_VAR_TYPE == TYPE_NOM && !erreur && r.AND_VAR_LONGUEUR <= std::min(lg_max, 32)) {
    nom = text::fixed(AND_NOM_VARIABLE_NOM(texte_terme(), r.AND_VAR_LONGUEUR), largeur);
    return;
  }
  refuser(MODE_NOM, MSG_NOM, erreur);
}

void AND_LIRE_NOM_C(std::span<char> nom, bool& erreur) {
  AND_LIRE_TERME(erreur);
  ReaderState& r = reader();
  if (r.AND_VAR_TYPE == TYPE_NOM && !erreur && static_cast<std::size_t>(r.AND_VAR_LONGUEUR) <= nom.size()) {
    // Blanks go in first because the copy covers only the letters of the name: 5 letters in a
    // table of 8 leave 3 blanks and no terminating zero.
    std::fill(nom.begin(), nom.end(), ' ');
    std::memcpy(nom.data(), r.AND_VAR_CHAINE.data(), static_cast<std::size_t>(r.AND_VAR_LONGUEUR));
    return;
  }
  refuser(MODE_NOM, MSG_NOM, erreur);
}

void AND_LIRE_DEB_NOM(std::string& nom, int n, bool& erreur) {
  AND_LIRE_TERME(erreur);
  ReaderState& r = reader();
  if (r.AND_VAR_TYPE == TYPE_NOM && !erreur) {
    const int lettres = std::clamp(n, 0, 32);
    // A short name is padded and a long one cut, never refused for its length: with n = 4, ABCDEF
    // gives ABCD, and AB gives AB followed by two blanks.
    const int k = std::min(lettres, r.AND_VAR_LONGUEUR);
    nom = text::fixed(AND_NOM_VARIABLE_NOM(texte_terme(), k), static_cast<std::size_t>(lettres));
    return;
  }
  refuser(MODE_NOM, MSG_DEB_NOM, erreur);
}

void AND_LIRE_CHAINE(std::string& texte, int m, int& longueur, bool& erreur) {
  AND_LIRE_TERME(erreur);
  if (chaine_acceptee(m) && !erreur) {
    dequoter_si_besoin();
    const auto mm = static_cast<std::size_t>(std::max(m, 0));
    if (texte.size() < mm) texte.resize(mm, ' ');
    // Exactly m characters are replaced by m, so a longer texte keeps its tail: with m = 4, a
    // texte of 10 characters keeps its last 6.
    texte.replace(0, mm, text::fixed(texte_terme(), mm));
    // Read after the quotes are dealt with, so the length reported goes with the text copied
    // above.
    longueur = reader().AND_VAR_LONGUEUR;
    return;
  }
  refuser(MODE_CHAINE, MSG_CHAINE, erreur);
}

void AND_LIRE_CHAINE_C(std::span<char> texte, int& longueur, bool& erreur) {
  AND_LIRE_TERME(erreur);
  if (chaine_acceptee(static_cast<int>(texte.size())) && !erreur) {
    dequoter_si_besoin();
    const std::string t = text::fixed(texte_terme(), texte.size());
    std::memcpy(texte.data(), t.data(), texte.size());
    longueur = reader().AND_VAR_LONGUEUR;
    return;
  }
  refuser(MODE_CHAINE, MSG_CHAINE, erreur);
}

void AND_LIRE_DELIMITEUR(bool& erreur) {
  AND_LIRE_TERME(erreur);
  // Only an end of sentence is accepted; the end of the data is refused like any other term.
  if (reader().AND_VAR_TYPE == TYPE_FIN_PHRASE && !erreur) return;
  refuser(MODE_DELIMITEUR, MSG_DELIMITEUR, erreur);
}

void AND_LIRE_N_ENTIERS(std::span<std::int32_t> valeurs, bool& erreur) {
  erreur = false;
  for (auto& v : valeurs) {
    AND_LIRE_ENTIER(v, erreur);
    // Elements before the fault keep their new values; the faulty one and those after it keep
    // their old ones.
    if (erreur) return;
  }
}

void AND_LIRE_N_REELS(std::span<float> valeurs, bool& erreur) {
  erreur = false;
  for (auto& v : valeurs) {
    AND_LIRE_REEL(v, erreur);
    if (erreur) return;
  }
}

void AND_LIRE_N_NOMS(std::span<std::string> noms, int lg_max, bool& erreur) {
  erreur = false;
  for (auto& nom : noms) {
    AND_LIRE_NOM(nom, lg_max, erreur);
    if (erreur) return;
  }
}

void AND_LIRE_N_NOMS_C(std::span<char> caracteres, int n, int s, bool& erreur) {
  erreur = false;
  if (n < 1 || s < 1) return;
  for (int i = 0; i < n; ++i) {
    const auto debut = static_cast<std::size_t>(i) * static_cast<std::size_t>(s);
    // Name i occupies characters i*s to i*s + s - 1, so with s = 8 the third starts at 16. A name
    // that would not fit whole in the table ends the reading with erreur still false.
    if (debut + static_cast<std::size_t>(s) > caracteres.size()) return;
    AND_LIRE_NOM_C(caracteres.subspan(debut, static_cast<std::size_t>(s)), erreur);
    if (erreur) return;
  }
}

void AND_LIRE_ENTIERS(std::span<std::int32_t> valeurs, int& nombre, bool& erreur) {
  nombre = 0;
  erreur = false;
  // A full array ends the loop before another term is read, so the next term stays available to
  // the caller.
  while (static_cast<std::size_t>(nombre) < valeurs.size()) {
    AND_LIRE_TERME(erreur);
    // A term of another type ends the list with erreur false; only a failure of the term reader
    // leaves it true. For the terms 4, 7 and a name, nombre is 2 and the name is pushed back.
    if (erreur || reader().AND_VAR_TYPE != TYPE_ENTIER) {
      AND_RELIRE_DONNEE();
      return;
    }
    valeurs[static_cast<std::size_t>(nombre++)] = reader().AND_VAR_ENTIER;
  }
}

void AND_LIRE_REELS(std::span<float> valeurs, int& nombre, bool& erreur) {
  nombre = 0;
  erreur = false;
  while (static_cast<std::size_t>(nombre) < valeurs.size()) {
    AND_LIRE_TERME(erreur);
    if (erreur || !est_nombre(reader().AND_VAR_TYPE)) {
      AND_RELIRE_DONNEE();
      return;
    }
    valeurs[static_cast<std::size_t>(nombre++)] = valeur_s();
  }
}

void AND_LIRE_NOMS(std::span<std::string> noms, int lg_max, int& nombre, bool& erreur) {
  nombre = 0;
  erreur = false;
  ReaderState& r = reader();
  while (static_cast<std::size_t>(nombre) < noms.size()) {
    AND_LIRE_TERME(erreur);
    // A name that is too long ends the list just as another type does, without the error
    // AND_LIRE_NOM would raise.
    if (erreur || r.AND_VAR_TYPE != TYPE_NOM || r.AND_VAR_LONGUEUR > std::min(lg_max, 32)) {
      AND_RELIRE_DONNEE();
      return;
    }
    noms[static_cast<std::size_t>(nombre++)] = AND_NOM_VARIABLE_NOM(texte_terme(), r.AND_VAR_LONGUEUR);
  }
}

std::string AND_NOM_VARIABLE_NOM(std::string_view caracteres, int n) {
  // Both n and the length of the text limit the copy, so n = 40 takes at most 32 characters and a
  // negative n gives 32 blanks.
  const auto k = static_cast<std::size_t>(std::clamp(n, 0, 32));
  return text::fixed(caracteres.substr(0, std::min(k, caracteres.size())), 32);
}

// The type of the current term is tested before any reading, so nothing is skipped when that term
// already ends the sentence. The end of the data also stops the loop, as no end of sentence need
// follow.
void AND_PHRASE_SUIVANTE(bool& erreur) {
  erreur = false;
  ReaderState& r = reader();
  while (!erreur && r.AND_VAR_TYPE != TYPE_FIN_PHRASE && r.AND_VAR_TYPE != TYPE_FIN_DONNEES) AND_LIRE_TERME(erreur);
}

void AND_MESSAGE_DETERMINISTE(std::string_view message, int nombre) {
  // A negative count gives an empty message, and a count beyond the text stops at its end.
  const auto k = static_cast<std::size_t>(std::clamp(nombre, 0, AND_LG_MESSAGE));
  AND_ECHO_MESSAGE(message.substr(0, std::min(k, message.size())));
}

}  // namespace kvo
