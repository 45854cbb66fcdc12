#include "library/search.h"

#include <algorithm>

#include "core/text.h"

namespace kvo {

namespace numeric_detail {

bool textes_egaux(const std::string& a, const std::string& b) { return text::same(a, b); }

}  // namespace numeric_detail

namespace {

using numeric_detail::borne;

// The following element (signe = 1) or, on the values negated, the preceding
// one (signe = -1). Everything is held in 64 bits: the running bound starts
// at twice the largest magnitude, beyond the 32-bit range.
std::int32_t LOC_POSITION_VOISIN(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N, std::int64_t signe) {
  const std::size_t n = borne(N, {V.size()});
  const std::int64_t cible = signe * valeur;
  std::int64_t m = 0;
  for (std::size_t i = 0; i < n; ++i) m = std::max(m, 2 * std::abs(static_cast<std::int64_t>(V[i])));
  std::int32_t rang = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const std::int64_t x = signe * V[j];
    if (x <= cible) continue;
    m = std::min(m, x);
    if (x == m) {
      rang = static_cast<std::int32_t>(j + 1);
      if (m == cible + 1) break;  // nothing lies between the value and this element
    }
  }
  return rang;
}

std::int64_t LOC_ABS(std::int32_t x) { return std::abs(static_cast<std::int64_t>(x)); }

// x comes before y in the order of absolute values: 0, -1, 1, -2, 2, ...
bool LOC_AVANT_ABS(std::int32_t x, std::int32_t y) {
  return LOC_ABS(x) < LOC_ABS(y) || (LOC_ABS(x) == LOC_ABS(y) && x < y);
}

// The nearest element after (suivant) or before the value in the order of
// absolute values. After: the first of equal choices stays; before: an
// equal element replaces the choice. The pass stops at the opposite of the
// value when nothing can lie between them.
std::int32_t LOC_POSITION_VOISIN_ABS(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N, bool suivant) {
  const std::size_t n = borne(N, {V.size()});
  std::int32_t rang = 0;
  std::int32_t choix = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const std::int32_t x = V[j];
    if (!(suivant ? LOC_AVANT_ABS(valeur, x) : LOC_AVANT_ABS(x, valeur))) continue;
    if (rang != 0 && (suivant ? !LOC_AVANT_ABS(x, choix) : LOC_AVANT_ABS(x, choix))) continue;
    choix = x;
    rang = static_cast<std::int32_t>(j + 1);
    const bool bout = suivant ? valeur < 0 : valeur > 0;
    if (bout && static_cast<std::int64_t>(choix) == -static_cast<std::int64_t>(valeur)) break;
  }
  return rang;
}

}  // namespace

std::int32_t UTI_POSITION_SUIVANT_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N) {
  return LOC_POSITION_VOISIN(valeur, V, N, 1);
}

std::int32_t UTI_POSITION_PRECEDENT_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N) {
  return LOC_POSITION_VOISIN(valeur, V, N, -1);
}

std::int32_t UTI_POSITION_SUIVANT_ABS_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N) {
  return LOC_POSITION_VOISIN_ABS(valeur, V, N, true);
}

std::int32_t UTI_POSITION_PRECEDENT_ABS_E(std::int32_t valeur, std::span<const std::int32_t> V, std::int32_t N) {
  return LOC_POSITION_VOISIN_ABS(valeur, V, N, false);
}

std::int32_t UTI_TYPE_CROISSANCE_S(std::span<const float> T, std::int32_t N) {
  const std::size_t n = borne(N, {T.size()});
  std::int32_t code = 2;
  if (n < 1) return code;
  float x = T[0];
  for (std::size_t i = 1; i < n; ++i) {
    if (T[i] > x) {
    } else if (T[i] == x) {
      code = 1;
    } else {
      return 0;  // decreasing, or a NaN is involved
    }
    x = T[i];
  }
  return code;
}

bool UTI_ENTIER_PAIR(std::int32_t I) {
  const float moitie = static_cast<float>(I) / 2.0f;
  // |I| <= 2^31 so the half fits in 32 bits; its double is taken in 64 bits.
  const std::int64_t double_moitie = 2 * static_cast<std::int64_t>(static_cast<std::int32_t>(moitie));
  return double_moitie == I;
}

void UTI_DECALE_LISTE_E(std::span<std::int32_t> LIST, std::int32_t k, std::int32_t N) {
  if (N <= 0 || k == 0) return;
  const std::int64_t pas = std::abs(static_cast<std::int64_t>(k));
  const std::int64_t place = static_cast<std::int64_t>(LIST.size()) - pas;
  const std::int64_t n = std::min<std::int64_t>(N, place);
  if (n <= 0) return;
  const auto at = [&](std::int64_t j) -> std::int32_t& { return LIST[static_cast<std::size_t>(j - 1)]; };
  if (k > 0) {
    for (std::int64_t j = n; j >= 1; --j) at(j + pas) = at(j);
  } else {
    for (std::int64_t j = 1; j <= n; ++j) at(j) = at(j + pas);
  }
}

}  // namespace kvo
