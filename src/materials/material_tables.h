// Constant texts shared by the material listings: the section-zone
// categories and the law types, each blank-padded to its entry width.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvo {

// Section-zone categories by code 1 to 3 (order of the SECTION_ codes).
inline constexpr std::array<std::string_view, 3> KVO_PAR_ZONE_SECTION = {
    "NORMALE     ",
    "PIEU        ",
    "CAISSON     ",
};

// Law types by code 1 to 5 (order of the LOI_TYPE_ codes); the fifth word is
// cut to the entry width and closed by a period.
inline constexpr std::array<std::string_view, 5> KVO_PAR_TYPE_LOI_MATERIAU = {
    "LINEAIRE          ", "BILINEAIRE        ", "PARABOLE          ",
    "PLASTIQUE PARFAITE", "LINEAIRE EQUIVALE.",
};

// The category text of the code (12 characters); blanks for a code outside
// the table.
std::string texte_zone_section(std::int32_t code);

// The law-type text of the code (18 characters); blanks for a code outside
// the table.
std::string texte_type_loi(std::int32_t code);

}  // namespace kvo
