// The saved section state: a snapshot of the state part of every zone of a
// section, with the section's load frame and a strain plane of the caller's,
// and the typed routines of a section's list of saved states.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/store/list.h"
#include "engine/store/status.h"
#include "engine/store/zone.h"

namespace kvo {

// Initial load frame: the section's own axes (y0, z0, angle, cos, sin).
inline constexpr std::array<double, 5> REPERE_IDENTITE = {0.0, 0.0, 0.0, 1.0, 0.0};

struct GBD_SECT_ETAT {
  std::int32_t NUMERO = ENGINE_INDEFINI;
  std::array<double, 5> REPERE_SOLLS = REPERE_IDENTITE;
  std::array<double, 3> DEFORMEE = {0.0, 0.0, 0.0};
  // One state per zone of the section when the snapshot was made, by zone
  // number; owned by the snapshot.
  LST_LISTE<GBD_ZONE_ETAT> ETATS_ZONES;
};

// Gives back the zone states the record held and sets the initial values,
// with the number when one is given.
void GBD_SECT_ETAT_VIDE(GBD_SECT_ETAT& etat, std::optional<std::int32_t> numero = std::nullopt);
// Makes a snapshot from a frame, an optional plane ((0, 0, 0) when absent)
// and a copy of the zone states; without memory 40010 and the record stays in
// its initial state.
void GBD_SECT_ETAT_CREER(std::int32_t numero, const std::array<double, 5>& repere, const std::array<double, 3>* plan,
                         const LST_LISTE<GBD_ZONE_ETAT>& etats_zones, GBD_SECT_ETAT& etat, SC2_STATUT& statut);
std::int32_t GBD_SECT_ETAT_NUMERO(const GBD_SECT_ETAT& etat);
// Reads a snapshot back: the caller's list receives a copy of the zone
// states, then the frame and, when asked, the plane are written; without
// memory 40010 and nothing is written.
void GBD_SECT_ETAT_LIRE(const GBD_SECT_ETAT& etat, std::array<double, 5>& repere, std::array<double, 3>* plan,
                        LST_LISTE<GBD_ZONE_ETAT>& etats_zones, SC2_STATUT& statut);
// Removes the state of one zone from the snapshot, when it holds one.
void GBD_SECT_ETAT_SUPPRIMER_ZONE(GBD_SECT_ETAT& etat, std::int32_t num_zone);
// Deep copy; without memory 40010 and the target is left as it was.
void GBD_SECT_ETAT_COPIER(GBD_SECT_ETAT& cible, const GBD_SECT_ETAT& source, std::int32_t& statut);
// -1, 0 or 1 by state number.
int GBD_SECT_ETAT_COMPARER(const GBD_SECT_ETAT& a, const GBD_SECT_ETAT& b);

template <>
struct ListTraits<GBD_SECT_ETAT> {
  static void copier(GBD_SECT_ETAT& cible, const GBD_SECT_ETAT& source, std::int32_t& statut) {
    GBD_SECT_ETAT_COPIER(cible, source, statut);
  }
  static int comparer(const GBD_SECT_ETAT& a, const GBD_SECT_ETAT& b) { return GBD_SECT_ETAT_COMPARER(a, b); }
  static NodePool<GBD_SECT_ETAT>& pool();
};

// Adds a copy; an existing number gives 46000, except for the design's
// working state (ENGINE_ETAT_TRAVAIL) or under PAR_REDEFINITION, which
// replace the stored snapshot.
void GBD_SECT_ETAT_LST_AJOUTER(LST_LISTE<GBD_SECT_ETAT>& liste, const GBD_SECT_ETAT& etat, SC2_STATUT& statut);
// The stored snapshot, or null with 46010.
GBD_SECT_ETAT* GBD_SECT_ETAT_LST_CHERCHER(LST_LISTE<GBD_SECT_ETAT>& liste, std::int32_t numero, SC2_STATUT& statut);
// Removes and releases the snapshot; 46010 when absent.
void GBD_SECT_ETAT_LST_SUPPRIMER(LST_LISTE<GBD_SECT_ETAT>& liste, std::int32_t numero, SC2_STATUT& statut);
// Releases the pool of snapshots, giving back their zone states.
void GBD_SECT_ETAT_LST_QUITTER();

}  // namespace kvo
