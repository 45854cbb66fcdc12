// What single precision changes in the numbers of the data.
//
// A real written without D is a single-precision value, as the data
// language defines it: decoded as a 32-bit float, then widened. Far from the
// origin of the data that loses digits of what was written (a coordinate of
// 999999.85 reads 999999.875), and the results would change without a word.
// The kinded reads (typed_reads.h) note each number as it is read, with its
// value as written beside the value read; the section notes its coordinates
// while it is read and, once complete, weighs what single precision moved
// against its own extent: beyond kEcartAvertissement of it the run warns,
// beyond kEcartRefus it is a data error. The loadings weigh an effort
// carried to its section the same way. Each message names the word, the
// value as read and the remedy: the value written with D.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// A point moved, or an effort changed, by more than this part of the
// section's extent (of the effort) is warned of: the notes print five
// significant digits.
inline constexpr double kEcartAvertissement = 1.0e-5;
// A point moved by more than this part of the section's extent is a data
// error: the section read is no longer the section written.
inline constexpr double kEcartRefus = 1.0e-3;

// A number as a kinded read took it.
struct NombreLu {
  std::string mot;       // the word it follows, without trailing blanks
  double lue = 0.0;      // the value the language gives (single precision widened)
  double ecrite = 0.0;   // the value as written (NaN: computed in single precision, not known)
  bool simple = false;   // a real written (or computed) without D
};

// The value as written of the current number term (type 1 to 3): the value
// itself for an integer or a double, the double decoding of the text for a
// real written without D, NaN for a real computed in single precision.
double valeur_ecrite_terme();

// Notes a number just read: it becomes the last number read and, while a
// section is being read, joins its coordinates when it is one.
void noter_nombre_lu(std::string_view mot, double lue, double ecrite, bool simple, bool coordonnee);

// The last number a kinded read took.
const NombreLu& dernier_nombre_lu();

// The section's coordinates are noted from now on (those noted before are
// forgotten).
void ouvrir_releve_coordonnees();
// Stops noting and returns the coordinates written without D that single
// precision changed, or whose written value is not known.
std::vector<NombreLu> fermer_releve_coordonnees();

// What single precision changed in a number: the distance between its value
// read and its value as written, or, when the written value is not known,
// the most it can be (half the spacing of single-precision values there).
double ecart_simple_precision(const NombreLu& nombre);

// Weighs each coordinate against the extent of its section (m): beyond
// kEcartRefus of it a command error, beyond kEcartAvertissement a warning,
// each naming the section, the word, the value as written, the value read
// and the remedy.
void controler_coordonnees_section(std::string_view nom_section, const std::vector<NombreLu>& coordonnees,
                                   double etendue, bool& erreur);

// The box of a complete section's points: its extent (the larger side, m)
// and its middle, kept under the section's name for its loadings.
struct EtendueSection {
  double etendue = 0.0;
  double y_milieu = 0.0;
  double z_milieu = 0.0;
};
void noter_etendue_section(std::string_view nom_section, const EtendueSection& etendue);
std::optional<EtendueSection> etendue_section(std::string_view nom_section);

// The warning of an effort carried to its section that single precision
// changed by more than kEcartAvertissement of it: the object names the
// effort, the number is the component or frame coordinate that weighs most,
// the change is relative to the effort.
void avertir_effort_simple_precision(std::string_view objet, const NombreLu& nombre, double ecart_relatif);

// A real as the messages write it: the fewest significant digits that give
// the value back.
std::string texte_reel(double valeur);
// The remedy: the value written with D ("999999.85D0").
std::string texte_reel_d(double valeur);

}  // namespace kvo
