// The check of a law's arguments before the engine builds it: the builders'
// own refusal conditions, met by data, become one command error naming the
// law and its situation instead of an engine stop. Shared by the material
// kinds.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

namespace kvo {

class LawArgumentCheck {
 public:
  // A stress that is positive and finite.
  LawArgumentCheck& stress(double f);
  // An ultimate stress not below the elastic limit.
  LawArgumentCheck& ultimate_stress(double f_elastique, double f_ultime);
  // A modulus that is positive and finite.
  LawArgumentCheck& modulus(double e);
  // A curve exponent within [1.4, 2].
  LawArgumentCheck& degree(double n);
  // Point strains strictly increasing.
  LawArgumentCheck& increasing_strains(std::initializer_list<double> strains);
  LawArgumentCheck& increasing_strains(std::span<const double> strains);
  // A peak strain within (0, ultimate strain].
  LawArgumentCheck& peak_strain(double pic, double rupture);
  // A lower strain bound below the upper one.
  LawArgumentCheck& increasing_bounds(double basse, double haute);

  // True when every check passed; otherwise the command error " Loi " +
  // limit-state label + " de la situation " + situation label + " : " + the
  // first fault, both labels without their trailing blanks, and the flag set.
  bool accepted(std::string_view label_etat_limite, std::string_view label_situation, bool& erreur) const;

 private:
  LawArgumentCheck& fault_if(bool refused, std::string_view raison);
  std::string_view raison_;
};

// The curve exponent as the law builders take it: a degree written 1.4 (or
// 2) without D, which single precision reads 1.39999998, is the end of the
// range met, handed over as 1.4.
double degre_loi(double n);

}  // namespace kvo
