/*
 * Evaluates a plane curve at the parameter T, filling P with x, y and their slopes with respect to
 * the parameter. The parabolic and cubic variants only choose conditions, values or slopes at
 * given parameters, and hand them to one shared path that solves a small linear system for x and
 * then another for y. The constant and linear variants compute their result directly. Too few
 * points or a refused system turn all four results into NaN instead of stopping the run. T is not
 * compared with the range of TP, so a T outside it extrapolates.
 */
#include "library/interpolation.h"

#include <array>
#include <string_view>

#include "core/channel.h"
#include "library/gauss.h"

namespace kvo {

namespace {

constexpr double NAN_D = std::numeric_limits<double>::quiet_NaN();
// The threshold is absolute, so close parameters are refused as well as equal ones: 0, 1e-6 and
// 2e-6 in a parabola leave a last pivot near 1e-12.
constexpr double SEUIL_PIVOT = 1.0E-10;

// One row of a system: the value (point) or the slope (derivative) of the
// coordinate at the parameter s.
struct Condition {
  bool derivee;
  double s;
};

using Valeurs = std::array<double, 4>;

void LOC_TRACE(std::string_view texte) {
  // An empty text writes no line; variants without a closing trace pass one as their end text.
  if (!texte.empty()) console().list({texte});
}

// Places 0 and 1 are x and y, places 2 and 3 their slopes. All four are set, so nothing from an
// earlier evaluation remains in P.
void LOC_INTROUVABLE(PointCourbe P) { P[0] = P[1] = P[2] = P[3] = NAN_D; }

// A call whose arrays lack the points it reads: its trace lines, and no point.
void LOC_SANS_POINTS(std::string_view debut, std::string_view fin, PointCourbe P) {
  LOC_TRACE(debut);
  LOC_INTROUVABLE(P);
  LOC_TRACE(fin);
}

// True when the point arrays hold the points read and TP the parameters read.
bool LOC_POINTS(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP, std::size_t points,
                std::size_t parametres) {
  return XP.size() >= points && YP.size() >= points && TP.size() >= parametres;
}

// Solves the polynomial of the conditions (degree 2 for 3 conditions, 3 for
// 4) with the given right-hand side, and gives its value and slope at T;
// false when the system has no solution.
bool LOC_POLYNOME(std::span<const Condition> conditions, const Valeurs& v, double T, double& valeur, double& pente) {
  const std::size_t n = conditions.size();
  // The arrays are sized for a cubic, and a parabola uses only their first part. They are rebuilt
  // on every call because the solver destroys the matrix and writes the solution over the
  // right-hand side, so x and y cannot share one system.
  std::array<double, 16> mat{};
  std::array<double, 4> smb{};
  std::array<std::int32_t, 4> pnt{};
  for (std::size_t r = 0; r < n; ++r) {
    const double s = conditions[r].s;
    // Unknowns run from the highest power down to the constant, and a slope row is the derivative
    // of a value row. For a cubic at s = 2 the two rows are (8, 4, 2, 1) and (12, 4, 1, 0).
    const std::array<double, 4> ligne =
        n == 4 ? (conditions[r].derivee ? std::array<double, 4>{3.0 * (s * s), 2.0 * s, 1.0, 0.0}
                                        : std::array<double, 4>{s * s * s, s * s, s, 1.0})
               : (conditions[r].derivee ? std::array<double, 4>{2.0 * s, 1.0, 0.0, 0.0}
                                        : std::array<double, 4>{s * s, s, 1.0, 0.0});
    // The column stride is n, not 4, because the solver takes an n×n matrix stored by columns.
    for (std::size_t c = 0; c < n; ++c) mat[r + c * n] = ligne[c];
    smb[r] = v[r];
  }
  bool refus = false;
  UTI_RESOLVE_GAUSS_D(std::span(mat).first(n * n), std::span(smb).first(n), std::span(pnt).first(n),
                      static_cast<std::int32_t>(n), SEUIL_PIVOT, refus);
  // valeur and pente keep their former contents here; the caller has to replace them.
  if (refus) return false;
  if (n == 4) {
    const auto [a, b, c, d] = smb;
    valeur = a * (T * T * T) + b * (T * T) + c * T + d;
    pente = 3.0 * a * (T * T) + 2.0 * b * T + c;
  } else {
    // Values 0, 1, 4 at parameters 0, 1, 2 give a = 1 and b = c = 0, so T = 3 yields 9 with slope
    // 6.
    const double a = smb[0], b = smb[1], c = smb[2];
    valeur = a * (T * T) + b * T + c;
    pente = 2.0 * a * T + b;
  }
  return true;
}

// The curve of degree 2 or 3 fixed by the conditions: x first, then y, whose
// right-hand side valeurs(true) is read only once x is written into P.
template <class Droite>
void LOC_COURBE(std::string_view debut, std::string_view fin, std::span<const Condition> conditions, Droite valeurs,
                double T, PointCourbe P) {
  LOC_TRACE(debut);
  // A refusal for x skips the solve for y, and a refusal for y also discards the x already stored,
  // so both coordinates are given up together.
  if (!LOC_POLYNOME(conditions, valeurs(false), T, P[0], P[2]) ||
      !LOC_POLYNOME(conditions, valeurs(true), T, P[1], P[3]))
    LOC_INTROUVABLE(P);
  LOC_TRACE(fin);
}

// The slope of the chord from point i to point j (from 0) of the coordinate.
double LOC_CORDE(std::span<const double> V, std::span<const double> TP, std::size_t i, std::size_t j) {
  // The two parameters must differ, since their gap is the divisor.
  return (V[j] - V[i]) / (TP[j] - TP[i]);
}

}  // namespace

// Also the fallback of the linear variant when its two parameters nearly meet. T plays no part,
// hence the zero slopes.
void UTI_INTERPOLATION_CONSTANTE(std::span<const double> XP, std::span<const double> YP, PointCourbe P) {
  if (XP.empty() || YP.empty()) return LOC_INTROUVABLE(P);
  P[0] = XP[0];
  P[1] = YP[0];
  P[2] = 0.0;
  P[3] = 0.0;
}

void UTI_INTERPOLATION_LINEAIRE(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP,
                                double T, PointCourbe P) {
  LOC_TRACE("Interpolation lineaire");
  if (!LOC_POINTS(XP, YP, TP, 2, 2)) return LOC_INTROUVABLE(P);
  // A gap of 0.01 or less, or a NaN one, is not divided by; the result is then the first point
  // with zero slopes.
  if (!(std::abs(TP[1] - TP[0]) > 0.01)) return UTI_INTERPOLATION_CONSTANTE(XP, YP, P);
  const auto droite = [&](std::span<const double> V, double& valeur, double& pente) {
    // With parameters 0 and 2 and coordinates 1 and 5, a is 2 and b is 1, so T = 1 gives 3.
    const double a = (V[1] - V[0]) / (TP[1] - TP[0]);
    const double b = V[0] - a * TP[0];
    valeur = a * T + b;
    pente = a;
  };
  droite(XP, P[0], P[2]);
  droite(YP, P[1], P[3]);
}

void UTI_INTERPOLATION_PAR_ARC_3PT(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP,
                                   double T, PointCourbe P) {
  if (!LOC_POINTS(XP, YP, TP, 3, 3)) return LOC_SANS_POINTS("Debut INTERPO_PARAB_2PT_1TG", "", P);
  const Condition c[] = {{false, TP[0]}, {false, TP[1]}, {false, TP[2]}};
  // The fourth value is filler: the solver path reads only as many values as there are conditions,
  // here three.
  LOC_COURBE("Debut INTERPO_PARAB_2PT_1TG", "", c, [&](bool y) {
    const auto V = y ? YP : XP;
    return Valeurs{V[0], V[1], V[2], 0.0};
  }, T, P);
}

void UTI_INTERPOLATION_PAR_ARC_2PT_1TG(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP,
                                       TangenteCourbe TG, double T, PointCourbe P) {
  if (!LOC_POINTS(XP, YP, TP, 2, 2)) return LOC_SANS_POINTS("Debut INTERPO_PARAB_2PT_1TG", "", P);
  // The third condition is the slope at the first point. It comes from TG[2] for x and TG[3] for
  // y, the places the slopes occupy in P, and is expressed per unit of the parameter.
  const Condition c[] = {{false, TP[0]}, {false, TP[1]}, {true, TP[0]}};
  LOC_COURBE("Debut INTERPO_PARAB_2PT_1TG", "", c, [&](bool y) {
    const auto V = y ? YP : XP;
    return Valeurs{V[0], V[1], y ? TG[3] : TG[2], 0.0};
  }, T, P);
}

void UTI_INTERPOLATION_CUB_ARC_3PT_1TG_O(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP,
                                         double T, PointCourbe P) {
  constexpr std::string_view debut = "Debut INTERPO_CUBARC_3PT_1TG_O ", fin = "Fin INTERPO_CUBARC_3PT_1TG_O";
  if (!LOC_POINTS(XP, YP, TP, 4, 4)) return LOC_SANS_POINTS(debut, fin, P);
  // Point 4 is not a condition of the curve; it only sets the slope at point 3, taken as that of
  // the chord from point 2 to point 4. With parameters 0 to 3 and x = 0, 1, 4, 9 that slope is (9
  // - 1) / 2 = 4.
  const double px = LOC_CORDE(XP, TP, 1, 3), py = LOC_CORDE(YP, TP, 1, 3);
  const Condition c[] = {{false, TP[0]}, {false, TP[1]}, {false, TP[2]}, {true, TP[2]}};
  LOC_COURBE(debut, fin, c, [&](bool y) {
    const auto V = y ? YP : XP;
    return Valeurs{V[0], V[1], V[2], y ? py : px};
  }, T, P);
}

void UTI_INTERPOLATION_CUB_ARC_3PT_1TG_E(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP,
                                         double T, PointCourbe P) {
  constexpr std::string_view debut = "Debut INTERPO_CUBARC_3PT_1TG_E ", fin = "Fin INTERPO_CUBARC_3PT_1TG_E";
  if (!LOC_POINTS(XP, YP, TP, 3, 3)) return LOC_SANS_POINTS(debut, fin, P);
  // The slope at the middle point is that of the chord between its two neighbours, so three points
  // supply all four conditions.
  const double px = LOC_CORDE(XP, TP, 0, 2), py = LOC_CORDE(YP, TP, 0, 2);
  const Condition c[] = {{false, TP[0]}, {false, TP[1]}, {false, TP[2]}, {true, TP[1]}};
  LOC_COURBE(debut, fin, c, [&](bool y) {
    const auto V = y ? YP : XP;
    return Valeurs{V[0], V[1], V[2], y ? py : px};
  }, T, P);
}

void UTI_INTERPOLATION_CUB_ARC_4PT(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP,
                                   double T, PointCourbe P) {
  constexpr std::string_view debut = "Debut INTERPO_CUB_4PT", fin = "Fin INTERPO_CUB_4PT";
  if (!LOC_POINTS(XP, YP, TP, 4, 4)) return LOC_SANS_POINTS(debut, fin, P);
  // Four values and no slope fix the cubic. Two equal parameters would make two rows identical and
  // the system singular.
  const Condition c[] = {{false, TP[0]}, {false, TP[1]}, {false, TP[2]}, {false, TP[3]}};
  LOC_COURBE(debut, fin, c, [&](bool y) {
    const auto V = y ? YP : XP;
    return Valeurs{V[0], V[1], V[2], V[3]};
  }, T, P);
}

void UTI_INTERPOLATION_CUB_ARC_3PT_1TG_EXTR(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP,
                                            TangenteCourbe TG, double T, PointCourbe P) {
  constexpr std::string_view debut = "Debut INTERPO_CUB_3PT_1TG_EXTR";
  if (!LOC_POINTS(XP, YP, TP, 3, 3)) return LOC_SANS_POINTS(debut, "", P);
  // The slope at the first point is imposed by the caller through TG instead of being estimated
  // from a chord.
  const Condition c[] = {{false, TP[0]}, {false, TP[1]}, {false, TP[2]}, {true, TP[0]}};
  LOC_COURBE(debut, "", c, [&](bool y) {
    const auto V = y ? YP : XP;
    return Valeurs{V[0], V[1], V[2], y ? TG[3] : TG[2]};
  }, T, P);
}

void UTI_INTERPOLATION_CUB_ARC_2PT_2TG(std::span<const double> XP, std::span<const double> YP, std::span<const double> TP,
                                       double T, PointCourbe P) {
  constexpr std::string_view debut = "Debut INTERPO_CUB_2PT_2TG";
  if (!LOC_POINTS(XP, YP, TP, 4, 4)) return LOC_SANS_POINTS(debut, "", P);
  // The curve joins points 2 and 3, while points 1 and 4 only serve the chords. When the window of
  // four points moves on by one, the chord from 2 to 4 becomes the new chord from 1 to 3, so
  // neighbouring pieces share their slope at the common point.
  const double px2 = LOC_CORDE(XP, TP, 0, 2), py2 = LOC_CORDE(YP, TP, 0, 2);
  const double px3 = LOC_CORDE(XP, TP, 1, 3), py3 = LOC_CORDE(YP, TP, 1, 3);
  // For parameters 0 to 3 and x = 0, 1, 4, 9 the imposed slopes are 2 and 4, and T = 1.5 gives x =
  // 2.25 with slope 3.
  const Condition c[] = {{false, TP[1]}, {true, TP[1]}, {false, TP[2]}, {true, TP[2]}};
  LOC_COURBE(debut, "", c, [&](bool y) {
    const auto V = y ? YP : XP;
    return Valeurs{V[1], y ? py2 : px2, V[2], y ? py3 : px3};
  }, T, P);
}

}  // namespace kvo
