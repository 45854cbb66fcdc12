// The working storage of the linear-programme solver (simplex.cpp): its
// tolerances, the basis inverse as a square matrix, the rank-one change of
// an exchange, the scaled rows held by their non-zero entries, the choice of
// an entering row, and the storage of the first basis and of one solve.
// Read by the solver alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/optimiser/simplex.h"

namespace kvo::simplex_travail {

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

// The rank-one change U(i, j) = U(i, j) - x(j)·V(i) of an exchange, made on
// the rows where V is not zero and the columns where x is not zero alone:
// the other entries would change by 0. The columns are held as runs of
// consecutive numbers, so that each run is one plain loop over adjacent
// entries; every entry changed undergoes the same single operation as
// column by column. Its storage is the solve's, sized once (N entries
// each), so that the exchanges allocate nothing.
struct MISE_A_JOUR {
  std::vector<double> x;
  // Runs of columns [debut, fin) counted from 0.
  std::vector<std::pair<std::int32_t, std::int32_t>> series;

  explicit MISE_A_JOUR(std::size_t n) : x(n) { series.reserve(n); }
  void vider() { series.clear(); }
  // Column j (from 1), taken in increasing order.
  void prendre(std::int32_t j) {
    if (!series.empty() && series.back().second == j - 1) {
      series.back().second = j;
    } else {
      series.emplace_back(j - 1, j);
    }
  }
  // Every row but `sauf`, which the exchange then overwrites whole.
  void rangee(CARREE U, std::span<const double> V, std::int32_t sauf) const {
    const double* const xs = x.data();
    for (std::int32_t i = 1; i <= U.n; ++i) {
      const double v = E(V, i);
      if (v == 0.0 || i == sauf) continue;
      double* const ligne = &U(i, 1);
      for (const auto& [d, f] : series)
        for (std::int32_t j = d; j < f; ++j) ligne[j] = ligne[j] - xs[j] * v;
    }
  }
};

// The non-zero entries of the scaled rows, row after row: row i holds
// entries debut[i - 1] to debut[i] - 1, with their column numbers (from 1)
// in increasing order. The design's rows meet few columns (a loading's rows
// only its own plane and the shared areas), so every product of a row with
// a vector runs over these alone: the sums add the same non-zero terms in
// the same order as over the whole row.
struct CREUSE {
  std::vector<std::size_t> debut;
  std::vector<std::int32_t> colonne;
  std::vector<double> valeur;

  void remplir(const SPLX_MATRICE& A, std::int32_t M) {
    debut.assign(static_cast<std::size_t>(M) + 1, 0);
    colonne.clear();
    valeur.clear();
    for (std::int32_t i = 1; i <= M; ++i) {
      for (std::int32_t j = 1; j <= A.nb_colonnes; ++j) {
        const double a = A(i, j);
        if (a == 0.0) continue;
        colonne.push_back(j);
        valeur.push_back(a);
      }
      debut[static_cast<std::size_t>(i)] = colonne.size();
    }
  }
  // Row i (from 1) times the vector v(1..N) given as a function of j.
  template <class F>
  double produit(std::int32_t i, F&& v) const {
    double s = 0.0;
    for (std::size_t e = debut[static_cast<std::size_t>(i - 1)]; e < debut[static_cast<std::size_t>(i)]; ++e)
      s += v(colonne[e]) * valeur[e];
    return s;
  }
};

// The choice of INT_MEILLEUR_IP, fed with the candidates row after row in
// increasing order.
struct MEILLEUR_IP {
  double d0 = -std::numeric_limits<double>::max(), d2 = -std::numeric_limits<double>::max();
  std::int32_t i0 = 0, i2 = 0;

  void voir(std::int32_t i, std::int32_t etat, double d) {
    if (etat == 0 && d > d0) {
      d0 = d;
      i0 = i;
    } else if (etat == 2 && d > d2) {
      d2 = d;
      i2 = i;
    }
  }
  std::int32_t choix() const {
    if (d2 > EPS_F && d0 <= 1000.0 * d2) return i2;
    if (d0 > EPS_F) return i0;
    return 0;
  }
};

// The working storage of the first basis, sized on each search.
struct BASE_TRAVAIL {
  // The entries of the candidate rows column by column: column j holds
  // entries debut[j] to debut[j + 1] - 1, with their rows in increasing order.
  std::vector<std::size_t> debut;
  std::vector<std::int32_t> ligne;
  std::vector<double> valeur;
  // The candidate rows by their first column: column j's from debut_seau[j]
  // to debut_seau[j + 1] - 1, in increasing order.
  std::vector<std::size_t> debut_seau;
  std::vector<std::int32_t> seau;
  // The candidate rows whose first column the search has reached, in
  // increasing order, and the storage of their merge with the next ones.
  std::vector<std::int32_t> actives, fusion;

  // Filled from the rows that can enter (I_LIGNE other than 3).
  void remplir(const CREUSE& L, std::int32_t M, std::int32_t N, std::span<const std::int32_t> I_LIGNE) {
    const auto n = static_cast<std::size_t>(N);
    debut.assign(n + 2, 0);
    debut_seau.assign(n + 2, 0);
    for (std::int32_t i = 1; i <= M; ++i) {
      const std::size_t d = L.debut[static_cast<std::size_t>(i - 1)], f = L.debut[static_cast<std::size_t>(i)];
      if (E(I_LIGNE, i) == 3 || d == f) continue;
      for (std::size_t e = d; e < f; ++e) ++debut[static_cast<std::size_t>(L.colonne[e])];
      ++debut_seau[static_cast<std::size_t>(L.colonne[d])];
    }
    for (std::size_t j = 1; j <= n + 1; ++j) {
      debut[j] += debut[j - 1];
      debut_seau[j] += debut_seau[j - 1];
    }
    ligne.resize(debut[n + 1]);
    valeur.resize(debut[n + 1]);
    seau.resize(debut_seau[n + 1]);
    // Placed from the last row back, each count brought down to its start.
    for (std::int32_t i = M; i >= 1; --i) {
      const std::size_t d = L.debut[static_cast<std::size_t>(i - 1)], f = L.debut[static_cast<std::size_t>(i)];
      if (E(I_LIGNE, i) == 3 || d == f) continue;
      for (std::size_t e = d; e < f; ++e) {
        const std::size_t q = --debut[static_cast<std::size_t>(L.colonne[e])];
        ligne[q] = i;
        valeur[q] = L.valeur[e];
      }
      seau[--debut_seau[static_cast<std::size_t>(L.colonne[d])]] = i;
    }
    actives.clear();
    actives.reserve(seau.size());
    fusion.reserve(seau.size());
  }
};

// The working storage of one solve; the searches borrow the vectors of
// length M and N in turn, each with its own meaning.
struct TRAVAIL {
  std::vector<double> B, U;
  std::vector<std::int32_t> LGN_BASE;
  std::vector<double> W, ECART, V, Y;
  CREUSE lignes;
  // Per basis position: 1 when it holds an equality or a fixed direction,
  // whose multiplier has either sign and which never leaves the basis.
  std::vector<char> libre;
  // Per row: its partner of opposite sign when the two make an equality
  // (the lower of the two numbers holds it), 0 otherwise.
  std::vector<std::int32_t> partenaire;
  MISE_A_JOUR mise_a_jour;
  BASE_TRAVAIL base;

  TRAVAIL(std::int32_t m, std::int32_t n) : mise_a_jour(static_cast<std::size_t>(n)) {
    const auto M = static_cast<std::size_t>(m);
    const auto N = static_cast<std::size_t>(n);
    B.resize(M);
    U.resize(N * N);
    LGN_BASE.resize(N);
    W.resize(N);
    ECART.resize(M);
    V.resize(N);
    Y.resize(N);
    libre.resize(N);
    partenaire.resize(M);
  }
};

}  // namespace kvo::simplex_travail
