// The allocations of this test program: every operator new of the program
// goes through one counter (allocation_counter.cpp), which can also refuse
// allocations, as an exhausted memory does, to test what the program does
// when memory runs out at each of its allocations in turn.
#pragma once

#include <cstddef>

namespace kvo::testing {

// The allocations counted since the program started.
long nombre_allocations();

// How refused allocations go on once the first one is refused.
enum class Refus {
  // Only that allocation is refused; the next ones succeed.
  une_seule,
  // Every allocation is refused until the run gives back the memory it set
  // aside for a stop (an allocation of kStopMemory bytes); from then on the
  // allocations succeed while the bytes they take beyond those given back
  // stay within that amount, as under a limit of address space. A run that
  // holds no such memory when the first is refused has that room at once.
  jusqu_a_la_reserve,
};

// Refuses the allocation numbered `rang` from now (1 for the next), and the
// following ones as `refus` says; 0 refuses none.
void refuser_allocation(long rang, Refus refus = Refus::une_seule);

// True when an allocation was refused since the last refuser_allocation.
bool allocation_refusee();

}  // namespace kvo::testing
