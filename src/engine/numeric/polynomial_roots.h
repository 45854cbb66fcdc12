// Real roots of polynomials of degree up to 5, with their multiplicities, and
// the small polynomial services they rest on.
//
// A polynomial is a table of coefficients from degree 0 upward: poly[k] is the
// coefficient of x^k. The closed forms give the roots of degrees 1 to 3; the
// extrema (roots of the derivative) reveal the multiple roots of degrees 4
// and 5, the rest comes from a resolvent cubic, a bisection and divisions by
// the roots already known. Simple roots of degree 3 and above are polished by
// a damped Newton step. Nothing here touches the engine's error stack and no
// call allocates memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kvo {

// Count returned for a polynomial that is zero everywhere.
inline constexpr std::int32_t RAC_NB_RACS_INFINI = -15000;
// Status codes of the root finder (its own, never on the engine's stack).
inline constexpr std::int32_t RAC_ERR_DEGRE = 15000;      // degree above 5
inline constexpr std::int32_t RAC_ERR_DIMENSION = 15100;  // empty polynomial or tables too short
// Highest degree the root finder solves.
inline constexpr std::int32_t RAC_DEGRE_MAX = 5;

// The real roots of `poly` (degree = last non-zero coefficient, compared
// exactly with zero), kept when they pass the optional filters: at least
// `borne_inf`, at most `borne_sup` (both ends included), and of odd
// multiplicity when `impaires` is true. Degrees 4 and 5 are sorted; degrees 1
// to 3 come out ascending. `nb_racs` is the count (RAC_NB_RACS_INFINI for the
// zero polynomial), `racs` the roots followed by zeros, `rangs_racs` (when
// given) their multiplicities followed by zeros, `statut` (when given) 0,
// RAC_ERR_DEGRE or RAC_ERR_DIMENSION. On a failure no root is returned.
void RAC_CHERCHER(std::span<const double> poly, std::int32_t& nb_racs, std::span<double> racs,
                  std::optional<std::span<std::int32_t>> rangs_racs = std::nullopt,
                  std::optional<double> borne_inf = std::nullopt, std::optional<double> borne_sup = std::nullopt,
                  std::optional<bool> impaires = std::nullopt, std::int32_t* statut = nullptr);

// The value of the polynomial at x (Horner's scheme).
double GEN_VALEUR_POLY(std::span<const double> poly, double x);

// The value of the polynomial at each point of `x`, into `y` (same length);
// each equals GEN_VALEUR_POLY at that point bit for bit.
void GEN_VALEURS_POLY(std::span<const double> poly, std::span<const double> x, std::span<double> y);

// The derivative of a polynomial of degree n (n + 1 coefficients) into
// `derivee`, which holds n coefficients (none for a constant).
void RAC_POLY_DERIVEE(std::span<const double> poly, std::span<double> derivee);

// The real cube root of x.
double INT_RAC_3(double x);

}  // namespace kvo
