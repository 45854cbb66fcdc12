/*
 * Integrates one entry of the creep model over its stages, subtracts what its daughters take, then
 * scales the remainder by the fill coefficient. LOC_G_EFFORTS_ZONE does this work, and the other
 * two entry points call it with a single stage on the model returned by creep(). An entry must be
 * prepared before it is integrated and its daughters removed, since both steps go through the same
 * context.
 */
#include "engine/creep/creep_efforts.h"

#include "engine/creep/creep_integration.h"

namespace kvo::creep {

namespace {

// Takes off what the daughter takes from the mother in context.
void LOC_G_OTER_FILLE(CreepContext& c, const ZONE_CALCUL& fille, std::array<double, 3>& efforts,
                      std::array<double, 6>* rigidite, SC2_STATUT& statut) {
  LOC_RETIRER_FILLE(
      c.calcul, fille,
      [&](const ZONE_CALCUL& e, std::array<double, 3>& f, std::array<double, 6>* k) {
        INT_G_EFFORTS(c, e, f, k, false, statut);
      },
      efforts, rigidite);
}

}  // namespace

void LOC_G_EFFORTS_ZONE(CreepContext& c, std::int32_t rang, const Plan& deformation, std::int32_t nb_etapes,
                        std::span<const Plan> tab_deform_section, std::array<double, 3>& efforts,
                        std::array<double, 6>* rigidite, SC2_STATUT& statut) {
  LOC_G_PREPARE_GLOBAL_MERE(c, rang, deformation, nb_etapes, tab_deform_section);
  const ZONE_CALCUL& entree = c.calcul.entree(rang);
  INT_G_EFFORTS(c, entree, efforts, rigidite, true, statut);
  for (const std::int32_t k : entree.TAB_RANGS_FILLES) LOC_G_OTER_FILLE(c, c.calcul.entree(k), efforts, rigidite, statut);
  const double cr = entree.C_REMPLISSAGE;
  // The coefficient applies to the net result, after the daughters are removed: 10 less 2 at 0.5
  // gives 4, where scaling first would give 3.
  if (cr != 1.0) {
    for (double& v : efforts) v *= cr;
    if (rigidite != nullptr)
      for (double& v : *rigidite) v *= cr;
  }
}

void EFF_G_MAT_ZONE(std::array<double, 6>& matrice, std::int32_t rang) {
  CreepContext& c = creep();
  matrice = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  if (!c.calcul.entree(rang).EST_ACTIVE) return;
  const std::array<Plan, 1> zero{};
  std::array<double, 3> efforts;
  SC2_STATUT statut;
  LOC_G_EFFORTS_ZONE(c, rang, Plan{0.0, 0.0, 0.0}, 1, zero, efforts, &matrice, statut);
}

void EFF_G_MAT_ACIER(std::array<double, 3>& efforts, std::int32_t rang, const Plan& deformation) {
  CreepContext& c = creep();
  ZONE_CALCUL& entree = c.calcul.entree(rang);
  efforts = {0.0, 0.0, 0.0};
  if (!entree.EST_ACTIVE) return;
  const double remplissage = entree.C_REMPLISSAGE;
  // LOC_G_EFFORTS_ZONE reads the coefficient from the shared model, so it is changed there for the
  // call and put back at the end.
  entree.C_REMPLISSAGE = 1.0;
  const std::array<Plan, 1> zero{};
  SC2_STATUT statut;
  LOC_G_EFFORTS_ZONE(c, rang, deformation, 1, zero, efforts, nullptr, statut);
  if (entree.P_TROU != 0.0 && entree.RANG_MERE > 0 && c.calcul.entree(entree.RANG_MERE).EST_ACTIVE) {
    // The call above prepared the context for this entry, so the mother has to be prepared before
    // her law is integrated over it.
    LOC_G_PREPARE_GLOBAL_MERE(c, entree.RANG_MERE, deformation, 1, zero);
    LOC_G_OTER_FILLE(c, entree, efforts, nullptr, statut);
  }
  entree.C_REMPLISSAGE = remplissage;
}

}  // namespace kvo::creep
