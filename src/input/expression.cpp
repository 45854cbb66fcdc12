/*
 * Evaluates a parenthesised list of expressions from the data language, by operator precedence,
 * and hands the resulting terms to the reader's queue. AND_ANALYSE_LISTE_EXPRESSIONS drives the
 * work: for each term it looks up an action and a decision by the operator on top of the stack,
 * the side and the term's column, performs the action first, then shifts, reduces, closes or
 * rejects. Operands wait in LISTE_OPERANDE, operators in pile_operateurs, and argument counts in
 * pile_nombres, one per open list or call. The current term in reader() is shared by every step,
 * so actions that compute must put back the term still to be analysed. Statut is 1 on error, 2
 * while running or for one result, 3 for several results.
 */
#include "input/expression.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/text.h"
#include "input/data_precision.h"
#include "input/lxs.h"
#include "input/term_store.h"
#include "input/term_text.h"
#include "input/term_value.h"

namespace kvo {

namespace {

// Shifting accepts the current term and moves to the next one. Reducing pops the top operator but
// keeps the current term, which is then judged again against the new top. Closing pops an opening
// parenthesis or a call.
constexpr int DECISION_DECALER = 3;
constexpr int DECISION_REDUIRE = 4;
constexpr int DECISION_FERMER = 5;
constexpr int DECISION_ERREUR = 6;

// Column of an operator term by code 1 to 22: "(" 1, ")" 2, "+" "-" 3,
// "*" "/" 4, "**" 5, "," 6, others 9 (stays in step with the columns of
// TABPRE and TABACT and with the operator codes).
constexpr int PTCOL[22] = {3, 3, 4, 1, 2, 5, 4, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};

// Row of the operator on top of the stack by code 1 to 22: "(" 1, "+" "-" 2,
// "*" "/" 3, "**" 4, "," 5, 20 6, 19 7 (stays in step with TABPRE's rows).
constexpr int PTLIG[22] = {2, 2, 3, 1, 0, 4, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 6, 0, 0};

// Decision by row (7), side (1 after an operand, 2 operand expected) and
// column (9); stays in step with TABACT, PTCOL and PTLIG.
constexpr int TABPRE[7][2][9] = {
    {{6, 5, 3, 3, 3, 3, 6, 6, 6}, {3, 6, 3, 6, 6, 6, 3, 3, 6}},  // "("
    {{6, 4, 4, 3, 3, 4, 6, 6, 6}, {3, 6, 6, 6, 6, 6, 3, 3, 6}},  // "+" "-"
    {{6, 4, 4, 4, 3, 4, 6, 6, 6}, {3, 6, 6, 6, 6, 6, 3, 3, 6}},  // "*" "/"
    {{6, 4, 4, 4, 6, 4, 6, 6, 6}, {3, 6, 6, 6, 6, 6, 3, 3, 6}},  // "**"
    {{6, 4, 3, 3, 3, 3, 6, 6, 6}, {3, 6, 3, 6, 6, 6, 3, 3, 6}},  // ","
    {{6, 5, 3, 3, 3, 3, 6, 6, 6}, {3, 6, 3, 6, 6, 6, 3, 3, 6}},  // 20 function call
    {{6, 6, 6, 6, 6, 6, 6, 6, 6}, {3, 4, 4, 4, 4, 4, 6, 6, 6}},  // 19 name
};

// Action performed before the decision, same shape; stays in step with
// TABPRE.
constexpr int TABACT[7][2][9] = {
    {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 2, 4, 0}},
    {{0, 6, 6, 0, 0, 6, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 2, 4, 0}},
    {{0, 6, 6, 6, 0, 6, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 2, 4, 0}},
    {{0, 6, 6, 6, 0, 6, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 2, 4, 0}},
    {{0, 5, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 2, 4, 0}},
    {{0, 8, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 2, 4, 0}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {3, 7, 7, 7, 7, 7, 0, 0, 0}},
};

// Index of the operation by operator code: "+" 1, "-" 2, "*" 3, "/" 4,
// "**" 5 (stays in step with the rows of PTOPER).
constexpr int PTPRE[22] = {1, 2, 3, 0, 0, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Operation by index (5) and result type (5: integer, real, double, name,
// string); 0 none. Stays in step with PTPRE and the term types.
constexpr int PTOPER[5][5] = {
    {1, 6, 11, 0, 16},
    {2, 7, 12, 0, 0},
    {3, 8, 13, 0, 0},
    {4, 9, 14, 0, 0},
    {5, 10, 15, 0, 0},
};

constexpr std::string_view MSG_PRECEDENCE = " SYNTAXE EXPRESSION INCORRECTE : ERREUR PRECEDENCE";
constexpr std::string_view MSG_SYNTAXE = " SYNTAXE EXPRESSION INCORRECTE";
constexpr std::string_view MSG_OPERATEURS = " ERREUR TRAITEMENT EXPRESSION : DEPASSEMENT CAPACITE OPERATEURS";
constexpr std::string_view MSG_OPERANDES = " ERREUR TRAITEMENT EXPRESSION : DEPASSEMENT CAPACITE OPERANDES";
constexpr std::string_view MSG_TRAITEMENT = " ERREUR TRAITEMENT EXPRESSION";
constexpr std::string_view MSG_CONCATENATION = " OPERANDES DE CONCATENATION INCORRECTS DANS EXPRESSION";
constexpr std::string_view MSG_DEPASSEMENT_ENTIER = " ERREUR TRAITEMENT EXPRESSION : DEPASSEMENT CAPACITE ENTIER";
constexpr std::string_view MSG_DIVISION_ZERO = " ERREUR TRAITEMENT EXPRESSION : DIVISION PAR ZERO";
constexpr std::string_view MSG_NON_FINI = " ERREUR TRAITEMENT EXPRESSION : RESULTAT NUMERIQUE INCORRECT";

// PI_SUR_2 is also the factor raised to successive powers in the series of CLOTHO, besides being
// the angle refused by fonction_tan.
constexpr double PI = 3.1415926535898;
constexpr double PI_SUR_2 = 1.5707963267949;
// Widened from single precision, so the threshold is slightly below the double 1e-6. CLOTHO and
// clothoide share it and so agree on which parameters are refused.
const double SEUIL_1E6 = double(1e-6f);

// Promotes an operand to the given numeric type: an integer goes through
// single precision, a real is widened.
void promouvoir(TermValue& o, int type) {
  // A string result type leaves the operand alone, and nothing is ever demoted: a double asked to
  // become real matches neither branch below.
  if (o.type == type || type > TYPE_REEL_D) return;
  if (o.type == TYPE_ENTIER) {
    // Single precision may round the value: 16777217 becomes 16777216. The exact integer is kept
    // in ecrit, from which the value as written can still be computed.
    o.ree = static_cast<float>(o.ent);
    o.ecrit = static_cast<double>(o.ent);
    o.type = TYPE_REEL;
  }
  // Not an else: an integer made real just above goes on to double here when the target is double,
  // and so carries the rounding of single precision into red.
  if (o.type != type && o.type == TYPE_REEL && type == TYPE_REEL_D) {
    o.red = static_cast<double>(o.ree);
    o.type = TYPE_REEL_D;
  }
}

// The operation (1 +, 2 -, 3 *, 4 /, 5 power) on the values as written, in
// double precision: NaN when one is not known or the result is not finite.
double operer(int operation, double x, double y) {
  // This result only accompanies the computed one, so an unknown value is marked by NaN instead of
  // being refused. NaN operands pass through the arithmetic and end up as NaN too.
  double v = std::numeric_limits<double>::quiet_NaN();
  if (operation == 1) v = x + y;
  if (operation == 2) v = x - y;
  if (operation == 3) v = x * y;
  if (operation == 4 && y != 0.0) v = x / y;
  if (operation == 5) v = std::pow(x, y);
  return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
}

bool entier_valide(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Integer power: exponent 0 and base 1 give 1, base 0 gives 0, base -1 gives
// +1 or -1 by parity, a negative exponent gives 0; false on overflow.
bool puissance_entiere(std::int32_t base, std::int32_t exposant, std::int32_t& resultat) {
  // The order of the tests settles the overlaps: 0**0 gives 1, while 0 with a negative exponent
  // gives 0. Handling 0, 1 and -1 apart also means that the loop below only sees bases of
  // magnitude 2 or more, which overflow within 32 turns whatever the exponent.
  if (exposant == 0 || base == 1) {
    resultat = 1;
  } else if (base == 0) {
    resultat = 0;
  } else if (base == -1) {
    resultat = (exposant % 2 == 0) ? 1 : -1;
  } else if (exposant < 0) {
    resultat = 0;
  } else {
    std::int64_t v = 1;
    for (std::int32_t i = 0; i < exposant; ++i) {
      v *= base;
      // Checked after each product, so both factors always fit 32 bits and the 64-bit product
      // cannot overflow. For example (-2)**31 gives -2147483648 and is kept, whereas 2**31 gives
      // 2147483648 and is refused.
      if (!entier_valide(v)) return false;
    }
    resultat = static_cast<std::int32_t>(v);
  }
  return true;
}

// A real truncated toward zero into an integer; false when out of range.
bool tronquer(double x, std::int32_t& resultat) {
  if (!std::isfinite(x)) return false;
  const double t = std::trunc(x);
  // Tested after truncation, so 2147483647.9 is accepted as 2147483647. The test must come before
  // the cast, whose result is undefined for a value out of range.
  if (t < -2147483648.0 || t > 2147483647.0) return false;
  resultat = static_cast<std::int32_t>(t);
  return true;
}

// Looks a variable up: the directed-list variables from entry premier to
// AND_NIVEAU_LISTE - 1, then the global variables; its index or 0.
int chercher_variable(std::string_view nom, int premier) {
  // The key is upper-cased and padded to 16 characters, like a stored name. Entries 1 to 9 belong
  // to the directed lists and entries from 10 on to the global variables, so a list variable hides
  // a global one of the same name.
  ReaderState& r = reader();
  const std::string cle = AND_NOM_VARIABLE(text::upper(nom));
  for (int i = std::max(premier, 1); i <= r.AND_NIVEAU_LISTE - 1 && i <= 9; ++i)
    if (text::same(r.AND_NOMS_VARIABLES[static_cast<std::size_t>(i)], cle)) return i;
  for (int i = 10; i <= r.AND_NB_VARIABLES + 9 && static_cast<std::size_t>(i) < r.AND_NOMS_VARIABLES.size(); ++i)
    if (text::same(r.AND_NOMS_VARIABLES[static_cast<std::size_t>(i)], cle)) return i;
  return 0;
}

// Consults the next term of (c, n), skipping ends of sentence.
// The expression being analysed, as written: its terms' texts end to end.
std::string& texte_expression() {
  // One text serves all calls; AND_ANALYSE_LISTE_EXPRESSIONS restarts it with "(" for each list,
  // and consulter_suivant extends it.
  static std::string texte;
  return texte;
}

// The term consulted becomes the current term, the one judged next. Its text is added only while
// fewer than 200 characters are stored; the length is tested before the addition, so the last text
// added may go past 200.
void consulter_suivant(int c, int n) {
  do {
    AND_CONSULTER(c, n, 0);
  } while (reader().AND_VAR_TYPE == TYPE_FIN_PHRASE);
  if (texte_expression().size() < 200) texte_expression() += texte_terme();
}

void remettre_piles() {
  ReaderState& r = reader();
  AND_INITIALISER_PILE(r.pile_operateurs, 100);
  AND_INITIALISER_PILE(r.pile_nombres, 100);
}

// Columns 1 to 6 are for operators, 7 for a name and 8 for a constant. Column 9 takes the rest and
// is an error in every row of TABPRE, which is how an end of file or a faulty term stops the
// analysis.
int colonne_terme() {
  const ReaderState& r = reader();
  const int t = r.AND_VAR_TYPE;
  if (t == TYPE_OPERATEUR) {
    return operator_index(PTCOL, r.AND_VAR_ENTIER, 9);
  }
  if (t == TYPE_NOM) return 7;
  if (t == TYPE_ENTIER || t == TYPE_REEL || t == TYPE_REEL_D || t == TYPE_CHAINE) return 8;
  return 9;
}


}  // namespace

void AND_INITIALISER_PILE(Pile& pile, int capacite) {
  // AND_EMPILER checks against capacite alone, so this clamp is what keeps its index below 100.
  pile.capacite = std::clamp(capacite, 0, 100);
  pile.nombre = 0;
}

void AND_EMPILER(Pile& pile, int valeur, bool& debordement) {
  if (pile.nombre < pile.capacite) {
    pile.valeurs[static_cast<std::size_t>(pile.nombre)] = valeur;
    ++pile.nombre;
    debordement = false;
  } else {
    // A full stack is left unchanged; the caller learns of it only through the flag.
    debordement = true;
  }
}

void AND_DEPILER(Pile& pile, int& valeur, bool& vide) {
  if (pile.nombre >= 1) {
    --pile.nombre;
    valeur = pile.valeurs[static_cast<std::size_t>(pile.nombre)];
    vide = false;
  } else {
    vide = true;
  }
}

void AND_SOMMET_PILE(const Pile& pile, int& valeur, bool& vide) {
  if (pile.nombre >= 1) {
    valeur = pile.valeurs[static_cast<std::size_t>(pile.nombre - 1)];
    vide = false;
  } else {
    // valeur keeps its former content when the stack is empty. AND_ANALYSE_LISTE_EXPRESSIONS thus
    // keeps an outdated sommet after the last closing, which does no harm because its loop ends
    // there.
    vide = true;
  }
}

bool AND_PILE_VIDE(const Pile& pile) { return pile.nombre == 0; }

// Pads to 16 characters and cuts anything longer. Lookups of variables and functions in
// expressions test the length first, since a name of 17 characters would otherwise match one equal
// to its first 16.
std::string AND_NOM_VARIABLE(std::string_view texte) {
  std::string nom(texte.substr(0, std::min<std::size_t>(texte.size(), 16)));
  nom.resize(16, ' ');
  return nom;
}

// With "+" on top (row 2) and "*" coming after an operand (column 4) the decision is 3, shift;
// with "*" on top (row 3) and "+" coming (column 3) it is 4, reduce, with action 6. So 1+2*3
// multiplies first. Equal precedence reduces, which makes 1-2-3 group from the left, but "**"
// after "**" is an error and needs parentheses.
int AND_PRECEDENCE_EXPRESSION(int cote, int sommet, int& action) {
  const int ligne = operator_index(PTLIG, sommet, 0);
  const int colonne = colonne_terme();
  action = precedence_entry(TABACT, ligne, cote, colonne, 0);
  return precedence_entry(TABPRE, ligne, cote, colonne, DECISION_ERREUR);
}

void AND_ANALYSE_LISTE_EXPRESSIONS(int c, int n, int& statut) {
  ReaderState& r = reader();
  bool plein = false;
  // The opening parenthesis is taken as already read: it is pushed here, and its matching ")" ends
  // the loop by emptying the stack. The count starts at 1 because a list without commas has one
  // expression.
  AND_EMPILER(r.pile_operateurs, OP_PAR_OUVRANTE, plein);
  AND_EMPILER(r.pile_nombres, 1, plein);
  int sommet = OP_PAR_OUVRANTE;
  int cote = 2;
  statut = 2;
  texte_expression().assign(1, '(');
  consulter_suivant(c, n);
  while (!AND_PILE_VIDE(r.pile_operateurs) && statut != 1) {
    int action = 0;
    const int decision = AND_PRECEDENCE_EXPRESSION(cote, sommet, action);
    // The decision was taken before the action, but the switch below works on the state the action
    // leaves: action 2 turns a name into an operator term and action 3 turns "(" into a call, and
    // it is these that get pushed.
    if (action != 0) AND_ACTION_EXPRESSION(n, action, sommet, cote, statut);
    if (statut == 1) break;
    bool vide = false;
    switch (decision) {
      case DECISION_DECALER:
        if (r.AND_VAR_TYPE == TYPE_OPERATEUR) {
          // An operator, including "(", a name marker or a call, leaves an operand expected. A
          // constant, already stored by action 4, sets cote to 1 below so that an operator must
          // follow.
          cote = 2;
          sommet = r.AND_VAR_ENTIER;
          AND_EMPILER(r.pile_operateurs, sommet, plein);
          if (plein) {
            fixer_message(MSG_OPERATEURS);
            AND_TRAITEMENT_DEPASSEMENT(n, 4);
            statut = 1;
            // Leaves the switch without consulting another term; the loop then stops on statut.
            break;
          }
        } else {
          cote = 1;
        }
        consulter_suivant(c, n);
        break;
      case DECISION_REDUIRE: {
        int v = 0;
        // No term is consulted here, because the current one has not been used yet: in (1+2) the
        // ")" first reduces "+", then comes round again and closes the parenthesis.
        AND_DEPILER(r.pile_operateurs, v, vide);
        AND_SOMMET_PILE(r.pile_operateurs, sommet, vide);
        break;
      }
      case DECISION_FERMER: {
        int v = 0;
        AND_DEPILER(r.pile_operateurs, v, vide);
        AND_SOMMET_PILE(r.pile_operateurs, sommet, vide);
        // After the outermost ")" nothing more is consulted, so the term that follows the list is
        // left for the next reader.
        if (!AND_PILE_VIDE(r.pile_operateurs)) consulter_suivant(c, n);
        break;
      }
      default: {
        // Tells a term that is faulty in itself from a correct term in the wrong place, for the
        // message and for AND_TRAITEMENT_ERREUR. The range test protects the index into
        // AND_CLASSE_TERME.
        const bool erreur_terme = r.AND_VAR_TYPE >= 1 && r.AND_VAR_TYPE <= 15 &&
                                  r.AND_CLASSE_TERME[static_cast<std::size_t>(r.AND_VAR_TYPE)] == CLASSE_ERREUR;
        fixer_message(erreur_terme ? MSG_SYNTAXE : MSG_PRECEDENCE);
        AND_INITIALISER_STRUCTURE(CLASSE_FILE, n);
        AND_TRAITEMENT_ERREUR(n, erreur_terme, 4);
        statut = 1;
        break;
      }
    }
  }
  if (statut != 1 && AND_PILE_VIDE(r.pile_operateurs)) {
    int nombre = 0;
    bool vide = false;
    // What remains is the count of the outer list, since each function call has popped its own.
    // For (1,2+3) it is 2, and statut becomes 3.
    AND_DEPILER(r.pile_nombres, nombre, vide);
    if (nombre > 1) statut = 3;
    for (int i = 0; i < nombre; ++i) {
      // Results leave from the front of the list, in the order they were written, whereas
      // operations take their operands from its end.
      AND_LECTURE(CLASSE_LISTE, LISTE_OPERANDE, 1);
      if (r.AND_VAR_TYPE == TYPE_FIN_FILE) break;
      if (r.AND_VAR_TYPE == TYPE_CHAINE) {
        AND_DEQUOTER_CHAINE_DONNEE();
        r.AND_VAR_TYPE = TYPE_NOM;
      }
      // A real computed is named by its expression when it is read.
      if (nombre == 1 && (r.AND_VAR_TYPE == TYPE_REEL || r.AND_VAR_TYPE == TYPE_REEL_D))
        noter_expression(texte_expression(), r.AND_VAR_TYPE == TYPE_REEL ? static_cast<double>(r.AND_VAR_REEL)
                                                                          : r.AND_VAR_REEL_D);
      AND_ECRITURE(CLASSE_FILE, n);
      if (r.AND_VAR_TYPE == TYPE_DEPASSEMENT) {
        fixer_message(MSG_TRAITEMENT);
        AND_INITIALISER_STRUCTURE(CLASSE_FILE, n);
        AND_TRAITEMENT_ERREUR(n, true, 4);
        statut = 1;
        break;
      }
    }
    AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_OPERANDE);
  }
  if (statut == 1) {
    // Drops the operands and counts left half-way, which the next expression would otherwise take
    // for its own.
    AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_OPERANDE);
    remettre_piles();
  }
}

void AND_ACTION_EXPRESSION(int n, int action, int& sommet, int& cote, int& statut) {
  ReaderState& r = reader();
  // Each action starts as successful; those that fail set statut to 1. The test after the switch
  // turns a failure or an overflow into an error report, so the cases themselves only set the
  // message.
  statut = 2;
  bool plein = false;
  bool vide = false;
  switch (action) {
    // A leading sign is treated as a subtraction from or an addition to zero: (-5) stores 0, then
    // 5, and reduces to 0-5. As the sign then ranks like any "-", (-2**2) gives -4.
    case 1: {
      const int type = r.AND_VAR_TYPE;
      const std::int32_t code = r.AND_VAR_ENTIER;
      const std::string texte(texte_terme());
      set_current_integer(0);
      AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
      // Writing the zero replaced the sign as current term, so it is restored for the shift that
      // follows. On overflow it is not, because the test after the switch looks for
      // TYPE_DEPASSEMENT.
      if (r.AND_VAR_TYPE != TYPE_DEPASSEMENT) {
        r.AND_VAR_TYPE = type;
        r.AND_VAR_ENTIER = code;
        fixer_texte_terme(texte);
      }
      break;
    }
    case 2:
      // Whether the name is a variable or a function is known only from the next term. Until then
      // it waits among the operands as an operator term that keeps its text, and the shift pushes
      // OP_NOM as well.
      r.AND_VAR_TYPE = TYPE_OPERATEUR;
      r.AND_VAR_ENTIER = OP_NOM;
      AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
      break;
    case 3: {
      int v = 0;
      // The name is followed by "(": its marker on the stack gives way to OP_FONCTION, pushed by
      // the coming shift. The name stays among the operands, below the arguments, for
      // AND_ACTION_FONCTION to find, and a new argument count is opened at 1.
      AND_DEPILER(r.pile_operateurs, v, vide);
      AND_SOMMET_PILE(r.pile_operateurs, sommet, vide);
      r.AND_VAR_ENTIER = OP_FONCTION;
      AND_EMPILER(r.pile_nombres, 1, plein);
      if (plein) {
        fixer_message(MSG_OPERANDES);
        AND_TRAITEMENT_DEPASSEMENT(0, 100 * CLASSE_LISTE + LISTE_OPERANDE);
      }
      break;
    }
    case 4:
      AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
      break;
    case 5: {
      int v = 0;
      // Done when a comma is reduced, not when it is read: in MAX(1,2) the ")" reduces the comma,
      // raising the count from 1 to 2, and then closes the call. The push takes the place just
      // freed, so it cannot overflow.
      AND_DEPILER(r.pile_nombres, v, vide);
      AND_EMPILER(r.pile_nombres, v + 1, plein);
      break;
    }
    case 6: {
      // The operation leaves its result as the current term, but the operator that caused the
      // reduction still has to be judged, hence this copy and its return afterwards.
      const int type = r.AND_VAR_TYPE;
      const std::int32_t code = r.AND_VAR_ENTIER;
      const std::string texte(texte_terme());
      AND_ACTION_OPERATION(sommet, statut);
      if (r.AND_VAR_TYPE != TYPE_DEPASSEMENT) {
        r.AND_VAR_TYPE = type;
        r.AND_VAR_ENTIER = code;
        fixer_texte_terme(texte);
      }
      break;
    }
    case 7: {
      // The name is followed by something other than "(", so it is a variable. That following term
      // is saved while the marker is read back and replaced by the variable's value.
      const int type = r.AND_VAR_TYPE;
      const std::int32_t code = r.AND_VAR_ENTIER;
      const std::string texte(texte_terme());
      statut = 1;
      AND_LECTURE(CLASSE_LISTE, LISTE_OPERANDE, -1);
      const std::string nom(texte_terme());
      // n also serves as the first directed-list entry searched: with n equal to 2, list entry 1
      // is not considered.
      const int index = nom.size() <= 16 ? chercher_variable(nom, n) : 0;
      if (index > 0) {
        AND_CONSULTER(CLASSE_LISTE, LISTE_VARIABLE, r.AND_POSITIONS_VARIABLES[static_cast<std::size_t>(index)]);
        if (r.AND_VAR_TYPE != TYPE_FIN_FILE) {
          AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
          if (r.AND_VAR_TYPE == TYPE_DEPASSEMENT) {
            statut = 2;
            break;
          }
          statut = 2;
          r.AND_VAR_TYPE = type;
          r.AND_VAR_ENTIER = code;
          fixer_texte_terme(texte);
          // The reduction that follows only removes the name marker and leaves cote alone, so the
          // side must be set here to say that an operand has been found.
          cote = 1;
          break;
        }
      }
      fixer_message(AND_NOM_VARIABLE(nom) + " : VARIABLE INCORRECTE DANS EXPRESSION");
      break;
    }
    case 8:
      // The ")" is not restored as in action 6, because the closing decision goes on to the next
      // term. The side is already 1, which is right for a result.
      AND_ACTION_FONCTION(statut);
      break;
    default:
      break;
  }
  // Overflow is tested first, as it arrives as a term type while statut may still be 2.
  if (r.AND_VAR_TYPE == TYPE_DEPASSEMENT) {
    fixer_message(MSG_OPERANDES);
    AND_TRAITEMENT_DEPASSEMENT(n, 4);
    statut = 1;
    AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_OPERANDE);
  } else if (statut == 1) {
    AND_INITIALISER_STRUCTURE(CLASSE_FILE, n);
    AND_TRAITEMENT_ERREUR(n, false, 4);
    AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_OPERANDE);
  }
}

void AND_ACTION_OPERATION(int sommet, int& statut) {
  ReaderState& r = reader();
  statut = 2;
  // The right operand was written last, so it comes out first; swapping these two lines would
  // reverse subtraction, division, power and concatenation.
  TermValue droite = take_operand();
  TermValue gauche = take_operand();
  const auto numerique_ou_chaine = [](int t) { return t >= TYPE_ENTIER && t <= TYPE_CHAINE && t != TYPE_NOM; };
  if (!numerique_ou_chaine(droite.type) || !numerique_ou_chaine(gauche.type)) {
    fixer_message(MSG_PRECEDENCE);
    statut = 1;
    return;
  }
  // Types are numbered in order of width, so the greater is the type of the result. For 2+3.5 that
  // is 2, real, and PTOPER gives operation 6. A string with an integer gives 5 and neither is
  // promoted, since concatenation needs the integer as it is.
  const int type = std::max(droite.type, gauche.type);
  r.AND_VAR_TYPE = type;
  r.AND_VAR_LONGUEUR = 0;
  if (droite.type != gauche.type && type != TYPE_CHAINE) {
    promouvoir(gauche, type);
    promouvoir(droite, type);
  }
  const int index = sommet >= 1 && sommet <= 22 ? PTPRE[sommet - 1] : 0;
  const int operation = index > 0 ? PTOPER[index - 1][type - 1] : 0;
  // Each refusal returns before the final write: both operands are then gone and no result takes
  // their place, and the caller reinitialises the list.
  auto refuser = [&](std::string_view message) {
    fixer_message(message);
    statut = 1;
  };
  // Widened to 64 bits so that the sum, difference or product of two 32-bit values is exact before
  // the range check. It also lets -2147483648 / -1 be computed as 2147483648 and refused.
  const std::int64_t a = gauche.ent;
  const std::int64_t b = droite.ent;
  switch (operation) {
    case 1:
    case 2:
    case 3: {
      const std::int64_t v = operation == 1 ? a + b : (operation == 2 ? a - b : a * b);
      if (!entier_valide(v)) return refuser(MSG_DEPASSEMENT_ENTIER);
      set_current_integer(static_cast<std::int32_t>(v));
      break;
    }
    case 4: {
      if (b == 0) return refuser(MSG_DIVISION_ZERO);
      // Exact quotient truncated toward zero.
      const std::int64_t v = a / b;
      if (!entier_valide(v)) return refuser(MSG_DEPASSEMENT_ENTIER);
      set_current_integer(static_cast<std::int32_t>(v));
      break;
    }
    case 5: {
      std::int32_t v = 0;
      if (!puissance_entiere(gauche.ent, droite.ent, v)) return refuser(MSG_DEPASSEMENT_ENTIER);
      set_current_integer(v);
      break;
    }
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: {
      const float x = gauche.ree;
      const float y = droite.ree;
      if (operation == 9 && y == 0.0f) return refuser(MSG_DIVISION_ZERO);
      float v = 0.0f;
      if (operation == 6) v = x + y;
      if (operation == 7) v = x - y;
      if (operation == 8) v = x * y;
      if (operation == 9) v = x / y;
      if (operation == 10) v = std::pow(x, y);
      if (!std::isfinite(v)) return refuser(MSG_NON_FINI);
      // Subtracting 5 brings codes 6 to 10 back to the 1 to 5 of operer, which repeats the
      // operation in double precision on the values as written. In 0.1+0.2 the reader thus keeps a
      // sum free of single-precision rounding.
      set_current_real(v, operer(operation - 5, gauche.as_written(), droite.as_written()));
      break;
    }
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: {
      const double x = gauche.red;
      const double y = droite.red;
      if (operation == 14 && y == 0.0) return refuser(MSG_DIVISION_ZERO);
      double v = 0.0;
      if (operation == 11) v = x + y;
      if (operation == 12) v = x - y;
      if (operation == 13) v = x * y;
      if (operation == 14) v = x / y;
      if (operation == 15) v = std::pow(x, y);
      if (!std::isfinite(v)) return refuser(MSG_NON_FINI);
      set_current_double(v, operer(operation - 10, gauche.as_written(), droite.as_written()));
      break;
    }
    case 16: {
      std::string texte;
      // Only the right operand may be an integer; an integer followed by a string is refused.
      if (gauche.type == TYPE_CHAINE && droite.type == TYPE_ENTIER) {
        texte = AND_CONCATENER_CHAINE_C_ENTIER(gauche.texte, droite.ent);
      } else if (gauche.type == TYPE_CHAINE && droite.type == TYPE_CHAINE) {
        texte = AND_CONCATENER_CHAINES_COTEES(gauche.texte, droite.texte);
      } else {
        return refuser(MSG_CONCATENATION);
      }
      // A string that no longer fits a term would lose its end.
      if (texte.size() > static_cast<std::size_t>(AND_LG_CHAINE)) return refuser(MSG_CONCATENATION);
      r.AND_VAR_TYPE = TYPE_CHAINE;
      fixer_texte_terme(texte);
      break;
    }
    default:
      // No operation for strings other than "+": refused rather than giving
      // an empty string.
      return refuser(MSG_CONCATENATION);
  }
  AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
}

// Computes the point at length l along a clothoid of parameter a, counted from the point where the
// radius is r, in axes placed at that starting point and along its tangent. a must be positive
// while r may have either sign. x and y are meaningful only when erreur is false.
void CLOTHO(double a, double r, double l, double& x, double& y, bool& erreur) {
  ReaderState& s = reader();
  if (a <= SEUIL_1E6 || std::fabs(r) <= SEUIL_1E6) {
    erreur = true;
    return;
  }
  // The last call is remembered, failure included, so asking for XCLOT and then YCLOT of the same
  // point sums the series once.
  if (a == s.clotho_a && r == s.clotho_r && l == s.clotho_l) {
    x = s.clotho_x;
    y = s.clotho_y;
    erreur = s.clotho_erreur;
    return;
  }
  s.clotho_a = a;
  s.clotho_r = r;
  s.clotho_l = l;
  const double racine_pi = std::sqrt(PI);
  // s0 is the arc length from the clothoid's origin to the starting point, and tau the tangent
  // angle there: a = 100 and r = 200 give s0 = 50 and tau = 0.125. A very short s0 is taken as 0,
  // so the start is then the origin itself.
  double s0 = a * a / r;
  if (std::fabs(s0) <= double(0.001f)) s0 = 0.0;
  const double tau = s0 / r / 2.0;
  const double c = std::cos(tau);
  const double sn = std::sin(tau);
  const double u1 = (s0 + l) / (a * racine_pi);
  const double u0 = s0 / (a * racine_pi);
  // First terms of the Fresnel cosine and sine series, taken between u0 and u1 and scaled by a
  // times the root of PI. With l = 0 both bounds are equal and the result is (0, 0).
  double gx = a * racine_pi * (u1 - u0);
  double gy = a * racine_pi * PI * (u1 * u1 * u1 - u0 * u0 * u0) / 6.0;
  double f = 1.0;
  int i = 1;
  for (; i <= 11; ++i) {
    if (i == 11) break;
    // f holds the factorial of 2i, built up from the previous turn: 2, then 24, then 720. The sine
    // term needs that of 2i+1, hence its last division.
    f = f * (2.0 * i - 1.0) * (2.0 * i);
    const double signe = (i % 2 == 0) ? 1.0 : -1.0;
    const double dx = a * racine_pi * signe * std::pow(PI_SUR_2, 2 * i) *
                      (std::pow(u1, 4 * i + 1) - std::pow(u0, 4 * i + 1)) / (4.0 * i + 1.0) / f;
    const double dy = a * racine_pi * signe * std::pow(PI_SUR_2, 2 * i + 1) *
                      (std::pow(u1, 4 * i + 3) - std::pow(u0, 4 * i + 3)) / (4.0 * i + 3.0) / f / (2.0 * i + 1.0);
    gx += dx;
    gy += dy;
    if (std::sqrt(dx * dx + dy * dy) < double(1e-6f)) break;
  }
  // The loop leaves early once a term is shorter than the threshold; reaching 11 means that ten
  // terms were not enough.
  const bool echec = i == 11 || !std::isfinite(gx) || !std::isfinite(gy);
  s.clotho_erreur = echec;
  // Turns the difference by -tau, so that the tangent at the starting point lies along the x axis.
  s.clotho_x = c * gx + sn * gy;
  s.clotho_y = -sn * gx + c * gy;
  erreur = echec;
  if (!echec) {
    x = s.clotho_x;
    y = s.clotho_y;
  }
}

namespace {

// The arguments of one function call, promoted to the call's type.
struct Appel {
  // A reference to the array of AND_ACTION_FONCTION, valid only for the duration of the call.
  const std::array<TermValue, 100>& arguments;
  int type;           // the greatest argument type, the result's type
  int variable_cptr;  // the directed-list variable a quoted argument names, 0 none
  const TermValue& x() const { return arguments[0]; }
  bool reel() const { return type == TYPE_REEL; }
  // Argument i (from 0) widened to double precision.
  double large(std::size_t i) const {
    // Anything not real is read as double, so an integer call must be handled before this is used,
    // as fonction_ent and fonction_dble do.
    return reel() ? static_cast<double>(arguments[i].ree) : arguments[i].red;
  }
};

// Evaluates a function on the current term; false when refused.
using Routine = bool (*)(const Appel&);

// The function of one argument in single or in double precision.
// The function is also taken of the argument as written, in double
// precision: the value the result has on the numbers as written.
template <class Simple, class Double>
bool en_precision(const Appel& a, Simple simple, Double dbl) {
  // The written value never causes a refusal: if it is unknown or its result is not finite, NaN is
  // recorded. Only the result in the call's own type is checked, by AND_ACTION_FONCTION.
  const double ecrite = a.x().as_written();
  const double e = std::isfinite(ecrite) ? dbl(ecrite) : ecrite;
  const double ecrit = std::isfinite(e) ? e : std::numeric_limits<double>::quiet_NaN();
  a.reel() ? set_current_real(simple(a.x().ree), ecrit) : set_current_double(dbl(a.x().red), ecrit);
  return true;
}

bool fonction_sin(const Appel& a) {
  return en_precision(a, [](float x) { return std::sin(x); }, [](double x) { return std::sin(x); });
}
bool fonction_cos(const Appel& a) {
  return en_precision(a, [](float x) { return std::cos(x); }, [](double x) { return std::cos(x); });
}
bool fonction_atan(const Appel& a) {
  return en_precision(a, [](float x) { return std::atan(x); }, [](double x) { return std::atan(x); });
}
bool fonction_exp(const Appel& a) {
  return en_precision(a, [](float x) { return std::exp(x); }, [](double x) { return std::exp(x); });
}

// Refused at the right angle.
bool fonction_tan(const Appel& a) {
  const bool permis = a.reel() ? std::fabs(a.x().ree - 1.5707964f) > 1e-6f : std::fabs(a.x().red - PI_SUR_2) > 1e-10;
  return permis && en_precision(a, [](float x) { return std::tan(x); }, [](double x) { return std::tan(x); });
}

// Refused outside -1 to 1.
bool dans_un(const Appel& a) { return a.reel() ? std::fabs(a.x().ree) <= 1.0f : std::fabs(a.x().red) <= 1.0; }
bool fonction_asin(const Appel& a) {
  return dans_un(a) && en_precision(a, [](float x) { return std::asin(x); }, [](double x) { return std::asin(x); });
}
bool fonction_acos(const Appel& a) {
  return dans_un(a) && en_precision(a, [](float x) { return std::acos(x); }, [](double x) { return std::acos(x); });
}

// Refused near zero.
bool fonction_log(const Appel& a) {
  // The absolute value lets a negative argument pass here; its logarithm is NaN, which
  // AND_ACTION_FONCTION then refuses.
  const bool permis = a.reel() ? std::fabs(a.x().ree) > 1e-6f : std::fabs(a.x().red) > 1e-10;
  return permis && en_precision(a, [](float x) { return std::log(x); }, [](double x) { return std::log(x); });
}

bool fonction_abs(const Appel& a) {
  if (a.type != TYPE_ENTIER)
    return en_precision(a, [](float x) { return std::fabs(x); }, [](double x) { return std::fabs(x); });
  // The opposite of the smallest integer, 2147483648, does not fit 32 bits.
  if (a.x().ent == std::numeric_limits<std::int32_t>::min()) return false;
  set_current_integer(a.x().ent < 0 ? -a.x().ent : a.x().ent);
  return true;
}

// Truncated toward zero; refused out of the integer range.
bool fonction_ent(const Appel& a) {
  std::int32_t entier = a.x().ent;
  if (a.type != TYPE_ENTIER && !tronquer(a.large(0), entier)) return false;
  set_current_integer(entier);
  return true;
}

bool fonction_reel(const Appel& a) {
  if (a.type == TYPE_ENTIER) {
    set_current_real(static_cast<float>(a.x().ent), static_cast<double>(a.x().ent));
  } else if (a.reel()) {
    set_current_real(a.x().ree, a.x().ecrit);
  } else {
    // A double whose conversion to single precision is not finite is refused here, before it
    // becomes the current term.
    if (!std::isfinite(vers_reel(a.x().red))) return false;
    set_current_real(vers_reel(a.x().red), a.x().as_written());
  }
  return true;
}

// A real made double keeps the value it was written as: single precision
// has already changed it.
bool fonction_dble(const Appel& a) {
  set_current_double(a.type == TYPE_ENTIER ? static_cast<double>(a.x().ent) : a.large(0), a.x().as_written());
  return true;
}

// One coordinate of the clothoid point (a, r, l): the first for XCLOT, the
// second for YCLOT.
bool clothoide(const Appel& a, bool abscisse) {
  const double parametre = a.large(0);
  const double rayon = a.large(1);
  // Written as a negated condition so that NaN is refused too, since every comparison with it is
  // false.
  if (!(parametre > SEUIL_1E6 && std::fabs(rayon) > SEUIL_1E6)) return false;
  double cx = 0.0, cy = 0.0;
  bool erreur = true;
  CLOTHO(parametre, rayon, a.large(2), cx, cy, erreur);
  if (erreur) return false;
  const double v = abscisse ? cx : cy;
  a.reel() ? set_current_real(vers_reel(v)) : set_current_double(v);
  return true;
}
bool fonction_xclot(const Appel& a) { return clothoide(a, true); }
bool fonction_yclot(const Appel& a) { return clothoide(a, false); }

// The number of values the named directed-list variable has taken.
bool fonction_cptr(const Appel& a) {
  // The index was found by AND_ACTION_FONCTION while taking the quoted argument; 0 means that no
  // active list variable has that name.
  if (a.variable_cptr <= 0) return false;
  set_current_integer(reader().AND_NB_AFFECTATIONS[static_cast<std::size_t>(a.variable_cptr)]);
  return true;
}

// The greater (max) or smaller of the two arguments, in their type.
bool extremum(const Appel& a, bool max) {
  const TermValue& x = a.arguments[0];
  const TermValue& y = a.arguments[1];
  if (a.type == TYPE_ENTIER) {
    set_current_integer(max ? std::max(x.ent, y.ent) : std::min(x.ent, y.ent));
  } else if (a.reel()) {
    // On equal values the first argument is kept. The choice is made on the computed values, and
    // the written value follows the argument chosen.
    const bool premier = max ? !(x.ree < y.ree) : !(y.ree < x.ree);
    set_current_real(premier ? x.ree : y.ree, (premier ? x : y).ecrit);
  } else {
    const bool premier = max ? !(x.red < y.red) : !(y.red < x.red);
    set_current_double(premier ? x.red : y.red, (premier ? x : y).as_written());
  }
  return true;
}
bool fonction_max(const Appel& a) { return extremum(a, true); }
bool fonction_min(const Appel& a) { return extremum(a, false); }

// One function of the data language: its name (NOMFON), its number of
// arguments (NBARGT), the argument types it accepts (integer, real, double,
// name, string, in the order of the term types) and its evaluation.
struct Fonction {
  std::string_view nom;
  int nombre_arguments;
  std::array<bool, 5> types;
  Routine routine;
};

// These masks are indexed by type minus 1. The functions using REELS never see integers, which is
// why their routines may treat "not real" as double.
constexpr std::array<bool, 5> REELS = {false, true, true, false, false};
constexpr std::array<bool, 5> NOMBRES = {true, true, true, false, false};
constexpr std::array<bool, 5> CHAINE = {false, false, false, false, true};

// The functions of the language, function index 1 to 17.
constexpr Fonction FONCTIONS[] = {
    {"SIN", 1, REELS, fonction_sin},     {"COS", 1, REELS, fonction_cos},     {"TAN", 1, REELS, fonction_tan},
    {"ASIN", 1, REELS, fonction_asin},   {"ACOS", 1, REELS, fonction_acos},   {"ATAN", 1, REELS, fonction_atan},
    {"LOG", 1, REELS, fonction_log},     {"EXP", 1, REELS, fonction_exp},     {"ABS", 1, NOMBRES, fonction_abs},
    {"ENT", 1, NOMBRES, fonction_ent},   {"REEL", 1, NOMBRES, fonction_reel}, {"DBLE", 1, NOMBRES, fonction_dble},
    {"XCLOT", 3, REELS, fonction_xclot}, {"YCLOT", 3, REELS, fonction_yclot}, {"CPTR", 1, CHAINE, fonction_cptr},
    {"MAX", 2, NOMBRES, fonction_max},   {"MIN", 2, NOMBRES, fonction_min},
};

}  // namespace

void AND_ACTION_FONCTION(int& statut) {
  ReaderState& r = reader();
  statut = 2;
  int nombre = 0;
  bool vide = false;
  // Removes the count opened by action 3 and raised by the commas, so that the enclosing list or
  // call finds its own count on top again.
  AND_DEPILER(r.pile_nombres, nombre, vide);
  std::array<TermValue, 100> arguments{};
  int type_max = 0;
  int type_min = 99;
  int variable_cptr = 0;
  // Keeps the index within the array and makes sure that the list holds at least that many terms
  // before any is taken.
  bool arguments_valides = nombre >= 1 && nombre <= 100 && nombre < AND_NB_TERMES(CLASSE_LISTE, LISTE_OPERANDE) + 1;
  if (arguments_valides) {
    // Arguments come out last first, so they are stored backwards: for MAX(1,2), 2 goes to index 1
    // and then 1 to index 0.
    for (int i = nombre - 1; i >= 0; --i) {
      TermValue& o = arguments[static_cast<std::size_t>(i)];
      o = take_operand();
      if (o.type == TYPE_CHAINE) {
        const std::string cotee = o.texte;
        fixer_texte_terme(cotee);
        AND_DEQUOTER_CHAINE_DONNEE();
        const std::string cle = AND_NOM_VARIABLE(text::upper(texte_terme()));
        for (int k = 1; k <= r.AND_NIVEAU_LISTE - 1 && k <= 9; ++k)
          if (text::same(r.AND_NOMS_VARIABLES[static_cast<std::size_t>(k)], cle)) {
            variable_cptr = k;
            break;
          }
      } else if (o.type < TYPE_ENTIER || o.type > TYPE_REEL_D) {
        // The loop goes on after a bad argument, so that all of them are removed and the
        // function's name is the next term at the end of the list.
        arguments_valides = false;
      }
      type_max = std::max(type_max, o.type);
      type_min = std::min(type_min, o.type);
    }
  }
  // MAX(1,2.5) has types 1 and 2, so 1 becomes 1.0 and the call is evaluated in single precision.
  if (arguments_valides && type_max != type_min && type_max != TYPE_CHAINE)
    for (int i = 0; i < nombre; ++i) promouvoir(arguments[static_cast<std::size_t>(i)], type_max);

  // The name marker.
  AND_LECTURE(CLASSE_LISTE, LISTE_OPERANDE, -1);
  const std::string nom(texte_terme());
  const Fonction* fonction = nullptr;
  if (r.AND_VAR_TYPE == TYPE_OPERATEUR && nom.size() <= 16) {
    const std::string cle = AND_NOM_VARIABLE(text::upper(nom));
    for (const Fonction& f : FONCTIONS)
      if (text::same(f.nom, cle)) fonction = &f;
  }

  // Failure is assumed until a routine has delivered an acceptable result.
  statut = 1;
  bool fait = false;
  // The bounds on type_max come before the mask because it indexes the mask. The number of
  // arguments must match too, as the routines read fixed positions without checking them.
  if (fonction != nullptr && arguments_valides && nombre == fonction->nombre_arguments && type_max >= 1 &&
      type_max <= 5 && fonction->types[static_cast<std::size_t>(type_max - 1)] &&
      (type_min == type_max || type_max != TYPE_CHAINE)) {
    r.AND_VAR_TYPE = type_max;
    r.AND_VAR_LONGUEUR = 0;
    fait = fonction->routine(Appel{arguments, type_max, variable_cptr});
    // A result that is not a finite number (logarithm of a negative value,
    // overflow) is refused rather than passed on to the data.
    if (fait && r.AND_VAR_TYPE == TYPE_REEL && !std::isfinite(r.AND_VAR_REEL)) fait = false;
    if (fait && r.AND_VAR_TYPE == TYPE_REEL_D && !std::isfinite(r.AND_VAR_REEL_D)) fait = false;
  }
  if (fait) {
    statut = 2;
    // The result takes the place of the name and its arguments as a single operand. An overflow
    // here is left in AND_VAR_TYPE for AND_ACTION_EXPRESSION to report.
    AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
    return;
  }
  if (fonction == nullptr) {
    fixer_message(" FONCTION " + AND_NOM_VARIABLE(nom) + " NON DEFINIE");
  } else {
    fixer_message(" ARGUMENT(S) DE " + AND_NOM_VARIABLE(fonction->nom) +
                      " INCORRECT(S) (TYPE ,NOMBRE OU VALEUR)");
  }
}

}  // namespace kvo
