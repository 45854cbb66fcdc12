// The neutral axis of a zone's total strain plane.
#include "checks/neutral_axis.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "checks/strain_chapter.h"
#include "core/format.h"
#include "core/not_given.h"
#include "engine/engine.h"
#include "report/note_bullets.h"

namespace kvo {

void KVO_EDITER_AXE_NEUTRE(std::int32_t numero_section_sc2, const std::array<double, 3>& deform_zone,
                           const std::array<double, 3>& deform_section) {
  double y0 = 0.0;
  double z0 = 0.0;
  double angle = 0.0;
  SC2_STATUT statut;
  SC2_LIRE_REPERE_SOLLICITATION(numero_section_sc2, y0, z0, angle, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_REPERE_SOLLICITATION");
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double ex = deform_zone[0] + deform_section[0];
  const double ry = deform_zone[1] + deform_section[1];
  const double rz = deform_zone[2] + deform_section[2];

  // The plane carried from the load frame (origin y0, z0, rotated by the
  // angle) to the geometric frame: strain = C + Cy·y + Cz·z.
  const double constante = ex + ry * s * y0 - ry * c * z0 + rz * c * y0 + rz * s * z0;
  const double coef_y = -(ry * s) - rz * c;
  const double coef_z = ry * c - rz * s;

  // Written without the noise of the computation: each term within it of the
  // largest strain that the equation gives over the section is 0.
  // The scale is the section's own: the strain at the middle of its extent
  // plus the curvatures times its radius about that middle, never its
  // distance from the origin.
  const double rayon = chapitre::rayon_section(numero_section_sc2);
  const std::array<double, 2> centre = chapitre::centre_section(numero_section_sc2);
  const double au_centre = constante + coef_y * centre[0] + coef_z * centre[1];
  const double echelle = std::max(std::abs(au_centre) + (std::abs(coef_y) + std::abs(coef_z)) * rayon,
                                  chapitre::echelle_section(numero_section_sc2, deform_section));
  const auto terme = [&](double coef) {
    return rayon > 0.0 && fmt::without_noise(coef * rayon, echelle) == 0.0 ? 0.0 : coef;
  };
  UTL_02_ECRIRE_PUCE("Equation axe neutre (repère géométrique) : 0=" +
                     KVO_CHAINE_DEFORMATION(fmt::without_noise(constante, echelle)) + " + " +
                     KVO_CHAINE_DEFORMATION(terme(coef_z)) + "z + " + KVO_CHAINE_DEFORMATION(terme(coef_y)) + "y");
  // The ordinate of an axis parallel to y: where the equation prints its y
  // term 0, as the note prints it (a term within the noise is 0 whichever
  // way single precision rounded it), and its z term not.
  if (terme(coef_y) == 0.0 && terme(coef_z) != 0.0 && std::abs(coef_z) > 1e-8)
    UTL_02_ECRIRE_PUCE("Ordonnée de l'axe neutre (repère géométrique) : z=" +
                       KVO_CHAINE_DEFORMATION(-constante / coef_z));
}

}  // namespace kvo
