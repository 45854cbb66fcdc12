// The judge of the design's search on a tie whose capacity is known by
// hand (design_tie_fixture.h). The equilibrium's precision is 1e-5: the
// efforts below are kept a hundred times that away from the capacity.
#include "engine/optimiser/design_judge.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/channel.h"
#include "engine/mechanics/potential_search.h"
#include "engine/mechanics/section_model.h"
#include "engine/optimiser/design_tie_fixture.h"

namespace kvo::design_judge_test {
namespace {

using testing::CAPACITE;

class DesignJudge : public testing::TirantFixture {};

// Each loading below the capacity is carried, each above it refused, in
// every way the judge asks: raised, as a justification asks, with Newton's
// search alone, and after Newton's refusal.
TEST_F(DesignJudge, ATieIsCarriedUpToItsCapacityAndNoFurther) {
  const std::vector<double> parts = {0.5, 0.999, 1.001, 1.5};
  const auto efforts = Tractions(parts);
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const bool attendu = parts[k] < 1.0;
    EXPECT_EQ(juge.porte(k, 1.0), attendu) << parts[k];
    EXPECT_EQ(juge.porte(k, 1.0, true), attendu) << parts[k];
    EXPECT_EQ(juge.porte_exactement(k, 1.0), attendu) << parts[k];
    EXPECT_EQ(juge.porte_justifie(k), attendu) << parts[k];
    if (!attendu) {
      ASSERT_FALSE(juge.porte(k, 1.0, true));
      EXPECT_FALSE(juge.porte_apres_refus(k, 1.0, juge.refus()));
    }
  }
  EXPECT_FALSE(juge.en_panne());
}

// The tie with a hardening steel (fyd at fyd / Es to 1.08 fyd at its
// ultimate strain 0.0225, the bound of its admissible strains): tension
// carried up to A fu = 20e-4 x 1.08 x 434.78 = 0.939130 MN. Loadings just
// beyond it, as the search meets them at the edge, refused again on the
// same areas: the minimisations after Newton's refusals resume from the
// planes the first ones kept, and refuse them again in fewer integrations
// of the section. One carried within the capacity is carried as before.
class DesignJudgeHardening : public testing::TirantFixture {
 protected:
  testing::Acier acier() const override { return {1.08 * testing::FYD, 0.0225, true}; }
};

TEST_F(DesignJudgeHardening, MinimisationsResumedForALoadingDecideAsTheFirst) {
  const double a_fu = 20e-4 * 1.08 * testing::FYD;
  const std::vector<std::array<double, 3>> efforts = {
      {-1.0001 * a_fu, 0.0, 0.0}, {-1.001 * a_fu, 0.0, 0.0}, {-0.9 * a_fu, 0.0, 0.0}};
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  for (std::size_t k = 0; k < 2; ++k) {
    std::int64_t evaluations[2] = {0, 0};
    for (std::int64_t& n : evaluations) {
      ASSERT_FALSE(juge.porte(k, 1.0, true)) << k;
      equilibrium_counts() = {};
      EXPECT_FALSE(juge.porte_apres_refus(k, 1.0, juge.refus())) << k;
      n = equilibrium_counts().evaluations_secours;
    }
    // Searched again from the plane the first kept, not taken from it.
    EXPECT_GT(evaluations[0], 0) << k;
    EXPECT_GT(evaluations[1], 0) << k;
    EXPECT_LT(evaluations[1], evaluations[0]) << k;
  }
  EXPECT_TRUE(juge.porte(2, 1.0));
  EXPECT_TRUE(juge.porte_justifie(2));
  EXPECT_FALSE(juge.en_panne());
}

// A loading judged as the whole set judges it gets the verdict of both
// searches from the zero plane, the efforts themselves and the efforts
// raised by the precision, on either steel, though its raised efforts are
// sought first from the plane of the efforts themselves. The equilibrium
// accepts a plane within its precision (1e-5) of the efforts: on the
// plastic plateau the efforts themselves are carried up to 1 / (1 - 1e-5)
// of the capacity, the raised ones up to the capacity, so that 1.000005 of
// it is carried as written but refused raised, even on the areas lowered
// by twice the precision. The hardening steel's capacity is at the bound
// of its strains, which no plane within the precision crosses: carried up
// to the capacity either way.
void VerifierPorteJustifie(double capacite, double limite_exacte) {
  const std::vector<double> parts = {0.3, 0.9, 0.99998, 1.000005, 1.00002, 1.2};
  std::vector<std::array<double, 3>> efforts;
  for (const double p : parts) efforts.push_back({-p * capacite, 0.0, 0.0});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const bool exactement = juge.porte_exactement(k, 1.0);
    const bool releve = juge.porte(k, 1.0);
    EXPECT_EQ(exactement, parts[k] < limite_exacte) << parts[k];
    EXPECT_EQ(releve, parts[k] < 1.0) << parts[k];
    EXPECT_EQ(juge.porte_justifie(k), exactement && releve) << parts[k];
  }
  EXPECT_FALSE(juge.en_panne());
}

TEST_F(DesignJudge, TheWholeSetsVerdictIsBothSearchesFromTheZeroPlane) {
  VerifierPorteJustifie(CAPACITE, 1.00001);
}

TEST_F(DesignJudgeHardening, TheWholeSetsVerdictIsBothSearchesFromTheZeroPlane) {
  VerifierPorteJustifie(20e-4 * 1.08 * testing::FYD, 1.0);
}

// The factor scales the efforts: 0.9 of the capacity grows by 1/0.9 less
// a thousandth and is carried, by a thousandth more and is refused.
TEST_F(DesignJudge, TheFactorScalesTheEfforts) {
  const auto efforts = Tractions({0.9});
  const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_TRUE(juge.porte(0, 0.999 / 0.9));
  EXPECT_FALSE(juge.porte(0, 1.001 / 0.9));
  EXPECT_TRUE(juge.porte(0, 0.5));
}

// The whole set names the first loading it refuses in its order, and the
// loadings put first are judged first; every refused loading is listed.
TEST_F(DesignJudge, TheSetNamesTheLoadingItRefuses) {
  const auto efforts = Tractions({0.5, 0.8, 1.2, 0.7, 1.3});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_FALSE(juge.accepte());
  EXPECT_EQ(juge.refusee(), 2u);
  EXPECT_EQ(juge.refusees(), (std::vector<std::size_t>{2, 4}));
  juge.prioriser({4});
  EXPECT_FALSE(juge.accepte());
  EXPECT_EQ(juge.refusee(), 4u);
  // The witnesses alone: those carried are accepted.
  const std::vector<std::size_t> temoins = {0, 1, 3};
  EXPECT_TRUE(juge.accepte(&temoins));
  // Raised areas carry the whole set once the model is built again.
  FixerCoefficient(2, 7.0);
  FixerCoefficient(3, 7.0);
  juge.perimer();
  EXPECT_TRUE(juge.accepte());
}

// The judge's measure of the edge on the tie, by hand: pure tension of a
// fraction p of A fyd (p < 1) stretches the bars by p fyd / Es, an
// equilibrium within the bounds on the first way asked (the efforts raised
// by the precision, 1 + 1e-5 of them), whose nearest bound is the
// concrete's shortening of 0.0035 on the other side: an excess of
// -(0.0035 + 1.00001 p fyd / Es). Beyond A fyd the steel's plateau
// balances no tension: no equilibrium, no measure.
TEST_F(DesignJudge, TheExcessOverTheBoundsMeasuresTheEdge) {
  struct Cas {
    double part;
    bool porte;
    double ecart;  // NaN where none
  };
  const double es = 200000.0;
  const std::vector<Cas> cas = {
      {0.5, true, -(0.0035 + 1.00001 * 0.5 * testing::FYD / es)},
      {0.9, true, -(0.0035 + 1.00001 * 0.9 * testing::FYD / es)},
      {1.5, false, std::numeric_limits<double>::quiet_NaN()},
  };
  std::vector<std::array<double, 3>> efforts;
  for (const Cas& c : cas) efforts.push_back({-c.part * CAPACITE, 0.0, 0.0});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  for (std::size_t k = 0; k < cas.size(); ++k) {
    EXPECT_EQ(juge.porte(k, 1.0, true), cas[k].porte) << cas[k].part;
    if (std::isnan(cas[k].ecart))
      EXPECT_TRUE(std::isnan(juge.ecart())) << cas[k].part << ": " << juge.ecart();
    else
      EXPECT_NEAR(juge.ecart(), cas[k].ecart, 1e-9) << cas[k].part;
  }
}

// The judge keeps its model while the coefficients change and takes them
// in place, never building it again for the same limit state and state:
// each loading is judged, on every way and with the same measure of the
// edge to the last bit, as a new judge that builds its models from the
// zones judges it. By hand on the symmetric ties: both rows at 5 cm2 a bar
// carry up to the capacity, at 2.5 up to half of it, at 0 nothing.
TEST_F(DesignJudge, ChangedCoefficientsAreJudgedAsByANewJudge) {
  const auto efforts = Tractions({0.3, 0.6, 0.9});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  struct Cas {
    double c2, c3;
    std::vector<int> portes;  // by hand; empty where the new judge alone says
  };
  const std::vector<Cas> cas = {
      {5.0, 5.0, {1, 1, 1}}, {2.5, 2.5, {1, 0, 0}}, {0.0, 5.0, {}},        {0.0, 0.0, {0, 0, 0}},
      {5.0, 5.0, {1, 1, 1}}, {7.5, 2.5, {}},        {2.5, 2.5, {1, 0, 0}},
  };
  // Each loading's verdicts (Newton's search alone, then the full judge),
  // measures of the edge, the coefficients of the model each left (the
  // areas lowered after a refusal) and the justification's, by new judges.
  struct Jugement {
    std::vector<bool> portes;
    std::vector<double> ecarts;
    std::vector<double> coefficients;
    bool justifie = false;
  };
  // Refused on the raised efforts, Newton's search alone leaves the model
  // of the areas lowered by twice the precision: 1 - 2e-5 of the rows'.
  const double abaissement = 1.0 - 2.0 * 1e-5;
  const auto juger = [&](DIM_JUGE& juge, std::size_t k, const Cas& c) {
    Jugement j;
    for (const bool rapide : {true, false}) {
      j.portes.push_back(juge.porte(k, 1.0, rapide));
      j.ecarts.push_back(juge.ecart());
      for (const ZONE_CALCUL& entree : section_model().GLOB_LOC_ZONES) j.coefficients.push_back(entree.C_REMPLISSAGE);
      if (rapide && !j.portes.back()) {
        EXPECT_EQ(section_model().entree(2).C_REMPLISSAGE, c.c2 * abaissement) << c.c2 << " loading " << k;
        EXPECT_EQ(section_model().entree(3).C_REMPLISSAGE, c.c3 * abaissement) << c.c3 << " loading " << k;
      }
    }
    j.justifie = juge.porte_justifie(k);
    return j;
  };
  std::vector<std::vector<Jugement>> neufs;
  for (const Cas& c : cas) {
    FixerCoefficient(2, c.c2);
    FixerCoefficient(3, c.c3);
    neufs.emplace_back();
    for (std::size_t k = 0; k < efforts.size(); ++k) {
      DIM_JUGE neuf(lim, etat, efforts);
      neufs.back().push_back(juger(neuf, k, c));
      if (!c.portes.empty()) {
        EXPECT_EQ(neufs.back().back().portes[1], c.portes[k] == 1) << c.c2 << " " << c.c3 << " loading " << k;
      }
    }
  }
  const auto memes_bits = [](double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  DIM_JUGE garde(lim, etat, efforts);
  std::uint64_t generation = 0;
  for (std::size_t i = 0; i < cas.size(); ++i) {
    FixerCoefficient(2, cas[i].c2);
    FixerCoefficient(3, cas[i].c3);
    garde.perimer();
    for (std::size_t k = 0; k < efforts.size(); ++k) {
      const Jugement j = juger(garde, k, cas[i]);
      const Jugement& attendu = neufs[i][k];
      EXPECT_EQ(j.portes, attendu.portes) << cas[i].c2 << " " << cas[i].c3 << " loading " << k;
      EXPECT_EQ(j.justifie, attendu.justifie) << cas[i].c2 << " " << cas[i].c3 << " loading " << k;
      EXPECT_EQ(j.coefficients, attendu.coefficients) << cas[i].c2 << " " << cas[i].c3 << " loading " << k;
      for (std::size_t w = 0; w < j.ecarts.size(); ++w)
        EXPECT_TRUE(memes_bits(j.ecarts[w], attendu.ecarts[w]))
            << cas[i].c2 << " " << cas[i].c3 << " loading " << k << ": " << j.ecarts[w] << " / " << attendu.ecarts[w];
      if (i == 0 && k == 0) generation = section_model().generation;
      EXPECT_EQ(section_model().generation, generation) << "model built again at " << cas[i].c2 << " " << cas[i].c3;
    }
  }
  EXPECT_FALSE(garde.en_panne());
}

// The two neighbouring doubles between `faux` and `vrai` (of one sign)
// where `f` turns from false to true, by halving their bit patterns:
// f(faux) false and f(vrai) true.
template <class F>
std::array<double, 2> Bascule(double faux, double vrai, F f) {
  std::uint64_t a = std::bit_cast<std::uint64_t>(faux), b = std::bit_cast<std::uint64_t>(vrai);
  while ((a > b ? a - b : b - a) > 1) {
    const std::uint64_t m = a < b ? a + (b - a) / 2 : b + (a - b) / 2;
    if (f(std::bit_cast<double>(m))) {
      b = m;
    } else {
      a = m;
    }
  }
  return {std::bit_cast<double>(a), std::bit_cast<double>(b)};
}

// The judge keeps the Newton searches it made from the zero plane and
// takes one again only for the same loading on the same model. On the tie
// at the edge of what it carries, found to the last bit of a row's
// coefficient and of the efforts by new judges: asked again on the same
// areas, the judge makes no new search and says what it said; one bit more
// of area in one row, or the other loading, one bit of effort beyond, is
// searched anew and decided otherwise.
TEST_F(DesignJudge, AKeptSearchServesOnlyTheSameLoadingOnTheSameAreas) {
  const std::vector<std::int32_t> lim(2, testing::ELS), etat(2, testing::ETAT);
  const auto neuf = [&](const std::vector<std::array<double, 3>>& efforts) {
    DIM_JUGE juge(lim, etat, efforts);
    return juge.porte(0, 1.0, true);
  };
  // The first row's coefficient from which it carries 0.6 of the capacity
  // (row 3 at 5 bars: 0 carries nothing of it, 5 all).
  const auto six = Tractions({0.6, 0.6});
  const auto [c_refus, c_porte] = Bascule(0.0, 5.0, [&](double c) {
    FixerCoefficient(2, c);
    return neuf(six);
  });
  ASSERT_EQ(std::bit_cast<std::uint64_t>(c_porte) - std::bit_cast<std::uint64_t>(c_refus), 1u);
  // At that coefficient, the tension it carries and the next one up.
  FixerCoefficient(2, c_porte);
  const auto [n_refus, n_porte] =
      Bascule(0.7 * CAPACITE, 0.6 * CAPACITE, [&](double n) { return neuf({{-n, 0.0, 0.0}, {-n, 0.0, 0.0}}); });
  const std::vector<std::array<double, 3>> efforts = {{-n_porte, 0.0, 0.0}, {-n_refus, 0.0, 0.0}};
  DIM_JUGE juge(lim, etat, efforts);
  struct Cas {
    double c2;
    std::size_t k;
    bool porte;
    bool cherche;  // a new Newton search made
  };
  const std::vector<Cas> cas = {
      {c_refus, 0, false, true}, {c_refus, 0, false, false}, {c_porte, 0, true, true},  {c_porte, 1, false, true},
      {c_porte, 0, true, false}, {c_porte, 1, false, false}, {c_refus, 0, false, false},
  };
  for (const Cas& c : cas) {
    FixerCoefficient(2, c.c2);
    juge.perimer();
    const std::int64_t avant = equilibrium_counts().recherches;
    EXPECT_EQ(juge.porte(c.k, 1.0, true), c.porte) << c.c2 << " loading " << c.k;
    EXPECT_EQ(equilibrium_counts().recherches > avant, c.cherche) << c.c2 << " loading " << c.k;
  }
  EXPECT_FALSE(juge.en_panne());
}

// The same on the searches of the efforts themselves, whose refusal the
// minimisation of the potential decides after Newton's: on the edge in the
// first row's coefficient, its refusal is kept with Newton's and taken
// again on the same areas; one bit more of area is carried, and another
// loading on the same areas too.
TEST_F(DesignJudge, AKeptMinimisationServesOnlyTheSameLoadingOnTheSameAreas) {
  const std::vector<std::int32_t> lim(2, testing::ELS), etat(2, testing::ETAT);
  const auto efforts = Tractions({0.6, 0.5});
  const auto [c_refus, c_porte] = Bascule(0.0, 5.0, [&](double c) {
    FixerCoefficient(2, c);
    DIM_JUGE neuf(lim, etat, efforts);
    return neuf.porte_exactement(0, 1.0);
  });
  DIM_JUGE juge(lim, etat, efforts);
  struct Cas {
    double c2;
    std::size_t k;
    bool porte;
    bool cherche;   // a new Newton search made
    bool minimise;  // a new minimisation of the potential made
  };
  const std::vector<Cas> cas = {
      {c_refus, 0, false, true, true}, {c_refus, 0, false, false, false}, {c_porte, 0, true, true, false},
      {c_refus, 1, true, true, false}, {c_refus, 0, false, false, false},
  };
  for (const Cas& c : cas) {
    FixerCoefficient(2, c.c2);
    juge.perimer();
    const EquilibriumCounts avant = equilibrium_counts();
    EXPECT_EQ(juge.porte_exactement(c.k, 1.0), c.porte) << c.c2 << " loading " << c.k;
    EXPECT_EQ(equilibrium_counts().recherches > avant.recherches, c.cherche) << c.c2 << " loading " << c.k;
    EXPECT_EQ(equilibrium_counts().secours > avant.secours, c.minimise) << c.c2 << " loading " << c.k;
  }
  EXPECT_FALSE(juge.en_panne());
}

// While the design trace is on, it shows every search: the judge keeps none,
// and asked the same twice on the same areas it searches twice, each
// search written in full on the trace.
TEST_F(DesignJudge, WhileTheTraceIsOnEverySearchIsMadeAndShown) {
  const auto efforts = Tractions({0.5, 1.5});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  StringChannel& trace = units().open_string(UNIT_TRACE);
  engine().SC2_TRACE_UNITE = UNIT_TRACE;
  engine().SC2_TRACE_ACTIVE = true;
  const auto recherches_tracees = [&] {
    std::size_t n = 0;
    const std::string texte = trace.text();
    for (std::size_t i = texte.find("Recherche equilibre"); i != std::string::npos;
         i = texte.find("Recherche equilibre", i + 1))
      ++n;
    return n;
  };
  std::size_t tracees[2] = {0, 0};
  for (std::size_t& n : tracees) {
    for (std::size_t k = 0; k < efforts.size(); ++k) {
      const std::int64_t avant = equilibrium_counts().recherches;
      EXPECT_EQ(juge.porte(k, 1.0, true), k == 0) << k;
      EXPECT_GT(equilibrium_counts().recherches, avant) << k;
    }
    n = recherches_tracees();
  }
  units().close(UNIT_TRACE);
  engine().SC2_TRACE_UNITE = 0;
  EXPECT_GT(tracees[0], 0u);
  EXPECT_EQ(tracees[1], 2 * tracees[0]);
}

// A loading whose state the section does not hold ends the judge with the
// recall's status: nothing is judged under another loading's model.
TEST_F(DesignJudge, AStateNotHeldEndsTheJudgeWithTheRecallsStatus) {
  const auto efforts = Tractions({0.5, 0.5});
  const std::vector<std::int32_t> lim(2, testing::ELS), etat = {testing::ETAT, testing::ETAT + 999};
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_TRUE(juge.porte(0, 1.0));
  EXPECT_FALSE(juge.en_panne());
  EXPECT_FALSE(juge.accepte());
  EXPECT_TRUE(juge.en_panne());
  EXPECT_NE(juge.statut().code, 0);
  EXPECT_FALSE(juge.porte(0, 1.0));
}

}  // namespace
}  // namespace kvo::design_judge_test
