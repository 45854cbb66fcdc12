#include "materials/material_tables.h"

namespace kvo {

namespace {

// The entry of code 1..N, or as many blanks as an entry holds.
template <std::size_t N>
std::string entree(const std::array<std::string_view, N>& table, std::int32_t code) {
  if (code < 1 || static_cast<std::size_t>(code) > N) return std::string(table[0].size(), ' ');
  return std::string(table[static_cast<std::size_t>(code) - 1]);
}

}  // namespace

std::string texte_zone_section(std::int32_t code) { return entree(KVO_PAR_ZONE_SECTION, code); }

std::string texte_type_loi(std::int32_t code) { return entree(KVO_PAR_TYPE_LOI_MATERIAU, code); }

std::string texte_type_acier(std::int32_t code) { return entree(KVO_PAR_TYPE_ACIER, code); }

}  // namespace kvo
