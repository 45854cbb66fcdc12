/*
 * Turns material parameters into points of a stress-strain polyline and has the law store create a
 * law from them. The shape builders check their own stresses, moduli and limits, then pass three
 * or four points, or two for a plain line, through LOC_MULTI_LIN to SC2_LOI_MULTI_LIN, which
 * computes the affine pieces, creates the law and then sets its hole type and bounds. The
 * mechanical laws take a longer path: LOC_LOIS_MECA, LOC_3_ETATS_LIM, then one SC2_LOI_LIN_BILIN
 * per limit state. The shared state is the law store, addressed by material and limit-state
 * numbers, and the error stack. Nested builders empty that stack again on entry, so an outer
 * routine adds its own record only after the inner call has returned.
 */
#include "engine/laws/law_builders.h"
#include "engine/laws/detail.h"
#include "engine/store/routine_names.h"

#include <array>
#include <limits>
#include <vector>

#include "engine/laws/law.h"
#include "engine/laws/law_interface.h"

namespace kvo {

namespace {

// An optional real is given when present and not ENGINE_NON_DONNE.
std::optional<double> LOC_DONNE(std::optional<double> valeur) {
  if (valeur && *valeur != ENGINE_NON_DONNE) return valeur;
  return std::nullopt;
}

// Position (from 1) of the segment with the smallest strain step when a step
// is not positive (the first one on ties; a step that is not a number counts
// as not positive); 0 when every step is positive.
std::int32_t LOC_PAS_FAUTIF(std::span<const double> e) {
  std::int32_t fautif = 0;
  std::int32_t plus_petit = 0;
  double minimum = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < e.size(); ++i) {
    const double pas = e[i] - e[i - 1];
    // The negated test also catches a step that is not a number, which the minimum below can't see
    // because its comparison is then false.
    if (!(pas > 0.0) && fautif == 0) fautif = static_cast<std::int32_t>(i);
    // The strict comparison keeps the first of equal steps. Strains 0, 2, 1, 0 give steps 2, -1,
    // -1, so the result is segment 2.
    if (pas < minimum) {
      minimum = pas;
      plus_petit = static_cast<std::int32_t>(i);
    }
  }
  if (fautif == 0) return 0;
  // The smallest step is reported only if it is itself at fault. With steps 1, not a number, 2 the
  // minimum is the valid step 1, so the segment noted in fautif, 2, is returned instead.
  return plus_petit != 0 && !(minimum > 0.0) ? plus_petit : fautif;
}

// Both arrays share N, so a builder can't pass tables of different lengths. Callers write N out
// because it can't be deduced from the braced lists they give.
template <std::size_t N>
void LOC_MULTI_LIN(std::int32_t num_materiau, std::int32_t num_etat_lim, const std::array<double, N>& epsilons,
                   const std::array<double, N>& sigmas, std::optional<double> basse, std::optional<double> haute,
                   std::optional<std::int32_t> type_trou, SC2_STATUT& statut) {
  SC2_LOI_MULTI_LIN(num_materiau, num_etat_lim, epsilons, sigmas, basse, haute, type_trou, statut);
}

}  // namespace

void SC2_LOI_MULTI_LIN(std::int32_t num_materiau, std::int32_t num_etat_lim, std::span<const double> tab_epsilons,
                       std::span<const double> tab_sigmas, std::optional<double> borne_basse,
                       std::optional<double> borne_haute, std::optional<std::int32_t> type_trou,
                       SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  statut = {};
  // The number of segments is one less than the number of points. The empty table is tested apart
  // because the unsigned subtraction would wrap to a huge count.
  const std::size_t m = tab_epsilons.empty() ? 0 : tab_epsilons.size() - 1;
  if (m == 0) {
    statut = {ERR_NBRE_INT_LOI, 0};
  } else if (tab_sigmas.size() != m + 1) {
    // The sizes are compared before the strains are examined, and the loop below relies on both
    // checks: it reads the two tables with the same index and divides by the strain steps.
    statut = {ERR_DIM_TAB, static_cast<std::int32_t>(tab_sigmas.size())};
  } else if (const std::int32_t i = LOC_PAS_FAUTIF(tab_epsilons); i != 0) {
    statut = {ERR_DEF_LOI, i};
  } else {
    // Segment i runs from point i-1 to point i and starts interval i.
    std::vector<double> debuts(m);
    GBD_LOI_COEFFS coeffs(2, static_cast<std::int32_t>(m));
    for (std::size_t i = 1; i <= m; ++i) {
      // Points (0, 0), (0.002, 20), (0.0035, 20) give slopes 10000 and 0, constants 0 and 20, and
      // starts 0 and 0.002. The last point shapes the final slope but starts no interval, so it
      // doesn't end the law; only borne_haute can do that.
      const double pente = (tab_sigmas[i] - tab_sigmas[i - 1]) / (tab_epsilons[i] - tab_epsilons[i - 1]);
      debuts[i - 1] = tab_epsilons[i - 1];
      coeffs(1, static_cast<std::int32_t>(i - 1)) = pente;
      coeffs(0, static_cast<std::int32_t>(i - 1)) = tab_sigmas[i - 1] - pente * tab_epsilons[i - 1];
    }
    // The law must exist before its hole type and bounds are set, since both calls find it by its
    // two numbers.
    SC2_CREER_LOI(num_materiau, num_etat_lim, debuts, coeffs, statut);
    if (statut.code == 0) {
      if (type_trou) SC2_FIXER_TYPE_TROU(num_materiau, num_etat_lim, *type_trou, statut);
      if (statut.code == 0) SC2_FIXER_BORNES_LOI(num_materiau, num_etat_lim, borne_basse, borne_haute, statut);
      if (statut.code == 0) return;
      // A law without its hole type or bounds is not left behind.
      SC2_STATUT suppression;
      // The deletion reports into a status of its own, so that the code of the refused hole type
      // or bounds is still in statut when it is recorded below.
      SC2_SUPPRIMER_LOI(num_materiau, num_etat_lim, suppression);
    }
  }
  ERR_TRAITER(routine_name::SC2_LOI_Multi_Lin, statut);
}

void SC2_LOI_LIN_BILIN(std::int32_t num_materiau, std::int32_t num_etat_lim, std::int32_t type_loi,
                       std::optional<double> module, std::optional<double> sigma_min,
                       std::optional<double> sigma_max, std::optional<std::int32_t> type_trou, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  statut = {};
  // A modulus not given becomes 0, which is just what the null law requires and what the other
  // types refuse.
  const double e = LOC_DONNE(module).value_or(0.0);
  const std::optional<double> limite_basse = LOC_DONNE(sigma_min);
  const std::optional<double> limite_haute = LOC_DONNE(sigma_max);
  // Written as a negation so that a modulus that is not a number is refused too.
  if ((!(e > 0.0) && type_loi != LOI_NULLE) || (e != 0.0 && type_loi == LOI_NULLE)) {
    statut = {ERR_MODULE, 0};
  } else if (type_loi == LOI_NULLE) {
    if (limite_basse || limite_haute) statut = {ERR_LIMITES_LOI, 0};
  } else if (type_loi == LOI_LINEAIRE_POSITIVE) {
    if ((limite_basse && *limite_basse < 0.0) || (limite_haute && *limite_haute < 0.0))
      statut = {ERR_LIMITES_LOI, 0};
  } else if (type_loi == LOI_LINEAIRE_NEGATIVE) {
    if ((limite_basse && *limite_basse > 0.0) || (limite_haute && *limite_haute > 0.0))
      statut = {ERR_LIMITES_LOI, 0};
  } else if (type_loi != LOI_LINEAIRE) {
    statut = {ERR_TYPE_LOI, type_loi};
  }
  if (statut.code == 0) {
    // A stress limit of 10 with E = 200000 becomes the strain 0.00005. The null law has E = 0 but
    // never reaches a division, because any limit given to it was refused above.
    const double basse = limite_basse ? *limite_basse / e : ENGINE_NON_DONNE;
    const double haute = limite_haute ? *limite_haute / e : ENGINE_NON_DONNE;
    if (type_loi == LOI_NULLE) {
      LOC_MULTI_LIN<2>(num_materiau, num_etat_lim, {0.0, 1.0}, {0.0, 0.0}, basse, haute, type_trou, statut);
    } else if (type_loi == LOI_LINEAIRE) {
      // A strain step of 1 makes the slope equal to the stress difference, here e. The strain 1 is
      // no limit of the law, as the outer segments extend beyond their points.
      LOC_MULTI_LIN<2>(num_materiau, num_etat_lim, {0.0, 1.0}, {0.0, e}, basse, haute, type_trou, statut);
    } else if (type_loi == LOI_LINEAIRE_POSITIVE) {
      LOC_MULTI_LIN<3>(num_materiau, num_etat_lim, {-1.0, 0.0, 1.0}, {0.0, 0.0, e}, basse, haute, type_trou,
                       statut);
    } else {
      // From (-1, -e) to (0, 0) the slope is e, and the next segment is flat at zero. This mirrors
      // the positive type, whose flat segment comes first.
      LOC_MULTI_LIN<3>(num_materiau, num_etat_lim, {-1.0, 0.0, 1.0}, {-e, 0.0, 0.0}, basse, haute, type_trou,
                       statut);
    }
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_LOI_Lin_Bilin, statut);
}

void SC2_LOI_BETON_BILIN(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c3,
                         double epsilon_cu3, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  statut = {};
  if (!(f > 0.0)) {
    statut = {ERR_CONTRAINTE, 0};
  } else {
    // The point at strain -1 only serves to give the flat zero branch in tension. With f = 20 and
    // epsilon_c3 = 0.002 the rise has slope 10000. The strains are not checked here: unless 0 <
    // epsilon_c3 < epsilon_cu3, the multi-linear builder refuses them, naming segment 2 or 3.
    LOC_MULTI_LIN<4>(num_materiau, num_etat_lim, {-1.0, 0.0, epsilon_c3, epsilon_cu3}, {0.0, 0.0, f, f},
                     std::nullopt, epsilon_cu3, std::nullopt, statut);
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_LOI_Beton_Bilin, statut);
}

void SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(std::int32_t num_materiau, std::int32_t num_etat_lim, double epsilon_y,
                                         double f_y, double epsilon_u, double f_u, bool avec_limites,
                                         double sigma_min, double sigma_max, bool symetrique, std::int32_t type_trou,
                                         SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  statut = {};
  if (!(f_y > 0.0) || f_y > f_u) {
    statut = {ERR_CONTRAINTE, 0};
    ERR_TRAITER(routine_name::SC2_LOI_Elastoplastique_avec_bornes, statut);
    return;
  }
  // Strain bounds read off the symmetric law at the stress limits; a limit not
  // given, or beyond f_u, gives no bound.
  double basse = ENGINE_NON_DONNE;
  double haute = ENGINE_NON_DONNE;
  if (avec_limites) {
    if (sigma_max != ENGINE_NON_DONNE) {
      if (sigma_max < f_y) {
        // On the elastic branch the strain is proportional to the stress: with epsilon_y = 0.002
        // and f_y = 400, a limit of 200 gives 0.001.
        haute = sigma_max * epsilon_y / f_y;
      } else if (sigma_max < f_u) {
        // Interpolates along the hardening line. With f_y = 400, f_u = 500, epsilon_y = 0.002 and
        // epsilon_u = 0.01, a limit of 450 gives 0.002 + 0.5 * 0.008 = 0.006. The divisor can't be
        // zero: this branch needs f_y <= sigma_max < f_u, so a horizontal plateau goes to the
        // equality case below.
        haute = epsilon_y + (sigma_max - f_y) / (f_u - f_y) * (epsilon_u - epsilon_y);
      } else if (sigma_max == f_u) {
        haute = epsilon_u;
      }
    }
    if (sigma_min != ENGINE_NON_DONNE) {
      if (sigma_min > -f_y) {
        basse = sigma_min * epsilon_y / f_y;
      } else if (sigma_min > -f_u) {
        // Mirror of the upper side: sigma_min + f_y is zero or negative here, so with the same
        // figures -450 gives -0.002 - 0.5 * 0.008 = -0.006.
        basse = -epsilon_y + (sigma_min + f_y) / (f_u - f_y) * (epsilon_u - epsilon_y);
      } else if (sigma_min == -f_u) {
        basse = -epsilon_u;
      }
    }
  }
  if (symetrique) {
    LOC_MULTI_LIN<4>(num_materiau, num_etat_lim, {-epsilon_u, -epsilon_y, epsilon_y, epsilon_u},
                     {-f_u, -f_y, f_y, f_u}, basse, haute, type_trou, statut);
  } else {
    // Zero stress at both 0 and epsilon_u makes the last segment flat. The bounds computed above
    // are used unchanged, even though this law carries no compressive stress.
    LOC_MULTI_LIN<4>(num_materiau, num_etat_lim, {-epsilon_u, -epsilon_y, 0.0, epsilon_u}, {-f_u, -f_y, 0.0, 0.0},
                     basse, haute, type_trou, statut);
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_LOI_Elastoplastique_avec_bornes, statut);
}

bool LOC_OPTION_COMPRIMES(std::optional<bool> option) { return option.value_or(true); }

void SC2_LOI_PASSIF_PALIER(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_y,
                           std::optional<double> f_u, std::optional<double> epsilon_u,
                           std::optional<bool> comprimes, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  statut = {};
  // Without f_u the second line ends at f_y and is horizontal.
  const double b = LOC_DONNE(f_u).value_or(f_y);
  if (!(f_y > 0.0) || b < f_y) {
    statut = {ERR_CONTRAINTE, 0};
  } else if (!(module > 0.0)) {
    statut = {ERR_MODULE, 0};
  } else {
    // With f_y = 500 and E = 200000 the elastic limit is at 0.0025, below the default end strain
    // 0.01. An epsilon_u that doesn't exceed this strain leaves a step that is not positive, and
    // the multi-linear builder refuses the law.
    const double e_y = f_y / module;
    const double e_u = LOC_DONNE(epsilon_u).value_or(0.01);
    if (LOC_OPTION_COMPRIMES(comprimes)) {
      LOC_MULTI_LIN<4>(num_materiau, num_etat_lim, {-e_u, -e_y, e_y, e_u}, {-b, -f_y, f_y, b}, -e_u, std::nullopt,
                       TYPE_TROU_SANS_TROU, statut);
    } else {
      LOC_MULTI_LIN<4>(num_materiau, num_etat_lim, {-e_u, -e_y, 0.0, e_u}, {-b, -f_y, 0.0, 0.0}, -e_u,
                       std::nullopt, TYPE_TROU_SANS_TROU, statut);
    }
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_LOI_Passif_Palier, statut);
}

void SC2_LOI_ACTIF_PALIER(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_p,
                          std::optional<double> f_u, std::optional<double> epsilon_u, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  statut = {};
  const double b = LOC_DONNE(f_u).value_or(f_p);
  if (!(f_p > 0.0) || b < f_p) {
    statut = {ERR_CONTRAINTE, 0};
  } else if (!(module > 0.0)) {
    statut = {ERR_MODULE, 0};
  } else {
    const double e_p = f_p / module;
    const double e_u = LOC_DONNE(epsilon_u).value_or(0.01);
    // The last segment passes through (-e_p, -f_p) and the origin, so its slope is the modulus and
    // it extends into positive strains. No hole type is passed, so the law keeps the one it got at
    // creation.
    LOC_MULTI_LIN<3>(num_materiau, num_etat_lim, {-e_u, -e_p, 0.0}, {-b, -f_p, 0.0}, -e_u, std::nullopt,
                     std::nullopt, statut);
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_LOI_Actif_Palier, statut);
}

void SC2_LOI_PASSIF_EC2_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_y,
                            std::optional<double> f_u, std::optional<double> epsilon_u,
                            std::optional<bool> comprimes, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  SC2_LOI_PASSIF_PALIER(num_materiau, num_etat_lim, module, f_y, f_u, epsilon_u, comprimes, statut);
}

void SC2_LOI_ACTIF_EC2_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_pk,
                           std::optional<double> epsilon_u, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // f_pk = 1860 puts the end of the elastic line at 1674. A positive f_pk always lies above 0.9 *
  // f_pk, so of the stress checks only the one on sign can refuse it.
  SC2_LOI_ACTIF_PALIER(num_materiau, num_etat_lim, module, 0.9 * f_pk, f_pk, epsilon_u, statut);
}

void LOC_3_ETATS_LIM(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                     std::span<const std::int32_t> tab_type_loi, std::span<const double> tab_e,
                     std::optional<std::span<const double>> tab_sigma_min,
                     std::optional<std::span<const double>> tab_sigma_max,
                     std::optional<std::span<const std::int32_t>> tab_type_trou, SC2_STATUT& statut) {
  statut = {};
  // Exactly three limit states are required, while the other tables may be longer; their extra
  // entries are not read.
  const bool tables_completes = tab_num_etat_lim.size() == 3 && tab_type_loi.size() >= 3 && tab_e.size() >= 3 &&
                                (!tab_sigma_min || tab_sigma_min->size() >= 3) &&
                                (!tab_sigma_max || tab_sigma_max->size() >= 3) &&
                                (!tab_type_trou || tab_type_trou->size() >= 3);
  if (!tables_completes) {
    statut = {ERR_DIM_TAB, 0};
  } else {
    for (std::size_t i = 0; i < 3; ++i) {
      // An absent table is replaced entry by entry: no stress limit here, and
      // TYPE_TROU_ENCOMBREMENT for the hole type below.
      const double sigma_min = tab_sigma_min ? (*tab_sigma_min)[i] : ENGINE_NON_DONNE;
      const double sigma_max = tab_sigma_max ? (*tab_sigma_max)[i] : ENGINE_NON_DONNE;
      const std::int32_t type_trou = tab_type_trou ? (*tab_type_trou)[i] : TYPE_TROU_ENCOMBREMENT;
      SC2_LOI_LIN_BILIN(num_materiau, tab_num_etat_lim[i], tab_type_loi[i], tab_e[i], sigma_min, sigma_max, type_trou,
                        statut);
      if (statut.code != 0) {
        // The code of the failed law is kept but its detail gives way to the entry's position from
        // 1: a modulus refused for the second limit state gives 55000 with detail 2. Stopping at
        // once also keeps the inner records, which the next builder call would erase.
        statut.detail = static_cast<std::int32_t>(i + 1);
        break;
      }
    }
    if (statut.code == 0) return;
  }
  ERR_TRAITER(routine_name::LOC_3_Etats_Lim, statut);
}

namespace {

// The three linear laws of a material's mechanical characteristics, one per
// limit state in tab_num_etat_lim: law types, moduli and hole types, entry by
// entry, without stress limits.
void LOC_LOIS_MECA(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                   const std::array<std::int32_t, 3>& types, const std::array<double, 3>& modules,
                   const std::array<std::int32_t, 3>& trous, SC2_STATUT& statut) {
  // Needed here because LOC_3_ETATS_LIM doesn't empty the stack itself, and when it refuses the
  // table sizes no builder runs that would do so.
  SC2_ERR_EFFACER();
  LOC_3_ETATS_LIM(num_materiau, tab_num_etat_lim, types, modules, std::nullopt, std::nullopt,
                  std::span<const std::int32_t>(trous), statut);
}

}  // namespace

void SC2_LOI_BETON_MECA(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                        SC2_STATUT& statut) {
  // The order of entries is part of the contract: the first limit state in the caller's table gets
  // the gross-section law, the second the net one and the third the homogenised one.
  LOC_LOIS_MECA(num_materiau, tab_num_etat_lim, {LOI_LINEAIRE, LOI_LINEAIRE, LOI_LINEAIRE}, {1.0, 1.0, 1.0},
                {TYPE_TROU_BRUT, TYPE_TROU_ENCOMBREMENT, TYPE_TROU_ENCOMBREMENT}, statut);
}

void SC2_LOI_PASSIF_MECA(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double module,
                         SC2_STATUT& statut) {
  // The null law must be given the modulus 0.0, since SC2_LOI_LIN_BILIN refuses any other for that
  // type. The caller's module serves only the third law, so a module that is not positive shows up
  // as a failure with detail 3.
  LOC_LOIS_MECA(num_materiau, tab_num_etat_lim, {LOI_LINEAIRE, LOI_NULLE, LOI_LINEAIRE}, {1.0, 0.0, module},
                {TYPE_TROU_BRUT, TYPE_TROU_SANS_TROU, TYPE_TROU_SANS_TROU}, statut);
}

void SC2_LOI_CHARPENTE_MECA(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                            SC2_STATUT& statut) {
  LOC_LOIS_MECA(num_materiau, tab_num_etat_lim, {LOI_LINEAIRE, LOI_LINEAIRE, LOI_LINEAIRE}, {1.0, 1.0, 1.0},
                {TYPE_TROU_MATERIAU, TYPE_TROU_MATERIAU, TYPE_TROU_MATERIAU}, statut);
}

void SC2_LOI_ACTIF_MECA(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double module,
                        SC2_STATUT& statut) {
  // Same types and moduli as for reinforcing steel; only the hole types of the second and third
  // laws differ.
  LOC_LOIS_MECA(num_materiau, tab_num_etat_lim, {LOI_LINEAIRE, LOI_NULLE, LOI_LINEAIRE}, {1.0, 0.0, module},
                {TYPE_TROU_BRUT, TYPE_TROU_ENCOMBREMENT, TYPE_TROU_ENCOMBREMENT}, statut);
}

}  // namespace kvo
