// Efforts between a frame and the section's data frame, the load frame of a
// set, and the conversion of an effort given in the raw frame of zones into
// its set's load frame.
//
// A frame is (y0, z0, alpha): its origin in the section's data frame (m) and
// the rotation of its axes (radians, from y towards z). An effort is
// (N, My, Mz): MN at the frame's origin and MN.m about its axes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/effort_records.h"

namespace kvo {

// Kinds of load frame of a set (type_repere).
inline constexpr std::int32_t REPERE_GEOMETRIQUE = 1;  // GEOM
inline constexpr std::int32_t REPERE_DONNE = 2;        // Y y Z z ANGL a
inline constexpr std::int32_t REPERE_BRUT = 3;         // BRUT

// The frame name of an effort given in the raw frame of its phase's zones.
inline constexpr std::string_view REPERE_BRUT_ZONES_ACTIVEES = "REPERE_BRUT_ZONES_ACTIVEES";

using Repere = std::array<double, 3>;
using Efforts = std::array<double, 3>;

// Efforts given in the frame, expressed in the data frame.
Efforts KVO_EFFORTS_ANCIEN_REPERE(const Efforts& efforts, const Repere& repere);
// Efforts given in the data frame, expressed in the frame.
Efforts KVO_EFFORTS_NOUVEAU_REPERE(const Efforts& efforts, const Repere& repere);

// The frame given by Y, Z and ANGL of a set, its angle in radians.
Repere repere_donne(const KVO_SOLLICITATIONS& sollicitations);

// Converts the effort's N, My, Mz from its own frame (a zone's raw frame, or
// that of the zones of its phase) into the load frame of its set; the
// section's engine activation is left as the raw frames set it.
void KVO_CALCUL_EFFORTS_EN_REPERE_SOLLICITATIONS(const KVO_SOLLICITATIONS& sollicitations, KVO_EFFORT& effort);

}  // namespace kvo
