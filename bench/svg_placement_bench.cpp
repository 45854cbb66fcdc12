// Cost of placing many texts on one drawing by the one placer: n marks on a
// square page whose side grows with the root of n (the same density of
// marks at every size, one every 64 x 64 pixels, room for a five-figure number beside each, each 6 pixels wide), each
// then given its number at the first free one of four places around it, the
// number over no text and no mark and crossing no line (as the section and
// bar numbers are placed). With the page's grid each place
// is weighed against the few items near it: the time per text stays about
// the same from 256 to 16,384 texts (the complexity line gives the fit).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/channel.h"
#include "report/svg_page.h"
#include "report/svg_state.h"
#include "report/svg_text.h"

namespace {

using namespace kvo;

constexpr double PAS = 64.0;
constexpr double DEMI_MARQUE = 3.0;

void BM_PlacerNumeros(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const auto cote = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  const double taille = cote * PAS;
  std::int64_t places = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reset_svg_drawing_state();
    StringChannel& dessin = units().open_string(UNIT_DRAWING);
    dessin.clear();
    UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
    UTL_04_INITIALISE_SVG({static_cast<std::int32_t>(taille), static_cast<std::int32_t>(taille)}, {0.0, taille},
                          {0.0, taille});
    // The marks, staggered a little so that rows are not all alike.
    std::vector<SvgPoint> centres;
    for (std::int32_t k = 0; k < n; ++k) {
      const double x = (k % cote + 0.5) * PAS + ((k / cote) % 2 == 0 ? 0.0 : 7.0);
      const double y = (k / cote + 0.5) * PAS;
      centres.push_back({x, y});
      svg_record_mark({x - DEMI_MARQUE, x + DEMI_MARQUE, y - DEMI_MARQUE, y + DEMI_MARQUE});
    }
    state.ResumeTiming();
    for (std::int32_t k = 0; k < n; ++k) {
      const SvgPoint& c = centres[static_cast<std::size_t>(k)];
      const std::string texte = std::to_string(k + 1);
      const double l = svg_text_width(texte, 16.0);
      const std::vector<SvgPlace> quatre = {{{c.x + 4.0, c.y - 4.0}, {0.0, 0.0}, true, 0},
                                            {{c.x - 4.0 - l, c.y - 4.0}, {0.0, 0.0}, true, 0},
                                            {{c.x + 4.0, c.y + 16.0}, {0.0, 0.0}, true, 0},
                                            {{c.x - 4.0 - l, c.y + 16.0}, {0.0, 0.0}, true, 0}};
      if (svg_place_text(texte, quatre, std::nullopt, std::nullopt, std::nullopt, false)) ++places;
    }
  }
  state.SetComplexityN(n);
  state.counters["placed_share"] =
      benchmark::Counter(static_cast<double>(places) / static_cast<double>(n * state.iterations()));
  state.counters["per_text_us"] = benchmark::Counter(static_cast<double>(n * state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlacerNumeros)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
