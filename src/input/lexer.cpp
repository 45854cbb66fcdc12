#include "input/lexer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/stop.h"
#include "core/text.h"
#include "input/reader_state.h"

namespace kvo {

namespace {

// Class of each character code 0 to 127 (stays in step with the columns of
// LEX_ACTION and LEX_ETAT_SUIVANT).
constexpr int LEX_CLASSE[128] = {
    1,  1,  1, 11,  1,  1,  1,  1,  1,  1, 11,  1,  1,  1,  1,  1,  // 0-15
    1,  1,  1,  1,  1,  1,  1,  1, 11,  1,  1,  1,  1,  1,  1,  1,  // 16-31
    1,  8,  7,  8, 14,  8,  8,  6,  8,  8, 12,  9,  8,  9, 10,  8,  // 32-47
    3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  8,  8,  8,  8,  8,  8,  // 48-63
    8,  2,  2,  2, 13,  4,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  // 64-79
    2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  8,  8,  8,  8,  5,  // 80-95
    8,  2,  2,  2, 13,  4,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  // 96-111
    2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  8,  8,  8,  8,  8,  // 112-127
};

constexpr int ACTION_STOCKER = 1;
constexpr int ACTION_SAUTER = 2;
constexpr int ACTION_RENDRE = 3;

// Action by state (rows 1 to 18) and class (columns 1 to 14); stays in step
// with LEX_ETAT_SUIVANT and the classes of LEX_CLASSE.
constexpr int LEX_ACTION[18][14] = {
    {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2},  // 1 between units
    {2, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 1, 3},  // 2 name
    {2, 1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 1, 3},  // 3 name after underscore
    {2, 3, 1, 1, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3},  // 4 integer digits
    {2, 3, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3},  // 5 after decimal point
    {2, 3, 1, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3},  // 6 after E
    {2, 3, 1, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3},  // 7 after E sign
    {2, 3, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},  // 8 E exponent digits
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1},  // 9 apostrophe string
    {2, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 3, 3, 3},  // 10 after apostrophe
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1},  // 11 double-quote string
    {2, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 3, 3},  // 12 after double quote
    {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3, 3},  // 13 after asterisk
    {2, 3, 1, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3},  // 14 after D
    {2, 3, 1, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3},  // 15 after D sign
    {2, 3, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},  // 16 D exponent digits
    {2, 3, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},  // 17 point beginning a unit
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2},  // 18 comment
};

// Next state by state (rows 1 to 18) and class (columns 1 to 14); -k
// completes a unit of kind k. Stays in step with LEX_ACTION.
constexpr int LEX_ETAT_SUIVANT[18][14] = {
    {1, 2, 4, 2, -1, 9, 11, -10, -10, 17, -14, 13, 2, 18},
    {-2, 2, 2, 2, 3, -3, -3, -2, -2, -2, -2, -2, 2, -2},
    {-3, 2, 2, 2, -3, -3, -3, -3, -3, -3, -3, -3, 2, -3},
    {-4, -5, 4, 6, -5, -5, -5, -4, -4, 5, -4, -4, -5, -4},
    {-6, -7, 5, 6, -7, -7, -7, -6, -6, -7, -6, -6, 14, -6},
    {-7, -7, 8, -7, -7, -7, -7, -7, 7, -7, -7, -7, -7, -7},
    {-7, -7, 8, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7},
    {-6, -7, 8, -7, -7, -7, -7, -6, -6, -7, -6, -6, -7, -6},
    {9, 9, 9, 9, 9, 10, 9, 9, 9, 9, -9, 9, 9, 9},
    {-8, -9, -9, -9, -9, 9, -9, -8, -8, -9, -8, -8, -9, -8},
    {11, 11, 11, 11, 11, 11, 12, 11, 11, 11, -9, 11, 11, 11},
    {-8, -9, -9, -9, -9, -9, 11, -8, -8, -9, -8, -8, -9, -8},
    {-10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10},
    {-13, -13, 16, -13, -13, -13, -13, -13, 15, -13, -13, -13, -13, -13},
    {-13, -13, 16, -13, -13, -13, -13, -13, -13, -13, -13, -13, -13, -13},
    {-12, -13, 16, -13, -13, -13, -13, -12, -12, -13, -12, -12, -13, -12},
    {-10, -10, 5, -7, -10, -10, -10, -10, -10, -10, -10, -10, -7, -10},
    {18, 18, 18, 18, 18, 18, 18, 18, 18, 18, -14, 18, 18, 18},
};

constexpr int ETAT_APRES_SOULIGNE = 3;
constexpr int ETAT_CHAINE_APOSTROPHE = 9;
constexpr int ETAT_CHAINE_GUILLEMETS = 11;
constexpr int ETAT_COMMENTAIRE = 18;

// A character that continues a word: a letter, a digit, an underscore, a
// point, or a byte of 128 or more (which the data language refuses, but
// which belongs to the word a message must name).
bool dans_un_mot(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 128) return true;
  const int classe = LEX_CLASSE[u];
  return classe == 2 || classe == 3 || classe == 4 || classe == 5 || classe == 10 || classe == 13;
}

// A word that ends with an underscore (FIN_, NON_, REC_) is a name of the data
// language: after an underscore, a blank, a delimiter, a sign, a point, an
// asterisk, a dollar sign or the end of the line completes a name, not an
// incorrect one. A second underscore or a quote still gives an incorrect name.
bool fin_de_mot(int classe) {
  return classe == 1 || classe == 8 || classe == 9 || classe == 10 || classe == 11 || classe == 12 ||
         classe == 14;
}

constexpr char CAR_FIN_DONNEES_LEXEUR = 3;
constexpr char CAR_ECHEC_LECTURE = 24;

// The line as the echo writes it: the data file is ASCII, and a byte of 128
// or more that is not part of a UTF-8 character (a Windows-1252 accent, a
// character cut at the last column), a C1 control or a non-character becomes
// U+FFFD, so that the console and the error file stay UTF-8 that the notes
// can quote.
std::string ligne_echo(std::string_view ligne) { return text::quoted_data(ligne); }

void ecrire_echo(const char* zone, int n) {
  const AndSettings& s = reader().s;
  const std::string ligne = ligne_echo(std::string_view(zone, static_cast<std::size_t>(std::max(n, 0))));
  if (Channel* c = canal_unite(s.LEX_UNITE_ECHO_LIGNES)) c->line(ligne);
  if (Channel* c = canal_unite(s.LEX_UNITE_ECHO_LIGNES_2)) c->line(ligne);
}

// Number of characters that the warning about columns not read shows.
constexpr std::size_t LONGUEUR_EXTRAIT_IGNORE = 20;

// A line with characters past its last data column: they are not read, and
// the user is told so on the console, in the error file and in the note,
// with the first of them. Blanks there say nothing, and neither does the
// rest of a line whose comment mark lies within the data columns.
void signaler_colonnes_ignorees(std::string_view ligne, int longueur, int numero) {
  const auto colonnes = static_cast<std::size_t>(longueur);
  if (ligne.size() <= colonnes) return;
  if (ligne.substr(0, colonnes).find_first_of("$#") != std::string_view::npos) return;
  const std::string_view reste = ligne.substr(colonnes);
  const auto visible = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20u && u != 0x7Fu;
  };
  const auto debut = std::find_if(reste.begin(), reste.end(), visible);
  if (debut == reste.end()) return;
  std::string texte =
      text::quoted_data(reste.substr(static_cast<std::size_t>(debut - reste.begin())), LONGUEUR_EXTRAIT_IGNORE);
  while (!texte.empty() && !visible(texte.back())) texte.pop_back();
  const std::string message = " ATTENTION - ligne " + std::to_string(numero) +
                              " : caracteres au-dela de la colonne " + std::to_string(longueur) +
                              " ignores : " + texte;
  report_line(message);
  queue_note_warning(message.substr(1));
}

// A data line is ended by LF, CR LF or CR alone, as editors write them. It
// never needs to be long: a longer one (a file that is not text, a link to a
// device) is a read error rather than a line held whole in memory.
constexpr std::size_t LONGUEUR_MAX_ENREGISTREMENT = 64 * 1024;

// The data line that exceeds the bound stops the run with its number.
[[noreturn]] void ligne_trop_longue(int numero) {
  const std::string message = " ERREUR : lecture du fichier de données impossible : la ligne " +
                              std::to_string(numero) + " dépasse " +
                              std::to_string(LONGUEUR_MAX_ENREGISTREMENT) + " caractères";
  console().line(message);
  error_file().line(message);
  stop_with_code_1(message.substr(1));
}

// Reads one record of the data; false at the end of the data, and sets
// echec on a read failure. A UTF-8 byte-order mark at the start of the
// data is skipped.
bool lire_enregistrement(std::string& ligne, bool& echec) {
  echec = false;
  ReaderState& r = reader();
  std::istream* in = r.lex.donnees.get();
  if (in == nullptr || r.s.LEX_UNITE_DONNEES <= 0 || in->bad()) {
    echec = true;
    return false;
  }
  std::streambuf* tampon = in->rdbuf();
  ligne.clear();
  bool lu = false;
  for (;;) {
    const int c = tampon->sbumpc();
    if (c == std::char_traits<char>::eof()) break;
    lu = true;
    if (c == '\n') break;
    if (c == '\r') {
      if (tampon->sgetc() == '\n') tampon->sbumpc();
      break;
    }
    if (ligne.size() == LONGUEUR_MAX_ENREGISTREMENT) ligne_trop_longue(r.lex.numero_ligne + 1);
    ligne += static_cast<char>(c);
  }
  if (!lu) {
    in->setstate(std::ios::eofbit);
    return false;
  }
  ++r.lex.numero_ligne;
  if (r.lex.numero_ligne == 1 && ligne.starts_with("\xEF\xBB\xBF")) ligne.erase(0, 3);
  return true;
}

}  // namespace

bool LEX_LECTURE_LIGNE_DONNEES(char* ZONE, int& LONG) {
  ReaderState& r = reader();
  const AndSettings& s = r.s;
  std::string ligne;
  bool echec = false;
  std::memset(ZONE, ' ', AND_LG_CHAINE);
  if (!lire_enregistrement(ligne, echec)) {
    ZONE[0] = echec ? CAR_ECHEC_LECTURE : CAR_FIN_DONNEES_LEXEUR;
    LONG = 1;
    return true;
  }
  std::memcpy(ZONE, ligne.data(), std::min<std::size_t>(ligne.size(), AND_LG_CHAINE));

  // Data columns of a line: 1 to 200, the end character in the next one.
  const int longueur_ligne = std::clamp(s.LEX_LONGUEUR_LIGNE, 0, AND_LG_CHAINE - 1);
  r.lex.LEX_LONGUEUR_ECHO = std::min(longueur_ligne, 199);
  if (s.LEX_ECHO_LIGNES) {
    r.lex.LEX_ZONE_STOCKAGE_ECHO_DONNEES_LUES.fill(' ');
    std::memcpy(r.lex.LEX_ZONE_STOCKAGE_ECHO_DONNEES_LUES.data(), ZONE,
                static_cast<std::size_t>(r.lex.LEX_LONGUEUR_ECHO));
  } else {
    ecrire_echo(ZONE, r.lex.LEX_LONGUEUR_ECHO);
  }
  signaler_colonnes_ignorees(ligne, longueur_ligne, r.lex.numero_ligne);

  LONG = longueur_ligne + 1;
  ZONE[LONG - 1] = ' ';
  for (const char marque : {'$', '#'}) {
    const char* trouve = static_cast<const char*>(std::memchr(ZONE, marque, static_cast<std::size_t>(LONG)));
    if (trouve != nullptr) {
      LONG = static_cast<int>(trouve - ZONE) + 1;
      ZONE[LONG - 1] = ' ';
    }
  }
  if (s.LEX_OPTION_LECTURE) ZONE[LONG - 1] = '\n';
  return true;
}

int LEXEME(char* CHAINE, int LMAX, int& L) {
  LexerState& x = reader().lex;
  if (x.LEX_ERREUR) {
    x.LEX_ERREUR = false;
  } else {
    x.LEX_ETAT = x.LEX_ETAT_INITIAL;
  }
  L = 0;
  const auto prochain = [&x]() {
    char c;
    if (x.LEX_NB_TAMPON > 0) {
      c = x.TAMPON[static_cast<std::size_t>(x.LEX_NB_TAMPON - 1)];
      --x.LEX_NB_TAMPON;
    } else if (x.LEX_POSITION_ENTCAR >= x.LEX_LONGUEUR_ENTCAR) {
      LEX_LECTURE_LIGNE_DONNEES(x.ENTCAR.data(), x.LEX_LONGUEUR_ENTCAR);
      x.LEX_POSITION_ENTCAR = 1;
      c = x.ENTCAR[0];
    } else {
      ++x.LEX_POSITION_ENTCAR;
      c = x.ENTCAR[static_cast<std::size_t>(x.LEX_POSITION_ENTCAR - 1)];
    }
    return c;
  };
  const auto rendre = [&x](char c) {
    if (x.LEX_NB_TAMPON < AND_LG_CHAINE) {
      x.TAMPON[static_cast<std::size_t>(x.LEX_NB_TAMPON)] = c;
      ++x.LEX_NB_TAMPON;
    }
  };
  for (;;) {
    const char c = prochain();
    const int code = static_cast<unsigned char>(c);
    if (code >= 128) {
      x.LEX_CODE_ERREUR = 2;
      x.LEX_ERREUR = true;
      if (x.LEX_ETAT != ETAT_CHAINE_APOSTROPHE && x.LEX_ETAT != ETAT_CHAINE_GUILLEMETS &&
          x.LEX_ETAT != ETAT_COMMENTAIRE) {
        // Outside a text, the whole word that holds the byte is the error
        // term, so that the message names it; the character that ends the
        // word is read again, from the state between units.
        char d = c;
        while (dans_un_mot(d)) {
          if (L < LMAX) CHAINE[L++] = d;
          d = prochain();
        }
        rendre(d);
        x.LEX_ETAT = x.LEX_ETAT_INITIAL;
      } else if (x.LEX_ETAT != ETAT_COMMENTAIRE) {
        // Inside a text, the whole text up to its closing quote (a doubled
        // quote stays in it) or the end of its line is the error term, so
        // that the message names the title as written, accents included.
        const char quote = x.LEX_ETAT == ETAT_CHAINE_APOSTROPHE ? '\'' : '"';
        const auto fin_de_ligne = [&x]() {
          return x.LEX_NB_TAMPON == 0 && x.LEX_POSITION_ENTCAR >= x.LEX_LONGUEUR_ENTCAR;
        };
        char d = c;
        for (;;) {
          const auto u = static_cast<unsigned char>(d);
          if (u < 128 && LEX_CLASSE[u] == 11) {
            rendre(d);
            break;
          }
          if (L < LMAX) CHAINE[L++] = d;
          if (fin_de_ligne()) break;
          if (d == quote) {
            const char e = prochain();
            if (e != quote) {
              rendre(e);
              break;
            }
            if (L < LMAX) CHAINE[L++] = e;
            if (fin_de_ligne()) break;
          }
          d = prochain();
        }
        x.LEX_ETAT = x.LEX_ETAT_INITIAL;
      }
      return LEX_ERREUR_OU_SOULIGNE;
    }
    const int classe = LEX_CLASSE[code];
    const int etat = x.LEX_ETAT;
    switch (LEX_ACTION[etat - 1][classe - 1]) {
      case ACTION_STOCKER:
        if (L < LMAX) {
          CHAINE[L] = c;
          ++L;
        } else {
          x.LEX_CODE_ERREUR = 1;
          x.LEX_ERREUR = true;
        }
        break;
      case ACTION_RENDRE:
        rendre(c);
        break;
      case ACTION_SAUTER:
      default:
        break;
    }
    int suivant = LEX_ETAT_SUIVANT[etat - 1][classe - 1];
    if (etat == ETAT_APRES_SOULIGNE && suivant == -LEX_NOM_INCORRECT && fin_de_mot(classe))
      suivant = -LEX_NOM;
    x.LEX_ETAT = suivant;
    if (x.LEX_ERREUR) return LEX_ERREUR_OU_SOULIGNE;
    if (suivant < 0) return -suivant;
  }
}

void LEX_INIT() {
  LexerState& x = reader().lex;
  x.LEX_LONGUEUR_ENTCAR = 0;
  x.LEX_POSITION_ENTCAR = 0;
  x.LEX_NB_TAMPON = 0;
  x.LEX_ETAT = 1;
  x.LEX_ETAT_INITIAL = 1;
  x.LEX_ERREUR = false;
  x.LEX_CODE_ERREUR = 0;
}

int LEX_ERCODE() { return reader().lex.LEX_CODE_ERREUR; }

void LEX_FIXE_ECHO_DONNEES_LUES(bool ECRIRE) {
  ReaderState& r = reader();
  if (!ECRIRE) {
    r.s.LEX_ECHO_LIGNES = true;
    r.lex.LEX_LONGUEUR_ECHO = 0;
    return;
  }
  if (r.s.LEX_ECHO_LIGNES && r.lex.LEX_LONGUEUR_ECHO > 0)
    ecrire_echo(r.lex.LEX_ZONE_STOCKAGE_ECHO_DONNEES_LUES.data(), r.lex.LEX_LONGUEUR_ECHO);
  r.lex.LEX_LONGUEUR_ECHO = 0;
  r.s.LEX_ECHO_LIGNES = false;
}

bool LEX_OUVRIR_FICHIER_DONNEES(const std::filesystem::path& path) {
  auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!file->is_open()) return false;
  reader().lex.donnees = std::move(file);
  reader().lex.numero_ligne = 0;
  return true;
}

void LEX_OUVRIR_TEXTE_DONNEES(std::string text) {
  reader().lex.donnees = std::make_unique<std::istringstream>(std::move(text));
  reader().lex.numero_ligne = 0;
}

}  // namespace kvo
