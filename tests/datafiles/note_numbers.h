// Test support: the numbers of a note as an engineer reads them. A rounding
// residue printed as a value (an exponent below -9, where every quantity of
// the notes has a scale of order 1E-6 or more) or a zero with a minus sign
// ("-0.0000", "-0.00000E+00") is a fault.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvo::testing {

// The faults of the note's text, each with the number and its line.
std::vector<std::string> fautes_nombres_note(std::string_view note);

}  // namespace kvo::testing
