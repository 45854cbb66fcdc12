#include "engine/laws/law_approximation.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/channel.h"

namespace kvo {

namespace {

// Largest area between a curve and its chord over one piece, and shortest
// remainder of an interval that gets a piece of its own; both are kept in
// single precision.
constexpr double TOLERANCE_AIRE = double(1e-5f);
constexpr double LONGUEUR_MIN = double(1e-5f);
// Limit-state number of every approximating law.
constexpr std::int32_t ETAT_LIM_APPROXIMATION = -1;

constexpr std::string_view NOM_CREATION = routine_name::Creation_Loi_Approximation_Aff_Par_Mor;
constexpr std::string_view NOM_INTERVALLE = routine_name::Approximation_Aff_Par_Mor_Intervalle;

// The polynomial's value at x, its terms summed from the constant upward.
double LOC_VALEUR_APPROCHEE(std::span<const double> c, std::int32_t degre, double x) {
  double somme = 0.0;
  double puissance = 1.0;
  for (std::int32_t j = 0; j <= degre; ++j) {
    somme += c[static_cast<std::size_t>(j)] * puissance;
    puissance *= x;
  }
  return somme;
}

// The largest k whose coefficient is not zero (a value that is not a number
// counts), 0 when all are zero.
std::int32_t LOC_DEGRE_EFFECTIF(std::span<const double> c) {
  for (std::size_t k = c.size(); k-- > 1;)
    if (c[k] != 0.0) return static_cast<std::int32_t>(k);
  return 0;
}

// True when every coefficient of degree 2 and more of interval j is zero.
bool LOC_AFFINE(const GBD_LOI_COEFFS& coeffs, std::int32_t j) {
  for (std::int32_t k = 2; k <= coeffs.degre(); ++k)
    if (coeffs(k, j) != 0.0) return false;
  return true;
}

// Counts one more piece; beyond the tables' room writes the console line
// given and records 56030.
bool LOC_NOUVEAU_MORCEAU(std::int32_t& nbre_morceaux, std::int32_t capacite, std::string_view message,
                         SC2_STATUT& statut) {
  ++nbre_morceaux;
  if (nbre_morceaux <= capacite) return true;
  console().list({message});
  statut = {ERR_INT_MAX_APPROX, 0};
  ERR_TRAITER(NOM_INTERVALLE, statut);
  return false;
}

void LOC_CREATION(const GBD_LOI& loi, GBD_LOI& sortie, SC2_STATUT& statut) {
  statut = {};
  GBD_LOI_VIDE(sortie);
  const std::int32_t num_materiau = GBD_LOI_NUM_MATERIAU(loi);
  const std::int32_t degre = GBD_LOI_DEGRE(loi);
  const std::int32_t n = GBD_LOI_NBRE_INTERV(loi);
  const std::vector<double>& epsilons = GBD_LOI_PT_EPSILONS(loi);
  const GBD_LOI_COEFFS& coeffs = GBD_LOI_PT_COEFFS(loi);

  if (degre <= 1) {
    GBD_LOI_CREER(num_materiau, ETAT_LIM_APPROXIMATION, epsilons, coeffs, sortie, statut);
    if (statut.code != 0) {
      statut = {ERR_LOI_APPROX, 0};
      ERR_TRAITER(NOM_CREATION, statut);
    }
    return;
  }

  // Ends of the approximated intervals: interval j runs from bornes[j] to
  // bornes[j + 1].
  std::vector<double> bornes(static_cast<std::size_t>(n) + 1, 0.0);
  std::copy(epsilons.begin(), epsilons.end(), bornes.begin());
  double eps_min = 0.0;
  double eps_max = 0.0;
  GBD_LOI_LIRE_BORNES(loi, eps_min, eps_max);

  if (eps_min == ENGINE_NON_DONNE) {
    if (!LOC_AFFINE(coeffs, 0)) {
      statut = {ERR_NON_AFF_BORNES, 1};
      ERR_TRAITER(NOM_CREATION, statut);
      return;
    }
    bornes[0] = bornes[1] != ENGINE_NON_DONNE ? bornes[1] - 1.0 : -1.0;
  } else if (!(bornes[0] <= eps_min)) {
    // The first start bounds nothing and may lie anywhere, even above the
    // second: the first interval is approximated from the lower bound then,
    // so that no admissible strain is left to another interval's chord.
    bornes[0] = eps_min;
  }
  const auto dernier = static_cast<std::size_t>(n);
  bornes[dernier] = eps_max;
  if (eps_max == ENGINE_NON_DONNE) {
    if (!LOC_AFFINE(coeffs, n - 1)) {
      statut = {ERR_NON_AFF_BORNES, n};
      ERR_TRAITER(NOM_CREATION, statut);
      return;
    }
    bornes[dernier] = bornes[dernier - 1] != ENGINE_NON_DONNE ? bornes[dernier - 1] + 1.0 : 1.0;
  }

  std::vector<double> debuts(static_cast<std::size_t>(APPROX_NBRE_MORCEAUX_MAX), 0.0);
  GBD_LOI_COEFFS morceaux(2, APPROX_NBRE_MORCEAUX_MAX);
  std::int32_t nbre_morceaux = 0;
  for (std::int32_t j = 0; j < n; ++j) {
    const auto i = static_cast<std::size_t>(j);
    APPROXIMATION_AFF_PAR_MOR_INTERVALLE(bornes[i], bornes[i + 1], coeffs.colonne(j), nbre_morceaux, debuts,
                                         morceaux, statut);
    if (statut.code != 0) {
      statut = {ERR_CALC_APPROX, 0};
      ERR_TRAITER(NOM_CREATION, statut);
      return;
    }
  }

  const auto nombre = static_cast<std::size_t>(nbre_morceaux);
  GBD_LOI_COEFFS resultat(2, nbre_morceaux);
  for (std::int32_t j = 0; j < nbre_morceaux; ++j) {
    resultat(0, j) = morceaux(0, j);
    resultat(1, j) = morceaux(1, j);
  }
  GBD_LOI_CREER(num_materiau, ETAT_LIM_APPROXIMATION, std::span<const double>(debuts.data(), nombre), resultat, sortie,
                statut);
  if (statut.code != 0) {
    statut = {ERR_LOI_APPROX, 0};
    ERR_TRAITER(NOM_CREATION, statut);
  }
}

}  // namespace

void CREATION_LOI_APPROXIMATION_AFF_PAR_MOR(const GBD_LOI& loi, GBD_LOI& loi_approximante, SC2_STATUT& statut) {
  if (&loi == &loi_approximante) {
    // The output is emptied first: work from a copy of a law given as both.
    GBD_LOI copie;
    GBD_LOI_COPIER(copie, loi);
    LOC_CREATION(copie, loi_approximante, statut);
    return;
  }
  LOC_CREATION(loi, loi_approximante, statut);
}

void APPROXIMATION_AFF_PAR_MOR_INTERVALLE(double debut, double fin, std::span<const double> coeffs,
                                          std::int32_t& nbre_morceaux, std::span<double> epsilons_loi_approximante,
                                          GBD_LOI_COEFFS& coeffs_loi_approximante, SC2_STATUT& statut) {
  statut = {};
  const std::int32_t capacite = static_cast<std::int32_t>(
      std::min<std::size_t>(epsilons_loi_approximante.size(),
                            coeffs_loi_approximante.lignes() >= 2
                                ? static_cast<std::size_t>(coeffs_loi_approximante.colonnes())
                                : 0));
  const std::int32_t degre = LOC_DEGRE_EFFECTIF(coeffs);

  if (degre <= 1) {
    if (!LOC_NOUVEAU_MORCEAU(nbre_morceaux, capacite, "erreur approx 1", statut)) return;
    const std::int32_t j = nbre_morceaux - 1;
    epsilons_loi_approximante[static_cast<std::size_t>(j)] = debut;
    coeffs_loi_approximante(0, j) = coeffs.empty() ? 0.0 : coeffs[0];
    coeffs_loi_approximante(1, j) = coeffs.size() < 2 ? 0.0 : coeffs[1];
    return;
  }

  // Difference between the polynomial and the current chord.
  std::vector<double> difference(static_cast<std::size_t>(degre) + 1, 0.0);
  double x0 = debut;
  while (fin - x0 > LONGUEUR_MIN) {
    double x1 = 2.0 * fin - x0;
    double err = 1.0;
    double a0 = 0.0;
    double a1 = 0.0;
    while (err > TOLERANCE_AIRE) {
      x1 = (x0 + x1) / 2.0;
      const double y0 = LOC_VALEUR_APPROCHEE(coeffs, degre, x0);
      const double y1 = LOC_VALEUR_APPROCHEE(coeffs, degre, x1);
      a1 = (y1 - y0) / (x1 - x0);
      a0 = y0 - a1 * x0;
      difference[0] = coeffs[0] - a0;
      difference[1] = coeffs[1] - a1;
      for (std::int32_t j = 2; j <= degre; ++j)
        difference[static_cast<std::size_t>(j)] = coeffs[static_cast<std::size_t>(j)];
      err = CALCUL_INTEGRALE(difference, x0, x1);
    }
    // A value that is not a number ends the halving at once; a chord made of
    // one would be a wrong law, and pieces that no longer shorten would only
    // fill the tables.
    if (!(err <= TOLERANCE_AIRE) || !std::isfinite(a0) || !std::isfinite(a1) || !(x1 > x0)) {
      statut = {ERR_CALC_APPROX, 0};
      ERR_TRAITER(NOM_INTERVALLE, statut);
      return;
    }
    if (!LOC_NOUVEAU_MORCEAU(nbre_morceaux, capacite, "erreur approx 2", statut)) return;
    const std::int32_t j = nbre_morceaux - 1;
    epsilons_loi_approximante[static_cast<std::size_t>(j)] = x0;
    coeffs_loi_approximante(0, j) = a0;
    coeffs_loi_approximante(1, j) = a1;
    x0 = x1;
  }
}

double CALCUL_INTEGRALE(std::span<const double> c, double a, double b) {
  double somme = 0.0;
  double pa = a;
  double pb = b;
  for (std::size_t i = 0; i < c.size(); ++i) {
    somme += c[i] / static_cast<double>(i + 1) * (pb - pa);
    pa *= a;
    pb *= b;
  }
  return std::abs(somme);
}

}  // namespace kvo
