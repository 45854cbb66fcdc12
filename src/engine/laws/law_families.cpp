/*
 * Turns material strengths and switches into stress-strain laws: a serviceability routine asks for
 * three linear laws in one call, an ultimate one for a single law. On the serviceability path,
 * strengths are checked where a rule needs them, stress limits are worked out as triples with one
 * entry per limit state, and LOC_3_LOIS passes them on with one type and one modulus repeated
 * three times. Ultimate routines compute nothing and forward their arguments to a builder of the
 * wanted shape, directly or through a sibling. The error stack is the shared state: it is emptied
 * before the checks, so that a refusal recorded afterwards stays on it.
 */
#include "engine/laws/law_families.h"
#include "engine/laws/detail.h"
#include "engine/store/routine_names.h"

#include <array>
#include <string_view>

#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/laws/law_interface.h"

namespace kvo {

namespace {

using Entiers3 = std::array<std::int32_t, 3>;
using Reels3 = std::array<double, 3>;

// Marks a single entry of a limit triple as having no limit, while its neighbours may have one; an
// absent triple (std::nullopt) leaves out that side for all three laws.
constexpr double AUCUNE = ENGINE_NON_DONNE;
// Age in days at and below which the upper limits of prestressed concrete are
// lowered.
constexpr std::int32_t AGE_JEUNE = 3;

// The reserve: its value when given, 0 otherwise.
double LOC_OPTION_RESERVE(std::optional<double> option) {
  // Two forms count as not given: an empty optional and the engine's own marker value, which must
  // not reach the arithmetic on the limits as if it were a fraction.
  if (option && *option != ENGINE_NON_DONNE) return *option;
  return 0.0;
}

// The age in days: its value when given, 28 otherwise.
std::int32_t LOC_OPTION_AGE(std::optional<std::int32_t> option) { return option.value_or(28); }

// Law types of the steels: symmetric, or tension only without compressed
// steel.
std::int32_t LOC_TYPE_ACIER(std::optional<bool> comprimes) {
  // The choice acts through the law type alone: modulus and limits are the same with or without
  // compressed steel.
  return LOC_OPTION_COMPRIMES(comprimes) ? LOI_LINEAIRE : LOI_LINEAIRE_NEGATIVE;
}

// Refuses the set under its name: 55030, recorded.
void LOC_REFUSER(std::string_view nom, SC2_STATUT& statut) {
  // Returns nothing, so that the void routines can write "return LOC_REFUSER(...)" and leave
  // before any law is built. The status is filled before ERR_TRAITER, which receives it.
  statut = {ERR_CONTRAINTE, 0};
  ERR_TRAITER(nom, statut);
}

// Three laws of one type and one modulus, with the limits and hole types
// that are given.
void LOC_3_LOIS(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, std::int32_t type_loi,
                double module, std::optional<Reels3> limites_basses, std::optional<Reels3> limites_hautes,
                std::optional<std::int32_t> type_trou, SC2_STATUT& statut) {
  // The builder wants one type and one modulus per limit state, hence the repeated values.
  const Entiers3 types = {type_loi, type_loi, type_loi};
  const Reels3 modules = {module, module, module};
  std::optional<std::span<const double>> basses;
  std::optional<std::span<const double>> hautes;
  std::optional<std::span<const std::int32_t>> trous;
  // The spans view the optional parameters, which are held by value and live until this function
  // returns; the views must not be kept beyond the call below. An absent triple leaves its span
  // optional empty, which differs from a triple of zeros, since a zero is a real limit.
  if (limites_basses) basses = std::span<const double>(*limites_basses);
  if (limites_hautes) hautes = std::span<const double>(*limites_hautes);
  // Declared outside the condition because the span taken inside it is still read by the call
  // after the block.
  Entiers3 tab_trous{};
  if (type_trou) {
    tab_trous = {*type_trou, *type_trou, *type_trou};
    trous = std::span<const std::int32_t>(tab_trous);
  }
  // No routine name is passed along, so a failure in here does not tell which family routine asked
  // for the laws.
  LOC_3_ETATS_LIM(num_materiau, tab_num_etat_lim, types, modules, basses, hautes, trous, statut);
}

// The prestressed concrete sets of classes I and II: lower limits
// K(i).sigma_t + r.f_c, upper limits (A(i) - r).f_c.
void LOC_BETON_BPEL(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double module,
                    double f_c, double sigma_t, const Reels3& k, std::optional<double> reserve,
                    std::optional<std::int32_t> age, SC2_STATUT& statut) {
  // Resolved once and used for both limits: a positive reserve raises the lower limit and lowers
  // the upper one by the same r.f_c, narrowing the stress range from both sides.
  const double r = LOC_OPTION_RESERVE(reserve);
  // The comparison includes the threshold: an age of 3 takes 0.55 and an age of 4 takes 0.6. The
  // first factor stays 0.5 at any age.
  const Reels3 a = LOC_OPTION_AGE(age) <= AGE_JEUNE ? Reels3{0.5, 0.55, 0.55} : Reels3{0.5, 0.6, 0.6};
  Reels3 basses{};
  Reels3 hautes{};
  for (std::size_t i = 0; i < 3; ++i) {
    // With f_c = 40, sigma_t = -3, k = 0.7 and r = 0.1, the lower limit is -2.1 + 4 = 1.9; at 28
    // days the upper limits are 0.4 x 40 = 16, then 0.5 x 40 = 20 twice.
    basses[i] = k[i] * sigma_t + r * f_c;
    hautes[i] = (a[i] - r) * f_c;
  }
  LOC_3_LOIS(num_materiau, tab_num_etat_lim, LOI_LINEAIRE, module, basses, hautes, std::nullopt, statut);
}

}  // namespace

// The checks are written so that a value that is not a number is refused.

void SC2_LOI_BETON_BAEL_ELS(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double module,
                            double f_c, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  if (!(f_c > 0.0)) return LOC_REFUSER(routine_name::SC2_LOI_Beton_BAEL_ELS, statut);
  // The same limit serves the three states: f_c = 25 gives 15 on each.
  const double limite = 0.6 * f_c;
  LOC_3_LOIS(num_materiau, tab_num_etat_lim, LOI_LINEAIRE_POSITIVE, module, std::nullopt,
             Reels3{limite, limite, limite}, std::nullopt, statut);
}

void SC2_LOI_PASSIF_BAEL_ELS(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                             double e2, double s1, double s2, double s3, std::optional<bool> comprimes,
                             SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // s1 comes as a positive magnitude, while s2 and s3 already carry the minus sign of tension.
  // That is why s1 alone is negated below: 400, -250 and -200 become the limits -400, -250 and
  // -200.
  if (!(s1 > 0.0) || !(s2 < 0.0) || !(s3 < 0.0)) return LOC_REFUSER(routine_name::SC2_LOI_Passif_BAEL_ELS, statut);
  LOC_3_LOIS(num_materiau, tab_num_etat_lim, LOC_TYPE_ACIER(comprimes), e1 * e2, Reels3{-s1, s2, s3}, std::nullopt,
             TYPE_TROU_SANS_TROU, statut);
}

void SC2_LOI_BETON_BPEL_ELS_I(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                              double module, double f_c, double sigma_t, bool sans_traction,
                              std::optional<double> reserve, std::optional<std::int32_t> age, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // A sigma_t of exactly 0 is accepted here, unlike an f_c of 0.
  if (!(f_c > 0.0) || !(sigma_t <= 0.0)) return LOC_REFUSER(routine_name::SC2_LOI_Beton_BPEL_ELS_I, statut);
  // A factor of 0 drops sigma_t from the lower limit, which then is r.f_c, or 0 without a reserve.
  const Reels3 k = sans_traction ? Reels3{0.0, 0.0, 0.0} : Reels3{0.7, 0.7, 0.7};
  LOC_BETON_BPEL(num_materiau, tab_num_etat_lim, module, f_c, sigma_t, k, reserve, age, statut);
}

void SC2_LOI_PASSIF_BPEL_ELS_I(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                               double e2, std::optional<bool> comprimes, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // No strength enters these laws, so there is no refusal with 55030 in this routine; e1 and e2
  // are passed on as their product without a check.
  LOC_3_LOIS(num_materiau, tab_num_etat_lim, LOC_TYPE_ACIER(comprimes), e1 * e2, std::nullopt, std::nullopt,
             TYPE_TROU_SANS_TROU, statut);
}

void SC2_LOI_PASSIF_BPEL_ELS_II(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                                double e2, std::optional<bool> comprimes, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  SC2_LOI_PASSIF_BPEL_ELS_I(num_materiau, tab_num_etat_lim, e1, e2, comprimes, statut);
}

void SC2_LOI_ACTIF_BPEL_ELS_I(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                              double e2, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  LOC_3_LOIS(num_materiau, tab_num_etat_lim, LOI_LINEAIRE, e1 * e2, std::nullopt, std::nullopt, std::nullopt, statut);
}

void SC2_LOI_ACTIF_BPEL_ELS_II(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                               double e2, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  SC2_LOI_ACTIF_BPEL_ELS_I(num_materiau, tab_num_etat_lim, e1, e2, statut);
}

void SC2_LOI_BETON_BPEL_ELS_II(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                               double module, double f_c, double sigma_t, bool premier, bool second,
                               std::optional<double> reserve, std::optional<std::int32_t> age, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  if (!(f_c > 0.0) || !(sigma_t <= 0.0)) return LOC_REFUSER(routine_name::SC2_LOI_Beton_BPEL_ELS_II, statut);
  // The value for the first switch off; the second switch is then ignored. Without reserve and
  // with sigma_t = -3, the lower limits are -4.5 on all three states, -2.1 with the first switch
  // alone, and 0, 0, -3 with both.
  Reels3 k{1.5, 1.5, 1.5};
  if (premier) k = second ? Reels3{0.0, 0.0, 1.0} : Reels3{0.7, 0.7, 0.7};
  LOC_BETON_BPEL(num_materiau, tab_num_etat_lim, module, f_c, sigma_t, k, reserve, age, statut);
}

void SC2_LOI_BETON_BPEL_ELS_III(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                                double module, double f_c, bool premier, bool second, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  if (!(f_c > 0.0)) return LOC_REFUSER(routine_name::SC2_LOI_Beton_BPEL_ELS_III, statut);
  // The triple is passed even when it holds no limit at all; the marker in an entry, not an empty
  // optional, says so. The second switch alone changes nothing.
  const Reels3 basses = premier && second ? Reels3{0.0, AUCUNE, AUCUNE} : Reels3{AUCUNE, AUCUNE, AUCUNE};
  LOC_3_LOIS(num_materiau, tab_num_etat_lim, LOI_LINEAIRE_POSITIVE, module, basses,
             Reels3{0.5 * f_c, 0.6 * f_c, 0.6 * f_c}, std::nullopt, statut);
}

void SC2_LOI_PASSIF_BPEL_ELS_III(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                                 double e2, double s1, double s2, std::optional<bool> comprimes, bool option,
                                 SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // s1 is checked even when the switch is off and the limits do not use it.
  if (!(s1 > 0.0) || !(s2 < 0.0)) return LOC_REFUSER(routine_name::SC2_LOI_Passif_BPEL_ELS_III, statut);
  // s1 is a positive strength, so the minus sign makes the limit tensile: s1 = 500 gives -175 on
  // the first two states, while s2 is already negative.
  const Reels3 basses = option ? Reels3{-0.35 * s1, -0.35 * s1, s2} : Reels3{s2, s2, s2};
  LOC_3_LOIS(num_materiau, tab_num_etat_lim, LOC_TYPE_ACIER(comprimes), e1 * e2, basses, std::nullopt,
             TYPE_TROU_SANS_TROU, statut);
}

void SC2_LOI_ACTIF_BPEL_ELS_III(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                                double e2, double s1, double s2, bool option, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // Both stresses are signed here, s1 included, unlike in the reinforcing steel set where s1 is
  // positive; s1 must be negative even with the switch off.
  if (!(s1 < 0.0) || !(s2 < 0.0)) return LOC_REFUSER(routine_name::SC2_LOI_Actif_BPEL_ELS_III, statut);
  // The first state has no limit in either case; the switch changes the second state alone.
  const Reels3 basses = option ? Reels3{AUCUNE, s1, s2} : Reels3{AUCUNE, s2, s2};
  LOC_3_LOIS(num_materiau, tab_num_etat_lim, LOI_LINEAIRE, e1 * e2, basses, std::nullopt, std::nullopt, statut);
}

void SC2_LOI_BETON_BAEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c2,
                            double epsilon_cu2, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // Argument checks are left to the builder, whose status goes back to the caller unchanged.
  SC2_LOI_PARABOLE_RECTANGLE(num_materiau, num_etat_lim, f, epsilon_c2, epsilon_cu2, statut);
}

void SC2_LOI_BETON_BPEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c2,
                            double epsilon_cu2, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  SC2_LOI_PARABOLE_RECTANGLE(num_materiau, num_etat_lim, f, epsilon_c2, epsilon_cu2, statut);
}

void SC2_LOI_BETON_EC2_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c2,
                           double epsilon_cu2, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  SC2_LOI_PARABOLE_RECTANGLE(num_materiau, num_etat_lim, f, epsilon_c2, epsilon_cu2, statut);
}

void SC2_LOI_BETON_BILIN_EC2_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c3,
                                 double epsilon_cu3, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // Same argument order as the parabola-rectangle routines, but the two strains belong to the
  // bilinear shape.
  SC2_LOI_BETON_BILIN(num_materiau, num_etat_lim, f, epsilon_c3, epsilon_cu3, statut);
}

void SC2_LOI_PASSIF_BAEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_y,
                             std::optional<double> epsilon_u, std::optional<bool> comprimes, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // The empty optional in fifth place leaves out the hardening; epsilon_u and comprimes are
  // forwarded as they came, so an omitted value is still seen as omitted by the builder.
  SC2_LOI_PASSIF_PALIER(num_materiau, num_etat_lim, module, f_y, std::nullopt, epsilon_u, comprimes, statut);
}

void SC2_LOI_PASSIF_BPEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_y,
                             std::optional<double> epsilon_u, std::optional<bool> comprimes, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // Goes through the reinforced concrete routine, so both rule sets share one steel law.
  SC2_LOI_PASSIF_BAEL_ELU(num_materiau, num_etat_lim, module, f_y, epsilon_u, comprimes, statut);
}

void SC2_LOI_ACTIF_BPEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_p,
                            std::optional<double> epsilon_u, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // Unlike the reinforcing steel law, there is no choice about compressed steel to forward.
  SC2_LOI_ACTIF_PALIER(num_materiau, num_etat_lim, module, f_p, std::nullopt, epsilon_u, statut);
}

}  // namespace kvo
