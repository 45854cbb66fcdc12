// Parenthesised expression lists of the data language: operators, variables
// and built-in functions, evaluated by an operator-precedence analysis; and
// the integer stacks the data language uses.
#pragma once

#include <string>
#include <string_view>

#include "input/reader_state.h"

namespace kvo {

// Integer stacks.
void AND_INITIALISER_PILE(Pile& pile, int capacite);
void AND_EMPILER(Pile& pile, int valeur, bool& debordement);
void AND_DEPILER(Pile& pile, int& valeur, bool& vide);
void AND_SOMMET_PILE(const Pile& pile, int& valeur, bool& vide);
bool AND_PILE_VIDE(const Pile& pile);

// Analyses the expression list whose "(" is the current term, read from
// (c, n), and writes its values at the tail of FILE n. statut: 2 one value,
// 3 several values, 1 error (reported in FILE n).
void AND_ANALYSE_LISTE_EXPRESSIONS(int c, int n, int& statut);
// Decision of the precedence tables for the current term, the side (1 after
// an operand, 2 when one is expected) and the operator on top; sets action.
int AND_PRECEDENCE_EXPRESSION(int cote, int sommet, int& action);
// Performs action 1 to 8 of the expression analysis.
void AND_ACTION_EXPRESSION(int n, int action, int& sommet, int& cote, int& statut);
// Applies the two-operand operator to the two last operands of LISTE 3.
void AND_ACTION_OPERATION(int sommet, int& statut);
// Calls the function whose arguments end LISTE 3.
void AND_ACTION_FONCTION(int& statut);
// Clothoid coordinates (x, y) at arc length l from the point of signed radius
// r, in the frame of the tangent there; a is the clothoid's parameter.
void CLOTHO(double a, double r, double l, double& x, double& y, bool& erreur);
// A 16-character blank-padded variable name from the first characters (at
// most 16) of a text.
std::string AND_NOM_VARIABLE(std::string_view texte);

}  // namespace kvo
