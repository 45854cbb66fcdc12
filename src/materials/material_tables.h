// Constant texts shared by the material listings: the section-zone
// categories, the law types and the ductility classes of reinforcing steel,
// each blank-padded to its entry width.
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

// Ductility classes of reinforcing steel by code 1 to 3 (order of the
// ACIER_CLASSE_ codes).
inline constexpr std::array<std::string_view, 3> KVO_PAR_TYPE_ACIER = {"T_A", "T_B", "T_C"};

// Exposure classes by code 1 to 15, as the data and the note write them.
inline constexpr std::array<std::string_view, 15> kClassesExposition = {
    "X0", "XD1", "XD2", "XD3", "XC1", "XC2", "XC3", "XC4", "XS1", "XS2", "XS3", "XF1", "XF2", "XF3", "XF4"};

// The category text of the code (12 characters); blanks for a code outside
// the table.
std::string texte_zone_section(std::int32_t code);

// The law-type text of the code (18 characters); blanks for a code outside
// the table.
std::string texte_type_loi(std::int32_t code);

// The ductility-class text of the code (3 characters); blanks for a code
// outside the table.
std::string texte_type_acier(std::int32_t code);

}  // namespace kvo
