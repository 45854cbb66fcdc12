/*
 * Finds, compares, removes and prints the points and thin profiles held in record vectors.
 * Searches walk positions from 1 and stop at the first matching number, so a later duplicate stays
 * hidden behind it. Position searches answer a miss with 0, while record searches return a default
 * record, so a caller must test for either before using the result.
 */
#include "core/point_records.h"

#include <cmath>

#include "core/channel.h"
#include "core/format.h"

namespace kvo {

namespace {

// Position of the first point with the number, each visited by reference.
std::int32_t position_par_reference(UEF_VECTOR& points, std::int32_t numero) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(points); ++i)
    if (KVO_PT_POINT(VECTOR_POINTER(points, i)).m_le_numero == numero) return i;
  return 0;
}

}  // namespace

KVO_POINT KVO_CP_POINT(const UEF_VECTOR_ELEMENT& element) { return records::copy_out<KVO_POINT>(element); }

KVO_POINT& KVO_PT_POINT(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_POINT>(element, "Kvo_Pt_Point : Cas impossible");
}

KVO_PROFIL KVO_CP_PROFIL(const UEF_VECTOR_ELEMENT& element) { return records::copy_out<KVO_PROFIL>(element); }

KVO_PROFIL& KVO_PT_PROFIL(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_PROFIL>(element, "Kvo_Pt_Profil : Cas impossible");
}

// Coordinates not given hold the largest double. If both points lack them, the differences are 0
// and so is the distance; one missing against an ordinary value overflows to infinity when
// squared.
double KVO_DISTANCE_POINTS(const KVO_POINT& premier, const KVO_POINT& second) {
  const double dy = second.m_le_y - premier.m_le_y;
  const double dz = second.m_le_z - premier.m_le_z;
  return std::sqrt(dy * dy + dz * dz);
}

KVO_POINT GET_POINT(UEF_VECTOR& points, std::int32_t numero) {
  const std::int32_t position = position_par_reference(points, numero);
  // The default point's number is the largest integer, which tells the caller that nothing
  // matched.
  if (position == 0) return KVO_POINT{};
  return KVO_CP_POINT(*VECTOR_COPIER(points, position));
}

std::int32_t GET_POSITION_POINT(UEF_VECTOR& points, std::int32_t numero) {
  return position_par_reference(points, numero);
}

bool EXISTE_POINT_GEOMETRIQUE(UEF_VECTOR& points, const KVO_POINT& point) {
  // The float widens to about 0.00100000005, just above 0.001, so offsets of 0.0006 and 0.0008,
  // 0.001 apart, still count as the same point.
  const double tolerance = double(0.001f);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(points); ++i)
    if (KVO_DISTANCE_POINTS(KVO_PT_POINT(VECTOR_POINTER(points, i)), point) < tolerance) return true;
  return false;
}

void KVO_SUPPRIMER_POINT(UEF_VECTOR& points, std::int32_t numero) {
  records::remove_by_number<KVO_POINT>(points, numero, " Kvo_Supprimer_point : point incorrect :");
}

void KVO_EDITER_POINT(std::string_view texte, const KVO_POINT& point) {
  console().list({"point: ", texte, " y:", fmt::list_double(point.m_le_y), " z:", fmt::list_double(point.m_le_z),
                  " no:", fmt::list_int(point.m_le_numero), " no_Sc2:", fmt::list_int(point.m_le_numero_sc2)});
}

KVO_PROFIL GET_PROFIL(UEF_VECTOR& profils, std::int32_t numero) {
  // The position that matched is used again for the copy, so the record returned is the one just
  // tested; profiles after it are not visited.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(profils); ++i)
    if (KVO_PT_PROFIL(VECTOR_POINTER(profils, i)).m_le_numero == numero)
      return KVO_CP_PROFIL(*VECTOR_COPIER(profils, i));
  return KVO_PROFIL{};
}

void KVO_SUPPRIMER_PROFIL(UEF_VECTOR& profils, std::int32_t numero) {
  records::remove_by_number<KVO_PROFIL>(profils, numero, " Kvo_Supprimer_Profil : Profil incorrect :");
}

// The line names the end points by their user numbers, not their positions, and leaves out the
// profile's own search number.
void KVO_EDITER_PROFIL(std::string_view texte, const KVO_PROFIL& profil) {
  console().list({"Profil: ", texte, " Ep:", fmt::list_double(profil.m_l_epaisseur), " Pt origine:",
                  fmt::list_int(profil.m_le_numero_origine), " Pt extremite:",
                  fmt::list_int(profil.m_le_numero_extremite), " no_Sc2:", fmt::list_int(profil.m_le_numero_sc2)});
}

}  // namespace kvo
