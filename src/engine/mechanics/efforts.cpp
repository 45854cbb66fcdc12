#include "engine/mechanics/efforts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/mechanics/detail.h"
#include "engine/mechanics/potential_search.h"

namespace kvo {

namespace {

void LOC_AJOUTER(std::array<double, 3>& a, const std::array<double, 3>& b, double facteur = 1.0) {
  for (std::size_t i = 0; i < 3; ++i) a[i] += facteur * b[i];
}

void LOC_AJOUTER(std::array<double, 6>& a, const std::array<double, 6>& b, double facteur = 1.0) {
  for (std::size_t i = 0; i < 6; ++i) a[i] += facteur * b[i];
}

}  // namespace

bool LOC_EST_PLASTIFIEE(const IntegrationContext& ctx, const ZONE_CALCUL& entree) {
  double basse = 0.0;
  double haute = 0.0;
  const std::int32_t m = entree.nbre_points();
  if (!LOC_BORNES(entree, basse, haute) || m == 0) return false;
  ExtremesDeformation extremes = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  const double* yz = entree.YZ_POINTS.data();
  for (std::int32_t i = 0; i < m; ++i) {
    const double e = LOC_DEFORMATION_POINT(ctx, yz[2 * i], yz[2 * i + 1]);
    extremes.e_min = std::min(extremes.e_min, e);
    extremes.e_max = std::max(extremes.e_max, e);
  }
  return LOC_HORS_BORNES(entree, basse, haute, extremes);
}

namespace {

void LOC_CONTRIBUTION(SectionModel& modele, const ZONE_CALCUL& entree, const std::array<double, 3>& plan,
                      std::array<double, 3>& efforts, std::array<double, 6>* rigidite, SC2_STATUT* statut,
                      bool tracer);

// The sum over the model's entries; `tracer` when the trace is on.
void LOC_INTEGRER_SECTION(SectionModel& modele, const std::array<double, 3>& plan, std::array<double, 3>& efforts,
                          std::array<double, 6>* rigidite, SC2_STATUT* statut, bool tracer) {
  efforts = {0.0, 0.0, 0.0};
  if (rigidite != nullptr) *rigidite = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  if (statut != nullptr) *statut = {};
  std::array<double, 3> e;
  std::array<double, 6> r;
  for (const ZONE_CALCUL& entree : modele.GLOB_LOC_ZONES) {
    if (!entree.EST_ACTIVE || entree.C_REMPLISSAGE == 0.0) continue;
    LOC_CONTRIBUTION(modele, entree, plan, e, rigidite != nullptr ? &r : nullptr, statut, tracer);
    LOC_AJOUTER(efforts, e);
    if (rigidite != nullptr) LOC_AJOUTER(*rigidite, r);
  }
}

// The plane (+0, +0, +0) exactly: a zero of either sign may round a sum
// otherwise, so only this one is kept.
bool LOC_EST_PLAN_NUL(const std::array<double, 3>& plan) {
  return LOC_MEME_PLAN(plan, {0.0, 0.0, 0.0});
}

// The zero-plane evaluation kept for the entries' fill coefficients as they
// stand, bit for bit; none when there is none.
EVALUATION_PLAN_NUL* LOC_PLAN_NUL_GARDE(SectionModel& modele) {
  for (std::size_t i = 0; i < modele.plans_nuls.size(); ++i) {
    EVALUATION_PLAN_NUL& plan_nul = modele.plans_nuls[i];
    if (plan_nul.valide && LOC_MEMES_REMPLISSAGES(plan_nul.remplissages, modele)) {
      modele.plan_nul_recent = i;
      return &plan_nul;
    }
  }
  return nullptr;
}

void LOC_RENDRE_PLAN_NUL(const EVALUATION_PLAN_NUL& plan_nul, std::array<double, 3>& efforts,
                         std::array<double, 6>* rigidite, SC2_STATUT* statut) {
  efforts = plan_nul.efforts;
  if (rigidite != nullptr) *rigidite = plan_nul.rigidite;
  if (statut != nullptr) *statut = plan_nul.verdict;
}

}  // namespace

void EFF_EFFORTS_SECTION(const std::array<double, 3>& plan, std::array<double, 3>& efforts,
                         std::array<double, 6>* rigidite, SC2_STATUT* statut) {
  SectionModel& modele = section_model();
  EquilibriumCounts& comptes = equilibrium_counts();
  ++comptes.evaluations;
  // The integration writes the stiffness of each zone to the trace when it
  // is on: each of those evaluations is made again, as the trace shows it.
  const bool tracer = LOC_TRACE_MATRICES();
  if (!LOC_EST_PLAN_NUL(plan) || tracer) return LOC_INTEGRER_SECTION(modele, plan, efforts, rigidite, statut, tracer);
  if (const EVALUATION_PLAN_NUL* garde = LOC_PLAN_NUL_GARDE(modele)) {
    ++comptes.evaluations_epargnees;
    return LOC_RENDRE_PLAN_NUL(*garde, efforts, rigidite, statut);
  }
  // Kept whole, stiffness and verdict included, whatever this caller asks
  // for: the efforts come out the same doubles either way.
  const std::size_t place = 1 - modele.plan_nul_recent;
  EVALUATION_PLAN_NUL& plan_nul = modele.plans_nuls[place];
  const std::size_t n = modele.GLOB_LOC_ZONES.size();
  if (plan_nul.remplissages.size() != n) return LOC_INTEGRER_SECTION(modele, plan, efforts, rigidite, statut, false);
  LOC_INTEGRER_SECTION(modele, plan, plan_nul.efforts, &plan_nul.rigidite, &plan_nul.verdict, false);
  LOC_GARDER_REMPLISSAGES(plan_nul.remplissages, modele);
  plan_nul.valide = true;
  modele.plan_nul_recent = place;
  LOC_RENDRE_PLAN_NUL(plan_nul, efforts, rigidite, statut);
}

namespace {

// Bars or a profile that make no hole take zeros times their fill off the
// mother: with a fill finite and not negative, that changes no double.
inline bool LOC_SANS_TROU(const ZONE_CALCUL& fille) {
  const double c = fille.C_REMPLISSAGE;
  return (fille.TYPE == ZONE_TYPE_NUAGE || fille.TYPE == ZONE_TYPE_PROFIL) && fille.P_TROU == 0.0 &&
         std::isfinite(c) && !std::signbit(c);
}

// LOC_OTER_FILLE in the model given, the trace on or not, for a daughter
// that makes a hole.
[[gnu::noinline]] void LOC_OTER_TROU(SectionModel& modele, const IntegrationContext& mere, const ZONE_CALCUL& fille,
                                     std::array<double, 3>& efforts, std::array<double, 6>* rigidite, bool tracer) {
  LOC_RETIRER_FILLE(
      modele, fille,
      [&](const ZONE_CALCUL& e, std::array<double, 3>& f, std::array<double, 6>* k) {
        LOC_EFFORTS_TRACE(mere, e, f, k, false, tracer);
      },
      efforts, rigidite);
}

// LOC_OTER_FILLE in the model given, the trace on or not; the test of a
// daughter that makes no hole, met at every evaluation for every bar, is
// made in place.
inline void LOC_OTER(SectionModel& modele, const IntegrationContext& mere, const ZONE_CALCUL& fille,
                     std::array<double, 3>& efforts, std::array<double, 6>* rigidite, bool tracer) {
  if (!LOC_SANS_TROU(fille)) LOC_OTER_TROU(modele, mere, fille, efforts, rigidite, tracer);
}

// LOC_EFFORTS_ZONE in the model given, the trace on or not.
void LOC_CONTRIBUTION(SectionModel& modele, const ZONE_CALCUL& entree, const std::array<double, 3>& plan,
                      std::array<double, 3>& efforts, std::array<double, 6>* rigidite, SC2_STATUT* statut,
                      bool tracer) {
  const IntegrationContext ctx = LOC_PREPARE_GLOBAL_MERE(entree, plan);
  if (statut == nullptr || statut->code != 0)
    LOC_EFFORTS_TRACE(ctx, entree, efforts, rigidite, true, tracer);
  else if (LOC_EFFORTS_PLASTIFIEE(ctx, entree, efforts, rigidite, tracer))
    *statut = {ERR_EPSILON_LIM, entree.NUM_ZONE};
  for (const std::int32_t k : entree.TAB_RANGS_FILLES) LOC_OTER(modele, ctx, modele.entree(k), efforts, rigidite, tracer);
  const double c = entree.C_REMPLISSAGE;
  if (c != 1.0) {
    for (double& v : efforts) v *= c;
    if (rigidite != nullptr)
      for (double& v : *rigidite) v *= c;
  }
}

}  // namespace

void LOC_EFFORTS_ZONE(const ZONE_CALCUL& entree, const std::array<double, 3>& plan, std::array<double, 3>& efforts,
                      std::array<double, 6>* rigidite, SC2_STATUT* statut) {
  LOC_CONTRIBUTION(section_model(), entree, plan, efforts, rigidite, statut,
                   rigidite != nullptr && LOC_TRACE_MATRICES());
}

void LOC_OTER_FILLE(const IntegrationContext& mere, const ZONE_CALCUL& fille, std::array<double, 3>& efforts,
                    std::array<double, 6>* rigidite) {
  LOC_OTER(section_model(), mere, fille, efforts, rigidite, rigidite != nullptr && LOC_TRACE_MATRICES());
}

void EFF_COFACTEURS(const std::array<double, 6>& k, std::array<double, 9>& cofacteurs, double& determinant) {
  const double k11 = k[0], k12 = k[1], k22 = k[2], k13 = k[3], k23 = k[4], k33 = k[5];
  const double c11 = k22 * k33 - k23 * k23;
  const double c12 = k23 * k13 - k12 * k33;
  const double c13 = k12 * k23 - k22 * k13;
  const double c22 = k33 * k11 - k13 * k13;
  const double c23 = k13 * k12 - k23 * k11;
  const double c33 = k11 * k22 - k12 * k12;
  cofacteurs = {c11, c12, c13, c12, c22, c23, c13, c23, c33};
  determinant = k11 * c11 + k12 * c12 + k13 * c13;
}

}  // namespace kvo
