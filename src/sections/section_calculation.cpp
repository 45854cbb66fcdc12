/*
 * Turns a section name and two labels into the engine state and numbers a calculation runs on. The
 * limit state is resolved first, and activation starts only once it is known. Activation and the
 * cable choice then come before the load frame, because a computed frame depends on what is
 * active. The two stopping variants wrap the optional-returning functions and turn an empty result
 * into the end of the run.
 */
#include "sections/section_calculation.h"

#include "core/command_errors.h"
#include "core/text.h"
#include "engine/engine.h"
#include "materials/material_lookups.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"

namespace kvo {

std::optional<std::int32_t> limit_state_of_calculation(std::string_view nom_section,
                                                       std::string_view materiau_principal,
                                                       std::string_view label_situation,
                                                       std::string_view label_etat_limite, std::string_view prefixe,
                                                       bool& erreur) {
  // The test covers the section, whereas the number returned below is read from the principal
  // material alone.
  if (!KVO_EXISTE_ETAT_LIMITE_SITUATION_SECTION(nom_section, label_situation, label_etat_limite)) {
    // Padded labels are trimmed on the right: prefix "X" with "EXPLOITATION_SERVICE" and
    // "MECA_NET" gives "X - EXPLOITATION_SERVICE-MECA_NET: Non defini pour un des materiaux".
    KVO_ERREUR_COMMANDE(std::string(prefixe) + " - " + std::string(text::trim_right(label_situation)) + "-" +
                            std::string(text::trim_right(label_etat_limite)) + ": Non defini pour un des materiaux",
                        erreur);
    return std::nullopt;
  }
  return KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU(materiau_principal, label_situation, label_etat_limite);
}

std::optional<SectionCalculation> prepare_section_calculation(std::string_view nom_section,
                                                              std::string_view label_situation,
                                                              std::string_view label_etat_limite, bool avec_cables,
                                                              std::string_view prefixe, bool& erreur,
                                                              const std::optional<std::array<double, 3>>& repere) {
  SectionCalculation calcul;
  calcul.principal_material = KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION(nom_section);
  const std::optional<std::int32_t> etat = limit_state_of_calculation(
      nom_section, calcul.principal_material, label_situation, label_etat_limite, prefixe, erreur);
  // The callee has already raised the command error, so nothing is added here.
  if (!etat) return std::nullopt;
  calcul.limit_state_number = *etat;
  calcul.section_number = KVO_GET_NUMERO_SC2_SECTION(nom_section);

  KVO_VERIFIER_STATUT({KVO_ACTIVER_SECTION(nom_section), 0}, "KVO_ACTIVER_SECTION");
  // This must follow the activation, which would otherwise switch the cables back on.
  if (!avec_cables) KVO_DESACTIVER_CABLES_SECTION(nom_section);

  SC2_STATUT statut;
  if (repere) {
    calcul.y_g = (*repere)[0];
    calcul.z_g = (*repere)[1];
    calcul.angle = (*repere)[2];
  } else {
    // The engine call requires these three outputs; only the centroid and the angle are kept.
    double aire = 0.0, inertie_1 = 0.0, inertie_2 = 0.0;
    SC2_CARACTERISTIQUES_MECANIQUES(calcul.section_number, ENGINE_ETAT_LIM_MECA, calcul.y_g, calcul.z_g,
                                    calcul.angle, aire, inertie_1, inertie_2, std::array<double, 3>{0.0, 0.0, 0.0},
                                    statut);
    // Checked at once, since the same status variable is passed to the next engine call.
    KVO_VERIFIER_STATUT(statut, "SC2_CARACTERISTIQUES_MECANIQUES");
  }
  // Both branches meet here, so the frame fixed in the engine and the one returned hold the same
  // three values.
  SC2_FIXER_REPERE_SOLLICITATION(calcul.section_number, calcul.y_g, calcul.z_g, calcul.angle, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_FIXER_REPERE_SOLLICITATION");
  return calcul;
}

std::int32_t limit_state_of_calculation_or_stop(std::string_view nom_section, std::string_view materiau_principal,
                                                std::string_view label_situation,
                                                std::string_view label_etat_limite, std::string_view prefixe) {
  bool erreur = false;
  const std::optional<std::int32_t> etat =
      limit_state_of_calculation(nom_section, materiau_principal, label_situation, label_etat_limite, prefixe, erreur);
  // The dereference below relies on this call not returning when the optional is empty.
  if (!etat) KVO_ARRET();
  return *etat;
}

SectionCalculation prepare_section_calculation_or_stop(std::string_view nom_section,
                                                       std::string_view label_situation,
                                                       std::string_view label_etat_limite, bool avec_cables,
                                                       std::string_view prefixe,
                                                       const std::optional<std::array<double, 3>>& repere) {
  bool erreur = false;
  std::optional<SectionCalculation> calcul =
      prepare_section_calculation(nom_section, label_situation, label_etat_limite, avec_cables, prefixe, erreur, repere);
  if (!calcul) KVO_ARRET();
  // The explicit move is needed because the dereferenced optional is not a plain local, so its
  // string would otherwise be copied.
  return std::move(*calcul);
}

}  // namespace kvo
