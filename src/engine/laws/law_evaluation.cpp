#include "engine/laws/law_evaluation.h"
#include "engine/store/routine_names.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/numeric/polynomial_roots.h"

namespace kvo {

namespace {

// 2^78 stands for the unbounded ends of the first and the last interval when
// the law is inverted.
constexpr double LIMITE_INFINIE = 302231454903657293676544.0;

// The interval (0-based) holding the strain: the last whose start is not above
// it, the first one when every later start is above it. A strain that is not a
// number lands in the last interval.
std::size_t LOC_INTERVALLE_LOI(double epsilon, const std::vector<double>& debuts) {
  std::size_t r = 0;
  for (std::size_t k = 1; k < debuts.size(); ++k) {
    if (debuts[k] > epsilon) break;
    r = k;
  }
  return r;
}

}  // namespace

double RDM_CONTRAINTE_MATERIAU(const GBD_LOI& loi, double epsilon) {
  const GBD_LOI_COEFFS& coeffs = loi.COEFFS;
  if (loi.EPSILONS.empty() || coeffs.lignes() == 0 ||
      coeffs.colonnes() < static_cast<std::int32_t>(loi.EPSILONS.size()))
    return 0.0;
  const std::span<const double> a = coeffs.colonne(static_cast<std::int32_t>(LOC_INTERVALLE_LOI(epsilon, loi.EPSILONS)));
  // Horner's rule from the last non-zero coefficient, so that an interval of
  // zeros gives exactly 0 (a coefficient that is not a number counts).
  std::size_t d = a.size() - 1;
  while (d > 0 && a[d] == 0.0) --d;
  double s = a[d];
  while (d > 0) {
    --d;
    s = s * epsilon + a[d];
  }
  return s;
}

double RDM_YOUNG_MATERIAU(const GBD_LOI& loi, double epsilon) {
  const GBD_LOI_COEFFS& coeffs = loi.COEFFS;
  if (loi.EPSILONS.empty() || coeffs.degre() < 1 ||
      coeffs.colonnes() < static_cast<std::int32_t>(loi.EPSILONS.size()))
    return 0.0;
  return coeffs(1, static_cast<std::int32_t>(LOC_INTERVALLE_LOI(epsilon, loi.EPSILONS)));
}

void RDM_DEFORMATION_MATERIAU(const GBD_LOI& loi, double sigma, double& epsilon, SC2_STATUT& statut) {
  epsilon = 0.0;
  statut = {};
  const std::size_t n = loi.EPSILONS.size();
  const GBD_LOI_COEFFS& coeffs = loi.COEFFS;
  const std::int32_t degre = coeffs.degre();
  bool trouve = false;
  double choix = 0.0;
  if (degre >= 0 && degre <= LOI_DEGRE_MAX && coeffs.colonnes() >= static_cast<std::int32_t>(n)) {
    for (std::size_t i = 0; i < n; ++i) {
      const double basse = i == 0 ? -LIMITE_INFINIE : loi.EPSILONS[i];
      const double haute = i + 1 == n ? LIMITE_INFINIE : loi.EPSILONS[i + 1];
      // The interval's polynomial minus the stress vanishes where the law
      // gives that stress.
      std::array<double, LOI_DEGRE_MAX + 1> poly{};
      const std::span<const double> colonne = coeffs.colonne(static_cast<std::int32_t>(i));
      for (std::size_t k = 0; k < colonne.size(); ++k) poly[k] = colonne[k];
      poly[0] -= sigma;
      std::array<double, 3> racs{};
      std::int32_t nb = 0;
      RAC_CHERCHER(std::span<const double>(poly.data(), colonne.size()), nb, racs, std::nullopt, basse, haute);
      double candidat = 0.0;
      if (nb > 0) {
        candidat = racs[0];
        for (std::int32_t k = 1; k < nb; ++k)
          if (std::fabs(racs[static_cast<std::size_t>(k)]) < std::fabs(candidat)) candidat = racs[static_cast<std::size_t>(k)];
      } else if (nb == RAC_NB_RACS_INFINI) {
        // A plateau at exactly the stress: its end nearest to zero.
        candidat = n == 1 ? 0.0 : (std::fabs(haute) < std::fabs(basse) ? haute : basse);
      } else {
        continue;
      }
      if (!trouve || std::fabs(candidat) < std::fabs(choix)) choix = candidat;
      trouve = true;
    }
  }
  if (trouve) {
    epsilon = choix;
    return;
  }
  statut = {ERR_NON_EPSILON, 0};
  ERR_TRAITER(routine_name::RDM_Deformation_Materiau, statut);
}

}  // namespace kvo
