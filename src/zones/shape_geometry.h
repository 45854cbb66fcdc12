// Typed shapes of a zone: their dimension records, as read from the data,
// and the outlines generated from them as plain coordinate lists (y, z in
// metres, z upwards, counterclockwise). A shape with an inner void gives its
// void's outline too. Nothing here touches a zone or a section: numbering the
// points and creating the void belong to the zone decoder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/not_given.h"

namespace kvo {

// A generated point of an outline, metres.
struct ShapePoint {
  double y = 0.0;
  double z = 0.0;
};

using ShapeOutline = std::vector<ShapePoint>;

// The outer contour of a shape, and its inner void (empty when the shape has
// none: RECT, TE, I_SY, I_NO, TE_E, CIRC).
struct ShapeOutlines {
  ShapeOutline contour;
  ShapeOutline evidement;
};

inline constexpr double kNotGiven = HUGE_NON_RENSEIGNE<double>;
inline constexpr std::int32_t kCountNotGiven = HUGE_NON_RENSEIGNE<std::int32_t>;

// Tolerance on heights that decides whether a web keeps vertical sides
// (single-precision 0.001, a hair above 0.001).
inline constexpr double kShapeTolerance = double(0.001f);

// Points of a circle when NOMB is not given.
inline constexpr std::int32_t kDefaultCirclePoints = 25;

// Largest number a generated point may carry.
inline constexpr std::int32_t kLargestPointNumber = 99999;

// RECT: height and width.
struct RectangleAttributes {
  double haut = kNotGiven;
  double larg = kNotGiven;
};

// TE: total height and width, web height and width.
struct TeAttributes {
  double h_to = kNotGiven;
  double l_to = kNotGiven;
  double h_am = kNotGiven;
  double l_am = kNotGiven;
};

// I_SY: one table size and one haunch size for both tables.
struct ISymmetricAttributes {
  double h_to = kNotGiven;
  double l_to = kNotGiven;
  double h_ta = kNotGiven;
  double h_jo = kNotGiven;
  double l_jo = kNotGiven;
  double l_am = kNotGiven;
};

// I_NO: top (S) and bottom (I) tables and haunches given apart.
struct IUnsymmetricAttributes {
  double h_to = kNotGiven;
  double lt_s = kNotGiven;
  double lt_i = kNotGiven;
  double ht_s = kNotGiven;
  double ht_i = kNotGiven;
  double hj_s = kNotGiven;
  double hj_i = kNotGiven;
  double lj_s = kNotGiven;
  double lj_i = kNotGiven;
  double l_am = kNotGiven;
};

// TE_E: T with tapered overhangs and optional haunches.
struct TeOverhangAttributes {
  double h_to = kNotGiven;
  double l_to = kNotGiven;
  double h_ex = kNotGiven;
  double h_or = kNotGiven;
  double l_en = kNotGiven;
  double l_jo = kNotGiven;
  double h_jo = kNotGiven;
};

// REC_: outer rectangle, wall thicknesses (top, bottom, sides), fillets.
struct HollowRectangleAttributes {
  double haut = kNotGiven;
  double larg = kNotGiven;
  double ep_s = kNotGiven;
  double ep_i = kNotGiven;
  double ep_l = kNotGiven;
  double l_go = kNotGiven;
  double h_go = kNotGiven;
};

// CIRC: diameter and number of points.
struct CircleAttributes {
  double diam = kNotGiven;
  std::int32_t nomb = kCountNotGiven;
};

// TUBE: outer diameter, wall thickness, number of points of each circle.
struct TubeAttributes {
  double diam = kNotGiven;
  double epai = kNotGiven;
  std::int32_t nomb = kCountNotGiven;
};

// CAIS: box girder; DEVE in percent, every other value in metres.
struct BoxGirderAttributes {
  double h_to = kNotGiven;
  double l_to = kNotGiven;
  double h_ex = kNotGiven;
  double h_or = kNotGiven;
  double l_en = kNotGiven;
  double l_jo = kNotGiven;
  double h_jo = kNotGiven;
  double l_in = kNotGiven;
  double cret = kNotGiven;
  double e_in = kNotGiven;
  double e_ex = kNotGiven;
  double e_am = kNotGiven;
  double h_ge = kNotGiven;
  double h_gi = kNotGiven;
  double l_ge = kNotGiven;
  double l_gi = kNotGiven;
  double deve = kNotGiven;
};

// The inner faces of a box girder's webs: the half widths where they meet
// the bottom slab (yi) and the top slab (ye), from y0 at the bottom fibre,
// and t, the horizontal run of a web per unit of height.
struct BoxWebFaces {
  double t = 0.0;
  double y0 = 0.0;
  double yi = 0.0;
  double ye = 0.0;
};

// Outlines of the shapes whose attributes passed every check of their
// reading (the CAIS bottom width completed by its default).
ShapeOutline rectangle_outline(const RectangleAttributes& a);
ShapeOutline te_outline(const TeAttributes& a);
ShapeOutline i_symmetric_outline(const ISymmetricAttributes& a);
ShapeOutline i_unsymmetric_outline(const IUnsymmetricAttributes& a);
ShapeOutline te_overhang_outline(const TeOverhangAttributes& a);
ShapeOutlines hollow_rectangle_outlines(const HollowRectangleAttributes& a);
ShapeOutline circle_outline(double diametre, std::int32_t nombre);
// The positions of nombre points on the circle of the diameter about
// (y_centre, z_centre), from the angle theta by the step (radians): the angle
// grows by one step per point. The circular shapes and the arcs and circles
// of a zone's points all place their points through it.
ShapeOutline arc_outline(double diametre, double y_centre, double z_centre, double theta, double pas,
                         std::int32_t nombre);
ShapeOutlines tube_outlines(const TubeAttributes& a);
ShapeOutlines box_girder_outlines(const BoxGirderAttributes& a);

// The web faces of a box girder whose bottom width is known.
BoxWebFaces box_web_faces(const BoxGirderAttributes& a);

// Points of a circle or of each circle of a tube: NOMB, or 25 when not given.
std::int32_t circle_point_count(std::int32_t nomb);

// Name of the void of a shape in the zone so named: the name without its
// trailing blanks followed by "_E", cut to the 32 characters of a zone name.
std::string shape_void_name(std::string_view nom_zone);

}  // namespace kvo
