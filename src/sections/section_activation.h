// The engine state of a section named by its name: the whole section
// switched on or off, its cables switched off, the zones of a construction
// phase switched on with their cumulated strain planes, cables tensioned,
// the gross frame of the section or of some of its zones; the listing of
// its active engine zones; and the services of phased calculations (the
// chain of saved states, the completion of a phase's zones, the cumulated
// strain planes). A name that is no section's has no effect, unless a line
// says otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/vector.h"
#include "zones/zone.h"

namespace kvo {

// Cumulated strain planes of a phased calculation: one column of three
// values (strain at the origin, two curvatures) per zone of the section's
// TOUTES_LES_ZONES, in that list's order.
using DeformeesZones = std::vector<std::array<double, 3>>;

// Calls visit(zone, engine zone number, deformation type, plane) for each
// active engine zone of the section, in the order of TOUTES_LES_ZONES, with
// the imposed plane the engine holds for it (in the current load frame).
void pour_chaque_zone_moteur_active(
    std::string_view nom_section,
    const std::function<void(const KVO_ZONE&, std::int32_t, std::int32_t, std::array<double, 3>&)>& visit);

// Every engine zone of the section on with a zero plane; sans_cables true
// leaves the cables as they are. Returns the last engine status (0: a
// failure stops the run in the engine).
std::int32_t KVO_ACTIVER_SECTION(std::string_view nom_section, std::optional<bool> sans_cables = std::nullopt);
// Every engine zone of the section off (planes and tensions kept).
void KVO_DESACTIVER_SECTION(std::string_view nom_section);
// Every cable of the section off, nothing else.
void KVO_DESACTIVER_CABLES_SECTION(std::string_view nom_section);
// The section off, then each zone named in the phase (32 characters, exact)
// on with its subtree, with its column of the table when avec_remanence,
// else a zero plane.
void KVO_ACTIVER_RECURSIVEMENT_ZONES_PHASE(std::string_view nom_section, bool avec_remanence,
                                           std::span<const std::string> noms_zones_phase,
                                           const DeformeesZones* deformees_zones = nullptr,
                                           std::optional<bool> sans_cables = std::nullopt);
// Switches on and tensions the cables (engine zone numbers, stresses in MPa,
// a tension negative) for the engine limit state; a cable already active,
// or whose material's law never reaches its stress, is reported as a
// command error naming it and the run stops before any tension is given.
void KVO_TENDRE_CABLES(std::int32_t numero_section_sc2, std::int32_t numero_etat_limite_sc2,
                       bool precontrainte_iso_incluse, std::span<const std::string> noms_cables,
                       std::span<const std::int32_t> zones_cables, std::span<const double> tab_sigma);
// The cable whose engine zone is given, in the section of that engine
// number: its prestress zone and its point number (no zone, and the point
// not given, HUGE_NON_RENSEIGNE, when no cable has it).
struct CableDeZone {
  const KVO_ZONE* zone = nullptr;
  std::int32_t point;
};
CableDeZone cable_de_zone(std::int32_t numero_section_sc2, std::int32_t zone_cable);
// "<cable> - point : <n>", the way the command errors name a cable.
std::string texte_cable_point(std::string_view nom_cable, std::int32_t point);
// Reports the command error "Tension non atteinte par la loi du materiau du
// cable : <cable> - point : <n> - tension : <MPa> MPa" (sigma negative in
// tension, printed as a positive tension).
void KVO_ERREUR_TENSION_NON_ATTEINTE(std::string_view nom_cable, std::int32_t point, double sigma, bool& erreur);
// The centroid (y, z in m) and principal angle (radians) of the gross
// section, or of the zone named alone, or of the zones named, which are
// left active alone. A name that is no section's stops the run; so does a
// failure of the engine's characteristics (zones without stiffness), its
// call and code on the console and in the error file.
std::array<double, 3> KVO_GET_REPERE_BRUT_SECTION(std::string_view nom_section,
                                                  std::optional<std::string_view> seule_zone_active = std::nullopt,
                                                  const UEF_VECTOR* zones_actives = nullptr);

// Writes on the console one line per active engine zone of the section:
// "deformee_zone ", the zone's name, ":", the engine zone number, " " and
// the three values of its imposed plane.
void KVO_LISTER_ZONES_ACTIVES(std::string_view nom_section);

// The saved states to replay for the state, oldest first, following the
// fathers (a father of 0 or less ends the chain). A state or father outside
// 1 to n, or a cycle, stops the run.
std::vector<std::int32_t> KVO_SUITE_ETATS(std::span<const std::int32_t> numeros_etats_peres,
                                          std::int32_t numero_etat);
// Recalls the first state of the sequence, completes it with the others,
// then switches on (zero plane, cables apart) the phase's zones still off.
void KVO_COMPLETER_ETATS_ZONES_PHASE(std::string_view nom_section, std::span<const std::string> noms_zones_phase,
                                     std::span<const std::int32_t> suite_etats);
// Adds the increment to the column of every zone of the phase; a table
// without a column per zone of the section stops the run.
void KVO_CUMUL_DEFORMEES_ZONES_PHASE(std::string_view nom_section, std::span<const std::string> noms_zones_phase,
                                     const std::array<double, 3>& delta_deform_section,
                                     DeformeesZones& deformees_zones);
// Adds the increment to the imposed plane of every active engine zone of
// the section, its deformation type kept.
void KVO_CUMUL_DEFORMEES_ZONES_PHASE_DANS_ETAT(std::string_view nom_section,
                                               const std::array<double, 3>& delta_deform_section);

}  // namespace kvo
