/*
 * Turns outline coordinates into point records numbered from counters kept in the section, so the
 * order of calls decides the numbers.
 */
#include "zones/shape_points.h"

#include <cstdint>

#include "core/point_records.h"

namespace kvo {

void number_shape_points(KVO_ZONE_GENERALISEE& section, const ShapeOutline& contour, UEF_VECTOR& points) {
  for (const ShapePoint& p : contour) {
    KVO_POINT point;
    point.m_le_y = p.y;
    point.m_le_z = p.z;
    std::int32_t numero = 0;
    section.INC_NUMERO_COURANT_POINT_ZONE_TYPE(numero);
    point.m_le_numero = numero;
    // Advanced before it is read, or successive points would share one engine number.
    section.INC_NUMERO_COURANT_POINT_SECTION_SC2();
    point.m_le_numero_sc2 = section.GET_NUMERO_COURANT_POINT_SECTION_SC2();
    VECTOR_AJOUTER(points, point);
  }
}

}  // namespace kvo
