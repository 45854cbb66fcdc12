/*
 * Turns the terms of source 1 into values in FILE 1, one syntactic unit at a time. A unit is an
 * assignment of a global variable, a nested directed list, a term list, or a term copied as it is.
 * Methods talk through the shared reader state: each read replaces the current term, which the
 * tests, the tables and the writes then use, so the order of reads matters. The term-list analysis
 * stacks operands at the tail of FILE n, and once the list ends a generator takes them back and
 * writes a compact series or repetition. A directed list is first acquired whole into one PREFILE
 * per level, then replayed by a stack of levels, reusing the term-list analysis on each PREFILE.
 */
#include "input/language.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/format.h"
#include "core/text.h"
#include "input/expression.h"
#include "input/lxs.h"
#include "input/reader_state.h"
#include "input/term_store.h"
#include "input/term_text.h"
#include "input/term_value.h"

namespace kvo {

namespace {

constexpr int ACTION_PRENDRE = 3;
constexpr int ACTION_FINIR = 5;
constexpr int ACTION_ERREUR = 6;
constexpr int ACTION_SIGNE_OU_EXPRESSION = 10;

// Column of an operator term by code 1 to 22 ("+" "-" 1, "A" 2, "REP" 3,
// "DIV" 4, "INC" 5, "*" 6, "(" 7, ")" 8, others 10); stays in step with the
// columns of TABPRE_LANGAGE and the operator codes.
constexpr int PTCOL_LANGAGE[22] = {1, 1, 6, 7, 8, 10, 10, 10, 10, 10, 10, 10, 10, 2, 3, 5, 4, 10, 10, 10, 10, 10};

// Row of the pending operator by code 1 to 22 (21 start 1, "A" 2, "REP" 3,
// "INC" "DIV" 18 4, "*" 5); stays in step with the rows of TABPRE_LANGAGE.
constexpr int PTLIG_LANGAGE[22] = {0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4, 4, 4, 0, 0, 1, 0};

// Action by row (5), side (1 after an operand, 2 operand expected) and column
// (10): 3 take, 5 end, 6 error, 10 sign or expression. Stays in step with
// PTCOL_LANGAGE and PTLIG_LANGAGE.
constexpr int TABPRE_LANGAGE[5][2][10] = {
    {{5, 3, 3, 6, 6, 3, 5, 6, 5, 5}, {10, 6, 6, 6, 6, 6, 10, 6, 3, 5}},  // start
    {{5, 6, 6, 3, 3, 6, 5, 6, 5, 5}, {10, 6, 6, 6, 6, 6, 10, 6, 3, 6}},  // after "A"
    {{6, 6, 6, 6, 3, 6, 6, 6, 6, 6}, {10, 6, 6, 6, 6, 6, 10, 6, 3, 6}},  // after "REP"
    {{5, 6, 6, 6, 6, 6, 5, 6, 5, 5}, {10, 6, 6, 6, 6, 6, 10, 6, 3, 6}},  // after "INC" "DIV"
    {{5, 6, 6, 6, 6, 6, 5, 6, 5, 5}, {10, 6, 6, 6, 6, 6, 10, 6, 3, 6}},  // after "*"
};

// Next state of the directed-list acquisition when a value is read, by state
// 1 to 9; stays in step with the states of AND_ACQUISITION_LISTE_DIRIGEE.
constexpr int PRECED[9] = {6, 6, 8, 6, 9, 6, 6, 8, 9};
// The first text serves the ordinary refusals of the directed-list acquisition, the second only a
// nesting deeper than 10 levels.
constexpr std::string_view MESSAG[2] = {" LISTE DIRIGEE : DERNIER TERME LU INCORRECT",
                                        " LISTE_DIRIGEE : NOMBRE MAXI NIVEAUX DEPASSE"};

constexpr std::string_view MSG_SYNTAXE_AFFECTATION = " ERREUR SYNTAXIQUE DANS AFFECTATION";
constexpr std::string_view MSG_PRECEDENCE_LANGAGE = " ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR";
constexpr std::string_view MSG_INCREMENTATION = " PARAMETRES INCREMENTATION INCORRECTS";

// Both thresholds are single-precision constants widened to double, so they differ slightly from
// the double literals 1e-4 and 1e-6; writing them as plain doubles would move the borderline
// cases.
const double TOLERANCE = double(1e-4f);
const double PAS_MINI = double(1e-6f);
// Kept as a double so that a computed count is compared before it is cast to int; a huge interval
// is then refused rather than overflowing the cast.
constexpr double NB_MAXI_VALEURS = 100000.0;

ReaderState& R() { return reader(); }

// Class 0 is returned for a type outside 1 to 15, which keeps the table index in range.
int classe_terme_langage() {
  const int t = R().AND_VAR_TYPE;
  return t >= 1 && t <= 15 ? R().AND_CLASSE_TERME[static_cast<std::size_t>(t)] : 0;
}

// The type must be tested along with the code, because AND_VAR_ENTIER also holds the value of an
// integer term: the number 3 would otherwise pass for the operator of code 3.
bool operateur(int code) { return R().AND_VAR_TYPE == TYPE_OPERATEUR && R().AND_VAR_ENTIER == code; }

bool est_nombre_langage() {
  const int t = R().AND_VAR_TYPE;
  return t >= 1 && t <= 15 && R().AND_TYPE_OPERANDE[static_cast<std::size_t>(t)] == OPERANDE_NOMBRE;
}

// Reads the tail term of FILE n.
TermValue prendre(int n) {
  // Each call takes the last term off, so successive calls give the operands in reverse order of
  // writing. After "1 A 9 INC 4" they come as 4, 9, 1.
  AND_LECTURE(CLASSE_FILE, n, -1);
  return current_term_value();
}

// Parks a term on LISTE 3 and takes it back.
bool garer(const TermValue& x) {
  // The write signals a full list by changing the current term's type to TYPE_DEPASSEMENT, so the
  // test must directly follow it. take_operand gives the parked terms back, last parked first.
  set_current_term(x);
  AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
  return R().AND_VAR_TYPE != TYPE_DEPASSEMENT;
}

bool numerique(const TermValue& x) { return x.type >= TYPE_ENTIER && x.type <= TYPE_REEL_D; }

// Writes a term to FILE n; false when it overflowed.
bool ecrire(int n, const TermValue& x, bool debordement_possible, bool& debordement) {
  // debordement is only ever set here, not cleared, so callers reset it before their first write.
  // It tells a full FILE apart from wrong parameters when the error is reported.
  set_current_term(x);
  AND_ECRITURE(CLASSE_FILE, n);
  if (R().AND_VAR_TYPE == TYPE_DEPASSEMENT && debordement_possible) {
    debordement = true;
    return false;
  }
  return true;
}

// A mark term (repetition or series) of count compte.
TermValue marque(int type, int compte) {
  TermValue m;
  m.type = type;
  m.ent = compte;
  return m;
}

// A number of the given type holding a value computed in double precision;
// false when the value does not fit that type.
bool valeur_typee(int type, double v, TermValue& x) {
  // An integer is truncated toward zero (2.9 gives 2, -2.9 gives -2), and its range is checked
  // before the cast, which would be undefined outside it. A real is tested after narrowing, since
  // a finite double can become infinite in single precision. On false, x must not be used as a
  // value.
  x = TermValue{};
  x.type = type;
  if (!std::isfinite(v)) return false;
  if (type == TYPE_ENTIER) {
    const double t = std::trunc(v);
    if (t < -2147483648.0 || t > 2147483647.0) return false;
    x.ent = static_cast<std::int32_t>(t);
  } else if (type == TYPE_REEL) {
    x.ree = vers_reel(v);
    if (!std::isfinite(x.ree)) return false;
  } else {
    x.red = v;
  }
  return true;
}

// Writes a series (when m > 0) from start by step, then the last term.
bool ecrire_serie(int n, int m, const TermValue& debut, const TermValue& pas, const TermValue& fin, bool& debordement) {
  // m counts the values strictly between the start and the last one. "1 A 5" gives m = 3, written
  // as mark 3, start 1, step 1, last 5. With m = 0 neither mark nor step is written, only the two
  // ends. The last value is written explicitly, so rounding in the step does not shift it.
  if (m > 0 && !ecrire(n, marque(TYPE_SERIE, m), true, debordement)) return false;
  if (!ecrire(n, debut, true, debordement)) return false;
  if (m > 0 && !ecrire(n, pas, true, debordement)) return false;
  return ecrire(n, fin, true, debordement);
}

// Writes the series from the start and end parked on LISTE 3 (the start on
// top), by the step.
bool ecrire_serie_garee(int n, int m, const TermValue& pas, bool& debordement) {
  // The two takes must stay separate statements in this order, since the start lies on top of the
  // end.
  const TermValue debut = take_operand();
  const TermValue fin = take_operand();
  return ecrire_serie(n, m, debut, pas, fin, debordement);
}

// Takes the ends of an interval from FILE n, the end first, and parks both
// on LISTE 3, the start on top; false when they are not two numbers of one
// type or LISTE 3 is full.
bool prendre_bornes(int n, TermValue& debut, TermValue& fin) {
  // Mixed types such as an integer start and a real end are refused. A false return can leave an
  // end on LISTE 3; AND_ACTION_LISTE_TERMES empties that list on failure.
  fin = prendre(n);
  if (!garer(fin)) return false;
  debut = prendre(n);
  if (debut.type != fin.type || !numerique(debut)) return false;
  return garer(debut);
}

// Columns 8 to 10 gather the terms by nature: 8 lexical error, 9 number, 10 whatever has no column
// of its own, which ends a list after an operand.
int colonne_liste() {
  const ReaderState& r = R();
  if (r.AND_VAR_TYPE == TYPE_OPERATEUR) {
    return operator_index(PTCOL_LANGAGE, r.AND_VAR_ENTIER, 10);
  }
  if (r.AND_VAR_TYPE >= TYPE_ENTIER && r.AND_VAR_TYPE <= TYPE_REEL_D) return 9;
  if (classe_terme_langage() == CLASSE_ERREUR) return 8;
  return 10;
}

// Looks a global variable up by its upper-case name; its number or 0.
int variable_globale(const std::string& cle) {
  // Entries 0 to 9 of the name table belong to the levels of a directed list, so global variable i
  // sits at entry i + 9. The search stops at AND_NB_VARIABLES: a name stored by an assignment that
  // later failed is not found.
  const ReaderState& r = R();
  for (int i = 1; i <= r.AND_NB_VARIABLES && static_cast<std::size_t>(i + 9) < r.AND_NOMS_VARIABLES.size(); ++i)
    if (text::same(r.AND_NOMS_VARIABLES[static_cast<std::size_t>(i + 9)], cle)) return i;
  return 0;
}

}  // namespace

// After "<", a name opens an assignment and another term opens a directed list. In the directed
// and term-list cases the term read to decide is put back, because the analyser called next reads
// it again. A lexical error or a term of another class goes unchanged to FILE 1 for the reader of
// that file.
void AND_ANALYSE_UNITE_SYNTAXIQUE() {
  AND_INITIALISER_STRUCTURE(CLASSE_PREFILE, 1);
  AND_LECTURE(CLASSE_SOURCE, 1, 1);
  if (operateur(OP_INFERIEUR)) {
    AND_LECTURE(CLASSE_SOURCE, 1, 1);
    if (R().AND_VAR_TYPE == TYPE_NOM) {
      AND_ANALYSE_AFFECTATION();
    } else if (classe_terme_langage() == CLASSE_ERREUR) {
      AND_ECRITURE(CLASSE_FILE, 1);
    } else {
      AND_RECONSULTER(CLASSE_SOURCE, 1);
      bool erreur = false;
      AND_ACQUISITION_LISTE_DIRIGEE(erreur);
      if (!erreur) AND_EVALUATION_LISTE_DIRIGEE();
    }
    return;
  }
  if (classe_terme_langage() == CLASSE_VALEUR || R().AND_VAR_TYPE == TYPE_OPERATEUR) {
    AND_RECONSULTER(CLASSE_SOURCE, 1);
    int statut = 0;
    AND_ANALYSE_LISTE_TERMES(CLASSE_SOURCE, 1, statut);
    return;
  }
  AND_ECRITURE(CLASSE_FILE, 1);
}

// Handles "< NAME = term >" from the name on. The steps are ordered so that the variable becomes
// visible, or changes value, only after the closing ">" has been read.
void AND_ANALYSE_AFFECTATION() {
  ReaderState& r = R();
  fixer_message(MSG_SYNTAXE_AFFECTATION);
  bool garder = false;
  // garder is captured by reference, so echec passes on the value it has at the moment of the
  // call, not its initial false.
  auto echec = [&]() { AND_TRAITEMENT_ERREUR(1, garder, 5); };
  if (r.AND_VAR_LONGUEUR > 16) {
    fixer_message(" ERREUR AFFECTATION : LONGUEUR DE VARIABLE INCORRECTE");
    return echec();
  }
  const std::string cle = AND_NOM_VARIABLE(text::upper(texte_terme()));
  int index = variable_globale(cle);
  // A new name takes the next entry but AND_NB_VARIABLES is not raised yet; if the assignment
  // fails, the next new name simply reuses the entry.
  if (index == 0) {
    index = r.AND_NB_VARIABLES + 1;
    if (index > NB_MAXI_VARIABLES_GLOBALES) {
      fixer_message(" ERREUR AFFECTATION : NOMBRE VARIABLES >  NB_MAXI_VARIABLES_GLOBALES");
      return echec();
    }
    const auto entree = static_cast<std::size_t>(index + 9);
    if (r.AND_NOMS_VARIABLES.size() <= entree) r.AND_NOMS_VARIABLES.resize(entree + 1);
    r.AND_NOMS_VARIABLES[entree] = cle;
  }
  AND_LECTURE(CLASSE_SOURCE, 1, 1);
  if (!operateur(OP_EGAL)) {
    garder = classe_terme_langage() == CLASSE_ERREUR;
    fixer_message(MSG_SYNTAXE_AFFECTATION);
    return echec();
  }
  int statut = 0;
  AND_ANALYSE_LISTE_TERMES(CLASSE_SOURCE, 1, statut);
  // Only one value can be assigned: "1 A 3" or an expression list of several values gives statut
  // 3, and the values already in FILE 1 are removed before the error is written there.
  if (statut == 3) {
    AND_INITIALISER_STRUCTURE(CLASSE_FILE, 1);
    fixer_message(MSG_SYNTAXE_AFFECTATION);
    return echec();
  }
  if (statut == 1) return echec();
  AND_LECTURE(CLASSE_FILE, 1, 1);
  if (!est_nombre_langage()) {
    fixer_message(" ERREUR AFFECTATION : TERME AFFECTE NON NUMERIQUE");
    return echec();
  }
  // The value is appended even when the variable already exists. Reassigning therefore consumes a
  // further place in LISTE_VARIABLE, which is why the limit below counts assignments and not
  // names.
  AND_ECRITURE(CLASSE_LISTE, LISTE_VARIABLE);
  if (r.AND_VAR_TYPE == TYPE_DEPASSEMENT) {
    garder = true;
    fixer_message(MSG_SYNTAXE_AFFECTATION);
    return echec();
  }
  AND_LECTURE(CLASSE_SOURCE, 1, 1);
  if (!operateur(OP_SUPERIEUR)) {
    garder = classe_terme_langage() == CLASSE_ERREUR;
    fixer_message(MSG_SYNTAXE_AFFECTATION);
    return echec();
  }
  if (AND_NB_TERMES(CLASSE_LISTE, LISTE_VARIABLE) > NB_MAXI_VARIABLES_GLOBALES) {
    fixer_message(" ERREUR AFFECTATION : NOMBRE AFFECTATIONS >  NB_MAXI_VARIABLES_GLOBALES");
    return echec();
  }
  // Recording the new tail position is what puts the value in force; up to this line an existing
  // variable still points to its former value.
  r.AND_POSITIONS_VARIABLES[static_cast<std::size_t>(index + 9)] = AND_NB_TERMES(CLASSE_LISTE, LISTE_VARIABLE);
  r.AND_NB_VARIABLES = std::max(r.AND_NB_VARIABLES, index);
}

// The row comes from the pending operator, the column from the current term, so the result is only
// valid for the term read last.
int AND_PRECEDENCE_LISTE_TERMES(int cote, int attente) {
  return precedence_entry(TABPRE_LANGAGE, operator_index(PTLIG_LANGAGE, attente, 0), cote, colonne_liste(), ACTION_ERREUR);
}

// One pending operator is enough, as operands wait in FILE n. In "1 A 9 INC 4", INC replaces A as
// the pending code, and the generator run at the end finds 1, 9 and 4 at the tail. cote changes to
// 1 after an operand and back to 2 after an operator.
void AND_ANALYSE_LISTE_TERMES(int c, int n, int& statut) {
  ReaderState& r = R();
  int cote = 2;
  int attente = OP_DEBUT;
  statut = 2;
  bool erreur_propre = false;
  AND_CONSULTER(c, n, 0);
  for (;;) {
    const int action = AND_PRECEDENCE_LISTE_TERMES(cote, attente);
    if (action == ACTION_PRENDRE) {
      if (r.AND_VAR_TYPE == TYPE_OPERATEUR) {
        // REP is only accepted when INC follows, and the pair gets its own code: "10 REP 3 INC 2"
        // must run the repetition with a step, not the range by step that INC alone means after A.
        attente = (r.AND_VAR_ENTIER == OP_INC && attente == OP_REP) ? OP_REP_INC : r.AND_VAR_ENTIER;
        cote = 2;
        AND_CONSULTER(c, n, 0);
      } else {
        cote = 1;
        AND_ACTION_OPERANDE(n, statut);
        if (statut == 1) break;
        AND_CONSULTER(c, n, 0);
      }
    } else if (action == ACTION_SIGNE_OU_EXPRESSION) {
      // The signed number becomes the current term and nothing new is read: the next turn of the
      // loop sees a plain number on the same side and takes it.
      if (operateur(OP_PLUS) || operateur(OP_MOINS)) {
        AND_MUTATION_OPERANDE(c, n, statut);
        if (statut == 1) break;
      } else {
        int statut_expression = 0;
        AND_ANALYSE_LISTE_EXPRESSIONS(c, n, statut_expression);
        if (statut_expression == 1) {
          statut = 1;
          break;
        }
        // Several values can only form a whole list. At the start they are already in FILE n, so
        // the analysis ends there; after an operator, as in "1 A" followed by such a list, they
        // cannot serve as one operand.
        if (statut_expression == 3) {
          if (attente == OP_DEBUT) {
            statut = 3;
            return;
          }
          fixer_message(MSG_PRECEDENCE_LANGAGE);
          erreur_propre = true;
          statut = 1;
          break;
        }
        // The single result is taken back off FILE n to become the current term, and the next turn
        // writes it as an operand like any other. Without this it would stand twice in the file.
        AND_LECTURE(CLASSE_FILE, n, -1);
      }
    } else if (action == ACTION_FINIR) {
      // After an operand, the term that ended the list belongs to what follows and is put back.
      // When an operand was still expected, the ending term is itself the unit and is written
      // below; this is how the ">" closing a level reaches FILE k during the evaluation of a
      // directed list.
      if (cote == 1) {
        if (c == CLASSE_SOURCE || c == CLASSE_PREFILE) AND_RECONSULTER(c, n);
      }
      if (attente != OP_DEBUT) {
        AND_ACTION_LISTE_TERMES(n, attente, statut);
      } else if (cote == 2) {
        AND_ACTION_OPERANDE(n, statut);
      }
      break;
    } else {
      if (classe_terme_langage() == CLASSE_ERREUR) {
        fixer_message(" ERREUR DANS ANALYSE LISTE TERMES ( TERME , INCREMENTATEUR OU  REPETITEUR)");
      } else {
        fixer_message(MSG_PRECEDENCE_LANGAGE);
      }
      erreur_propre = true;
      statut = 1;
      break;
    }
  }
  // Only errors found by this method are reported here; the methods it calls have already written
  // theirs, and clearing FILE n again would erase them.
  if (erreur_propre) {
    const bool garder = classe_terme_langage() == CLASSE_ERREUR;
    AND_INITIALISER_STRUCTURE(CLASSE_FILE, n);
    AND_TRAITEMENT_ERREUR(n, garder, 3);
  }
}

void AND_MUTATION_OPERANDE(int c, int n, int& statut) {
  ReaderState& r = R();
  const int signe = operateur(OP_MOINS) ? -1 : 1;
  AND_CONSULTER(c, n, 0);
  // A real that cannot be decoded (1E38 beyond single precision) keeps its
  // own text, which names the faulty word, as it does without the sign. An
  // integer out of range keeps the sign's message.
  const bool operande_en_erreur = r.AND_VAR_TYPE == TYPE_ERREUR_LEXICALE &&
                                  (r.AND_VAR_ENTIER == TYPE_REEL || r.AND_VAR_ENTIER == TYPE_REEL_D);
  // The stored text lacks the sign, so its length is set to 0; AND_ERREUR_LISTE_DIRIGEE, for one,
  // formats a term anew when it finds that length.
  if (!operande_en_erreur) r.AND_VAR_LONGUEUR = 0;
  if (r.AND_VAR_TYPE == TYPE_ENTIER) {
    // Decoded integers lie within -2147483647 to 2147483647: the sign keeps
    // them in range.
    const std::int64_t v = static_cast<std::int64_t>(r.AND_VAR_ENTIER) * signe;
    r.AND_VAR_ENTIER = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -2147483647LL, 2147483647LL));
  } else if (r.AND_VAR_TYPE == TYPE_REEL) {
    // The value and its written counterpart change sign together, otherwise the same term would
    // carry two opposite numbers.
    r.AND_VAR_REEL = r.AND_VAR_REEL * static_cast<float>(signe);
    r.AND_VAR_REEL_ECRIT = r.AND_VAR_REEL_ECRIT * signe;
  } else if (r.AND_VAR_TYPE == TYPE_REEL_D) {
    r.AND_VAR_REEL_D = r.AND_VAR_REEL_D * signe;
    r.AND_VAR_REEL_ECRIT = r.AND_VAR_REEL_ECRIT * signe;
  } else if (operande_en_erreur) {
    AND_INITIALISER_STRUCTURE(CLASSE_FILE, n);
    AND_ECRITURE(CLASSE_FILE, n);
    statut = 1;
    return;
  } else {
    fixer_message(" OPERATEUR UNAIRE SUIVI D UN OPERANDE NON NUMERIQUE");
    AND_INITIALISER_STRUCTURE(CLASSE_FILE, n);
    AND_TRAITEMENT_ERREUR(n, false, 3);
    statut = 1;
    return;
  }
  statut = 2;
}

// statut is left untouched on success, so the caller must have set it. On overflow FILE n is
// emptied before the report, which is written to that same file.
void AND_ACTION_OPERANDE(int n, int& statut) {
  AND_ECRITURE(CLASSE_FILE, n);
  if (R().AND_VAR_TYPE == TYPE_DEPASSEMENT) {
    statut = 1;
    AND_INITIALISER_STRUCTURE(CLASSE_FILE, n);
    fixer_message(" ERREUR DANS ANALYSE LISTE TERMES");
    AND_TRAITEMENT_ERREUR(n, true, 3);
  }
}

void AND_ACTION_LISTE_TERMES(int n, int attente, int& statut) {
  bool debordement = false;
  switch (attente) {
    case OP_FOIS: AND_ACTION_DUPLIQUER(n, debordement, statut); break;
    case OP_A: AND_ACTION_A(n, debordement, statut); break;
    case OP_INC: AND_ACTION_INCREMENT(n, debordement, statut); break;
    case OP_DIV: AND_ACTION_DIVISER(n, debordement, statut); break;
    case OP_REP_INC: AND_ACTION_REPETER(n, debordement, statut); break;
    default: return;
  }
  // A failed generator may have left operands in FILE n and on LISTE 3, so both are emptied. The
  // message was set by the generator before its checks; only an overflow replaces it.
  if (statut != 1) return;
  AND_INITIALISER_STRUCTURE(CLASSE_FILE, n);
  if (debordement)
    fixer_message(" ERREUR DANS ANALYSE LISTE TERMES ( TERME ,  INCREMENTATEUR OU  REPETITEUR)");
  AND_TRAITEMENT_ERREUR(n, debordement, 3);
  AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_OPERANDE);
}

// As in the other generators, statut and the message are set to failure first, so each early
// return is already an error. "3 * 7" is written as repetition mark 3 followed by 7; the count
// must be an integer from 1 to 100000.
void AND_ACTION_DUPLIQUER(int n, bool& debordement, int& statut) {
  debordement = false;
  statut = 1;
  fixer_message(" PARAMETRES REPETITEUR INCORRECTS");
  const TermValue valeur = prendre(n);
  if (!garer(valeur)) return;
  const TermValue compte = prendre(n);
  if (compte.type != TYPE_ENTIER || compte.ent < 1 || compte.ent > 100000) return;
  if (!ecrire(n, marque(TYPE_REPETITION, compte.ent), true, debordement)) return;
  if (!ecrire(n, take_operand(), true, debordement)) return;
  statut = 3;
}

void AND_ACTION_A(int n, bool& debordement, int& statut) {
  debordement = false;
  statut = 1;
  fixer_message(" EXTREMITES INTERVALLE INCREMENTATION INCORRECTES");
  TermValue debut, fin;
  if (!prendre_bornes(n, debut, fin)) return;
  const double d = fin.widened() - debut.widened();
  const double t = std::trunc(d);
  if (t != 0.0) {
    // When the distance is a whole number within the tolerance, the last step would land on the
    // end, so it is not counted: "1 A 5" gives 3 values between. From 1.0 to 3.5 the distance 2.5
    // gives 2, that is 1, 2, 3 and then 3.5.
    const double m = std::fabs(d - t) < TOLERANCE ? std::fabs(t) - 1.0 : std::fabs(t);
    if (m > NB_MAXI_VALEURS) return;
    TermValue pas;
    valeur_typee(debut.type, t > 0.0 ? 1.0 : -1.0, pas);
    if (!ecrire_serie_garee(n, static_cast<int>(m), pas, debordement)) return;
    statut = 3;
    return;
  }
  // With a distance that truncates to 0 there is no series: the start is taken off the top and the
  // end alone is written. "5 A 5" thus gives the single term 5 with statut 2, which an assignment
  // accepts.
  take_operand();
  TermValue seule = take_operand();
  seule.texte.clear();
  if (!ecrire(n, seule, true, debordement)) return;
  statut = 2;
}

void AND_ACTION_INCREMENT(int n, bool& debordement, int& statut) {
  debordement = false;
  statut = 1;
  fixer_message(MSG_INCREMENTATION);
  const TermValue pas = prendre(n);
  const TermValue fin = prendre(n);
  if (fin.type != pas.type || !numerique(pas)) return;
  if (!garer(fin)) return;
  const TermValue debut = prendre(n);
  if (debut.type != pas.type) return;
  if (!garer(debut)) return;
  const double d = fin.widened() - debut.widened();
  const double s = pas.widened();
  // A step of at most PAS_MINI in size gives 0 and is refused, which also avoids dividing by zero.
  // A step pointing away from the end gives a negative quotient and fails the test nn >= 1.
  const double nn = std::fabs(s) > PAS_MINI ? std::trunc(d / s) : 0.0;
  if (!(d != 0.0 && nn >= 1.0 && nn <= NB_MAXI_VALEURS)) return;
  // A negligible remainder means the last step falls on the end, which is written separately. "1 A
  // 9 INC 4" has nn = 2 and remainder 0, so m = 1: 1, 5, 9. "1 A 10 INC 4" leaves remainder 1, so
  // m = 2: 1, 5, 9, 10.
  const double m = std::fabs(std::fmod(d, s)) < std::fabs(s) * TOLERANCE ? nn - 1.0 : nn;
  TermValue pas_vide = pas;
  pas_vide.texte.clear();
  if (!ecrire_serie_garee(n, static_cast<int>(m), pas_vide, debordement)) return;
  statut = 3;
}

void AND_ACTION_REPETER(int n, bool& debordement, int& statut) {
  debordement = false;
  statut = 1;
  fixer_message(MSG_INCREMENTATION);
  const TermValue pas = prendre(n);
  const TermValue compte = prendre(n);
  if (compte.type != TYPE_ENTIER || compte.ent < 1 || compte.ent > 100000) return;
  const TermValue debut = prendre(n);
  if (debut.type != pas.type || !numerique(pas)) return;
  // The last value must fit the start's type, or the values would wrap.
  TermValue dernier;
  if (!valeur_typee(debut.type, debut.widened() + compte.ent * pas.widened(), dernier)) return;
  if (!garer(debut)) return;
  const TermValue debut_gare = take_operand();
  TermValue pas_vide = pas;
  pas_vide.texte.clear();
  // The count is the number of steps, not of values: "10 REP 3 INC 2" has last value 10 + 3 * 2 =
  // 16 and 2 values between, giving 10, 12, 14, 16.
  if (!ecrire_serie(n, compte.ent - 1, debut_gare, pas_vide, dernier, debordement)) return;
  statut = 3;
}

void AND_ACTION_DIVISER(int n, bool& debordement, int& statut) {
  debordement = false;
  statut = 1;
  fixer_message(MSG_INCREMENTATION);
  const TermValue parties = prendre(n);
  long m = parties.type == TYPE_ENTIER ? static_cast<long>(parties.ent) - 1 : -1;
  TermValue debut, fin;
  if (!prendre_bornes(n, debut, fin)) return;
  const double d = fin.widened() - debut.widened();
  double pas_valeur = 0.0;
  // m = -1 marks a refused division, and testing it first keeps a part count of 0 out of the
  // divisor. Integer steps are truncated: "0 A 10 DIV 4" steps by 2 and gives 0, 2, 4, 6, 10, the
  // last gap taking the rest. "0 A 3 DIV 5" has step 0 and is refused.
  if (m >= 0) {
    pas_valeur = d / parties.ent;
    if (debut.type == TYPE_ENTIER) {
      pas_valeur = std::trunc(pas_valeur);
      if (pas_valeur == 0.0) m = -1;
    }
  }
  if (!(d != 0.0 && m >= 0 && m <= 100000)) return;
  TermValue pas;
  if (!valeur_typee(debut.type, pas_valeur, pas)) return;
  if (!ecrire_serie_garee(n, static_cast<int>(m), pas, debordement)) return;
  statut = 3;
}

// Only checks the shape and splits the terms by level. States: 3 before the body's first term, 8
// inside the body, 4 variable name expected, 7 "=" expected, 5 first value expected, 9 inside the
// values, 6 refused. In "< < (X) > X = 1 A 3 >" the first ">" closes the body and moves to level
// 2, the second ends the list. AND_NIVEAU_LISTE must be 1 on entry and holds the level count on
// success.
void AND_ACQUISITION_LISTE_DIRIGEE(bool& erreur) {
  ReaderState& r = R();
  int niveau = 1;
  int etat = 3;
  bool erreur_lexicale = false;
  erreur = false;
  std::string_view message = MESSAG[0];
  for (;;) {
    AND_LECTURE(CLASSE_SOURCE, niveau, 1);
    bool reussi = false;
    message = MESSAG[0];
    if (operateur(OP_INFERIEUR)) {
      if (etat == 3) {
        ++r.AND_NIVEAU_LISTE;
        if (r.AND_NIVEAU_LISTE > 10) {
          message = MESSAG[1];
        } else {
          reussi = true;
        }
      }
    } else if (operateur(OP_SUPERIEUR)) {
      if (etat == 8 || etat == 9) {
        ++niveau;
        if (niveau <= r.AND_NIVEAU_LISTE) AND_INITIALISER_STRUCTURE(CLASSE_PREFILE, niveau);
        etat = 4;
        reussi = true;
      }
    } else if (operateur(OP_EGAL)) {
      if (etat == 7) {
        etat = 5;
        reussi = true;
      }
    } else if (r.AND_VAR_TYPE == TYPE_OPERATEUR) {
      // AND_NIVEAU_LISTE still at 1 means that no second "<" was read, so body terms are refused.
      etat = PRECED[etat - 1];
      reussi = etat != 6 && r.AND_NIVEAU_LISTE != 1;
    } else if (r.AND_VAR_TYPE == TYPE_NOM) {
      if (etat == 4) {
        if (r.AND_VAR_LONGUEUR <= 16) {
          LXS_Z_MAJUSCULE(r.AND_VAR_CHAINE.data(), r.AND_VAR_LONGUEUR, r.AND_VAR_CHAINE.data());
          // The name of level k goes to entry k - 1, where the error report looks for it. The text
          // is put in upper case first because global names are stored and compared that way.
          r.AND_NOMS_VARIABLES[static_cast<std::size_t>(niveau - 1)] = AND_NOM_VARIABLE(texte_terme());
          etat = 7;
          reussi = true;
        }
      } else {
        etat = PRECED[etat - 1];
        reussi = etat != 6;
      }
    } else if (classe_terme_langage() == CLASSE_VALEUR) {
      etat = PRECED[etat - 1];
      reussi = etat != 6 && r.AND_NIVEAU_LISTE != 1;
    } else if (classe_terme_langage() == CLASSE_ERREUR) {
      erreur_lexicale = true;
    } else if (r.AND_VAR_TYPE == TYPE_FIN_PHRASE) {
      reussi = true;
      if (niveau == 1) {
        etat = 8;
      } else {
        // An end of sentence inside the levels above 1 is dropped from the PREFILE, so that the
        // replay does not meet it among the values.
        AND_LECTURE(CLASSE_PREFILE, niveau, -1);
      }
    }
    if (!reussi) break;
    // The list is complete once as many levels have been closed as were opened; the count is left
    // in place for the evaluation.
    if (niveau > r.AND_NIVEAU_LISTE) return;
  }
  fixer_message(message);
  AND_TRAITEMENT_ERREUR(1, erreur_lexicale, 2);
  r.AND_NIVEAU_ERREUR = std::min(niveau, 10);
  erreur = true;
  r.AND_NIVEAU_LISTE = 1;
}

// Works as nested loops, the highest level being the outermost. Each value of level k is put on
// LISTE_VARIABLE and starts level k - 1 afresh; level 1 evaluates the body into FILE 1. With "< <
// (X) > X = 1 A 3 >", level 2 supplies 1, 2, 3 and the body runs once for each.
void AND_EVALUATION_LISTE_DIRIGEE() {
  ReaderState& r = R();
  const int nb_niveaux = r.AND_NIVEAU_LISTE;
  const int c = AND_NB_TERMES(CLASSE_LISTE, LISTE_VARIABLE);
  for (int k = 2; k <= nb_niveaux; ++k) {
    // Places are fixed in advance from the order of the loops. With c global values and 3 levels,
    // the filler term written below takes place c + 1, the variable of level 3 place c + 2 and
    // that of level 2 place c + 3.
    r.AND_POSITIONS_VARIABLES[static_cast<std::size_t>(k - 1)] = c + nb_niveaux - k + 2;
    r.AND_NB_AFFECTATIONS[static_cast<std::size_t>(k - 1)] = 0;
  }
  bool plein = false;
  bool vide = false;
  // Levels are stacked from nb_niveaux down to 1, at most 10 of them by the acquisition's limit,
  // so a capacity of 10 suffices.
  AND_INITIALISER_PILE(r.pile_niveaux, 10);
  AND_EMPILER(r.pile_niveaux, nb_niveaux, plein);
  AND_CONSULTER(CLASSE_PREFILE, nb_niveaux, 2);
  // This term is a filler. Closing a level removes one term from LISTE_VARIABLE, namely the value
  // of the level outside it; the outermost level has none, and without the filler it would remove
  // a global variable's value.
  AND_ECRITURE(CLASSE_LISTE, LISTE_VARIABLE);
  AND_CONSULTER(CLASSE_PREFILE, nb_niveaux, 3);
  int statut = 2;
  bool echec = false;
  int k = nb_niveaux;
  while (!AND_PILE_VIDE(r.pile_niveaux)) {
    AND_SOMMET_PILE(r.pile_niveaux, k, vide);
    int v = 0;
    if (k == 1) {
      AND_CONSULTER(CLASSE_PREFILE, 1, 0);
      if (operateur(OP_SUPERIEUR)) {
        AND_DEPILER(r.pile_niveaux, v, vide);
        AND_LECTURE(CLASSE_LISTE, LISTE_VARIABLE, -1);
      } else {
        AND_RECONSULTER(CLASSE_PREFILE, 1);
        AND_ANALYSE_LISTE_TERMES(CLASSE_PREFILE, 1, statut);
        if (statut == 1) {
          echec = true;
          break;
        }
      }
      continue;
    }
    AND_LECTURE(CLASSE_FILE, k, 1);
    if (r.AND_VAR_TYPE == TYPE_FIN_FILE) {
      AND_ANALYSE_LISTE_TERMES(CLASSE_PREFILE, k, statut);
      // On error the report is only looked at and stays in FILE k, from where
      // AND_ERREUR_LISTE_DIRIGEE moves it to FILE 1. Being neither a number nor ">", it leads to
      // the failure branch.
      if (statut == 1) {
        AND_CONSULTER(CLASSE_FILE, k, 1);
      } else {
        AND_LECTURE(CLASSE_FILE, k, 1);
      }
    }
    if (est_nombre_langage()) {
      AND_ECRITURE(CLASSE_LISTE, LISTE_VARIABLE);
      if (r.AND_VAR_TYPE == TYPE_DEPASSEMENT) {
        echec = true;
        break;
      }
      ++r.AND_NB_AFFECTATIONS[static_cast<std::size_t>(k - 1)];
      AND_EMPILER(r.pile_niveaux, k - 1, plein);
      // The inner level is rewound to its first value, just after its name and "=", or for level 1
      // to the term after the opening "<" marks. Its terms are thus analysed again for every outer
      // value and can depend on it.
      if (k - 1 >= 2) {
        AND_CONSULTER(CLASSE_PREFILE, k - 1, 3);
      } else {
        AND_CONSULTER(CLASSE_PREFILE, 1, nb_niveaux + 1);
      }
    } else if (operateur(OP_SUPERIEUR)) {
      AND_DEPILER(r.pile_niveaux, v, vide);
      AND_LECTURE(CLASSE_LISTE, LISTE_VARIABLE, -1);
    } else {
      echec = true;
      break;
    }
  }
  if (echec) {
    r.AND_NIVEAU_ERREUR = k;
    r.AND_POSITION_ERREUR = AND_POSITION_LECTURE(CLASSE_PREFILE, k);
    AND_ERREUR_LISTE_DIRIGEE(statut);
  }
  // Must follow the error report, which still needs the number of levels, and must be done before
  // the next acquisition, which counts up from 1.
  r.AND_NIVEAU_LISTE = 1;
}

void AND_ERREUR_LISTE_DIRIGEE(int statut) {
  ReaderState& r = R();
  const int l = std::clamp(r.AND_NIVEAU_ERREUR, 1, 10);
  // Results of earlier turns are dropped from FILE 1. At level 1 this is left out, since the
  // failed analysis has already emptied that file and put its own report there.
  if (l != 1) AND_INITIALISER_STRUCTURE(CLASSE_FILE, 1);
  if (statut == 1) {
    if (l != 1) {
      for (int i = 0; i < 50000; ++i) {
        AND_LECTURE(CLASSE_FILE, l, 1);
        if (r.AND_VAR_TYPE == TYPE_FIN_FILE) break;
        AND_ECRITURE(CLASSE_FILE, 1);
      }
    }
  } else {
    fixer_message(" TERME INCORRECT DANS LISTE NUMERIQUE");
    AND_TRAITEMENT_ERREUR(1, false, 2);
  }
  fixer_message(" ERREUR DURANT EVALUATION LISTE DIRIGEE - NIVEAU :" + fmt::edit_i(l, 6));
  AND_TRAITEMENT_ERREUR(1, false, 2);
  // The values on LISTE_VARIABLE come off innermost first, which matches levels l + 1 upward. A
  // failure at level 1 of 3 thus names the variable of level 2, then that of level 3, each with
  // its value at the time.
  for (int j = l + 1; j <= r.AND_NIVEAU_LISTE; ++j) {
    AND_LECTURE(CLASSE_LISTE, LISTE_VARIABLE, -1);
    if (r.AND_VAR_LONGUEUR == 0) AND_FORMATER_TERME();
    fixer_message("VARIABLE " + r.AND_NOMS_VARIABLES[static_cast<std::size_t>(j - 1)] + " = " +
                      text::fixed(texte_terme().substr(0, 16), 16));
    AND_TRAITEMENT_ERREUR(1, false, 2);
  }
  // Values not yet consumed by the outer levels are cleared, or the next directed list would read
  // them before its own.
  for (int j = 2; j <= r.AND_NIVEAU_LISTE; ++j) AND_INITIALISER_STRUCTURE(CLASSE_FILE, j);
}

}  // namespace kvo
