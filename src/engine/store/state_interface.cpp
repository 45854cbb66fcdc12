/*
 * Saves, deletes and restores section states for callers that know only numbers. Recall and
 * completion share one helper and differ in the section routine passed to it and the name
 * reported. The strain plane arrives as a span of any size and is checked, then carried in a fixed
 * array of three for the section routines. The section is looked up first, so when both the
 * section and the size are wrong the caller gets the section's code.
 */
#include "engine/store/state_interface.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <array>

#include "engine/store/context.h"
#include "engine/store/section.h"

namespace kvo {

namespace {

using Restaurer = void (*)(GBD_SECT&, std::int32_t, std::array<double, 3>*, SC2_STATUT&);

void LOC_RESTAURER_ETAT(std::int32_t num_section, std::int32_t num_etat, std::span<double> deformee,
                   Restaurer restaurer, std::string_view routine, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section != nullptr) {
    if (deformee.size() != 3) {
      // The second value carries the size received: a span of 6 gives {ERR_DIM_DEFORM, 6}.
      statut = {ERR_DIM_DEFORM, static_cast<std::int32_t>(deformee.size())};
    } else {
      // The plane goes through a local array, so the caller's span takes restored values only on
      // success.
      std::array<double, 3> plan{};
      restaurer(*section, num_etat, &plan, statut);
      if (statut.code == 0) std::copy(plan.begin(), plan.end(), deformee.begin());
    }
  }
  if (statut.code != 0) {
    ERR_TRAITER(routine, statut);
    // Fills the span at whatever size it has, so a wrong size of 6 receives 6 zeros and an empty
    // span is left alone.
    std::fill(deformee.begin(), deformee.end(), 0.0);
  }
}

}  // namespace

void SC2_CREER_ETAT(std::int32_t num_section, std::int32_t num_etat, std::span<const double> deformee,
                    SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section != nullptr) {
    if (deformee.size() != 3) {
      statut = {ERR_DIM_DEFORM, static_cast<std::int32_t>(deformee.size())};
    } else {
      // The three indexes are valid only because the size was checked above.
      const std::array<double, 3> plan = {deformee[0], deformee[1], deformee[2]};
      GBD_SECT_CREER_ETAT(*section, num_etat, &plan, statut);
    }
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Creer_Etat, statut);
}

void SC2_SUPPRIMER_ETAT(std::int32_t num_section, std::int32_t num_etat, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section != nullptr) GBD_SECT_SUPPRIMER_ETAT(*section, num_etat, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Supprimer_Etat, statut);
}

void SC2_RAPPELLER_ETAT(std::int32_t num_section, std::int32_t num_etat, std::span<double> deformee,
                        SC2_STATUT& statut) {
  LOC_RESTAURER_ETAT(num_section, num_etat, deformee, GBD_SECT_RAPPELLER_ETAT, routine_name::SC2_Rappeller_Etat, statut);
}

void SC2_COMPLETER_ETAT(std::int32_t num_section, std::int32_t num_etat, std::span<double> deformee,
                        SC2_STATUT& statut) {
  LOC_RESTAURER_ETAT(num_section, num_etat, deformee, GBD_SECT_COMPLETER_ETAT, routine_name::SC2_Completer_Etat, statut);
}

}  // namespace kvo
