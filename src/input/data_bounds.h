// The bounds of the numbers the blocks read from the data.
//
// Every number of a block (a length, a coordinate, a diameter, an angle, a
// strength, a modulus, a strain, a coefficient, a count) is checked against
// the bound of its kind as it is read, so that nothing the computations
// cannot hold reaches them: a value too large would overflow once squared or
// multiplied, a denormal or a strength near zero would turn into an infinite
// ratio. A value beyond the bound is a command error naming the keyword, in
// the form of the bound of the efforts (loadings/effort_bounds.h).
// docs/behaviour.md gives the table with the reason of each bound.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvo {

// The kinds of numbers the data give; order of kBornesDonnees.
enum class Grandeur : int {
  coordonnee,       // m: point, centre, frame origin, discretisation step
  dimension,        // m: width, height, thickness, radius of a shape
  millimetre,       // mm: bar and duct diameter, cover, distance of layers, wall, crack
  aire_mm2,         // mm2: area of a cable
  angle,            // degrees
  contrainte,       // MPa: strength, stress, prestress tension
  module,           // MPa: modulus of elasticity
  deformation,      // strain (no unit)
  coefficient,      // factor, fraction, ratio, degree of a law (no unit)
  coefficient_loi,  // MPa per power of the strain: a user's stress polynomial
  comptage,         // number of points, bars, layers, bars per group; first number
  effort,           // MN, MN.m: a component of an effort, a load factor
  pourcentage,      // %: relative humidity
};

// The bound of a kind: a value is admitted when it is finite, at most
// maximum in absolute value and, unless it is 0, at least minimum in
// absolute value. The texts are those of the messages.
struct BorneDonnee {
  Grandeur grandeur;
  double minimum;
  double maximum;
  std::string_view texte_minimum;
  std::string_view texte_maximum;
};

// The bound of the kind.
const BorneDonnee& borne_donnee(Grandeur grandeur);

// Whether the value is admitted by the bound of its kind.
bool valeur_donnee_admise(double valeur, Grandeur grandeur);

// Checks a value read after the keyword: nothing when it is admitted,
// otherwise the command error
// " Attribut MOT : valeur trop grande ou non finie (MOT = v, limite L)" or
// " Attribut MOT : valeur trop petite (MOT inferieur au minimum M)" (the
// value itself, a denormal perhaps, is not written: the notes never show a
// number of that order).
// True when admitted.
// The object of the message is " Attribut MOT" unless one is given (an
// effort names itself).
bool controler_donnee(std::string_view mot, double valeur, Grandeur grandeur, bool& erreur,
                      std::string_view objet = {});

// The one comparison of a datum with a limit as written: negative below it,
// positive above it, 0 when it meets it. A datum that single precision
// holds meets a limit whose single-precision value it equals: 1.4 written
// without D reads 1.39999998, which is the limit 1.4 met, while 1.3999
// written without D, or 1.39999999D0, lies below it. A value not a number
// meets every limit (the bound of its kind refuses it).
int comparer_a_limite(double donnee, double limite);
// Whether a datum lies below (above) a limit, by that comparison.
bool donnee_sous(double donnee, double limite);
bool donnee_au_dessus(double donnee, double limite);

// The fields whose own range is narrower than the bound of their kind;
// order of kPlagesChamps, which gives each its range.
enum class Champ : int {
  humidite,             // HUMI of a concrete, %
  humidite_bhp,         // HUMI of a high-performance concrete, %
  rayon_moyen,          // RAYO of a concrete, m
  resistance_beton,     // FCK, MPa
  resistance_acier,     // FYK, FY, FU, FP01, FPK, MPa
  ponderation_lois,     // POND of a concrete's situation
  degre_elu,            // DEGR ELU PARA LOI of a concrete's situation
  degre_loi,            // degree of a parabola-rectangle law
  ouverture_fissure,    // FREQ, QUAS of a steel's crack widths, mm
  diametre,             // DIAM of bars and ducts, mm
  diametre_gaine,       // DIAM of ducts, mm
  aire_cable,           // AIRE of a cable, mm2
  enrobage,             // ENRO of a layer of bars, mm
  deviation,            // DEVI of a designed zone, degrees
  longueur_forme,       // a length of a typed shape, m
  devers,               // DEVE of a box girder, %
  injection,            // INJE of a cable's tension: rho
  ponderation_favorable,    // FAVO of an effort's factors
  ponderation_defavorable,  // DEFA of an effort's factors
};

// The range of a field: a datum is within it when it meets or lies above
// minimum (above only, when the minimum is not admitted) and meets or lies
// below maximum (below only, when the maximum is not admitted), each limit
// met as written (comparer_a_limite). An infinite limit is no limit.
struct PlageChamp {
  Champ champ;
  Grandeur grandeur;
  double minimum;
  bool minimum_admis;
  double maximum;
  bool maximum_admis;
};

// The range of the field.
const PlageChamp& plage_champ(Champ champ);

// Where a datum lies against its field's range. A value not a number lies
// within it: the bound of the kind refuses it with its own message.
enum class Ecart { sous, dans, au_dessus };
Ecart ecart_plage(double donnee, Champ champ);
inline bool dans_plage(double donnee, Champ champ) { return ecart_plage(donnee, champ) == Ecart::dans; }
// The datum, or the end of its field's range it meets as written: what a
// computation that holds the range in double precision is handed.
double donnee_dans_plage(double donnee, Champ champ);

// The same for a count: 2147483647 written in the data is a count like any
// other, refused beyond the bound, never taken for a value not given.
bool controler_comptage(std::string_view mot, std::int32_t valeur, bool& erreur);

// The same for a count whose place has a bound of its own, below the
// largest count: " Attribut MOT : valeur trop grande (MOT = n, limite M)".
bool controler_comptage(std::string_view mot, std::int32_t valeur, std::int32_t maximum, bool& erreur);

// The most passes DIME ITER may ask of the design of a prestressed or phased
// set: each pass is a whole design of the set, and a set whose steel still
// changes after that many passes will not settle (the default is 51).
inline constexpr std::int32_t kPassesDimensionnementMaximum = 1000;

// A value as the bound messages write it: Ew.10 (0.1000000000E+16), with
// more digits when ten would put it on the other side of the bound than the
// value itself (a value just above a bound never reads as the bound), the
// exponent always after its letter E.
std::string texte_valeur_bornee(double valeur, double borne);

}  // namespace kvo
