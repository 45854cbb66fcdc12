// The SVG drawing writer: its one drawing state, the frame set-up and the
// mapping of world coordinates (caller's units, y upwards) onto the page
// (pixels, y downwards).
//
// One drawing is built at a time: the caller opens the file on its unit,
// hands the unit over (UTL_04_INITIALISER_FICHIER_DESSIN), sets the frame
// (UTL_04_INITIALISE_SVG), writes the prologue, draws, ends the document and
// closes the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// A colour: red, green, blue, each valid from 0 to 255.
using Colour = std::array<std::int32_t, 3>;

// A point (x, y).
struct SvgPoint {
  double x = 0.0;
  double y = 0.0;
};

// A table of doubles of n rows and m columns, indexed from 0. A points table
// holds x in column 0 and y in column 1; a series table holds the abscissas
// in column 0 and one curve per further column.
class SvgTable {
 public:
  SvgTable() = default;
  SvgTable(std::size_t rows, std::size_t columns) : rows_(rows), columns_(columns), values_(rows * columns, 0.0) {}

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }
  double& operator()(std::size_t row, std::size_t column) { return values_[row * columns_ + column]; }
  double operator()(std::size_t row, std::size_t column) const { return values_[row * columns_ + column]; }

 private:
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
  std::vector<double> values_;
};

// The box of a text on the page, in pixels: smallest and largest x and y.
struct SvgTextBox {
  double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
};

// Most legend entries a drawing records.
inline constexpr int NB_MAX_LEGENDE = 30;

// The drawing state shared by every drawing operation, with the few values
// the arc and graph writers keep from one call to the next.
struct SvgDrawingState {
  std::int32_t GLB_UNITE_DESSIN = 0;
  std::array<std::int32_t, 2> GLB_TAILLE_IMAGE{300, 300};
  std::array<double, 2> GLB_BORNES_X{-10.0, 10.0};
  std::array<double, 2> GLB_BORNES_Y{-10.0, 10.0};
  double GLB_PAS_X = 1.0;
  double GLB_PAS_Y = 1.0;
  bool GLB_AVEC_GRILLE = false;
  bool GLB_AVEC_LEGENDE = false;
  std::int32_t GLB_HAUTEUR_LEGENDE = 0;
  bool GLB_AVEC_AXE_X = false;
  bool GLB_AVEC_AXE_Y = false;
  std::string GLB_FORMAT_X = std::string(20, ' ');   // 20 characters
  std::string GLB_FORMAT_Y = std::string(20, ' ');   // 20 characters
  std::string GLB_LIBELLE_X = std::string(5, ' ');   // 5 characters
  std::string GLB_LIBELLE_Y = std::string(5, ' ');   // 5 characters
  Colour GLB_COULEUR_FOND{0, 0, 0};
  std::int32_t GLB_NB_LEGENDE = 0;
  std::array<std::string, NB_MAX_LEGENDE> GLB_TAB_LEGENDE;          // 80 characters each, blank at start
  std::array<Colour, NB_MAX_LEGENDE> GLB_TAB_COULEUR_LEGENDE{};

  // Radius scale of the arcs, kept from the last arc given one.
  double GLB_ECHELLE_ARC = 1.0;
  // Same-scale switches of the graph file writer, the graph editor and the
  // graph preparation: each keeps the last value it was given.
  bool GLB_MEME_ECHELLE_FICHIER = false;
  bool GLB_MEME_ECHELLE_EDITEUR = false;
  bool GLB_MEME_ECHELLE_PREPARATION = false;

  // What the drawing holds that a text is not written over, in page
  // pixels (svg_text.h, the placer): the boxes of the texts written, of the
  // marks (an effort's cross or diamond, a centre), and the lines recorded
  // (leaders, principal axes). Cleared by each new frame.
  std::vector<SvgTextBox> textes_places;
  std::vector<std::string> contenus_places;  // the text of each box above ("" for a place kept)
  std::vector<bool> textes_tournes;          // whether each text above is turned (read along y)
  std::vector<SvgTextBox> marques_placees;
  std::vector<std::array<SvgPoint, 2>> traits_places;
  // Places kept for texts still to come (the labels of the y axis while
  // those of the x axis are placed): a text goes there only when no other
  // of its places is free.
  std::vector<SvgTextBox> places_reservees;
  // The distance in page pixels from each kept place's tick to the nearest
  // mark of an effort (infinite without marks): a graduation nearer to the
  // efforts may take a kept place that lies farther from them.
  std::vector<double> distances_reservees;
  // The labels of the axes as a reader sees them: the boxes of the x
  // graduations written, and those of the y graduations (the places kept
  // for them and those written). An x graduation within the column of the
  // y labels about its height would read as a y value: it stands nowhere
  // in it, and a y graduation takes no place that would widen that column
  // over an x one.
  std::vector<SvgTextBox> graduations_x_placees;
  std::vector<SvgTextBox> graduations_y;

  SvgDrawingState();
};

// The run's drawing state.
SvgDrawingState& UTL_04_ETAT_DESSIN();

// Puts the drawing state back to its values at start of run (tests).
void reset_svg_drawing_state();

// Makes the unit the drawing unit every drawing operation writes to; absent,
// nothing changes. Opens nothing and writes nothing.
void UTL_04_INITIALISER_FICHIER_DESSIN(std::optional<std::int32_t> unite = std::nullopt);

// Sets the frame: image size in pixels, x and y extents in world units, and
// the options of the grid, legend and axes. The image size, extents, formats
// and captions are always stored (formats "(F8.1)" and blank captions when
// absent). Each drawing starts from a clean frame: options absent take their
// values at start of run (steps 1.0, switches off, legend band 0), so that a
// drawing never inherits the grid, axes or legend of the drawing before it.
// The legend band height is read only when the legend switch is given, and
// is then 50 when absent.
void UTL_04_INITIALISE_SVG(const std::array<std::int32_t, 2>& taille, const std::array<double, 2>& bornes_x,
                           const std::array<double, 2>& bornes_y, std::optional<double> pas_x = std::nullopt,
                           std::optional<double> pas_y = std::nullopt, std::optional<bool> avec_grille = std::nullopt,
                           std::optional<bool> avec_legende = std::nullopt,
                           std::optional<std::int32_t> hauteur_legende = std::nullopt,
                           std::optional<bool> avec_axe_x = std::nullopt, std::optional<bool> avec_axe_y = std::nullopt,
                           std::optional<std::string_view> format_x = std::nullopt,
                           std::optional<std::string_view> format_y = std::nullopt,
                           std::optional<std::string_view> libelle_x = std::nullopt,
                           std::optional<std::string_view> libelle_y = std::nullopt);


// Page length in pixels of one world unit along y.
void UTL_04_ECHELLE_SVG(double& echelle);

// The page point, in pixels, of a world point of the frame.
SvgPoint svg_page_point(const SvgPoint& monde);

// Page pixels per world unit of the frame along x and along y.
std::array<double, 2> svg_pixels_per_unit();

}  // namespace kvo
