// The check of the coating zone around an injected prestressing cable at a
// serviceability limit state.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kvo {

// On ten points of a circle around the cable (radius: 0.1 m beyond the
// cable's disc, or beyond its duct), compares the stress (MPa) of the
// concrete that holds the cable, under the plane (load frame), with the
// coating coefficient of the limit state ("ELS_CAR", "ELS_FRE" or "ELS_QP")
// times the concrete's mean tensile strength; at a point in tension where
// the law carries no stress, the stress of the uncracked concrete (initial
// modulus times strain), so that a limit of 0 finds decompression. Each
// point below that limit is written at the caller's bullet level and clears
// justifie; a reinforced concrete, or a coefficient not given, checks
// nothing. Returns whether the check was made.
[[nodiscard]] bool KVO_JUSTIFIER_ZONE_ENROBAGE_PRECONTRAINTE(
    std::string_view nom_section, std::string_view nom_cable, std::int32_t numero_section_sc2,
    std::int32_t numero_zone_cable_sc2, std::int32_t numero_etat_limite_sc2, std::string_view label_situation,
    std::string_view label_etat_limite, const std::array<double, 3>& deform_section, bool& justifie);

}  // namespace kvo
