// The drawing rules of the zones of a section, shared by the section
// drawing of the note and by the large-format drawing: the outline of a
// contour (grey) or of a void (white), the discs of cables, ducts and bar
// groups in the zone colour, the lines of the profiles of a steel frame and
// the number beside every point. They write to the drawing made current by
// the caller, in world coordinates (metres, y to the right, z upwards).
#pragma once

#include <array>
#include <cstdint>

#include "core/point_records.h"
#include "report/svg_state.h"
#include "zones/zone.h"

namespace kvo {

// The colour of an engine zone number k: row (k mod 20) + 1 of the zone
// colour table.
Colour couleur_zone(std::int32_t numero_zone_sc2);

// What the figure of a zone leaves for its point labels: the colour they are
// written in and the radius of the discs drawn on the points (m).
struct EtiquettesZone {
  Colour couleur{0, 0, 0};
  double rayon = 0.0;
};

// The points of the zone (y, z) in list order, the first repeated at the end
// so that the rows close the outline; no row for a zone without points.
SvgTable tableau_y_z(const KVO_ZONE& zone);

// The figure of the zone by its kind (contour, cables, ducts, bar groups,
// void, profile lines); nothing for a zone without points. Returns the
// colour and radius of its labels.
EtiquettesZone dessiner_figure_zone(const KVO_ZONE& zone, const SvgTable& points);

// The line of one profile of a steel frame, between its end points (brown,
// as wide as its thickness taken as a number, at least 5).
void dessiner_ligne_profil(const SvgTable& points, const KVO_PROFIL& profil);

// The engine's coordinates (m) of the point of the section.
std::array<double, 2> coordonnees_moteur(std::int32_t numero_section, const KVO_POINT& point);

// The number of the point written above it (by the gap of the rule) at the
// engine's coordinates, sized for a zone of nombre_points points in the
// section's extent.
void dessiner_etiquette_point(const KVO_POINT& point, const std::array<double, 2>& position,
                              std::int32_t nombre_points, const EtiquettesZone& etiquettes,
                              const std::array<double, 2>& emprise_y, const std::array<double, 2>& emprise_z);

// The text of a point label: the number right-aligned on five characters,
// trailing blanks removed.
std::string texte_etiquette(std::int32_t numero);
// The gap (m) between a point and its label.
double ecart_etiquette(double rayon, const std::array<double, 2>& emprise_z);
// The font size of the labels of a zone of n points, for example "9px".
std::string taille_etiquette(std::int32_t nombre_points, const std::array<double, 2>& emprise_y);

// Draws the zone, its labels and then each of its sub-zones, depth
// first, into the current drawing.
void KVO_DESSIN_RECURSIF(const KVO_ZONE& zone, const std::array<double, 2>& emprise_y,
                         const std::array<double, 2>& emprise_z);

}  // namespace kvo
