// The number of allocations made so far by this test program, counted by its
// own global operator new, so that a test can show that a refused request
// allocates nothing.
#pragma once

namespace kvo::testing {

long allocations_so_far();

}  // namespace kvo::testing
