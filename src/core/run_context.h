// The run's module states, listed once.
//
// Each module that keeps state for the whole run (driver, reader, note
// writer, drawings, engine, calculation model, channels, and every block
// folder after them) registers the routine that puts its state back as it is
// at load. reset_all() calls them all, in the order of registration: tests
// start from it, so that no state leaks from one test into the next.
//
// The folder core is the platform layer of every other folder: fixed-width
// texts (text.h), the Fortran-edit number formatter (format.h), output
// channels and units (channel.h), the run stop (stop.h), values not given
// (not_given.h), command errors, warnings and stops (command_errors.h), the
// vector container (vector.h), the shared element records
// (element_records.h), the running program's own file (executable_path.h)
// and the run's module states (this header).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// Adds a module's reset routine under its name; a name already listed keeps
// its first routine. Returns true, so that a module can register from the
// initialiser of a namespace-scope constant of the file that holds its state.
bool register_run_context(std::string_view name, void (*reset)());

// Puts every registered module state back as it is at load.
void reset_all();

// The names of the registered module states, in the order of registration.
std::vector<std::string> registered_run_contexts();

}  // namespace kvo
