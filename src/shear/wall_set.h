// The wall set: the junction points and the walls of an equivalent
// thin-walled section, with its listing, the merge of another set into it
// and its discretisation to a step.
//
// Each list is created by its first append (name "N_R") and owns its
// records, each in its own heap object: a pointer into a set stays valid
// while the set lives, and moving a set keeps its walls' pointers valid.
// Copying a set would leave the copy's walls aimed at the source's points,
// so a set is not copied; its walls are copied through reaim instead.
#pragma once

#include <cstdint>

#include "core/vector.h"
#include "shear/wall_records.h"

namespace kvo {

struct CIS_DEFINITION_SECTION_EN_PAROIS {
  UEF_VECTOR M_POINTS_JONCTION;  // of CIS_POINT_JONCTION_PAROIS
  UEF_VECTOR M_PAROIS;           // of CIS_PAROI

  CIS_DEFINITION_SECTION_EN_PAROIS() = default;
  CIS_DEFINITION_SECTION_EN_PAROIS(const CIS_DEFINITION_SECTION_EN_PAROIS&) = delete;
  CIS_DEFINITION_SECTION_EN_PAROIS& operator=(const CIS_DEFINITION_SECTION_EN_PAROIS&) = delete;
  CIS_DEFINITION_SECTION_EN_PAROIS(CIS_DEFINITION_SECTION_EN_PAROIS&&) noexcept = default;
  CIS_DEFINITION_SECTION_EN_PAROIS& operator=(CIS_DEFINITION_SECTION_EN_PAROIS&&) noexcept = default;
};

// Most junction points a discretised set may hold.
inline constexpr std::int32_t NOMBRE_MAX_POINTS_DISCRETISATION = 2000;

// Lists the set on the console: two title lines, every wall, then every
// junction point, in list order.
void CIS_EDITER_PAROIS(const CIS_DEFINITION_SECTION_EN_PAROIS& parois);

// Appends copies of the other set's points and walls after the set's own.
// The appended walls' positions are shifted by the number of points the set
// held before, so that they stay positions, and their pointers are aimed at
// the set's own copies. Points are never compared: a wall of one set is
// never joined to a point of the other.
void CIS_FUSIONNER_PAROIS(CIS_DEFINITION_SECTION_EN_PAROIS& parois, const CIS_DEFINITION_SECTION_EN_PAROIS& autres);

// The most a value read in single precision (a real of the data written
// without D) was moved by its rounding: half the spacing of single-precision
// numbers about it, at most 2^-24 of its magnitude; 0 for 0 or a value that
// is not finite.
double CIS_ARRONDI_SIMPLE_PRECISION(double valeur);

// The most the length of a wall between the two points may differ from the
// length of the data written, when its coordinates carry the rounding of a
// single-precision read (m): that of the vector joining them.
double CIS_TOLERANCE_LONGUEUR_PAROI(const CIS_POINT_JONCTION_PAROIS& debut, const CIS_POINT_JONCTION_PAROIS& fin);

// The number of equal segments a wall of the length (m) is cut into at the
// step: the least k whose segments are no longer than the step, a length
// within the tolerance (m) of k steps counting as k steps, the step itself
// taken with its single-precision rounding; 1 for a wall no longer than the
// step.
double CIS_NOMBRE_SEGMENTS(double longueur, double pas, double tolerance);

// The number of segments a wall of the set is cut into at the step: its
// length as written into the set, with the tolerance of its two points.
double CIS_NOMBRE_SEGMENTS_PAROI(CIS_DEFINITION_SECTION_EN_PAROIS& parois, const CIS_PAROI& paroi, double pas);

// Replaces the result by a copy of the set in which every wall longer than
// the step (m) is cut into equal segments joined by new points; writes each
// wall's length into the set. Returns false, the result left empty, when the
// step is not positive or the result would hold more than
// NOMBRE_MAX_POINTS_DISCRETISATION points (or numbers beyond the 32-bit
// range); the segments are counted before anything is cut.
bool CIS_DISCRETISER_PAROIS(CIS_DEFINITION_SECTION_EN_PAROIS& parois, double pas,
                            CIS_DEFINITION_SECTION_EN_PAROIS& resultat);

}  // namespace kvo
