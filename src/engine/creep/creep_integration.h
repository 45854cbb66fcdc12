// Integration of one zone of the creep model over its loading stages.
//
// The mother context names the law, the planes and the creep data of the
// zone whose law is integrated; its daughters are integrated while it stays
// loaded. A zone that does not creep is integrated in closed form with one
// plane. A creeping zone is followed stage by stage: at each stage after the
// first, the part in hand is cut where the previous stage's mechanical strain
// changes affine piece of the approximated law; on each part the creep
// strain (the creep coefficient times the weighted stresses of the earlier
// stages) is a plane, and so is the mechanical strain. The final parts are
// integrated in closed form with their last mechanical plane.
//
// Efforts (N, My, Mz) in MN and MN·m; stiffness packed K11, K12, K22, K13,
// K23, K33. Once the work storage is warm nothing here allocates.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/creep/creep_model.h"

namespace kvo::creep {

// Loads the mother context from the active entry of that rank: its law; its
// affine pieces and creep coefficient when it creeps (it creeps, a coefficient
// above 0 and an approximated law); its single plane and its plane at each of
// the nb_etapes stages, the zone's own plane added (type -1328) or in place
// of the section's (+1328). nb_etapes is at most NB_ETAPES_MAX.
void LOC_G_PREPARE_GLOBAL_MERE(CreepContext& c, std::int32_t rang, const Plan& deformation, std::int32_t nb_etapes,
                               std::span<const Plan> tab_deform_section);

// Cuts the m points (y, z interleaved) by the affine piece that the plane's
// strain takes in the law `aff`, into the records of `etage`: a polygon per
// piece from the smallest to the largest met (its crossing points shared with
// its neighbours); a polyline per run of one piece (the crossing point ends a
// record and opens the next); the points of each piece from the smallest to
// the largest met (a point on a piece start goes to that piece only).
void LOC_PARTITION_CONTOUR_EXPRESSION_FLUAGE(const IntegrationContext& aff, const double* yz, std::int32_t m,
                                             const Plan& plan, EtageFluage& etage);
void LOC_PARTITION_PROFIL_EXPRESSION_FLUAGE(const IntegrationContext& aff, const double* yz, std::int32_t m,
                                            const Plan& plan, EtageFluage& etage);
void LOC_PARTITION_SEMIS_EXPRESSION_FLUAGE(const IntegrationContext& aff, const double* yz, std::int32_t m,
                                           const Plan& plan, EtageFluage& etage);

// Adds the integrals of the creeping mother's law over the m points of the
// entry (or of one of its parts) from stage `etape` to the last, p being the
// thickness of a profile or the area of each point of a cloud. The first
// final part whose plane takes a point of the entry past its law's bounds
// sets (49010, zone number) when the status is still (0, 0).
void INT_EFFORTS_FLUAGE(CreepContext& c, const ZONE_CALCUL& entree, std::int32_t etape, const double* yz,
                        std::int32_t m, double p, std::array<double, 3>& efforts, std::array<double, 6>* rigidite,
                        SC2_STATUT& statut);

// The efforts (and stiffness when asked for) of the entry under the loaded
// mother context, for every zone kind (contour, profile, point cloud): its
// matter parameter (avec_matiere) or its room in its mother gives the
// thickness of a profile or the area of each point (a zero factor gives zero
// efforts, untested); in closed form with one plane, or over the stages when
// the mother creeps over two or more. A closed-form result past the entry's
// law bounds sets (49010, zone number) when the status is still (0, 0).
void INT_G_EFFORTS(CreepContext& c, const ZONE_CALCUL& entree, std::array<double, 3>& efforts,
                   std::array<double, 6>* rigidite, bool avec_matiere, SC2_STATUT& statut);

}  // namespace kvo::creep
