// EDIT SECT: for each section chosen, its chapter of the note (title, the
// drawing shown in the note, a link to the large-format drawing, one entry
// per zone of its tree, its gross, net and homogenised characteristics) and
// its two drawings, "<name><n>.svg" and "<name><n>_D.svg" in the drawings
// folder.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "input/study_as_written.h"
#include "sections/section.h"

namespace kvo {

// The sub-command: a section name, or a word beginning with TOUT for every
// section in the order of their blocks. An unknown name is a command error
// and writes nothing.
void KVO_EDITER_DESSINER_SECTIONS(bool& erreur);

// The section's chapter of the note and its drawing on unit 11. A drawing
// that cannot be written is a command error: the chapter is written without
// it.
void KVO_EDITER_DESSINER_SECTION(KVO_SECTION& section, bool& erreur);
// The section's large-format drawing on unit 12; nothing in the note. A
// drawing that cannot be written is a command error.
void KVO_DESSINER_SECTION_GRAND_FORMAT(KVO_SECTION& section, bool& erreur);

// The zone's entry in the note (title at niveau_parent + 1, its
// kind lines, common lines and point lines) and its figure in the current
// drawing, then those of each of its sub-zones, depth first. Bullet lists
// nest one level per zone depth but never beyond the note's fourth level.
void KVO_EDITION_RECURSIVE(const KVO_ZONE& zone, std::int32_t niveau_parent, const std::array<double, 2>& emprise_y,
                           const std::array<double, 2>& emprise_z);

// The gross centroid (m, data frame) of the engine section with each point
// single precision moved at its place as written, as the gross
// characteristics of EDIT SECT are computed on the section as written;
// none when it cannot be computed.
std::optional<std::array<double, 2>> centre_gravite_brut_ecrit(std::int32_t numero_section,
                                                               const SectionEcrite& ecrite);

}  // namespace kvo
