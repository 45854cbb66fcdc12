// Test support for the stress-strain law routines: a fixture with a fresh
// engine, coefficient tables from one polynomial per interval, the records of
// the error stack, and the stress of a law computed independently.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/context.h"
#include "engine/laws/law.h"
#include "engine/store/status.h"

namespace kvo::testing {

// A bound or optional value not given.
inline constexpr double ND = ENGINE_NON_DONNE;

class LawFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine_reset(); }
  void TearDown() override { engine_reset(); }
};

// Coefficient table from one polynomial per interval, lowest degree first.
inline GBD_LOI_COEFFS Table(const std::vector<std::vector<double>>& polynomes) {
  const auto lignes = polynomes.empty() ? 0 : static_cast<std::int32_t>(polynomes[0].size());
  GBD_LOI_COEFFS t(lignes, static_cast<std::int32_t>(polynomes.size()));
  for (std::size_t j = 0; j < polynomes.size(); ++j)
    for (std::size_t k = 0; k < polynomes[j].size(); ++k)
      t(static_cast<std::int32_t>(k), static_cast<std::int32_t>(j)) = polynomes[j][k];
  return t;
}

// The records of the error stack, oldest first: (routine name, code).
inline std::vector<std::pair<std::string, std::int32_t>> Pile() {
  std::vector<std::pair<std::string, std::int32_t>> pile;
  for (int i = 1; i <= SC2_ERR_NBRE_MESSAGES(); ++i) {
    std::string nom;
    std::string nom_code;
    std::int32_t code = 0;
    SC2_ERR_CONSULTER(i, nom, nom_code, &code);
    pile.emplace_back(nom, code);
  }
  return pile;
}

using Records = std::vector<std::pair<std::string, std::int32_t>>;

// The stored law of a pair (null when absent), without touching the stack.
inline const GBD_LOI* Loi(std::int32_t num_materiau, std::int32_t num_etat_lim) {
  for (GBD_LOI* l = GBD_LOI_LST_PREMIERE(); l != nullptr;) {
    if (l->NUM_MATERIAU == num_materiau && l->NUM_ETAT_LIM == num_etat_lim) return l;
    bool fin = false;
    l = GBD_LOI_LST_SUIVANTE(&fin);
    if (fin) break;
  }
  return nullptr;
}

// The stress of a law at a strain by a plain reading of its tables: the last
// interval whose start (from the second on) is not above the strain, its
// polynomial summed term by term.
inline double Sigma(const GBD_LOI& loi, double e) {
  std::size_t i = 0;
  for (std::size_t j = 1; j < loi.EPSILONS.size(); ++j)
    if (loi.EPSILONS[j] <= e) i = j;
  double s = 0.0;
  for (std::int32_t k = 0; k < loi.COEFFS.lignes(); ++k)
    s += loi.COEFFS(k, static_cast<std::int32_t>(i)) * std::pow(e, k);
  return s;
}

}  // namespace kvo::testing
