// The solicitation of a section under one effort: the engine's search of
// the strain plane that balances it, its verdict, and its chapter in the
// calculation note.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kvo {

// Applies the effort (N in MN, My and Mz in MN·m, in the load frame) to the
// section, which the caller has prepared in the engine for the limit state
// (zones activated, load frame fixed). The search starts from the zero
// plane; deform_section receives the plane found and equilibre is true only
// for an equilibrium within the law bounds. With edition_note the effort's
// chapter is written (title, situation, frame, effort, verdict, plane and the
// zone tables); numero_sommaire then receives the summary entry of its title.
// A failing effort always writes its console line, an equilibrium only with
// the note.
void KVO_SOLLICITER_SECTION(std::string_view nom_section, std::string_view label_situation,
                            std::string_view label_etat_limite, std::string_view titre_effort,
                            bool deformations_bornees, std::int32_t numero_section_sc2,
                            std::int32_t numero_etat_limite_sc2, const std::array<double, 3>& effort,
                            bool edition_note, std::array<double, 3>& deform_section, bool& equilibre,
                            std::optional<std::span<const std::string>> commentaires = std::nullopt,
                            std::int32_t* numero_sommaire = nullptr);

}  // namespace kvo
