/*
 * Serves zone requests made by section and zone number, turning the numbers into records and
 * handing the work to the GBD_ routines. Calls pass through one of two templates: LOC_SUR_ZONE
 * when the zone must already exist, LOC_SUR_SECTION when the section is enough. Each takes the
 * work as a lambda and runs it only after a successful lookup. Results travel through the caller's
 * reference, pointer or span, while the outcome travels through statut. Reading routines give
 * their outputs fixed failure values, so a caller must test statut to tell a failure from a
 * genuine 0 or false.
 */
#include "engine/store/zone_interface.h"
#include "engine/store/detail.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/store/context.h"
#include "engine/store/section.h"

namespace kvo {

namespace {

// The common pattern: clear the stack, find the zone, do the work, report a
// failure under the routine's name. True when everything succeeded.
template <class Travail>
bool LOC_SUR_ZONE(std::int32_t num_section, std::int32_t num_zone, std::string_view routine, SC2_STATUT& statut,
                  Travail&& travail) {
  // LOC_CHERCHER_ZONE clears the stack a second time; nothing is lost, because no report can have
  // been made between the two calls.
  SC2_ERR_EFFACER();
  GBD_SECT* section = nullptr;
  GBD_ZONE* zone = nullptr;
  LOC_CHERCHER_ZONE(num_section, num_zone, section, zone, statut);
  // The pointers are dereferenced on the strength of statut.code alone, so the lookup must never
  // leave code at 0 with a null section or zone. The lambda's own return value is ignored: it
  // signals a failure only by setting the status.
  if (statut.code == 0) travail(*section, *zone, statut);
  if (statut.code == 0) return true;
  // A failed lookup has already been reported by LOC_CHERCHER_ZONE, so it appears twice, first
  // under LOC_Chercher_Zone and then under the calling routine. A failure in the work reaches this
  // line with whatever reports the inner routines made.
  ERR_TRAITER(routine, statut);
  return false;
}

// The same pattern for the routines that need the section only.
template <class Travail>
bool LOC_SUR_SECTION(std::int32_t num_section, std::string_view routine, SC2_STATUT& statut, Travail&& travail) {
  SC2_ERR_EFFACER();
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  // The pointer, not the code, decides whether the work runs; the code is tested afterwards and
  // covers both a missing section and a failure in the work.
  if (section != nullptr) travail(*section, statut);
  if (statut.code == 0) return true;
  ERR_TRAITER(routine, statut);
  return false;
}

}  // namespace

// Both output pointers are rewritten whatever the caller passed in. When the section is missing,
// section and zone both come back null. Since the error stack is emptied on entry, calling this in
// the middle of an operation would erase the reports made so far.
void LOC_CHERCHER_ZONE(std::int32_t num_section, std::int32_t num_zone, GBD_SECT*& section, GBD_ZONE*& zone,
                       SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  zone = nullptr;
  section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section != nullptr) zone = GBD_SECT_CHERCHER_ZONE(*section, num_zone, &statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::LOC_Chercher_Zone, statut);
}

// Uses the section pattern because num_zone does not exist yet: looking it up first would fail on
// every valid creation.
void SC2_CREER_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t type, std::int32_t num_materiau,
                    std::span<const std::int32_t> points, SC2_STATUT& statut) {
  LOC_SUR_SECTION(num_section, routine_name::SC2_Creer_Zone, statut, [&](GBD_SECT& section, SC2_STATUT& s) {
    GBD_SECT_CREER_ZONE(section, num_zone, type, num_materiau, points, s);
  });
}

// The zone is passed on by number rather than looked up first, so a refusal of num_zone comes from
// GBD_SECT_SUPPRIMER_ZONE and no reference to the zone is held here while it is removed.
void SC2_SUPPRIMER_ZONE(std::int32_t num_section, std::int32_t num_zone, SC2_STATUT& statut) {
  LOC_SUR_SECTION(num_section, routine_name::SC2_Supprimer_Zone, statut,
                  [&](GBD_SECT& section, SC2_STATUT& s) { GBD_SECT_SUPPRIMER_ZONE(section, num_zone, s); });
}

void SC2_SUPPRIMER_POINT_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_point,
                              SC2_STATUT& statut) {
  // Every check is made before anything changes: the point leaves the
  // section and the zone together or not at all.
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Supprimer_Point, statut, [&](GBD_SECT& section, GBD_ZONE& zone,
                                                                         SC2_STATUT& s) {
    // Confirms that the section owns the point before the zone is touched. Without this test, a
    // point in the zone's list but not in the section would leave the list and only then fail in
    // the section.
    if (GBD_POINT_LST_CHERCHER(section.POINTS, num_point, s) == nullptr) {
      // Reports under the section's removal routine, which has not been called at this stage, so
      // the stack names the step that the missing point would have stopped.
      ERR_TRAITER(routine_name::GBD_SECT_Supprimer_Point, s);
      return;
    }
    // The zone goes first because its removal can still be refused; a refusal then leaves the
    // section's point in place.
    GBD_ZONE_SUPPRIMER_POINT_ZONE(zone, num_point, s);
    if (s.code == 0) GBD_SECT_SUPPRIMER_POINT(section, num_point, s);
  });
}

void SC2_LIRE_TYPE_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t& type, SC2_STATUT& statut) {
  // The lambda writes type only on success, and the false result selects the failure value. The
  // other scalar reads below work the same way.
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Type_Zone, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) { type = GBD_ZONE_TYPE(zone); }))
    type = ZONE_TYPE_NUAGE;
}

void SC2_LIRE_NUM_MATERIAU(std::int32_t num_section, std::int32_t num_zone, std::int32_t& num_materiau,
                           SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Num_Materiau, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) { num_materiau = GBD_ZONE_NUM_MATERIAU(zone); }))
    num_materiau = ENGINE_MATERIAU_ABSENT;
}

void SC2_LIRE_NBRE_PTS_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t& nbre_points,
                            SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Nbre_Pts_Zone, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) { nbre_points = GBD_ZONE_NBRE_POINTS(zone); }))
    nbre_points = 0;
}

void SC2_LIRE_LISTE_PTS_ZONE(std::int32_t num_section, std::int32_t num_zone, std::span<std::int32_t> points,
                             SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Liste_Pts_Zone, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT& s) {
                      const std::vector<std::int32_t>& liste = GBD_ZONE_PT_LISTE_POINTS(zone);
                      // std::copy does not check the destination, so the sizes must match before
                      // it runs. With 4 points in the zone and room for 3, the status becomes
                      // {ERR_DIM_LISTE_PTS, 4}, nothing is copied and the caller's 3 entries are
                      // set to 0. The detail gives the size to allocate for another call.
                      if (points.size() != liste.size()) {
                        s = {ERR_DIM_LISTE_PTS, GBD_ZONE_NBRE_POINTS(zone)};
                        return;
                      }
                      std::copy(liste.begin(), liste.end(), points.begin());
                    }))
    std::fill(points.begin(), points.end(), 0);
}

// A section without zones also gives 0, so only statut separates it from a missing section.
void SC2_LIRE_NBRE_ZONES(std::int32_t num_section, std::int32_t& nbre_zones, SC2_STATUT& statut) {
  if (!LOC_SUR_SECTION(num_section, routine_name::SC2_Lire_Section, statut,
                       [&](GBD_SECT& section, SC2_STATUT&) { nbre_zones = GBD_SECT_NBRE_ZONES(section); }))
    nbre_zones = 0;
}

void SC2_LIRE_LISTE_ZONES(std::int32_t num_section, std::span<std::int32_t> zones, SC2_STATUT& statut) {
  if (!LOC_SUR_SECTION(num_section, routine_name::SC2_Lire_Liste_Zones, statut, [&](GBD_SECT& section, SC2_STATUT& s) {
        const std::int32_t n = GBD_SECT_NBRE_ZONES(section);
        // The exact match keeps the unchecked index i below inside the caller's array. For zones
        // 2, 5 and 9, a span of 3 receives those numbers, while a span of 2 gives
        // {ERR_DIM_LISTE_ZONES, 3} and two zeros.
        if (zones.size() != static_cast<std::size_t>(n)) {
          s = {ERR_DIM_LISTE_ZONES, n};
          return;
        }
        std::size_t i = 0;
        for (const GBD_ZONE& zone : elements(section.ZONES)) zones[i++] = zone.NUM_ZONE;
      }))
    std::fill(zones.begin(), zones.end(), 0);
}

// Only num_zone is looked up; num_mere is stored without a search for a zone of that number, so
// zones can be linked before their mother exists.
void SC2_FIXER_NUM_ZONE_MERE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_mere,
                             SC2_STATUT& statut) {
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Fixer_Num_Zone_Mere, statut,
               [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT& s) { GBD_ZONE_FIXER_NUM_MERE(zone, num_mere, s); });
}

void SC2_LIRE_NUM_ZONE_MERE(std::int32_t num_section, std::int32_t num_zone, std::int32_t& num_mere,
                            SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Num_Zone_Mere, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) { num_mere = GBD_ZONE_NUM_MERE(zone); }))
    num_mere = ENGINE_SANS_MERE;
}

void SC2_FIXER_PARAM_ZONE(std::int32_t num_section, std::int32_t num_zone, double matiere,
                          std::optional<double> encombrement, SC2_STATUT& statut) {
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Fixer_Param_Zone, statut, [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT& s) {
    // A refused bulk parameter puts the matter parameter back as it was.
    const double ancienne_matiere = GBD_ZONE_P_MATIERE(zone);
    // An absent bulk value takes the matter value: matiere 1.2 alone stores 1.2 in both. With
    // matiere 1.2 and encombrement -1, the matter value is stored first, the negative bulk is
    // refused, and the old matter value returns.
    GBD_ZONE_FIXER_P_MATIERE(zone, matiere, s);
    if (s.code != 0) return;
    GBD_ZONE_FIXER_P_ENCOMBREMENT(zone, encombrement.value_or(matiere), s);
    // Writes the field directly instead of calling the setter, so the status and reports of the
    // refused bulk value are left as they are.
    if (s.code != 0) zone.P_MATIERE = ancienne_matiere;
  });
}

// A null pointer means that the value is not wanted, so both the success path and the failure path
// test it before writing. The lookup still runs and statut is still set when both are null.
void SC2_LIRE_PARAM_ZONE(std::int32_t num_section, std::int32_t num_zone, double* matiere, double* encombrement,
                         SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Param_Zone, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) {
                      if (matiere != nullptr) *matiere = GBD_ZONE_P_MATIERE(zone);
                      if (encombrement != nullptr) *encombrement = GBD_ZONE_P_ENCOMBREMENT(zone);
                    })) {
    if (matiere != nullptr) *matiere = 0.0;
    if (encombrement != nullptr) *encombrement = 0.0;
  }
}

void SC2_FIXER_C_REMPLISSAGE(std::int32_t num_section, std::int32_t num_zone, double valeur, SC2_STATUT& statut) {
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Fixer_C_Remplissage, statut,
               [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT& s) { GBD_ZONE_FIXER_C_REMPLISSAGE(zone, valeur, &s); });
}

void SC2_LIRE_C_REMPLISSAGE(std::int32_t num_section, std::int32_t num_zone, double& valeur, SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_C_Remplissage, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) { valeur = GBD_ZONE_C_REMPLISSAGE(zone); }))
    valeur = 0.0;
}

void SC2_FIXER_CRITIQUES(std::int32_t num_section, std::int32_t num_zone, std::span<const std::int32_t> points,
                         std::int32_t marque, SC2_STATUT& statut) {
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Fixer_Critiques, statut,
               [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT& s) { GBD_ZONE_FIXER_CRITIQUES(zone, points, marque, s); });
}

void SC2_ACTIVER_ZONE(std::int32_t num_section, std::int32_t num_zone, bool active, bool totale,
                      SC2_STATUT& statut) {
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Activer_Zone, statut, [&](GBD_SECT& section, GBD_ZONE& zone,
                                                                      SC2_STATUT& s) {
    // The total case goes through the section, which holds the other zones needed to reach the
    // descendants. The single case touches this zone alone and takes no status, so once the zone
    // is found it cannot report a failure.
    if (totale) {
      GBD_SECT_FIXER_ACTIV_TOTALE(section, num_zone, active, s);
    } else {
      GBD_ZONE_FIXER_ACTIVATION(zone, active);
    }
  });
}

void SC2_ACTIVITE_ZONE(std::int32_t num_section, std::int32_t num_zone, bool& active, SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Activite_Zone, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) { active = GBD_ZONE_EST_ACTIVE(zone); }))
    active = false;
}

void SC2_FIXER_DEFORM_ZONE(std::int32_t num_section, std::int32_t num_zone, bool cumul, std::int32_t type_deform,
                           std::span<const double> deformation, SC2_STATUT& statut) {
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Fixer_Deform_Zone, statut, [&](GBD_SECT& section, GBD_ZONE& zone,
                                                                           SC2_STATUT& s) {
    // Must precede the indexing of elements 0 to 2. A span of 2 gives {ERR_DIM_DEFORM, 2}, where
    // the detail is the size received rather than the size expected, and the zone keeps its
    // current strain.
    if (deformation.size() != 3) {
      s = {ERR_DIM_DEFORM, static_cast<std::int32_t>(deformation.size())};
      return;
    }
    GBD_SECT_FIXER_DEFORM_ZONE(section, zone, cumul, type_deform, {deformation[0], deformation[1], deformation[2]},
                               s);
  });
}

void SC2_LIRE_DEFORM_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t& type_deform,
                          std::span<double> deformation, SC2_STATUT& statut) {
  // The failure values are written before the lookup instead of after it, so every early exit
  // leaves them in place. The fill follows the caller's size: a span of 5 gets five zeros and then
  // the status {ERR_DIM_DEFORM, 5}.
  type_deform = TYPE_DEFORM_AJOUTEE;
  std::fill(deformation.begin(), deformation.end(), 0.0);
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Deform_Zone, statut, [&](GBD_SECT& section, GBD_ZONE& zone,
                                                                          SC2_STATUT& s) {
    if (deformation.size() != 3) {
      s = {ERR_DIM_DEFORM, static_cast<std::int32_t>(deformation.size())};
      return;
    }
    // Assigned only after the size test, so a wrong size leaves the default type along with the
    // zeros.
    type_deform = GBD_ZONE_TYPE_DEFORM(zone);
    const std::array<double, 3> plan = GBD_SECT_DEFORM_ZONE(section, zone);
    std::copy(plan.begin(), plan.end(), deformation.begin());
  });
}

void SC2_FIXER_MODIF_LOIS_ZONE(std::int32_t num_section, std::int32_t num_zone, double m1, double m2, double e3,
                               double e4, double epsilon_1, double epsilon_2, SC2_STATUT& statut) {
  // Neither setter takes a status, so the only failures reported here come from finding the
  // section or zone.
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Fixer_Modif_Lois_Zone, statut, [&](GBD_SECT&, GBD_ZONE& zone,
                                                                               SC2_STATUT&) {
    GBD_ZONE_FIXER_MODIF_LOI(zone, m1, m2, e3, e4);
    GBD_ZONE_FIXER_EPSILON_M_Z(zone, epsilon_1, epsilon_2);
  });
}

void SC2_LIRE_MODIF_LOIS_ZONE(std::int32_t num_section, std::int32_t num_zone, double& m1, double& m2, double& e3,
                              double& e4, double& epsilon_1, double& epsilon_2, SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Modif_Lois_Zone, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) {
                      GBD_ZONE_LIRE_MODIF_LOI(zone, m1, m2, e3, e4);
                      GBD_ZONE_LIRE_EPSILON_M_Z(zone, epsilon_1, epsilon_2);
                    })) {
    // The multiplier m1 falls back to 1 while the other five values fall back to 0; keep this set
    // in step with the failure values promised in the header.
    m1 = 1.0;
    m2 = 0.0;
    e3 = 0.0;
    e4 = 0.0;
    epsilon_1 = 0.0;
    epsilon_2 = 0.0;
  }
}

void SC2_FIXER_INCLINAISONS_ZONE(std::int32_t num_section, std::int32_t num_zone, double premiere, double seconde,
                                 SC2_STATUT& statut) {
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Fixer_Inclinaisons_Zone, statut,
               [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) { GBD_ZONE_FIXER_INCLINAISONS(zone, premiere, seconde); });
}

void SC2_LIRE_INCLINAISONS_ZONE(std::int32_t num_section, std::int32_t num_zone, double& premiere, double& seconde,
                                SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Inclinaisons_Zone, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) {
                      GBD_ZONE_LIRE_INCLINAISONS(zone, premiere, seconde);
                    })) {
    premiere = 0.0;
    seconde = 0.0;
  }
}

void SC2_FIXER_DIMENSIONNABLE(std::int32_t num_section, std::int32_t num_zone, bool dimensionnable,
                              SC2_STATUT& statut) {
  // Unlike the inclinations, this switch can be refused by the zone, so the status is passed into
  // the setter and a refusal is reported under this routine's name.
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Fixer_Dimensionnable, statut,
               [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT& s) { GBD_ZONE_FIXER_DIMENSIONNABLE(zone, dimensionnable, s); });
}

void SC2_LIRE_DIMENSIONNABLE(std::int32_t num_section, std::int32_t num_zone, bool& dimensionnable,
                             SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Dimensionnable, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) { dimensionnable = GBD_ZONE_EST_DIMENSIONNABLE(zone); }))
    dimensionnable = false;
}

void SC2_FIXER_FLUANTE(std::int32_t num_section, std::int32_t num_zone, bool fluante, SC2_STATUT& statut) {
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Fixer_Fluante, statut,
               [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT& s) { GBD_ZONE_FIXER_FLUANTE(zone, fluante, s); });
}

// A false result means either a zone that does not creep or a failed lookup; statut tells which.
void SC2_LIRE_FLUANTE(std::int32_t num_section, std::int32_t num_zone, bool& fluante, SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_Fluante, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) { fluante = GBD_ZONE_EST_FLUANTE(zone); }))
    fluante = false;
}

void SC2_FIXER_C_FLUAGE(std::int32_t num_section, std::int32_t num_zone, double valeur, SC2_STATUT& statut) {
  LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Fixer_C_Fluage, statut,
               [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT& s) { GBD_ZONE_FIXER_C_FLUAGE(zone, valeur, &s); });
}

void SC2_LIRE_C_FLUAGE(std::int32_t num_section, std::int32_t num_zone, double& valeur, SC2_STATUT& statut) {
  if (!LOC_SUR_ZONE(num_section, num_zone, routine_name::SC2_Lire_C_Fluage, statut,
                    [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT&) { valeur = GBD_ZONE_C_FLUAGE(zone); }))
    valeur = 0.0;
}

}  // namespace kvo
