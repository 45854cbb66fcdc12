#include "engine/optimiser/simplex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

namespace kvo {

namespace {

// Feasibility and pivot tolerance: the single-precision 1.1 times 1e-10, held
// as a double (not the double nearest 1.1e-10).
constexpr double EPS_F = 1.1000000238418579e-10;
// A component of an entering row below this magnitude counts as 0.
constexpr double EPS_0 = 1.0e-10;

// Element i (from 1) of a vector.
template <class T>
T& E(std::span<T> v, std::int32_t i) {
  return v[static_cast<std::size_t>(i - 1)];
}

// A square row-major matrix of order n, elements from (1, 1).
struct CARREE {
  std::span<double> v;
  std::int32_t n;
  double& operator()(std::int32_t i, std::int32_t j) const {
    return v[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) +
             static_cast<std::size_t>(j - 1)];
  }
};

// The working storage of one solve; the searches borrow the vectors of
// length M and N in turn, each with its own meaning.
struct TRAVAIL {
  std::vector<double> A, B, U;
  std::vector<std::int32_t> LGN_BASE;
  std::vector<double> W, ECART, V, Y;

  TRAVAIL(std::int32_t m, std::int32_t n) {
    const auto M = static_cast<std::size_t>(m);
    const auto N = static_cast<std::size_t>(n);
    A.resize(M * N);
    B.resize(M);
    U.resize(N * N);
    LGN_BASE.resize(N);
    W.resize(N);
    ECART.resize(M);
    V.resize(N);
    Y.resize(N);
  }
};

// V(p) = U(p, :)·A(k, :): row k of A seen from the current basis.
void LOC_IMAGE(const SPLX_MATRICE& A, CARREE U, std::int32_t k, std::span<double> V) {
  for (std::int32_t p = 1; p <= U.n; ++p) {
    double s = 0.0;
    for (std::int32_t j = 1; j <= U.n; ++j) s += U(p, j) * A(k, j);
    E(V, p) = s;
  }
}

// Components of magnitude below EPS_0 count as 0.
void LOC_ANNULER_PETITS(std::span<double> V) {
  for (double& v : V)
    if (std::fabs(v) < EPS_0) v = 0.0;
}

// The non-basic row of largest ECART; the lowest row wins a tie.
std::int32_t LOC_LIGNE_MAX(std::span<const double> ECART, std::span<const std::int32_t> I_LIGNE,
                           std::int32_t M) {
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= M; ++i) {
    if (E(I_LIGNE, i) != 0) continue;
    if (k == 0 || E(ECART, i) > E(ECART, k)) k = i;
  }
  return k;
}

// Leaving test: among the positions with V(p) > 0, the smallest ratio
// Y(p) = W(p)/V(p), the lowest position on a tie; 0 when no V(p) is positive.
std::int32_t LOC_POSITION_SORTANTE(std::span<const double> W, std::span<const double> V,
                                   std::span<double> Y) {
  std::int32_t q = 0;
  for (std::int32_t p = 1; p <= static_cast<std::int32_t>(V.size()); ++p) {
    if (!(E(V, p) > 0.0)) continue;
    E(Y, p) = E(W, p) / E(V, p);
    if (q == 0 || E(Y, p) < E(Y, q)) q = p;
  }
  return q;
}

// Bland's rule for the dual passes, used once a run of passes makes no
// progress: the violated non-basic row of lowest number enters.
std::int32_t LOC_LIGNE_VIOLEE_PREMIERE(std::span<const double> ECART, std::span<const std::int32_t> I_LIGNE,
                                       std::int32_t M) {
  for (std::int32_t i = 1; i <= M; ++i)
    if (E(I_LIGNE, i) == 0 && E(ECART, i) > EPS_F) return i;
  return 0;
}

// Bland's leaving test: among the positions of the smallest ratio, the one
// holding the row of lowest number; 0 when no V(p) is positive.
std::int32_t LOC_POSITION_SORTANTE_BLAND(std::span<const double> W, std::span<const double> V,
                                         std::span<double> Y, std::span<const std::int32_t> LGN_BASE) {
  std::int32_t q = 0;
  for (std::int32_t p = 1; p <= static_cast<std::int32_t>(V.size()); ++p) {
    if (!(E(V, p) > 0.0)) continue;
    E(Y, p) = E(W, p) / E(V, p);
    if (q == 0 || E(Y, p) < E(Y, q) || (E(Y, p) == E(Y, q) && E(LGN_BASE, p) < E(LGN_BASE, q))) q = p;
  }
  return q;
}

// W(p) = W(p) - t·V(p), then W(s) = t; what rounding leaves below 0 is 0.
void LOC_MAJ_MULTIPLICATEURS(std::span<double> W, std::span<const double> V, std::int32_t s,
                             double t) {
  for (std::size_t p = 0; p < W.size(); ++p) W[p] = W[p] - t * V[p];
  E(W, s) = t;
  for (double& w : W)
    if (w < 0.0) w = 0.0;
}

// The basis row at position s is replaced by the row whose image is V: the
// inverse is updated in place with the pivot V(s).
void LOC_ECHANGER(CARREE U, std::span<const double> V, std::int32_t s) {
  const double pivot = E(V, s);
  for (std::int32_t j = 1; j <= U.n; ++j) {
    const double x = U(s, j) / pivot;
    for (std::int32_t i = 1; i <= U.n; ++i) U(i, j) = U(i, j) - x * E(V, i);
    U(s, j) = x;
  }
}

void LOC_TROUVER_BASE(const SPLX_MATRICE& A, std::int32_t M, std::span<std::int32_t> I_LIGNE,
                      CARREE U, std::span<std::int32_t> LGN_BASE, std::int32_t& IER,
                      std::span<double> DASUM, std::span<double> V) {
  const std::int32_t N = A.nb_colonnes;
  for (std::int32_t i = 1; i <= M; ++i) E(I_LIGNE, i) = E(I_LIGNE, i) == 1 ? 2 : 0;
  IER = 0;

  for (std::int32_t i = 1; i <= M; ++i) E(DASUM, i) = std::fabs(A(i, 1));
  std::int32_t ip = INT_MEILLEUR_IP(DASUM, I_LIGNE, M);
  if (ip == 0) {
    IER = SPLX_ERR_RANG;
    return;
  }
  const double c = A(ip, 1);
  E(LGN_BASE, 1) = ip;
  E(I_LIGNE, ip) = 1;
  for (std::int32_t i = 1; i <= N; ++i) U(i, 1) = -(A(ip, i) / c);
  U(1, 1) = 1.0 / c;

  for (std::int32_t k = 2; k <= N; ++k) {
    // Each candidate measured against direction k of the partial basis.
    for (std::int32_t i = 1; i <= M; ++i) {
      if (E(I_LIGNE, i) == 1) continue;
      double r = 0.0;
      for (std::int32_t j = 1; j <= k - 1; ++j) r += U(k, j) * A(i, j);
      r += A(i, k);
      E(DASUM, i) = std::fabs(r);
    }
    ip = INT_MEILLEUR_IP(DASUM, I_LIGNE, M);
    if (ip == 0) {
      IER = SPLX_ERR_RANG;
      break;
    }
    E(LGN_BASE, k) = ip;
    E(I_LIGNE, ip) = 1;
    for (std::int32_t i = 1; i <= N; ++i) {
      double s = 0.0;
      for (std::int32_t j = 1; j <= k - 1; ++j) s += U(i, j) * A(ip, j);
      E(V, i) = s;
    }
    for (std::int32_t i = k; i <= N; ++i) E(V, i) += A(ip, i);
    const double p = E(V, k);
    for (std::int32_t j = 1; j <= k - 1; ++j) {
      const double x = U(k, j) / p;
      for (std::int32_t i = 1; i <= N; ++i) U(i, j) = U(i, j) - x * E(V, i);
      U(k, j) = x;
    }
    for (std::int32_t i = 1; i <= N; ++i) U(i, k) = -(E(V, i) / p);
    U(k, k) = 1.0 / p;
  }

  if (IER == 0)
    for (std::int32_t i = 1; i <= M; ++i)
      if (E(I_LIGNE, i) == 2) E(I_LIGNE, i) = 0;
}

void LOC_TROUVER_SOMMET(const SPLX_MATRICE& A, std::int32_t M, std::span<std::int32_t> I_LIGNE,
                        CARREE U, std::span<std::int32_t> LGN_BASE, std::span<double> W,
                        std::int32_t& IER, std::int32_t limite_echanges, std::span<double> ECART,
                        std::span<double> V, std::span<double> Y) {
  const std::int32_t N = U.n;
  // The artificial row takes the position of the largest |W|.
  std::int32_t k0 = 1;
  for (std::int32_t i = 2; i <= N; ++i)
    if (std::fabs(E(W, i)) > std::fabs(E(W, k0))) k0 = i;
  for (std::int32_t i = 1; i <= N; ++i) E(V, i) = i == k0 ? E(W, i) : E(W, i) - 1.0;
  E(I_LIGNE, E(LGN_BASE, k0)) = 0;
  E(LGN_BASE, k0) = M + 1;
  LOC_ECHANGER(U, V, k0);
  for (double& w : W) w = 1.0;

  for (std::int32_t echanges = 1;; ++echanges) {
    if (echanges > limite_echanges) {
      IER = SPLX_ERR_BOUCLE;
      return;
    }
    // Rate of each non-basic row along the artificial direction.
    for (std::int32_t i = 1; i <= M; ++i) {
      if (E(I_LIGNE, i) != 0) continue;
      double s = 0.0;
      for (std::int32_t l = 1; l <= N; ++l) s += U(k0, l) * A(i, l);
      E(ECART, i) = s;
    }
    const std::int32_t ie = LOC_LIGNE_MAX(ECART, I_LIGNE, M);
    const double g = ie == 0 ? 0.0 : E(ECART, ie);
    if (ie == 0 || !(g >= EPS_F)) {
      IER = SPLX_ERR_INFINI;
      return;
    }
    LOC_IMAGE(A, U, ie, V);
    LOC_ANNULER_PETITS(V);
    double t = E(W, k0) / g;
    std::int32_t s = LOC_POSITION_SORTANTE(W, V, Y);
    if (s != 0 && E(Y, s) < t) {
      t = E(Y, s);
    } else {
      s = k0;  // the artificial row wins every tie
    }
    LOC_MAJ_MULTIPLICATEURS(W, V, s, t);
    LOC_ECHANGER(U, V, s);
    if (s == k0) {
      E(LGN_BASE, k0) = ie;
      E(I_LIGNE, ie) = 1;
      IER = 0;
      return;
    }
    E(I_LIGNE, E(LGN_BASE, s)) = 0;
    E(LGN_BASE, s) = ie;
    E(I_LIGNE, ie) = 1;
  }
}

// The least relative change of the objective that counts as progress (far
// below what the design's areas are given to).
constexpr double PROGRES_RELATIF = 1.0e-12;

bool LOC_PROGRES(double avant, double apres) {
  return avant - apres > PROGRES_RELATIF * std::max(std::fabs(avant), std::fabs(apres));
}

// The exchange limit of the dual-feasible search: max(100, 10·M).
std::int32_t LOC_LIMITE_ECHANGES(std::int32_t M) {
  const std::int64_t limite = std::max<std::int64_t>(100, 10 * static_cast<std::int64_t>(M));
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(limite, std::numeric_limits<std::int32_t>::max()));
}

// The call is refused before any work: inconsistent sizes, no unknown, or a
// value that would make every comparison of the method false.
bool LOC_APPEL_CORRECT(const SPLX_MATRICE& AA, std::span<const double> BB,
                       std::span<const double> C, std::span<const double> X,
                       std::span<const std::int32_t> I_LIGNE) {
  const std::size_t M = BB.size();
  const std::size_t N = C.size();
  if (N == 0 || M < N || M > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return false;
  if (AA.nb_lignes < 0 || static_cast<std::size_t>(AA.nb_lignes) < M) return false;
  if (AA.nb_colonnes < 0 || static_cast<std::size_t>(AA.nb_colonnes) != N) return false;
  if (AA.valeurs.size() / N < static_cast<std::size_t>(AA.nb_lignes)) return false;
  if (X.size() != N || I_LIGNE.size() != M) return false;
  const auto fini = [](double v) { return std::isfinite(v); };
  return std::all_of(AA.valeurs.begin(), AA.valeurs.begin() + static_cast<std::ptrdiff_t>(M * N),
                     fini) &&
         std::all_of(BB.begin(), BB.end(), fini) && std::all_of(C.begin(), C.end(), fini);
}

void LOC_SOLUTION_NULLE(std::span<double> X, double& F_OPT) {
  std::fill(X.begin(), X.end(), 0.0);
  F_OPT = 0.0;
}

// Rows divided by their length. A row of zeros holds 0 <= BB(i): it is kept
// as 0 <= 0 when that holds and as 0 <= -1 (never met) otherwise. False when
// a length overflows.
bool LOC_MISE_A_L_ECHELLE(const SPLX_MATRICE& AA, std::span<const double> BB, TRAVAIL& t) {
  const std::int32_t M = static_cast<std::int32_t>(BB.size());
  const std::int32_t N = AA.nb_colonnes;
  for (std::int32_t i = 1; i <= M; ++i) {
    double somme = 0.0;
    for (std::int32_t j = 1; j <= N; ++j) somme += AA(i, j) * AA(i, j);
    const double s = std::sqrt(somme);
    if (!std::isfinite(s)) return false;
    double* ligne = t.A.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(N);
    if (s > 0.0) {
      for (std::int32_t j = 1; j <= N; ++j) ligne[j - 1] = AA(i, j) / s;
      t.B[static_cast<std::size_t>(i - 1)] = E(BB, i) / s;
    } else {
      std::fill(ligne, ligne + N, 0.0);
      t.B[static_cast<std::size_t>(i - 1)] = E(BB, i) >= 0.0 ? 0.0 : -1.0;
    }
  }
  return true;
}

}  // namespace

void SPLX_SOLVE(const SPLX_MATRICE& AA, std::span<const double> BB, std::span<const double> C,
                std::span<double> X, double& F_OPT, std::int32_t& IER,
                std::span<std::int32_t> I_LIGNE) {
  SPLX_SOLVE_LIMITE(AA, BB, C, X, F_OPT, IER, I_LIGNE, SPLX_NB_PASSES_MAX);
}

void SPLX_SOLVE_LIMITE(const SPLX_MATRICE& AA, std::span<const double> BB,
                       std::span<const double> C, std::span<double> X, double& F_OPT,
                       std::int32_t& IER, std::span<std::int32_t> I_LIGNE,
                       std::int32_t limite_passes, bool anti_cyclage) {
  if (!LOC_APPEL_CORRECT(AA, BB, C, X, I_LIGNE)) {
    LOC_SOLUTION_NULLE(X, F_OPT);
    IER = SPLX_ERR_DIMENSIONS;
    return;
  }
  const auto M = static_cast<std::int32_t>(BB.size());
  const auto N = static_cast<std::int32_t>(C.size());

  std::optional<TRAVAIL> travail;
  try {
    travail.emplace(M, N);
  } catch (const std::bad_alloc&) {
    IER = SPLX_ERR_ALLOCATION;
    return;
  } catch (const std::length_error&) {
    IER = SPLX_ERR_ALLOCATION;
    return;
  }
  TRAVAIL& t = *travail;
  const SPLX_MATRICE A{t.A, M, N};
  const std::span<double> B(t.B);
  const CARREE U{t.U, N};
  const std::span<std::int32_t> LGN_BASE(t.LGN_BASE);
  const std::span<double> W(t.W), ECART(t.ECART), V(t.V), Y(t.Y);

  if (!LOC_MISE_A_L_ECHELLE(AA, BB, t)) {
    LOC_SOLUTION_NULLE(X, F_OPT);
    IER = SPLX_ERR_DIMENSIONS;
    return;
  }

  LOC_TROUVER_BASE(A, M, I_LIGNE, U, LGN_BASE, IER, ECART, V);
  if (IER != 0) {
    LOC_SOLUTION_NULLE(X, F_OPT);
    return;
  }

  for (std::int32_t p = 1; p <= N; ++p) {
    double s = 0.0;
    for (std::int32_t j = 1; j <= N; ++j) s += U(p, j) * E(C, j);
    E(W, p) = -s;
  }
  if (*std::min_element(W.begin(), W.end()) < 0.0) {
    LOC_TROUVER_SOMMET(A, M, I_LIGNE, U, LGN_BASE, W, IER, LOC_LIMITE_ECHANGES(M), ECART, V, Y);
    if (IER != 0) {
      LOC_SOLUTION_NULLE(X, F_OPT);
      return;
    }
  }

  // The vertex of the basis, and the running value F = -(C·X).
  for (std::int32_t j = 1; j <= N; ++j) {
    double s = 0.0;
    for (std::int32_t p = 1; p <= N; ++p) s += E(B, E(LGN_BASE, p)) * U(p, j);
    E(X, j) = s;
  }
  double F = 0.0;
  for (std::int32_t j = 1; j <= N; ++j) F += E(X, j) * E(C, j);
  F = -F;
  if (M == N) {
    F_OPT = -F;
    IER = 0;
    return;
  }

  // Dual passes: the most violated row enters while every multiplier stays
  // >= 0. A programme whose passes reach their limit while the last of them
  // no longer lower the objective goes on under Bland's rule (header).
  std::int32_t sans_progres = 0;  // the passes since the objective last moved
  std::int32_t passes_bland = 0;  // 0 until Bland's rule is taken up
  const std::int32_t limite_bland = LOC_LIMITE_ECHANGES(M);
  for (std::int32_t passe = 1;; ++passe) {
    if (passes_bland > 0) {
      if (++passes_bland > limite_bland + 1) {
        LOC_SOLUTION_NULLE(X, F_OPT);
        IER = SPLX_ERR_BOUCLE;
        return;
      }
    } else if (passe > limite_passes) {
      if (!anti_cyclage || sans_progres < SPLX_PASSES_SANS_PROGRES) {
        LOC_SOLUTION_NULLE(X, F_OPT);
        IER = SPLX_ERR_BOUCLE;
        return;
      }
      passes_bland = 1;
    }
    for (std::int32_t i = 1; i <= M; ++i) {
      if (E(I_LIGNE, i) != 0) continue;
      double s = 0.0;
      for (std::int32_t j = 1; j <= N; ++j) s += A(i, j) * E(X, j);
      E(ECART, i) = s - E(B, i);
    }
    const std::int32_t k =
        passes_bland > 0 ? LOC_LIGNE_VIOLEE_PREMIERE(ECART, I_LIGNE, M) : LOC_LIGNE_MAX(ECART, I_LIGNE, M);
    const double ecart = k == 0 ? 0.0 : E(ECART, k);
    if (ecart <= EPS_F) {
      F_OPT = -F;
      IER = 0;
      return;
    }
    LOC_IMAGE(A, U, k, V);
    LOC_ANNULER_PETITS(V);
    const std::int32_t q =
        passes_bland > 0 ? LOC_POSITION_SORTANTE_BLAND(W, V, Y, LGN_BASE) : LOC_POSITION_SORTANTE(W, V, Y);
    if (q == 0) {
      LOC_SOLUTION_NULLE(X, F_OPT);
      IER = SPLX_ERR_VIDE;
      return;
    }
    const double theta = E(Y, q);
    E(I_LIGNE, E(LGN_BASE, q)) = 0;
    E(LGN_BASE, q) = k;
    E(I_LIGNE, k) = 1;
    LOC_MAJ_MULTIPLICATEURS(W, V, q, theta);
    const double F_avant = F;
    F = F - theta * ecart;
    if (LOC_PROGRES(F_avant, F)) {
      sans_progres = 0;
    } else {
      ++sans_progres;
    }
    LOC_ECHANGER(U, V, q);
    for (std::int32_t j = 1; j <= N; ++j) E(X, j) = E(X, j) - ecart * U(q, j);
  }
}

void TROUVER_BASE(const SPLX_MATRICE& A, std::int32_t M, std::span<std::int32_t> I_LIGNE,
                  std::span<double> U, std::span<std::int32_t> LGN_BASE, std::int32_t& IER) {
  std::vector<double> DASUM(static_cast<std::size_t>(M));
  std::vector<double> V(static_cast<std::size_t>(A.nb_colonnes));
  LOC_TROUVER_BASE(A, M, I_LIGNE, CARREE{U, A.nb_colonnes}, LGN_BASE, IER, DASUM, V);
}

std::int32_t INT_MEILLEUR_IP(std::span<const double> DASUM, std::span<const std::int32_t> I_LIGNE,
                             std::int32_t M) {
  constexpr double PLUS_BAS = -std::numeric_limits<double>::max();
  double d0 = PLUS_BAS, d2 = PLUS_BAS;
  std::int32_t i0 = 0, i2 = 0;
  for (std::int32_t i = 1; i <= M; ++i) {
    const double d = E(DASUM, i);
    if (E(I_LIGNE, i) == 0 && d > d0) {
      d0 = d;
      i0 = i;
    } else if (E(I_LIGNE, i) == 2 && d > d2) {
      d2 = d;
      i2 = i;
    }
  }
  if (d2 > EPS_F && d0 <= 1000.0 * d2) return i2;
  if (d0 > EPS_F) return i0;
  return 0;
}

void TROUVER_SOMMET(const SPLX_MATRICE& A, std::int32_t M, std::span<std::int32_t> I_LIGNE,
                    std::span<double> U, std::span<std::int32_t> LGN_BASE, std::span<double> W,
                    std::int32_t& IER, std::optional<std::int32_t> limite_echanges) {
  const auto N = static_cast<std::size_t>(A.nb_colonnes);
  std::vector<double> ECART(static_cast<std::size_t>(M)), V(N), Y(N);
  LOC_TROUVER_SOMMET(A, M, I_LIGNE, CARREE{U, A.nb_colonnes}, LGN_BASE, W, IER,
                     limite_echanges.value_or(LOC_LIMITE_ECHANGES(M)), ECART, V, Y);
}

std::string SPLX_ERR_MESSAGE(std::int32_t code) {
  const char* texte = nullptr;
  switch (code) {
    case SPLX_ERR_DIMENSIONS:
      texte = "Dimensions des tableaux d'appel incorrectes";
      break;
    case SPLX_ERR_ALLOCATION:
      texte = "Echec d'allocation dynamique";
      break;
    case SPLX_ERR_RANG:
      texte = "Rang de la matrice A plus petit que n";
      break;
    case SPLX_ERR_VIDE:
      texte = "Pas de solution, ensemble (AX <= B) vide";
      break;
    case SPLX_ERR_INFINI:
      texte = "Solution infinie ou ensemble (AX <= B) vide";
      break;
    case SPLX_ERR_BOUCLE:
      texte = "Boucle infinie";
      break;
    default:
      return {};
  }
  return std::string(texte) + " (SPLX_)";
}

}  // namespace kvo
