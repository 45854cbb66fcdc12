// What single precision changes in the numbers of the data.
//
// A real written without D is a single-precision value, as the data
// language defines it: decoded as a 32-bit float, then widened. Far from the
// origin of the data that loses digits of what was written (a coordinate of
// 999999.85 reads 999999.875), and the results would change without a word.
// A value computed from such reals (an expression, a variable) is single
// too: the expression carries, beside its value, the value it has on the
// numbers as written. The kinded reads (typed_reads.h) note each number as
// it is read, with its value as written beside the value read; the section
// notes its coordinates while it is read and, once complete, weighs what
// single precision changed in its shape: each length between two points
// written (a side, a thickness, the distance to a neighbouring point)
// against itself. A rounding that moves every point alike changes no length
// and is not said. Beyond kEcartAvertissement of a length the run warns,
// beyond kEcartRefus it is a data error. The blocks weigh an effort carried
// to its section the same way, against the effort, the section's place as
// read against its place as written: every word whose rounding alone moves
// a length or an effort past its bound is named in the same run. The
// section as written, the set's efforts as written and the rule that
// compares a printed figure with it are the study as written
// (study_as_written.h). Each message names the word, the value as written, the value as read (or
// the expression) and the remedy: the value written with D; the notes carry
// every warning beside the section or set it concerns.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kvo {

// A length of the section, or an effort, changed by more than this part of
// itself is warned of: the notes print five significant digits.
inline constexpr double kEcartAvertissement = 1.0e-5;
// A length of the section changed by more than this part of itself is a
// data error: the section read is no longer the section written.
inline constexpr double kEcartRefus = 1.0e-3;
// The noise of a figure's own computation in double precision, as a part
// of its scale: two figures closer than that are the same figure, whatever
// their printed digits (a tie of the last digit, the noise of a zero).
inline constexpr double kBruitCalcul = 1.0e-6;
// The noise of a figure computed without a search (sums and products of the
// coordinates in double precision), as a part of its scale: single
// precision at 13 m moves a section of a few metres by 1E-07 of itself,
// which no part of kBruitCalcul may hide.
inline constexpr double kBruitCalculDirect = 1.0e-10;

// A number as a kinded read took it.
struct NombreLu {
  std::string mot;       // the word it follows, without trailing blanks
  double lue = 0.0;      // the value the language gives (single precision widened)
  double ecrite = 0.0;   // the value as written (NaN: computed in single precision, not known)
  bool simple = false;   // a real written (or computed) without D
  std::string expression;  // the expression it was computed by, as written; empty for a number written
  bool coordonnee = false;  // read as a coordinate
  // The number of the section's last point when it was read (0 outside a
  // section): the points made after it are made from it.
  std::int32_t points = 0;
  // The value the study as written takes: the value as written where single
  // precision read it and it is known, the value read otherwise.
  double valeur_ecrite() const { return simple && std::isfinite(ecrite) ? ecrite : lue; }
};

// The most single precision moves a value of that size: half the spacing of
// single-precision numbers about it (0 for 0 or a value not finite).
double demi_pas_simple_precision(double valeur);

// The value as written of the current number term (type 1 to 3): the value
// itself for an integer or a double written, the double decoding of the text
// for a real written without D, the value on the numbers as written for a
// value computed from single-precision terms, NaN where that is not known
// (a real of a series).
double valeur_ecrite_terme();

// Notes a number just read: it becomes the last number read and, while a
// section is being read, joins its coordinates when it is one.
// A number whose value as written differs from its value is single,
// whatever its type.
void noter_nombre_lu(std::string_view mot, double lue, double ecrite, bool simple, bool coordonnee);

// Notes the expression just evaluated to one real value, as written: the
// next number read names it when it has that value.
void noter_expression(std::string_view texte, double valeur);

// The last number a kinded read took.
const NombreLu& dernier_nombre_lu();

// The section's numbers are noted from now on (those noted before are
// forgotten), each with the number of the section's last point at the time
// (given by compteur_points, 0 without it).
void ouvrir_releve_coordonnees(std::function<std::int32_t()> compteur_points = {});
// Stops noting and returns every number read, in the order read.
std::vector<NombreLu> fermer_releve_coordonnees();

// What single precision changed in a number: the distance between its value
// read and its value as written, or, when the written value is not known,
// the most it can be (half the spacing of single-precision values there).
double ecart_simple_precision(const NombreLu& nombre);

// Weighs what single precision changed in the section's shape: the points
// written (the Y and Z of one word, Y_CE and Z_CE, ...) and, for each point
// it moved, the change of the vector to every other point against the
// length between them. Beyond kEcartRefus of a length a command error,
// beyond kEcartAvertissement a warning, each naming the section, the word,
// the value as written (or the expression), the value read, the change of
// the length, its fraction, the other point and the remedy; once per word
// and value.
void controler_coordonnees_section(std::string_view nom_section, const std::vector<NombreLu>& coordonnees,
                                   bool& erreur);

// An effort at its section: its forces (MN) and its moments (MN.m).
struct EffortPorte {
  std::vector<double> forces;
  std::vector<double> moments;
};
// How a block carries an effort to its section from the numbers it read.
using Porteur = std::function<EffortPorte(const std::vector<double>& nombres)>;

// A word of the section that moves the section's place by its own
// rounding: the index of the place's number it moves (the Y or the Z of the
// place) and the word as read.
struct MotDePlace {
  std::size_t place = 0;
  NombreLu mot;
};
// Up to this many coordinates of one section are named one by one; more
// are said together, with their count and the general remedy.
inline constexpr std::size_t kMotsNommesUnAUn = 4;

// The words of a section that move its place, as controler_effort_porte
// takes them: none, a list made, or a list made only where the weighing
// names words, as most efforts are not: made for each effort of a large
// set, it would cost more than the weighing itself.
class MotsDePlace {
 public:
  MotsDePlace() = default;
  MotsDePlace(const std::vector<MotDePlace>& mots) : faits_(&mots) {}  // implicit: a list made
  MotsDePlace(std::vector<MotDePlace>&& mots) : faits_ici_(std::move(mots)) {}  // implicit: kept here
  MotsDePlace(std::initializer_list<MotDePlace> mots) : faits_ici_(std::vector<MotDePlace>(mots)) {}
  template <class Faire>
    requires std::is_invocable_r_v<std::vector<MotDePlace>, Faire&>
  MotsDePlace(Faire faire) : faire_(std::move(faire)) {}  // implicit: made when asked

  // The words, made at the first call where they are to be made.
  const std::vector<MotDePlace>& liste() const {
    if (faits_ != nullptr) return *faits_;
    if (!faits_ici_) faits_ici_ = faire_ ? faire_() : std::vector<MotDePlace>{};
    return *faits_ici_;
  }

 private:
  const std::vector<MotDePlace>* faits_ = nullptr;
  std::function<std::vector<MotDePlace>()> faire_;
  mutable std::optional<std::vector<MotDePlace>> faits_ici_;
};

// Weighs an effort carried to its section: carried from the numbers read
// and from the numbers as written (or as far as single precision may put
// them), it is warned of when the two differ by more than
// kEcartAvertissement of it (the size of an effort: its moments and its
// forces times the section's extent, m). Every number whose rounding alone
// (the others as written) moves it past that bound is named, at once, each
// with its object (objets, one per number: the effort for its components,
// the set's frame for the frame's numbers, the section for its place), once
// per object, word and value; the section's place by each word of the
// section that moves it alone past the bound (mots), or, without them, by
// nommes[i] (the word that moved it most). Where no number alone passes
// the bound, the one that moves the effort most is named. More than
// kMotsNommesUnAUn coordinates of one section are said in one line with
// their count: " Section P : 12 coordonnees lues en simple precision (...) ;
// ecrire les coordonnees avec D". Beyond kEcartRefus of it, when every
// change is known, it is a command error.
// Within a set being read (ouvrir_recueil_efforts), a refusal is said at
// once but the set is read on, each of its efforts weighed, so that one run
// names every number to write with D; closing the set returns the refusal.
// A refusal names the change of the effort it passes: the word's own where
// it passes the bound alone, the whole effort's where only all the roundings
// together do.
// How an effort is weighed: plancher, the least size it is weighed against
// (the noise of a component near zero); refus, whether a change past
// kEcartRefus is a command error rather than a warning.
struct PeseeEffort {
  double plancher = 0.0;
  bool refus = true;
};
void controler_effort_porte(const std::vector<NombreLu>& nombres, const std::vector<std::string>& objets,
                            const Porteur& porter, double etendue, bool& erreur,
                            const std::vector<std::optional<NombreLu>>& nommes = {},
                            const MotsDePlace& mots = {}, const PeseeEffort& pesee = {});

// The warnings of one kind said of the items of a set (its efforts'
// components, its efforts compared on the study as written): the first is
// said in full by the caller, the others go to the error file only; their
// count and the largest (its words, its item's title, its remedy) make one
// closing line once the set is done.
class Recueil {
 public:
  // Counts a warning (message) of size taille, keeping, where it is the
  // largest, the words the closing line quotes of it (mots), its item's
  // title and its remedy. Returns whether it is the first, which the caller
  // says in full; any other is written to the error file here.
  bool compter(double taille, const std::string& message, std::string_view mots, std::string_view titre = {},
               std::string_view remede = {});
  std::int32_t nombre() const { return nombre_; }
  const std::string& pire_message() const { return pire_message_; }
  const std::string& pire_titre() const { return pire_titre_; }
  const std::string& remede() const { return remede_; }

 private:
  std::int32_t nombre_ = 0;
  double pire_ = -1.0;
  std::string pire_message_;
  std::string pire_titre_;
  std::string remede_;
};

// The efforts of one set are weighed from now on (ouvrir) until the set is
// read (fermer): of the warnings that name an effort's component, the first
// is said in full, on the console and in the notes, the others in the error
// file only; closing says, when more than one was, one line with their
// count and the largest: " 80 composantes d efforts de S lues en simple
// precision, au plus : Effort G4 ... : N = 0.004 ... (chacune dans le
// fichier d erreurs)".
// Closing returns whether an effort of the set was refused (said when it
// was weighed): the set is then a command error.
void ouvrir_recueil_efforts(std::string_view nom_jeu);
bool fermer_recueil_efforts();

// Whether an effort carried to its section changes with the rounding of its
// numbers by more than single precision's own rounding of it: more than one
// unit in the last place of a float (FLT_EPSILON) of its size, the size as
// controler_effort_porte weighs it. An effort written without D at the
// place it is given changes by half a unit at most and does not.
bool effort_porte_change(const std::vector<NombreLu>& nombres, const Porteur& porter, double etendue);

// After a precision refusal the run reads on only to weigh the rest of the
// study (its sections, its sets' efforts, CISA's efforts), so that one run
// names every number to write with D; it then stops as refused. From
// commencer_pesee_seule on, a refusal is said without the errors' header
// (said once already) and leaves the block's error flag alone, so that the
// block reads and weighs on; pesee_seule() tells a block to compute
// nothing. refus_de_precision() counts the refusals said in the run.
void commencer_pesee_seule();
bool pesee_seule();
std::int32_t refus_de_precision();

// A real as the messages write it, as data write it: fixed point with the
// fewest decimals that give the value back ("-0.075"), an exponent only for
// a value below 1E-4 or from 1E+15.
std::string texte_reel(double valeur);
// The remedy: the value written with D ("999999.85D0", "-0.075D0").
std::string texte_reel_d(double valeur);

}  // namespace kvo
