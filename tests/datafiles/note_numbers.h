// Test support: the numbers of a note as an engineer reads them. A rounding
// residue printed as a value (an exponent below -9, where every quantity of
// the notes has a scale of order 1E-6 or more) or a zero with a minus sign
// ("-0.0000", "-0.00000E+00") is a fault. A case whose efforts are of a
// smaller order x (below 1) has quantities that follow them down: there a
// residue is a value below 1E-10 x.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvo::testing {

// The faults of the note's text, each with the number and its line, for a
// case whose efforts are of the order `echelle_efforts` (1 for an ordinary
// case; a larger one counts as 1).
std::vector<std::string> fautes_nombres_note(std::string_view note, double echelle_efforts = 1.0);

}  // namespace kvo::testing
