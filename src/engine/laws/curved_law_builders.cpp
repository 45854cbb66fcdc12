/*
 * Builds curved stress-strain laws for a material and a limit state, each one as a list of
 * interval starts in ascending strain and a table whose column j holds the polynomial used from
 * start j. The parabola-rectangle pieces are exact, while the degree n, Sargin and strand curves
 * are sampled at chosen nodes and replaced by cubics. Each entry point clears the error stack and
 * checks its arguments, directly or through the local helper it calls. The law is then created,
 * and its strain bounds are set last because they apply to a law that must already exist. A failed
 * check or creation goes to ERR_TRAITER and returns before the bounds are set.
 */
#include "engine/laws/curved_law_builders.h"
#include "engine/store/routine_names.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "core/channel.h"
#include "engine/laws/law.h"
#include "engine/laws/law_interface.h"
#include "engine/numeric/spline.h"

namespace kvo {

namespace {

// Range of the exponent of the parabola of degree n (both ends accepted).
constexpr double EXPOSANT_MIN = 1.4;
constexpr double EXPOSANT_MAX = 2.0;
// Stress tolerance of the search of the strain where a degree n law reaches
// its stress limit.
const double TOLERANCE_LIMITE = double(1e-10f);

// The peak strain must be positive, since the builders divide by it or scale their nodes with it.
// An ultimate strain equal to the peak is accepted.
bool LOC_DEFORMATIONS_ORDONNEES(double epsilon_pic, double epsilon_ultime) {
  return epsilon_pic > 0.0 && !(epsilon_pic > epsilon_ultime);
}

// The polynomial of one law piece (powers of the strain) at a strain.
double LOC_VALEUR(const GBD_LOI_COEFFS& coeffs, std::int32_t j, double epsilon) {
  double s = 0.0;
  // Horner's scheme from the highest power down, so a cubic a0..a3 is computed as ((a3·e + a2)·e +
  // a1)·e + a0.
  for (std::int32_t k = coeffs.degre(); k >= 0; --k) s = s * epsilon + coeffs(k, j);
  return s;
}

// The coefficients c0..c3 of the cubic through four points of distinct
// abscissae.
std::array<double, 4> LOC_COEFFS_CUBIQUE(std::span<const double> x, std::span<const double> y) {
  const double x0 = x[0], x1 = x[1], x2 = x[2], x3 = x[3];
  const double y0 = y[0], y1 = y[1], y2 = y[2], y3 = y[3];
  // Lagrange form with y0 subtracted from every ordinate, which removes the term of the first
  // point. e, f and g are the shares of the other three points over the common denominator d, and
  // f enters with a minus sign because x2 - x3 is negative when the abscissae ascend. Two equal
  // abscissae would make d zero.
  const double e = (y1 - y0) * (x2 - x0) * (x3 - x0) * (x3 - x2);
  const double f = (y2 - y0) * (x3 - x0) * (x1 - x0) * (x3 - x1);
  const double g = (y3 - y0) * (x1 - x0) * (x2 - x0) * (x2 - x1);
  const double d = (x1 - x0) * (x2 - x0) * (x3 - x0) * (x2 - x1) * (x3 - x1) * (x3 - x2);
  const double c3 = (e - f + g) / d;
  const double c2 = -(e * (x0 + x2 + x3) - f * (x0 + x1 + x3) + g * (x0 + x1 + x2)) / d;
  // With the cubic and square terms taken off, the remainder is a straight line, so the first two
  // points are enough to give c1 and c0.
  const double u1 = y1 - (c3 * x1 + c2) * x1 * x1;
  const double u0 = y0 - (c3 * x0 + c2) * x0 * x0;
  const double c1 = (u1 - u0) / (x1 - x0);
  const double c0 = (u0 * x1 - u1 * x0) / (x1 - x0);
  return {c0, c1, c2, c3};
}

// Writes four rows, so the table must have been made with at least four. The parabola-rectangle
// tables have three and are filled term by term.
void LOC_COLONNE(GBD_LOI_COEFFS& coeffs, std::int32_t j, const std::array<double, 4>& c) {
  for (std::int32_t k = 0; k < 4; ++k) coeffs(k, j) = c[static_cast<std::size_t>(k)];
}

// Creates the parabola-rectangle law, with its tension branch E_t.e from
// -f_ct/E_t when one is given.
void LOC_CREER_PARABOLE_RECTANGLE(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c2,
                                  std::optional<std::array<double, 2>> traction, SC2_STATUT& statut) {
  // The parabola a1·e + a2·e² reaches f at epsilon_c2 with zero slope, so it meets the plateau
  // without a kink. With f = 20 and epsilon_c2 = 0.002, a1 = 20000 and a2 = -5000000, which gives
  // 20 - 5 = 15 at a strain of 0.001.
  const double a1 = 2.0 * f / epsilon_c2;
  const double a2 = -(f / (epsilon_c2 * epsilon_c2));
  if (!traction) {
    const std::array<double, 3> debuts = {-1.0, 0.0, epsilon_c2};
    // Column 0 is not written, so the zero stress in tension relies on the table starting at zero.
    GBD_LOI_COEFFS coeffs(3, 3);
    coeffs(1, 1) = a1;
    coeffs(2, 1) = a2;
    coeffs(0, 2) = f;
    SC2_CREER_LOI(num_materiau, num_etat_lim, debuts, coeffs, statut);
    return;
  }
  const double f_ct = (*traction)[0];
  const double e_t = (*traction)[1];
  // The first interval, one cracking strain wide, carries zero stress below the tension branch.
  // With f_ct = 2 and e_t = 20000 the starts are -0.0002, -0.0001, 0 and epsilon_c2. Both values
  // must be positive for the starts to ascend.
  const std::array<double, 4> debuts = {-2.0 * f_ct / e_t, -f_ct / e_t, 0.0, epsilon_c2};
  GBD_LOI_COEFFS coeffs(3, 4);
  coeffs(1, 1) = e_t;
  coeffs(1, 2) = a1;
  coeffs(2, 2) = a2;
  coeffs(0, 3) = f;
  SC2_CREER_LOI(num_materiau, num_etat_lim, debuts, coeffs, statut);
}

// The strain of the rising branch where the parabola reaches sigma_lim,
// ec2.(1 - sqrt(1 - sigma_lim/f)).
double LOC_DEFORMATION_LIMITE_PARABOLE(double f, double epsilon_c2, double sigma_lim) {
  const double a1 = 2.0 * f / epsilon_c2;
  const double a2 = -(f / (epsilon_c2 * epsilon_c2));
  // Since a2 is negative, the plus sign picks the smaller root, the one on the rising branch. For
  // f = 20, epsilon_c2 = 0.002 and sigma_lim = 15, the square root is 10000 and the result (-20000
  // + 10000) / -10000000 = 0.001. A limit above f would make the radicand negative, so the caller
  // asks only below f.
  return (-a1 + std::sqrt(a1 * a1 + 4.0 * a2 * sigma_lim)) / (2.0 * a2);
}

// The parabola-rectangle laws with a stress limit, with or without tension
// branch.
void LOC_PARABOLE_RECTANGLE_AVEC_BORNES(std::int32_t num_materiau, std::int32_t num_etat_lim, double f,
                                        double epsilon_c2, double epsilon_cu2, bool avec_limite, double sigma_lim,
                                        std::optional<std::array<double, 2>> traction, SC2_STATUT& statut) {
  statut = {};
  // Written as !(f > 0) so that a NaN is refused too. The limit must not be negative even when
  // avec_limite is false.
  if (!(f > 0.0) || sigma_lim < 0.0 || (traction && !((*traction)[0] > 0.0))) {
    statut = {ERR_CONTRAINTE, 0};
  } else if (traction && !((*traction)[1] > 0.0 && std::isfinite((*traction)[1]))) {
    // The tension branch needs a positive finite modulus: with none its
    // start -2 f_ct / E_t would not be a strain.
    statut = {ERR_MODULE, 0};
  } else if (!LOC_DEFORMATIONS_ORDONNEES(epsilon_c2, epsilon_cu2)) {
    statut = {ERR_DEF_LOI, 0};
  } else {
    LOC_CREER_PARABOLE_RECTANGLE(num_materiau, num_etat_lim, f, epsilon_c2, traction, statut);
  }
  if (statut.code != 0) {
    ERR_TRAITER(routine_name::SC2_LOI_Parabole_Rectangle_avec_bornes, statut);
    return;
  }
  // A limit at or above f is never exceeded by the law, so the ultimate strain stays the upper
  // bound.
  const double haute =
      avec_limite && sigma_lim < f ? LOC_DEFORMATION_LIMITE_PARABOLE(f, epsilon_c2, sigma_lim) : epsilon_cu2;
  // With a tension branch, the lower bound is the strain where the stress reaches -f_ct, so the
  // zero interval below it lies outside the bounds.
  const std::optional<double> basse =
      traction ? std::optional<double>(-(*traction)[0] / (*traction)[1]) : std::nullopt;
  SC2_FIXER_BORNES_LOI(num_materiau, num_etat_lim, basse, haute, statut);
}

// The form selects three things in LOC_CREER_DEGRE_N: the second node (0.2 or 0.5 of epsilon_c2),
// the slope at the origin (free or imposed) and the way the spline coefficients are obtained.
enum class FormeDegreN { PARABOLE, EC2 };

// Checks of the degree n laws; the parabola variants write a console line when
// the strains are out of order.
bool LOC_VERIFIER_DEGRE_N(double n, double f, double epsilon_c2, double epsilon_cu2, bool message,
                          SC2_STATUT& statut) {
  statut = {};
  if (!(f > 0.0)) {
    statut = {ERR_CONTRAINTE, 0};
  } else if (!(n >= EXPOSANT_MIN && n <= EXPOSANT_MAX)) {
    statut = {ERR_DEGRE_LOI, 0};
  } else if (!LOC_DEFORMATIONS_ORDONNEES(epsilon_c2, epsilon_cu2)) {
    statut = {ERR_DEF_LOI, 0};
    if (message) console().list({"erreur def loi "});
  }
  return statut.code == 0;
}

// Columns 1 to N-1 of the law's coefficients from the Hermite spline through
// the N nodes (x, y) with the given slopes (SPLINE_PENTE_LIBRE where free):
// piece k on column k as a polynomial of the strain. With `developper`, the
// piece's local coefficients are expanded about its start instead of being
// asked for in the strain itself.
template <std::size_t N>
void LOC_COLONNES_SPLINE(const std::array<double, N>& x, const std::array<double, N>& y,
                         const std::array<double, N>& pentes, bool developper, GBD_LOI_COEFFS& coeffs) {
  SPLINE spline;
  std::int32_t code = 0;
  SPLINE_DEFINIR(spline, x, y, pentes, code);
  for (std::int32_t k = 1; k < static_cast<std::int32_t>(N); ++k) {
    // Spline piece k starts at node x[k - 1], which the callers also store as interval start k.
    // Column 0 belongs to the tension side and is left alone.
    std::array<double, 4> a{};
    if (!developper) {
      SPLINE_COEFFICIENTS_ABS(spline, k, a, code);
      LOC_COLONNE(coeffs, k, a);
    } else {
      SPLINE_COEFFICIENTS(spline, k, a, code);
      const double h = x[static_cast<std::size_t>(k - 1)];
      // Expands a0 + a1·(e - h) + a2·(e - h)² + a3·(e - h)³ into powers of e, the form the law
      // table holds. For example, a2 = 1 alone with h = 2 gives 4 - 4e + e².
      LOC_COLONNE(coeffs, k,
                  {a[0] - a[1] * h + a[2] * h * h - a[3] * h * h * h, a[1] - 2.0 * a[2] * h + 3.0 * a[3] * h * h,
                   a[2] - 3.0 * a[3] * h, a[3]});
    }
  }
  SPLINE_VIDER(spline);
}

// Creates the law of degree n: zero in tension, three spline pieces through
// four points of f.[1 - (1 - e/ec2)^n], then the plateau f. The interval
// starts and coefficients are left in `debuts` and `coeffs`.
void LOC_CREER_DEGRE_N(std::int32_t num_materiau, std::int32_t num_etat_lim, double n, double f, double epsilon_c2,
                       FormeDegreN forme, std::array<double, 5>& debuts, GBD_LOI_COEFFS& coeffs,
                       SC2_STATUT& statut) {
  const std::array<double, 4> r =
      forme == FormeDegreN::PARABOLE ? std::array<double, 4>{0.0, 0.2, 0.9, 1.0} : std::array<double, 4>{0.0, 0.5, 0.9, 1.0};
  std::array<double, 4> x{};
  std::array<double, 4> y{};
  // The end nodes give exactly 0 and f, so the spline joins the zero tension side and the plateau
  // without a jump. With n = 2 and f = 20, the nodes at 0.5 and 0.9 give 15 and 19.8.
  for (std::size_t j = 0; j < 4; ++j) {
    x[j] = epsilon_c2 * r[j];
    y[j] = f * (1.0 - std::pow(1.0 - r[j], n));
  }
  // n·f/epsilon_c2 is the exact derivative of the curve at zero strain. The last slope is set to
  // zero so that the spline runs into the plateau smoothly.
  const double pente_initiale = forme == FormeDegreN::PARABOLE ? SPLINE_PENTE_LIBRE : n * f / epsilon_c2;
  const std::array<double, 4> pentes = {pente_initiale, SPLINE_PENTE_LIBRE, SPLINE_PENTE_LIBRE, 0.0};
  debuts = {-1.0, x[0], x[1], x[2], x[3]};
  coeffs = GBD_LOI_COEFFS(4, 5);
  coeffs(0, 4) = f;
  LOC_COLONNES_SPLINE(x, y, pentes, forme == FormeDegreN::PARABOLE, coeffs);
  SC2_CREER_LOI(num_materiau, num_etat_lim, debuts, coeffs, statut);
}

// The strain where the degree n law reaches sigma_lim (0 < sigma_lim < f), by
// bisection on the piece that reaches it.
double LOC_DEFORMATION_LIMITE_DEGRE_N(const std::array<double, 5>& debuts, const GBD_LOI_COEFFS& coeffs,
                                      double sigma_lim) {
  // Moves on while the limit exceeds the stress at the end of piece k. With end stresses 0, 15 and
  // 19.8 and a limit of 17, the search stops at k = 2, between the second and third nodes. Any
  // positive limit leaves piece 0, the tension side.
  std::int32_t k = 0;
  while (k < 3 && sigma_lim > LOC_VALEUR(coeffs, k, debuts[static_cast<std::size_t>(k + 1)])) ++k;
  double basse = debuts[static_cast<std::size_t>(k)];
  double haute = debuts[static_cast<std::size_t>(k + 1)];
  // Keeps the limit between the stresses at the two ends, which supposes that the law rises along
  // the piece.
  for (;;) {
    const double milieu = (basse + haute) * 0.5;
    const double v = LOC_VALEUR(coeffs, k, milieu);
    // Neighbouring doubles: the bracket cannot narrow further.
    if (std::fabs(v - sigma_lim) <= TOLERANCE_LIMITE || milieu == basse || milieu == haute) return milieu;
    if (v < sigma_lim) {
      basse = milieu;
    } else {
      haute = milieu;
    }
  }
}

void LOC_DEGRE_N(std::int32_t num_materiau, std::int32_t num_etat_lim, double n, double f, double epsilon_c2,
                 double epsilon_cu2, bool avec_limite, double sigma_lim, FormeDegreN forme, bool message,
                 std::string_view nom, SC2_STATUT& statut) {
  // The limit is read only when avec_limite is set, because the variants without one pass
  // ENGINE_NON_DONNE in its place.
  if (LOC_VERIFIER_DEGRE_N(n, f, epsilon_c2, epsilon_cu2, message, statut) && avec_limite && sigma_lim < 0.0)
    statut = {ERR_CONTRAINTE, 0};
  std::array<double, 5> debuts{};
  GBD_LOI_COEFFS coeffs;
  // The starts and coefficients come back from the creation because the search for the limit
  // strain below works on the same polynomials as the stored law.
  if (statut.code == 0) LOC_CREER_DEGRE_N(num_materiau, num_etat_lim, n, f, epsilon_c2, forme, debuts, coeffs, statut);
  if (statut.code != 0) {
    ERR_TRAITER(nom, statut);
    return;
  }
  double haute = epsilon_cu2;
  // A zero limit is handled apart. The search would stay on the tension piece, where the stress is
  // zero everywhere, and return its first midpoint, -0.5, instead of 0.
  if (avec_limite && sigma_lim < f)
    haute = sigma_lim == 0.0 ? 0.0 : LOC_DEFORMATION_LIMITE_DEGRE_N(debuts, coeffs, sigma_lim);
  SC2_FIXER_BORNES_LOI(num_materiau, num_etat_lim, std::nullopt, haute, statut);
}

}  // namespace

void SC2_LOI_PARABOLE_RECTANGLE(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c2,
                                double epsilon_cu2, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  statut = {};
  if (!(f > 0.0)) {
    statut = {ERR_CONTRAINTE, 0};
  } else if (!LOC_DEFORMATIONS_ORDONNEES(epsilon_c2, epsilon_cu2)) {
    statut = {ERR_DEF_LOI, 0};
  } else {
    LOC_CREER_PARABOLE_RECTANGLE(num_materiau, num_etat_lim, f, epsilon_c2, std::nullopt, statut);
  }
  if (statut.code != 0) {
    ERR_TRAITER(routine_name::SC2_LOI_Parabole_Rectangle, statut);
    return;
  }
  SC2_FIXER_BORNES_LOI(num_materiau, num_etat_lim, std::nullopt, epsilon_cu2, statut);
}

void SC2_LOI_PARABOLE_RECTANGLE_AVEC_BORNES(std::int32_t num_materiau, std::int32_t num_etat_lim, double f,
                                            double epsilon_c2, double epsilon_cu2, bool avec_limite,
                                            double sigma_lim, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  LOC_PARABOLE_RECTANGLE_AVEC_BORNES(num_materiau, num_etat_lim, f, epsilon_c2, epsilon_cu2, avec_limite, sigma_lim,
                                     std::nullopt, statut);
}

// Giving f_ct and e_t adds the tension branch, makes the shared helper check both values, and sets
// a lower strain bound of -f_ct/e_t.
void SC2_LOI_PARABOLE_RECTANGLE_NF_AVEC_BORNES(std::int32_t num_materiau, std::int32_t num_etat_lim, double f,
                                               double epsilon_c2, double epsilon_cu2, bool avec_limite,
                                               double sigma_lim, double f_ct, double e_t, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  LOC_PARABOLE_RECTANGLE_AVEC_BORNES(num_materiau, num_etat_lim, f, epsilon_c2, epsilon_cu2, avec_limite, sigma_lim,
                                     std::array<double, 2>{f_ct, e_t}, statut);
}

void SC2_LOI_PARABOLE_DEGRE_N(std::int32_t num_materiau, std::int32_t num_etat_lim, double n, double f,
                              double epsilon_c2, double epsilon_cu2, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  LOC_DEGRE_N(num_materiau, num_etat_lim, n, f, epsilon_c2, epsilon_cu2, false, ENGINE_NON_DONNE,
              FormeDegreN::PARABOLE, true, routine_name::SC2_LOI_Parabole_Degre_n, statut);
}

void SC2_LOI_PARABOLE_DEGRE_N_AVEC_BORNES(std::int32_t num_materiau, std::int32_t num_etat_lim, double n, double f,
                                          double epsilon_c2, double epsilon_cu2, bool avec_limite, double sigma_lim,
                                          SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  LOC_DEGRE_N(num_materiau, num_etat_lim, n, f, epsilon_c2, epsilon_cu2, avec_limite, sigma_lim,
              FormeDegreN::PARABOLE, true, routine_name::SC2_LOI_Parabole_Degre_n_avec_bornes, statut);
}

// f comes before n here, the reverse of the parabola variants. Both are doubles, so swapped
// arguments compile without a word.
void SC2_LOI_BETON_DEGRE_N_EC2(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double n,
                               double epsilon_c2, double epsilon_cu2, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  LOC_DEGRE_N(num_materiau, num_etat_lim, n, f, epsilon_c2, epsilon_cu2, false, ENGINE_NON_DONNE, FormeDegreN::EC2,
              false, routine_name::SC2_LOI_Beton_Degre_n_EC2, statut);
}

void SC2_LOI_SARGIN(std::int32_t num_materiau, std::int32_t num_etat_lim, double f_c, double epsilon_c1,
                    double epsilon_cu1, double k, double k_prime, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  statut = {};
  if (!(f_c > 0.0)) {
    statut = {ERR_CONTRAINTE, 0};
  } else if (!(k > 0.0)) {
    statut = {ERR_MODULE, 0};
  } else if (!LOC_DEFORMATIONS_ORDONNEES(epsilon_c1, epsilon_cu1)) {
    statut = {ERR_DEF_LOI, 0};
  } else {
    // Nodes are fixed multiples of the peak strain, whatever the ultimate strain, which acts only
    // through the bound set at the end.
    constexpr std::array<double, 13> eta = {0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.5, 1.8, 2.1, 2.6, 3.1, 3.6};
    std::array<double, 13> e{};
    std::array<double, 13> s{};
    for (std::size_t j = 0; j < eta.size(); ++j) {
      const double h = eta[j];
      e[j] = epsilon_c1 * h;
      // At h = 1 the numerator and denominator are both k + k_prime - 1, so the peak stress is f_c
      // whatever k_prime is. With k = 2 and k_prime = 0, h = 0.4 gives 0.64·f_c.
      s[j] = f_c * h * (k + (k_prime - 1.0) * h) / (1.0 + (k - 2.0) * h + k_prime * h * h);
    }
    // Four cubics through nodes 1-4, 4-7, 7-10 and 10-13, sharing their ends.
    std::array<double, 5> debuts = {-1.0, 0.0, 0.0, 0.0, 0.0};
    GBD_LOI_COEFFS coeffs(4, 5);
    for (std::size_t g = 1; g <= 4; ++g) {
      // Each group starts on the last node of the one before, so the stress is continuous, but
      // nothing matches the slopes there. The starts fall at 0, 0.6, 1.2 and 2.1 times epsilon_c1.
      const std::size_t j0 = 3 * (g - 1);
      debuts[g] = e[j0];
      LOC_COLONNE(coeffs, static_cast<std::int32_t>(g),
                  LOC_COEFFS_CUBIQUE(std::span<const double>(e).subspan(j0, 4), std::span<const double>(s).subspan(j0, 4)));
    }
    SC2_CREER_LOI(num_materiau, num_etat_lim, debuts, coeffs, statut);
  }
  if (statut.code != 0) {
    ERR_TRAITER(routine_name::SC2_LOI_Sargin, statut);
    return;
  }
  SC2_FIXER_BORNES_LOI(num_materiau, num_etat_lim, std::nullopt, epsilon_cu1, statut);
}

// Same law and checks as SC2_LOI_SARGIN, to which everything is passed. A failure is therefore
// reported under that routine's name.
void SC2_LOI_SARGIN_BAEL(std::int32_t num_materiau, std::int32_t num_etat_lim, double f_c, double epsilon_c1,
                         double epsilon_cu1, double k, double k_prime, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  SC2_LOI_SARGIN(num_materiau, num_etat_lim, f_c, epsilon_c1, epsilon_cu1, k, k_prime, statut);
}

void SC2_LOI_SARGIN_EC2_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double f_cm, double epsilon_c1,
                            double epsilon_cu1, double k, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  statut = {};
  if (!(f_cm > 0.0)) {
    statut = {ERR_CONTRAINTE, 0};
  } else if (!(k > 0.0)) {
    statut = {ERR_MODULE, 0};
  } else if (!LOC_DEFORMATIONS_ORDONNEES(epsilon_c1, epsilon_cu1)) {
    statut = {ERR_DEF_LOI, 0};
  } else {
    // Nodes chosen by the ratio of the ultimate to the peak strain.
    const double b = epsilon_cu1 / epsilon_c1;
    // A node always falls on the peak, at index pic, and the other nodes are chosen to stay apart
    // when the ultimate strain is close to it. A ratio of 1.6 gives 0, 0.5, 1, 1.3, 1.6 with pic =
    // 2; 1.03 gives 0, 0.5, 0.9, 1, 1.03 with pic = 3. Below 1.001 the curve is sampled only up to
    // the peak.
    std::array<double, 5> eta{};
    std::size_t pic = 0;
    if (b < double(1.001f)) {
      eta = {0.0, 0.5, 0.8, 0.9, 1.0};
      pic = 4;
    } else if (b < double(1.05f)) {
      eta = {0.0, 0.5, 0.9, 1.0, b};
      pic = 3;
    } else {
      eta = {0.0, 0.5, 1.0, (1.0 + b) / 2.0, b};
      pic = 2;
    }
    std::array<double, 5> x{};
    std::array<double, 5> y{};
    std::array<double, 5> pentes{};
    for (std::size_t j = 0; j < 5; ++j) {
      const double h = eta[j];
      x[j] = epsilon_c1 * h;
      y[j] = f_cm * h * (k - h) / (1.0 + (k - 2.0) * h);
      pentes[j] = SPLINE_PENTE_LIBRE;
    }
    // Exact derivative of the curve at zero strain, where the slope relative to h is k·f_cm.
    pentes[0] = k * f_cm / epsilon_c1;
    pentes[pic] = 0.0;
    // The end slope is the exact derivative at h = b. With k = 2 and b = 1.6 it is
    // -1.2·f_cm/epsilon_c1, a falling branch. When the peak is the last node, the zero slope just
    // set must stay.
    if (pic != 4) {
      const double h = (k - 2.0) * b;
      pentes[4] = (f_cm / epsilon_c1) * (1.0 - b) * (k + h) / ((1.0 + h) * (1.0 + h));
    }
    // Only four nodes start an interval. The fifth closes the last spline piece, and no plateau
    // follows it.
    const std::array<double, 5> debuts = {-1.0, x[0], x[1], x[2], x[3]};
    GBD_LOI_COEFFS coeffs(4, 5);
    LOC_COLONNES_SPLINE(x, y, pentes, false, coeffs);
    SC2_CREER_LOI(num_materiau, num_etat_lim, debuts, coeffs, statut);
  }
  if (statut.code != 0) {
    ERR_TRAITER(routine_name::SC2_LOI_Sargin_EC2, statut);
    return;
  }
  SC2_FIXER_BORNES_LOI(num_materiau, num_etat_lim, std::nullopt, epsilon_cu1, statut);
}

void SC2_LOI_TORONS_BPEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f,
                             SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  statut = {};
  if (!(f > 0.0)) {
    statut = {ERR_CONTRAINTE, 0};
  } else if (!(module > 0.0)) {
    statut = {ERR_MODULE, 0};
  } else {
    // The ratios descend so that the strains, negative in tension, ascend as the interval starts
    // must.
    constexpr std::array<double, 10> rho = {1.06, 1.05, 1.03, 1.01, 1.0, 0.98, 0.96, 0.94, 0.92, 0.9};
    std::array<double, 10> e{};
    std::array<double, 10> s{};
    for (std::size_t j = 0; j < rho.size(); ++j) {
      const double ecart = rho[j] - 0.9;
      s[j] = -f * rho[j];
      // Elastic strain plus a fifth-power term that vanishes at 0.9·f. At a ratio of 1.0 the term
      // is 100·0.1⁵ = 0.001, and at 1.06 it is about 0.0105.
      e[j] = -(f * rho[j] / module + 100.0 * (ecart * ecart * ecart * ecart * ecart));
    }
    std::array<double, 4> debuts{};
    GBD_LOI_COEFFS coeffs(4, 4);
    // The three cubics cover the ratios 1.06 to 1.01, 1.01 to 0.96 and 0.96 to 0.9, sharing their
    // end nodes.
    for (std::size_t g = 0; g < 3; ++g) {
      const std::size_t j0 = 3 * g;
      debuts[g] = e[j0];
      LOC_COLONNE(coeffs, static_cast<std::int32_t>(g),
                  LOC_COEFFS_CUBIQUE(std::span<const double>(e).subspan(j0, 4), std::span<const double>(s).subspan(j0, 4)));
    }
    // From the last node on, the straight line through zero.
    debuts[3] = e[9];
    // At the last node the strain is -0.9·f/module, so this line gives -0.9·f there and continues
    // the last cubic without a jump.
    LOC_COLONNE(coeffs, 3, {0.0, module, 0.0, 0.0});
    SC2_CREER_LOI(num_materiau, num_etat_lim, debuts, coeffs, statut);
  }
  if (statut.code != 0) {
    ERR_TRAITER(routine_name::SC2_LOI_Torons_BPEL_ELU, statut);
    return;
  }
  // The bound of -0.01 lies inside the table, since the first node is always below about -0.0105.
  // No upper bound is given, as the straight line carries on into compression.
  SC2_FIXER_BORNES_LOI(num_materiau, num_etat_lim, -0.01, std::nullopt, statut);
}

}  // namespace kvo
