// The linear-programme solver of the design optimiser: minimise C·X over the
// unknowns X, free in sign, subject to AA·X <= BB, by a simplex on vertices.
//
// Three stages: a first basis of N independent rows (TROUVER_BASE), a basis
// whose multipliers are all >= 0 (TROUVER_SOMMET, only when needed), then
// dual passes that bring the most violated row into the basis until no row is
// violated. The solver keeps no state: its working storage lives for one call
// and it never touches the engine's error stack; its seven-digit codes are
// its own and reach its callers as codes only.
//
// Two rows exactly opposite, a·X <= b and -a·X <= -b, are the equality
// a·X = b (the design writes its equilibrium equations so): the lower of the
// two enters the first basis before any other row and never leaves it, its
// multiplier free in sign, and the other never enters. Equalities that
// depend on one another are solved as the rows they are written with. A
// direction of X that no row bounds is held at 0 when the cost does not
// change along it; otherwise the rows' rank fails (3110030).
//
// The rows are held by their non-zero entries, and an exchange changes the
// inverse only where the entering row's image and the leaving row's part of
// it are not zero: the design's programmes, whose loadings meet only through
// the areas, are solved in time far below the cube of their size.
//
// Rows are numbered from 1 to M, unknowns and basis positions from 1 to N;
// row number 0 means "no row" and M + 1 the artificial row of TROUVER_SOMMET.
// Matrices are dense and row-major.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kvo {

// Status codes of the solver (SPLX_ERR_MESSAGE gives their texts).
inline constexpr std::int32_t SPLX_ERR_DIMENSIONS =
    3110010;  // call arrays of inconsistent sizes or values
inline constexpr std::int32_t SPLX_ERR_ALLOCATION = 3110020;  // working storage not obtained
inline constexpr std::int32_t SPLX_ERR_RANG = 3110030;        // rows of too low a rank for the cost
inline constexpr std::int32_t SPLX_ERR_VIDE = 3110040;        // the set AA·X <= BB is empty
inline constexpr std::int32_t SPLX_ERR_INFINI = 3110050;      // unbounded, or the set is empty
inline constexpr std::int32_t SPLX_ERR_BOUCLE = 3110060;      // pass or exchange limit exceeded

// The largest number of dual passes of one solve.
inline constexpr std::int32_t SPLX_NB_PASSES_MAX = 100;

// A read-only view of a dense row-major matrix: element (i, j), both from 1,
// is valeurs[(i - 1) * nb_colonnes + j - 1].
struct SPLX_MATRICE {
  std::span<const double> valeurs;
  std::int32_t nb_lignes = 0;
  std::int32_t nb_colonnes = 0;

  double operator()(std::int32_t i, std::int32_t j) const {
    return valeurs[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(nb_colonnes) +
                   static_cast<std::size_t>(j - 1)];
  }
};

// Solves the programme of M = BB.size() rows and N = C.size() unknowns; the
// rows of AA after row M are ignored. On entry I_LIGNE(i) = 1 marks a row
// preferred for the first basis; after success it marks the rows of the
// final basis, which hold with equality at X (N of them, fewer by the
// directions held at 0), and F_OPT is the minimum of C·X. IER: 0; 3110010 (sizes
// inconsistent, N = 0, or an entry of AA, BB or C not finite: X is set to 0 over
// its own length, F_OPT to 0, I_LIGNE is unchanged); 3110020 (X, F_OPT and
// I_LIGNE unchanged); 3110030, 3110040, 3110050 or 3110060 (X = 0, F_OPT = 0).
void SPLX_SOLVE(const SPLX_MATRICE& AA, std::span<const double> BB, std::span<const double> C,
                std::span<double> X, double& F_OPT, std::int32_t& IER,
                std::span<std::int32_t> I_LIGNE);

// SPLX_SOLVE with the limit of its dual passes given (SPLX_NB_PASSES_MAX in a
// run): the pass after the last one allowed ends with 3110060, unless the
// last SPLX_PASSES_SANS_PROGRES passes or more left the objective where it
// was. Such a programme is degenerate (rows tying at the vertex turn the
// exchanges round without end under the pass rule): it goes on under
// Bland's rule (the violated row of lowest number enters, and of the
// positions of least ratio the one holding the row of lowest number leaves),
// which cannot cycle, for at most max(100, 10·M) passes more, after which it
// ends with 3110060. A programme that ends within the limit is solved by the
// pass rule alone, exactly as without the fallback. `anti_cyclage` false
// keeps the pass rule alone throughout (for tests).
void SPLX_SOLVE_LIMITE(const SPLX_MATRICE& AA, std::span<const double> BB,
                       std::span<const double> C, std::span<double> X, double& F_OPT,
                       std::int32_t& IER, std::span<std::int32_t> I_LIGNE,
                       std::int32_t limite_passes, bool anti_cyclage = true);

// The passes without progress at the pass limit that make a programme
// degenerate.
inline constexpr std::int32_t SPLX_PASSES_SANS_PROGRES = 10;

// First basis of the scaled rows A (M x N, N its column count): LGN_BASE(k)
// is the row at position k, U (N x N, row-major) the inverse of the
// transposed basis matrix, I_LIGNE 1 on the basic rows and 0 elsewhere, IER 0.
// A row marked 1 on entry is taken unless an unmarked row offers a pivot more
// than 1000 times larger. Without N independent rows IER is 3110030; the
// rows preferred and never chosen then hold 2.
void TROUVER_BASE(const SPLX_MATRICE& A, std::int32_t M, std::span<std::int32_t> I_LIGNE,
                  std::span<double> U, std::span<std::int32_t> LGN_BASE, std::int32_t& IER);

// The pivot row among the candidates of TROUVER_BASE: DASUM(i) is the pivot
// magnitude of row i, I_LIGNE(i) 2 for a preferred candidate and 0 for an
// ordinary one. Returns the row number, or 0 when no row qualifies.
std::int32_t INT_MEILLEUR_IP(std::span<const double> DASUM, std::span<const std::int32_t> I_LIGNE,
                             std::int32_t M);

// From a basis with a negative multiplier W (-C is the sum of W(p) times the
// row at position p), exchanges rows until every W(p) >= 0, through one
// artificial row. IER: 0; 3110050 when no row can enter (unbounded or empty
// set); 3110060 after more exchanges than the limit, max(100, 10·M) when not
// given, since a degenerate problem can make the exchanges cycle.
void TROUVER_SOMMET(const SPLX_MATRICE& A, std::int32_t M, std::span<std::int32_t> I_LIGNE,
                    std::span<double> U, std::span<std::int32_t> LGN_BASE, std::span<double> W,
                    std::int32_t& IER, std::optional<std::int32_t> limite_echanges = std::nullopt);

// The text of a solver code, followed by " (SPLX_)"; empty for another code.
std::string SPLX_ERR_MESSAGE(std::int32_t code);

}  // namespace kvo
