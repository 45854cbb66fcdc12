#include "engine/optimiser/design_slopes.h"

#include <algorithm>
#include <utility>

#include "engine/optimiser/design_capacity.h"

namespace kvo {

namespace {

using Plans = std::vector<std::pair<std::size_t, DIM_PLAN*>>;

// The slopes at the areas y of the planes given, each with its loading and
// already holding that loading's capacity at y (see DIM_PENTES): at its
// edge where that tells them, by differences otherwise; the zones hold the
// present areas x after.
void LOC_PRENDRE_PENTES(DIM_CAPACITES_PENTES& capacites, const std::vector<double>& y, const std::vector<double>& x,
                        double total, double difference, const Plans& tous) {
  const double h = difference * total;
  // The planes whose slopes their edge tells; the others' by differences.
  Plans plans;
  for (const auto& [k, p] : tous) {
    p->x = y;
    p->difference = difference;
    if (capacites.pentes_au_bord(k, p->capacite, y, total, p->hausse, p->baisse)) continue;
    p->hausse.assign(y.size(), 0.0);
    p->baisse.assign(y.size(), 0.0);
    plans.emplace_back(k, p);
  }
  for (std::size_t i = 0; i < y.size() && !plans.empty(); ++i) {
    std::vector<double> z = y;
    z[i] += h;
    capacites.fixer(z);
    for (const auto& [k, p] : plans) p->hausse[i] = (capacites.capacite(k, p->capacite) - p->capacite) * total / h;
    const double bas = std::min(h, y[i]);
    if (bas > 0.0) {
      z[i] = y[i] - bas;
      capacites.fixer(z);
      for (const auto& [k, p] : plans) p->baisse[i] = (p->capacite - capacites.capacite(k, p->capacite)) * total / bas;
    }
    for (const auto& [k, p] : plans) p->baisse[i] = bas > 0.0 ? std::max(p->baisse[i], p->hausse[i]) : p->hausse[i];
  }
  capacites.fixer(x);
}

}  // namespace

void DIM_PENTES(DIM_CAPACITES_PENTES& capacites, std::vector<DIM_LIANTE>& liantes, const std::vector<double>& x,
                double total, double difference) {
  capacites.fixer(x);
  const auto a_jour = [&](const DIM_LIANTE& l) {
    return !l.plan.hausse.empty() && l.plan.x == x && l.plan.difference == difference;
  };
  for (DIM_LIANTE& l : liantes) {
    if (a_jour(l) || l.x == x) continue;
    l.capacite = capacites.capacite(l.k, l.capacite);
    l.x = x;
  }
  std::erase_if(liantes, [](const DIM_LIANTE& l) { return l.capacite >= DIM_CAPACITE_MAXI; });
  Plans plans;
  for (DIM_LIANTE& l : liantes) {
    if (a_jour(l)) continue;
    if (!l.plan.hausse.empty() && l.plan.x != x) {
      l.anciens.push_back(l.plan);
      if (l.anciens.size() > DIM_NB_PLANS_ANCIENS) l.anciens.erase(l.anciens.begin());
    }
    l.plan.capacite = l.capacite;
    plans.emplace_back(l.k, &l.plan);
  }
  LOC_PRENDRE_PENTES(capacites, x, x, total, difference, plans);
}

DIM_PLAN DIM_PLAN_EN(DIM_CAPACITES_PENTES& capacites, std::size_t k, double guess, const std::vector<double>& y,
                     const std::vector<double>& x, double total, double difference) {
  DIM_PLAN p;
  capacites.fixer(y);
  p.capacite = capacites.capacite(k, guess);
  LOC_PRENDRE_PENTES(capacites, y, x, total, difference, {{k, &p}});
  return p;
}

}  // namespace kvo
