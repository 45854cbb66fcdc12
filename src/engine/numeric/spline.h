// The Hermite cubic spline: a piecewise cubic curve through n + 1 nodes with a
// continuous slope, each node's slope given, free or set by a straight
// interval. Free slopes make the second derivative continuous inside each run
// of intervals between end nodes, and zero at a free end (natural end).
//
// The concrete law builders fit their curved branches with it. The spline
// reports through seven-digit result codes of its own (0 is success), never
// through the engine's error stack; SPLINE_ERR_MESSAGE gives their texts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kvo {

// Slope conditions of a node (compared exactly): the slope is computed, or the
// interval that ends at the node is straight. Any other value is the slope.
inline constexpr double SPLINE_PENTE_LIBRE = 268435456.0;       // 2^28
inline constexpr double SPLINE_ALIGNEMENT_DROIT = 268435457.0;  // 2^28 + 1

// Result codes.
inline constexpr std::int32_t SPLINE_ERR_DIMENSIONS = 4110010;
inline constexpr std::int32_t SPLINE_ERR_ORDRE = 4110020;
inline constexpr std::int32_t SPLINE_ERR_ALIGNEMENT = 4110030;
inline constexpr std::int32_t SPLINE_ERR_ALLOCATION = 4110040;
inline constexpr std::int32_t SPLINE_ERR_SYSTEME = 4110050;
inline constexpr std::int32_t SPLINE_ERR_NON_INITIALISEE = 4110060;
inline constexpr std::int32_t SPLINE_ERR_INTERVALLE = 4110070;
inline constexpr std::int32_t SPLINE_ERR_EXTREMA = 4110080;
inline constexpr std::int32_t SPLINE_ERR_ESCLAVE = 4110090;

// Width of the text of a result code.
inline constexpr std::size_t SPLINE_LONGUEUR_MESSAGE = 80;

// The spline record: the node abscissae x0..xn and, per interval i = 1..n
// (TAB_COEFFS[i - 1]), the coefficients a0..a3 of its cubic in the local
// variable t = x - x(i-1). Empty when both tables are empty.
struct SPLINE {
  std::vector<double> TAB_X;
  std::vector<std::array<double, 4>> TAB_COEFFS;
};

// Makes the spline empty.
void SPLINE_VIDER(SPLINE& spline);

// Defines the spline through the nodes (tab_x[i], tab_y[i]) with the slope
// conditions tab_yp[i], i = 0..n, n >= 1. Codes: tables of other sizes or a
// single node 4110010; abscissae not in order 4110020 (the first and the last
// interval must be longer than 1e-14, the others at least -1e-14 long, and two
// zero-length intervals may not follow each other); a straight-segment
// condition that cannot hold 4110030; a singular system 4110050. On any
// failure the spline is left empty.
void SPLINE_DEFINIR(SPLINE& spline, std::span<const double> tab_x, std::span<const double> tab_y,
                    std::span<const double> tab_yp, std::int32_t& code);

// The text of a result code, blank-padded to 80 characters: the message
// followed by " (SPLINE_)"; 80 blanks for a code without a message.
void SPLINE_ERR_MESSAGE(std::string& ch, std::int32_t code);

// The number of nodes, 0 for an empty spline.
std::int32_t SPLINE_N_VALEURS(const SPLINE& spline);

// The node abscissae into tab_x (n + 1 entries).
void SPLINE_TAB_X(const SPLINE& spline, std::span<double> tab_x, std::int32_t& code);

// The node ordinates into tab_y (n + 1 entries).
void SPLINE_TAB_Y(const SPLINE& spline, std::span<double> tab_y, std::int32_t& code);

// Value, slope and second derivative at x. Below x0 and above xn the values at
// the end node are returned (no extrapolation). An empty spline leaves them
// unchanged.
void SPLINE_VALEURS(const SPLINE& spline, double x, double& valeur, double& pente, double& derivee_seconde,
                    std::int32_t& code);

// The four coefficients of interval i (1..n) in its local variable
// t = x - x(i-1), into coeffs (4 entries).
void SPLINE_COEFFICIENTS(const SPLINE& spline, std::int32_t i, std::span<double> coeffs, std::int32_t& code);

// The same interval's cubic in powers of x itself.
void SPLINE_COEFFICIENTS_ABS(const SPLINE& spline, std::int32_t i, std::span<double> coeffs, std::int32_t& code);

// The interval i (1..n) of the abscissae tab_x (at least two) that holds x,
// and the local variable t = x - x(i-1): the first interval whose end is not
// below x; below x0 the first interval at t = 0, above xn the last one at its
// end.
void SPLINE_INTERVALLE(std::span<const double> tab_x, double x, std::int32_t& i, double& t);

}  // namespace kvo
