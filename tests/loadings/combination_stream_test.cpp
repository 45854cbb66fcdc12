// The G+Q efforts of an entry handed one by one to a visitor, as the
// justification of a set given with A_PO walks them without holding them
// all: the same efforts, values and order as the list.
//
// Default factors (single precision): ELU_DURABLE G 1.4175f / 0.95f, Q
// 1.35f / 0.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text.h"
#include "loadings/combinations.h"
#include "loadings/loadings_test_support.h"
#include "support/capture.h"

namespace kvo::testing {
namespace {

constexpr double kMaxG = double(1.4175f);
constexpr double kMinG = double(0.95f);
constexpr double kMaxQ = double(1.35f);

struct Attendu {
  std::string titre;
  double n;
};

class CombinationStream : public ::testing::Test {
 protected:
  CapturedRun run_;
};

// A given GQ effort E (My 3), G efforts A (N 1) and B (N 2), Q effort C
// (N 0.5): E first, then A and B each in both versions with C in both.
TEST_F(CombinationStream, TheVisitorSeesTheListInItsOrder) {
  jeu_direct("S", {{"ELU_DURABLE",
                    false,
                    {effort_stocke("G", "A", 1.0, 0.0), effort_stocke("GQ", "E", 0.0, 3.0),
                     effort_stocke("Q", "C", 0.5, 0.0), effort_stocke("G", "B", 2.0, 0.0)}}});
  const std::string queue = " - ELU_DURABLE-EXPLOITATION_SERVICE";
  const std::vector<Attendu> attendus{
      {"E", 0.0},
      {"A_max + C_max" + queue, kMaxG * 1.0 + kMaxQ * 0.5},
      {"A_max + C_min" + queue, kMaxG * 1.0 + 0.0 * 0.5},
      {"A_min + C_max" + queue, kMinG * 1.0 + kMaxQ * 0.5},
      {"A_min + C_min" + queue, kMinG * 1.0 + 0.0 * 0.5},
      {"B_max + C_max" + queue, kMaxG * 2.0 + kMaxQ * 0.5},
      {"B_max + C_min" + queue, kMaxG * 2.0 + 0.0 * 0.5},
      {"B_min + C_max" + queue, kMinG * 2.0 + kMaxQ * 0.5},
      {"B_min + C_min" + queue, kMinG * 2.0 + 0.0 * 0.5},
  };
  std::vector<Attendu> vus;
  pour_chaque_effort_gq("POUTRE", "S", 1, std::nullopt, [&](KVO_EFFORT& e) {
    vus.push_back({std::string(text::trim_right(e.m_le_titre)), e.m_le_n});
    EXPECT_EQ(e.m_le_type_effort, text::fixed("GQ", LONGUEUR_NOM));
  });
  ASSERT_EQ(vus.size(), attendus.size());
  for (std::size_t k = 0; k < attendus.size(); ++k) {
    EXPECT_EQ(vus[k].titre, attendus[k].titre) << k;
    EXPECT_EQ(vus[k].n, attendus[k].n) << attendus[k].titre;
  }
  EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1),
            static_cast<std::int32_t>(attendus.size()));
  const std::vector<KVO_EFFORT> liste = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1);
  ASSERT_EQ(liste.size(), attendus.size());
  for (std::size_t k = 0; k < attendus.size(); ++k)
    EXPECT_EQ(text::trim_right(liste[k].m_le_titre), attendus[k].titre) << k;
}

// What the visitor writes into an effort (its verdict) stays with it, and
// the stored set is untouched.
TEST_F(CombinationStream, TheVisitorMayMarkTheEffort) {
  jeu_direct("S", {{"ELU_DURABLE", true, {effort_stocke("G", "A", 1.0, 0.0), effort_stocke("Q", "C", 0.5, 0.0)}}});
  std::vector<std::int32_t> marques;
  pour_chaque_effort_gq("POUTRE", "S", 1, std::nullopt, [&](KVO_EFFORT& e) {
    e.m_non_justifie = 1;
    marques.push_back(e.m_non_justifie);
  });
  EXPECT_EQ(marques, std::vector<std::int32_t>{1});
  for (const KVO_EFFORT& e : KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 1, "G"))
    EXPECT_EQ(e.m_non_justifie, HUGE_NON_RENSEIGNE<std::int32_t>);
}

}  // namespace
}  // namespace kvo::testing
