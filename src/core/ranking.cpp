#include "core/ranking.h"

#include <algorithm>
#include <utility>

namespace kvo {

namespace {

// The number of elements to consider: n bounded by the list's length.
std::int32_t borne_liste(std::size_t taille, std::int32_t n) {
  if (n < 1) return 0;
  return static_cast<std::int32_t>(std::min<std::size_t>(taille, static_cast<std::size_t>(n)));
}

}  // namespace

std::int32_t UTI_RANG_VALEUR_V_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t n) {
  const std::int32_t borne = borne_liste(V.size(), n);
  for (std::int32_t i = 1; i <= borne; ++i)
    if (V[static_cast<std::size_t>(i - 1)] == valeur) return i;
  return 0;
}

std::int32_t UTI_RANG_VALEUR_MAXI_E(std::span<const std::int32_t> LISTE, std::int32_t N) {
  const std::int32_t borne = borne_liste(LISTE.size(), N);
  if (borne < 1) return 0;
  std::int32_t maximum = LISTE[0];
  std::int32_t rang = 0;
  for (std::int32_t i = 1; i <= borne; ++i) {
    const std::int32_t x = LISTE[static_cast<std::size_t>(i - 1)];
    if (x >= maximum) {  // equality moves it too: the last occurrence wins
      maximum = x;
      rang = i;
    }
  }
  return rang;
}

void UTI_TRI_CROISSANT_E(std::span<std::int32_t> LISTE, std::int32_t N) {
  const std::int32_t borne = borne_liste(LISTE.size(), N);
  // Selection from the end: each pass puts the largest of the first k at k.
  for (std::int32_t k = borne; k >= 2; --k) {
    const std::int32_t m = UTI_RANG_VALEUR_MAXI_E(LISTE, k);
    std::swap(LISTE[static_cast<std::size_t>(m - 1)], LISTE[static_cast<std::size_t>(k - 1)]);
  }
}

}  // namespace kvo
