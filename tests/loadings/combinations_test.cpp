// The efforts handed to the calculations: raw efforts of an entry, factored
// efforts of one kind, G+Q and G+P combinations, and their counts. The sets
// are put straight into the loadings' collection.
//
// Default factors (single precision): ELU_DURABLE G 1.4175f / 0.95f, Q
// 1.35f / 0, P 1 / 1; ELS_CAR G 1.05f / 0.95f, Q 1 / 0, P 1.1f / 0.9f.
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/limit_state.h"
#include "core/stop.h"
#include "core/text.h"
#include "loadings/combinations.h"
#include "loadings/loadings_test_support.h"
#include "materials/situation_codes.h"
#include "support/capture.h"

namespace kvo::testing {
namespace {

// Widened from float on purpose: double(1.4175f) is not the double 1.4175, and the expected
// products are compared to the last bit.
constexpr double kMaxGCombinations = double(1.4175f);
constexpr double kMinGCombinations = double(0.95f);
constexpr double kMaxQCombinations = double(1.35f);
constexpr const char* kService = "EXPLOITATION_SERVICE";
// The value an integer field holds when nothing was given for it; the raw copies are checked
// against it.
constexpr std::int32_t kNonDonne = HUGE_NON_RENSEIGNE<std::int32_t>;

// The reference set CHARGES: entry 1 at ELU_DURABLE, entry 2 at ELS_CAR,
// each with G 'Poids propre' My 0.05 and Q 'Exploitation' My 0.04 as read in
// single precision; and the set FLEXION given factored.
void jeux_reference() {
  // The arguments are type, title, N and My, then optionally Mz, the phase and the tensions. The
  // moments go through float so that they carry the same rounding as values read in single
  // precision.
  const KVO_EFFORT g = effort_stocke("G", "Poids propre", 0.0, double(0.05f));
  const KVO_EFFORT q = effort_stocke("Q", "Exploitation", 0.0, double(0.04f));
  // The flag of each entry tells whether its efforts are already factored: with false the calls
  // apply the max and min factors, with true they use a factor of 1.
  jeu_direct("CHARGES", {{"ELU_DURABLE", false, {g, q}}, {"ELS_CAR", false, {g, q}}});
  jeu_direct("FLEXION", {{"ELU_DURABLE", true, {effort_stocke("GQ", "Flexion", 0.0, 0.15)}}});
}

// Titles are stored at a fixed length, so the trailing blanks are dropped before comparing. The
// order of the efforts is kept, which lets one comparison check titles and nesting together.
std::vector<std::string> titres_combinations(const std::vector<KVO_EFFORT>& efforts) {
  std::vector<std::string> out;
  for (const KVO_EFFORT& e : efforts) out.emplace_back(text::trim_right(e.m_le_titre));
  return out;
}

// The tensions in the order of the effort's list, whose elements are numbered from 1. An effort
// with a list of no elements gives an empty vector.
std::vector<double> tensions_de(const KVO_EFFORT& e) {
  std::vector<double> out;
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(e.m_les_tensions); ++k)
    out.push_back(KVO_CP_TENSION(*e.m_les_tensions.element(k)).m_la_tension);
  return out;
}

class Combinations : public ::testing::Test {
 protected:
  // Holds the output of the run for the length of one test; the test framework builds a new
  // fixture for each test, so nothing written in one is seen in the next.
  CapturedRun run_;
};

TEST_F(Combinations, CountsOfTheReferenceSet) {
  jeux_reference();
  for (std::int32_t i : {1, 2}) {
    SCOPED_TRACE(i);
    // One stored G effort counts twice, once per version. Q also counts twice, although its min
    // factor is 0: a version is not dropped because its values vanish.
    EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "CHARGES", i, "G"),
              2);
    EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "CHARGES", i, "Q"),
              2);
    // A kind missing from the entry gives a count of 0 and, further down, an empty list; it does
    // not stop the run.
    EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "CHARGES", i, "P"),
              0);
    // One G effort in 2 versions times one Q effort in 2 versions makes 4. The G+P count is 2,
    // because without a P effort the G effort is handed over alone in its two versions.
    EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "CHARGES", i), 4);
    EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "CHARGES", i), 2);
    const std::vector<KVO_EFFORT> gp =
        KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "CHARGES", i);
    ASSERT_EQ(gp.size(), 2u);
    for (const KVO_EFFORT& e : gp) {
      // A G effort without a P partner keeps type "G" in the G+P list and gets no tension list at
      // all, unlike the G+Q efforts checked further down, which get an empty one.
      EXPECT_EQ(e.m_le_type_effort, text::fixed("G", LONGUEUR_NOM));
      EXPECT_FALSE(e.m_les_tensions.created());
    }
    EXPECT_TRUE(
        KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "CHARGES", i, "P").empty());
  }
  // Neither the zero counts nor the empty lists write a message.
  EXPECT_EQ(run_.console(), "");
}

// My = factor G x 0.05f + factor Q x 0.04f, products added in this order.
TEST_F(Combinations, GQOrderValuesAndTitles) {
  jeux_reference();
  struct Cas {
    std::int32_t entree;
    const char* etat_limite;
    // In the order max/max, max/min, min/max, min/min, G first. The first ELU value is 1.4175 x
    // 0.05 + 1.35 x 0.04 = 0.124875, followed by the digits that the float factors and moments
    // bring in; with Q at its min only 1.4175 x 0.05 = 0.070875 is left.
    double my[4];
  } cas[] = {
      {1,
       "ELU_DURABLE",
       {0.12487500175647437, 0.07087500200979413, 0.10149999985843894, 0.0475000001117587}},
      {2,
       "ELS_CAR",
       {0.09249999750405546, 0.052499998398125136, 0.08749999921768903, 0.0475000001117587}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.etat_limite);
    const std::vector<KVO_EFFORT> gq =
        KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "CHARGES", c.entree);
    // A fatal check, because the indexing below would read past the end of a shorter list.
    ASSERT_EQ(gq.size(), 4u);
    // The tail names the limit state and the situation of the entry. It comes once, after the last
    // suffix, and not after each title.
    const std::string queue = std::string(" - ") + c.etat_limite + "-EXPLOITATION_SERVICE";
    EXPECT_EQ(titres_combinations(gq),
              (std::vector<std::string>{"Poids propre_max + Exploitation_max" + queue,
                                        "Poids propre_max + Exploitation_min" + queue,
                                        "Poids propre_min + Exploitation_max" + queue,
                                        "Poids propre_min + Exploitation_min" + queue}));
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(gq[k].m_le_my, c.my[k]) << k;
      EXPECT_EQ(gq[k].m_le_n, 0.0);
      EXPECT_EQ(gq[k].m_le_mz, 0.0);
      EXPECT_EQ(gq[k].m_le_type_effort, text::fixed("GQ", LONGUEUR_NOM));
      EXPECT_EQ(gq[k].m_nom_section, text::fixed("POUTRE", LONGUEUR_NOM));
      EXPECT_EQ(gq[k].m_le_titre.size(), LONGUEUR_TITRE_EFFORT);
      // The name of the tension list depends on the call that built the effort: here it ends in
      // _3, for the factored lists of one kind in _2, for G+P in _4 and for the raw copies in _1.
      EXPECT_EQ(gq[k].m_les_tensions.name(), "m_les_tensions_3");
      EXPECT_EQ(VECTOR_NOMBRE(gq[k].m_les_tensions), 0);
    }
  }
  // The factored lists of the ELU entry: G max then min, Q max then min
  // (0.0, still produced).
  const std::vector<KVO_EFFORT> g =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "CHARGES", 1, "G");
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].m_le_my, kMaxGCombinations * double(0.05f));
  EXPECT_EQ(g[1].m_le_my, kMinGCombinations * double(0.05f));
  EXPECT_EQ(titres_combinations(g),
            (std::vector<std::string>{"Poids propre_max - ELU_DURABLE-EXPLOITATION_SERVICE",
                                      "Poids propre_min - ELU_DURABLE-EXPLOITATION_SERVICE"}));
  const std::vector<KVO_EFFORT> q =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "CHARGES", 1, "Q");
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].m_le_my, kMaxQCombinations * double(0.04f));
  // The min version of Q is a full effort with value 0.0, type and tension list included; dropping
  // it would change the counts and the G+Q nesting.
  EXPECT_EQ(q[1].m_le_my, 0.0);
  EXPECT_EQ(q[1].m_le_type_effort, text::fixed("Q", LONGUEUR_NOM));
  EXPECT_EQ(q[1].m_les_tensions.name(), "m_les_tensions_2");
}

TEST_F(Combinations, GivenFactoredSet) {
  jeux_reference();
  const std::vector<KVO_EFFORT> gq =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "FLEXION", 1);
  ASSERT_EQ(gq.size(), 1u);
  // An effort given as GQ passes through as it is: no factor on its moment, and neither suffix nor
  // tail on its title.
  EXPECT_EQ(gq[0].m_le_my, 0.15);
  EXPECT_EQ(gq[0].m_le_titre, text::fixed("Flexion", LONGUEUR_TITRE_EFFORT));
  EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "FLEXION", 1), 1);
}

// A POND entry: factors 1, one version, no suffix, but the tail.
TEST_F(Combinations, FactoredEntryCombinesOnce) {
  jeu_direct("S", {{"ELS_CAR",
                    true,
                    {effort_stocke("G", "A", 1.0, 0.0), effort_stocke("G", "B", 2.0, 0.0),
                     effort_stocke("Q", "C", 0.25, 0.0)}}});
  const std::vector<KVO_EFFORT> gq =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1);
  // With a single version there is nothing to tell apart, so "_max" and "_min" are absent. Two G
  // efforts times one Q effort give 2 combinations, with N 1 + 0.25 and 2 + 0.25.
  EXPECT_EQ(titres_combinations(gq), (std::vector<std::string>{"A + C - ELS_CAR-EXPLOITATION_SERVICE",
                                                  "B + C - ELS_CAR-EXPLOITATION_SERVICE"}));
  ASSERT_EQ(gq.size(), 2u);
  EXPECT_EQ(gq[0].m_le_n, 1.25);
  EXPECT_EQ(gq[1].m_le_n, 2.25);
  EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1), 2);
  EXPECT_EQ(titres_combinations(KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "S", 1, "G")),
            (std::vector<std::string>{"A - ELS_CAR-EXPLOITATION_SERVICE",
                                      "B - ELS_CAR-EXPLOITATION_SERVICE"}));
}

// G efforts A, B and Q efforts C, D with the set's own factors (G 1.2 / 0.9,
// Q 1.5 / 0.5): 16 combinations, G effort slowest, Q version fastest.
TEST_F(Combinations, GQNestingWithTheSetFactors) {
  // The helper returns a reference to the stored set, so the factors written into it below are
  // seen by the later calls. G and Q efforts alternate in the entry, and N is given only to G and
  // My only to Q, so each result shows its two factors separately.
  KVO_SOLLICITATIONS& s =
      jeu_direct("S", {{"ELU_DURABLE",
                        false,
                        {effort_stocke("G", "A", 1.0, 0.0), effort_stocke("Q", "C", 0.0, 1.0),
                         effort_stocke("G", "B", 2.0, 0.0), effort_stocke("Q", "D", 0.0, 2.0)}}});
  PONDERATION_GPQ12 table;
  const std::int32_t situation = KVO_CONVERSION_EN_TYPE_SITUATION(kService);
  const std::int32_t etat = KVO_CONVERSION_EN_TYPE_ETAT_LIMITE("ELU_DURABLE");
  // The indices are situation, limit state, kind and version: kind 1 is G and 3 is Q, version 1 is
  // max and 2 is min.
  table.at(situation, etat, 1, 1) = 1.2;
  table.at(situation, etat, 1, 2) = 0.9;
  table.at(situation, etat, 3, 1) = 1.5;
  table.at(situation, etat, 3, 2) = 0.5;
  // The values are copied into the set and the flag that marks them as given is raised, both
  // before the first call that needs the factors.
  s.PONDERATION_GPQ12 = table.valeurs;
  s.m_ponderations_donnees = true;
  const std::vector<KVO_EFFORT> gq =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1);
  ASSERT_EQ(gq.size(), 16u);
  EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1), 16);
  const std::string queue = " - ELU_DURABLE-EXPLOITATION_SERVICE";
  std::vector<std::string> attendus;
  std::vector<std::pair<double, double>> valeurs;
  // The four loops spell out the expected nesting, outermost slowest: 2 G efforts x 2 versions x 2
  // Q efforts x 2 versions. The sixth element, for instance, is A_min + C_min with N 0.9 x 1 and
  // My 0.5 x 1.
  for (const auto& [g, n] : {std::pair{"A", 1.0}, std::pair{"B", 2.0}})
    for (const auto& [va, fg] : {std::pair{"_max", 1.2}, std::pair{"_min", 0.9}})
      for (const auto& [q, my] : {std::pair{"C", 1.0}, std::pair{"D", 2.0}})
        for (const auto& [vb, fq] : {std::pair{"_max", 1.5}, std::pair{"_min", 0.5}}) {
          attendus.push_back(std::string(g) + va + " + " + q + vb + queue);
          valeurs.emplace_back(fg * n, fq * my);
        }
  EXPECT_EQ(titres_combinations(gq), attendus);
  for (std::size_t k = 0; k < gq.size(); ++k) {
    EXPECT_EQ(gq[k].m_le_n, valeurs[k].first) << k;
    EXPECT_EQ(gq[k].m_le_my, valeurs[k].second) << k;
  }
}

// Given GQ efforts come first, in entry order, unchanged; Q efforts without
// any G effort are left out; G alone when there is no Q.
TEST_F(Combinations, GQGivenFirstAndLoneKinds) {
  // Three entries, numbered from 1 in the calls: given GQ efforts around a G and a Q effort; a
  // given GQ effort with a Q effort that has no G partner; a G effort alone that is still to be
  // factored.
  jeu_direct("S", {{"ELU_DURABLE",
                    true,
                    {effort_stocke("GQ", "E", 0.0, 3.0), effort_stocke("G", "A", 1.0, 0.0),
                     effort_stocke("Q", "C", 0.5, 0.0), effort_stocke("GQ", "F", 0.0, 4.0)}},
                   {"ELU_DURABLE",
                    true,
                    {effort_stocke("GQ", "E", 0.0, 3.0), effort_stocke("Q", "C", 0.5, 0.0)}},
                   {"ELU_DURABLE", false, {effort_stocke("G", "A", 1.0, 0.0)}}});
  const std::vector<KVO_EFFORT> gq =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1);
  // F is stored after A and C but comes before their combination: all given GQ efforts are handed
  // over first.
  EXPECT_EQ(titres_combinations(gq),
            (std::vector<std::string>{"E", "F", "A + C - ELU_DURABLE-EXPLOITATION_SERVICE"}));
  ASSERT_EQ(gq.size(), 3u);
  EXPECT_EQ(gq[0].m_le_my, 3.0);
  EXPECT_EQ(gq[1].m_le_my, 4.0);
  EXPECT_EQ(gq[2].m_le_n, 1.5);
  // The Q effort C is passed over without a stop because a GQ effort is there to hand over. An
  // entry holding nothing but a Q effort stops the run, as the test of the stops shows.
  EXPECT_EQ(titres_combinations(KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 2)),
            std::vector<std::string>{"E"});
  EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 2), 1);
  const std::vector<KVO_EFFORT> seuls =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 3);
  EXPECT_EQ(titres_combinations(seuls), (std::vector<std::string>{"A_max - ELU_DURABLE-EXPLOITATION_SERVICE",
                                                     "A_min - ELU_DURABLE-EXPLOITATION_SERVICE"}));
  ASSERT_EQ(seuls.size(), 2u);
  EXPECT_EQ(seuls[0].m_le_n, kMaxGCombinations);
  // Unlike the G+P list, the G+Q list gives a lone G effort the combined type "GQ".
  EXPECT_EQ(seuls[1].m_le_type_effort, text::fixed("GQ", LONGUEUR_NOM));
}

// P 'P1' N 2.5 with the tension of cable C1 at point 12, 1100 MPa, rho 0.5.
TEST_F(Combinations, PrestressVersionsScaleTheTensions) {
  const KVO_EFFORT p = effort_stocke("P", "P1", 2.5, 0.0, 0.0, 1, {tension("C1", 12, 1100.0, 0.5)});
  // The same effort at two limit states: ELS_CAR has P factors 1.1f and 0.9f, ELU_DURABLE has 1
  // for both.
  jeu_direct("S", {{"ELS_CAR", false, {p}}, {"ELU_DURABLE", false, {p}}});
  const std::vector<KVO_EFFORT> els =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "S", 1, "P");
  ASSERT_EQ(els.size(), 2u);
  EXPECT_EQ(titres_combinations(els), (std::vector<std::string>{"P1_max - ELS_CAR-EXPLOITATION_SERVICE",
                                                   "P1_min - ELS_CAR-EXPLOITATION_SERVICE"}));
  // 2.5 x 1.1f, where the float 1.1f is slightly above 1.1, hence the digits after 2.75. The
  // tension below is scaled by the same factor: 1100 x 1.1f gives 1210.00003 when rounded.
  EXPECT_EQ(els[0].m_le_n, 2.7500000596046448);
  EXPECT_EQ(els[1].m_le_n, 2.2499999403953552);
  EXPECT_EQ(tensions_de(els[0]), std::vector<double>{1210.0000262260437});
  EXPECT_EQ(tensions_de(els[1]), std::vector<double>{989.9999737739563});
  for (const KVO_EFFORT& e : els) {
    ASSERT_EQ(VECTOR_NOMBRE(e.m_les_tensions), 1);
    const KVO_TENSION t = KVO_CP_TENSION(*e.m_les_tensions.element(1));
    // Only the tension itself is scaled; rho, the point number and the cable name are carried
    // over.
    EXPECT_EQ(t.m_le_rho, 0.5);
    EXPECT_EQ(t.m_le_numero_point, 12);
    EXPECT_EQ(t.m_le_nom_cable, text::fixed("C1", LONGUEUR_NOM));
  }
  const std::vector<KVO_EFFORT> elu =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "S", 2, "P");
  // Equal max and min factors give one version without suffix, even though this entry is not
  // marked as factored. The Q efforts keep two versions because their factors differ.
  ASSERT_EQ(elu.size(), 1u);
  EXPECT_EQ(elu[0].m_le_n, 2.5);
  EXPECT_EQ(tensions_de(elu[0]), std::vector<double>{1100.0});
  EXPECT_EQ(elu[0].m_le_titre,
            text::fixed("P1 - ELU_DURABLE-EXPLOITATION_SERVICE", LONGUEUR_TITRE_EFFORT));
  // P alone in the G+P list: type "P", same versions and tensions.
  const std::vector<KVO_EFFORT> gp =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 1);
  ASSERT_EQ(gp.size(), 2u);
  EXPECT_EQ(titres_combinations(gp), titres_combinations(els));
  EXPECT_EQ(gp[1].m_le_type_effort, text::fixed("P", LONGUEUR_NOM));
  EXPECT_EQ(gp[1].m_les_tensions.name(), "m_les_tensions_4");
  // The min version again, 1100 x 0.9f: the tensions are factored in the G+P list just as in the
  // factored P list.
  EXPECT_EQ(tensions_de(gp[1]), std::vector<double>{989.9999737739563});
}

// G efforts A, B and P effort C with two cables at ELS_CAR: the order of
// the combinations and the tensions of C in each P version.
TEST_F(Combinations, GPNestingCarriesTheTensionsOfP) {
  jeu_direct("S", {{"ELS_CAR",
                    false,
                    {effort_stocke("G", "A", 0.0, 1.0), effort_stocke("G", "B", 0.0, 2.0),
                     effort_stocke("P", "C", 4.0, 0.0, 0.0, 1,
                                   {tension("C1", 12, 1000.0, 0.5),
                                    tension("C1", 13, 800.0, HUGE_NON_RENSEIGNE<double>)})}}});
  const std::vector<KVO_EFFORT> gp =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 1);
  const std::string queue = " - ELS_CAR-EXPLOITATION_SERVICE";
  EXPECT_EQ(titres_combinations(gp),
            (std::vector<std::string>{"A_max + C_max" + queue, "A_max + C_min" + queue,
                                      "A_min + C_max" + queue, "A_min + C_min" + queue,
                                      "B_max + C_max" + queue, "B_max + C_min" + queue,
                                      "B_min + C_max" + queue, "B_min + C_min" + queue}));
  ASSERT_EQ(gp.size(), 8u);
  // 2 G efforts x 2 versions x 1 P effort x 2 versions make 8; the P version changes fastest.
  EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 1), 8);
  const double p_max = double(1.1f), p_min = double(0.9f);
  // N comes only from the P effort and My only from the G effort, so each line checks one factor.
  // The last element, index 7, is B_min + C_min.
  EXPECT_EQ(gp[0].m_le_n, p_max * 4.0);
  EXPECT_EQ(gp[0].m_le_my, double(1.05f) * 1.0);
  EXPECT_EQ(gp[7].m_le_n, p_min * 4.0);
  EXPECT_EQ(gp[7].m_le_my, kMinGCombinations * 2.0);
  EXPECT_EQ(gp[7].m_le_type_effort, text::fixed("GP", LONGUEUR_NOM));
  // Indices 4 and 5 are B_max + C_max and B_max + C_min: the same G version with different
  // tensions, so the tensions follow the version of P and not that of G.
  EXPECT_EQ(tensions_de(gp[4]), (std::vector<double>{p_max * 1000.0, p_max * 800.0}));
  EXPECT_EQ(tensions_de(gp[5]), (std::vector<double>{p_min * 1000.0, p_min * 800.0}));
  // A rho that was not given keeps its marker value and is not multiplied by the factor.
  EXPECT_EQ(KVO_CP_TENSION(*gp[5].m_les_tensions.element(2)).m_le_rho, HUGE_NON_RENSEIGNE<double>);
}

// Given GP efforts are handed over unchanged, with their tensions.
TEST_F(Combinations, GivenGPUnchanged) {
  jeu_direct("S", {{"ELS_CAR",
                    true,
                    {effort_stocke("GP", "X", 1.0, 2.0, 3.0, 1, {tension("C1", 12, 1000.0, 0.5)}),
                     effort_stocke("GP", "Y", 5.0, 0.0)}}});
  const std::vector<KVO_EFFORT> gp =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 1);
  // No suffix and no tail, and the tension stays at 1000 MPa: neither title nor values of a given
  // GP effort are touched. The second effort, stored without tensions, ends up with a list of 0
  // elements.
  EXPECT_EQ(titres_combinations(gp), (std::vector<std::string>{"X", "Y"}));
  ASSERT_EQ(gp.size(), 2u);
  EXPECT_EQ(gp[0].m_le_mz, 3.0);
  EXPECT_EQ(tensions_de(gp[0]), std::vector<double>{1000.0});
  EXPECT_EQ(VECTOR_NOMBRE(gp[1].m_les_tensions), 0);
  EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 1), 2);
}

// Two titles of 80 characters, their suffixes and the tail: 182 characters,
// cut at 160.
TEST_F(Combinations, LongTitlesCutAt160) {
  const std::string a(80, 'a'), b(80, 'b');
  jeu_direct(
      "S",
      {{"ELS_CAR", false, {effort_stocke("G", a, 1.0, 0.0), effort_stocke("Q", b, 1.0, 0.0)}},
       {"ELS_CAR", false, {effort_stocke("G", a, 1.0, 0.0), effort_stocke("P", b, 1.0, 0.0)}}});
  // The first 160 characters hold the 80 of the first title, the 7 of "_max + " and 73 of the
  // second title. The second suffix and the tail are therefore lost, and the G+Q and G+P titles
  // come out identical.
  const std::string attendu =
      (a + "_max + " + b + "_max - ELS_CAR-EXPLOITATION_SERVICE").substr(0, 160);
  const std::vector<KVO_EFFORT> gq =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1);
  ASSERT_FALSE(gq.empty());
  EXPECT_EQ(gq[0].m_le_titre, attendu);
  const std::vector<KVO_EFFORT> gp =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 2);
  ASSERT_FALSE(gp.empty());
  EXPECT_EQ(gp[0].m_le_titre, attendu);
  // A raw effort without title.
  jeu_direct("T", {{"ELS_CAR", false, {effort_stocke("G", "N_R", 1.0, 0.0)}}});
  // The marker "N_R" is treated like any other title: it gets the suffix of the version and the
  // tail.
  EXPECT_EQ(titres_combinations(KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "T", 1, "G")),
            (std::vector<std::string>{"N_R_max - ELS_CAR-EXPLOITATION_SERVICE",
                                      "N_R_min - ELS_CAR-EXPLOITATION_SERVICE"}));
}

// The raw copies: selection by exact type and phase, fields of a copy, and
// a tension list of its own.
TEST_F(Combinations, RawCopiesAreTheCallers) {
  KVO_PHASE phase;
  KVO_EFFORT g = effort_stocke("G", "G1", 1.0, 0.0);
  // The phase pointer and the two marks are set to real values, so that the checks further down
  // show the copy being reset and not merely left blank.
  g.m_la_phase = &phase;
  g.m_non_justifie = 0;
  g.m_numero_sommaire = 3;
  const KVO_EFFORT p = effort_stocke("P", "P1", 2.5, 0.0, 0.0, 1, {tension("C1", 12, 1100.0, 0.5)});
  KVO_SOLLICITATIONS& s = jeu_direct(
      "S", {{"ELS_CAR",
             true,
             {g, effort_stocke("GP", "GP1", 1.0, 0.0), effort_stocke("GQ", "GQ1", 1.0, 0.0), p,
              effort_stocke("G", "G2", 2.0, 0.0, 0.0, 2), effort_stocke("G", "G3", 3.0, 0.0)}}});
  // Without a phase argument the call selects phase 1, so G2, stored in phase 2, is left out. The
  // type must match as a whole: "G" takes neither GP1 nor GQ1.
  EXPECT_EQ(titres_combinations(KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 1, "G")),
            (std::vector<std::string>{"G1", "G3"}));
  // Trailing blanks in the requested type do not matter, and naming phase 1 gives the same list as
  // leaving it out.
  EXPECT_EQ(titres_combinations(KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 1, "G ", 1)),
            (std::vector<std::string>{"G1", "G3"}));
  EXPECT_EQ(titres_combinations(KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 1, "G", 2)),
            std::vector<std::string>{"G2"});
  EXPECT_EQ(titres_combinations(KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 1, "GQ")),
            std::vector<std::string>{"GQ1"});
  EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 1, "G"), 2);
  // A phase that no effort has gives 0 and, like the missing type Q below, does not stop the run.
  EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 1, "G", 3), 0);
  EXPECT_TRUE(KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 1, "Q").empty());

  const std::vector<KVO_EFFORT> copies =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 1, "G");
  const KVO_EFFORT& c = copies[0];
  EXPECT_EQ(c.m_le_titre, text::fixed("G1", LONGUEUR_TITRE_EFFORT));
  EXPECT_EQ(c.m_le_repere, text::fixed("N_R", LONGUEUR_NOM));
  // The copy does not carry the phase pointer, the verdict or the summary number of the stored
  // effort, though all three were set on it.
  EXPECT_EQ(c.m_la_phase, nullptr);
  EXPECT_EQ(c.m_le_numero_phase, kNonDonne);
  EXPECT_EQ(c.m_non_justifie, kNonDonne);
  EXPECT_EQ(c.m_numero_sommaire, kNonDonne);
  EXPECT_EQ(c.m_les_tensions.name(), "m_les_tensions_1");
  EXPECT_EQ(VECTOR_NOMBRE(c.m_les_tensions), 0);

  std::vector<KVO_EFFORT> p1 = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 1, "P");
  ASSERT_EQ(p1.size(), 1u);
  EXPECT_EQ(tensions_de(p1[0]), std::vector<double>{1100.0});
  // Writes through the copy and then empties its list. Had the copy shared its tensions with the
  // stored effort, the reading at the end of the test would find a changed value or no element.
  KVO_PT_TENSION(VECTOR_POINTER(p1[0].m_les_tensions, 1)).m_la_tension = 1.0;
  VECTOR_VIDER(p1[0].m_les_tensions, std::nullopt, true);
  // The factored P list gets the same treatment. The entry is given factored, so the factor is 1,
  // and even then the effort must hold tensions of its own.
  std::vector<KVO_EFFORT> gp =
      KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "S", 1, "P");
  KVO_PT_TENSION(VECTOR_POINTER(gp[0].m_les_tensions, 1)).m_la_tension = 2.0;
  // P1 is the fourth effort of the entry, counted over all types and phases. It must still hold
  // 1100 MPa and N 2.5 after both lists were written into.
  const KVO_EFFORT& stocke = effort(entree(s, 1), 4);
  EXPECT_EQ(tensions_de(stocke), std::vector<double>{1100.0});
  EXPECT_EQ(stocke.m_le_n, 2.5);
}

// Each stop writes its message and the premature-stop line, with status 1.
TEST_F(Combinations, Stops) {
  // Each entry leads to one kind of stop: a Q effort with nothing to combine it with; a given GP
  // effort beside a G effort; a given GP effort beside a P effort.
  jeu_direct(
      "S",
      {{"ELS_CAR", false, {effort_stocke("Q", "C", 1.0, 0.0)}},
       {"ELS_CAR", true, {effort_stocke("GP", "X", 1.0, 0.0), effort_stocke("G", "A", 1.0, 0.0)}},
       {"ELS_CAR", true, {effort_stocke("GP", "X", 1.0, 0.0), effort_stocke("P", "B", 1.0, 0.0)}}});
  struct Cas {
    // The call is kept as a function so that it runs only inside the check for the stop, once the
    // output is being captured.
    std::function<void()> appel;
    // The expected text keeps its leading blank where there is one. The raw list and its count
    // stop with the same message, while a G+Q list for an unknown set stops already when the
    // situation is looked up.
    std::string message;
  } cas[] = {
      {[] { KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1); },
       "Kvo_Get_efforts_etat_limite_sollicitations_GQ : Cas impossible"},
      {[] { KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", 1); },
       "Kvo_Get_NB_efforts_etat_limite_sollicitations_GQ : Cas impossible"},
      {[] { KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 1); },
       " Kvo_Get_efforts_etat_limite_sollicitations_GP : cas impossible 1"},
      {[] { KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 1); },
       " Kvo_Get_Nb_efforts_etat_limite_sollicitations_GP : cas impossible 1"},
      {[] { KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 2); },
       " Kvo_Get_efforts_etat_limite_sollicitations_GP : cas impossible 2"},
      {[] { KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", 3); },
       " Kvo_Get_Nb_efforts_etat_limite_sollicitations_GP : cas impossible 2"},
      {[] { KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 4, "G"); },
       "Kvo_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 2"},
      {[] { KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 4, "G"); },
       "Kvo_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 2"},
      {[] { KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "AUTRE", 1, "G"); },
       "Kvo_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 1"},
      {[] { KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "AUTRE", 1); },
       "Kvo_Get_situation_sollicitations : Cas impossible 1"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message);
    // A capture for each case, so that the console and the error file hold the output of this one
    // stop and not that of the cases before.
    CapturedRun run;
    EXPECT_RUN_STOP(c.appel(), 1);
    // One blank is written before the message, so the G+P messages, which start with a blank
    // themselves, appear with two.
    EXPECT_EQ(run.console(), " " + c.message + "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
    EXPECT_EQ(run.error_file(), run.console());
  }
  // The last entry is accepted.
  EXPECT_EQ(KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS("POUTRE", "S", 3, "GP"), 1);
}

// Random entries: every count equals the length of its list, and a list
// stops exactly when its count does.
TEST_F(Combinations, EveryCountIsItsListLength) {
  // A fixed seed makes the draws repeat from run to run. The order given by std::shuffle may still
  // differ between standard libraries, so the test must not rely on particular entries.
  std::mt19937 aleas(20261212);
  const char* const types[] = {"G", "Q", "P", "GQ", "GP"};
  const char* const etats[] = {"ELU_DURABLE", "ELS_CAR", "ELU_ACCIDENT"};
  std::vector<Entree> entrees;
  for (int k = 0; k < 300; ++k) {
    // Each entry draws one of three limit states and whether it is given factored.
    Entree e{etats[aleas() % 3], aleas() % 2 == 0, {}};
    // From 0 to 3 efforts of each type, each in phase 1 or 2. Missing kinds and given GP efforts
    // beside G or P therefore turn up often, which is what leads to stops.
    for (const char* type : types)
      for (std::uint32_t n = aleas() % 4; n > 0; --n)
        e.efforts.push_back(effort_stocke(type, std::string(type) + std::to_string(n), 1.0, 2.0,
                                          3.0, static_cast<std::int32_t>(1 + aleas() % 2),
                                          {tension("C1", 12, 1000.0, 0.5)}));
    // Mixes the types within the entry, so the counts cannot depend on the efforts being grouped
    // by kind.
    std::shuffle(e.efforts.begin(), e.efforts.end(), aleas);
    entrees.push_back(std::move(e));
  }
  jeu_direct("S", entrees);
  // The length of the list, or -1 when the call stops.
  const auto longueur = [](const std::function<std::size_t()>& appel) -> long {
    // Takes up the message of a stop, so the many stops expected here stay out of the test's own
    // output.
    CapturedRun run;
    try {
      return static_cast<long>(appel());
    } catch (const RunStop&) {
      // A length is never negative, so -1 cannot be mistaken for a result. Only RunStop is caught:
      // any other exception still fails the test.
      return -1;
    }
  };
  // The counterpart for the counts, with the same -1. Comparing the two numbers thus checks both
  // that the values agree and that list and count stop in the same cases.
  const auto compte = [](const std::function<std::int32_t()>& appel) -> long {
    CapturedRun run;
    try {
      return appel();
    } catch (const RunStop&) {
      return -1;
    }
  };
  int listes = 0, arrets = 0;
  for (std::int32_t i = 1; i <= static_cast<std::int32_t>(entrees.size()); ++i) {
    // The phases are asked for separately: an effort of phase 2 must add nothing to the list or
    // the count of phase 1.
    for (std::int32_t phase : {1, 2}) {
      SCOPED_TRACE(std::to_string(i) + " phase " + std::to_string(phase));
      for (const char* kind : {"G", "Q", "P"}) {
        EXPECT_EQ(longueur([&] {
                    return KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "S", i,
                                                                               kind, phase)
                        .size();
                  }),
                  compte([&] {
                    return KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES("POUTRE", "S", i,
                                                                                  kind, phase);
                  }));
      }
      // Kept in a variable, because the result is needed both for the comparison and for the
      // tallies below.
      const long gq = longueur([&] {
        return KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", i, phase).size();
      });
      EXPECT_EQ(gq, compte([&] {
                  return KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ("POUTRE", "S", i, phase);
                }));
      const long gp = longueur([&] {
        return KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", i, phase).size();
      });
      EXPECT_EQ(gp, compte([&] {
                  return KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("POUTRE", "S", i, phase);
                }));
      // Each comparison adds 0 or 1. An empty list, with length 0, goes into neither tally.
      listes += (gq > 0) + (gp > 0);
      arrets += (gq < 0) + (gp < 0);
    }
  }
  // Both outcomes are well represented.
  EXPECT_GT(listes, 500);
  // 300 entries x 2 phases x 2 kinds of combination make 1200 results. The two lower bounds keep
  // the test from passing on draws that hardly reach one of the outcomes.
  EXPECT_GT(arrets, 200);
}

}  // namespace
}  // namespace kvo::testing
