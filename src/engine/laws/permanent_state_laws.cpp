/*
 * Turns a permanent stress into the law modification and reference strains of a zone. Both public
 * routines clear the error stack and go through one helper, which divides stresses by the modulus
 * and stores the resulting strains in the zone.
 */
#include "engine/laws/permanent_state_laws.h"
#include "engine/store/routine_names.h"

#include <string_view>

#include "engine/store/zone_interface.h"

namespace kvo {

namespace {

// Stores the modification and reference strains of the permanent state; a
// modulus that is not positive (or not a number) gives 55000.
void LOC_ETAT_PERMANENT(std::string_view nom, std::int32_t num_section, std::int32_t num_zone, bool option,
                        double module, double a, double m1, double sigma, double b, bool avec_z2,
                        SC2_STATUT& statut) {
  statut = {};
  // The comparison is negated because a NaN fails every ordering test; module <= 0.0 would let it
  // through.
  if (!(module > 0.0)) {
    statut = {ERR_MODULE, 0};
  } else {
    // With sigma 10, a 0.5, b 4 and module 200000, m2 is 8 / 200000 = 4e-5, z1 is 5e-5 and z2,
    // when asked for, is -1e-5.
    const double m2 = (sigma - a * b) / module;
    const double m3 = option ? sigma / module : 0.0;
    const double z1 = sigma / module;
    const double z2 = avec_z2 ? -(a * b) / module : 0.0;
    // m2 is passed again as m4, so at zero strain the modified law gives sigma(m2) - sigma(m3)
    // whatever m1 is.
    SC2_FIXER_MODIF_LOIS_ZONE(num_section, num_zone, m1, m2, m3, m2, z1, z2, statut);
    if (statut.code == 0) return;
  }
  ERR_TRAITER(nom, statut);
}

}  // namespace

void SC2_LOI_ETAT_PERM_BPEL_III(std::int32_t num_section, std::int32_t num_zone, bool option, double module, double a,
                                double m1, double sigma, double b, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  LOC_ETAT_PERMANENT(routine_name::SC2_LOI_Etat_Perm_Bpel_III, num_section, num_zone, option, module, a, m1, sigma, b, true,
                     statut);
}

void SC2_LOI_ETAT_PERM_BPEL_ELU(std::int32_t num_section, std::int32_t num_zone, bool option, double module, double a,
                                double sigma, double b, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  LOC_ETAT_PERMANENT(routine_name::SC2_LOI_Etat_Perm_Bpel_ELU, num_section, num_zone, option, module, a, 1.0, sigma, b, false,
                     statut);
}

}  // namespace kvo
