// The zones of the shear drawings: one zone (an outline, crosses, circles or
// the walls of the mean line, with the labels of its points) drawn into the
// drawing its caller has opened and framed, in world coordinates (m, y
// across the page, z up).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/vector.h"
#include "report/svg_state.h"
#include "shear/wall_records.h"

namespace kvo {

// Zone codes of the shear drawings.
inline constexpr std::int32_t ZONE_CONTOUR_EXTERIEUR = 1;
inline constexpr std::int32_t ZONE_CONTOUR_INTERIEUR = 2;
inline constexpr std::int32_t ZONE_NOEUD_MORPHOLOGIE = 3;
inline constexpr std::int32_t ZONE_POINTS_BRANCHES = 4;
inline constexpr std::int32_t ZONE_LIGNE_MOYENNE = 5;
inline constexpr std::int32_t ZONE_CENTRE_TORSION = 11;
inline constexpr std::int32_t ZONE_CENTRE_GRAVITE = 12;

// Draws one zone: points is a vector of junction points
// (CIS_POINT_JONCTION_PAROIS) or contour points (CIS_POINT_CONTOUR), walls a
// vector of CIS_PAROI read with code 5 only; the ranges (min, max) size the
// crosses and the label offsets. Codes 1 to 3: a polygon filled grey, white
// or light blue; 4 and 11: a cross at each point, green or blue; 5: the walls
// as blue lines; 12: a red circle filled white at each point. Then the
// labels: the number of each contour point, "Cct" (11) or "Cg" (12) beside
// a junction point, or a dot on it. The title is not drawn.
void CIS_DESSIN_ZONE(std::string_view titre, std::int32_t code, const UEF_VECTOR& points,
                     const std::array<double, 2>& emprise_y, const std::array<double, 2>& emprise_z,
                     const UEF_VECTOR* parois = nullptr);

// The half-extents (along y, along z; m) of the cross of a zone drawn over
// the two ranges.
std::array<double, 2> demi_branches_croix(const std::array<double, 2>& emprise_y,
                                          const std::array<double, 2>& emprise_z);

// Records the mark of each point (junction or contour point) of the vector
// in the drawing open: the pixel around the point, by which the numbers
// written after it read, and that no text covers.
void enregistrer_marques_points(const UEF_VECTOR& points);

// The mean line of a wall, start point to end point, 2.0 wide.
void dessiner_ligne_paroi(const CIS_PAROI& paroi, const Colour& couleur);
// The dot of a junction point: a circle of 0.02 m stroked and filled.
void dessiner_point_jonction(const SvgPoint& point, const Colour& couleur);
// A point number written as the format (i5) gives it, trailing blanks
// removed, at the point shifted by the offset (world lengths; a positive z
// offset moves it down the page).
// Written apart from the texts, marks and lines already drawn, searched
// outward from the offset: beside the point, clear of its dot when the point
// is drawn as one (rayon_marque: the dot's radius, world units), then at
// twice and three times the offset; at the first of these places that is
// free and where it reads as its point's by the page's rule
// (svg_reads_as_own_mark, its mark the dot or the point's pixel), else at
// the first free one. One that need not be written (obligatoire false) is
// left out only where none of these places is free; one that must is then
// written where it covers the least. Returns whether it was written at a
// free place. The numbers of the contour points of CIS_DESSIN_ZONE are
// written so, by the mark of the point (its cross, or its pixel).
bool dessiner_numero_point(std::int32_t numero, const SvgPoint& point, const SvgPoint& decalage,
                           const Colour& couleur, bool obligatoire = true, double rayon_marque = 0.0);

// The radius (world units) of the dot of a junction point.
inline constexpr double RAYON_POINT_JONCTION = 0.02;

// How the number of a junction point was written.
enum class NumeroEcrit { pres, renvoi, omis };

// Writes the number of the junction point of rank rang among the points
// (world units), each drawn as a dot of RAYON_POINT_JONCTION: at the first
// free place beside its dot (the places of dessiner_numero_point) where it
// reads as that point's number by the page's rule (svg_reads_as_own_mark,
// its dot its own mark); else, with a leader
// (avec_renvoi), at the nearest free place on rings around the point, half
// a line of text apart, joined to the point by a leader half a pixel wide
// in its colour that runs through no text, no other point's dot and no
// recorded line, and ends on the number's glyphs. Never over another text:
// where no place is free, the number is left out.
NumeroEcrit dessiner_numero_jonction(std::int32_t numero, std::size_t rang, const std::vector<SvgPoint>& points,
                                     const SvgPoint& decalage, const Colour& couleur, bool avec_renvoi);

// The numbers of the junction points of the drawing open, written one after
// the other as dessiner_numero_jonction writes each: the points' page
// points are computed once, and the points, and the texts, marks and lines
// of the drawing, are kept in grids of the page, so that each place tried
// is weighed against what lies near it only, and the placer
// (svg_place_block) is handed the one place found free. The places chosen
// are those dessiner_numero_jonction chooses; the time grows about as the
// number of points. Texts written into the drawing meanwhile by others are
// taken in at the next number.
class NumerotationJonctions {
 public:
  // The points in world units, framed by the drawing open.
  explicit NumerotationJonctions(const std::vector<SvgPoint>& points);
  ~NumerotationJonctions();
  NumerotationJonctions(const NumerotationJonctions&) = delete;
  NumerotationJonctions& operator=(const NumerotationJonctions&) = delete;

  NumeroEcrit ecrire(std::int32_t numero, std::size_t rang, const SvgPoint& decalage, const Colour& couleur,
                     bool avec_renvoi);
  // The number apart, as ecrire writes it with a leader, where its leader
  // may run over the dots of other points and across the lines the drawing
  // held before the numbering began (the principal axes), never through a
  // text or a centre's mark nor across another leader: for a number the
  // note says is written where no leader clear of the dots reaches a free
  // place (a point inside a wall among close walls). Never over another
  // text: where no place is free, the number is left out.
  NumeroEcrit ecrire_par_dessus_les_points(std::int32_t numero, std::size_t rang, const Colour& couleur);
  // Whether the number (its text and page box) reads as the number of the
  // point of rank rang by the page's rule (svg_reads_as_own_mark): over no
  // mark, and nearer that point's dot than any other mark of the drawing,
  // at its least width too; never beside a dot drawn for two points.
  bool lu_comme_sien(std::string_view texte, const SvgTextBox& boite, std::size_t rang) const;

 private:
  // The number apart, on rings around its point's page point, with a
  // leader.
  NumeroEcrit ecrire_a_l_ecart(const std::string& texte, const SvgPoint& ici, const Colour& couleur,
                               bool tout_au_placeur, bool par_dessus_les_points);
  struct Etat;
  std::unique_ptr<Etat> etat_;
};

}  // namespace kvo
