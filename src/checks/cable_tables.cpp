// The strain and stress table of the cables of a prestressing zone.
#include "checks/cable_tables.h"

#include "checks/strain_chapter.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/engine.h"
#include "report/note_bullets.h"
#include "report/note_text.h"

namespace kvo {
namespace {

// The engine zone of the cable at the position of the zone's points.
std::int32_t zone_cable(std::string_view nom_zone, const KVO_PRECONTRAINTE& zone, std::int32_t position) {
  return zone.KVO_NUMERO_CABLE_SC2(nom_zone, chapitre::point_zone(zone, position).m_le_numero);
}

// What the table shows of a cable bonded with the weight m1 of its law
// modification (m1, m2, e3, e4): the stress it carries,
// m1·σ(ε) + (1 − m1)·σ(e4), its tension stress plus the part m1 of the change
// of its law since bonding, as the weighted law the section integrates has
// it; the strain at which its law gives that stress where the law is linear,
// m1·ε + (1 − m1)·e4; and its over-tension, the part m1 of the law's change
// at the strain of the section. A cable bonded whole (m1 = 1) shows the
// law's own values; a cable not bonded (m1 = 0) keeps its tension, σ(e4) at
// e4 without over-tension, whatever the strain its zone carries (in a later
// phase, that of the concrete at the end of the earlier phases). The stress
// a total prestress leaves in the efforts (σ(e3)) is the cable's all the
// same and stays in.
struct ValeursCable {
  double eps_final = 0.0;
  double sig_final = 0.0;
  double delta_sig = 0.0;
};

ValeursCable valeurs_cable(std::int32_t numero_section_sc2, std::int32_t cable, std::int32_t materiau,
                           std::int32_t numero_etat_limite_sc2, double eps, double sigma, double delta_sigma) {
  SC2_STATUT statut;
  double m1 = 1.0, m2 = 0.0, e3 = 0.0, e4 = 0.0, epsilon_1 = 0.0, epsilon_2 = 0.0;
  SC2_LIRE_MODIF_LOIS_ZONE(numero_section_sc2, cable, m1, m2, e3, e4, epsilon_1, epsilon_2, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_MODIF_LOIS_ZONE");
  if (m1 == 1.0) return {eps, sigma, delta_sigma};
  double sigma_4 = 0.0;
  SC2_CONTRAINTE_MATERIAU(materiau, numero_etat_limite_sc2, e4, sigma_4, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_CONTRAINTE_MATERIAU");
  return {m1 * eps + (1.0 - m1) * e4, m1 * sigma + (1.0 - m1) * sigma_4, m1 * delta_sigma};
}

}  // namespace

void KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE_PRECONTRAINTE(std::string_view nom_zone, const KVO_PRECONTRAINTE& zone,
                                                            std::int32_t numero_section_sc2,
                                                            std::int32_t numero_etat_limite_sc2,
                                                            const std::array<double, 3>& deform_section) {
  chapitre::ecrire_titre(nom_zone);

  const std::int32_t n = VECTOR_NOMBRE(zone.m_les_points);
  std::int32_t actifs = 0;
  std::int32_t derniere_zone = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    derniere_zone = zone_cable(nom_zone, zone, i);
    if (chapitre::est_active(numero_section_sc2, derniere_zone)) ++actifs;
  }
  if (actifs == 0) return;

  SC2_STATUT statut;
  std::int32_t materiau = 0;
  SC2_LIRE_NUM_MATERIAU(numero_section_sc2, derniere_zone, materiau, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NUM_MATERIAU");
  const chapitre::Bornes bornes = chapitre::ecrire_limites(materiau, numero_etat_limite_sc2, "Mpa");
  UTL_02_FIN_PUCE();

  chapitre::Tableau tableau(actifs,
                            {"Num_Cable", "y", "z", "D_eps_P(*)", "D_sig_P(*,**)", "Eps final", "Sig final"});
  std::int32_t ligne = 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t cable = zone_cable(nom_zone, zone, i);
    if (!chapitre::est_active(numero_section_sc2, cable)) continue;
    ++ligne;
    std::array<std::int32_t, 1> point{0};
    SC2_LIRE_LISTE_PTS_ZONE(numero_section_sc2, cable, point, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_PTS_ZONE");
    double y = 0.0;
    double z = 0.0;
    SC2_LIRE_POINT(numero_section_sc2, point[0], y, z, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_POINT");
    double eps_plan = 0.0;
    double eps = 0.0;
    double eps_autre = 0.0;
    SC2_DEFORMATION_POINT_ZONE(numero_section_sc2, cable, y, z, deform_section, eps_plan, eps, eps_autre, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_DEFORMATION_POINT_ZONE");
    const bool hors = chapitre::hors_bornes(eps, bornes);
    const chapitre::ContraintePoint c = chapitre::contrainte_point(numero_section_sc2, cable, numero_etat_limite_sc2,
                                                                   eps, hors);
    const ValeursCable v =
        valeurs_cable(numero_section_sc2, cable, materiau, numero_etat_limite_sc2, eps, c.sigma, c.sigma_relative);
    tableau.position(ligne, chapitre::point_zone(zone, i).m_le_numero, y, z);
    tableau.cellule(ligne, 4, std::string(text::trim_right(KVO_CHAINE_DEFORMATION(eps_plan))));
    tableau.cellule(ligne, 5, chapitre::texte_contrainte(v.delta_sig, hors));
    tableau.cellule(ligne, 6, std::string(text::trim_right(KVO_CHAINE_DEFORMATION(v.eps_final))));
    tableau.cellule(ligne, 7, chapitre::texte_contrainte(v.sig_final, hors));
  }
  tableau.ecrire(" Deformations et contraintes en Mpa positives en compression");
  UTL_02_ECRIRE_NOTE(" (*) D_eps_P et D_sig_P correspondent aux surtensions apres retour à l'etat 0 du diagramme 6.1 de EC2");
  UTL_02_ECRIRE_NOTE(
      " (**) Dans le cas de la prétension et en l'absence d'aciers passifs, la vérification du critere de "
      "fissuration (Cf. Clause 7.3.3(101) note) est à la charge de l'utilisateur");
}

}  // namespace kvo
