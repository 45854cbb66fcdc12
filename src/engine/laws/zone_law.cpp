/*
 * Evaluates the material at one point of a zone and rewrites a law into a zone's modified form.
 * Strains come from planes evaluated at the point, and stresses from the law at those strains. The
 * creep routine solves for a loading stress that depends on its own creep strain. Zones are only
 * read, and RDM_MODIFIER_LOI alone changes the law it is given.
 */
#include "engine/laws/zone_law.h"
#include "engine/store/routine_names.h"

#include "engine/laws/law_evaluation.h"

namespace kvo {

namespace {

// The bisection of the creep state stops at this width of the stress bracket.
const double LARGEUR_FLUAGE = double(1e-6f);

// The strain of a plane at a point, summed in a fixed order.
double LOC_DEFORMATION_PLAN(const std::array<double, 3>& plan, double y, double z) {
  double e = 0.0;
  e += plan[0] * 1.0;
  e += plan[1] * z;
  e += plan[2] * (-y);
  return e;
}

}  // namespace

void RDM_DEFORMATION_POINT_ZONE(const GBD_SECT& section, const GBD_ZONE& zone, const std::array<double, 2>& yz_point,
                                const std::array<double, 3>& deform_section, double& epsilon_plan,
                                double& epsilon_materiau, double& epsilon_borne) {
  double m1 = 1.0, m2 = 0.0, m3 = 0.0, m4 = 0.0;
  GBD_ZONE_LIRE_MODIF_LOI(zone, m1, m2, m3, m4);
  double z1 = 0.0, z2 = 0.0;
  GBD_ZONE_LIRE_EPSILON_M_Z(zone, z1, z2);
  const double y = yz_point[0];
  const double z = yz_point[1];
  epsilon_plan = m1 == 0.0 ? 0.0 : LOC_DEFORMATION_PLAN(deform_section, y, z);
  const double epsilon_zone = LOC_DEFORMATION_PLAN(GBD_SECT_DEFORM_ZONE(section, zone), y, z);
  // With strains of 0.001 from the section and 0.0002 from the zone, an added plane gives 0.0012
  // and a replacing one 0.0002. When m1 is 0 the section's part is already zero, so the zone's
  // plane counts alone in both cases.
  const double base = GBD_ZONE_TYPE_DEFORM(zone) == TYPE_DEFORM_AJOUTEE ? epsilon_plan + epsilon_zone : epsilon_zone;
  epsilon_borne = base + z2;
  epsilon_materiau = base + m2;
}

void RDM_CONTRAINTE_POINT_ZONE(const GBD_ZONE& zone, const GBD_LOI& loi, double epsilon, double& sigma,
                               double& delta_sigma, SC2_STATUT& statut, std::optional<bool> controle) {
  const bool enregistrer = controle.value_or(true);
  double m1 = 1.0, m2 = 0.0, m3 = 0.0, m4 = 0.0;
  GBD_ZONE_LIRE_MODIF_LOI(zone, m1, m2, m3, m4);
  double z1 = 0.0, z2 = 0.0;
  GBD_ZONE_LIRE_EPSILON_M_Z(zone, z1, z2);
  sigma = RDM_CONTRAINTE_MATERIAU(loi, epsilon);
  delta_sigma = RDM_CONTRAINTE_MATERIAU(loi, epsilon + z2) - RDM_CONTRAINTE_MATERIAU(loi, m2);
  double basse = ENGINE_NON_DONNE, haute = ENGINE_NON_DONNE;
  GBD_LOI_LIRE_BORNES(loi, basse, haute);
  statut = {};
  const double teste = epsilon + z2;
  // The sentinel is ruled out before comparing, since it is an ordinary double. A strain exactly
  // on a bound is accepted.
  if (basse != ENGINE_NON_DONNE && basse > teste) {
    statut = {ERR_EPSILON_MIN, GBD_ZONE_NUM_ZONE(zone)};
  } else if (haute != ENGINE_NON_DONNE && teste > haute) {
    statut = {ERR_EPSILON_MAX, GBD_ZONE_NUM_ZONE(zone)};
  }
  if (statut.code != 0 && enregistrer) ERR_TRAITER(routine_name::RDM_Contrainte_Point_Zone, statut);
}

void RDM_ETAT_POINT_ZONE_FLUAGE(const GBD_LOI& loi, const std::array<double, 2>& yz_point, double k,
                                const std::array<double, 3>& plan_chargement, const std::array<double, 3>& plan_final,
                                double& epsilon_1, double& epsilon_c, double& epsilon_2, double& sigma_1,
                                double& sigma_2) {
  epsilon_1 = LOC_DEFORMATION_PLAN(plan_chargement, yz_point[0], yz_point[1]);
  epsilon_2 = LOC_DEFORMATION_PLAN(plan_final, yz_point[0], yz_point[1]);
  // sigma_1 = sigma(e1 - k.sigma_1), searched between 0 and sigma(e1).
  sigma_1 = 0.0;
  epsilon_c = 0.0;
  double basse = 0.0;
  double haute = RDM_CONTRAINTE_MATERIAU(loi, epsilon_1);
  // Halving relies on s - sigma(e1 - k.s) growing with s. For a law of 1000.e, e1 = 0.002 and k =
  // 0.003, the bracket starts as 0 to 2; s = 1 gives 1 - (-1) > 0, so the top drops to 1 and the
  // next midpoint, 0.5, is the solution. If sigma(e1) is not above the width, the loop is skipped
  // and both zeros stand.
  while (haute - basse > LARGEUR_FLUAGE) {
    const double s = 0.5 * (basse + haute);
    sigma_1 = s;
    epsilon_c = s * k;
    // Large stresses: the bracket cannot narrow below neighbouring doubles.
    if (s == basse || s == haute) break;
    if (s - RDM_CONTRAINTE_MATERIAU(loi, epsilon_1 - epsilon_c) > 0.0) {
      haute = s;
    } else {
      basse = s;
    }
  }
  sigma_2 = RDM_CONTRAINTE_MATERIAU(loi, epsilon_2 - epsilon_c);
}

void RDM_MODIFIER_LOI(const GBD_ZONE& zone, GBD_LOI& loi) {
  double m1 = 1.0, m2 = 0.0, m3 = 0.0, m4 = 0.0;
  GBD_ZONE_LIRE_MODIF_LOI(zone, m1, m2, m3, m4);
  // Both stresses must be read before the loops below overwrite the law they come from.
  const double sigma_4 = RDM_CONTRAINTE_MATERIAU(loi, m4);
  const double sigma_3 = RDM_CONTRAINTE_MATERIAU(loi, m3);
  // This is (1 - m1).sigma(m4) - sigma(m3): m1 = 0.5 with stresses 8 and 3 gives 8 - 4 - 3 = 1.
  const double c = sigma_4 - m1 * sigma_4 - sigma_3;
  std::vector<double>& debuts = GBD_LOI_PT_EPSILONS(loi);
  // An interval that began at 0.002 begins at 0.0015 for m2 = 0.0005, because the law is now
  // entered with the strain before the shift.
  for (double& e : debuts) e = e - m2;
  GBD_LOI_COEFFS& coeffs = GBD_LOI_PT_COEFFS(loi);
  const std::int32_t d = coeffs.degre();
  const double h = m2;
  for (std::int32_t k = 0; k < coeffs.colonnes(); ++k) {
    std::array<double, 4> a{};
    // Coefficients above the law's degree stay zero, so one cubic expansion serves each lower
    // degree.
    for (std::int32_t i = 0; i <= d && i <= 3; ++i) a[static_cast<std::size_t>(i)] = m1 * coeffs(i, k);
    // m1.P(e + h) + c, each line using only entries not yet updated.
    a[0] = ((a[3] * h + a[2]) * h + a[1]) * h + a[0] + c;
    // The new coefficients are P(h), P'(h) and P''(h)/2 of the scaled polynomial; the cubic one
    // does not change under a shift. Working upward from degree 0 keeps the higher entries intact
    // until they are used.
    a[1] = (3.0 * a[3] * h + 2.0 * a[2]) * h + a[1];
    a[2] = 3.0 * a[3] * h + a[2];
    for (std::int32_t i = 0; i <= d && i <= 3; ++i) coeffs(i, k) = a[static_cast<std::size_t>(i)];
  }
}

}  // namespace kvo
