// The pivot-C check of a section's concrete contours.
#include "checks/pivot_c.h"

#include <string>

#include "checks/strain_chapter.h"
#include "core/channel.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/engine.h"
#include "materials/concrete.h"
#include "materials/material_lookups.h"
#include "materials/material.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "sections/section_lookups.h"
#include "zones/zone.h"

namespace kvo {

void KVO_JUSTIFIER_PIVOT_C(std::string_view nom_section, std::int32_t numero_section_sc2,
                           std::string_view label_situation, const std::array<double, 3>& deform_section,
                           std::int32_t& depasse) {
  // The centroid of the section as activated, from its geometry alone.
  double y_g = 0.0;
  double z_g = 0.0;
  double angle = 0.0;
  double aire = 0.0;
  double inertie_1 = 0.0;
  double inertie_2 = 0.0;
  // The contours are all read at one point, the centroid of the whole active section and not their
  // own, so it is computed once before the loop.
  static constexpr std::array<double, 3> PLAN_NUL{0.0, 0.0, 0.0};
  SC2_STATUT statut;
  SC2_CARACTERISTIQUES_MECANIQUES(numero_section_sc2, ENGINE_ETAT_LIM_MECA, y_g, z_g, angle, aire, inertie_1,
                                  inertie_2, std::span<const double>(PLAN_NUL), statut);
  KVO_VERIFIER_STATUT(statut, "SC2_CARACTERISTIQUES_MECANIQUES");
  // The result is reset here and can only be raised to 1 afterwards, so a later contour within its
  // limit does not hide an earlier one beyond it.
  depasse = 0;

  const std::int32_t n = KVO_GET_NOMBRE_ZONES_SECTION(nom_section);
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_ZONE* zone = zone_de(&KVO_GET_PT_ZONE_SECTION(nom_section, i));
    if (zone == nullptr || !zone->est(ZoneKind::Contour)) continue;
    const std::int32_t type = KVO_TYPE_MATERIAU(zone->m_le_nom_materiau);
    // A contour made of another material is passed over without a paragraph and has no effect on
    // the result.
    if (type != BETON_ARME && type != BETON_PRECONTRAINT) continue;
    const std::int32_t numero_zone = zone->GET_NUMERO_ZONE_SC2();
    // A contour not active in the engine (not yet built in a construction
    // phase) carries nothing: it has no strain to check.
    if (!chapitre::est_active(numero_section_sc2, numero_zone)) continue;
    double eps_plan = 0.0;
    double eps = 0.0;
    double eps_autre = 0.0;
    // Of the three strains returned, eps is the one compared with the limit and printed in the
    // note.
    SC2_DEFORMATION_POINT_ZONE(numero_section_sc2, numero_zone, y_g, z_g, deform_section, eps_plan, eps, eps_autre,
                               statut);
    KVO_VERIFIER_STATUT(statut, "SC2_DEFORMATION_POINT_ZONE");
    // The limit is a member of this situation type. Another type makes the cast give a null
    // pointer, and the contour is then skipped before its title is written, leaving depasse
    // unchanged.
    const auto* situation = dynamic_cast<const KVO_SITUATION_BETON_EC*>(
        &KVO_GET_PT_SITUATION_MATERIAU(zone->m_le_nom_materiau, label_situation));
    if (situation == nullptr) continue;
    const double limite = situation->defo_elu_bili_pic;

    const std::string nom(text::trim_right(zone->GET_NOM_ZONE()));
    UTL_02_ECRIRE_TITRE("Justification du pivot C : " + nom, 3);
    UTL_02_DEBUT_PUCE();
    // The comparison is strict, so a strain equal to the limit is accepted: with a limit of 0.002,
    // a strain of 0.002 passes and 0.0021 does not.
    const bool hors = eps > limite;
    if (hors) {
      console().list({"==> Pivot C -", nom, " : Non justifie"});
      UTL_02_ECRIRE_PUCE("Résultat : Pivot C Depasse");
    } else {
      console().list({"==> Pivot C - ", nom, " : justifie"});
      UTL_02_ECRIRE_PUCE("Résultat : Pivot C Respecte");
    }
    // The noise filter, scaled by the section and its plane, touches the printed value only. The
    // verdict above was taken on the raw eps, so changing the filter cannot change the result.
    UTL_02_ECRIRE_PUCE("Valeur deformation au cdg :" +
                       KVO_CHAINE_DEFORMATION(fmt::without_noise(eps, chapitre::echelle_section(numero_section_sc2,
                                                                                                 deform_section))));
    UTL_02_ECRIRE_PUCE("Valeur deformation limite :" + KVO_CHAINE_DEFORMATION(limite));
    if (hors) depasse = 1;
    UTL_02_FIN_PUCE();
  }
}

bool etat_limite_ultime(std::string_view label_etat_limite) {
  return text::same(label_etat_limite, "ELU_DURABLE") || text::same(label_etat_limite, "ELU_ACCIDENT");
}

}  // namespace kvo
