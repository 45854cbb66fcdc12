// The check of the coating zone around an injected prestressing cable.
#include "checks/coating_check.h"

#include <cmath>
#include <string>

#include "checks/strain_chapter.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/engine.h"
#include "materials/concrete.h"
#include "materials/material.h"
#include "materials/material_lookups.h"
#include "report/note_bullets.h"
#include "sections/section_lookups.h"
#include "zones/zone.h"

namespace kvo {
namespace {

constexpr std::string_view ROUTINE = "Kvo_Justifier_zone_enrobage_precontrainte";
// The width added to the cable's or duct's radius (0.1 m in single precision).
const double LARGEUR_ENROBAGE = static_cast<double>(0.1f);
constexpr std::int32_t NOMBRE_POINTS_CERCLE = 10;
// The strain just above zero at which the concrete's initial modulus is read.
constexpr double DEFORMATION_MODULE = 1e-10;

std::string cas_impossible(std::string_view separateur, std::string_view cas) {
  return std::string(ROUTINE) + std::string(separateur) + "Cas impossible " + std::string(cas);
}

std::string texte(double valeur) { return std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_DOUBLE(valeur))); }

// The circle and the concrete around the cable.
struct Enrobage {
  double rayon = HUGE_NON_RENSEIGNE<double>;
  const KVO_ZONE* beton = nullptr;
  std::string materiau = std::string(N_R);
};

Enrobage enrobage_du_cable(std::string_view nom_section, std::string_view nom_cable) {
  Enrobage e;
  const KVO_ZONE* zone = zone_de(KVO_GET_PT_NOM_ZONE_SECTION(nom_section, nom_cable));
  if (zone == nullptr || !zone->est(ZoneKind::Precontrainte)) return e;
  const KVO_ZONE* mere = zone_de(zone->m_la_zone_mere);
  if (mere == nullptr) return e;
  if (mere->est(ZoneKind::Contour)) {
    const double aire = static_cast<const KVO_PRECONTRAINTE&>(*zone).m_l_aire;
    e.rayon = std::sqrt(aire / (2.0 * std::acos(0.0))) + LARGEUR_ENROBAGE;
    e.beton = mere;
    e.materiau = mere->m_le_nom_materiau;
  } else if (mere->est(ZoneKind::Gaines)) {
    KVO_ASSERT(EST_RENSEIGNE_DOUBLE(mere->m_le_diametre), cas_impossible(":  ", "0"));
    e.rayon = mere->m_le_diametre * 0.5 + LARGEUR_ENROBAGE;
    e.beton = zone_de(mere->m_la_zone_mere);
    if (e.beton != nullptr && e.beton->est(ZoneKind::Contour)) e.materiau = e.beton->m_le_nom_materiau;
  }
  return e;
}

// The coefficient of the limit state; another label stops the run.
double coefficient_enrobage(const KVO_SITUATION_BETON_EC& situation, std::string_view label_etat_limite) {
  const std::string label = text::fixed(label_etat_limite, LONGUEUR_NOM);
  if (label == text::fixed("ELS_CAR", LONGUEUR_NOM)) return situation.coef_els_cara_enro;
  if (label == text::fixed("ELS_FRE", LONGUEUR_NOM)) return situation.coef_els_freq_enro;
  if (label == text::fixed("ELS_QP", LONGUEUR_NOM)) return situation.coef_els_quas_enro;
  KVO_ASSERT(false, cas_impossible(" : ", "3"));
  return HUGE_NON_RENSEIGNE<double>;
}

// The limit stress (MPa), not given when the situation gives no coefficient.
double contrainte_limite(std::string_view materiau, std::string_view label_situation,
                         std::string_view label_etat_limite) {
  const auto* situation =
      dynamic_cast<const KVO_SITUATION_BETON_EC*>(&KVO_GET_PT_SITUATION_MATERIAU(materiau, label_situation));
  if (situation == nullptr) return HUGE_NON_RENSEIGNE<double>;
  const double fctm = situation->beton_ec.RESISTANCE_MOYENNE_TRACTION_AGE_ETUDE();
  if (!EST_RENSEIGNE_DOUBLE(fctm)) return HUGE_NON_RENSEIGNE<double>;
  const double coefficient = coefficient_enrobage(*situation, label_etat_limite);
  if (!EST_RENSEIGNE_DOUBLE(coefficient)) return HUGE_NON_RENSEIGNE<double>;
  return coefficient * fctm;
}

// The initial modulus (MPa) of the law of the zone's material for the limit
// state: the slope of its compressed branch at zero strain.
double module_initial_zone(std::int32_t numero_section_sc2, std::int32_t numero_zone,
                           std::int32_t numero_etat_limite_sc2) {
  SC2_STATUT statut;
  std::int32_t materiau = 0;
  SC2_LIRE_NUM_MATERIAU(numero_section_sc2, numero_zone, materiau, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NUM_MATERIAU");
  double module = 0.0;
  SC2_YOUNG_MATERIAU(materiau, numero_etat_limite_sc2, DEFORMATION_MODULE, module, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_YOUNG_MATERIAU");
  return module;
}

}  // namespace

bool KVO_JUSTIFIER_ZONE_ENROBAGE_PRECONTRAINTE(std::string_view nom_section, std::string_view nom_cable,
                                               std::int32_t numero_section_sc2, std::int32_t numero_zone_cable_sc2,
                                               std::int32_t numero_etat_limite_sc2, std::string_view label_situation,
                                               std::string_view label_etat_limite,
                                               const std::array<double, 3>& deform_section, bool& justifie) {
  const Enrobage e = enrobage_du_cable(nom_section, nom_cable);
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(e.rayon), cas_impossible(":  ", "00"));
  KVO_ASSERT(e.beton != nullptr, cas_impossible(":  ", "1"));
  KVO_ASSERT(EST_RENSEIGNE_CHAINE(e.materiau), cas_impossible(":  ", "2"));
  const std::int32_t numero_beton = e.beton->GET_NUMERO_ZONE_SC2();
  if (KVO_TYPE_MATERIAU(e.materiau) != BETON_PRECONTRAINT) return false;
  const double sigma_limite = contrainte_limite(e.materiau, label_situation, label_etat_limite);
  if (!EST_RENSEIGNE_DOUBLE(sigma_limite)) return false;

  SC2_STATUT statut;
  std::int32_t nombre_points = 0;
  SC2_LIRE_NBRE_PTS_ZONE(numero_section_sc2, numero_zone_cable_sc2, nombre_points, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_PTS_ZONE");
  KVO_ASSERT(nombre_points == 1, std::string(" ").append(cas_impossible(" : ", "4")));
  std::array<std::int32_t, 1> liste_points{0};
  SC2_LIRE_LISTE_PTS_ZONE(numero_section_sc2, numero_zone_cable_sc2, liste_points, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_PTS_ZONE");
  double y_cable = 0.0;
  double z_cable = 0.0;
  SC2_LIRE_POINT(numero_section_sc2, liste_points[0], y_cable, z_cable, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_POINT");

  // The serviceability laws of concrete carry no tension: a point in tension
  // would read 0 there and pass a limit of 0 (decompression) unseen. It is
  // compared, and shown, with the stress of the uncracked concrete: the
  // law's initial modulus times its strain.
  const double module_non_fissure =
      module_initial_zone(numero_section_sc2, numero_beton, numero_etat_limite_sc2);
  const double pi = 2.0 * std::acos(0.0);
  for (std::int32_t i = 1; i <= NOMBRE_POINTS_CERCLE; ++i) {
    const double theta = (2.0 * i) * pi / 10.0;
    const double y = y_cable + e.rayon * std::cos(theta);
    const double z = z_cable + e.rayon * std::sin(theta);
    double eps_plan = 0.0;
    double eps = 0.0;
    double eps_autre = 0.0;
    SC2_DEFORMATION_POINT_ZONE(numero_section_sc2, numero_beton, y, z, deform_section, eps_plan, eps, eps_autre,
                               statut);
    KVO_VERIFIER_STATUT(statut, "SC2_DEFORMATION_POINT_ZONE");
    // A circle point may lie beyond the law's bounds (outside the section):
    // its stress is still compared, and the run goes on.
    double sigma =
        chapitre::contrainte_point(numero_section_sc2, numero_beton, numero_etat_limite_sc2, eps, true).sigma;
    if (eps < 0.0 && sigma >= 0.0) sigma = module_non_fissure * eps;
    if (!(sigma_limite > sigma)) continue;
    UTL_02_ECRIRE_PUCE("Contrainte limite depassee en y:" + texte(y) + " z:" + texte(z));
    UTL_02_DEBUT_PUCE();
    UTL_02_ECRIRE_PUCE("Valeur contrainte        :" + texte(sigma));
    UTL_02_ECRIRE_PUCE("Valeur contrainte limite :" + texte(sigma_limite));
    UTL_02_FIN_PUCE();
    justifie = false;
  }
  return true;
}

}  // namespace kvo
