// Test support for the concrete: BETO blocks read through the registry, and
// the laws they leave in the engine read back.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/laws/law_interface.h"
#include "engine/laws/law_queries.h"
#include "engine/store/status.h"
#include "materials/concrete.h"
#include "materials/material_lookups.h"
#include "core/run_context.h"
#include "core/text.h"
#include "materials/materials_test_support.h"
#include "support/text_checks.h"

namespace kvo::testing {

// The concrete situation of the label of the named material.
inline KVO_SITUATION_BETON_EC& situation_beton(std::string_view nom, std::string_view label) {
  return KVO_PT_SITUATION_BETON_EC(KVO_GET_PT_SITUATION_MATERIAU(nom, label));
}

inline KVO_MATERIAU_BETON_EC& materiau_beton(std::string_view nom) {
  return static_cast<KVO_MATERIAU_BETON_EC&>(KVO_GET_PT_MATERIAU(nom));
}

// The stress of the engine law of material 1 and the limit state at a strain.
inline double contrainte(std::int32_t etat, double epsilon, std::int32_t materiau = 1) {
  double sigma = 0.0;
  SC2_STATUT statut;
  SC2_CONTRAINTE_MATERIAU(materiau, etat, epsilon, sigma, statut);
  EXPECT_EQ(statut.code, 0) << etat;
  return sigma;
}

struct Bornes {
  double basse = 0.0;
  double haute = 0.0;
};

inline Bornes bornes(std::int32_t etat, std::int32_t materiau = 1) {
  Bornes b;
  SC2_STATUT statut;
  SC2_LIRE_BORNES_LOI(materiau, etat, b.basse, b.haute, statut);
  EXPECT_EQ(statut.code, 0) << etat;
  return b;
}

// The hole type of the engine law of the material and the limit state.
inline std::int32_t type_trou(std::int32_t etat, std::int32_t materiau = 1) {
  std::int32_t type = 0;
  SC2_STATUT statut;
  SC2_LIRE_TYPE_TROU(materiau, etat, type, statut);
  EXPECT_EQ(statut.code, 0) << etat;
  return type;
}

// The engine numbers of the limit states of the named material's situation,
// in their order.
inline std::vector<std::int32_t> etats(std::string_view nom, std::string_view label) {
  KVO_SITUATION_MATERIAU& s = KVO_GET_PT_SITUATION_MATERIAU(nom, label);
  std::vector<std::int32_t> numeros;
  for (std::int32_t p = 1; p <= s.NB_ETAT_LIMITE_SITUATION(); ++p)
    numeros.push_back(s.GET_ETAT_LIMITE_SITUATION(p).m_le_numero_sc2);
  return numeros;
}

inline ::testing::AssertionResult Proche(double obtenu, double attendu, double relatif = 2e-6) {
  if (std::abs(obtenu - attendu) <= relatif * std::abs(attendu)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << obtenu << " au lieu de " << attendu;
}

// A data text the blocks refuse, with the item lines' texts it must give
// on the console and in the error file.
struct CasRefus {
  std::string donnees;
  std::vector<std::string> messages;
};

// Each case is refused with its messages, and none reaches the engine's own
// refusal.
inline void verifier_refus(const std::vector<CasRefus>& cas) {
  for (const CasRefus& c : cas) {
    reset_all();
    MaterialsRun run(c.donnees);
    EXPECT_TRUE(run.blocks()) << c.donnees;
    for (const std::string& message : c.messages) {
      EXPECT_TRUE(contient_ligne(run.console(), "      - " + message)) << c.donnees << "\n" << run.console();
      EXPECT_TRUE(contient_ligne(run.error_file(), "      - " + message)) << c.donnees;
    }
    EXPECT_EQ(run.console().find("Erreur dans Procedure"), std::string::npos) << c.donnees;
  }
}

// The default C30 of the data, reinforced, as material 1.
inline const char* const kBetonC30 = "MATE BETO B30 TITR 'Beton C30/37' FCK 30 PREC NON FIN_MATE\n";

}  // namespace kvo::testing
