// The interaction diagram of a section shown inside a justification: the
// boundary of the efforts that the section balances in the plane of the two
// effort components that are not held fixed, drawn as an SVG graph with the
// efforts placed on it, their margins and ratios to the boundary in a legend
// table, and the boundary points in a collapsible table.
//
// Also the pieces shared with the INTE block: the plane of a fixed
// component and the file stem of a diagram drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/effort_records.h"
#include "engine/diagram/interaction_diagram.h"
#include "report/svg_state.h"

namespace kvo {

struct CalculEntree;

// The plane of a diagram: MAT_PLAN (rows abscissa, ordinate, fixed
// component as combinations of N, My, Mz), the axis labels and the effort
// components (0 N, 1 My, 2 Mz) on the two axes.
struct PlanInteraction {
  DiagramTable MAT_PLAN{3, 3};
  std::string libelle_abscisse;
  std::string libelle_ordonnee;
  std::int32_t composante_abscisse = 1;
  std::int32_t composante_ordonnee = 0;
};

// The plane in which "N", "MY" or "MZ" (compared blank-padded) is held
// fixed: My-Mz, Mz-N or My-N; any other text gives the plane of "MZ".
PlanInteraction KVO_PLAN_INTERACTION(std::string_view composante_fixee);

// The text of the value rounded to the nearest integer, halves away from
// zero, in the edit I10 without blanks: ten asterisks when it does not fit.
std::string KVO_TEXTE_VALEUR_ARRONDIE(double valeur);

// The file stem of a diagram drawing: the section name, the middle part
// ("_Diagramme_", or "_Interaction_" with the diagram name and "_"), the
// ordinate label, the abscissa label, the situation, the limit state and the
// fixed label joined by "_" (each without trailing blanks), "_" and the
// rounded fixed value.
std::string KVO_SOUCHE_DIAGRAMME(std::string_view nom_section, std::string_view milieu,
                                 std::string_view libelle_ordonnee, std::string_view libelle_abscisse,
                                 std::string_view label_situation, std::string_view label_etat_limite,
                                 std::string_view libelle_fixe, double valeur_fixe);

// Where an effort stands against the diagram: D the signed distance to the
// boundary (negative inside), dX and dY the margins along the abscissa and
// the ordinate to the nearer extreme crossing (negative for a justified
// effort, 0 both when the verdict contradicts the position, the largest
// double when no crossing exists), and the two ratios |e| / (|e| - d).
struct PositionEffort {
  double D = 0.0;
  double dX = 0.0;
  double dY = 0.0;
  double ratio_x = 0.0;
  double ratio_y = 0.0;
};

// The position of the effort point (abscissa, ordinate, unscaled) against
// the closed calculation polygon, whose ordinates are those of the diagram
// multiplied by the scale factor; the mark is 0 for a justified effort, any
// other value for one not justified. dY is in the ordinate's own units.
PositionEffort KVO_POSITION_EFFORT(const SvgTable& polygone_calcul, const std::array<double, 2>& point,
                                   double facteur_ordonnee, std::int32_t marque);

// An effort placed on a diagram: its tag ("E" and its number) and its
// abscissa and ordinate components (unscaled).
struct MarquePlacee {
  std::string etiquette;
  double x = 0.0;
  double y = 0.0;
};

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

// The isostatic prestress (N, My, Mz; MN and MN.m) of the cables, each the
// force of its tension (MPa) on its steel area, in the section's load frame;
// only the cables that have both a tension and a zone count.
std::array<double, 3> KVO_PRECONTRAINTE_ISOSTATIQUE(std::int32_t numero_section_sc2, std::span<const double> tensions,
                                                    std::span<const std::int32_t> zones_cables);

// The ordinate scale factor of the geometric tests for the fixed component:
// 1 for "N", the extent in y ("MY") or in z ("MZ") of the section's first
// top-level contour. A section without contour (a steel frame) gets 1 and
// the warning "Section <name> : aucun contour n est defini, ..." on the
// console and in the error file; the run goes on.
double KVO_FACTEUR_ORDONNEE(std::string_view nom_section, std::string_view composante_fixee);

// The boundary points of a diagram (XY_POINTS, one column per point) as a
// table captioned by the title, header the two axis labels, inside the
// collapsible block "Coordonnées des points du diagramme d'interaction".
void KVO_ECRIRE_POINTS_DIAGRAMME(const PlanInteraction& plan, const DiagramTable& xy, std::string_view titre);

// The non-justified mark of an effort (0 justified, any other value not).
std::int32_t KVO_MARQUE_NON_JUSTIFIE(const KVO_EFFORT& effort);

// Traces the diagram of the record's section under its load limit state in
// the plane of the fixed component of its interaction options, writes it into the note and a
// drawing file, with the efforts of the first list (each combined with every
// effort of the second list when that one is given and not empty); the
// tensions and cable zones give the isostatic prestress of the legend, the
// last flag the warning on the isostatic prestress. A drawing that cannot be
// written is a command error; as such an error in a justification, it stops
// the run once the note's tables are written.
void KVO_AFFICHER_INTERACTIONS(const CalculEntree& calcul,
                               std::optional<std::span<const KVO_EFFORT>> efforts_1 = std::nullopt,
                               std::optional<std::span<const KVO_EFFORT>> efforts_2 = std::nullopt,
                               std::optional<std::span<const double>> tensions = std::nullopt,
                               std::optional<std::span<const std::int32_t>> zones_cables = std::nullopt,
                               std::optional<bool> precontrainte_iso_incluse = std::nullopt);

}  // namespace kvo
