// The data language between the lexer and the typed reads: syntactic units,
// assignments of global variables, term lists with their list generators,
// and directed lists.
#pragma once

namespace kvo {

// Analyses the next syntactic unit of source 1 into FILE 1.
void AND_ANALYSE_UNITE_SYNTAXIQUE();
// Reads the rest of an assignment whose name is the current term.
void AND_ANALYSE_AFFECTATION();
// Analyses one term list read from (c, n) (c: 0 source, 2 PREFILE) into
// FILE n. statut: 1 error (reported), 2 one term, 3 a list.
void AND_ANALYSE_LISTE_TERMES(int c, int n, int& statut);
// Action of the term-list table for the current term, the side (1 after an
// operand, 2 when one is expected) and the pending operator code.
int AND_PRECEDENCE_LISTE_TERMES(int cote, int attente);
// Applies the sign that is the current term to the next term of (c, n).
void AND_MUTATION_OPERANDE(int c, int n, int& statut);
// Writes the current term at the tail of FILE n; statut 1 on overflow.
void AND_ACTION_OPERANDE(int n, int& statut);

// Applies the generator of the pending code to the operands at the tail of
// FILE n. statut: 2 or 3, 1 on error (reported).
void AND_ACTION_LISTE_TERMES(int n, int attente, int& statut);
// The generators: repetition, range, range by step, repetition with a step,
// range cut into parts.
void AND_ACTION_DUPLIQUER(int n, bool& debordement, int& statut);
void AND_ACTION_A(int n, bool& debordement, int& statut);
void AND_ACTION_INCREMENT(int n, bool& debordement, int& statut);
void AND_ACTION_REPETER(int n, bool& debordement, int& statut);
void AND_ACTION_DIVISER(int n, bool& debordement, int& statut);
// Reads a directed list from source 1 into PREFILE 1 to N.
void AND_ACQUISITION_LISTE_DIRIGEE(bool& erreur);
// Evaluates the directed list just acquired into FILE 1.
void AND_EVALUATION_LISTE_DIRIGEE();
// Reports an evaluation error of a directed list.
void AND_ERREUR_LISTE_DIRIGEE(int statut);

}  // namespace kvo
