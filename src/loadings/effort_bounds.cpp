/*
 * Tests values against one bound and builds the text that reports a value outside it. A search
 * returns the first offending value with its name, which goes into the message beside a
 * description of the effort or entry concerned. Nothing here raises an error, so acting on the
 * result is left to the caller.
 */
#include "loadings/effort_bounds.h"

#include <cmath>
#include <cstdint>

#include "core/format.h"
#include "core/not_given.h"
#include "core/text.h"
#include "input/data_bounds.h"

namespace kvo {

// The bound itself passes with either sign, while 2e15, an infinity or a NaN does not.
bool valeur_effort_admise(double valeur) { return std::isfinite(valeur) && std::fabs(valeur) <= LIMITE_EFFORT; }

// List order decides which value is named when several fail. The returned name is a view, so its
// characters must outlive the result.
std::optional<ValeurNommee> valeur_hors_limite(std::initializer_list<ValeurNommee> valeurs) {
  for (const ValeurNommee& v : valeurs)
    if (!valeur_effort_admise(v.valeur)) return v;
  return std::nullopt;
}

std::optional<ValeurNommee> composante_hors_limite(double n, double my, double mz) {
  return valeur_hors_limite({{"N", n}, {"MY", my}, {"MZ", mz}});
}

std::string message_hors_limite(std::string_view objet, const ValeurNommee& valeur) {
  // Ten significant digits or more: a value just above the bound does not
  // read as the bound itself.
  return std::string(objet) + " : valeur trop grande ou non finie (" + std::string(valeur.nom) + " = " +
         texte_valeur_bornee(valeur.valeur, LIMITE_EFFORT) + ", limite " +
         std::string(TEXTE_LIMITE_EFFORT) + ")";
}

std::string designation_effort(std::string_view titre, std::string_view type, std::string_view nom_sollicitations,
                               std::string_view label_etat_limite, std::string_view label_situation,
                               std::optional<std::int32_t> phase) {
  std::string texte = "Effort ";
  // A title made only of blanks counts as not given, so the message falls back on the type.
  if (EST_RENSEIGNE_CHAINE(titre) && !text::trim_right(titre).empty()) {
    texte += text::trim_right(titre);
  } else {
    texte += "de type ";
    texte += text::trim_right(type);
  }
  texte += " ";
  texte += designation_sollicitation(nom_sollicitations, label_etat_limite, label_situation, phase);
  return texte;
}

std::string designation_sollicitation(std::string_view nom_sollicitations, std::string_view label_etat_limite,
                                      std::string_view label_situation, std::optional<std::int32_t> phase) {
  std::string texte = "de la sollicitation ";
  texte += text::trim_right(nom_sollicitations);
  texte += " (";
  texte += text::trim_right(label_etat_limite);
  texte += "-";
  texte += text::trim_right(label_situation);
  // Set S1, labels A and B and phase 2 give "de la sollicitation S1 (A-B, phase 2)".
  if (phase) texte += ", phase " + fmt::edit_i(*phase, 0);
  texte += ")";
  return texte;
}

}  // namespace kvo
