// The drawing rules of the zones of a section, shared by the section
// drawing of the note and by the large-format drawing: the outline of a
// contour (grey) or of a void (white), the discs of cables, ducts and bar
// groups in the zone colour, the lines of the profiles of a steel frame and
// the number beside every point. They write to the drawing made current by
// the caller, in world coordinates (metres, y to the right, z upwards); the
// numbers are sized and placed in the drawing's pixels, whatever the
// section's size or slenderness.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/point_records.h"
#include "report/svg_state.h"
#include "report/svg_text.h"
#include "zones/zone.h"

namespace kvo {

// The colour of an engine zone number k: row (k mod 20) + 1 of the zone
// colour table.
Colour couleur_zone(std::int32_t numero_zone_sc2);

// What the figure of a zone leaves for its point labels: the colour of its
// discs and their radius (m).
struct EtiquettesZone {
  Colour couleur{0, 0, 0};
  double rayon = 0.0;
};

// The points of the zone (y, z) in list order, the first repeated at the end
// so that the rows close the outline; no row for a zone without points.
SvgTable tableau_y_z(const KVO_ZONE& zone);

// The figure of the zone by its kind (contour, cables, ducts, bar groups,
// void, profile lines); nothing for a zone without points. Returns the
// colour and radius of its discs.
EtiquettesZone dessiner_figure_zone(const KVO_ZONE& zone, const SvgTable& points);

// The line of one profile of a steel frame, between its end points (brown,
// as wide as its thickness taken as a number, at least 5).
void dessiner_ligne_profil(const SvgTable& points, const KVO_PROFIL& profil);

// The engine's coordinates (m) of the point of the section.
std::array<double, 2> coordonnees_moteur(std::int32_t numero_section, const KVO_POINT& point);

// The text of a point label: the number right-aligned on five characters,
// trailing blanks removed.
std::string texte_etiquette(std::int32_t numero);

// The font size of the numbers of a section drawing, in the drawing's
// pixels: the same in every section drawing, the normal and the wide, for a
// beam of a metre as for a slab of ten or a plate of two centimetres.
inline constexpr std::string_view TAILLE_ETIQUETTE = "11px";
// The gap in pixels between a point's mark and the nearest side of its
// number, and the step from one ring of places to the next.
inline constexpr double ECART_ETIQUETTE_PX = 3.0;
inline constexpr double PAS_ANNEAU_ETIQUETTE_PX = 6.0;

// The mark of a point in the drawing: the page box of what its zone draws on
// it (its disc and the disc's outline, the discs of its group of bars side
// by side; the point alone for a contour, a void or a steel frame), with the
// zone and the point's rank in it (from 1), and the page radius of its
// discs: the mark is the span of their centres (the box less the radius)
// widened by that radius.
struct MarquePoint {
  SvgTextBox boite;
  const KVO_ZONE* zone = nullptr;
  std::int32_t rang = 0;
  double rayon = 0.0;
};

// The mark a zone draws on its point of the rank at the world position
// (y, z), in the current drawing.
MarquePoint marque_point(const KVO_ZONE& zone, std::int32_t rang, const std::array<double, 2>& position);

// The distance in pixels between two page boxes (0 when they meet).
double distance_boites(const SvgTextBox& a, const SvgTextBox& b);

// The marks of every point of the section the zone belongs to, every zone
// of it, in the current drawing (the zone's and its sub-zones' alone when
// it belongs to no section), depth first.
std::vector<MarquePoint> marques_section(const KVO_ZONE& zone);

// The places of a number around the box of its mark, in page pixels, nearest
// first: above, below, right and left of it, then at its four corners, on
// six rings, each one step further out than the one before.
std::vector<SvgPlace> places_etiquette(std::string_view texte, const SvgTextBox& marque);

// How the number of a point was written: beside its mark, apart with a
// leader to it, or left out.
enum class NumeroPlace { pres, renvoi, omis };

// The number of the zone's point of the rank (from 1), at the engine's
// coordinates, written in black at the font size of the numbers, by the
// page's rules (report/svg_page.h): at the first of its places beside its
// mark (places_etiquette) that is free, reads as its own mark's
// (svg_reads_as_own_mark: over no mark, nearer its own centre than any
// other mark's; the marks drawn on the same spot, meme_place, count as its
// own) and keeps its row's space (svg_row_spaced); else apart, on rings
// around the mark, at the first such free place joined to the mark by a
// leader (half a pixel wide) that runs through no text, no other mark and
// across no other line, among a bounded number of the nearest places apart
// (a number costs about the same however crowded the drawing); else left
// out. The marks of the drawing are those recorded (NumerotationSection
// records them).
NumeroPlace dessiner_etiquette_point(const KVO_ZONE& zone, const KVO_POINT& point, std::int32_t rang,
                                     const std::array<double, 2>& position,
                                     const std::vector<SvgTextBox>& meme_place = {});

// The numbering of the points of one drawing of a section: the marks of
// every point of the section, recorded in the drawing (the discs), that the
// axes and numbers written next keep off; the numbers written one after
// the other by dessiner_etiquette_point, a point named by two zones on one
// spot once; and the numbers left out, in their order.
class NumerotationSection {
 public:
  // The section the zone belongs to (the zone alone when it belongs to
  // none), in the current drawing.
  explicit NumerotationSection(const KVO_ZONE& zone);
  // Every zone of the section, depth first.
  explicit NumerotationSection(const KVO_ZONE_GENERALISEE& section);
  NumeroPlace ecrire(const KVO_ZONE& zone, const KVO_POINT& point, std::int32_t rang,
                     const std::array<double, 2>& position);
  // The numbers of the zone's points and then of its sub-zones', depth
  // first, at the engine's coordinates.
  void ecrire_zone(const KVO_ZONE& zone);
  const std::vector<std::int32_t>& omis() const { return omis_; }
  const std::vector<MarquePoint>& marques() const { return marques_; }

 private:
  explicit NumerotationSection(std::vector<MarquePoint> marques);
  std::vector<MarquePoint> marques_;
  // The marks' boxes by their centre (half pixels), that a number counts
  // those drawn on its spot as its own.
  std::map<std::pair<std::int64_t, std::int64_t>, std::vector<SvgTextBox>> par_place_;
  std::vector<std::int32_t> omis_;
  std::set<std::tuple<std::int32_t, std::int64_t, std::int64_t>> ecrits_;
};

// The line of the note under a drawing that leaves numbers out (dessin: the
// drawing's name, "Dessin").
std::string ligne_numeros_omis(std::string_view dessin, const std::vector<std::int32_t>& omis);

// Draws the figure of the zone and then of each of its sub-zones, depth
// first, into the current drawing (their numbers are written apart, by
// NumerotationSection, once the axes are drawn).
void KVO_DESSIN_RECURSIF(const KVO_ZONE& zone, const std::array<double, 2>& emprise_y,
                         const std::array<double, 2>& emprise_z);

}  // namespace kvo
