#include "engine/optimiser/simplex.h"
#include "engine/optimiser/simplex_storage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

namespace kvo {

namespace {

using namespace simplex_travail;

// V(p) = U(p, :)·A(k, :): row k of A seen from the current basis.
void LOC_IMAGE(const CREUSE& A, CARREE U, std::int32_t k, std::span<double> V) {
  for (std::int32_t p = 1; p <= U.n; ++p) E(V, p) = A.produit(k, [&](std::int32_t j) { return U(p, j); });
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
                                   std::span<double> Y, std::span<const char> libre) {
  std::int32_t q = 0;
  for (std::int32_t p = 1; p <= static_cast<std::int32_t>(V.size()); ++p) {
    if (!(E(V, p) > 0.0) || E(libre, p) != 0) continue;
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
                                         std::span<double> Y, std::span<const std::int32_t> LGN_BASE,
                                         std::span<const char> libre) {
  std::int32_t q = 0;
  for (std::int32_t p = 1; p <= static_cast<std::int32_t>(V.size()); ++p) {
    if (!(E(V, p) > 0.0) || E(libre, p) != 0) continue;
    E(Y, p) = E(W, p) / E(V, p);
    if (q == 0 || E(Y, p) < E(Y, q) || (E(Y, p) == E(Y, q) && E(LGN_BASE, p) < E(LGN_BASE, q))) q = p;
  }
  return q;
}

// W(p) = W(p) - t·V(p), then W(s) = t; what rounding leaves below 0 is 0,
// but for the multipliers of equalities, which have either sign.
void LOC_MAJ_MULTIPLICATEURS(std::span<double> W, std::span<const double> V, std::int32_t s,
                             double t, std::span<const char> libre) {
  for (std::size_t p = 0; p < W.size(); ++p) W[p] = W[p] - t * V[p];
  E(W, s) = t;
  for (std::size_t p = 0; p < W.size(); ++p)
    if (W[p] < 0.0 && libre[p] == 0) W[p] = 0.0;
}

// The basis row at position s is replaced by the row whose image is V: the
// inverse is updated in place with the pivot V(s).
void LOC_ECHANGER(CARREE U, std::span<const double> V, std::int32_t s, MISE_A_JOUR& m) {
  const double pivot = E(V, s);
  m.vider();
  for (std::int32_t j = 1; j <= U.n; ++j) {
    const double x = U(s, j) / pivot;
    E(std::span<double>(m.x), j) = x;
    if (x != 0.0) m.prendre(j);
  }
  m.rangee(U, V, s);
  for (std::int32_t j = 1; j <= U.n; ++j) U(s, j) = E(std::span<double>(m.x), j);
}

// The first basis. Without `egalites` (TROUVER_BASE): the rows preferred
// (I_LIGNE 1 on entry) as the header says. With them, the rows holding an
// equality enter first (I_LIGNE 4 while they wait), their partners never
// (3 during the solve), and a direction that no row offers is fixed by
// itself (LGN_BASE M + 1 + k, its position free) rather than ending with
// 3110030: the solve decides afterwards whether the cost depends on it.
void LOC_TROUVER_BASE(const CREUSE& L, std::int32_t M, std::span<std::int32_t> I_LIGNE,
                      CARREE U, std::span<std::int32_t> LGN_BASE, std::int32_t& IER,
                      std::span<double> DASUM, std::span<double> V, MISE_A_JOUR& m, BASE_TRAVAIL& b,
                      std::span<const std::int32_t> egalites = {}, std::span<char> libre = {}) {
  const std::int32_t N = U.n;
  const bool avec_egalites = !egalites.empty();
  for (std::int32_t i = 1; i <= M; ++i) {
    std::int32_t etat = E(I_LIGNE, i) == 1 ? 2 : 0;
    if (avec_egalites && E(egalites, i) != 0) etat = E(egalites, i) > i ? 4 : 3;
    E(I_LIGNE, i) = etat;
  }
  for (char& l : libre) l = 0;
  IER = 0;

  b.remplir(L, M, N, I_LIGNE);
  // DASUM holds the sums while they are made, each brought back to 0 once
  // read.
  std::fill(DASUM.begin(), DASUM.begin() + M, 0.0);

  for (std::int32_t k = 1; k <= N; ++k) {
    // Each candidate measured against direction k of the partial basis:
    // row i times column k of the partial inverse, U(k, j) below k, 1 at
    // k, 0 beyond. The sums are made column after column in increasing
    // order, each row's terms thus in the order of its entries, without
    // the terms of the columns where U(k, j) is 0: such a term is 0, and a
    // sum that starts at +0 is never -0, so that adding 0 leaves it as it
    // is. A row whose entries all lie beyond k sums to 0 and is not looked
    // at: it cannot be chosen.
    const double* const ligne_k = &U(k, 1);
    for (std::int32_t j = 1; j <= k; ++j) {
      const double u = j < k ? ligne_k[j - 1] : 1.0;
      if (u == 0.0) continue;
      const std::size_t f = b.debut[static_cast<std::size_t>(j) + 1];
      for (std::size_t e = b.debut[static_cast<std::size_t>(j)]; e < f; ++e) {
        double& r = E(DASUM, b.ligne[e]);
        r = r + u * b.valeur[e];
      }
    }
    const std::size_t ds = b.debut_seau[static_cast<std::size_t>(k)];
    const std::size_t fs = b.debut_seau[static_cast<std::size_t>(k) + 1];
    if (ds < fs) {
      b.fusion.clear();
      std::merge(b.actives.begin(), b.actives.end(), b.seau.begin() + static_cast<std::ptrdiff_t>(ds),
                 b.seau.begin() + static_cast<std::ptrdiff_t>(fs), std::back_inserter(b.fusion));
      std::swap(b.actives, b.fusion);
    }
    // The equality of largest pivot enters first whenever its pivot is not
    // negligible; otherwise the choice of INT_MEILLEUR_IP.
    std::int32_t ie = 0;
    double de = 0.0;
    MEILLEUR_IP choix;
    for (const std::int32_t i : b.actives) {
      const double d = std::fabs(E(DASUM, i));
      E(DASUM, i) = 0.0;
      const std::int32_t etat = E(I_LIGNE, i);
      if (etat == 4) {
        if (d > EPS_F && (ie == 0 || d > de)) {
          ie = i;
          de = d;
        }
      } else {
        choix.voir(i, etat, d);
      }
    }
    const std::int32_t ip = ie != 0 ? ie : choix.choix();
    if (ip == 0 && !avec_egalites) {
      IER = SPLX_ERR_RANG;
      break;
    }
    if (ip == 0) {
      // The direction fixed by itself: the row e(k), whose image is e(k).
      E(LGN_BASE, k) = M + 1 + k;
      E(libre, k) = 1;
      for (std::int32_t i = 1; i <= N; ++i) E(V, i) = i == k ? 1.0 : 0.0;
    } else {
      if (avec_egalites && E(I_LIGNE, ip) == 4) E(libre, k) = 1;
      E(LGN_BASE, k) = ip;
      E(I_LIGNE, ip) = 1;
      // Row ip times each row of the partial inverse: U(i, j) below k; at
      // and beyond k, 1 on the diagonal alone, so that entry j >= k of the
      // row adds to V(j) alone, after the terms below k.
      const std::size_t d = L.debut[static_cast<std::size_t>(ip - 1)];
      const std::size_t f = L.debut[static_cast<std::size_t>(ip)];
      std::size_t g = d;
      while (g < f && L.colonne[g] < k) ++g;
      for (std::int32_t i = 1; i <= N; ++i) {
        const double* const ligne_i = &U(i, 1);
        double s = 0.0;
        for (std::size_t e = d; e < g; ++e) s += ligne_i[L.colonne[e] - 1] * L.valeur[e];
        E(V, i) = s;
      }
      for (std::size_t e = g; e < f; ++e) E(V, L.colonne[e]) += L.valeur[e];
    }
    const double p = E(V, k);
    m.vider();
    for (std::int32_t j = 1; j <= k - 1; ++j) {
      const double x = U(k, j) / p;
      m.x[static_cast<std::size_t>(j - 1)] = x;
      if (x != 0.0) m.prendre(j);
    }
    m.rangee(U, V, k);
    for (std::int32_t j = 1; j <= k - 1; ++j) U(k, j) = m.x[static_cast<std::size_t>(j - 1)];
    for (std::int32_t i = 1; i <= N; ++i) U(i, k) = -(E(V, i) / p);
    U(k, k) = 1.0 / p;
  }

  if (IER == 0)
    for (std::int32_t i = 1; i <= M; ++i)
      if (E(I_LIGNE, i) == 2) E(I_LIGNE, i) = 0;
}

// Two ratios of the dual-feasible search closer than this, relatively, tie.
constexpr double RATIO_EGAL = 1.0e-12;

void LOC_TROUVER_SOMMET(const CREUSE& A, std::int32_t M, std::span<std::int32_t> I_LIGNE,
                        CARREE U, std::span<std::int32_t> LGN_BASE, std::span<double> W,
                        std::int32_t& IER, std::int32_t limite_echanges, std::span<double> ECART,
                        std::span<double> V, std::span<double> Y, std::span<const char> libre,
                        MISE_A_JOUR& m) {
  const std::int32_t N = U.n;
  // The artificial row takes the position of the largest |W| among those
  // that must end >= 0; the multipliers of equalities keep their values.
  std::int32_t k0 = 0;
  for (std::int32_t i = 1; i <= N; ++i)
    if (E(libre, i) == 0 && (k0 == 0 || std::fabs(E(W, i)) > std::fabs(E(W, k0)))) k0 = i;
  if (k0 == 0) {
    IER = 0;
    return;
  }
  for (std::int32_t i = 1; i <= N; ++i) E(V, i) = i == k0 ? E(W, i) : (E(libre, i) != 0 ? 0.0 : E(W, i) - 1.0);
  E(I_LIGNE, E(LGN_BASE, k0)) = 0;
  E(LGN_BASE, k0) = M + 1;
  LOC_ECHANGER(U, V, k0, m);
  for (std::int32_t i = 1; i <= N; ++i)
    if (E(libre, i) == 0) E(W, i) = 1.0;

  for (std::int32_t echanges = 1;; ++echanges) {
    if (echanges > limite_echanges) {
      IER = SPLX_ERR_BOUCLE;
      return;
    }
    // Rate of each non-basic row along the artificial direction.
    for (std::int32_t i = 1; i <= M; ++i) {
      if (E(I_LIGNE, i) != 0) continue;
      E(ECART, i) = A.produit(i, [&](std::int32_t l) { return U(k0, l); });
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
    std::int32_t s = LOC_POSITION_SORTANTE(W, V, Y, libre);
    // The artificial row wins every tie, ties to the rounding of the
    // ratios included: a row leaving in its place would leave it in the
    // basis with a multiplier of rounding, no direction left to follow.
    if (s != 0 && E(Y, s) < t * (1.0 - RATIO_EGAL)) {
      t = E(Y, s);
    } else {
      s = k0;
    }
    LOC_MAJ_MULTIPLICATEURS(W, V, s, t, libre);
    LOC_ECHANGER(U, V, s, m);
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
// value of BB or C that would make every comparison of the method false. A
// value of AA that is not finite makes the length of its row not finite,
// which the scaling refuses in the same way (LOC_MISE_A_L_ECHELLE), so that
// the matrix is read once.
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
  return std::all_of(BB.begin(), BB.end(), fini) && std::all_of(C.begin(), C.end(), fini);
}

// Rows 1 to M of AA all finite: asked only when the working storage is not
// obtained, since such a call is refused for its values first.
bool LOC_MATRICE_FINIE(const SPLX_MATRICE& AA, std::size_t M) {
  const std::size_t N = static_cast<std::size_t>(AA.nb_colonnes);
  return std::all_of(AA.valeurs.begin(), AA.valeurs.begin() + static_cast<std::ptrdiff_t>(M * N),
                     [](double v) { return std::isfinite(v); });
}

void LOC_SOLUTION_NULLE(std::span<double> X, double& F_OPT) {
  std::fill(X.begin(), X.end(), 0.0);
  F_OPT = 0.0;
}

// Rows divided by their length, kept by their non-zero entries. A row of
// zeros holds 0 <= BB(i): it is kept as 0 <= 0 when that holds and as
// 0 <= -1 (never met) otherwise. False when a length overflows or a value is
// not finite. The row is read once: its non-zero entries are kept as they
// are while their squares are summed (a zero adds 0 to the sum), then
// divided by the length, an entry that the division brings to 0 dropped.
bool LOC_MISE_A_L_ECHELLE(const SPLX_MATRICE& AA, std::span<const double> BB, TRAVAIL& t) {
  const std::int32_t M = static_cast<std::int32_t>(BB.size());
  const std::int32_t N = AA.nb_colonnes;
  CREUSE& L = t.lignes;
  L.debut.assign(static_cast<std::size_t>(M) + 1, 0);
  for (std::int32_t i = 1; i <= M; ++i) {
    const double* const ligne = &AA.valeurs[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(N)];
    const std::size_t debut = L.colonne.size();
    double somme = 0.0;
    for (std::int32_t j = 1; j <= N; ++j) {
      const double a = ligne[j - 1];
      if (a == 0.0) continue;
      somme += a * a;
      L.colonne.push_back(j);
      L.valeur.push_back(a);
    }
    const double s = std::sqrt(somme);
    if (!std::isfinite(s)) return false;
    std::size_t fin = debut;
    if (s > 0.0) {
      for (std::size_t e = debut; e < L.colonne.size(); ++e) {
        const double a = L.valeur[e] / s;
        if (a == 0.0) continue;
        L.colonne[fin] = L.colonne[e];
        L.valeur[fin] = a;
        ++fin;
      }
      t.B[static_cast<std::size_t>(i - 1)] = E(BB, i) / s;
    } else {
      t.B[static_cast<std::size_t>(i - 1)] = E(BB, i) >= 0.0 ? 0.0 : -1.0;
    }
    L.colonne.resize(fin);
    L.valeur.resize(fin);
    L.debut[static_cast<std::size_t>(i)] = fin;
  }
  return true;
}

// Pairs of scaled rows a·x <= b and -a·x <= -b, exactly opposite, make
// the equality a·x = b: partenaire(i) = j and partenaire(j) = i for such a
// pair (each row in one pair at most), 0 elsewhere. The design writes each
// of its equilibrium equations so. Held as one equality, the pair cannot
// turn the exchanges round at a vertex where both rows tie (the row of the
// pair out of the basis holds there with equality), and its multiplier is
// free in sign. Rows are matched through a key, the row's sum with weights
// of each column, exactly opposite for opposite rows, then compared whole.
void LOC_EGALITES(const CREUSE& L, std::span<const double> B, std::int32_t M, std::int32_t N,
                  std::vector<std::int32_t>& partenaire) {
  std::fill(partenaire.begin(), partenaire.end(), 0);
  std::vector<double> poids(static_cast<std::size_t>(N));
  for (std::int32_t j = 1; j <= N; ++j) poids[static_cast<std::size_t>(j - 1)] = 1.0 + 1.0 / (1.0 + j * 0.7548776662);
  std::vector<std::pair<double, std::int32_t>> cles;
  cles.reserve(static_cast<std::size_t>(M));
  for (std::int32_t i = 1; i <= M; ++i) {
    const double cle = L.produit(i, [&](std::int32_t j) { return poids[static_cast<std::size_t>(j - 1)]; });
    if (cle != 0.0) cles.emplace_back(cle, i);
  }
  std::sort(cles.begin(), cles.end());
  const auto opposees = [&](std::int32_t i, std::int32_t j) {
    const std::size_t di = L.debut[static_cast<std::size_t>(i - 1)], fi = L.debut[static_cast<std::size_t>(i)];
    const std::size_t dj = L.debut[static_cast<std::size_t>(j - 1)], fj = L.debut[static_cast<std::size_t>(j)];
    if (fi - di != fj - dj || E(B, j) != -E(B, i)) return false;
    for (std::size_t e = 0; e < fi - di; ++e)
      if (L.colonne[di + e] != L.colonne[dj + e] || L.valeur[dj + e] != -L.valeur[di + e]) return false;
    return true;
  };
  for (const auto& [cle, i] : cles) {
    if (cle >= 0.0) break;
    if (partenaire[static_cast<std::size_t>(i - 1)] != 0) continue;
    // The rows of key -cle, each tried until one is free and opposite.
    auto it = std::lower_bound(cles.begin(), cles.end(), std::make_pair(-cle, std::int32_t{0}));
    for (; it != cles.end() && it->first == -cle; ++it) {
      const std::int32_t j = it->second;
      if (partenaire[static_cast<std::size_t>(j - 1)] != 0 || !opposees(i, j)) continue;
      partenaire[static_cast<std::size_t>(i - 1)] = j;
      partenaire[static_cast<std::size_t>(j - 1)] = i;
      break;
    }
  }
}

// The multiplier, relative to the largest cost, above which the cost
// depends on a fixed direction, and below which a multiplier is the
// rounding of 0.
constexpr double W_DIRECTION_LIBRE = 1.0e-9;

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

  // The working storage and the scaled rows held by their non-zero entries.
  std::optional<TRAVAIL> travail;
  bool echelle = false;
  bool sans_memoire = false;
  try {
    travail.emplace(M, N);
    echelle = LOC_MISE_A_L_ECHELLE(AA, BB, *travail);
  } catch (const std::bad_alloc&) {
    sans_memoire = true;
  } catch (const std::length_error&) {
    sans_memoire = true;
  }
  // Without its storage the solver still refuses a matrix that is not
  // finite as such, ahead of the memory's exhaustion.
  if (sans_memoire && LOC_MATRICE_FINIE(AA, static_cast<std::size_t>(M))) {
    IER = SPLX_ERR_ALLOCATION;
    return;
  }
  if (!echelle) {
    LOC_SOLUTION_NULLE(X, F_OPT);
    IER = SPLX_ERR_DIMENSIONS;
    return;
  }
  TRAVAIL& t = *travail;
  const std::span<double> B(t.B);
  const CARREE U{t.U, N};
  const std::span<std::int32_t> LGN_BASE(t.LGN_BASE);
  const std::span<double> W(t.W), ECART(t.ECART), V(t.V), Y(t.Y);
  const std::span<const char> libre(t.libre);
  // The rows of the pairs out of the basis during the solve (3), and an
  // equality that could not enter (4), are no longer marked on the way out.
  struct Marques {
    std::span<std::int32_t> I;
    ~Marques() {
      for (std::int32_t& i : I)
        if (i == 3 || i == 4) i = 0;
    }
  } marques{I_LIGNE};
  std::vector<std::int32_t> preferees(I_LIGNE.begin(), I_LIGNE.end());
  LOC_EGALITES(t.lignes, B, M, N, t.partenaire);
  LOC_TROUVER_BASE(t.lignes, M, I_LIGNE, U, LGN_BASE, IER, ECART, V, t.mise_a_jour, t.base, t.partenaire,
                   t.libre);
  if (std::find(I_LIGNE.begin(), I_LIGNE.end(), 4) != I_LIGNE.end()) {
    // Equalities that depend on one another: every row as an inequality.
    std::fill(t.partenaire.begin(), t.partenaire.end(), 0);
    std::copy(preferees.begin(), preferees.end(), I_LIGNE.begin());
    LOC_TROUVER_BASE(t.lignes, M, I_LIGNE, U, LGN_BASE, IER, ECART, V, t.mise_a_jour, t.base, t.partenaire,
                   t.libre);
  }
  if (IER != 0) {
    LOC_SOLUTION_NULLE(X, F_OPT);
    return;
  }

  double c_max = 0.0;
  for (const double c : C) c_max = std::max(c_max, std::fabs(c));
  for (std::int32_t p = 1; p <= N; ++p) {
    double s = 0.0;
    for (std::int32_t j = 1; j <= N; ++j) s += U(p, j) * E(C, j);
    E(W, p) = -s;
    // A direction no row bounds, along which the cost changes: the
    // programme has no lower bound for want of independent rows.
    if (E(LGN_BASE, p) > M + 1 && std::fabs(E(W, p)) > W_DIRECTION_LIBRE * c_max) {
      LOC_SOLUTION_NULLE(X, F_OPT);
      IER = SPLX_ERR_RANG;
      return;
    }
  }
  // A multiplier that must be >= 0 and is below 0 by the rounding of its
  // terms alone is 0, as after every exchange: the search of a
  // dual-feasible basis is for the multipliers that are truly negative.
  bool negatif = false;
  for (std::int32_t p = 1; p <= N; ++p) {
    if (E(libre, p) != 0 || !(E(W, p) < 0.0)) continue;
    if (E(W, p) >= -W_DIRECTION_LIBRE * c_max) {
      E(W, p) = 0.0;
    } else {
      negatif = true;
    }
  }
  if (negatif) {
    LOC_TROUVER_SOMMET(t.lignes, M, I_LIGNE, U, LGN_BASE, W, IER, LOC_LIMITE_ECHANGES(M), ECART, V, Y, libre,
                       t.mise_a_jour);
    if (IER != 0) {
      LOC_SOLUTION_NULLE(X, F_OPT);
      return;
    }
  }

  // The vertex of the basis, and the running value F = -(C·X); a fixed
  // direction is held at 0.
  // X(j) sums its terms over the positions p in increasing order, taken
  // here position after position over the rows of U.
  std::fill(X.begin(), X.end(), 0.0);
  for (std::int32_t p = 1; p <= N; ++p) {
    const std::int32_t r = E(LGN_BASE, p);
    const double b = r <= M ? E(B, r) : 0.0;
    const double* const ligne = &U(p, 1);
    for (std::int32_t j = 1; j <= N; ++j) E(X, j) = E(X, j) + b * ligne[j - 1];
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
      E(ECART, i) = t.lignes.produit(i, [&](std::int32_t j) { return E(X, j); }) - E(B, i);
    }
    const std::int32_t k =
        passes_bland > 0 ? LOC_LIGNE_VIOLEE_PREMIERE(ECART, I_LIGNE, M) : LOC_LIGNE_MAX(ECART, I_LIGNE, M);
    const double ecart = k == 0 ? 0.0 : E(ECART, k);
    if (ecart <= EPS_F) {
      F_OPT = -F;
      IER = 0;
      return;
    }
    LOC_IMAGE(t.lignes, U, k, V);
    LOC_ANNULER_PETITS(V);
    const std::int32_t q =
        passes_bland > 0 ? LOC_POSITION_SORTANTE_BLAND(W, V, Y, LGN_BASE, libre) : LOC_POSITION_SORTANTE(W, V, Y, libre);
    if (q == 0) {
      LOC_SOLUTION_NULLE(X, F_OPT);
      IER = SPLX_ERR_VIDE;
      return;
    }
    const double theta = E(Y, q);
    E(I_LIGNE, E(LGN_BASE, q)) = 0;
    E(LGN_BASE, q) = k;
    E(I_LIGNE, k) = 1;
    LOC_MAJ_MULTIPLICATEURS(W, V, q, theta, libre);
    const double F_avant = F;
    F = F - theta * ecart;
    if (LOC_PROGRES(F_avant, F)) {
      sans_progres = 0;
    } else {
      ++sans_progres;
    }
    LOC_ECHANGER(U, V, q, t.mise_a_jour);
    for (std::int32_t j = 1; j <= N; ++j) E(X, j) = E(X, j) - ecart * U(q, j);
  }
}

void TROUVER_BASE(const SPLX_MATRICE& A, std::int32_t M, std::span<std::int32_t> I_LIGNE,
                  std::span<double> U, std::span<std::int32_t> LGN_BASE, std::int32_t& IER) {
  std::vector<double> DASUM(static_cast<std::size_t>(M));
  std::vector<double> V(static_cast<std::size_t>(A.nb_colonnes));
  CREUSE L;
  L.remplir(A, M);
  MISE_A_JOUR m(static_cast<std::size_t>(A.nb_colonnes));
  BASE_TRAVAIL b;
  LOC_TROUVER_BASE(L, M, I_LIGNE, CARREE{U, A.nb_colonnes}, LGN_BASE, IER, DASUM, V, m, b);
}

std::int32_t INT_MEILLEUR_IP(std::span<const double> DASUM, std::span<const std::int32_t> I_LIGNE,
                             std::int32_t M) {
  MEILLEUR_IP choix;
  for (std::int32_t i = 1; i <= M; ++i) choix.voir(i, E(I_LIGNE, i), E(DASUM, i));
  return choix.choix();
}

void TROUVER_SOMMET(const SPLX_MATRICE& A, std::int32_t M, std::span<std::int32_t> I_LIGNE,
                    std::span<double> U, std::span<std::int32_t> LGN_BASE, std::span<double> W,
                    std::int32_t& IER, std::optional<std::int32_t> limite_echanges) {
  const auto N = static_cast<std::size_t>(A.nb_colonnes);
  std::vector<double> ECART(static_cast<std::size_t>(M)), V(N), Y(N);
  CREUSE L;
  L.remplir(A, M);
  const std::vector<char> libre(N, 0);
  MISE_A_JOUR m(N);
  LOC_TROUVER_SOMMET(L, M, I_LIGNE, CARREE{U, A.nb_colonnes}, LGN_BASE, W, IER,
                     limite_echanges.value_or(LOC_LIMITE_ECHANGES(M)), ECART, V, Y, libre, m);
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
