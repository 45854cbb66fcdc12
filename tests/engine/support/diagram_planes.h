// Plane matrices of the diagram tests: the permutations that read two
// components of the efforts as the plane's axes and hold the third.
#pragma once

#include <cstdint>

#include "engine/diagram/interaction_diagram.h"

namespace kvo::testing {

// The plane matrix that reads the efforts' components x, y and the fixed one
// (0 N, 1 My, 2 Mz).
inline DiagramTable Permutation(std::int32_t x, std::int32_t y, std::int32_t fixe) {
  DiagramTable m(3, 3);
  m(0, x) = 1.0;
  m(1, y) = 1.0;
  m(2, fixe) = 1.0;
  return m;
}

}  // namespace kvo::testing
