// The engine's calculation interface: what the application computes with a
// section held in the engine store.
//
// Every routine clears the engine error stack, finds its section (and zone)
// by number, checks the sizes of its array arguments (3 values for a strain
// plane, else 42010; 3 for efforts, else 42020; the detail is the size given),
// builds the calculation model that the computation needs, and hands any
// failure to ERR_TRAITER under its own name. The model stays built until the
// next build or the shutdown; the engine keeps no strain plane of its own.
//
// A strain plane (d1, d2, d3) gives the strain d1 + d2·z − d3·y at (y, z) of
// the section's efforts frame; efforts (N, My, Mz) are in MN and MN·m in the
// same frame; compression is positive. The limit state ETAT_LIM_MECA gives
// every zone with a material the unit law. Every calculation on the whole
// section (characteristics, efforts of a plane, solicitation, resistant
// effort, interaction diagram, and the design, SC2_DIMENSIONNER) works about
// a point of the section, its efforts and planes carried to and from the
// caller's frame by one move of the frame (facade::LOC_CALCUL_SUR_SECTION),
// so that a section drawn far from its frame's origin computes as near it.
//
// The folder engine is the section engine, one library in sub-folders: store
// (sections, points, zones, saved states, keyed lists, status codes and error
// stack, routine names, trace file, interfaces), laws (builders, evaluation,
// inversion, law families, permanent-state laws, affine approximation),
// numeric (polynomial roots, Hermite splines and their operators), mechanics
// (calculation model, closed-form integration, efforts and tangent stiffness,
// equilibrium search, Jacobi, optimiser terms), diagram (interaction
// diagram), creep (the creep model beside the calculation model, integration
// over loading stages with the piecewise-affine laws of creeping zones,
// permanent and final strain planes), optimiser (the linear-programme solver,
// the design data and the design optimiser: reference areas, starting
// coefficients, strain inequalities at the critical points, two methods of
// successive linear programmes, control pass), and interface: this
// calculation interface, the cable routines (tensioning, re-initialising,
// bonding by return to state zero or by weighted laws, permanent state) and
// the check of the statuses the engine's callers receive (engine_status.h:
// the zones, the sections and the block folders stop the run on a status they
// do not expect).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/diagram/interaction_diagram.h"
#include "engine/store/status.h"

namespace kvo {

// Point queries.

// At the point (y, z) of the section's own axes, under the caller's plane:
// the plane's strain (0 when the zone's m1 is 0), the zone's strain (with its
// own plane and m2) and its reference strain (with its own plane and its
// second reference strain). Zeros on failure.
void SC2_DEFORMATION_POINT_ZONE(std::int32_t num_section, std::int32_t num_zone, double y, double z,
                                std::span<const double> deform_section, double& deformation_plan,
                                double& deformation_zone, double& deformation_reference, SC2_STATUT& statut);

// The stress (MPa) of the zone's law for the limit state at the strain, and
// the relative stress law(strain + ez2) − law(m2). The shifted strain outside
// the law's bounds gives 48010 or 48020 (detail the zone number), recorded
// only when the check is on (the default).
void SC2_CONTRAINTE_POINT_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_etat_lim,
                               double deformation, double& contrainte, double& contrainte_relative,
                               SC2_STATUT& statut, std::optional<bool> controle = std::nullopt);

// The creep state at the point (y, z) of the section's own axes of a creeping
// zone: the strains of the loading and final planes, the creep strain
// (factor · loading stress), the loading stress σ = law(loading strain −
// factor·σ) and the final stress law(final strain − creep strain). A zone that
// does not creep gives five zeros and status 0, its planes unchecked.
void SC2_ETAT_POINT_ZONE_FLUAGE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_etat_lim,
                                double coefficient_fluage, double y, double z,
                                std::span<const double> deform_chargement, std::span<const double> deform_finale,
                                double& deformation_chargement, double& deformation_finale,
                                double& deformation_fluage, double& contrainte_chargement,
                                double& contrainte_finale, SC2_STATUT& statut);

// Areas (square metres).

// The zone's area for the mechanical pseudo limit state: 0 when inactive,
// otherwise its own area less its active daughters. 0 on failure.
void SC2_SECTION_BRUTE_ZONE(std::int32_t num_section, std::int32_t num_zone, double& surface, SC2_STATUT& statut);

// The same for the limit state given. 0 on failure.
void SC2_SECTION_NETTE_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_etat_lim,
                            double& surface, SC2_STATUT& statut);

// Characteristics and efforts.

// The centroid (yG, zG, metres, section axes), the angle of the principal
// axes (radians), the area and the two principal moments, each weighted by
// the tangent modulus of its zone's law at the plane (the zero plane when
// none is given): areas and moments of inertia for ETAT_LIM_MECA. A zero area
// gives 54000 (detail the section number). The efforts frame is left as it
// was. Zeros on failure.
void SC2_CARACTERISTIQUES_MECANIQUES(std::int32_t num_section, std::int32_t num_etat_lim, double& y_g, double& z_g,
                                     double& angle, double& surface, double& inertie_1, double& inertie_2,
                                     std::optional<std::span<const double>> deform_section, SC2_STATUT& statut);

// The efforts (N, My, Mz) of the plane. Zeros on failure.
void SC2_DEFORMER_SECTION(std::int32_t num_section, std::int32_t num_etat_lim, std::span<const double> deform_section,
                          std::span<double> efforts_section, SC2_STATUT& statut);

// The strain plane that balances the efforts, searched from the caller's
// plane and written back into it: 0; 49010 beyond a law bound (never when
// strict); 49020 no equilibrium.
void SC2_SOLLICITER_SECTION(bool strict, std::int32_t num_section, std::int32_t num_etat_lim,
                            std::span<const double> efforts, std::span<double> deform_section, SC2_STATUT& statut);

// The largest k of [kmin, kmax], within 1e-5 (or as close as doubles allow),
// for which the efforts EFFORTS_SECTION + k·DELTA_EFFORTS are balanced, by
// bisection from kmin. No equilibrium at kmin, a kmin or kmax that is not
// finite, or a bracket still wider than 1e-5 after 200 halvings gives 54010
// (detail 0). 0 on failure.
void SC2_EFFORT_RESISTANT_LIMITE(bool strict, std::int32_t num_section, std::int32_t num_etat_lim,
                                 std::span<const double> efforts_section, std::span<const double> delta_efforts,
                                 double k_min, double k_max, double& k, SC2_STATUT& statut);

// The boundary of the interaction diagram in the plane of MAT_PLAN (3 x 3) at
// the fixed value, as the points of XY_POINTS (2 x N, N >= 4).
void SC2_DIAGRAMME_INTERACTION(bool strict, std::int32_t num_section, std::int32_t num_etat_lim,
                               const DiagramTable& mat_plan, double valeur_fixe, DiagramTable& xy_points,
                               SC2_STATUT& statut);

// Shutdown.

// Empties the law list.
void SC2_REINIT_LOI();

// Empties the store (sections with their points, zones and saved states, and
// laws), releases the calculation model and puts the engine parameters back.
// The design trace file stays open.
void SC2_QUITTER();

// The shutdown sequence shared with the other shutdown of the engine: the
// store's lists, then the model release given, then the parameters.
void LOC_QUITTER_MOTEUR(void (*liberer_modele)());

}  // namespace kvo
