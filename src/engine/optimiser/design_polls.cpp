#include "engine/optimiser/design_polls.h"

#include <algorithm>
#include <cstddef>

namespace kvo {

namespace {

// One poll from the areas x: the judge, the sum of the minimums and the
// amount h to give up.
class Sonde {
 public:
  Sonde(std::vector<double>& x, double minimum, double h, DIM_JUGEMENT_SONDE& juge)
      : x_(x), minimum_(minimum), h_(h), juge_(juge) {}

  bool sonder() {
    const std::size_t nv = x_.size();
    std::vector<double> pas(nv, 0.0);
    for (std::size_t k = 0; k < nv; ++k) {
      std::fill(pas.begin(), pas.end(), 0.0);
      pas[k] = -h_;
      if (deplacer(pas)) return true;
    }
    for (std::size_t i = 0; i < nv; ++i)
      for (std::size_t j = i + 1; j < nv; ++j) {
        std::fill(pas.begin(), pas.end(), 0.0);
        pas[i] = pas[j] = -0.5 * h_;
        if (deplacer(pas)) return true;
      }
    for (const double e : DIM_ECHANGES)
      for (std::size_t i = 0; i < nv; ++i)
        for (std::size_t j = 0; j < nv; ++j) {
          if (i == j || x_[i] < h_) continue;
          std::fill(pas.begin(), pas.end(), 0.0);
          pas[i] = -(h_ + e * h_);
          pas[j] = e * h_;
          if (deplacer(pas)) return true;
        }
    return false;
  }

 private:
  double total(const std::vector<double>& y) const {
    double t = minimum_;
    for (const double v : y) t += v;
    return t;
  }

  // The areas of the move `pas` times f (areas below 0 taken at 0).
  std::vector<double> point(const std::vector<double>& pas, double f) const {
    std::vector<double> y = x_;
    for (std::size_t k = 0; k < y.size(); ++k) y[k] = std::max(0.0, y[k] + f * pas[k]);
    return y;
  }

  // True when the witnesses accept the move `pas` times f and it gives up
  // at least half of h.
  bool essayer(const std::vector<double>& pas, double f) {
    if (juge_.epuise()) return false;
    const std::vector<double> y = point(pas, f);
    if (total(x_) - total(y) < 0.5 * h_) return false;
    return juge_.temoins_acceptent(y);
  }

  // The move `pas` times f set on the zones, where the judge may still be
  // asked.
  bool placer(const std::vector<double>& pas, double f) {
    if (juge_.epuise()) return false;
    juge_.remettre(point(pas, f));
    return true;
  }

  // The move `pas`, doubled while the witnesses accept it; then the whole
  // set judges the longest, halved while a loading outside the witnesses
  // refuses it (which then joins them): a move costs the whole set once or
  // twice, not at each doubling.
  bool deplacer(const std::vector<double>& pas) {
    if (!essayer(pas, 1.0)) return false;
    double f = 1.0;
    for (int k = 0; k < 60 && essayer(pas, 2.0 * f); ++k) f *= 2.0;
    for (bool plus_long = true; f >= 1.0 && !juge_.en_panne(); f *= 0.5, plus_long = false) {
      // The witnesses accepted the longest move already: it is only set on
      // the zones for the whole set.
      if (plus_long ? !placer(pas, f) : !essayer(pas, f)) continue;
      if (juge_.tous_acceptent()) {
        x_ = point(pas, f);
        return true;
      }
    }
    juge_.remettre(x_);
    return false;
  }

  std::vector<double>& x_;
  double minimum_;
  double h_;
  DIM_JUGEMENT_SONDE& juge_;
};

}  // namespace

bool DIM_SONDER(std::vector<double>& x, double minimum, double h, DIM_JUGEMENT_SONDE& juge) {
  return Sonde(x, minimum, h, juge).sonder();
}

}  // namespace kvo
