// Graphs of curves sharing their abscissas: the frame derived from the data,
// the graph written on an open unit, and the graph written to its own file
// and shown in the HTML note.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/svg_state.h"

namespace kvo {

// Writes a graph to the file named by the folder prefix, the name and ".svg"
// on the unit, opening the unit (replacing the file) when it is not open and
// closing it afterwards; then shows the file in the HTML note with the size
// the graph needs. The ordinates hold one column per curve; the abscissas
// give the rows (the shorter of the two counts is drawn). A file that cannot
// be opened is reported on the console with "Impossible d'ouvrir le fichier
// de dessin : " and its name, and nothing is drawn nor shown.
void UTL_04_ECRIRE_GRAPHIQUE_SVG(std::string_view nom, std::string_view dossier, std::int32_t unite,
                                 const std::vector<double>& absc, const SvgTable& donnees,
                                 const std::vector<std::string>& noms, std::optional<bool> meme_echelle = std::nullopt,
                                 std::optional<std::string_view> libelle_x = std::nullopt,
                                 std::optional<std::string_view> libelle_y = std::nullopt);

// Writes a whole graph of the series table on a unit already open: frame,
// prologue with grid and both axes, one path per curve in palette colours,
// and the end of the document unless it is kept open for the caller to add
// elements. Returns in taille_objet the size in pixels the note must reserve:
// (W + 20, H + 20 + 30 per name). The background is white when absent.
void UTL_04_EDITER_GRAPHIQUE_SVG(const SvgTable& table, const std::vector<std::string>& noms, std::int32_t unite,
                                 std::array<std::int32_t, 2>& taille_objet,
                                 const std::optional<Colour>& couleur_fond = std::nullopt,
                                 std::optional<bool> meme_echelle = std::nullopt,
                                 std::optional<std::string_view> libelle_x = std::nullopt,
                                 std::optional<std::string_view> libelle_y = std::nullopt,
                                 std::optional<bool> garder_ouvert = std::nullopt);

// Computes the frame of a graph from its series table: image 800 x 400
// pixels (or, in same-scale mode, the largest image within it with one world
// unit equally long along both axes, its pixels per unit in echelle), the
// extents with a free band of a tenth of the largest magnitude on each side,
// at most about 15 steps per axis, and the label formats "(G10.3)". Data
// that give an axis no extent (all zero, no rows, or values that are not
// finite) get the extent [-1, 1] on that axis, so the frame stays drawable.
void UTL_04_PREPARATION_GRAPHE_SVG(const SvgTable& table, std::array<std::int32_t, 2>& taille,
                                   std::array<double, 2>& bornes_x, std::array<double, 2>& bornes_y, double& pas_x,
                                   double& pas_y, std::string& format_x, std::string& format_y,
                                   std::optional<bool> meme_echelle = std::nullopt, double* echelle = nullptr);

// The writer that shows a drawing file in the HTML note, with the size in
// pixels the note reserves for it: the note's embedded-drawing writer.
using SvgObjectInclusion = std::function<void(std::string_view fichier, const std::array<std::int32_t, 2>& taille)>;

// Sets the writer through which the graph file writer shows its files in the
// note; an empty one shows nothing. By default it is the note writer's
// embedded-drawing element.
void set_svg_object_inclusion(SvgObjectInclusion inclusion);

// Puts back the default: the note writer's embedded-drawing element.
void reset_svg_object_inclusion();

}  // namespace kvo
