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
// The law and the strain plane are an integration context set by
// LOC_PREPARE_GLOBAL_MERE for one zone, then used unchanged for that zone and
// for the daughters whose matter is taken off it. Nothing here allocates.
#pragma once

#include <array>
#include <cstdint>

#include "engine/section_model.h"

namespace kvo {

// Makes the entry's law and strain the integration context: the strain is
// the plane plus the entry's own plane for type -1328, the entry's own plane
// alone otherwise.
void LOC_PREPARE_GLOBAL_MERE(const ZONE_CALCUL& entree, const std::array<double, 3>& plan);

// The strain of the context at (y, z).
double LOC_DEFORMATION_POINT(double y, double z);

// The interval (from 0) of the context's law holding the strain: a strain on
// an interval start belongs to the interval beginning there.
std::int32_t LOC_INTERVALLE(double epsilon);

// The next piece of an edge from (y1, z1), in interval r, towards (y2, z2):
// when the strain crosses the next interval start, the end is moved onto it
// and r_suivant is the neighbouring interval; otherwise the end stays and the
// point counter moves on. Gives the start strain e, its change d along the
// piece and the piece's extent (dy, dz).
void LOC_NOUVEAU_POINT(double y1, double z1, std::int32_t r, std::int32_t& compteur, double& y2, double& z2,
                       std::int32_t& r_suivant, double& e, double& d, double& dy, double& dz);

// Integrates the prepared law over the entry's geometry, weighted by its
// matter parameter (`matiere` true) or its hole parameter (false); the
// stiffness only when asked for. Writes one stiffness line to the design
// trace when the trace is on.
void LOC_EFFORTS(const ZONE_CALCUL& entree, std::array<double, 3>& efforts, std::array<double, 6>* rigidite,
                 bool matiere = false);

}  // namespace kvo
