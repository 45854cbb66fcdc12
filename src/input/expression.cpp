#include "input/expression.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/text.h"
#include "input/lxs.h"
#include "input/term_store.h"
#include "input/term_text.h"

namespace kvo {

namespace {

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

constexpr int NB_FONCTIONS = 17;
// Names of the functions, index 1 to 17 (stays in step with NBARGT and
// FONCTION_TYPES).
constexpr std::string_view NOMFON[NB_FONCTIONS] = {"SIN", "COS", "TAN",  "ASIN",  "ACOS",  "ATAN",
                                                   "LOG", "EXP", "ABS",  "ENT",   "REEL",  "DBLE",
                                                   "XCLOT", "YCLOT", "CPTR", "MAX", "MIN"};
// Numbers of arguments, in the order of NOMFON.
constexpr int NBARGT[NB_FONCTIONS] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 1, 2, 2};
// Argument types accepted (integer, real, double, name, string), in the order
// of NOMFON.
constexpr bool FONCTION_TYPES[NB_FONCTIONS][5] = {
    {false, true, true, false, false},  // SIN
    {false, true, true, false, false},  // COS
    {false, true, true, false, false},  // TAN
    {false, true, true, false, false},  // ASIN
    {false, true, true, false, false},  // ACOS
    {false, true, true, false, false},  // ATAN
    {false, true, true, false, false},  // LOG
    {false, true, true, false, false},  // EXP
    {true, true, true, false, false},   // ABS
    {true, true, true, false, false},   // ENT
    {true, true, true, false, false},   // REEL
    {true, true, true, false, false},   // DBLE
    {false, true, true, false, false},  // XCLOT
    {false, true, true, false, false},  // YCLOT
    {false, false, false, false, true}, // CPTR
    {true, true, true, false, false},   // MAX
    {true, true, true, false, false},   // MIN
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

constexpr double PI = 3.1415926535898;
constexpr double PI_SUR_2 = 1.5707963267949;
const double SEUIL_1E6 = double(1e-6f);

// One operand or argument as taken from LISTE 3.
struct Operande {
  int type = 0;
  std::int32_t ent = 0;
  float ree = 0.0f;
  double red = 0.0;
  std::string cha;
};

Operande LOC_PRENDRE_OPERANDE() {
  ReaderState& r = reader();
  AND_LECTURE(CLASSE_LISTE, LISTE_OPERANDE, -1);
  Operande o;
  o.type = r.AND_VAR_TYPE;
  o.ent = r.AND_VAR_ENTIER;
  o.ree = r.AND_VAR_REEL;
  o.red = r.AND_VAR_REEL_D;
  o.cha = std::string(AND_TEXTE_TERME());
  return o;
}

// Promotes an operand to the given numeric type: an integer goes through
// single precision, a real is widened.
void LOC_PROMOUVOIR(Operande& o, int type) {
  if (o.type == type || type > TYPE_REEL_D) return;
  if (o.type == TYPE_ENTIER) {
    o.ree = static_cast<float>(o.ent);
    o.type = TYPE_REEL;
  }
  if (o.type != type && o.type == TYPE_REEL && type == TYPE_REEL_D) {
    o.red = static_cast<double>(o.ree);
    o.type = TYPE_REEL_D;
  }
}

bool LOC_ENTIER_VALIDE(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Integer power: exponent 0 and base 1 give 1, base 0 gives 0, base -1 gives
// +1 or -1 by parity, a negative exponent gives 0; false on overflow.
bool LOC_PUISSANCE_ENTIERE(std::int32_t base, std::int32_t exposant, std::int32_t& resultat) {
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
      if (!LOC_ENTIER_VALIDE(v)) return false;
    }
    resultat = static_cast<std::int32_t>(v);
  }
  return true;
}

// A real truncated toward zero into an integer; false when out of range.
bool LOC_TRONQUER(double x, std::int32_t& resultat) {
  if (!std::isfinite(x)) return false;
  const double t = std::trunc(x);
  if (t < -2147483648.0 || t > 2147483647.0) return false;
  resultat = static_cast<std::int32_t>(t);
  return true;
}

// Looks a variable up: the directed-list variables from entry premier to
// AND_NIVEAU_LISTE - 1, then the global variables; its index or 0.
int LOC_CHERCHER_VARIABLE(std::string_view nom, int premier) {
  ReaderState& r = reader();
  const std::string cle = AND_NOM_VARIABLE(text::upper(nom));
  for (int i = std::max(premier, 1); i <= r.AND_NIVEAU_LISTE - 1 && i <= 9; ++i)
    if (r.AND_NOMS_VARIABLES[static_cast<std::size_t>(i)] == cle) return i;
  for (int i = 10; i <= r.AND_NB_VARIABLES + 9; ++i)
    if (r.AND_NOMS_VARIABLES[static_cast<std::size_t>(i)] == cle) return i;
  return 0;
}

// Consults the next term of (c, n), skipping ends of sentence.
void LOC_SUIVANT(int c, int n) {
  do {
    AND_CONSULTER(c, n, 0);
  } while (reader().AND_VAR_TYPE == TYPE_FIN_PHRASE);
}

void LOC_REMETTRE_PILES() {
  ReaderState& r = reader();
  AND_INITIALISER_PILE(r.pile_operateurs, 100);
  AND_INITIALISER_PILE(r.pile_nombres, 100);
}

int LOC_COLONNE() {
  const ReaderState& r = reader();
  const int t = r.AND_VAR_TYPE;
  if (t == TYPE_OPERATEUR) {
    const int code = r.AND_VAR_ENTIER;
    return code >= 1 && code <= 22 ? PTCOL[code - 1] : 9;
  }
  if (t == TYPE_NOM) return 7;
  if (t == TYPE_ENTIER || t == TYPE_REEL || t == TYPE_REEL_D || t == TYPE_CHAINE) return 8;
  return 9;
}

// Makes the current term a number of the given type and value.
void LOC_RESULTAT_ENTIER(std::int32_t v) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = TYPE_ENTIER;
  r.AND_VAR_ENTIER = v;
  r.AND_VAR_LONGUEUR = 0;
}
void LOC_RESULTAT_REEL(float v) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = TYPE_REEL;
  r.AND_VAR_REEL = v;
  r.AND_VAR_LONGUEUR = 0;
}
void LOC_RESULTAT_DOUBLE(double v) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = TYPE_REEL_D;
  r.AND_VAR_REEL_D = v;
  r.AND_VAR_LONGUEUR = 0;
}

}  // namespace

void AND_INITIALISER_PILE(Pile& pile, int capacite) {
  pile.capacite = std::clamp(capacite, 0, 100);
  pile.nombre = 0;
}

void AND_EMPILER(Pile& pile, int valeur, bool& debordement) {
  if (pile.nombre < pile.capacite) {
    pile.valeurs[static_cast<std::size_t>(pile.nombre)] = valeur;
    ++pile.nombre;
    debordement = false;
  } else {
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
    vide = true;
  }
}

bool AND_PILE_VIDE(const Pile& pile) { return pile.nombre == 0; }

std::string AND_NOM_VARIABLE(std::string_view texte) {
  std::string nom(texte.substr(0, std::min<std::size_t>(texte.size(), 16)));
  nom.resize(16, ' ');
  return nom;
}

int AND_PRECEDENCE_EXPRESSION(int cote, int sommet, int& action) {
  const int ligne = sommet >= 1 && sommet <= 22 ? PTLIG[sommet - 1] : 0;
  action = 0;
  if (ligne == 0 || cote < 1 || cote > 2) return DECISION_ERREUR;
  const int colonne = LOC_COLONNE();
  action = TABACT[ligne - 1][cote - 1][colonne - 1];
  return TABPRE[ligne - 1][cote - 1][colonne - 1];
}

void AND_ANALYSE_LISTE_EXPRESSIONS(int c, int n, int& statut) {
  ReaderState& r = reader();
  bool plein = false;
  AND_EMPILER(r.pile_operateurs, OP_PAR_OUVRANTE, plein);
  AND_EMPILER(r.pile_nombres, 1, plein);
  int sommet = OP_PAR_OUVRANTE;
  int cote = 2;
  statut = 2;
  LOC_SUIVANT(c, n);
  while (!AND_PILE_VIDE(r.pile_operateurs) && statut != 1) {
    int action = 0;
    const int decision = AND_PRECEDENCE_EXPRESSION(cote, sommet, action);
    if (action != 0) AND_ACTION_EXPRESSION(n, action, sommet, cote, statut);
    if (statut == 1) break;
    bool vide = false;
    switch (decision) {
      case DECISION_DECALER:
        if (r.AND_VAR_TYPE == TYPE_OPERATEUR) {
          cote = 2;
          sommet = r.AND_VAR_ENTIER;
          AND_EMPILER(r.pile_operateurs, sommet, plein);
          if (plein) {
            AND_FIXER_MESSAGE(MSG_OPERATEURS);
            AND_TRAITEMENT_DEPASSEMENT(n, 4);
            statut = 1;
            break;
          }
        } else {
          cote = 1;
        }
        LOC_SUIVANT(c, n);
        break;
      case DECISION_REDUIRE: {
        int v = 0;
        AND_DEPILER(r.pile_operateurs, v, vide);
        AND_SOMMET_PILE(r.pile_operateurs, sommet, vide);
        break;
      }
      case DECISION_FERMER: {
        int v = 0;
        AND_DEPILER(r.pile_operateurs, v, vide);
        AND_SOMMET_PILE(r.pile_operateurs, sommet, vide);
        if (!AND_PILE_VIDE(r.pile_operateurs)) LOC_SUIVANT(c, n);
        break;
      }
      default: {
        const bool erreur_terme = r.AND_VAR_TYPE >= 1 && r.AND_VAR_TYPE <= 15 &&
                                  r.AND_CLASSE_TERME[static_cast<std::size_t>(r.AND_VAR_TYPE)] == CLASSE_ERREUR;
        AND_FIXER_MESSAGE(erreur_terme ? MSG_SYNTAXE : MSG_PRECEDENCE);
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
    AND_DEPILER(r.pile_nombres, nombre, vide);
    if (nombre > 1) statut = 3;
    for (int i = 0; i < nombre; ++i) {
      AND_LECTURE(CLASSE_LISTE, LISTE_OPERANDE, 1);
      if (r.AND_VAR_TYPE == TYPE_FIN_FILE) break;
      if (r.AND_VAR_TYPE == TYPE_CHAINE) {
        AND_DEQUOTER_CHAINE_DONNEE();
        r.AND_VAR_TYPE = TYPE_NOM;
      }
      AND_ECRITURE(CLASSE_FILE, n);
      if (r.AND_VAR_TYPE == TYPE_DEPASSEMENT) {
        AND_FIXER_MESSAGE(MSG_TRAITEMENT);
        AND_INITIALISER_STRUCTURE(CLASSE_FILE, n);
        AND_TRAITEMENT_ERREUR(n, true, 4);
        statut = 1;
        break;
      }
    }
    AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_OPERANDE);
  }
  if (statut == 1) {
    AND_INITIALISER_STRUCTURE(CLASSE_LISTE, LISTE_OPERANDE);
    LOC_REMETTRE_PILES();
  }
}

void AND_ACTION_EXPRESSION(int n, int action, int& sommet, int& cote, int& statut) {
  ReaderState& r = reader();
  statut = 2;
  bool plein = false;
  bool vide = false;
  switch (action) {
    case 1: {
      const int type = r.AND_VAR_TYPE;
      const std::int32_t code = r.AND_VAR_ENTIER;
      const std::string texte(AND_TEXTE_TERME());
      LOC_RESULTAT_ENTIER(0);
      AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
      if (r.AND_VAR_TYPE != TYPE_DEPASSEMENT) {
        r.AND_VAR_TYPE = type;
        r.AND_VAR_ENTIER = code;
        AND_FIXER_TEXTE_TERME(texte);
      }
      break;
    }
    case 2:
      r.AND_VAR_TYPE = TYPE_OPERATEUR;
      r.AND_VAR_ENTIER = OP_NOM;
      AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
      break;
    case 3: {
      int v = 0;
      AND_DEPILER(r.pile_operateurs, v, vide);
      AND_SOMMET_PILE(r.pile_operateurs, sommet, vide);
      r.AND_VAR_ENTIER = OP_FONCTION;
      AND_EMPILER(r.pile_nombres, 1, plein);
      if (plein) {
        AND_FIXER_MESSAGE(MSG_OPERANDES);
        AND_TRAITEMENT_DEPASSEMENT(0, 100 * CLASSE_LISTE + LISTE_OPERANDE);
      }
      break;
    }
    case 4:
      AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
      break;
    case 5: {
      int v = 0;
      AND_DEPILER(r.pile_nombres, v, vide);
      AND_EMPILER(r.pile_nombres, v + 1, plein);
      break;
    }
    case 6: {
      const int type = r.AND_VAR_TYPE;
      const std::int32_t code = r.AND_VAR_ENTIER;
      const std::string texte(AND_TEXTE_TERME());
      AND_ACTION_OPERATION(sommet, statut);
      if (r.AND_VAR_TYPE != TYPE_DEPASSEMENT) {
        r.AND_VAR_TYPE = type;
        r.AND_VAR_ENTIER = code;
        AND_FIXER_TEXTE_TERME(texte);
      }
      break;
    }
    case 7: {
      const int type = r.AND_VAR_TYPE;
      const std::int32_t code = r.AND_VAR_ENTIER;
      const std::string texte(AND_TEXTE_TERME());
      statut = 1;
      AND_LECTURE(CLASSE_LISTE, LISTE_OPERANDE, -1);
      const std::string nom(AND_TEXTE_TERME());
      const int index = nom.size() <= 16 ? LOC_CHERCHER_VARIABLE(nom, n) : 0;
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
          AND_FIXER_TEXTE_TERME(texte);
          cote = 1;
          break;
        }
      }
      AND_FIXER_MESSAGE(AND_NOM_VARIABLE(nom) + " : VARIABLE INCORRECTE DANS EXPRESSION");
      break;
    }
    case 8:
      AND_ACTION_FONCTION(statut);
      break;
    default:
      break;
  }
  if (r.AND_VAR_TYPE == TYPE_DEPASSEMENT) {
    AND_FIXER_MESSAGE(MSG_OPERANDES);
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
  Operande droite = LOC_PRENDRE_OPERANDE();
  Operande gauche = LOC_PRENDRE_OPERANDE();
  const auto numerique_ou_chaine = [](int t) { return t >= TYPE_ENTIER && t <= TYPE_CHAINE && t != TYPE_NOM; };
  if (!numerique_ou_chaine(droite.type) || !numerique_ou_chaine(gauche.type)) {
    AND_FIXER_MESSAGE(MSG_PRECEDENCE);
    statut = 1;
    return;
  }
  const int type = std::max(droite.type, gauche.type);
  r.AND_VAR_TYPE = type;
  r.AND_VAR_LONGUEUR = 0;
  if (droite.type != gauche.type && type != TYPE_CHAINE) {
    LOC_PROMOUVOIR(gauche, type);
    LOC_PROMOUVOIR(droite, type);
  }
  const int index = sommet >= 1 && sommet <= 22 ? PTPRE[sommet - 1] : 0;
  const int operation = index > 0 ? PTOPER[index - 1][type - 1] : 0;
  auto refuser = [&](std::string_view message) {
    AND_FIXER_MESSAGE(message);
    statut = 1;
  };
  const std::int64_t a = gauche.ent;
  const std::int64_t b = droite.ent;
  switch (operation) {
    case 1:
    case 2:
    case 3: {
      const std::int64_t v = operation == 1 ? a + b : (operation == 2 ? a - b : a * b);
      if (!LOC_ENTIER_VALIDE(v)) return refuser(MSG_DEPASSEMENT_ENTIER);
      LOC_RESULTAT_ENTIER(static_cast<std::int32_t>(v));
      break;
    }
    case 4: {
      if (b == 0) return refuser(MSG_DIVISION_ZERO);
      // Exact quotient truncated toward zero.
      const std::int64_t v = a / b;
      if (!LOC_ENTIER_VALIDE(v)) return refuser(MSG_DEPASSEMENT_ENTIER);
      LOC_RESULTAT_ENTIER(static_cast<std::int32_t>(v));
      break;
    }
    case 5: {
      std::int32_t v = 0;
      if (!LOC_PUISSANCE_ENTIERE(gauche.ent, droite.ent, v)) return refuser(MSG_DEPASSEMENT_ENTIER);
      LOC_RESULTAT_ENTIER(v);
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
      LOC_RESULTAT_REEL(v);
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
      LOC_RESULTAT_DOUBLE(v);
      break;
    }
    case 16: {
      std::string texte;
      if (gauche.type == TYPE_CHAINE && droite.type == TYPE_ENTIER) {
        texte = AND_CONCATENER_CHAINE_C_ENTIER(gauche.cha, droite.ent);
      } else if (gauche.type == TYPE_CHAINE && droite.type == TYPE_CHAINE) {
        texte = AND_CONCATENER_CHAINES_COTEES(gauche.cha, droite.cha);
      } else {
        return refuser(MSG_CONCATENATION);
      }
      // A string that no longer fits a term would lose its end.
      if (texte.size() > static_cast<std::size_t>(AND_LG_CHAINE)) return refuser(MSG_CONCATENATION);
      r.AND_VAR_TYPE = TYPE_CHAINE;
      AND_FIXER_TEXTE_TERME(texte);
      break;
    }
    default:
      // No operation for strings other than "+": refused rather than giving
      // an empty string.
      return refuser(MSG_CONCATENATION);
  }
  AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
}

void CLOTHO(double a, double r, double l, double& x, double& y, bool& erreur) {
  ReaderState& s = reader();
  if (a <= SEUIL_1E6 || std::fabs(r) <= SEUIL_1E6) {
    erreur = true;
    return;
  }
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
  double s0 = a * a / r;
  if (std::fabs(s0) <= double(0.001f)) s0 = 0.0;
  const double tau = s0 / r / 2.0;
  const double c = std::cos(tau);
  const double sn = std::sin(tau);
  const double u1 = (s0 + l) / (a * racine_pi);
  const double u0 = s0 / (a * racine_pi);
  double gx = a * racine_pi * (u1 - u0);
  double gy = a * racine_pi * PI * (u1 * u1 * u1 - u0 * u0 * u0) / 6.0;
  double f = 1.0;
  int i = 1;
  for (; i <= 11; ++i) {
    if (i == 11) break;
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
  const bool echec = i == 11 || !std::isfinite(gx) || !std::isfinite(gy);
  s.clotho_erreur = echec;
  s.clotho_x = c * gx + sn * gy;
  s.clotho_y = -sn * gx + c * gy;
  erreur = echec;
  if (!echec) {
    x = s.clotho_x;
    y = s.clotho_y;
  }
}

void AND_ACTION_FONCTION(int& statut) {
  ReaderState& r = reader();
  statut = 2;
  int nombre = 0;
  bool vide = false;
  AND_DEPILER(r.pile_nombres, nombre, vide);
  std::array<Operande, 100> arguments{};
  int type_max = 0;
  int type_min = 99;
  int variable_cptr = 0;
  bool arguments_valides = nombre >= 1 && nombre <= 100 && nombre < AND_NB_TERMES(CLASSE_LISTE, LISTE_OPERANDE) + 1;
  if (arguments_valides) {
    for (int i = nombre - 1; i >= 0; --i) {
      Operande& o = arguments[static_cast<std::size_t>(i)];
      o = LOC_PRENDRE_OPERANDE();
      if (o.type == TYPE_CHAINE) {
        const std::string cotee = o.cha;
        AND_FIXER_TEXTE_TERME(cotee);
        AND_DEQUOTER_CHAINE_DONNEE();
        const std::string cle = AND_NOM_VARIABLE(text::upper(AND_TEXTE_TERME()));
        for (int k = 1; k <= r.AND_NIVEAU_LISTE - 1 && k <= 9; ++k)
          if (r.AND_NOMS_VARIABLES[static_cast<std::size_t>(k)] == cle) {
            variable_cptr = k;
            break;
          }
      } else if (o.type < TYPE_ENTIER || o.type > TYPE_REEL_D) {
        arguments_valides = false;
      }
      type_max = std::max(type_max, o.type);
      type_min = std::min(type_min, o.type);
    }
  }
  if (arguments_valides && type_max != type_min && type_max != TYPE_CHAINE)
    for (int i = 0; i < nombre; ++i) LOC_PROMOUVOIR(arguments[static_cast<std::size_t>(i)], type_max);

  // The name marker.
  AND_LECTURE(CLASSE_LISTE, LISTE_OPERANDE, -1);
  const std::string nom(AND_TEXTE_TERME());
  int index = 0;
  if (r.AND_VAR_TYPE == TYPE_OPERATEUR && nom.size() <= 16) {
    const std::string cle = AND_NOM_VARIABLE(text::upper(nom));
    for (int k = 0; k < NB_FONCTIONS; ++k)
      if (AND_NOM_VARIABLE(NOMFON[k]) == cle) index = k + 1;
  }

  statut = 1;
  bool fait = false;
  if (index > 0 && arguments_valides && nombre == NBARGT[index - 1] && type_max >= 1 && type_max <= 5 &&
      FONCTION_TYPES[index - 1][type_max - 1] && (type_min == type_max || type_max != TYPE_CHAINE)) {
    const Operande& x = arguments[0];
    const bool reel = type_max == TYPE_REEL;
    const float xf = x.ree;
    const double xd = x.red;
    r.AND_VAR_TYPE = type_max;
    r.AND_VAR_LONGUEUR = 0;
    std::int32_t entier = 0;
    fait = true;
    switch (index) {
      case 1:
        reel ? LOC_RESULTAT_REEL(std::sin(xf)) : LOC_RESULTAT_DOUBLE(std::sin(xd));
        break;
      case 2:
        reel ? LOC_RESULTAT_REEL(std::cos(xf)) : LOC_RESULTAT_DOUBLE(std::cos(xd));
        break;
      case 3:
        if (reel) {
          fait = std::fabs(xf - 1.5707964f) > 1e-6f;
          if (fait) LOC_RESULTAT_REEL(std::tan(xf));
        } else {
          fait = std::fabs(xd - PI_SUR_2) > 1e-10;
          if (fait) LOC_RESULTAT_DOUBLE(std::tan(xd));
        }
        break;
      case 4:
      case 5:
        fait = reel ? std::fabs(xf) <= 1.0f : std::fabs(xd) <= 1.0;
        if (fait) {
          if (reel) {
            LOC_RESULTAT_REEL(index == 4 ? std::asin(xf) : std::acos(xf));
          } else {
            LOC_RESULTAT_DOUBLE(index == 4 ? std::asin(xd) : std::acos(xd));
          }
        }
        break;
      case 6:
        reel ? LOC_RESULTAT_REEL(std::atan(xf)) : LOC_RESULTAT_DOUBLE(std::atan(xd));
        break;
      case 7:
        fait = reel ? std::fabs(xf) > 1e-6f : std::fabs(xd) > 1e-10;
        if (fait) reel ? LOC_RESULTAT_REEL(std::log(xf)) : LOC_RESULTAT_DOUBLE(std::log(xd));
        break;
      case 8:
        reel ? LOC_RESULTAT_REEL(std::exp(xf)) : LOC_RESULTAT_DOUBLE(std::exp(xd));
        break;
      case 9:
        if (type_max == TYPE_ENTIER) {
          fait = x.ent != std::numeric_limits<std::int32_t>::min();
          if (fait) LOC_RESULTAT_ENTIER(x.ent < 0 ? -x.ent : x.ent);
        } else {
          reel ? LOC_RESULTAT_REEL(std::fabs(xf)) : LOC_RESULTAT_DOUBLE(std::fabs(xd));
        }
        break;
      case 10:
        if (type_max == TYPE_ENTIER) {
          LOC_RESULTAT_ENTIER(x.ent);
        } else {
          fait = LOC_TRONQUER(reel ? static_cast<double>(xf) : xd, entier);
          if (fait) LOC_RESULTAT_ENTIER(entier);
        }
        break;
      case 11:
        if (type_max == TYPE_ENTIER) {
          LOC_RESULTAT_REEL(static_cast<float>(x.ent));
        } else if (reel) {
          LOC_RESULTAT_REEL(xf);
        } else {
          fait = std::isfinite(AND_VERS_REEL(xd));
          if (fait) LOC_RESULTAT_REEL(AND_VERS_REEL(xd));
        }
        break;
      case 12:
        if (type_max == TYPE_ENTIER) {
          LOC_RESULTAT_DOUBLE(static_cast<double>(x.ent));
        } else {
          LOC_RESULTAT_DOUBLE(reel ? static_cast<double>(xf) : xd);
        }
        break;
      case 13:
      case 14: {
        const double a = reel ? static_cast<double>(arguments[0].ree) : arguments[0].red;
        const double rr = reel ? static_cast<double>(arguments[1].ree) : arguments[1].red;
        const double l = reel ? static_cast<double>(arguments[2].ree) : arguments[2].red;
        double cx = 0.0, cy = 0.0;
        bool erreur = true;
        fait = a > SEUIL_1E6 && std::fabs(rr) > SEUIL_1E6;
        if (fait) CLOTHO(a, rr, l, cx, cy, erreur);
        fait = fait && !erreur;
        if (fait) {
          const double v = index == 13 ? cx : cy;
          reel ? LOC_RESULTAT_REEL(AND_VERS_REEL(v)) : LOC_RESULTAT_DOUBLE(v);
        }
        break;
      }
      case 15:
        fait = variable_cptr > 0;
        if (fait) LOC_RESULTAT_ENTIER(r.AND_NB_AFFECTATIONS[static_cast<std::size_t>(variable_cptr)]);
        break;
      case 16:
      case 17: {
        const Operande& y = arguments[1];
        const bool max = index == 16;
        if (type_max == TYPE_ENTIER) {
          LOC_RESULTAT_ENTIER(max ? std::max(x.ent, y.ent) : std::min(x.ent, y.ent));
        } else if (reel) {
          LOC_RESULTAT_REEL(max ? std::max(x.ree, y.ree) : std::min(x.ree, y.ree));
        } else {
          LOC_RESULTAT_DOUBLE(max ? std::max(x.red, y.red) : std::min(x.red, y.red));
        }
        break;
      }
      default:
        fait = false;
        break;
    }
    // A result that is not a finite number (logarithm of a negative value,
    // overflow) is refused rather than passed on to the data.
    if (fait && r.AND_VAR_TYPE == TYPE_REEL && !std::isfinite(r.AND_VAR_REEL)) fait = false;
    if (fait && r.AND_VAR_TYPE == TYPE_REEL_D && !std::isfinite(r.AND_VAR_REEL_D)) fait = false;
  }
  if (fait) {
    statut = 2;
    AND_ECRITURE(CLASSE_LISTE, LISTE_OPERANDE);
    return;
  }
  if (index == 0) {
    AND_FIXER_MESSAGE(" FONCTION " + AND_NOM_VARIABLE(nom) + " NON DEFINIE");
  } else {
    AND_FIXER_MESSAGE(" ARGUMENT(S) DE " + AND_NOM_VARIABLE(NOMFON[index - 1]) +
                      " INCORRECT(S) (TYPE ,NOMBRE OU VALEUR)");
  }
}

}  // namespace kvo
