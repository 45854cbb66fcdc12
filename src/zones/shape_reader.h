// Reading of the typed shapes of a zone block: one table-driven loop over the
// attribute words of a shape (keyword and its aliases -> attribute, checked
// when read) up to FIN_, then the shape's reports of required attributes and
// its cross checks; and, for a zone decoder, one entry per shape that reads
// the attributes from the current reader position and generates the
// outlines. Every refusal is a command error that sets the caller's flag;
// a refused shape generates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "zones/shape_geometry.h"

namespace kvo {

// The check that a value read for an attribute must pass.
enum class AttributeCheck {
  positive,       // > 0
  cross_fall,     // absolute value < 25 (percent)
  point_count,    // > 10
};

// One attribute of a shape: the words that give it (the keyword and its
// aliases, compared on 4 letters; unused entries empty), the value it fills
// (a double or a count), its check and the message of a failed check.
struct AttributeRow {
  std::array<std::string_view, 4> mots{};
  double* reel = nullptr;
  std::int32_t* entier = nullptr;
  AttributeCheck controle = AttributeCheck::positive;
  std::string_view message;
};

// Reads attribute words up to the first word whose 4 letters are FIN_: a
// word of the table is refused when its attribute already holds a value, then
// its value is read and checked; any other word is an incorrect keyword. The
// loop returns at the first error. True when FIN_ was read with the flag
// clear.
bool read_shape_attributes(std::span<const AttributeRow> table, bool& erreur);

// A required value and the name under which it is reported when not given.
struct RequiredValue {
  double valeur;
  std::string_view nom;
};

// Reports each value not given, in order, as "<name>: non renseigne(e)".
void report_missing(std::initializer_list<RequiredValue> valeurs, bool& erreur);

// True when count generated numbers taken after the counter's value stay
// within 99999; otherwise the command error " Numero de point incorrect
// >99999".
bool generated_numbers_fit(std::int32_t numero_courant, std::int64_t nombre, bool& erreur);

// A typed-shape keyword of the zone block: its typed-shape code, the word
// reported when the zone's kind does not accept it, and whether a void zone
// accepts it (every shape is accepted in a contour).
struct ShapeKind {
  std::string_view mot_clef;
  std::int32_t forme;
  std::string_view mot_refus;
  bool accepte_evidement;
};

// Order of the typed-shape codes, RECT 1 to CAIS 9.
inline constexpr std::array<ShapeKind, 9> kShapeKinds = {{
    {"RECT", 1, "RECTANGLE", true},
    {"REC_", 2, "RECTANGLE", true},
    {"CIRC", 3, "CIRCULAIRE", true},
    {"TUBE", 4, "TUBE", false},
    {"TE", 5, "TE", false},
    {"TE_E", 6, "TE_ENCORBELLEMENT", false},
    {"I_SY", 7, "IG", false},
    {"I_NO", 8, "IG", false},
    {"CAIS", 9, "TE_ENCORBELLEMENT", false},
}};

// The shape of the keyword (4 letters), or null when the word is none.
const ShapeKind* find_shape_kind(std::string_view mot);

// True when a zone of that kind takes the shape; otherwise the shape's word is
// reported as an incorrect keyword and nothing should be read.
bool shape_accepted(const ShapeKind& forme, bool est_contour, bool est_evidement, bool& erreur);

// Attribute readings, from the word after the shape's keyword up to FIN_,
// with the required reports and cross checks. With the flag set on return
// the record must not be used.
RectangleAttributes read_rectangle(bool& erreur);
TeAttributes read_te(bool& erreur);
ISymmetricAttributes read_i_symmetric(bool& erreur);
IUnsymmetricAttributes read_i_unsymmetric(bool& erreur);
TeOverhangAttributes read_te_overhang(bool& erreur);
HollowRectangleAttributes read_hollow_rectangle(bool& erreur);
CircleAttributes read_circle(bool& erreur);
TubeAttributes read_tube(bool& erreur);
// The bottom width is completed by its default.
BoxGirderAttributes read_box_girder(bool& erreur);

// A typed shape read and generated: its outlines, and the diameters that a
// circular shape gives to the zone and to its void (not given otherwise).
struct TypedShape {
  ShapeOutlines contours;
  double diametre = kNotGiven;
  double diametre_evidement = kNotGiven;
};

// Reads the shape of that code from the reader and generates its outlines,
// refusing numbers that would pass 99999 after the section's counter of
// generated points (numero_courant). With the flag set on return, nothing
// was generated.
TypedShape read_typed_shape(std::int32_t forme, std::int32_t numero_courant, bool& erreur);

}  // namespace kvo
