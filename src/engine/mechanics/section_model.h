// The calculation model of a section: a flat table built once per calculation
// from the engine store's section for one limit state, and read by every
// evaluation of efforts, stiffness, areas and equilibrium that follows.
//
// Each entry holds one zone's geometry already expressed in the efforts
// frame, its matter and hole parameters already resolved by hole type, its
// own copy of the law of the limit state (already transformed by the zone's
// law modification) and the ranks of its daughters. Ranks count from 1 in
// zone-number order; rank 0 means "no mother".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/laws/law.h"
#include "engine/store/routine_names.h"
#include "engine/store/section.h"
#include "engine/store/status.h"

namespace kvo {

// The limit-state number that asks for mechanical characteristics: every
// zone with a material takes the unit law and hole type 2003.
inline constexpr std::int32_t ETAT_LIM_MECA = ENGINE_ETAT_LIM_MECA;

// One entry of the model.
struct ZONE_CALCUL {
  std::int32_t NUM_ZONE = ENGINE_INDEFINI;
  std::int32_t TYPE = ZONE_TYPE_INDEFINI;
  std::int32_t NUM_MERE = ENGINE_SANS_MERE;
  std::int32_t RANG_MERE = 0;  // 0 when the zone has no mother
  double P_MATIERE = 0.0;      // thickness of a profile, area of each point of a cloud
  double P_TROU = 0.0;         // the same measure for the hole the zone makes in its mother
  double C_REMPLISSAGE = 1.0;  // factor on the zone's efforts and on what it takes off its mother
  // The build copied C_REMPLISSAGE from the zone (a designable contour, a
  // profile or a cloud not made a gross hole): it follows the zone's.
  bool C_DE_LA_ZONE = false;
  // yz[2i] and yz[2i+1]: y and z of the i-th point (from 0), efforts frame.
  std::vector<double> YZ_POINTS;
  bool EST_ACTIVE = false;
  std::int32_t TYPE_DEFORM = TYPE_DEFORM_AJOUTEE;
  std::array<double, 3> DEFORM_ZONE = {0.0, 0.0, 0.0};
  GBD_LOI LOI;  // the entry's own copy, never the stored law
  double EPSILON_M_Z_2 = 0.0;
  double EPSILON_M_Z_1 = 0.0;
  double MODIF_LOI_2 = 0.0;  // strain shift of the modified law
  std::vector<std::int32_t> TAB_RANGS_FILLES;  // ascending ranks of the daughters

  // Number of points of the zone.
  std::int32_t nbre_points() const { return static_cast<std::int32_t>(YZ_POINTS.size() / 2); }
};

// The section's efforts, stiffness and bound verdict at the zero plane, kept
// with the fill coefficients of the entries they were integrated with: every
// equilibrium search starts there, on a model whose coefficients the design
// switches between a few sets in place.
struct EVALUATION_PLAN_NUL {
  bool valide = false;
  std::vector<double> remplissages;  // C_REMPLISSAGE of the entries, in rank order
  std::array<double, 3> efforts = {0.0, 0.0, 0.0};
  std::array<double, 6> rigidite = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  SC2_STATUT verdict;
};

// Whether the model's matter lies on one line (see EFF_LIGNE_SECTION), its
// mean point and direction: its points do not change with the fill
// coefficients, so it is found once per model.
struct LIGNE_MODELE {
  bool connue = false;
  bool sur_une_ligne = false;
  std::array<double, 2> point = {0.0, 0.0};
  std::array<double, 2> direction = {0.0, 0.0};
};

// The section's scale in each component of the efforts (see
// EFF_ECHELLES_SECTION), kept with the fill coefficients it was found with.
struct ECHELLES_SECTION {
  bool valide = false;
  std::vector<double> remplissages;  // C_REMPLISSAGE of the entries, in rank order
  std::array<double, 3> echelles = {0.0, 0.0, 0.0};
};

// The six planes of the section's scales (see EFF_ECHELLES_SECTION) for one
// set of entries that carry matter (active, fill coefficient not 0), and the
// efforts each of those entries integrates over them: the planes follow the
// bounds of those entries alone, and what an entry integrates over a plane
// (its own matter, the mother's law over each daughter's room) follows its
// geometry and law, not any fill coefficient, which only weighs these
// integrals as the sum of the section's efforts does.
struct PLANS_ECHELLES {
  static constexpr std::size_t NOMBRE_PLANS = 6;
  bool valide = false;
  double taille_max = 0.0;          // the bound on the plane's size they were found under
  std::vector<char> portantes;      // per entry in rank order: 1 where it carries matter
  std::array<double, NOMBRE_PLANS> pas = {};  // the step of each plane along its term, in the scales' order
  // Plane by plane, entry by entry that carries matter: its own integral,
  // then for each daughter the mother's law over its room and over that of
  // its own daughters (zero but for a designable contour).
  std::vector<std::array<double, 3>> integrales;
};

// The module's state: the current model.
struct SectionModel {
  std::vector<ZONE_CALCUL> GLOB_LOC_ZONES;  // entry of rank r at index r - 1
  bool existe = false;                      // a model has been built and not released
  // Counts the models released and the models changed in place otherwise
  // than in their fill coefficients (EFF_MODELE_MODIFIE): a caller that
  // keeps the model it built, or what it found on it, knows by it whether
  // the model is still the one it built (the design's judge and set-up key
  // their kept models and searches on it).
  std::uint64_t generation = 0;
  // The zero-plane evaluations of this model for the last two sets of fill
  // coefficients met, their room taken by the build (so that no search
  // allocates); the release forgets them. Whoever changes in place anything
  // of an entry but its fill coefficient calls EFF_MODELE_MODIFIE.
  std::array<EVALUATION_PLAN_NUL, 2> plans_nuls;
  std::size_t plan_nul_recent = 0;  // the one met last: the other is replaced first
  // The section's scales for the last two sets of fill coefficients they
  // were asked for, their room taken by the build and kept for the next
  // model; `echelles_recentes` is the one met last, the other is replaced
  // first.
  std::array<ECHELLES_SECTION, 2> echelles;
  std::size_t echelles_recentes = 0;
  // Whether its matter lies on one line; the release forgets it.
  LIGNE_MODELE ligne;
  // The planes of the scales and their integrals for the last sets of
  // entries carrying matter met (a design leaves bars out or takes them in:
  // few such sets under many fill coefficients), their room taken by the
  // build and kept for the next model (a design builds its model again for
  // each effort); the release and a change in place forget them.
  // `plans_echelles_suivant` is the one replaced next.
  std::array<PLANS_ECHELLES, 4> plans_echelles;
  std::size_t plans_echelles_suivant = 0;

  std::int32_t GLOB_NBRE_ZONES() const { return static_cast<std::int32_t>(GLOB_LOC_ZONES.size()); }
  // The entry of a rank from 1 to the number of entries.
  ZONE_CALCUL& entree(std::int32_t rang) { return GLOB_LOC_ZONES[static_cast<std::size_t>(rang - 1)]; }
};

// The module's state for the run.
SectionModel& section_model();

// Releases the current model and builds the model of the section for the
// limit state (or ETAT_LIM_MECA). Refusals, recorded under
// "EFF_Section_Calcul" after the inner routine's own record: a point missing
// from the section (44010), a mother that is no zone (47000), a zone with a
// material but no law for the limit state (43060), an active zone under an
// inactive mother (47010, detail the mother), a mother and daughter of
// incompatible types (49000, detail the daughter), an unknown zone or hole
// type (40000).
void EFF_SECTION_CALCUL(GBD_SECT& section, std::int32_t num_etat_lim, SC2_STATUT& statut);

// Releases the current model; nothing happens when there is none.
void EFF_VIDER();

// Sets in place the fill coefficients of the current model's entries of the
// ranks given (1 to the number of entries) from their zones' coefficients
// given, one for each rank, exactly as a build would have stored them from
// zones holding these: an entry whose coefficient the build did not take
// from its zone (a plain contour, a void, a gross hole) keeps its own. What
// the model derives from the coefficients follows, since the efforts and
// areas read them as they stand. False, with the model released, where a
// build would then refuse a designable contour and a daughter of it (the
// daughter's coefficient not 1 under a mother's not 0): the model is to be
// built again, which records the refusal.
bool EFF_FIXER_REMPLISSAGES(std::span<const std::int32_t> rangs, std::span<const double> coefficients);

// Forgets the zero-plane evaluations, the scales and the planes of the
// scales kept for the current model, and advances the model's generation,
// so that whoever keeps the model or what was found on it (the design's
// judge and set-up) takes it as another model: to be called after a change
// in place of an entry other than its fill coefficient (its geometry, law,
// strain or state), since what an evaluation returns follows.
void EFF_MODELE_MODIFIE();

// The entry of a rank given by a caller of the model's services; a rank
// outside 1 to the number of entries stops the run without a stop code.
ZONE_CALCUL& EFF_ENTREE(std::int32_t rang);

}  // namespace kvo
