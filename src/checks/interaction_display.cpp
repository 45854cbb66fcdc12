/*
 * Builds a diagram request from a justification's calculation record, has it computed into a
 * value, and passes that value to the writer only when there is one.
 */
#include "checks/interaction_display.h"

#include "checks/calculation_record.h"
#include "core/command_errors.h"

namespace kvo {

void KVO_AFFICHER_INTERACTIONS(const CalculEntree& calcul,
                               std::optional<std::span<const KVO_EFFORT>> efforts_1,
                               std::optional<std::span<const KVO_EFFORT>> efforts_2,
                               std::optional<std::span<const double>> tensions,
                               std::optional<std::span<const std::int32_t>> zones_cables,
                               std::optional<bool> precontrainte_iso_incluse) {
  const DemandeDiagramme demande{calcul.nom_section,
                                 calcul.numero_section,
                                 calcul.charge.LABEL_SITUATION,
                                 calcul.charge.LABEL_ETAT_LIMITE,
                                 calcul.charge.numero_etat_limite,
                                 calcul.options.interaction};
  // Absent tensions or zones become empty spans, which add up to a zero prestress. The effort
  // lists stay optional because their absence has a meaning of its own: no first list means no
  // legend, no second list no prestress calculation.
  const std::optional<DiagrammeInteraction> diagramme = calculer_diagramme_interaction(
      demande, {efforts_1, efforts_2, tensions.value_or(std::span<const double>{}),
                zones_cables.value_or(std::span<const std::int32_t>{}), precontrainte_iso_incluse});
  // The computation has already reported the empty diagram on the console, so the note gets
  // nothing, not even a title.
  if (!diagramme) return;
  // The command error of a drawing that cannot be written stops the
  // justification once the note's tables are written.
  bool erreur_dessin = false;
  ecrire_diagramme_interaction(*diagramme, erreur_dessin);
  if (erreur_dessin) KVO_ARRET();
}

}  // namespace kvo
