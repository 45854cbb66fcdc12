#include "engine/interface/calculation_interface.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/store/context.h"
#include "engine/interface/interface_facade.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/laws/law.h"
#include "engine/store/list.h"
#include "engine/store/point.h"
#include "engine/store/section.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/section_state.h"
#include "engine/store/trace.h"
#include "engine/store/zone.h"
#include "engine/mechanics/zone_areas.h"
#include "engine/laws/zone_law.h"

namespace kvo {

using facade::LOC_CALCUL_SUR_SECTION;
using facade::LOC_SUR_ZONE;
using facade::LOC_TAILLE;

namespace {

// The rounding of the centroidal moments, relative to their size: a product
// of inertia within it of the two moments is noise, and the data's axes are
// then the principal ones (a section whose two moments are equal, a circle,
// keeps the data's axes wherever it is drawn).
constexpr double BRUIT_INERTIES = 1e-10;
// The resistant effort's bisection ends when its bracket is this narrow.
constexpr double LARGEUR_K = 1e-5;
// Halvings of that bracket at most.
constexpr int NBRE_BISSECTIONS_MAX = 200;

// The bound failures that a stress query without check returns unrecorded.
constexpr std::array<std::int32_t, 2> CODES_BORNES = {ERR_EPSILON_MIN, ERR_EPSILON_MAX};

std::array<double, 3> LOC_VECTEUR(std::span<const double> v) { return {v[0], v[1], v[2]}; }

// A point of the section's own axes in its efforts frame.
std::array<double, 2> LOC_POINT_REPERE(const GBD_SECT& section, double y, double z) {
  double y0 = 0.0, z0 = 0.0, angle = 0.0, c = 1.0, s = 0.0;
  GBD_SECT_LIRE_REPERE_SOLLS(section, y0, z0, angle, c, s);
  const double dy = y - y0;
  const double dz = z - z0;
  return {dy * c + dz * s, dz * c - dy * s};
}

// The area of the zone in the model of the limit state.
void LOC_SURFACE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_etat_lim,
                 std::string_view routine, double& surface, SC2_STATUT& statut) {
  surface = 0.0;
  LOC_SUR_ZONE(num_section, num_zone, routine, statut, [&](GBD_SECT& section, GBD_ZONE& zone, SC2_STATUT& s) {
    EFF_SECTION_CALCUL(section, num_etat_lim, s);
    if (s.code == 0) surface = EFF_SURFACE_ZONE(GBD_ZONE_NUM_ZONE(zone));
  });
}

// Characteristics from the packed stiffness K11, K12, K22, K13, K23, K33 of
// a plane in section axes.
struct Caracteristiques {
  double y_g = 0.0, z_g = 0.0, angle = 0.0, surface = 0.0, inertie_1 = 0.0, inertie_2 = 0.0;
};

Caracteristiques LOC_CARACTERISTIQUES(const std::array<double, 6>& k) {
  Caracteristiques c;
  const double a = k[0];
  const double s_z = k[1];   // first moment ∫z
  const double s_y = -k[3];  // first moment ∫y
  const double i_yy = k[2];  // ∫z²
  const double i_zz = k[5];  // ∫y²
  const double i_yz = -k[4];
  c.surface = a;
  c.y_g = s_y / a;
  c.z_g = s_z / a;
  double i1 = i_yy - s_z * s_z / a;
  double i2 = i_zz - s_y * s_y / a;
  const double iyz = i_yz - s_z * s_y / a;
  if (std::abs(iyz) <= BRUIT_INERTIES * (std::abs(i1) + std::abs(i2))) {
    c.angle = 0.0;
  } else if (i1 == i2) {
    c.angle = std::atan(1.0);
    i1 = i1 - iyz;
    i2 = i2 + iyz;
  } else {
    c.angle = std::atan(2.0 * iyz / (i2 - i1)) / 2.0;
    const double m = (i1 + i2) / 2.0;
    const double r = std::sqrt((i1 - i2) * (i1 - i2) + (2.0 * iyz) * (2.0 * iyz)) / 2.0;
    // The principal moments keep the order of the centroidal ones.
    if (i2 > i1) {
      i1 = m - r;
      i2 = m + r;
    } else {
      i1 = m + r;
      i2 = m - r;
    }
  }
  c.inertie_1 = i1;
  c.inertie_2 = i2;
  return c;
}

// The bisection of the resistant effort over the built model: the largest k
// for which the efforts base + k·delta are balanced from the zero plane.
void LOC_BISSECTION_K(bool strict, const std::array<double, 3>& base, const std::array<double, 3>& delta,
                      double k_min, double k_max, double& k, SC2_STATUT& statut) {
  double bas = k_min;
  double haut = k_max;
  double essai = k_min;
  for (int n = 1;; ++n) {
    const std::array<double, 3> efforts = {base[0] + essai * delta[0], base[1] + essai * delta[1],
                                           base[2] + essai * delta[2]};
    std::array<double, 3> plan = {0.0, 0.0, 0.0};
    EFF_SOLLICITER_SECTION(strict, efforts, plan, statut);
    if (statut.code == 0) {
      bas = essai;
    } else if (statut.code == ERR_EPSILON_LIM || statut.code == ERR_EQUILIBRE) {
      if (essai == k_min) {
        statut = {ERR_K_MIN, 0};
        return;
      }
      haut = essai;
      statut = {};
    } else {
      return;
    }
    // Half of each end: no overflow for the largest finite ends.
    essai = 0.5 * bas + 0.5 * haut;
    if (std::abs(haut - bas) < LARGEUR_K) break;
    // Ends that are neighbouring doubles: the bracket narrows no more, and k
    // is as close as doubles allow.
    if (essai == bas || essai == haut) break;
    // A bracket too wide for the tolerance within the halvings allowed.
    if (n >= NBRE_BISSECTIONS_MAX) {
      statut = {ERR_K_MIN, 0};
      return;
    }
  }
  k = essai;
}

}  // namespace

void SC2_DEFORMATION_POINT_ZONE(std::int32_t num_section, std::int32_t num_zone, double y, double z,
                                std::span<const double> deform_section, double& deformation_plan,
                                double& deformation_zone, double& deformation_reference, SC2_STATUT& statut) {
  deformation_plan = 0.0;
  deformation_zone = 0.0;
  deformation_reference = 0.0;
  LOC_SUR_ZONE(num_section, num_zone, "SC2_Deformation_Point_Zone", statut,
               [&](GBD_SECT& section, GBD_ZONE& zone, SC2_STATUT& s) {
                 if (!LOC_TAILLE(deform_section.size(), ERR_DIM_DEFORM, s)) return;
                 RDM_DEFORMATION_POINT_ZONE(section, zone, LOC_POINT_REPERE(section, y, z),
                                            LOC_VECTEUR(deform_section), deformation_plan, deformation_zone,
                                            deformation_reference);
               });
}

void SC2_CONTRAINTE_POINT_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_etat_lim,
                               double deformation, double& contrainte, double& contrainte_relative,
                               SC2_STATUT& statut, std::optional<bool> controle) {
  const bool controler = controle.value_or(true);
  LOC_SUR_ZONE(
      num_section, num_zone, "SC2_Contrainte_Point_Zone", statut,
      [&](GBD_SECT&, GBD_ZONE& zone, SC2_STATUT& s) {
        const GBD_LOI* loi = GBD_LOI_LST_CHERCHER(GBD_ZONE_NUM_MATERIAU(zone), num_etat_lim, s);
        if (loi == nullptr) return;
        RDM_CONTRAINTE_POINT_ZONE(zone, *loi, deformation, contrainte, contrainte_relative, s, controler);
      },
      controler ? std::span<const std::int32_t>{} : std::span<const std::int32_t>(CODES_BORNES));
}

void SC2_ETAT_POINT_ZONE_FLUAGE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_etat_lim,
                                double coefficient_fluage, double y, double z,
                                std::span<const double> deform_chargement, std::span<const double> deform_finale,
                                double& deformation_chargement, double& deformation_finale,
                                double& deformation_fluage, double& contrainte_chargement,
                                double& contrainte_finale, SC2_STATUT& statut) {
  LOC_SUR_ZONE(num_section, num_zone, "SC2_Etat_Point_Zone_Fluage", statut,
               [&](GBD_SECT& section, GBD_ZONE& zone, SC2_STATUT& s) {
                 if (!GBD_ZONE_EST_FLUANTE(zone)) {
                   deformation_chargement = 0.0;
                   deformation_finale = 0.0;
                   deformation_fluage = 0.0;
                   contrainte_chargement = 0.0;
                   contrainte_finale = 0.0;
                   return;
                 }
                 if (!LOC_TAILLE(deform_chargement.size(), ERR_DIM_DEFORM, s)) return;
                 if (!LOC_TAILLE(deform_finale.size(), ERR_DIM_DEFORM, s)) return;
                 const std::array<double, 2> point = LOC_POINT_REPERE(section, y, z);
                 const GBD_LOI* loi = GBD_LOI_LST_CHERCHER(GBD_ZONE_NUM_MATERIAU(zone), num_etat_lim, s);
                 if (loi == nullptr) return;
                 // The law routine gives the creep strain before the final one.
                 RDM_ETAT_POINT_ZONE_FLUAGE(*loi, point, coefficient_fluage, LOC_VECTEUR(deform_chargement),
                                            LOC_VECTEUR(deform_finale), deformation_chargement,
                                            deformation_fluage, deformation_finale, contrainte_chargement,
                                            contrainte_finale);
               });
}

void SC2_SECTION_BRUTE_ZONE(std::int32_t num_section, std::int32_t num_zone, double& surface, SC2_STATUT& statut) {
  LOC_SURFACE(num_section, num_zone, ETAT_LIM_MECA, "SC2_Section_Brute_Zone", surface, statut);
}

void SC2_SECTION_NETTE_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_etat_lim,
                            double& surface, SC2_STATUT& statut) {
  LOC_SURFACE(num_section, num_zone, num_etat_lim, "SC2_Section_Nette_Zone", surface, statut);
}

void SC2_CARACTERISTIQUES_MECANIQUES(std::int32_t num_section, std::int32_t num_etat_lim, double& y_g, double& z_g,
                                     double& angle, double& surface, double& inertie_1, double& inertie_2,
                                     std::optional<std::span<const double>> deform_section, SC2_STATUT& statut) {
  Caracteristiques c;
  // The characteristics are given in the section's own axes: the model is
  // built in them, moved to a point of the section.
  LOC_CALCUL_SUR_SECTION(
      num_section, "SC2_Caracteristiques_Mecaniques", statut,
      [&](GBD_SECT& section, const GBD_SECT_REPERE_CALCUL& repere, SC2_STATUT& s) {
        std::array<double, 3> plan = {0.0, 0.0, 0.0};
        if (deform_section.has_value()) {
          if (!LOC_TAILLE(deform_section->size(), ERR_DIM_DEFORM, s)) return;
          plan = LOC_VECTEUR(*deform_section);
        }
        EFF_SECTION_CALCUL(section, num_etat_lim, s);
        if (s.code != 0) return;
        std::array<double, 3> efforts{};
        std::array<double, 6> rigidite{};
        EFF_EFFORTS_SECTION(repere.plan_vers_calcul(plan), efforts, &rigidite);
        if (rigidite[0] == 0.0) {
          s = {ERR_E_SX_NUL, GBD_SECT_NUMERO(section)};
          return;
        }
        c = LOC_CARACTERISTIQUES(rigidite);
        const std::array<double, 2> g = repere.point_vers_repere({c.y_g, c.z_g});
        c.y_g = g[0];
        c.z_g = g[1];
      },
      false, GBD_SECT_REPERE_CALCUL::Depart::AXES_SECTION);
  y_g = c.y_g;
  z_g = c.z_g;
  angle = c.angle;
  surface = c.surface;
  inertie_1 = c.inertie_1;
  inertie_2 = c.inertie_2;
}

void SC2_DEFORMER_SECTION(std::int32_t num_section, std::int32_t num_etat_lim, std::span<const double> deform_section,
                          std::span<double> efforts_section, SC2_STATUT& statut) {
  std::array<double, 3> efforts = {0.0, 0.0, 0.0};
  LOC_CALCUL_SUR_SECTION(num_section, "SC2_Deformer_Section", statut,
                         [&](GBD_SECT& section, const GBD_SECT_REPERE_CALCUL& repere, SC2_STATUT& s) {
                           if (!LOC_TAILLE(deform_section.size(), ERR_DIM_DEFORM, s)) return;
                           if (!LOC_TAILLE(efforts_section.size(), ERR_DIM_EFFORT, s)) return;
                           EFF_SECTION_CALCUL(section, num_etat_lim, s);
                           if (s.code != 0) return;
                           EFF_EFFORTS_SECTION(repere.plan_vers_calcul(LOC_VECTEUR(deform_section)), efforts);
                           efforts = repere.efforts_vers_repere(efforts);
                         });
  std::fill(efforts_section.begin(), efforts_section.end(), 0.0);
  if (statut.code == 0) std::copy(efforts.begin(), efforts.end(), efforts_section.begin());
}

void SC2_SOLLICITER_SECTION(bool strict, std::int32_t num_section, std::int32_t num_etat_lim,
                            std::span<const double> efforts, std::span<double> deform_section, SC2_STATUT& statut) {
  LOC_CALCUL_SUR_SECTION(num_section, "SC2_Solliciter_Section", statut,
                         [&](GBD_SECT& section, const GBD_SECT_REPERE_CALCUL& repere, SC2_STATUT& s) {
                           if (!LOC_TAILLE(deform_section.size(), ERR_DIM_DEFORM, s)) return;
                           if (!LOC_TAILLE(efforts.size(), ERR_DIM_EFFORT, s)) return;
                           EFF_SECTION_CALCUL(section, num_etat_lim, s);
                           if (s.code != 0) return;
                           // Written whenever a trace unit is set, whatever the trace switch.
                           if (engine().SC2_TRACE_UNITE != 0) {
                             SC2_CANAL_TRACE().list({"   Solliciter section"});
                             SC2_CANAL_TRACE().line();
                           }
                           std::array<double, 3> plan = repere.plan_vers_calcul(LOC_VECTEUR(deform_section));
                           EFF_SOLLICITER_SECTION(strict, repere.efforts_vers_calcul(LOC_VECTEUR(efforts)), plan, s);
                           plan = repere.plan_vers_repere(plan);
                           std::copy(plan.begin(), plan.end(), deform_section.begin());
                         });
}

void SC2_EFFORT_RESISTANT_LIMITE(bool strict, std::int32_t num_section, std::int32_t num_etat_lim,
                                 std::span<const double> efforts_section, std::span<const double> delta_efforts,
                                 double k_min, double k_max, double& k, SC2_STATUT& statut) {
  k = 0.0;
  LOC_CALCUL_SUR_SECTION(num_section, "SC2_Effort_Resistant_Limite", statut,
                         [&](GBD_SECT& section, const GBD_SECT_REPERE_CALCUL& repere, SC2_STATUT& s) {
                           if (!LOC_TAILLE(efforts_section.size(), ERR_DIM_EFFORT, s)) return;
                           if (!LOC_TAILLE(delta_efforts.size(), ERR_DIM_EFFORT, s)) return;
                           // A bracket end that is not finite never narrows to the tolerance.
                           if (!std::isfinite(k_min) || !std::isfinite(k_max)) {
                             s = {ERR_K_MIN, 0};
                             return;
                           }
                           EFF_SECTION_CALCUL(section, num_etat_lim, s);
                           if (s.code != 0) return;
                           // The increment is an effort too: its moments move with its N.
                           LOC_BISSECTION_K(strict, repere.efforts_vers_calcul(LOC_VECTEUR(efforts_section)),
                                            repere.efforts_vers_calcul(LOC_VECTEUR(delta_efforts)), k_min, k_max,
                                            k, s);
                         });
}

void SC2_DIAGRAMME_INTERACTION(bool strict, std::int32_t num_section, std::int32_t num_etat_lim,
                               const DiagramTable& mat_plan, double valeur_fixe, DiagramTable& xy_points,
                               SC2_STATUT& statut) {
  LOC_CALCUL_SUR_SECTION(
      num_section, "SC2_Diagramme_Interaction", statut,
      [&](GBD_SECT& section, const GBD_SECT_REPERE_CALCUL& repere, SC2_STATUT& s) {
        // The plane's coordinates of the efforts about the shifted origin: the
        // map times the carrying back of those efforts to the caller's frame.
        if (mat_plan.lignes() != 3 || mat_plan.colonnes() != 3) {
          DGI_INTERACTION(strict, section, num_etat_lim, mat_plan, valeur_fixe, xy_points, s);
          return;
        }
        // A cut at a fixed normal effort is the cut about the shifted origin
        // moved whole by that effort times the lever arm: it is searched there,
        // about the section's own point, where its interior lies about the
        // origin of the drawing's coordinates, then carried back. Moments taken
        // about a far origin would put the whole cut far from the origin of
        // those coordinates, where the search of its interior begins. bras(i):
        // what row i of the map takes of the normal effort through the lever arm.
        const std::array<double, 2> d = repere.decalage();
        const auto bras = [&](std::int32_t i) { return mat_plan(i, 1) * d[1] - mat_plan(i, 2) * d[0]; };
        if (mat_plan(2, 1) == 0.0 && mat_plan(2, 2) == 0.0 && mat_plan(2, 0) != 0.0) {
          DGI_INTERACTION(strict, section, num_etat_lim, mat_plan, valeur_fixe, xy_points, s);
          if (s.code != 0) return;
          const double n = valeur_fixe / mat_plan(2, 0);
          for (std::int32_t i = 0; i < 2; ++i)
            for (std::int32_t j = 0; j < xy_points.colonnes(); ++j) xy_points(i, j) += n * bras(i);
          return;
        }
        DiagramTable mat = mat_plan;
        for (std::int32_t i = 0; i < 3; ++i) mat(i, 0) = mat_plan(i, 0) + bras(i);
        DGI_INTERACTION(strict, section, num_etat_lim, mat, valeur_fixe, xy_points, s);
      });
}

void SC2_REINIT_LOI() { GBD_LOI_LST_QUITTER(); }

void LOC_QUITTER_MOTEUR(void (*liberer_modele)()) {
  // Sections first: emptying them hands their points, zones and saved states
  // to the spare-node pools released next.
  GBD_SECT_LST_QUITTER();
  LST_QUITTER<GBD_POINT>();
  GBD_ZONE_LST_QUITTER();
  GBD_SECT_ETAT_LST_QUITTER();
  LST_QUITTER<GBD_ZONE_ETAT>();
  GBD_LOI_LST_QUITTER();
  liberer_modele();
  PAR_RENITIALISER();
}

void SC2_QUITTER() { LOC_QUITTER_MOTEUR(&EFF_VIDER); }

}  // namespace kvo
