// The one way a zone makes a point, shared by the point items of the data,
// the point generators, the typed shapes and the mirroring of partial zones.
#pragma once

#include <cstdint>

#include "core/point_records.h"
#include "zones/zone.h"

namespace kvo {

// Asks ajouter_point_zone for the section's next generated number.
inline constexpr std::int32_t kNumeroPointGenere = HUGE_NON_RENSEIGNE<std::int32_t>;

// Largest number a point may carry in the section engine.
inline constexpr std::int32_t kNumeroPointMaxi = 99999;

// Makes a point of the zone from the record (coordinates and any other
// field kept): its number (the one given, or the section's next generated
// number for kNumeroPointGenere), its engine number from the section's
// counter, the duplicate check against the section, then appends it, also
// when the check reported it. Returns the point's number.
std::int32_t ajouter_point_zone(KVO_ZONE& zone, KVO_POINT point, std::int32_t numero, bool& erreur);

// Whether `nombre` more generated points of the zone keep their numbers
// within kNumeroPointMaxi; the command error otherwise. The count is taken
// in double so that any count (a spacing of 1E-9 m, a ring of kilometres)
// is compared before it becomes an integer or a point is laid.
bool numeros_generes_admis(const KVO_ZONE& zone, double nombre, bool& erreur);

}  // namespace kvo
