// The term queue store: bounded queues of terms (structures) addressed by a
// class (0 lexical source, 1 LISTE, 2 PREFILE, 3 FILE) and a number (1 to
// 10), kept in shared pools laid out once; and the operations that write,
// read, consult and re-read terms through the current term.
#pragma once

#include "input/reader_state.h"

namespace kvo {

// Computes the layout tables of the structures; the terms held are kept.
void AND_INITIALISER_GERFIL();
// Sets a control record to its state after initialisation.
void AND_INITIALISER_FILE(ControleFile& controle, int capacite, int capacite_car);
// Stores the current term at the tail of a structure (admission done).
void AND_ENFILER(ControleFile& controle, int debut_file, int debut_chaine);
// Delivers the head term as the current term and removes it, expanding
// repetition and series terms; type 15 when empty.
void AND_DEFILER_TETE(ControleFile& controle, int debut_file, int debut_chaine);
// Delivers the tail term as the current term and removes it; type 15 when
// empty.
void AND_DEFILER_QUEUE(ControleFile& controle, int debut_file, int debut_chaine);

// Empties structure (c, n).
void AND_INITIALISER_STRUCTURE(int c, int n);
// Stores the current term at the tail of (c, n), or turns it into the
// overflow term (type 12) when the structure cannot take it.
void AND_ECRITURE(int c, int n);
// Reads (removes) a term of (c, n): direction 1 at the head, -1 at the tail;
// for class 0 the next lexical unit.
void AND_LECTURE(int c, int n, int direction);
// Consults a term of (c, n) without removing it: position 1 first, 0 next,
// -1 last, p > 1 the p-th.
void AND_CONSULTER(int c, int n, int position);
// Delivers the term at a structure's cursor as the current term.
void AND_CONSULTER_FILE(ControleFile& controle, int debut_file, int debut_chaine);
// Requests a re-read of (c, n); for the source, only source 1 has one.
void AND_RECONSULTER(int c, int n);
// Count of terms held by (c, n).
int AND_NB_TERMES(int c, int n);
// Consult cursor of (c, n).
int AND_POSITION_LECTURE(int c, int n);
// Appends the current term to FILE q when garder, then makes it an error term
// (type 10, text AND_MESSAGE, integer code) and appends it to FILE q.
void AND_TRAITEMENT_ERREUR(int q, bool garder, int code);
// Makes the current term an overflow term (type 12, text AND_MESSAGE, integer
// code); when q > 0 FILE q is emptied and holds that term alone.
void AND_TRAITEMENT_DEPASSEMENT(int q, int code);

// Character at position p of the stored text of (c, n), counted from 1 at
// the text of its head term; a blank outside its text area.
char caractere_stocke(int c, int n, int p);

}  // namespace kvo
