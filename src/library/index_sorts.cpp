#include "library/index_sorts.h"

#include <limits>
#include <utility>

namespace kvo {

namespace {

enum class Ordre { croissant, decroissant };

// The elements of a slice: every pas-th value from the first.
template <class T>
std::vector<T> LOC_COPIE(std::span<const T> v, std::size_t pas) {
  std::vector<T> w;
  if (pas == 0) pas = 1;
  w.reserve((v.size() + pas - 1) / pas);
  for (std::size_t k = 0; k < v.size(); k += pas) w.push_back(v[k]);
  return w;
}

// Double-ended selection over W; when positions are given they travel with
// the values. The scans keep the first position of equal extremes; a value
// that is not a number never replaces a candidate.
template <class T>
void LOC_SELECTION(std::vector<T>& W, std::vector<std::int32_t>* positions, Ordre ordre) {
  auto echanger = [&](std::size_t a, std::size_t b) {
    std::swap(W[a], W[b]);
    if (positions) std::swap((*positions)[a], (*positions)[b]);
  };
  if (W.size() < 2) return;
  std::size_t i = 0, j = W.size() - 1;
  while (i < j) {
    std::size_t p_max = i, p_min = i;
    T plus_grand = std::numeric_limits<T>::has_infinity ? -std::numeric_limits<T>::infinity()
                                                         : std::numeric_limits<T>::lowest();
    T plus_petit = std::numeric_limits<T>::has_infinity ? std::numeric_limits<T>::infinity()
                                                         : std::numeric_limits<T>::max();
    for (std::size_t k = i; k <= j; ++k)
      if (W[k] > plus_grand) plus_grand = W[k], p_max = k;
    for (std::size_t k = i; k <= j; ++k)
      if (W[k] < plus_petit) plus_petit = W[k], p_min = k;
    // One element found as both: the range holds only equal values (and
    // values that are not numbers); no pass can place two elements.
    if (p_max == p_min) return;
    const std::size_t vers_i = ordre == Ordre::croissant ? p_min : p_max;
    const std::size_t vers_j = ordre == Ordre::croissant ? p_max : p_min;
    if (vers_i == j && vers_j == i) {
      echanger(i, j);
    } else if (vers_i == i) {
      echanger(j, vers_j);  // the element displaced from j takes the freed place
    } else if (vers_j == j) {
      echanger(i, vers_i);  // the element displaced from i takes the freed place
    } else if (vers_i == j) {
      // The element at j goes to i, the one at vers_j to j; the element
      // displaced from i takes the freed place vers_j.
      echanger(i, j);
      echanger(j, vers_j);
    } else if (vers_j == i) {
      // The element at i goes to j, the one at vers_i to i; the element
      // displaced from j takes the freed place vers_i.
      echanger(i, j);
      echanger(i, vers_i);
    } else {
      // Both found inside: the element displaced from i takes place p_max,
      // the one displaced from j takes place p_min.
      echanger(i, p_max);
      echanger(j, p_min);
      if (ordre == Ordre::croissant) echanger(i, j);
    }
    ++i;
    --j;
  }
}

template <class T>
std::vector<std::int32_t> LOC_INDEX(std::span<const T> v, std::size_t pas, Ordre ordre) {
  std::vector<T> W = LOC_COPIE(v, pas);
  std::vector<std::int32_t> positions(W.size());
  for (std::size_t k = 0; k < W.size(); ++k) positions[k] = static_cast<std::int32_t>(k + 1);
  LOC_SELECTION(W, &positions, ordre);
  return positions;
}

template <class T>
std::vector<T> LOC_TRI(std::span<const T> v, std::size_t pas, Ordre ordre) {
  std::vector<T> W = LOC_COPIE(v, pas);
  LOC_SELECTION<T>(W, nullptr, ordre);
  return W;
}

}  // namespace

std::vector<std::int32_t> UEF_INDEX_CROISSANT_ENTIER(std::span<const std::int32_t> VECTEUR, std::size_t pas) {
  return LOC_INDEX(VECTEUR, pas, Ordre::croissant);
}
std::vector<std::int32_t> UEF_INDEX_CROISSANT_DOUBLE(std::span<const double> VECTEUR, std::size_t pas) {
  return LOC_INDEX(VECTEUR, pas, Ordre::croissant);
}
std::vector<std::int32_t> UEF_INDEX_DECROISSANT_DOUBLE(std::span<const double> VECTEUR, std::size_t pas) {
  return LOC_INDEX(VECTEUR, pas, Ordre::decroissant);
}
std::vector<std::int32_t> UEF_INDEX_DECROISSANT_ENTIER(std::span<const std::int32_t> VECTEUR, std::size_t pas) {
  return LOC_INDEX(VECTEUR, pas, Ordre::decroissant);
}

std::vector<double> UEF_TRI_ORDRE_CROISSANT_DOUBLE(std::span<const double> VECTEUR, std::size_t pas) {
  return LOC_TRI(VECTEUR, pas, Ordre::croissant);
}
std::vector<std::int32_t> UEF_TRI_ORDRE_CROISSANT_ENTIER(std::span<const std::int32_t> VECTEUR, std::size_t pas) {
  return LOC_TRI(VECTEUR, pas, Ordre::croissant);
}
std::vector<double> UEF_TRI_ORDRE_DECROISSANT_DOUBLE(std::span<const double> VECTEUR, std::size_t pas) {
  return LOC_TRI(VECTEUR, pas, Ordre::decroissant);
}
std::vector<std::int32_t> UEF_TRI_ORDRE_DECROISSANT_ENTIER(std::span<const std::int32_t> VECTEUR,
                                                            std::size_t pas) {
  return LOC_TRI(VECTEUR, pas, Ordre::decroissant);
}

}  // namespace kvo
