// The engine's interface for prestressing cables: tensioning, taking the
// stress out, bonding a cable to the zone that holds it, and the permanent
// state of the cables of one material.
//
// A cable is a zone of at most one point; its law modification (m1, m2, e3,
// e4) and reference strains (ez1, ez2) make every later model build and
// point query see it through the modified law
// m1·σ(e + m2) + (1 − m1)·σ(e4) − σ(e3). Stresses in MPa, compression
// positive: a cable tension of 1000 MPa is the stress −1000. These routines
// build no calculation model; cables handled before a failure keep their new
// values.
#pragma once

#include <cstdint>
#include <span>

#include "engine/store/status.h"

namespace kvo {

// Gives each listed cable the strain εp at which its law for the limit state
// gives its stress: (0, εp, εp or 0 by the flag, εp) and (εp, 0), the cable
// being activated. The flag true leaves the cable without stress. Lists of
// different sizes give 42000 (detail the number of cables); a cable of more
// than one point 54020, a cable material without law 54030, a stress its law
// never reaches 48000 (detail the zone number).
void SC2_TENDRE_CABLE(std::int32_t num_section, std::int32_t num_etat_lim, bool drapeau,
                      std::span<const std::int32_t> num_zones_cables, std::span<const double> tab_sigma,
                      SC2_STATUT& statut);

// Whether the law of the cable's material for the limit state reaches the
// stress (MPa, a tension negative), found without recording or reporting
// anything: a stress out of the law's reach is the data's fault, for the
// caller to report before SC2_TENDRE_CABLE. A section, zone or law that
// cannot be found answers true, SC2_TENDRE_CABLE refusing them itself.
bool SC2_TENSION_ATTEINTE(std::int32_t num_section, std::int32_t num_etat_lim, std::int32_t num_zone, double sigma);

// Takes the stress out of the listed zones: (0, 0, 0, 0) and (0, 0).
void SC2_REINITIALISER_CABLE(std::int32_t num_section, std::span<const std::int32_t> num_zones_cables,
                             SC2_STATUT& statut);

// Bonds the cable to its mother zone under the plane, by return to state
// zero: (1, ez1 − εm, e3, ez1 − εm) and (ez1, 0), εm being the plane's strain
// at the cable as its mother sees it. Refusals in this order: a plane
// without 3 values 42010; a cable of more or fewer than one point 54020
// (detail 0); an inactive cable 54060; no or an inactive mother 47010, a
// mother that is no zone 47000.
void SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(std::int32_t num_section, std::int32_t num_zone,
                                                 std::span<const double> deform_section, SC2_STATUT& statut);

// Bonds the cable by the weighted method: (coefficient, ez1 − εm, e3, e4),
// the reference strains kept. Refusals as the return to state zero.
void SC2_INJECTER_CABLE_METHODE_BP_EC(std::int32_t num_section, std::int32_t num_zone, double coefficient,
                                      std::span<const double> deform_section, SC2_STATUT& statut);

// Recomputes every active cable of the material from the stress σc of its
// mother's law A at ez1 − m2: m1 becomes the unbonded value when it was 0,
// the bonded value otherwise; m2 = (σA(ez1) − c·σc) / EB; e4 = σA(ez1) / EB,
// the share 1 − m1 keeping the prestress (so that the plane a cable was
// bonded under gives its prestress back), or m2 when the new m1 is 1; e3 =
// the strain of law B at σA(e3); (ez1, 0). Refusals: a law A or B missing 54030,
// a zero modulus of law B at zero strain 54040 (detail the material), no
// active cable of the material 54050 (detail the material), and per cable
// those of the points, mother, bounds and strain search.
void SC2_ETAT_PERMANENT(std::int32_t num_section, std::int32_t num_materiau, std::int32_t num_etat_lim_a,
                        std::int32_t num_etat_lim_b, double c, double valeur_non_injecte, double valeur_injecte,
                        SC2_STATUT& statut);

}  // namespace kvo
