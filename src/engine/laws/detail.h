// Routines shared by the law builders inside the engine, not meant for its
// callers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/store/status.h"

namespace kvo {

// The compressed-steel option: its value when given, true otherwise.
bool LOC_OPTION_COMPRIMES(std::optional<bool> option);

// The three linear laws of one material for the limit states tab_num_etat_lim
// (exactly 3, otherwise 42000): law types, moduli and the optional stress
// limits and hole types, entry by entry. A failing law i (1..3) stops the
// building with its code and detail i; the laws before it stay.
void LOC_3_ETATS_LIM(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                     std::span<const std::int32_t> tab_type_loi, std::span<const double> tab_e,
                     std::optional<std::span<const double>> tab_sigma_min,
                     std::optional<std::span<const double>> tab_sigma_max,
                     std::optional<std::span<const std::int32_t>> tab_type_trou, SC2_STATUT& statut);

}  // namespace kvo
