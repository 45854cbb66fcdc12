// The material state at one point of a zone, and the modified law of a zone.
//
// A strain plane is (e0, k1, k2): its strain at (y, z) is e0 + k1.z - k2.y,
// points and planes being in the section's efforts frame. A zone may carry its
// own imposed plane (added to the section's plane for type -1328, replacing it
// otherwise), a law modification (m1, m2, m3, m4) and reference strains
// (z1, z2); the bounds of a law stay in the strain of the material's law.
#pragma once

#include <array>
#include <optional>

#include "engine/laws/law.h"
#include "engine/store/routine_names.h"
#include "engine/store/section.h"
#include "engine/store/status.h"
#include "engine/store/zone.h"

namespace kvo {

// The strains at a point (y, z) of the zone for the section's plane: the
// plane's own strain (0 when m1 is 0), the strain of the material's law (base
// strain + m2) and the strain tested against the law's bounds (base strain +
// z2), the base strain adding or replacing with the zone's own plane.
void RDM_DEFORMATION_POINT_ZONE(const GBD_SECT& section, const GBD_ZONE& zone, const std::array<double, 2>& yz_point,
                                const std::array<double, 3>& deform_section, double& epsilon_plan,
                                double& epsilon_materiau, double& epsilon_borne);

// The law's stress at the strain, and the stress difference
// sigma(strain + z2) - sigma(m2); both are returned whatever the status. The
// strain + z2 below the lower bound gives 48010, above the upper one 48020
// (detail the zone number), recorded under "RDM_Contrainte_Point_Zone" unless
// the check flag is false.
void RDM_CONTRAINTE_POINT_ZONE(const GBD_ZONE& zone, const GBD_LOI& loi, double epsilon, double& sigma,
                               double& delta_sigma, SC2_STATUT& statut, std::optional<bool> controle = std::nullopt);

// The state at a point (y, z) of a creeping material with creep factor k: the
// loading stress s1 = sigma(e1 - k.s1) by bisection (e1 the loading plane's
// strain), the creep strain ec = k.s1, and the final stress s2 = sigma(e2 - ec)
// (e2 the final plane's strain). Without compressive stress at e1 there is no
// creep: s1 = 0 and ec = 0.
void RDM_ETAT_POINT_ZONE_FLUAGE(const GBD_LOI& loi, const std::array<double, 2>& yz_point, double k,
                                const std::array<double, 3>& plan_chargement, const std::array<double, 3>& plan_final,
                                double& epsilon_1, double& epsilon_c, double& epsilon_2, double& sigma_1,
                                double& sigma_2);

// Rewrites the law in place into the zone's modified law
// m1.sigma(e + m2) + (1 - m1).sigma(m4) - sigma(m3): interval starts moved by
// -m2, polynomials re-expanded; bounds, degree and hole type unchanged.
void RDM_MODIFIER_LOI(const GBD_ZONE& zone, GBD_LOI& loi);

}  // namespace kvo
