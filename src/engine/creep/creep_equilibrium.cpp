/*
 * Finds the plane that balances given efforts by handing a Newton search an object that sums the
 * contributions of the model's entries. The permanent search repeats this with one more stage per
 * pass, each pass starting from the plane the previous one found. The final search adds one stage
 * after those passes. The stage table links the two: the permanent search fills it and reports how
 * many columns count, and the final search takes both.
 */
#include "engine/creep/creep_equilibrium.h"

#include <cmath>

#include "engine/creep/creep_efforts.h"
#include "engine/store/context.h"

namespace kvo::creep {

namespace {

// The permanent passes stop below this relative change (single precision).
const double VARIATION_PERMANENTE = double(0.001f);
constexpr std::int32_t NB_PASSES_MAX = 10;

double LOC_NORME2(const Plan& v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }

// The efforts of the creep model with the stage table of a search, the
// plane tried being written as the last stage.
class EffortsFluage final : public EffortsNewton {
 public:
  EffortsFluage(std::int32_t nb_etapes, std::span<Plan> tab) : nb_etapes_(nb_etapes), tab_(tab) {}
  void evaluer(const std::array<double, 3>& plan, std::array<double, 3>& efforts, std::array<double, 6>& rigidite,
               SC2_STATUT& verdict) override {
    // The stage table must follow the plane on trial before the efforts are computed. The span is
    // a view, so this write reaches the caller's table; the earlier columns are left as they were.
    tab_[static_cast<std::size_t>(nb_etapes_ - 1)] = plan;
    EFF_G_EFFORTS_SECTION(plan, nb_etapes_, tab_, efforts, &rigidite, verdict);
  }

 private:
  std::int32_t nb_etapes_;
  std::span<Plan> tab_;
};

}  // namespace

double LOC_VARIATION(const Plan& ancien, const Plan& nouveau) {
  const Plan ecart = {nouveau[0] - ancien[0], nouveau[1] - ancien[1], nouveau[2] - ancien[2]};
  const double n2 = LOC_NORME2(nouveau);
  // A zero new plane cannot serve as divisor, hence the fixed answers. Otherwise the change is
  // measured against the new plane: from (4, 0, 0) to (5, 0, 0) it is 1/5 = 0.2.
  if (n2 == 0.0) return LOC_NORME2(ecart) == 0.0 ? 0.0 : 1.0;
  return std::sqrt(LOC_NORME2(ecart) / n2);
}

void EFF_G_EFFORTS_SECTION(const Plan& deformation, std::int32_t nb_etapes, std::span<const Plan> tab_deform_section,
                           std::array<double, 3>& efforts, std::array<double, 6>* rigidite, SC2_STATUT& statut) {
  efforts = {0.0, 0.0, 0.0};
  if (rigidite != nullptr) *rigidite = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  // Cleared once here and not for each entry, so that the status of a yielding entry survives the
  // entries after it.
  statut = {};
  CreepContext& c = creep();
  std::array<double, 3> e;
  std::array<double, 6> k;
  for (std::int32_t r = 1; r <= c.calcul.GLOB_NBRE_ZONES(); ++r) {
    const ZONE_CALCUL& entree = c.calcul.entree(r);
    if (!entree.EST_ACTIVE || entree.C_REMPLISSAGE == 0.0) continue;
    LOC_G_EFFORTS_ZONE(c, r, deformation, nb_etapes, tab_deform_section, e, rigidite != nullptr ? &k : nullptr,
                       statut);
    for (std::size_t i = 0; i < 3; ++i) efforts[i] += e[i];
    if (rigidite != nullptr)
      for (std::size_t i = 0; i < 6; ++i) (*rigidite)[i] += k[i];
  }
}

void EFF_G_SOLLICITER_SECTION(bool strict, const std::array<double, 3>& efforts, Plan& deformation,
                              std::int32_t nb_etapes, std::span<Plan> tab_deform_section, SC2_STATUT& statut) {
  EffortsFluage section(nb_etapes, tab_deform_section.first(static_cast<std::size_t>(nb_etapes)));
  LOC_SOLLICITER_SANS_REDUCTION(strict, efforts, deformation, statut, section, false);
}

void EFF_SOLLICITER_PERMANENT_SECTION(bool strict, const std::array<double, 3>& efforts, Plan& deformation,
                                      TableauPermanent& tab_deform_section, std::int32_t& nb_passes,
                                      SC2_STATUT& statut) {
  const EngineContext& moteur = engine();
  statut = {};
  // Starts above the tolerance so that the first pass runs.
  double variation = 1.0;
  std::int32_t i = 0;
  while (variation > VARIATION_PERMANENTE && i < NB_PASSES_MAX) {
    const Plan ancien = deformation;
    ++i;
    tab_deform_section[static_cast<std::size_t>(i - 1)] = deformation;
    const Plan base = deformation;
    // The first try has exponent 0 and starts from the plane itself. Each retry scales base, not
    // the plane left by the failed search: with a factor of 1.25 the third try starts at 1.5625
    // times base.
    for (std::int32_t j = 0; j <= moteur.PAR_NB_PERMANENT; ++j) {
      const double f = std::pow(moteur.PAR_FACTEUR_PERMANENT, j);
      deformation = {base[0] * f, base[1] * f, base[2] * f};
      EFF_G_SOLLICITER_SECTION(strict, efforts, deformation, i, tab_deform_section, statut);
      if (statut.code == 0) break;
    }
    // When every try of a pass has failed, the last search's status is kept and the pass still
    // counts in nb_passes.
    if (statut.code != 0) break;
    variation = LOC_VARIATION(ancien, deformation);
    if (i == NB_PASSES_MAX && variation > VARIATION_PERMANENTE) statut = {ERR_EQUILIBRE_FLUAGE, 0};
  }
  nb_passes = i;
}

void EFF_SOLLICITER_FINAL_SECTION(bool strict, const TableauPermanent& tab_deform_section, std::int32_t nb_passes,
                                  const std::array<double, 3>& efforts, Plan& deformation, SC2_STATUT& statut) {
  if (nb_passes < 1 || nb_passes > NB_PASSES_MAX) {
    statut = {ERR_DIM_TAB, nb_passes};
    return;
  }
  // The search writes its trial planes into the last column, so it works on a copy and the
  // permanent table stays unchanged. With 3 passes, columns 0 to 2 are copied, column 3 takes the
  // starting plane and the search runs with 4 stages.
  std::array<Plan, NB_ETAPES_MAX> copie{};
  const std::size_t n = static_cast<std::size_t>(nb_passes);
  for (std::size_t j = 0; j < n; ++j) copie[j] = tab_deform_section[j];
  copie[n] = deformation;
  EFF_G_SOLLICITER_SECTION(strict, efforts, deformation, nb_passes + 1, copie, statut);
}

}  // namespace kvo::creep
