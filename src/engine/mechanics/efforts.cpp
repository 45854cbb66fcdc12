#include "engine/mechanics/efforts.h"

#include <algorithm>
#include <limits>

#include "engine/mechanics/detail.h"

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
  GBD_LOI_LIRE_BORNES(entree.LOI, basse, haute);
  const bool avec_basse = basse != ENGINE_NON_DONNE;
  const bool avec_haute = haute != ENGINE_NON_DONNE;
  const std::int32_t m = entree.nbre_points();
  if ((!avec_basse && !avec_haute) || m == 0) return false;
  double e_min = std::numeric_limits<double>::infinity();
  double e_max = -std::numeric_limits<double>::infinity();
  const double* yz = entree.YZ_POINTS.data();
  for (std::int32_t i = 0; i < m; ++i) {
    const double e = LOC_DEFORMATION_POINT(ctx, yz[2 * i], yz[2 * i + 1]);
    e_min = std::min(e_min, e);
    e_max = std::max(e_max, e);
  }
  if (avec_basse && e_min + entree.MODIF_LOI_2 < basse - entree.EPSILON_M_Z_2) return true;
  return avec_haute && haute - entree.EPSILON_M_Z_2 < e_max + entree.MODIF_LOI_2;
}

void EFF_EFFORTS_SECTION(const std::array<double, 3>& plan, std::array<double, 3>& efforts,
                         std::array<double, 6>* rigidite, SC2_STATUT* statut) {
  efforts = {0.0, 0.0, 0.0};
  if (rigidite != nullptr) *rigidite = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  if (statut != nullptr) *statut = {};
  SectionModel& modele = section_model();
  std::array<double, 3> e;
  std::array<double, 6> r;
  for (const ZONE_CALCUL& entree : modele.GLOB_LOC_ZONES) {
    if (!entree.EST_ACTIVE || entree.C_REMPLISSAGE == 0.0) continue;
    LOC_EFFORTS_ZONE(entree, plan, e, rigidite != nullptr ? &r : nullptr, statut);
    LOC_AJOUTER(efforts, e);
    if (rigidite != nullptr) LOC_AJOUTER(*rigidite, r);
  }
}

void LOC_EFFORTS_ZONE(const ZONE_CALCUL& entree, const std::array<double, 3>& plan, std::array<double, 3>& efforts,
                      std::array<double, 6>* rigidite, SC2_STATUT* statut) {
  const IntegrationContext ctx = LOC_PREPARE_GLOBAL_MERE(entree, plan);
  LOC_EFFORTS(ctx, entree, efforts, rigidite, true);
  if (statut != nullptr && statut->code == 0 && LOC_EST_PLASTIFIEE(ctx, entree)) *statut = {ERR_EPSILON_LIM, entree.NUM_ZONE};
  SectionModel& modele = section_model();
  for (const std::int32_t k : entree.TAB_RANGS_FILLES) LOC_OTER_FILLE(ctx, modele.entree(k), efforts, rigidite);
  const double c = entree.C_REMPLISSAGE;
  if (c != 1.0) {
    for (double& v : efforts) v *= c;
    if (rigidite != nullptr)
      for (double& v : *rigidite) v *= c;
  }
}

void LOC_OTER_FILLE(const IntegrationContext& mere, const ZONE_CALCUL& fille, std::array<double, 3>& efforts,
                    std::array<double, 6>* rigidite) {
  LOC_RETIRER_FILLE(
      section_model(), fille,
      [&](const ZONE_CALCUL& e, std::array<double, 3>& f, std::array<double, 6>* k) { LOC_EFFORTS(mere, e, f, k); },
      efforts, rigidite);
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
