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
// read against its place as written. The section as written is the section
// the words describe (a point from its Y and Z, a circle from its centre and
// diameter, a line of bars from its ends), each point of the section as read
// carried to it. A printed figure is said only where its value as read and
// its value as written differ by more than the noise of its computation.
// Each message names the word, the value as written, the value as read (or
// the expression) and the remedy: the value written with D; the notes carry
// every warning beside the section or set it concerns.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// A coordinate of a section whose value as written differs from the value
// read: the word (Y, Z_CE, ...), the value read and the value as written.
struct CoordonneeEcrite {
  std::string mot;
  double lue = 0.0;
  double ecrite = 0.0;
};

// Keeps, under the section's name, its coordinates that single precision
// changed (the section's earlier list is forgotten; none kept when none
// changed).
void noter_coordonnees_ecrites(std::string_view nom_section, const std::vector<NombreLu>& coordonnees);
// The coordinates of the section that single precision changed; empty when
// none did.
const std::vector<CoordonneeEcrite>& coordonnees_ecrites(std::string_view nom_section);
// A point of a section: its number (the engine's) and its coordinates.
struct PointSection {
  std::int32_t numero = 0;
  double y = 0.0;
  double z = 0.0;
};

// The points of the section as written: each point of the section as read
// (numbers in the order made) carried to the place its words give, as
// written. A point takes the Y and Z read just before it; the points of a
// circle or an arc its centre as written and its radius scaled by the
// diameter as written; those of a line of bars their place between the
// ends as written; a mirror image the image of its point. Any other point
// (a typed shape, whose lengths single precision changes by 6E-8 of
// themselves) stays as read.
std::vector<PointSection> points_comme_ecrits(const std::vector<NombreLu>& nombres,
                                              const std::vector<PointSection>& points);

// The box of points: its extent (the larger side, m) and its middle.
struct EtendueSection {
  double etendue = 0.0;
  double y_milieu = 0.0;
  double z_milieu = 0.0;
};
EtendueSection etendue_points(const std::vector<PointSection>& points);

// A section as read and as written: the box of each, its points as
// written where they differ from those read, and, for each axis, the
// coordinate whose rounding moves the section most along it (named by the
// messages of the place of the section).
struct SectionEcrite {
  EtendueSection lue;
  EtendueSection ecrite;
  std::vector<PointSection> deplaces;  // by number; their place as written
  std::vector<PointSection> lus;       // the same points as read
  std::optional<NombreLu> mot_y, mot_z;
  bool deplacee() const { return !deplaces.empty(); }
  // Whether single precision moved a point by more than its own rounding of
  // the section's extent (one unit in the last place of a float of it,
  // FLT_EPSILON of it): a section drawn about the origin without D moves by
  // half a unit of its coordinates at most and is, to single precision,
  // the section written.
  bool deplacee_au_dela_de_son_arrondi() const;
};

// Keeps, under the section's name, its box and its points as read and as
// written, from the numbers of the section (in the order read) and its
// points as read.
void noter_section_ecrite(std::string_view nom_section, const std::vector<NombreLu>& nombres,
                          const std::vector<PointSection>& points);
// The section as written, none for a section never noted.
const SectionEcrite* section_ecrite(std::string_view nom_section);
// The place as written of the section's point of that number, none when
// single precision did not move it.
std::optional<std::array<double, 2>> point_ecrit(const SectionEcrite& section, std::int32_t numero);
// The place as written of the section's point that is read at (y, z), none
// when single precision moved no point read there.
std::optional<std::array<double, 2>> point_ecrit_en(const SectionEcrite& section, double y, double z);

// A characteristic as the note prints it, computed on the values read and
// on the values as written.
// With the values, the two figures differ only where the values differ by
// more than kBruitCalcul of the figure's scale: the section's extent for a
// position (a name with "cdg" or starting "Centre"), one radian for an
// angle (the section's lever turns with it), the figure's own size
// otherwise. Without them, the printed figures are read back.
struct CaracteristiqueImprimee {
  std::string nom;          // as the note names it ("Inertie y (m4)")
  std::string imprimee;     // printed, from the values read
  std::string sur_ecrites;  // printed the same way, from the values as written
  std::optional<double> lue = std::nullopt;     // its value from the values read
  std::optional<double> ecrite = std::nullopt;  // its value from the values as written
};

// The section whose figures are compared from now on (its extent is the
// scale of its positions) until the object goes.
class ComparaisonSection {
 public:
  explicit ComparaisonSection(std::string_view nom_section);
  ~ComparaisonSection();
  ComparaisonSection(const ComparaisonSection&) = delete;
  ComparaisonSection& operator=(const ComparaisonSection&) = delete;

 private:
  std::string precedente_;
};

// The warning of a printed characteristic that the values as written would
// print otherwise, without its "ATTENTION :" (empty when both print alike
// or differ within the noise): the object (" Section S, caracteristiques
// brutes"), the characteristic, both values and the remedy, naming the
// coordinate changed most (along the axis of a position).
std::string message_caracteristique(std::string_view objet, const CaracteristiqueImprimee& caracteristique,
                                    const std::vector<CoordonneeEcrite>& ecrites);
// Warns on the console and in the error file of each printed characteristic
// that the values as written would print otherwise, and returns the texts
// the notes write beside it ("ATTENTION : ..."), in the same order.
std::vector<std::string> avertir_caracteristiques(std::string_view objet,
                                                  const std::vector<CaracteristiqueImprimee>& caracteristiques,
                                                  const std::vector<CoordonneeEcrite>& ecrites);

// The box of a complete section's points as read, kept under the
// section's name for its loadings.
void noter_etendue_section(std::string_view nom_section, const EtendueSection& etendue);
std::optional<EtendueSection> etendue_section(std::string_view nom_section);

// An effort at its section: its forces (MN) and its moments (MN.m).
struct EffortPorte {
  std::vector<double> forces;
  std::vector<double> moments;
};
// How a block carries an effort to its section from the numbers it read.
using Porteur = std::function<EffortPorte(const std::vector<double>& nombres)>;

// Weighs an effort carried to its section: carried from the numbers read
// and from the numbers as written (or as far as single precision may put
// them), it is warned of when the two differ by more than
// kEcartAvertissement of it (the size of an effort: its moments and its
// forces times the section's extent, m). The warning names the number that
// changes it most and the object it belongs to (objets, one per number: the
// effort for its components, the set's frame for the frame's numbers, the
// section for its place), once per object, word and value; named by
// nommes[i] where given (the word that moved the section's place). Beyond
// kEcartRefus of it, when every change is known, it is a command error.
void controler_effort_porte(const std::vector<NombreLu>& nombres, const std::vector<std::string>& objets,
                            const Porteur& porter, double etendue, bool& erreur,
                            const std::vector<std::optional<NombreLu>>& nommes = {});

// The numbers that carry an effort to the section: the place of the section
// as read and as written (its box's middle), named by the word that moved
// it most; none when single precision did not move the section.
std::vector<NombreLu> place_section(const SectionEcrite& section, std::vector<std::optional<NombreLu>>& nommes);

// The load frame of a set (its Y, Z and ANGL as read), kept under the
// section's and the set's names for its calculations; none for a set
// without a frame read.
void noter_repere_ecrit(std::string_view nom_section, std::string_view nom_sollicitations,
                        const std::array<NombreLu, 3>& repere);
std::optional<std::array<NombreLu, 3>> repere_ecrit(std::string_view nom_section, std::string_view nom_sollicitations);

// Whether an effort carried to its section changes with the rounding of its
// numbers by more than single precision's own rounding of it: more than one
// unit in the last place of a float (FLT_EPSILON) of its size, the size as
// controler_effort_porte weighs it. An effort written without D at the
// place it is given changes by half a unit at most and does not.
bool effort_porte_change(const std::vector<NombreLu>& nombres, const Porteur& porter, double etendue);

// An effort handed to a calculation, as written.
struct EffortEcrit {
  std::array<double, 3> valeurs{0.0, 0.0, 0.0};
  bool change = false;
};
// An effort of a set as kept: its entry (from 1), its title and its type
// without trailing blanks, its N, My and Mz in the set's frame as read and
// as written (change: its own rounding, its components' and the set's
// frame's, changes the effort carried to the section, effort_porte_change).
struct EffortGarde {
  std::int32_t entree = 0;
  std::string titre;
  std::string type;
  std::array<double, 3> lu{0.0, 0.0, 0.0};
  EffortEcrit ecrit;
};
// Keeps an effort of a set under the section's and the set's names.
void noter_effort_ecrit(std::string_view nom_section, std::string_view nom_sollicitations, EffortGarde effort);
// The effort kept for the set's entry under that title (without trailing
// blanks), none where none is kept.
const EffortGarde* effort_garde(std::string_view nom_section, std::string_view nom_sollicitations,
                                std::int32_t entree, std::string_view titre);
// Whether the set keeps an effort that its rounding changes at the section
// (change above).
bool efforts_changes(std::string_view nom_section, std::string_view nom_sollicitations);
// The effort handed to a calculation, as written: an effort kept for the set
// that it equals, or equals times one factor (a factored effort), taken as
// written times that factor; none where no effort kept matches (an effort
// whose values single precision keeps, a sum of several efforts).
std::optional<EffortEcrit> effort_ecrit(std::string_view nom_section, std::string_view nom_sollicitations,
                                        const std::array<double, 3>& effort);

// A real as the messages write it, as data write it: fixed point with the
// fewest decimals that give the value back ("-0.075"), an exponent only for
// a value below 1E-4 or from 1E+15.
std::string texte_reel(double valeur);
// The remedy: the value written with D ("999999.85D0", "-0.075D0").
std::string texte_reel_d(double valeur);

}  // namespace kvo
