#include "engine/optimiser/design_capacity.h"

namespace kvo {

namespace {

// The halving itself, with Newton's search alone when `rapide`; `refusee`
// the least step refused when `avec_refus`, and `refus` how Newton's search
// refused it.
double LOC_CAPACITE(DIM_JUGE& juge, std::size_t k, double guess, bool rapide, double& refusee, bool& avec_refus,
                    DIM_JUGE::Refus& refus) {
  avec_refus = false;
  double pas = DIM_CAPACITE_PAS;
  double a = guess, b = guess;
  const auto porte = [&](double t) {
    if (juge.porte(k, 1.0 + t, rapide)) return true;
    refus = juge.refus();
    return false;
  };
  if (porte(guess)) {
    for (b = a + pas; porte(b); b = a + pas) {
      a = b;
      pas *= 4.0;
      if (a >= DIM_CAPACITE_MAXI) return DIM_CAPACITE_MAXI;
    }
  } else {
    DIM_JUGE::Refus refus_b = refus;
    for (a = b - pas; !porte(a); a = b - pas) {
      b = a;
      refus_b = refus;
      pas *= 4.0;
      if (b <= -0.5) {
        refusee = b;
        avec_refus = true;
        refus = refus_b;
        return -0.5;
      }
    }
    refus = refus_b;
  }
  while (b - a > DIM_CAPACITE_PRECISION && !juge.en_panne()) {
    const double m = 0.5 * (a + b);
    if (porte(m)) {
      a = m;
    } else {
      b = m;
    }
  }
  // `refus` holds the last refusal, which is at b whenever b was refused
  // last; where the halving's last step was accepted, b's refusal was
  // recorded before it and no refusal came since.
  refusee = b;
  avec_refus = true;
  return a;
}

}  // namespace

double DIM_CAPACITE(DIM_JUGE& juge, std::size_t k, double guess) {
  double refusee = 0.0;
  bool avec_refus = false;
  DIM_JUGE::Refus refus;
  const double c = LOC_CAPACITE(juge, k, guess, true, refusee, avec_refus, refus);
  if (!avec_refus || juge.en_panne() || !juge.porte_apres_refus(k, 1.0 + refusee, refus)) return c;
  return LOC_CAPACITE(juge, k, guess, false, refusee, avec_refus, refus);
}

}  // namespace kvo
