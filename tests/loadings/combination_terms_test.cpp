// The terms each effort handed to the calculations carries: the stored
// efforts it is made of, by their number in the set, each with the factor
// of its version, in the order added, whatever their titles. The sets are
// put straight into the collection, each stored effort given its own term
// as the SOLL block gives it to an effort it keeps.
//
// Default factors (single precision): ELU_DURABLE G 1.4175f / 0.95f, Q
// 1.35f / 0, P 1 / 1; ELS_CAR G 1.05f / 0.95f, Q 1 / 0, P 1.1f / 0.9f.
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "loadings/combinations.h"
#include "loadings/loadings_test_support.h"
#include "support/capture.h"

namespace kvo::testing {
namespace {

// A stored effort kept by the set under that number.
KVO_EFFORT garde(const char* type, const std::string& titre, std::int32_t numero, double n, double my) {
  KVO_EFFORT e = effort_stocke(type, titre, n, my);
  e.m_les_termes.termes[0] = {numero, 1.0};
  e.m_les_termes.nombre = 1;
  return e;
}

using Termes = std::vector<std::pair<std::int32_t, double>>;

Termes termes_de(const KVO_EFFORT& e) {
  Termes out;
  for (std::int32_t k = 0; k < e.m_les_termes.nombre; ++k)
    out.emplace_back(e.m_les_termes.termes[static_cast<std::size_t>(k)].effort,
                     e.m_les_termes.termes[static_cast<std::size_t>(k)].facteur);
  return out;
}

std::vector<Termes> termes_de(const std::vector<KVO_EFFORT>& efforts) {
  std::vector<Termes> out;
  for (const KVO_EFFORT& e : efforts) out.push_back(termes_de(e));
  return out;
}

// Each effort is the sum of its terms, the stored effort of each number
// times its factor, added in the order of the terms: N and My to the last
// bit.
void sommes_des_termes(const std::vector<KVO_EFFORT>& efforts, const std::vector<KVO_EFFORT>& stockes) {
  for (const KVO_EFFORT& e : efforts) {
    SCOPED_TRACE(std::string(text::trim_right(e.m_le_titre)));
    ASSERT_GT(e.m_les_termes.nombre, 0);
    double n = 0.0;
    double my = 0.0;
    for (std::int32_t k = 0; k < e.m_les_termes.nombre; ++k) {
      const TermeEffort& t = e.m_les_termes.termes[static_cast<std::size_t>(k)];
      const KVO_EFFORT& s = stockes.at(static_cast<std::size_t>(t.effort));
      n = k == 0 ? t.facteur * s.m_le_n : n + t.facteur * s.m_le_n;
      my = k == 0 ? t.facteur * s.m_le_my : my + t.facteur * s.m_le_my;
    }
    EXPECT_EQ(e.m_le_n, n);
    EXPECT_EQ(e.m_le_my, my);
  }
}

class CombinationTerms : public ::testing::Test {
 protected:
  CapturedRun run_;
};

// An entry to factor (A_PO) at ELU and at ELS: the raw copies keep their
// own term; each factored effort the factor of its version; each G+Q
// combination its G term then its Q term, a version of factor 0 kept. The
// titles hold " + ", end "_max" or hold the entry's tail: none of that
// reaches the terms.
TEST_F(CombinationTerms, FactoredAndGQAtEachLimitState) {
  const std::vector<KVO_EFFORT> stockes = {
      garde("G", "G + Gs", 0, 1.0, 13.0025), garde("Q", "Q_max", 1, 0.0, 0.001),
      garde("G", "G + Gs", 2, 1.0, 13.0025), garde("Q", "Q - ELS_CAR-EXPLOITATION_SERVICE", 3, 0.0, 0.001)};
  jeu_direct("S", {{"ELU_DURABLE", false, {stockes[0], stockes[1]}}, {"ELS_CAR", false, {stockes[2], stockes[3]}}});
  const double g_elu_max = double(1.4175f), g_min = double(0.95f), q_elu = double(1.35f);
  const double g_els_max = double(1.05f);
  struct Cas {
    std::int32_t entree;
    std::vector<Termes> gq;
    std::vector<Termes> g;
  } cas[] = {
      {1,
       {{{0, g_elu_max}, {1, q_elu}}, {{0, g_elu_max}, {1, 0.0}}, {{0, g_min}, {1, q_elu}}, {{0, g_min}, {1, 0.0}}},
       {{{0, g_elu_max}}, {{0, g_min}}}},
      {2,
       {{{2, g_els_max}, {3, 1.0}}, {{2, g_els_max}, {3, 0.0}}, {{2, g_min}, {3, 1.0}}, {{2, g_min}, {3, 0.0}}},
       {{{2, g_els_max}}, {{2, g_min}}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.entree);
    const std::vector<KVO_EFFORT> gq = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", c.entree);
    EXPECT_EQ(termes_de(gq), c.gq);
    sommes_des_termes(gq, stockes);
    // The same terms handed one by one.
    std::vector<Termes> un_a_un;
    pour_chaque_effort_gq("POUTRE", "S", c.entree, std::nullopt,
                          [&](KVO_EFFORT& e) { un_a_un.push_back(termes_de(e)); });
    EXPECT_EQ(un_a_un, c.gq);
    const std::vector<KVO_EFFORT> g = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "S", c.entree, "G");
    EXPECT_EQ(termes_de(g), c.g);
    sommes_des_termes(g, stockes);
    const std::vector<KVO_EFFORT> bruts = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", c.entree, "Q");
    ASSERT_EQ(bruts.size(), 1u);
    EXPECT_EQ(termes_de(bruts[0]), (Termes{{2 * c.entree - 1, 1.0}}));
  }
}

// An entry given factored (POND): one version of factor 1 whatever the
// titles ("H_max" beside "H"), and a GQ effort given handed with its own
// term alone, before the combinations.
TEST_F(CombinationTerms, GivenFactoredEntry) {
  const std::vector<KVO_EFFORT> stockes = {garde("GQ", "A + B", 0, 0.0, 3.0), garde("G", "H_max", 1, 1.0, 0.0),
                                           garde("G", "H", 2, 2.0, 0.0), garde("Q", "B", 3, 0.5, 0.0)};
  jeu_direct("S", {{"ELU_DURABLE", true, stockes}});
  const std::vector<KVO_EFFORT> gq = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1);
  EXPECT_EQ(termes_de(gq), (std::vector<Termes>{{{0, 1.0}}, {{1, 1.0}, {3, 1.0}}, {{2, 1.0}, {3, 1.0}}}));
  sommes_des_termes(gq, stockes);
  EXPECT_EQ(termes_de(KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "S", 1, "G")),
            (std::vector<Termes>{{{1, 1.0}}, {{2, 1.0}}}));
}

// The G+P lists at ELS_CAR: G then P in each version; P alone (type P)
// where the entry has no G; G alone (type G) where it has no P; a GP effort
// given with its own term.
TEST_F(CombinationTerms, GPCombinations) {
  const std::vector<KVO_EFFORT> stockes = {garde("G", "A", 0, 0.0, 1.0), garde("P", "C + D", 1, 4.0, 0.0),
                                           garde("P", "C", 2, 4.0, 0.0), garde("G", "A", 3, 0.0, 1.0),
                                           garde("GP", "X", 4, 1.0, 2.0)};
  jeu_direct("S", {{"ELS_CAR", false, {stockes[0], stockes[1]}},
                   {"ELS_CAR", false, {stockes[2]}},
                   {"ELS_CAR", false, {stockes[3]}},
                   {"ELS_CAR", true, {stockes[4]}}});
  const double g_max = double(1.05f), g_min = double(0.95f), p_max = double(1.1f), p_min = double(0.9f);
  const std::vector<KVO_EFFORT> gp = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 1);
  EXPECT_EQ(termes_de(gp), (std::vector<Termes>{{{0, g_max}, {1, p_max}},
                                                {{0, g_max}, {1, p_min}},
                                                {{0, g_min}, {1, p_max}},
                                                {{0, g_min}, {1, p_min}}}));
  sommes_des_termes(gp, stockes);
  const std::vector<KVO_EFFORT> p_seul = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 2);
  EXPECT_EQ(termes_de(p_seul), (std::vector<Termes>{{{2, p_max}}, {{2, p_min}}}));
  sommes_des_termes(p_seul, stockes);
  const std::vector<KVO_EFFORT> g_seul = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 3);
  EXPECT_EQ(termes_de(g_seul), (std::vector<Termes>{{{3, g_max}}, {{3, g_min}}}));
  EXPECT_EQ(termes_de(KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 4)),
            (std::vector<Termes>{{{4, 1.0}}}));
}

// A stored effort without a term of its own (one the set does not keep,
// given in a zone's frame): every effort made of it has none, the others
// keep theirs.
TEST_F(CombinationTerms, EffortNotKeptLeavesNoTerms) {
  const KVO_EFFORT sans = effort_stocke("Q", "Z", 0.0, 1.0);
  jeu_direct("S", {{"ELS_CAR", false, {garde("G", "A", 0, 0.0, 1.0), sans, garde("Q", "B", 1, 0.0, 2.0)}}});
  const std::vector<KVO_EFFORT> gq = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1);
  ASSERT_EQ(gq.size(), 8u);
  for (std::size_t k = 0; k < gq.size(); ++k) {
    SCOPED_TRACE(std::string(text::trim_right(gq[k].m_le_titre)));
    // Q efforts in entry order, Z then B, each in two versions.
    const bool avec_z = (k % 4) < 2;
    EXPECT_EQ(gq[k].m_les_termes.nombre, avec_z ? 0 : 2);
  }
  const std::vector<KVO_EFFORT> q = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "S", 1, "Q");
  EXPECT_EQ(termes_de(q), (std::vector<Termes>{{}, {}, {{1, 1.0}}, {{1, 0.0}}}));
}

}  // namespace
}  // namespace kvo::testing
