// The interaction diagram of a section as a justification computes it: the
// plane of the two effort components that are not held fixed, the boundary
// of the efforts that the section balances in it, and the efforts placed on
// it with their margins and ratios to the boundary and the isostatic
// prestress of the legend. Nothing of it is written to the note: the
// writer (interaction_writer.h) draws and tabulates the record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checks/checks_settings.h"
#include "core/effort_records.h"
#include "engine/engine.h"
#include "report/svg_state.h"

namespace kvo {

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

// The ratio of an effort outside the boundary that has none on an axis (no
// crossing, or a zero component); the legend shows no value for it.
inline constexpr double RATIO_SANS_VALEUR = 1000.0;

// The position of the effort point (abscissa, ordinate, unscaled) against
// the closed calculation polygon, whose ordinates are those of the diagram
// multiplied by the scale factor; the mark is 0 for a justified effort, any
// other value for one not justified. dY is in the ordinate's own units.
PositionEffort KVO_POSITION_EFFORT(const SvgTable& polygone_calcul,
                                   const std::array<double, 2>& point, double facteur_ordonnee,
                                   std::int32_t marque);

// An effort placed on a diagram: its tag ("E" and its number) and its
// abscissa and ordinate components (unscaled).
struct MarquePlacee {
  std::string etiquette;
  double x = 0.0;
  double y = 0.0;
};

// The isostatic prestress (N, My, Mz; MN and MN.m) of the cables, each the
// force of its tension (MPa) on its steel area, in the section's load frame;
// only the cables that have both a tension and a zone count.
std::array<double, 3> KVO_PRECONTRAINTE_ISOSTATIQUE(std::int32_t numero_section_sc2,
                                                    std::span<const double> tensions,
                                                    std::span<const std::int32_t> zones_cables);

// The ordinate scale factor of the geometric tests for the fixed component:
// 1 for "N", the extent in y ("MY") or in z ("MZ") of the section's first
// top-level contour. A section without contour (a steel frame) gets 1 and
// the warning "Section <name> : aucun contour n est defini, ..." on the
// console and in the error file; the run goes on.
double KVO_FACTEUR_ORDONNEE(std::string_view nom_section, std::string_view composante_fixee);

// The text of the warning of a section without contour, whose diagram's
// ordinates are not scaled by the section's extent.
std::string avertissement_sans_contour(std::string_view nom_section);

// The non-justified mark of an effort (0 justified, any other value not).
std::int32_t KVO_MARQUE_NON_JUSTIFIE(const KVO_EFFORT& effort);

// What a diagram is asked for: the section (name, engine number), the limit
// state of the loads (labels, engine number) and the interaction options.
struct DemandeDiagramme {
  std::string_view nom_section;
  std::int32_t numero_section = 0;
  std::string_view label_situation;
  std::string_view label_etat_limite;
  std::int32_t numero_etat_limite = 0;
  OptionsInteraction options;
};

// What a justification places on its diagram: the efforts of the first
// list, each combined with every effort of the second list when that one is
// given and not empty; the tensions (MPa) and engine zones of the cables,
// whose isostatic prestress the legend shows when the second list is given;
// and whether the efforts include that prestress (the warning under the
// diagram; none when not given).
struct EffortsDiagramme {
  std::optional<std::span<const KVO_EFFORT>> efforts_1;
  std::optional<std::span<const KVO_EFFORT>> efforts_2;
  std::span<const double> tensions;
  std::span<const std::int32_t> zones_cables;
  std::optional<bool> precontrainte_iso_incluse;
};

// One placed effort: its label (the titles, trimmed and joined by "+", 80
// characters at most), its tag and components, its non-justified mark and
// its position against the boundary.
struct EffortDiagramme {
  std::string libelle;
  MarquePlacee marque;
  std::int32_t non_justifie = 0;
  PositionEffort position;
};

// The computed diagram of a justification's entry.
struct DiagrammeInteraction {
  // What it was asked for: the section and the load limit state (labels as
  // given), the fixed component (trimmed) and its value, the frame option.
  std::string nom_section;
  std::string label_situation;
  std::string label_etat_limite;
  std::string composante;
  double valeur_fixe = 0.0;
  bool repere_brut = false;
  PlanInteraction plan;
  // The boundary: the engine's points (XY_POINTS, one column per point),
  // and the same points closed by the first again (rows x, y; unscaled).
  DiagramTable xy;
  SvgTable graphe;
  // The section has no contour: the ordinates of the positions are unscaled.
  bool sans_contour = false;
  // The placed efforts, in the order of the legend; none when no first list
  // was given (then there is no legend), and the abscissa and ordinate of
  // the isostatic prestress (0 both without a second list).
  std::optional<std::vector<EffortDiagramme>> efforts;
  std::array<double, 2> precontrainte_iso{};
  std::optional<bool> precontrainte_iso_incluse;
};

// Computes the diagram of the section under the limit state asked with
// bounded strains, in the plane of the fixed component of the options, and
// places the efforts on it. Writes only to the console: the warning of a
// section without contour, and the line "<section>- Diagramme
// d'interactions vide : aucun affichage" of an empty diagram, for which
// nothing is returned.
std::optional<DiagrammeInteraction> calculer_diagramme_interaction(const DemandeDiagramme& demande,
                                                                   const EffortsDiagramme& efforts);

}  // namespace kvo
