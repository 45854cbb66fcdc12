/*
 * Gathers the faults of a law's arguments through chained calls and reports at most one. Each
 * check passes a refusal condition and its reason to fault_if, which returns the object for the
 * next call. Only the first reason is kept, so the order of the checks decides which fault
 * accepted puts in the command error.
 */
#include "materials/law_arguments.h"

#include <cmath>
#include <string>

#include "core/command_errors.h"
#include "core/text.h"
#include "input/data_bounds.h"

namespace kvo {

LawArgumentCheck& LawArgumentCheck::fault_if(bool refused, std::string_view raison) {
  // The reason is held as a view, not copied, so its text must outlive the object; the literals
  // passed here do.
  if (refused && raison_.empty()) raison_ = raison;
  return *this;
}

LawArgumentCheck& LawArgumentCheck::stress(double f) {
  // The test is negated so that NaN, for which f > 0.0 is false, is refused too.
  return fault_if(!(f > 0.0 && std::isfinite(f)), "contrainte <= 0 ou infinie");
}

LawArgumentCheck& LawArgumentCheck::ultimate_stress(double f_elastique, double f_ultime) {
  return fault_if(f_ultime < f_elastique, "contrainte ultime < limite elastique");
}

LawArgumentCheck& LawArgumentCheck::modulus(double e) {
  return fault_if(!(e > 0.0 && std::isfinite(e)), "module <= 0");
}

LawArgumentCheck& LawArgumentCheck::degree(double n) {
  // A degree written 1.4 without D reads 1.39999998: the end of the range
  // met, not passed.
  return fault_if(!std::isfinite(n) || !dans_plage(n, Champ::degre_loi), "degre hors de [1.4 , 2]");
}

double degre_loi(double n) { return donnee_dans_plage(n, Champ::degre_loi); }

LawArgumentCheck& LawArgumentCheck::increasing_strains(std::initializer_list<double> strains) {
  return increasing_strains(std::span<const double>(strains.begin(), strains.size()));
}

LawArgumentCheck& LawArgumentCheck::increasing_strains(std::span<const double> strains) {
  bool croissantes = true;
  const double* precedente = nullptr;
  for (const double& e : strains) {
    // Equal neighbours are refused: 0.0, 0.002, 0.002 fails at the third value. An empty list or a
    // single finite value passes.
    if (!std::isfinite(e) || (precedente != nullptr && !(e > *precedente))) croissantes = false;
    precedente = &e;
  }
  return fault_if(!croissantes, "deformations non croissantes");
}

LawArgumentCheck& LawArgumentCheck::peak_strain(double pic, double rupture) {
  return fault_if(!(pic > 0.0 && pic <= rupture && std::isfinite(pic)), "deformations non croissantes");
}

LawArgumentCheck& LawArgumentCheck::increasing_bounds(double basse, double haute) {
  return fault_if(!(basse < haute), "bornes non croissantes");
}

bool LawArgumentCheck::accepted(std::string_view label_etat_limite, std::string_view label_situation,
                                bool& erreur) const {
  // On success erreur is left as it was, so a flag raised earlier survives.
  if (raison_.empty()) return true;
  KVO_ERREUR_COMMANDE(" Loi " + std::string(text::trim_right(label_etat_limite)) + " de la situation " +
                          std::string(text::trim_right(label_situation)) + " : " + std::string(raison_),
                      erreur);
  return false;
}

}  // namespace kvo
