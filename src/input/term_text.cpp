/*
 * Turns the lexer's units into typed terms and edits the text of the current term.
 * AND_LECTURE_UNITE has LEXEME write straight into the current term, chooses the type, decodes
 * numbers, and stores the result in PREFILE so that the term store can serve a re-read. Failures
 * become error terms whose text quotes the unit ahead of a message. The formatting and quoting
 * functions work in place on that same current term, while the concatenation functions only build
 * new strings.
 */
#include "input/term_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/format.h"
#include "core/text.h"
#include "input/lexer.h"
#include "input/lxs.h"
#include "input/reader_state.h"
#include "input/term_store.h"

namespace kvo {

namespace {

// The current term becomes an error text: at most 20 characters of the unit,
// then the message, 80 bytes in all. The unit is quoted as the messages quote
// the data (text::quoted_data): a byte the language refuses shows as U+FFFD,
// never cut, within the bytes the message leaves.
void texte_erreur(std::string_view message) {
  ReaderState& r = reader();
  fixer_message(message);
  const std::string_view unite(r.AND_VAR_CHAINE.data(), static_cast<std::size_t>(std::clamp(r.AND_VAR_LONGUEUR, 0, AND_LG_CHAINE)));
  std::string mot = text::quoted_data(unite, 20);
  // The message has priority over the quoted unit: the 53 characters of MSG_NUMERIQUE leave 27
  // bytes. Twenty quoted characters can take more than that when they are multi-byte.
  const std::size_t place = std::max<std::size_t>(20, AND_LG_MESSAGE - text::trim_right(message).size());
  if (mot.size() > place) {
    // Moves the cut back to the first byte of a character, so that no multi-byte character is
    // split.
    std::size_t fin = place;
    while (fin > 0 && text::is_continuation(mot[fin])) --fin;
    mot.resize(fin);
  }
  const int k = static_cast<int>(mot.size());
  // mot is a separate copy of the unit, so the buffer it was read from can now be overwritten.
  std::memcpy(r.AND_VAR_CHAINE.data(), mot.data(), mot.size());
  AND_COPIER_V_CHAINE(texte_message(), r.AND_VAR_CHAINE.data() + k, AND_LG_MESSAGE - k);
  r.AND_VAR_LONGUEUR = AND_LG_MESSAGE;
}

constexpr std::string_view MSG_TROP_LONG = " : TERME TROP LONG OU CARACTERE INCORRECT";
constexpr std::string_view MSG_INCORRECT = " : TERME INCORRECT OU AMBIGU ";
constexpr std::string_view MSG_NUMERIQUE = " : NUMERIQUE INCORRECT (LONGUEUR OU VALEUR EXCESSIVE)";
constexpr std::string_view MSG_ERREUR_LECTURE = " ERREUR SUR UNITE DE LECTURE";

// The text with every blank taken out, leading ones too (not only the
// trailing ones): a number written right-aligned in its field comes out as
// its characters alone.
std::string sans_aucun_blanc(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out.push_back(c);
  return out;
}

}  // namespace

// Value fields are cleared first because each case sets only its own. The text stays in the
// current term through decoding, which lets a failure still quote it.
void AND_LECTURE_UNITE(int numero) {
  ReaderState& r = reader();
  r.AND_VAR_ENTIER = 0;
  r.AND_VAR_REEL = 0.0f;
  r.AND_VAR_REEL_D = 0.0;
  r.AND_VAR_REEL_ECRIT = std::numeric_limits<double>::quiet_NaN();
  int lg = 0;
  const int nature = LEXEME(r.AND_VAR_CHAINE.data(), AND_LG_CHAINE, lg);
  r.AND_VAR_LONGUEUR = lg;
  bool echec = false;
  int type_decode = 0;
  switch (nature) {
    case LEX_NOM: {
      r.AND_VAR_TYPE = TYPE_NOM;
      // Four operators are written as words and sit at indexes 13 to 16 of the table. Adding 13 to
      // the rank found gives the same code as a search of the whole table: the second word gives
      // 15.
      const std::span<const std::string_view> mots(AND_OPERATEURS.data() + 13, 4);
      const int rang = AND_SELECTEUR_CHAINES(mots, 3);
      if (rang > 0) {
        r.AND_VAR_TYPE = TYPE_OPERATEUR;
        r.AND_VAR_ENTIER = 13 + rang;
      }
      break;
    }
    case LEX_ENTIER:
      r.AND_VAR_TYPE = type_decode = TYPE_ENTIER;
      LXS_DECODAGE_ENTIER(texte_terme(), r.AND_VAR_ENTIER, echec);
      break;
    case LEX_REEL:
      r.AND_VAR_TYPE = type_decode = TYPE_REEL;
      LXS_DECODAGE_REEL_S(texte_terme(), r.AND_VAR_REEL, echec);
      // The same text decoded in double precision: the value as written.
      if (!echec) {
        bool echec_d = false;
        LXS_DECODAGE_REEL_D(texte_terme(), r.AND_VAR_REEL_ECRIT, echec_d);
        // Failure of the second decoding alone is not an error: the single precision value stands
        // and the written value is marked unknown.
        if (echec_d) r.AND_VAR_REEL_ECRIT = std::numeric_limits<double>::quiet_NaN();
      }
      break;
    case LEX_REEL_D:
      r.AND_VAR_TYPE = type_decode = TYPE_REEL_D;
      LXS_DECODAGE_REEL_D(texte_terme(), r.AND_VAR_REEL_D, echec);
      break;
    case LEX_CHAINE:
      r.AND_VAR_TYPE = TYPE_CHAINE;
      break;
    case LEX_DELIMITEUR:
      if (lg > 0 && r.AND_VAR_CHAINE[0] == ';') {
        r.AND_VAR_TYPE = TYPE_FIN_PHRASE;
      } else {
        r.AND_VAR_TYPE = TYPE_OPERATEUR;
        const int rang = AND_SELECTEUR_CHAINES(AND_OPERATEURS, 3);
        r.AND_VAR_ENTIER = rang > 0 ? rang : OP_AUTRE;
      }
      break;
    case LEX_CONTROLE: {
      // A control unit without text is taken as a line end, and so ends the sentence.
      const char c = lg > 0 ? r.AND_VAR_CHAINE[0] : '\n';
      if (c == 3) {
        r.AND_VAR_TYPE = TYPE_FIN_DONNEES;
      } else if (c == 24) {
        r.AND_VAR_TYPE = TYPE_ERREUR_LECTURE;
        fixer_message(MSG_ERREUR_LECTURE);
        fixer_texte_terme(texte_message());
      } else {
        r.AND_VAR_TYPE = TYPE_FIN_PHRASE;
      }
      break;
    }
    case LEX_ERREUR_OU_SOULIGNE:
      r.AND_VAR_TYPE = TYPE_ERREUR_LEXICALE;
      r.AND_VAR_ENTIER = LEX_ERCODE();
      texte_erreur(MSG_TROP_LONG);
      break;
    default:
      r.AND_VAR_TYPE = TYPE_ERREUR_LEXICALE;
      r.AND_VAR_ENTIER = nature;
      texte_erreur(MSG_INCORRECT);
      break;
  }
  if (echec) {
    // The integer of the error term tells which numeric type was being decoded. It replaces
    // whatever the failed decoding left there.
    r.AND_VAR_ENTIER = type_decode;
    r.AND_VAR_TYPE = TYPE_ERREUR_LEXICALE;
    texte_erreur(MSG_NUMERIQUE);
  }
  // Error terms are kept out of PREFILE, so a re-read gives the last unit that was stored. If
  // PREFILE is full, AND_ECRITURE turns the current term into the overflow term, and the caller
  // receives that instead of the unit.
  if (r.AND_CLASSE_TERME[static_cast<std::size_t>(r.AND_VAR_TYPE)] != CLASSE_ERREUR)
    AND_ECRITURE(CLASSE_PREFILE, numero);
}

void AND_FORMATER_TERME() {
  ReaderState& r = reader();
  std::string texte;
  if (r.AND_VAR_TYPE == TYPE_ENTIER) {
    texte = fmt::edit_i(r.AND_VAR_ENTIER, 0);
  } else if (r.AND_VAR_TYPE == TYPE_REEL) {
    texte = sans_aucun_blanc(fmt::edit_g(static_cast<double>(r.AND_VAR_REEL), 15, 7));
  } else if (r.AND_VAR_TYPE == TYPE_REEL_D) {
    texte = sans_aucun_blanc(fmt::edit_e(r.AND_VAR_REEL_D, 22, 14));
    // Double precision values are written with the exponent letter D.
    std::replace(texte.begin(), texte.end(), 'E', 'D');
  }
  fixer_texte_terme(texte);
  if (r.AND_VAR_TYPE == TYPE_REEL || r.AND_VAR_TYPE == TYPE_REEL_D) {
    // Shortens long runs of final zeros but keeps up to three: 1.500000 has j stop at 3 and
    // becomes 1.5000. The margin also protects an exponent, since D+00 ends in only two zeros and
    // keeps its full length.
    int j = r.AND_VAR_LONGUEUR;
    while (j > 1 && r.AND_VAR_CHAINE[static_cast<std::size_t>(j - 1)] == '0') --j;
    r.AND_VAR_LONGUEUR = std::min(r.AND_VAR_LONGUEUR, j + 3);
  }
}

// Entries must be in upper case, as only the term's text is converted. The shorter side counts as
// padded with blanks up to m, and a text longer than m matches nothing.
int AND_SELECTEUR_CHAINES(std::span<const std::string_view> LISCHA, int m) {
  const std::string_view texte = texte_terme();
  if (static_cast<int>(texte.size()) > m) return 0;
  for (std::size_t i = 0; i < LISCHA.size(); ++i) {
    const std::string_view entree = LISCHA[i];
    bool egal = true;
    for (int j = 0; j < m && egal; ++j) {
      const auto uj = static_cast<std::size_t>(j);
      const char e = uj < entree.size() ? entree[uj] : ' ';
      if (uj < texte.size()) {
        egal = LXS_C_MAJUSCULE(texte[uj]) == e;
      } else {
        egal = e == ' ';
      }
    }
    if (egal) return static_cast<int>(i) + 1;
  }
  return 0;
}

void AND_DEQUOTER_CHAINE_DONNEE() {
  ReaderState& r = reader();
  const int lg = std::clamp(r.AND_VAR_LONGUEUR, 0, AND_LG_CHAINE);
  if (lg <= 2) {
    r.AND_VAR_CHAINE[0] = ' ';
    r.AND_VAR_LONGUEUR = 1;
    return;
  }
  const char q = r.AND_VAR_CHAINE[0];
  int n = 0;
  // Compacts in place: the write index stays behind the read index, so no character is overwritten
  // before it is read. 'a''b' of length 6 becomes a'b of length 3.
  for (int i = 1; i <= lg - 2; ++i) {
    const char c = r.AND_VAR_CHAINE[static_cast<std::size_t>(i)];
    // Only the kind of quote that opens the text is undoubled, and the bound keeps the closing
    // quote from being taken as half of a pair.
    if (c == q && i + 1 <= lg - 2 && r.AND_VAR_CHAINE[static_cast<std::size_t>(i + 1)] == q) ++i;
    r.AND_VAR_CHAINE[static_cast<std::size_t>(n++)] = c;
  }
  r.AND_VAR_LONGUEUR = n;
}

void AND_COTER_CHAINE_DONNEE() {
  // Copied first, since the text being enclosed is the one fixer_texte_terme replaces.
  std::string texte(texte_terme());
  fixer_texte_terme("'" + texte + "'");
}

// The closing quote is dropped and rebuilt from the first character, so either kind of quote
// works: 'AB' with 12 gives 'AB12'. An empty text gives the digits alone, unquoted.
std::string AND_CONCATENER_CHAINE_C_ENTIER(std::string_view chaine_cotee, std::int32_t entier) {
  std::string chiffres = sans_aucun_blanc(fmt::edit_i(entier, 10));
  std::string out(chaine_cotee.substr(0, chaine_cotee.empty() ? 0 : chaine_cotee.size() - 1));
  out += chiffres;
  if (!chaine_cotee.empty()) out.push_back(chaine_cotee.front());
  return out;
}

// The closing quote of the first and the opening quote of the second go, so 'AB' and 'CD' give
// 'ABCD'. Both texts should use the same quote, as one end comes from each.
std::string AND_CONCATENER_CHAINES_COTEES(std::string_view chaine1, std::string_view chaine2) {
  std::string out(chaine1.substr(0, chaine1.empty() ? 0 : chaine1.size() - 1));
  if (!chaine2.empty()) out.append(chaine2.substr(1));
  return out;
}

std::string AND_CONCATENER_CHAINES(std::string_view chaine1, std::string_view chaine2) {
  std::string out(chaine1);
  out.append(chaine2);
  return out;
}

// Source and target may overlap, and a count of zero or less copies nothing.
void AND_COPIER_CHAINE(const char* source, char* cible, int nombre) {
  if (nombre > 0) std::memmove(cible, source, static_cast<std::size_t>(nombre));
}

// Stops at the end of the source without padding: the rest of the target keeps its former
// characters.
void AND_COPIER_V_CHAINE(std::string_view source, char* cible, int nombre) {
  const int n = std::min(nombre, static_cast<int>(source.size()));
  if (n > 0) std::memmove(cible, source.data(), static_cast<std::size_t>(n));
}

}  // namespace kvo
