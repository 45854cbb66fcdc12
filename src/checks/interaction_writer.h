// The writer of a computed interaction diagram (interaction_record.h): the
// SVG graph of the boundary with the efforts placed on it, their margins and
// ratios to the boundary in a legend table, and the boundary points in a
// collapsible table of the note.
//
// Also the pieces shared with the INTE block: the file stem of a diagram
// drawing and the table of the boundary points.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "checks/interaction_record.h"
#include "engine/engine.h"
#include "report/svg_state.h"

namespace kvo {

// The text of the value rounded to the nearest integer, halves away from
// zero, in the edit I10 without blanks: ten asterisks when it does not fit.
std::string KVO_TEXTE_VALEUR_ARRONDIE(double valeur);

// The file stem of a diagram drawing: the section name, the middle part
// ("_Diagramme_", or "_Interaction_" with the diagram name and "_"), the
// ordinate label, the abscissa label, the situation, the limit state and the
// fixed label joined by "_" (each without trailing blanks), "_" and the
// rounded fixed value.
std::string KVO_SOUCHE_DIAGRAMME(std::string_view nom_section, std::string_view milieu,
                                 std::string_view libelle_ordonnee,
                                 std::string_view libelle_abscisse,
                                 std::string_view label_situation,
                                 std::string_view label_etat_limite, std::string_view libelle_fixe,
                                 double valeur_fixe);

// The title of a diagram (80 characters): the section name without its
// trailing blanks, the middle part ("- Diagramme:" in a justification, ":"
// in an INTE block), the ordinate and abscissa labels joined by "/", then,
// each after "-", the situation and the limit state (without trailing
// blanks) and the fixed label, "=" and the G15.5 text of the fixed value.
std::string titre_diagramme(std::string_view nom_section, std::string_view milieu,
                            const PlanInteraction& plan, std::string_view label_situation,
                            std::string_view label_etat_limite, std::string_view libelle_fixe,
                            double valeur_fixe);

// The frame of a diagram's graph: image size in pixels, extents in world
// units, tick steps and label formats.
struct CadreGraphe {
  std::array<std::int32_t, 2> taille{};
  std::array<double, 2> bornes_x{};
  std::array<double, 2> bornes_y{};
  double pas_x = 0.0;
  double pas_y = 0.0;
  std::string format_x;
  std::string format_y;
};

// The frame of the graph of the closed boundary (rows x, y) that takes in
// every placed effort: its cross of the half-sizes given and its tag, written
// to the upper right of the cross, with the room a browser's default font
// needs. The graph writer's frame of the boundary (a free band of a tenth of
// the largest magnitude on each side) when they all fit in it; otherwise the
// same rule applied to the boundary and these corners. Efforts whose values
// are not finite take no part.
CadreGraphe KVO_CADRE_DIAGRAMME(const SvgTable& graphe, std::span<const MarquePlacee> marques,
                                const std::array<double, 2>& demi_croix);

// The text of a ratio in the legend of the efforts: 100 x ratio with one
// decimal and "%", in a wider field when the percentage field cannot hold
// it; "Non renseigne" for a ratio that has no value (the largest double, or
// the ratio 1000 of an effort outside the boundary with no ratio on that
// axis).
std::string KVO_TEXTE_RATIO(double ratio);

// The text of a margin in the legend: its G15.5 text without blanks, or
// "Non renseigne" when no crossing gave one (the largest double).
std::string KVO_TEXTE_MARGE(double marge);

// The boundary points of a diagram (XY_POINTS, one column per point) as a
// table captioned by the title, header the two axis labels, inside the
// collapsible block "Coordonnées des points du diagramme d'interaction".
void KVO_ECRIRE_POINTS_DIAGRAMME(const PlanInteraction& plan, const DiagramTable& xy,
                                 std::string_view titre);

// Writes the diagram into the note: its title (level 3), the drawing file
// (numbered by the run's count of diagram drawings) with the efforts placed
// on it, the warnings, the legend of the efforts when there are any, and the
// boundary points. A drawing that cannot be opened is a command error that
// sets the flag (the header "Erreur de commande : " only when it was not
// set); the rest of the entry is written all the same.
void ecrire_diagramme_interaction(const DiagrammeInteraction& diagramme, bool& erreur);

}  // namespace kvo
