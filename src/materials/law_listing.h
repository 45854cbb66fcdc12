// The note entry of one limit-state law of any material: which area of a
// zone the law counts, its strain bounds with their stresses, each
// interval's starting strain with its polynomial, and a graph of the law
// with its limit line, drawn in a file of the drawings folder and shown in
// the HTML note.
//
// The texts and the graph points are computed from the law as the engine
// returns it, apart from the engine, so that the listing and the drawing
// can be checked without files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "report/svg_state.h"

namespace kvo {

// A law as the engine's readers return it.
struct LoiLue {
  std::int32_t type_trou = 0;    // 2000 to 2003; other codes have no text
  std::vector<double> epsilons;  // starting strain of each interval
  GBD_LOI_COEFFS coeffs;         // degree + 1 rows, one column per interval (ascending powers)
  double borne_basse = ENGINE_NON_DONNE;  // strain, or ENGINE_NON_DONNE without bound
  double borne_haute = ENGINE_NON_DONNE;
  double sigma_min = 0.0;  // the engine's stress at the lower bound, MPa
  double sigma_max = 0.0;  // the engine's stress at the upper bound, MPa
};

// The polynomial of interval i (from 0) as the note writes it, ascending
// powers joined by " +", for instance "0.0000 +2.5000x" (at most 120
// characters, no trailing blank).
std::string texte_loi_intervalle(const GBD_LOI_COEFFS& coeffs, std::int32_t intervalle);

// The bullet texts of the law, in order: hole type, lower and upper bounds
// with their stresses, one per interval.
std::vector<std::string> puces_loi(const LoiLue& loi);

// The points of the law's graph: abscissas in per mille, column 0 the law's
// stress and column 1 the limit line (MPa); only the rows filled.
struct PointsLoi {
  std::vector<double> abscisses;
  SvgTable ordonnees;
};
PointsLoi points_graphe_loi(const LoiLue& loi);

// The drawing label of a law: "Loi_" followed by both numbers without
// separator (material 2, limit state 3010: Loi_23010).
std::string label_dessin_loi(std::int32_t num_materiau, std::int32_t num_etat_lim);

// The law of the engine pair as its readers return it, the stresses at its
// bounds included. Every read's status is checked (KVO_VERIFIER_STATUT): a
// read that fails, a pair without law first of all, is reported as
// " Erreur dans Procedure :" with the read's name, " Erreur : " with the
// status's name and " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE", on the
// console and in the error file, and stops the run without stop code (status
// 2): the listings only list the laws their materials made.
LoiLue lire_loi_moteur(std::int32_t num_materiau, std::int32_t num_etat_lim);

// Writes the law of the engine pair into the note, at the caller's bullet
// level, and draws it into the drawings folder as the drawing label and
// ".svg". A read of the law that fails stops the run before anything is
// written (lire_loi_moteur); a drawing file that cannot be created is a
// command error raised on the error flag of the material listing
// (materials().erreur_edition) and the drawing is left out.
void KVO_EDITER_LOI_ETAT_LIMITE(std::int32_t num_materiau, std::int32_t num_etat_lim);

}  // namespace kvo
