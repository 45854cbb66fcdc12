/*
 * Evaluates one zone of the shared model on its own: its stiffness at the zero plane with the fill
 * coefficient it holds, or its efforts at a given plane with that coefficient set to 1 for the
 * call.
 */
#include "engine/mechanics/optimiser_terms.h"

#include "engine/mechanics/efforts.h"
#include "engine/mechanics/detail.h"
#include "engine/mechanics/section_model.h"

namespace kvo {

namespace {

constexpr std::array<double, 3> PLAN_NUL = {0.0, 0.0, 0.0};

// Holds an entry's fill coefficient at 1 for its lifetime.
class RemplissageUnite {
 public:
  explicit RemplissageUnite(ZONE_CALCUL& entree) : entree_(entree), sauve_(entree.C_REMPLISSAGE) {
    entree_.C_REMPLISSAGE = 1.0;
  }
  ~RemplissageUnite() { entree_.C_REMPLISSAGE = sauve_; }
  RemplissageUnite(const RemplissageUnite&) = delete;
  RemplissageUnite& operator=(const RemplissageUnite&) = delete;

 private:
  ZONE_CALCUL& entree_;
  double sauve_;
};

}  // namespace

void EFF_MAT_ZONE(std::array<double, 6>& rigidite, std::int32_t rang) {
  const ZONE_CALCUL& entree = EFF_ENTREE(rang);
  rigidite = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  if (!entree.EST_ACTIVE) return;
  // Required by the call, which gives efforts along with the stiffness; dropped on return.
  std::array<double, 3> efforts;
  LOC_EFFORTS_ZONE(entree, PLAN_NUL, efforts, &rigidite);
}

void EFF_MAT_ACIER(std::array<double, 3>& efforts, std::int32_t rang, const std::array<double, 3>& plan) {
  ZONE_CALCUL& entree = EFF_ENTREE(rang);
  // Stands before the first return so that each exit restores the coefficient; a zone stored at 0
  // is still measured as if at 1.
  const RemplissageUnite unite(entree);
  efforts = {0.0, 0.0, 0.0};
  if (!entree.EST_ACTIVE) return;
  LOC_EFFORTS_ZONE(entree, plan, efforts);
  // Without a mother (rank 0 or below) or with a zero P_TROU, nothing is displaced.
  if (entree.P_TROU == 0.0 || entree.RANG_MERE <= 0) return;
  const ZONE_CALCUL& mere = EFF_ENTREE(entree.RANG_MERE);
  if (!mere.EST_ACTIVE) return;
  LOC_OTER_FILLE(LOC_PREPARE_GLOBAL_MERE(mere, plan), entree, efforts, nullptr);
}

}  // namespace kvo
