/*
 * Turns the caller's spans into three-value planes, builds the creep model of a section and runs
 * the permanent or the final search on it. Both searches work inside a lambda given to
 * LOC_SUR_SECTION, which tests its arguments before the costly build. The stage table and pass
 * count filled by the permanent search are what the final one takes in. The model itself is not
 * handed over: the final search empties it and builds its own.
 */
#include "engine/creep/creep_interface.h"

#include <algorithm>

#include "engine/interface/calculation_interface.h"
#include "engine/interface/interface_facade.h"

namespace kvo {

namespace {

using facade::LOC_SUR_SECTION;
using facade::LOC_TAILLE;

// Reads three values unchecked, so callers test the span's size first.
creep::Plan LOC_PLAN(std::span<const double> v) { return {v[0], v[1], v[2]}; }

}  // namespace

void SC2_SOLLICITER_PERMANENT_SECTION(bool strict, std::int32_t num_section, std::int32_t num_etat_lim,
                                      std::span<const double> efforts, std::span<double> deform_section,
                                      creep::TableauPermanent& tab_deform_section, std::int32_t& nb_passes,
                                      SC2_STATUT& statut) {
  // Cleared before any refusal, so a failed call leaves a count of 0.
  nb_passes = 0;
  LOC_SUR_SECTION(num_section, "SC2_Solliciter_Permanent_Section", statut, [&](GBD_SECT& section, SC2_STATUT& s) {
    if (!LOC_TAILLE(deform_section.size(), ERR_DIM_DEFORM, s)) return;
    if (!LOC_TAILLE(efforts.size(), ERR_DIM_EFFORT, s)) return;
    creep::EFF_G_SECTION_CALCUL(section, num_etat_lim, s);
    if (s.code != 0) return;
    creep::Plan plan = LOC_PLAN(deform_section);
    creep::EFF_SOLLICITER_PERMANENT_SECTION(strict, LOC_PLAN(efforts), plan, tab_deform_section, nb_passes, s);
    // The status is not tested here: the caller's plane receives whatever the search left in
    // `plan`.
    std::copy(plan.begin(), plan.end(), deform_section.begin());
  });
}

void SC2_SOLLICITER_FINAL_SECTION(bool strict, std::int32_t num_section, std::int32_t num_etat_lim,
                                  const creep::TableauPermanent& tab_deform_section, std::int32_t nb_passes,
                                  std::span<const double> efforts, std::span<double> deform_section,
                                  SC2_STATUT& statut) {
  // Emptied ahead of the section lookup, so a refusal that never reaches the release below still
  // leaves no earlier model.
  creep::EFF_G_VIDER();
  LOC_SUR_SECTION(num_section, "SC2_Solliciter_Final_Section", statut, [&](GBD_SECT& section, SC2_STATUT& s) {
    // More passes than the stage tables hold are refused before any build.
    if (nb_passes < 1 || nb_passes > static_cast<std::int32_t>(tab_deform_section.size())) {
      s = {ERR_DIM_TAB, nb_passes};
      return;
    }
    if (!LOC_TAILLE(deform_section.size(), ERR_DIM_DEFORM, s)) return;
    if (!LOC_TAILLE(efforts.size(), ERR_DIM_EFFORT, s)) return;
    creep::EFF_G_SECTION_CALCUL(section, num_etat_lim, s);
    if (s.code == 0) {
      creep::Plan plan = LOC_PLAN(deform_section);
      creep::EFF_SOLLICITER_FINAL_SECTION(strict, tab_deform_section, nb_passes, LOC_PLAN(efforts), plan, s);
      std::copy(plan.begin(), plan.end(), deform_section.begin());
    }
    creep::EFF_G_VIDER();
  });
}

void SC2_G_QUITTER() { LOC_QUITTER_MOTEUR(&creep::EFF_G_VIDER); }

}  // namespace kvo
