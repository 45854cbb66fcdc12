// The strain and stress tables of a section's zones.
#include "checks/zone_tables.h"

#include <algorithm>
#include <vector>

#include "checks/cable_tables.h"
#include "checks/frame_tables.h"
#include "checks/neutral_axis.h"
#include "checks/strain_chapter.h"
#include "core/command_errors.h"
#include "engine/engine.h"
#include "report/note_bullets.h"
#include "sections/section_lookups.h"

namespace kvo {

// Looks up the section as written by its name and hands it to the overload below, which accepts a
// null pointer and then prints the points as read.
void KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION(std::string_view nom_section, std::int32_t numero_section_sc2,
                                                 std::int32_t numero_etat_limite_sc2,
                                                 const std::array<double, 3>& deform_section) {
  KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION(nom_section, numero_section_sc2, numero_etat_limite_sc2, deform_section,
                                              section_ecrite(nom_section));
}

// Zone records are found by name while the engine is asked by number, so nom_section and
// numero_section_sc2 must designate the same section. The frame and prestressing writers are not
// given ecrite; it goes to contour and reinforcement chapters.
void KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION(std::string_view nom_section, std::int32_t numero_section_sc2,
                                                 std::int32_t numero_etat_limite_sc2,
                                                 const std::array<double, 3>& deform_section,
                                                 const SectionEcrite* ecrite) {
  const std::int32_t n = KVO_GET_NOMBRE_ZONES_SECTION(nom_section);
  // A section that single precision carried whole prints its points as
  // written: its stresses are those of the section as written where its
  // frame moves with it. One whose shape it changed prints its points as
  // read, beside the stresses computed there.
  if (ecrite != nullptr && !ecrite->deplacee_en_bloc()) ecrite = nullptr;
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_ZONE* zone = zone_de(&KVO_GET_PT_ZONE_SECTION(nom_section, i));
    // An element that holds no zone stops the run here, before the pointer is dereferenced.
    KVO_ASSERT(zone != nullptr, "Kvo_Editer_deformations_contraintes_section : Cas impossible");
    const std::string& nom_zone = zone->GET_NOM_ZONE();
    // The static_casts below check nothing at run time, so a case must cast to the very type that
    // its kind stands for.
    switch (zone->kind()) {
      case ZoneKind::Charpente:
        KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE_CHARPENTE(nom_zone, static_cast<const KVO_CHARPENTE&>(*zone),
                                                           numero_section_sc2, numero_etat_limite_sc2,
                                                           deform_section);
        break;
      case ZoneKind::Precontrainte:
        KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE_PRECONTRAINTE(nom_zone,
                                                               static_cast<const KVO_PRECONTRAINTE&>(*zone),
                                                               numero_section_sc2, numero_etat_limite_sc2,
                                                               deform_section);
        break;
      case ZoneKind::Gaines:
      case ZoneKind::Evidement:
        break;
      case ZoneKind::Contour:
      case ZoneKind::Ferraillage: {
        const std::int32_t numero_zone = zone->GET_NUMERO_ZONE_SC2();
        // The test comes before the call because the chapter's title is the first thing that call
        // writes.
        if (chapitre::est_active(numero_section_sc2, numero_zone))
          KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE(nom_zone, *zone, numero_section_sc2, numero_zone,
                                                   numero_etat_limite_sc2, deform_section, ecrite);
        break;
      }
    }
  }
}

// Text comes out in the order title, limits, strain plane and neutral axis for a contour, then the
// table. The status of each engine call is checked before the values it fills are used.
void KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE(std::string_view nom_zone, const KVO_ZONE& zone,
                                              std::int32_t numero_section_sc2, std::int32_t numero_zone_sc2,
                                              std::int32_t numero_etat_limite_sc2,
                                              const std::array<double, 3>& deform_section,
                                              const SectionEcrite* ecrite) {
  chapitre::ecrire_titre(nom_zone);

  SC2_STATUT statut;
  std::int32_t p = 0;
  SC2_LIRE_NBRE_PTS_ZONE(numero_section_sc2, numero_zone_sc2, p, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_PTS_ZONE");
  // A negative count is taken as 0, since its cast to size_t would ask for a huge vector. The
  // vector must have its size before the engine fills it.
  std::vector<std::int32_t> points(static_cast<std::size_t>(std::max(p, 0)));
  SC2_LIRE_LISTE_PTS_ZONE(numero_section_sc2, numero_zone_sc2, points, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_PTS_ZONE");
  std::int32_t materiau = 0;
  SC2_LIRE_NUM_MATERIAU(numero_section_sc2, numero_zone_sc2, materiau, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NUM_MATERIAU");

  // The limits returned here are kept for the table, where each point's strain is compared with
  // them.
  const chapitre::Bornes bornes = chapitre::ecrire_limites(materiau, numero_etat_limite_sc2, " Mpa");
  if (zone.est(ZoneKind::Contour)) {
    std::int32_t type = 0;
    std::array<double, 3> deform_zone{0.0, 0.0, 0.0};
    SC2_LIRE_DEFORM_ZONE(numero_section_sc2, numero_zone_sc2, type, deform_zone, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_DEFORM_ZONE");
    chapitre::ecrire_deformation_totale(numero_section_sc2, deform_zone, deform_section);
    KVO_EDITER_AXE_NEUTRE(numero_section_sc2, deform_zone, deform_section);
  }
  UTL_02_FIN_PUCE();

  // The scale of the points' strains.
  const double echelle = chapitre::echelle_section(numero_section_sc2, deform_section);
  chapitre::Tableau tableau(static_cast<std::int32_t>(points.size()),
                            {"Num_Point", "y", "z", "Epsilon", "Sigma (Mpa)"});
  // i counts from 1, so the list is read at i - 1 and the row is i + 1: with 3 points, i = 1 takes
  // points[0] and row 2, i = 3 takes points[2] and row 4.
  for (std::int32_t i = 1; i <= static_cast<std::int32_t>(points.size()); ++i) {
    double y = 0.0;
    double z = 0.0;
    SC2_LIRE_POINT(numero_section_sc2, points[static_cast<std::size_t>(i - 1)], y, z, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_POINT");
    double eps_plan = 0.0;
    double eps = 0.0;
    double eps_autre = 0.0;
    // The strain is computed at the coordinates read from the engine, so this call must stay
    // before y and z are replaced by the written place, which serves the printed columns alone.
    SC2_DEFORMATION_POINT_ZONE(numero_section_sc2, numero_zone_sc2, y, z, deform_section, eps_plan, eps, eps_autre,
                               statut);
    KVO_VERIFIER_STATUT(statut, "SC2_DEFORMATION_POINT_ZONE");
    // The printed number comes from the zone's i-th point, so the zone and the engine's list must
    // hold their points in the same order.
    const KVO_POINT& point = chapitre::point_zone(zone, i);
    // The verdict is taken on eps as the engine gives it, before point_sans_bruit derives the
    // printed values, and goes to both that call and the row.
    const bool hors = chapitre::hors_bornes(eps, bornes);
    const chapitre::PointTableau net =
        chapitre::point_sans_bruit(numero_section_sc2, numero_zone_sc2, numero_etat_limite_sc2, eps, hors, echelle);
    // The point printed where the data write it (a section carried whole).
    if (ecrite != nullptr)
      if (const auto place = point_ecrit(*ecrite, points[static_cast<std::size_t>(i - 1)])) {
        // A point for which point_ecrit finds no place keeps the coordinates read from the engine.
        y = (*place)[0];
        z = (*place)[1];
      }
    tableau.ligne_point(i + 1, point.m_le_numero, y, z, net.eps, net.sigma, hors);
  }
  tableau.ecrire(" Deformations et contraintes positives en compression");
}

}  // namespace kvo
