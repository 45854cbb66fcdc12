// The control pass of the design optimisers: every loading solicited again,
// from the zero plane and with strict law bounds, under the current fill
// coefficients.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/store/section.h"
#include "engine/store/status.h"

namespace kvo {

// The calculation model of one loading: the section's state recalled, then
// the model built for the limit state. One rule for both judges of the
// design (this pass and the least-area search): the recall's status when
// it fails (the model is then not built), else the build's.
void LOC_MODELE_SOLLICITATION(GBD_SECT& section, std::int32_t num_etat, std::int32_t num_etat_lim,
                              SC2_STATUT& statut);

// The calculation model of the loadings of a method's run, kept from one
// loading to the next while the state and limit state are the model's and
// no other model was built since: the zones' coefficients, which the
// methods change between their loadings, are then set in the model in
// place (EFF_FIXER_REMPLISSAGES), as a build would store them, and the
// state is not recalled again (every recall that succeeds in a design is
// followed by a build, so the section still holds the model's state).
// Elsewhere, or where the setting in place refuses the coefficients, the
// model is had as LOC_MODELE_SOLLICITATION has it.
class DIM_MODELE_GARDE {
 public:
  // LOC_MODELE_SOLLICITATION's rule, the model kept where it serves.
  void obtenir(GBD_SECT& section, std::int32_t num_etat, std::int32_t num_etat_lim, SC2_STATUT& statut);
  // True when the model is kept for the state and limit state, with the
  // zones' present coefficients set in it; false, nothing kept, when it is
  // to be had again.
  bool reprendre(std::int32_t num_etat, std::int32_t num_etat_lim);
  // The model just built for the state recalled and the limit state: kept.
  void retenir(std::int32_t num_etat, std::int32_t num_etat_lim);

 private:
  bool garde_ = false;
  std::int32_t etat_ = 0;
  std::int32_t lim_ = 0;
  // The model's generation when it was built: another build since replaced it.
  std::uint64_t generation_ = 0;
  // The ranks of the entries of the design's zones, and their coefficients.
  std::vector<std::int32_t> rangs_;
  std::vector<double> valeurs_;
};

// Solicits loadings 1, 2, ... until one is not balanced: status 0 when all
// are, else that loading's status (its model's, see
// LOC_MODELE_SOLLICITATION, when that could not be built). The plane of every balanced loading
// replaces its column of DEFORMS_DEPART; the failing loading and those after
// it keep theirs. Writes its verdict lines on the design trace; records
// nothing on the error stack. With `modele`, the loadings' models are had
// through it.
void LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                                           std::span<const std::int32_t> TAB_NUM_ETAT,
                                           std::span<const std::array<double, 3>> TAB_EFFORTS,
                                           std::span<std::array<double, 3>> DEFORMS_DEPART, SC2_STATUT& statut,
                                           DIM_MODELE_GARDE* modele = nullptr);

}  // namespace kvo
