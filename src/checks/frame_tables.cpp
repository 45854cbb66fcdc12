// The strain and stress table of a steel frame zone.
#include "checks/frame_tables.h"

#include <vector>

#include "checks/strain_chapter.h"
#include "core/command_errors.h"
#include "core/element_records.h"
#include "engine/engine.h"
#include "report/note_bullets.h"

namespace kvo {
namespace {

// Positions count from 1. An element that is not a KVO_PROFIL fails the assertion, so callers use
// the reference without testing it.
const KVO_PROFIL& profil_zone(const KVO_CHARPENTE& zone, std::int32_t position) {
  const KVO_PROFIL* profil = records::exact<KVO_PROFIL>(zone.m_les_profils.element(position));
  KVO_ASSERT(profil != nullptr, "Kvo_Pt_Profil : Cas impossible");
  return *profil;
}

// The engine zone of a profile and the bounds of its law.
struct ZoneProfil {
  std::int32_t numero_zone = 0;
  chapitre::Bornes bornes;
};

// The position (from 1) of the first profile that has the point at the
// position as origin or end; 1 when none has.
std::int32_t profil_du_point(const KVO_CHARPENTE& zone, std::int32_t position_point) {
  // The scan stops at the first match, so list order decides for a shared node: a point ending
  // profile 2 and starting profile 3 is read in profile 2.
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(zone.m_les_profils); ++k) {
    const KVO_PROFIL& profil = profil_zone(zone, k);
    if (profil.m_la_position_origine == position_point || profil.m_la_position_extremite == position_point) return k;
  }
  // Falling back to 1 keeps the caller's index, position minus 1, within a table that holds at
  // least one profile.
  return 1;
}

}  // namespace

// Works in two passes: the first profile supplies the frame-wide lines, then each point is
// evaluated in the engine zone of its own profile, under the same section plane.
void KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE_CHARPENTE(std::string_view nom_zone, const KVO_CHARPENTE& zone,
                                                        std::int32_t numero_section_sc2,
                                                        std::int32_t numero_etat_limite_sc2,
                                                        const std::array<double, 3>& deform_section) {
  chapitre::ecrire_titre(nom_zone);

  const std::int32_t n = VECTOR_NOMBRE(zone.m_les_points);
  const std::int32_t premiere_zone = profil_zone(zone, 1).m_le_numero_sc2;
  // Only the first profile's zone is tested; the activity of the others has no effect on the
  // table.
  if (!chapitre::est_active(numero_section_sc2, premiere_zone)) return;
  SC2_STATUT statut;

  std::int32_t materiau = 0;
  SC2_LIRE_NUM_MATERIAU(numero_section_sc2, premiere_zone, materiau, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NUM_MATERIAU");
  chapitre::ecrire_limites(materiau, numero_etat_limite_sc2, "Mpa");
  std::int32_t type = 0;
  // Plane of the first profile's zone, used for the total strain lines alone; the rows below start
  // from deform_section.
  std::array<double, 3> deform_zone{0.0, 0.0, 0.0};
  SC2_LIRE_DEFORM_ZONE(numero_section_sc2, premiere_zone, type, deform_zone, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_DEFORM_ZONE");
  chapitre::ecrire_deformation_totale(numero_section_sc2, deform_zone, deform_section);
  UTL_02_FIN_PUCE();

  // Each profile's engine zone and law bounds, read once.
  std::vector<ZoneProfil> profils(static_cast<std::size_t>(VECTOR_NOMBRE(zone.m_les_profils)));
  // Gathering the bounds here spares the point loop two engine reads per point. The vector counts
  // from 0 and profil_zone from 1, hence k + 1.
  for (std::size_t k = 0; k < profils.size(); ++k) {
    ZoneProfil& p = profils[k];
    p.numero_zone = profil_zone(zone, static_cast<std::int32_t>(k + 1)).m_le_numero_sc2;
    std::int32_t materiau_profil = 0;
    SC2_LIRE_NUM_MATERIAU(numero_section_sc2, p.numero_zone, materiau_profil, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NUM_MATERIAU");
    SC2_LIRE_BORNES_LOI(materiau_profil, numero_etat_limite_sc2, p.bornes.eps_min, p.bornes.eps_max, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_BORNES_LOI");
  }

  // The scale of the points' strains.
  const double echelle = chapitre::echelle_section(numero_section_sc2, deform_section);
  chapitre::Tableau tableau(n, {"Num_Point", "y", "z", "Epsilon", "Sigma (Mpa)"});
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_POINT& point = chapitre::point_zone(zone, i);
    const ZoneProfil& p = profils[static_cast<std::size_t>(profil_du_point(zone, i) - 1)];
    double eps_plan = 0.0;
    double eps = 0.0;
    double eps_autre = 0.0;
    // Of the three strains returned, eps alone feeds the bounds test and the stress.
    SC2_DEFORMATION_POINT_ZONE(numero_section_sc2, p.numero_zone, point.m_le_y, point.m_le_z, deform_section,
                               eps_plan, eps, eps_autre, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_DEFORMATION_POINT_ZONE");
    // Tested on the strain as the engine gives it, before point_sans_bruit yields the values
    // shown; the same flag then goes to the stress calculation and to the row.
    const bool hors = chapitre::hors_bornes(eps, p.bornes);
    const chapitre::PointTableau net =
        chapitre::point_sans_bruit(numero_section_sc2, p.numero_zone, numero_etat_limite_sc2, eps, hors, echelle);
    // Point i fills row i + 1: the first point goes to row 2 and the last to row n + 1.
    tableau.ligne_point(i + 1, point.m_le_numero, point.m_le_y, point.m_le_z, net.eps, net.sigma, hors);
  }
  tableau.ecrire(" Deformations et contraintes positives en compression");
}

}  // namespace kvo
