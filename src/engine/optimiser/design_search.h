// The least total area of the design's variables found with the control
// pass as the only judge: no linearisation, no programme. Used after the
// optimisation methods, to confirm their areas or to lower them, and where
// the methods end without areas they showed to be the least.
//
// The judge solicits every loading of the request from the zero plane with
// strict law bounds under the zones' current coefficients, as the control
// pass does, silently. The search is a pattern search: a poll tries every
// move that gives up an amount h of the total area (a variable lowered by
// h, a pair lowered by h / 2 each, or a pair exchanged: one lowered by
// h + s, the other raised by s, for s = h, 4 h, 16 h, ... 1 024 h), takes
// the first the judge accepts and doubles it while accepted; h goes from a
// quarter of the total down to a ten-thousandth of it. The areas are
// certified least when every loading is balanced and the poll of a ten-
// thousandth of the total finds no move: neither a variable alone nor a
// pair moved together can give it up with every loading still balanced.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kvo {

enum class DIM_RECHERCHE {
  INUTILE,    // the areas were certified as they stood: nothing changed
  ABAISSEE,   // the areas were lowered, then certified
  ECHEC,      // no certificate: the least areas that passed are set, `raison` says why
};

// True when the design has variables and each is a variable of one zone or
// a pair of mirrored zones: the designs the search can lower. The search
// moves the areas of the zones themselves, through their own variables;
// what a mirrored pair shares is part of its zones' areas.
bool LOC_RECHERCHE_POSSIBLE();

// The search on the loadings given, from the zones' current coefficients
// when the judge accepts them, else from the set-up's (GLOB_SAUVE_C_REMPL).
// Other designs end in ECHEC with the coefficients unchanged. `raison` is the French text
// written in the design trace on ECHEC.
DIM_RECHERCHE LOC_RECHERCHE_AIRES_MINIMALES(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                                            std::span<const std::int32_t> TAB_NUM_ETAT,
                                            std::span<const std::array<double, 3>> TAB_EFFORTS, std::string& raison);

}  // namespace kvo
