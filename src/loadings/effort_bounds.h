// The bound of the values handed to the section computations: an effort
// component (MN, MN.m), a load factor, and each factored or combined effort
// that the loadings hand over must be finite and not above LIMITE_EFFORT in
// absolute value.
//
// The computations square and add efforts and their residuals: a component
// beyond about 1.34e154 (the square root of the largest double) makes those
// squares infinite and the verdict meaningless, and a component of 1e300
// overflows as soon as it is factored. 1e15 MN or MN.m lies far above any
// structure and far below that overflow: the sums the calculations make of
// such efforts (G+P+Q, the efforts of the phases added up) and their squares
// still hold in a double.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

inline constexpr double LIMITE_EFFORT = 1.0e15;
// LIMITE_EFFORT as the messages write it.
inline constexpr std::string_view TEXTE_LIMITE_EFFORT = "1E+15";

// A value with the name a message gives it: "N", "MY", "MZ", "DEFA", "FY"...
struct ValeurNommee {
  std::string_view nom;
  double valeur = 0.0;
};

// Whether the value is finite and within [-LIMITE_EFFORT, LIMITE_EFFORT].
bool valeur_effort_admise(double valeur);

// The first of the values that is not admitted, none when all are.
std::optional<ValeurNommee> valeur_hors_limite(std::initializer_list<ValeurNommee> valeurs);

// The first of the components N, MY, MZ (MN, MN.m) that is not admitted.
std::optional<ValeurNommee> composante_hors_limite(double n, double my, double mz);

// The command error of a value not admitted: the object, then
// " : valeur trop grande ou non finie (" + name + " = " + value + ", limite 1E+15)".
std::string message_hors_limite(std::string_view objet, const ValeurNommee& valeur);

// The object of an effort in that message: "Effort " + title (or "de type "
// + type when the title is not given) + " " + designation_sollicitation.
std::string designation_effort(std::string_view titre, std::string_view type, std::string_view nom_sollicitations,
                               std::string_view label_etat_limite, std::string_view label_situation,
                               std::optional<std::int32_t> phase);

// The entry of a set in that message: "de la sollicitation " + set name +
// " (" + limit state + "-" + situation, then ", phase " + number for a
// phased set, + ")"; names without their trailing blanks.
std::string designation_sollicitation(std::string_view nom_sollicitations, std::string_view label_etat_limite,
                                      std::string_view label_situation, std::optional<std::int32_t> phase);

}  // namespace kvo
