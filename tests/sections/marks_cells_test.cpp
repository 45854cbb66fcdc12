// The marks of a section drawing are found by the page cells a number's box
// meets: the reading of a number as its own point's must be the reading
// over every mark, whether the cells are kept in one table (the marks on
// the page) or by their indices (a mark drawn far off the page).
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "report/svg_state.h"
#include "report/svg_text.h"
#include "sections/zone_drawing.h"
#include "zones/zone.h"

namespace kvo::testing {
namespace {

// The reading over every mark, as a number is read: no other mark (but one
// drawn on the same spot as its own) as near to its box as its own, within
// the pixel two boxes may share.
bool lu_sur_toutes(const SvgTextBox& boite, const SvgTextBox& propre, const MarquePoint& sienne,
                   const std::vector<MarquePoint>& marques) {
  const double d_propre = distance_boites(boite, propre);
  const double cx = 0.5 * (propre.x0 + propre.x1), cy = 0.5 * (propre.y0 + propre.y1);
  for (const MarquePoint& m : marques) {
    if (m.zone == sienne.zone && m.rang == sienne.rang) continue;
    if (std::hypot(0.5 * (m.boite.x0 + m.boite.x1) - cx, 0.5 * (m.boite.y0 + m.boite.y1) - cy) < 0.5) continue;
    if (distance_boites(boite, m.boite) <= d_propre + SVG_CROSSING_TOLERANCE) return false;
  }
  return true;
}

// 400 discs of 10 px at random on a page of 800 x 600 px, ten of them drawn
// twice on the same spot by a second zone, a duct 400 px wide (looked at by
// every number), and boxes of numbers at every distance from their own
// disc: the readings by cells, in a table and by indices, are the reading
// over every mark, and both answers occur.
TEST(MarksCells, ANumberIsReadAsOverEveryMark) {
  bool erreur = false;
  const std::unique_ptr<KVO_ZONE> barres = KVO_NOUVELLE_ZONE("FERR", erreur);
  const std::unique_ptr<KVO_ZONE> autres = KVO_NOUVELLE_ZONE("FERR", erreur);
  ASSERT_NE(barres, nullptr);
  ASSERT_NE(autres, nullptr);
  std::uint32_t graine = 2024;
  const auto hasard = [&graine](double lo, double hi) {
    graine = graine * 1103515245u + 12345u;
    return lo + (hi - lo) * static_cast<double>((graine >> 8) & 0xffff) / 65535.0;
  };
  std::vector<MarquePoint> marques;
  for (std::int32_t k = 1; k <= 400; ++k) {
    const double x = hasard(0.0, 800.0), y = hasard(0.0, 600.0);
    marques.push_back({{x - 5.0, x + 5.0, y - 5.0, y + 5.0}, barres.get(), k});
    if (k % 40 == 0) marques.push_back({{x - 5.0, x + 5.0, y - 5.0, y + 5.0}, autres.get(), k});
  }
  marques.push_back({{200.0, 600.0, 290.0, 310.0}, autres.get(), 1000});
  std::vector<MarquePoint> loin = marques;
  loin.push_back({{1.0e12, 1.0e12 + 10.0, 0.0, 10.0}, autres.get(), 1001});
  const MarquesDessin en_table(marques), par_indices(loin);
  std::size_t siens = 0, essais = 0;
  for (std::size_t r = 0; r < marques.size(); r += 7) {
    const MarquePoint& sienne = marques[r];
    const SvgTextBox& propre = sienne.boite;
    for (int q = 0; q < 12; ++q) {
      const double x = hasard(propre.x0 - 40.0, propre.x1 + 20.0), y = hasard(propre.y0 - 30.0, propre.y1 + 15.0);
      const SvgTextBox boite{x, x + 15.08, y, y + 15.3};
      const bool attendu = lu_sur_toutes(boite, propre, sienne, marques);
      ASSERT_EQ(lu_comme_sien(boite, propre, sienne, en_table), attendu) << r << " " << q;
      ASSERT_EQ(lu_comme_sien(boite, propre, sienne, par_indices), lu_sur_toutes(boite, propre, sienne, loin))
          << r << " " << q;
      siens += attendu ? 1 : 0;
      ++essais;
    }
  }
  EXPECT_GT(siens, 0u);
  EXPECT_LT(siens, essais);
}

}  // namespace
}  // namespace kvo::testing
