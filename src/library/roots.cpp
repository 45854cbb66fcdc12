#include "library/roots.h"

namespace kvo {

double UEF_RACINE_FONCTION(const std::function<double(double)>& F, double a, double b, std::int32_t n, double eps) {
  double x = (a + b) / 2.0;
  for (std::int32_t pas = 1; pas <= n; ++pas) {
    const double v = F(x);
    if (v < eps) return (a <= x && x <= b) ? x : HUGE_INTROUVABLE;
    if (v >= eps) x = x + v;  // a value that is not a number corrects nothing
  }
  return HUGE_INTROUVABLE;
}

}  // namespace kvo
