/*
 * Writes the reader's output: the echo of analysed data, messages and error headers. Stored text
 * goes through AND_ECHO_CHAINE, which cuts it to the echo width and hands each piece to a routine
 * such as AND_ECHO_ERREUR; that routine picks channel and prefix from the message unit and the
 * reading mode. The state shared through reader() includes AND_DERNIERE_ERREUR: while it is 0 a
 * header may be written, and the code from 1 to 5 it then holds silences later headers. Nothing
 * here sets it back to 0.
 */
#include "input/echo.h"

#include <algorithm>
#include <initializer_list>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/stop.h"
#include "core/text.h"
#include "input/reader_state.h"
#include "input/term_store.h"

namespace kvo {

namespace {

constexpr char CAR_FIN_LIGNE = '\n';
constexpr char CAR_FIN_DONNEES = 3;
constexpr std::string_view ARRET = "     ***  ARRET DE L EXECUTION  ***";

// Where the report lines go: the message channel, or the console. Lines
// shown on the console are written in the error file too, in the same
// order as the echo of the data, so that it holds every reader error.
class CanalMessages {
 public:
  // Channels are compared by address, so the copy to the error file is made only when the target
  // is the console itself. A copy of this object writes to the same channels, which lets it be
  // passed by value.
  explicit CanalMessages(Channel& canal)
      : canal_(canal), copie_(&canal == &console() ? &error_file() : nullptr) {}
  void line(std::string_view texte = {}) {
    canal_.line(texte);
    if (copie_ != nullptr) copie_->line(texte);
  }
  void list(std::initializer_list<std::string_view> pieces) {
    canal_.list(pieces);
    if (copie_ != nullptr) copie_->list(pieces);
  }

 private:
  Channel& canal_;
  Channel* copie_;
};

// Falls back to the console when the message unit has no channel, and the lines then reach the
// error file as well.
CanalMessages canal_messages() {
  Channel* c = canal_unite(reader().s.AND_UNITE_MESSAGES);
  return CanalMessages(c != nullptr ? *c : console());
}

// Writes a piece behind a prefix, 69 characters a line.
void ecrire_prefixe(CanalMessages canal, std::string_view prefixe, std::string_view piece) {
  for (std::size_t i = 0; i < piece.size();) {
    const std::size_t n = text::byte_offset(piece.substr(i), 69);
    std::string ligne(prefixe);
    ligne.append(piece.substr(i, n));
    canal.line(ligne);
    i += n;
  }
}

// Writes a piece without prefix, 79 characters a line.
void ecrire_nu(CanalMessages canal, std::string_view piece) {
  for (std::size_t i = 0; i < piece.size();) {
    const std::size_t n = text::byte_offset(piece.substr(i), 79);
    canal.line(piece.substr(i, n));
    i += n;
  }
}

std::string texte_stocke(int c, int n, int p, int k) {
  std::string out;
  // A negative k would turn into a huge size once cast; held at 0 it reserves nothing, and the
  // loop below then yields an empty string.
  out.reserve(static_cast<std::size_t>(std::max(k, 0)));
  for (int i = 0; i < k; ++i) out.push_back(caractere_stocke(c, n, p + i));
  return out;
}

}  // namespace

// Cuts l characters stored from position s into pieces of at most AND_LARGEUR_ECHO, preferably
// before a blank, which then opens the next piece. With a width of 10, "ABCD EFGHIJKL" goes out as
// "ABCD" and " EFGHIJKL".
void AND_ECHO_CHAINE(AndRoutineEcho routine, int c, int n, int s, int l) {
  const int largeur = reader().s.AND_LARGEUR_ECHO;
  int p = s;
  // The last of the l characters is the separator behind the final term and is not echoed, so
  // callers pass the text's length plus one.
  int r = l < 1 ? 0 : l - 1;
  if (r > 2 && caractere_stocke(c, n, p + r - 1) == CAR_FIN_LIGNE) r -= 2;
  bool reprise = false;
  while (r > 0) {
    int k = std::min(r, largeur);
    if (k <= 0) break;
    // A hard cut never splits a character of a quoted word.
    while (k > 1 && k < r && text::is_continuation(caractere_stocke(c, n, p + k))) --k;
    if (k < r) {
      // b ends as the place, counted from 1, of the last blank in the piece, or 0 without one.
      int b = k;
      while (b > 0 && caractere_stocke(c, n, p + b - 1) != ' ') --b;
      // The only blank opens the piece: cutting before it would give k = 0 and end the loop with
      // the rest unwritten, hence the hard cut.
      if (b == 1) {
        k = std::min(r, largeur);
        while (k > 1 && k < r && text::is_continuation(caractere_stocke(c, n, p + k))) --k;
      } else if (b == 0) {
        // No blank within the piece: restart once at the blank stored before
        // it, otherwise cut hard.
        if (!reprise && caractere_stocke(c, n, p - 1) == ' ') {
          k = -1;
        } else {
          k = std::min(r, largeur);
          while (k > 1 && k < r && text::is_continuation(caractere_stocke(c, n, p + k))) --k;
        }
      } else {
        k = b - 1;
      }
    }
    // A step back (k = -1) writes nothing, moves p back by one and lengthens r by one. The flag
    // forbids a second step back straight after it.
    reprise = k < 0;
    if (k > 0) routine(texte_stocke(c, n, p, k));
    p += k;
    r -= k;
    if (k == 0) break;
  }
}

// Echoes one piece to up to two units as a record of 200 characters, padded or cut. A closing ';'
// is dropped unless AND_ECHO_ANALYSE is set; an end mark goes together with the character before
// it, so 12 characters ending in a line end leave 10.
void AND_ECHO_DONNEES_ANALYSEES(std::string_view piece) {
  const AndSettings& s = reader().s;
  int n = static_cast<int>(piece.size());
  if (n < 1) return;
  const char dernier = piece.back();
  if (!s.AND_ECHO_ANALYSE && dernier == ';') n -= 1;
  if (dernier == CAR_FIN_LIGNE || dernier == CAR_FIN_DONNEES) n -= 2;
  if (n < 1) return;
  const std::string ligne = AND_CHAINE_TABLEAU_LG_ENREGISTREMENT_SORTIE(piece.substr(0, static_cast<std::size_t>(n)));
  if (Channel* canal = canal_unite(s.AND_UNITE_ECHO_ANALYSE)) {
    if (s.AND_NIVEAU_ECHO == 1) {
      canal->line(" " + ligne);
    } else {
      canal->line(ligne);
    }
  }
  if (Channel* canal = canal_unite(s.AND_UNITE_ECHO_ANALYSE_2)) canal->line(ligne);
}

void AND_ECHO_MESSAGE(std::string_view piece) {
  const ReaderState& r = reader();
  const std::string_view texte = text::trim_right(piece);
  if (texte.empty()) return;
  // The reason that the notes give when the run fails on it.
  note_run_failure(texte);
  // Without a message unit the text goes to the console and the run is stopped, whereas
  // AND_ECHO_ERREUR in the same case only writes its text.
  if (r.s.AND_UNITE_MESSAGES == 0) {
    CanalMessages c(console());
    ecrire_prefixe(c, " MESSAGE> ", texte);
    c.list({"     "});
    c.list({ARRET});
    stop_without_code("reader message with no message channel");
  }
  // The header call comes before the text so that it stands above it, and it also records the
  // error code for the mode.
  if (r.AND_MODE_LECTURE == MODE_TERME) {
    AND_ERREUR_LECTURE_N_DETERMINISTE();
    ecrire_prefixe(canal_messages(), " MESSAGE> ", texte);
  } else {
    AND_ERREUR_LECTURE_DETERMINISTE();
    ecrire_nu(canal_messages(), texte);
  }
}

void AND_ECHO_ERREUR(std::string_view piece) {
  const ReaderState& r = reader();
  int n = static_cast<int>(piece.size());
  if (n >= 1 && (piece.back() == CAR_FIN_LIGNE || piece.back() == CAR_FIN_DONNEES)) n -= 2;
  if (n < 1) return;
  const std::string_view texte = piece.substr(0, static_cast<std::size_t>(n));
  if (r.s.AND_UNITE_MESSAGES == 0) {
    ecrire_prefixe(CanalMessages(console()), " ANALYSE> ", texte);
  } else if (r.AND_MODE_LECTURE == MODE_TERME) {
    AND_ERREUR_LECTURE_N_DETERMINISTE();
    ecrire_prefixe(canal_messages(), " ANALYSE> ", texte);
  } else {
    AND_ERREUR_LECTURE_DETERMINISTE();
    ecrire_prefixe(canal_messages(), "     - TERME LU : ", texte);
  }
}

// Echoes the queued terms of each level up to the one in error, one segment at a time, a segment
// closing on a CLASSE_FIN term or at the end of the queue. The error level and position are then
// reset for the next error.
void AND_ECHO_CHAINE_ERRONEE() {
  ReaderState& r = reader();
  const int niveau_erreur = std::clamp(r.AND_NIVEAU_ERREUR, 1, 10);
  for (int q = 1; q <= niveau_erreur; ++q) {
    AND_CONSULTER(CLASSE_PREFILE, q, 1);
    int t = 0;
    int s = 1;
    int l = 0;
    for (;;) {
      // s steps over the segment just echoed: one of 7 characters from position 1 puts the next at
      // 8.
      s += l;
      l = 0;
      int classe = 0;
      do {
        AND_CONSULTER(CLASSE_PREFILE, q, 0);
        if (r.AND_VAR_TYPE != TYPE_FIN_FILE) {
          // A term that has text counts one more for its separator, an empty one counts nothing:
          // lengths 3, 0 and 2 give 7, of which AND_ECHO_CHAINE writes 6.
          l += r.AND_VAR_LONGUEUR >= 1 ? r.AND_VAR_LONGUEUR + 1 : r.AND_VAR_LONGUEUR;
          ++t;
        }
        classe = r.AND_CLASSE_TERME[static_cast<std::size_t>(std::clamp(r.AND_VAR_TYPE, 1, 15))];
      } while (classe != CLASSE_FIN && r.AND_VAR_TYPE != TYPE_FIN_FILE);
      const bool epuise = r.AND_VAR_TYPE == TYPE_FIN_FILE;
      if (r.s.AND_LARGEUR_ECHO > 0) AND_ECHO_CHAINE(AND_ECHO_ERREUR, CLASSE_PREFILE, q, s, l);
      if (epuise) break;
      // Tested only between segments, so on the last level the echo stops early only if a segment
      // ends exactly on the term before the error; otherwise it runs to the end of the queue.
      if (q == niveau_erreur && t == r.AND_POSITION_ERREUR - 1) break;
    }
  }
  r.AND_NIVEAU_ERREUR = 1;
  r.AND_POSITION_ERREUR = 0;
}

void AND_ECHO_MESSAGE_ERREUR(int s) {
  ReaderState& r = reader();
  AND_CONSULTER(CLASSE_LISTE, LISTE_SORTIE, -1);
  AND_ECHO_CHAINE(AND_ECHO_MESSAGE, CLASSE_LISTE, LISTE_SORTIE, s, r.AND_VAR_LONGUEUR + 1);
  // The count is taken once, before the AND_LECTURE calls in the loop, so they cannot change the
  // number of passes.
  const int k = AND_NB_TERMES(CLASSE_FILE, 1);
  for (int i = 0; i < k; ++i) {
    AND_CONSULTER(CLASSE_FILE, 1, 1);
    AND_ECHO_CHAINE(AND_ECHO_MESSAGE, CLASSE_FILE, 1, 1, r.AND_VAR_LONGUEUR + 1);
    AND_LECTURE(CLASSE_FILE, 1, 1);
  }
  AND_CONSULTER(CLASSE_LISTE, LISTE_SORTIE, -1);
  AND_CONSULTER(CLASSE_LISTE, LISTE_SORTIE, 0);
}

// Calls nest: only the first suspension saves the two units and sets them to 0, and only the
// matching last resumption restores them. Two suspensions therefore need two resumptions, and one
// too many does nothing. AND_UNITE_ECHO_ANALYSE_2 is left as it is, and a change made to the saved
// units meanwhile is lost on restoring.
void AND_GESTION_ECHO_DONNEES_ANALYSEES(bool suspendre) {
  ReaderState& r = reader();
  if (suspendre) {
    if (r.suspension_echo == 0) {
      r.unite_echo_analyse_sauvee = r.s.AND_UNITE_ECHO_ANALYSE;
      r.unite_echo_lignes_sauvee = r.s.LEX_UNITE_ECHO_LIGNES;
      r.s.AND_UNITE_ECHO_ANALYSE = 0;
      r.s.LEX_UNITE_ECHO_LIGNES = 0;
      r.suspension_echo = 1;
    } else {
      ++r.suspension_echo;
    }
  } else if (r.suspension_echo == 1) {
    r.s.AND_UNITE_ECHO_ANALYSE = r.unite_echo_analyse_sauvee;
    r.s.LEX_UNITE_ECHO_LIGNES = r.unite_echo_lignes_sauvee;
    r.suspension_echo = 0;
  } else if (r.suspension_echo > 1) {
    --r.suspension_echo;
  }
}

// The result is 200 bytes long whatever the input: longer text is cut, shorter or empty text is
// filled with blanks. The three functions after it do the same for 32, 4 and 80.
std::string AND_CHAINE_TABLEAU_LG_ENREGISTREMENT_SORTIE(std::string_view tableau) {
  std::string out(tableau.substr(0, std::min<std::size_t>(tableau.size(), 200)));
  out.resize(200, ' ');
  return out;
}

std::string AND_CHAINE_TABLEAU_LG_NOM(std::string_view tableau) {
  std::string out(tableau.substr(0, std::min<std::size_t>(tableau.size(), 32)));
  out.resize(32, ' ');
  return out;
}

std::string AND_CHAINE_TABLEAU_LG_MOT(std::string_view tableau) {
  std::string out(tableau.substr(0, std::min<std::size_t>(tableau.size(), 4)));
  out.resize(4, ' ');
  return out;
}

std::string AND_CHAINE_TABLEAU_LG_TITRE(std::string_view tableau) {
  std::string out(tableau.substr(0, std::min<std::size_t>(tableau.size(), 80)));
  out.resize(80, ' ');
  return out;
}

void AND_ERREUR_LECTURE_DETERMINISTE() {
  ReaderState& r = reader();
  if (r.AND_DERNIERE_ERREUR == 0) {
    CanalMessages c = canal_messages();
    c.line();
    c.line("  ===> ERREUR(S) DANS LA DERNIERE COMMANDE TRAITEE :");
  }
  // Set even when the header was skipped, so this code replaces an earlier one, unlike in
  // AND_ERREUR_COMMANDE, which keeps the first.
  r.AND_DERNIERE_ERREUR = 2;
}

void AND_ERREUR_LECTURE_N_DETERMINISTE() {
  ReaderState& r = reader();
  if (r.AND_DERNIERE_ERREUR == 0) {
    CanalMessages c = canal_messages();
    c.line();
    c.line("  ===> ERREUR DANS  UNITE SYNTAXIQUE COURANTE : ");
    c.line();
  }
  r.AND_DERNIERE_ERREUR = 3;
}

void AND_ERREUR_COMMANDE() {
  ReaderState& r = reader();
  if (r.AND_DERNIERE_ERREUR != 0) return;
  CanalMessages c = canal_messages();
  c.line();
  c.line("  ===> ERREUR(S) DANS LA DERNIERE COMMANDE TRAITEE :");
  r.AND_DERNIERE_ERREUR = 1;
}

void AND_ERREUR_FIN_FICHIER() {
  reader().AND_DERNIERE_ERREUR = 4;
  canal_messages().line("    ERREUR : FIN PREMATUREE  DU FICHIER DE DONNEES");
}

// The command header comes out only if no error is recorded yet, but the syntax line is written at
// each call.
void AND_ERREUR_SYNTAXE() {
  AND_ERREUR_COMMANDE();
  canal_messages().line("    - SYNTAXE INCORRECTE");
}

void AND_ERREUR_GENERALE() {
  reader().AND_DERNIERE_ERREUR = 5;
  canal_messages().line("    - ERREUR DETECTEE : ");
}

// Reports the command as not executed without touching AND_DERNIERE_ERREUR; it does nothing when
// erreur is false.
void AND_CONTEXTE_ERREUR(std::string_view mot1, bool erreur, std::string_view mot2, bool deux_mots) {
  if (!erreur) return;
  CanalMessages c = canal_messages();
  std::string ligne = "  **** COMMANDE " + text::fixed(mot1, 4);
  if (deux_mots) {
    ligne += ' ';
    ligne += text::fixed(mot2, 4);
  }
  ligne += " NON EXECUTEE";
  c.line();
  c.line(ligne);
}

void AND_COMMANDE_INCONNUE(std::string_view mot1, bool deux_mots, std::string_view mot2) {
  CanalMessages c = canal_messages();
  std::string ligne = "  ===> " + text::fixed(mot1, 4);
  if (deux_mots) {
    ligne += ' ';
    ligne += text::fixed(mot2, 4);
  }
  ligne += " : COMMANDE INCONNUE OU INCORRECTE";
  c.line();
  c.line(ligne);
  // Its own line serves as the header: with the code at 1, a later AND_ERREUR_COMMANDE writes
  // none.
  reader().AND_DERNIERE_ERREUR = 1;
}

}  // namespace kvo
