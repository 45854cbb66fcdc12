// The steps that every calculation and cable routine of the engine interface
// shares: clear the error stack, find the section (and the zone), check the
// sizes of the array arguments, do the work, and hand a failure to
// ERR_TRAITER under the routine's own name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/store/detail.h"
#include "engine/store/section.h"
#include "engine/store/status.h"
#include "engine/store/zone.h"
#include "engine/store/zone_interface.h"

namespace kvo::facade {

// True when the array holds 3 values (a plane, efforts); otherwise the status becomes
// (code, the array's size).
inline bool LOC_TAILLE(std::size_t taille, std::int32_t code, SC2_STATUT& statut) {
  if (taille == 3) return true;
  statut = {code, static_cast<std::int32_t>(taille)};
  return false;
}

// Hands a failure to ERR_TRAITER under the routine's name, except the codes
// that the routine returns to its caller without recording them.
inline void LOC_SIGNALER(std::string_view routine, SC2_STATUT& statut,
                         std::span<const std::int32_t> codes_muets = {}) {
  if (statut.code == 0) return;
  for (const std::int32_t code : codes_muets)
    if (statut.code == code) return;
  ERR_TRAITER(routine, statut);
}

// One routine on a section: the work runs on the found section and sets the
// status. True when everything succeeded.
template <class Travail>
bool LOC_SUR_SECTION(std::int32_t num_section, std::string_view routine, SC2_STATUT& statut, Travail&& travail) {
  SC2_ERR_EFFACER();
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section != nullptr) travail(*section, statut);
  LOC_SIGNALER(routine, statut);
  return statut.code == 0;
}

// One calculation on a section, about a point of the section: the work runs
// on the found section with its load frame moved to the middle of the
// section's extent (GBD_SECT_REPERE_CALCUL: with `etats`, the frames of its
// saved states too; from the section's own axes with AXES_SECTION), and is
// handed the guard, through which it carries the efforts and planes it takes
// and gives. Every calculation of the engine on a whole section passes here,
// so that none works about a far origin. True when everything succeeded.
template <class Travail>
bool LOC_CALCUL_SUR_SECTION(std::int32_t num_section, std::string_view routine, SC2_STATUT& statut,
                            Travail&& travail, bool etats = false,
                            GBD_SECT_REPERE_CALCUL::Depart depart = GBD_SECT_REPERE_CALCUL::Depart::REPERE_SOLLS) {
  return LOC_SUR_SECTION(num_section, routine, statut, [&](GBD_SECT& section, SC2_STATUT& s) {
    const GBD_SECT_REPERE_CALCUL repere(section, etats, depart);
    travail(section, repere, s);
  });
}

// One routine on a zone of a section, found by LOC_CHERCHER_ZONE. Codes named
// in `codes_muets` come back without being recorded under the routine.
template <class Travail>
bool LOC_SUR_ZONE(std::int32_t num_section, std::int32_t num_zone, std::string_view routine, SC2_STATUT& statut,
                  Travail&& travail, std::span<const std::int32_t> codes_muets = {}) {
  SC2_ERR_EFFACER();
  GBD_SECT* section = nullptr;
  GBD_ZONE* zone = nullptr;
  LOC_CHERCHER_ZONE(num_section, num_zone, section, zone, statut);
  if (statut.code == 0) travail(*section, *zone, statut);
  LOC_SIGNALER(routine, statut, codes_muets);
  return statut.code == 0;
}

}  // namespace kvo::facade
