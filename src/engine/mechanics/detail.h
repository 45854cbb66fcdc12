// Routines shared inside the section mechanics, not meant for callers of the
// engine.
//
// Closed-form integration of a stress-strain law over one entry of the
// calculation model for a strain plane: the efforts (N, My, Mz) and, on
// request, the six terms of the tangent stiffness.
//
// The laws are polynomials of degree 3 at most on each strain interval and
// the strain is affine along every straight piece of geometry, so each piece
// is cut where its strain crosses an interval start and integrated exactly.
// Contours (types 1001, 1002) go through Green's theorem in axes turned so
// that the strain depends on one coordinate; profiles (1003) are integrated
// along their length; point clouds (1004) point by point.
//
// Strain at (y, z): D[0] + D[1] z - D[2] y, compression positive. Efforts:
// N = ∫σ dA, My = ∫σ z dA, Mz = -∫σ y dA. Stiffness, packed column by column:
// K11, K12, K22, K13, K23, K33, the derivatives of (N, My, Mz) by D.
//
// The law and the strain plane are an integration context made by
// LOC_PREPARE_GLOBAL_MERE for one zone and handed to every routine that
// integrates, unchanged for that zone and for the daughters whose matter is
// taken off it. Nothing here allocates.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/mechanics/section_model.h"
#include "engine/store/status.h"

namespace kvo {

// ---------------------------------------------------------------- integration

// The law and strain plane in force for one prepared entry: views of the
// entry's own law copy (interval starts and coefficients) and its strain.
struct IntegrationContext {
  const std::vector<double>* GLOB_PT_EPSILONS = nullptr;
  const GBD_LOI_COEFFS* GLOB_PT_COEFFS = nullptr;
  std::array<double, 3> GLOB_DEFORMATION = {0.0, 0.0, 0.0};
};

// The entry's law and strain as an integration context: the strain is the
// plane plus the entry's own plane for type -1328, the entry's own plane
// alone otherwise. The context views the entry, which must outlive it.
IntegrationContext LOC_PREPARE_GLOBAL_MERE(const ZONE_CALCUL& entree, const std::array<double, 3>& plan);

// The strain of the context at (y, z).
inline double LOC_DEFORMATION_POINT(const IntegrationContext& ctx, double y, double z) {
  const std::array<double, 3>& d = ctx.GLOB_DEFORMATION;
  return d[0] + d[1] * z - d[2] * y;
}

// The interval (from 0) of the context's law holding the strain: a strain on
// an interval start belongs to the interval beginning there.
std::int32_t LOC_INTERVALLE(const IntegrationContext& ctx, double epsilon);

// The next piece of an edge from (y1, z1), in interval r, towards (y2, z2):
// when the strain crosses the next interval start, the end is moved onto it
// and r_suivant is the neighbouring interval; otherwise the end stays and the
// point counter moves on. Gives the start strain e, its change d along the
// piece and the piece's extent (dy, dz).
void LOC_NOUVEAU_POINT(const IntegrationContext& ctx, double y1, double z1, std::int32_t r, std::int32_t& compteur,
                       double& y2, double& z2, std::int32_t& r_suivant, double& e, double& d, double& dy,
                       double& dz);

// Integrates the context's law over the entry's geometry, weighted by its
// matter parameter (`matiere` true) or its hole parameter (false); the
// stiffness only when asked for. Writes one stiffness line to the design
// trace when the trace is on.
void LOC_EFFORTS(const IntegrationContext& ctx, const ZONE_CALCUL& entree, std::array<double, 3>& efforts,
                 std::array<double, 6>* rigidite, bool matiere = false);

// ---------------------------------------------------------------- efforts

// One entry's net contribution; the status, when given and still (0, 0),
// receives the entry's bound verdict.
void LOC_EFFORTS_ZONE(const ZONE_CALCUL& entree, const std::array<double, 3>& plan, std::array<double, 3>& efforts,
                      std::array<double, 6>* rigidite = nullptr, SC2_STATUT* statut = nullptr);

// Takes off the efforts that the mother's law, prepared in `mere`, would
// carry over the daughter, by the daughter's type and fill coefficient.
void LOC_OTER_FILLE(const IntegrationContext& mere, const ZONE_CALCUL& fille, std::array<double, 3>& efforts,
                    std::array<double, 6>* rigidite);

// ---------------------------------------------------------------- areas

// The zone weight: 1 for a contour; for a profile or point cloud its matter
// parameter when `matiere` is true, its hole parameter otherwise.
double LOC_PARAM_SURFACE(const ZONE_CALCUL& entree, bool matiere = false);

// The area of the entry's geometry under that weight: signed polygon area of
// a contour (positive counter-clockwise, y right and z up), weight times
// length of a profile, weight times number of points of a cloud.
double LOC_SURFACE_ZONE(const ZONE_CALCUL& entree, bool matiere = false);

}  // namespace kvo
