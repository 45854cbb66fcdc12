// CIRC and TUBE: a full circle, and a ring whose inner circle bounds a void;
// both centred on the origin, their points evenly spread from angle 0 (on
// the positive y axis) counterclockwise.

#include <cmath>
#include <numbers>

#include "core/command_errors.h"
#include "zones/shape_reader.h"

namespace kvo {
namespace {

constexpr std::string_view kDiametre = "Attribut hauteur incorrect : <0";
constexpr std::string_view kNombre = "Attribut nombre incorrecte : <10";

}  // namespace

// The record keeps NOMB as read and the default is applied here, so the limit check and the
// generator must both go through this function to agree on the count.
std::int32_t circle_point_count(std::int32_t nomb) {
  return EST_RENSEIGNE_INTEGER(nomb) ? nomb : kDefaultCirclePoints;
}

ShapeOutline arc_outline(double diametre, double y_centre, double z_centre, double theta, double pas,
                         std::int32_t nombre) {
  const double rayon = diametre / 2.0;
  ShapeOutline p;
  // A negative count cast to size_t would ask for an enormous reservation; the loop below yields
  // an empty outline for it.
  if (nombre > 0) p.reserve(static_cast<std::size_t>(nombre));
  for (std::int32_t i = 0; i < nombre; ++i) {
    p.push_back({y_centre + rayon * std::cos(theta), z_centre + rayon * std::sin(theta)});
    theta += pas;
  }
  return p;
}

// The step divides the full turn by the count, so the last point stops one step short of the first
// and no point is repeated to close the outline. With diameter 2 and 12 points the step is 30
// degrees: the first point is (1, 0) and the fourth, up to rounding, (0, 1).
ShapeOutline circle_outline(double diametre, std::int32_t nombre) {
  return arc_outline(diametre, 0.0, 0.0, 0.0, 2.0 * std::numbers::pi / nombre, nombre);
}

CircleAttributes read_circle(bool& erreur) {
  CircleAttributes a;
  const AttributeRow table[] = {
      {{"DIAM"}, &a.diam, nullptr, AttributeCheck::positive, kDiametre},
      {{"NOMB"}, nullptr, &a.nomb, AttributeCheck::point_count, kNombre},
  };
  if (read_shape_attributes(table, erreur)) report_missing({{a.diam, "DIAMETRE"}}, erreur);
  return a;
}

TubeAttributes read_tube(bool& erreur) {
  TubeAttributes a;
  const AttributeRow table[] = {
      {{"DIAM"}, &a.diam, nullptr, AttributeCheck::positive, kDiametre},
      {{"EPAI"}, &a.epai, nullptr, AttributeCheck::positive, "Attribut epaisseur incorrecte : <0"},
      {{"NOMB"}, nullptr, &a.nomb, AttributeCheck::point_count, kNombre},
  };
  if (!read_shape_attributes(table, erreur)) return a;
  report_missing({{a.diam, "DIAMETRE"}, {a.epai, "EPAISSEUR"}}, erreur);
  // The thickness must be strictly below the radius so that the inner diameter stays positive: a
  // diameter of 1.0 and a thickness of 0.1 leave 0.8.
  if (!erreur) KVO_ASSERT_COMMANDE(a.epai < a.diam / 2, "Attribut epaisseur incorrecte : > rayon ", erreur);
  return a;
}

ShapeOutlines tube_outlines(const TubeAttributes& a) {
  const std::int32_t n = circle_point_count(a.nomb);
  return {circle_outline(a.diam, n), circle_outline(a.diam - 2.0 * a.epai, n)};
}

}  // namespace kvo
