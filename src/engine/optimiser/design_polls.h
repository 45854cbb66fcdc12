// The polls of the design's search: moves of the areas of single zones and
// of pairs tried directly with the judge, where the slopes of the
// capacities cannot see a kink. The areas are those of the designable zones
// above their minimums (m²); the total is the minimums' sum plus theirs.
#pragma once

#include <array>
#include <vector>

namespace kvo {

// The raises of the other area of a pair in a poll, in units of the amount
// to give up: exchanges at the rates 1/2, 4/5, 16/17, ... 1024/1025 of the
// raise to the lowering.
inline constexpr std::array<double, 6> DIM_ECHANGES = {1.0, 4.0, 16.0, 64.0, 256.0, 1024.0};

// What a poll asks of the judge. The witnesses are the loadings that bound
// or refused a move so far: a move is judged on them first, and the whole
// set judges only the longest move they accept.
class DIM_JUGEMENT_SONDE {
 public:
  virtual ~DIM_JUGEMENT_SONDE() = default;
  // True when the witnesses accept the areas y, which are set on the zones.
  virtual bool temoins_acceptent(const std::vector<double>& y) = 0;
  // True when every loading accepts the areas last set; else the loading
  // that refused them becomes a witness.
  virtual bool tous_acceptent() = 0;
  // The areas x set on the zones again.
  virtual void remettre(const std::vector<double>& x) = 0;
  // True when the judge failed (a section model could not be built).
  virtual bool en_panne() const = 0;
  // True when no more judgements may be asked: the judge failed or the
  // search spent its calls.
  virtual bool epuise() const = 0;
};

// A poll of amount h from the areas x (above their minimums, whose sum is
// `minimum`): every move that gives up h of the total is tried, each area
// lowered by h, each pair lowered by h / 2 each, then each ordered pair
// exchanged, the first lowered by h + s and the second raised by s for
// s = h, 4 h, ... 1 024 h (DIM_ECHANGES; a first area below h is not
// exchanged). A move is taken when the judge accepts it and it gives up at
// least half of h (areas below 0 taken at 0), doubled as long as the
// witnesses accept it and it still gives up that much, then halved while
// the whole set refuses it. The first move taken ends the poll: x is set to
// it, the zones hold it, and the result is true; else x is unchanged (the
// zones may hold the last areas tried).
bool DIM_SONDER(std::vector<double>& x, double minimum, double h, DIM_JUGEMENT_SONDE& juge);

}  // namespace kvo
