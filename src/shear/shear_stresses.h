// The loads of one load set in the frame the shear stresses are computed in,
// and the stresses of one wall under them: one formula for the note's
// stresses and for any recomputation of them.
#pragma once

#include <array>

#include "shear/shear_section.h"
#include "shear/wall_records.h"

namespace kvo {

// The loads of one set in the principal frame (MN) and the torques (MN.m):
// cg_calcul about the centre of gravity as given, cc about the shear centre
// with a torque within its noise made 0. force and couple are the scales of
// their noise: the larger force given, and the torque given plus that force
// times the section's extent.
struct EffortsDeCalcul {
  double force = 0.0;
  double couple = 0.0;
  double fy = 0.0;
  double fz = 0.0;
  double cg_calcul = 0.0;
  double cc = 0.0;
};

// brut: loads in the principal frame at the centre of gravity; otherwise in
// the initial frame through its origin.
EffortsDeCalcul efforts_de_calcul(const CIS_CISAILLEMENT_SECTION& s, bool brut, double fy, double fz,
                                  double mx);

// Stresses of one wall under the loads in the principal frame and the torque
// about the shear centre (MPa): mean at its origin and at its end,
// antisymmetric, largest at its origin and at its end.
std::array<double, 5> contraintes_paroi(const CIS_PAROI& p, double fy, double fz, double cc);

// Raises the largest stress so far to a wall's largest stresses at its
// origin and its end (MPa); true when the wall then holds it: of walls
// with the same largest stress, the later is the one the note names, and
// the thickness drawing numbers its ends.
bool tient_le_maximum(double& maximum, double tau_ori, double tau_ext);

}  // namespace kvo
