/*
 * Runs the shared insertion sort on reals and on integers between two console trace lines, each
 * with its own "not greater" test.
 */
#include "library/list_sorts.h"

#include "core/channel.h"

namespace kvo {

void UTI_TRIER_LISTE_REELS(std::span<double> TABLO, std::int32_t N) {
  console().list({"Debut TRI_R"});
  numeric_detail::tri_insertion<double>(TABLO, N, [](double v, double x) { return v - x <= 1.0E-10; });
  console().list({"Fin TRI_R"});
}

void UTI_TRIER_LISTE_ENTIERS(std::span<std::int32_t> TABLO, std::int32_t N) {
  console().list({"Debut TRI_E"});
  // Compared directly, since v - x could overflow.
  numeric_detail::tri_insertion<std::int32_t>(TABLO, N, [](std::int32_t v, std::int32_t x) { return v <= x; });
  console().list({"Fin TRI_E"});
}

}  // namespace kvo
