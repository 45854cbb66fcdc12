// The preparation of a section for a calculation under one limit state: the
// section switched on in the engine (its cables on or off), the load frame
// fixed, and the engine numbers the calculation needs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// What a calculation needs of the prepared section.
struct SectionCalculation {
  std::int32_t section_number = 0;      // engine section number
  std::int32_t limit_state_number = 0;  // engine limit-state number of the principal material
  std::string principal_material;       // principal material's name (32 characters)
  double y_g = 0.0;                     // origin of the load frame (m, section axes)
  double z_g = 0.0;
  double angle = 0.0;                   // angle of the load frame (radians)
};

// The engine number of the limit state of the situation for the principal
// material of the section (labels as the data give them). When a material
// of the section lacks that limit state, the command error "<prefixe> -
// <situation>-<limit state>: Non defini pour un des materiaux" is raised and
// nothing is returned.
std::optional<std::int32_t> limit_state_of_calculation(std::string_view nom_section,
                                                       std::string_view materiau_principal,
                                                       std::string_view label_situation,
                                                       std::string_view label_etat_limite, std::string_view prefixe,
                                                       bool& erreur);

// Prepares the section for a calculation under the limit state of the
// situation (labels as the data give them). When a material of the section
// lacks that limit state, the command error "<prefixe> - <situation>-<limit
// state>: Non defini pour un des materiaux" is raised, the engine is left as
// it was and nothing is returned. Otherwise every zone of the section is
// switched on, its cables then switched off unless avec_cables, and the load
// frame is the given one (y, z in m, angle in radians) or, without one, the
// centroid and principal axes of the gross section as now active (every
// active zone under the unit law: the bars and cables do not count).
std::optional<SectionCalculation> prepare_section_calculation(
    std::string_view nom_section, std::string_view label_situation, std::string_view label_etat_limite,
    bool avec_cables, std::string_view prefixe, bool& erreur,
    const std::optional<std::array<double, 3>>& repere = std::nullopt);

// The calculations that cannot go on without their limit state: as above,
// but after the command error the run stops (premature stop, stop code 1).
std::int32_t limit_state_of_calculation_or_stop(std::string_view nom_section, std::string_view materiau_principal,
                                                std::string_view label_situation,
                                                std::string_view label_etat_limite, std::string_view prefixe);
SectionCalculation prepare_section_calculation_or_stop(
    std::string_view nom_section, std::string_view label_situation, std::string_view label_etat_limite,
    bool avec_cables, std::string_view prefixe, const std::optional<std::array<double, 3>>& repere = std::nullopt);

}  // namespace kvo
