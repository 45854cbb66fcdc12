// The areas the design's search starts from: the zones' current
// coefficients when the judge accepts them; else those of the zones of
// variables moved towards the set-up's (GLOB_SAUVE_C_REMPL, which balance
// every loading), then the set-up's themselves, then the larger of both
// raised in proportion, until the judge accepts them. The search lowers
// them again.
#pragma once

#include <array>
#include <vector>

#include "engine/optimiser/design_judge.h"

namespace kvo {

// The fractions of the way towards the set-up's areas tried on areas that
// the judge refuses, and the factors by which the larger of those areas and
// the set-up's are raised, in turn, where the judge accepts neither: up to
// a million times, for efforts many orders below the section's strength,
// which the set-up balances from the zero plane on areas where the judge's
// searches of the efforts raised by its precision still stall.
inline constexpr std::array<double, 6> DIM_VERS_DEPART = {0.001, 0.01, 0.05, 0.2, 0.5, 1.0};
inline constexpr std::array<double, 11> DIM_RELEVEMENTS_DEPART = {1.001, 1.01, 1.1, 1.5, 2.0, 4.0, 16.0, 1.0e2, 1.0e3, 1.0e4, 1.0e6};

enum class DIM_DEPART {
  ACCEPTEES,  // the judge accepts the zones' coefficients as they stand
  RELEVEES,   // it accepts them raised: the zones hold the raised ones
  AUCUNE,     // it accepts none: the zones keep their coefficients
  PANNE,      // a section model could not be built: the judge's status says why
};

// The coefficients of the zones of variables (those with a reference area
// in GLOB_SURFACES) moved by the fraction `part` from `coefficients`
// towards the set-up's, and never below the latter's fraction; the other
// zones' as they are.
std::vector<double> DIM_COEFFICIENTS_VERS_DEPART(const std::vector<double>& coefficients,
                                                 double part);

// The coefficients of the zones of variables taken the larger of
// `coefficients` and the set-up's, times `facteur`; the other zones' as
// they are.
std::vector<double> DIM_COEFFICIENTS_RELEVES(const std::vector<double>& coefficients,
                                             double facteur);

// Sets on the zones the first coefficients, in the order above, that the
// judge accepts.
DIM_DEPART DIM_AIRES_DE_DEPART(DIM_JUGE& juge);

}  // namespace kvo
