// The interaction diagram of a section shown inside a justification: the
// boundary of the efforts that the section balances in the plane of the two
// effort components that are not held fixed, drawn as an SVG graph with the
// efforts placed on it, their margins and ratios to the boundary in a legend
// table, and the boundary points in a collapsible table.
//
// The diagram is computed apart (interaction_record.h) from its writing
// (interaction_writer.h); this entry composes the two for a justification.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "checks/interaction_record.h"
#include "checks/interaction_writer.h"
#include "core/effort_records.h"

namespace kvo {

struct CalculEntree;

// Traces the diagram of the record's section under its load limit state in
// the plane of the fixed component of its interaction options, writes it into the note and a
// drawing file, with the efforts of the first list (each combined with every
// effort of the second list when that one is given and not empty); the
// tensions and cable zones give the isostatic prestress of the legend, the
// last flag the warning on the isostatic prestress. A drawing that cannot be
// written is a command error; as such an error in a justification, it stops
// the run once the note's tables are written.
void KVO_AFFICHER_INTERACTIONS(
    const CalculEntree& calcul, std::optional<std::span<const KVO_EFFORT>> efforts_1 = std::nullopt,
    std::optional<std::span<const KVO_EFFORT>> efforts_2 = std::nullopt,
    std::optional<std::span<const double>> tensions = std::nullopt,
    std::optional<std::span<const std::int32_t>> zones_cables = std::nullopt,
    std::optional<bool> precontrainte_iso_incluse = std::nullopt);

}  // namespace kvo
