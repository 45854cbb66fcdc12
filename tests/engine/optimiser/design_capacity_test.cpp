// The capacities the design's search takes, on the tie of
// design_tie_fixture.h (pure tension carried up to A fyd = 0.869565 MN):
// a tension of a fraction f of A fyd may grow by 1 / f - 1 and no more, to
// within the equilibrium's precision (1e-5 of the efforts).
#include "engine/optimiser/design_capacity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/mechanics/potential_search.h"
#include "engine/optimiser/design_tie_fixture.h"

namespace kvo::design_capacity_test {
namespace {

class DesignCapacity : public testing::TirantFixture {};

TEST_F(DesignCapacity, ATensionMayGrowUpToTheTiesCapacity) {
  const std::vector<double> parts = {0.9, 0.99, 0.6};
  const auto efforts = Tractions(parts);
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  // Sought from below, from above and from far above the capacity: the
  // same capacity each time.
  for (const double guess : {0.0, 0.2, 0.001}) {
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const double attendu = 1.0 / parts[k] - 1.0;
      const double c = DIM_CAPACITE(juge, k, guess);
      EXPECT_NEAR(c, attendu, 3e-5) << parts[k] << " from " << guess;
      // What the capacity states: (1 + c) times the efforts carried, a
      // ten-thousandth more refused.
      EXPECT_TRUE(juge.porte(k, 1.0 + c)) << parts[k];
      EXPECT_FALSE(juge.porte(k, 1.0 + c + 1e-4)) << parts[k];
    }
  }
  EXPECT_FALSE(juge.en_panne());
}

// A loading that can double binds nothing: its capacity is the largest
// sought; one refused at half its efforts has the least. A tension of
// 0.45 of the tie's could grow by 1 / 0.45 - 1 = 1.22, one of 2.1 of it
// must shrink by 1 - 1 / 2.1 = 0.524: edges within the bracket's last
// steps, beyond the bounds all the same.
TEST_F(DesignCapacity, TheCapacitiesAreBoundedBothWays) {
  const auto efforts = Tractions({0.3, 2.5, 0.45, 2.1});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_EQ(DIM_CAPACITE(juge, 0, 0.0), DIM_CAPACITE_MAXI);
  EXPECT_EQ(DIM_CAPACITE(juge, 1, 0.0), -0.5);
  EXPECT_EQ(DIM_CAPACITE(juge, 2, 0.0), DIM_CAPACITE_MAXI);
  EXPECT_EQ(DIM_CAPACITE(juge, 3, 0.0), -0.5);
}

// The halving that defines a capacity, every step asked of the judge: a
// bracket grown from the guess by steps of DIM_CAPACITE_PAS growing four
// times, halved to the precision with Newton's search alone; where the full
// judge carries the least step refused, the same with the full judge.
// `refusee` the least step refused (DIM_CAPACITE_MAXI when none is).
template <class Juge>
double Halving(Juge& juge, std::size_t k, double guess, bool rapide, double& refusee) {
  refusee = DIM_CAPACITE_MAXI;
  double pas = DIM_CAPACITE_PAS, a = guess, b = guess;
  if (juge.porte(k, 1.0 + guess, rapide)) {
    for (b = a + pas; juge.porte(k, 1.0 + b, rapide); b = a + pas) {
      a = b;
      pas *= 4.0;
      if (a >= DIM_CAPACITE_MAXI) return DIM_CAPACITE_MAXI;
    }
  } else {
    for (a = b - pas; !juge.porte(k, 1.0 + a, rapide); a = b - pas) {
      b = a;
      pas *= 4.0;
      if (b <= -0.5) return -0.5;
    }
  }
  while (b - a > DIM_CAPACITE_PRECISION) {
    const double m = 0.5 * (a + b);
    (juge.porte(k, 1.0 + m, rapide) ? a : b) = m;
  }
  refusee = b;
  return a;
}

template <class Juge>
double HalvingCapacity(Juge& juge, std::size_t k, double guess) {
  double refusee = 0.0;
  const double c = Halving(juge, k, guess, true, refusee);
  if (c == DIM_CAPACITE_MAXI || c == -0.5) return c;
  if (!juge.porte(k, 1.0 + refusee, false)) return c;
  return Halving(juge, k, guess, false, refusee);
}

// The capacity found through what the judge said is the halving's to the
// last bit, wherever it is sought from: far below, far above, and a hair
// from it as the slopes by differences seek it; and it never asks Newton's
// search more often than the halving. (The tie's edge is the steel's
// plateau, beyond which Newton's search reaches no equilibrium: nothing
// measures how far the edge is, and the steps are halved.)
TEST_F(DesignCapacity, TheCapacityIsTheHalvingsToTheLastBit) {
  const std::vector<double> parts = {0.9, 0.99, 0.6};
  const auto efforts = Tractions(parts);
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const double c = 1.0 / parts[k] - 1.0;
    for (const double guess : {0.0, 0.5, c - 3e-6, c + 2e-6}) {
      equilibrium_counts() = {};
      const double attendue = HalvingCapacity(juge, k, guess);
      const std::int64_t par_moities = equilibrium_counts().recherches;
      equilibrium_counts() = {};
      EXPECT_EQ(DIM_CAPACITE(juge, k, guess), attendue) << parts[k] << " from " << guess;
      EXPECT_LE(equilibrium_counts().recherches, par_moities) << parts[k] << " from " << guess;
    }
  }
}

// The tie of design_tie_fixture.h with a hardening steel: from fyd at
// fyd / Es to fu = 1.08 fyd at its ultimate strain 0.0225, the bound of
// its admissible strains. Pure tension is carried up to A fu = 20e-4 x
// 1.08 x 434.78 = 0.939130 MN, where the steel reaches its bound; beyond,
// Newton's search still reaches the equilibrium, beyond the bound, and
// the strains' excess over it measures how far the edge is.
class DesignCapacityHardening : public testing::TirantFixture {
 protected:
  testing::Acier acier() const override { return {1.08 * testing::FYD, 0.0225, true}; }
};

// Tensions of 0.95 and 0.7 of A fu: capacities 1 / 0.95 - 1 and
// 1 / 0.7 - 1 (to the precision of the equilibrium, 1e-5 of the efforts),
// the halving's to the last bit, found in less than half of the halving's
// equilibria from a guess beside them, in no more from far away (where a
// few aimed steps leave the halving a wide interval).
TEST_F(DesignCapacityHardening, AnEdgeAtAStrainBoundIsAimedAt) {
  const double a_fu = 20e-4 * 1.08 * testing::FYD;
  const std::vector<double> parts = {0.95, 0.7};
  std::vector<std::array<double, 3>> efforts;
  for (const double p : parts) efforts.push_back({-p * a_fu, 0.0, 0.0});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const double c = 1.0 / parts[k] - 1.0;
    for (const double guess : {0.0, c - 3e-6, c + 2e-6}) {
      equilibrium_counts() = {};
      const double attendue = HalvingCapacity(juge, k, guess);
      const std::int64_t par_moities = equilibrium_counts().recherches;
      EXPECT_NEAR(attendue, c, 3e-5) << parts[k];
      equilibrium_counts() = {};
      EXPECT_EQ(DIM_CAPACITE(juge, k, guess), attendue) << parts[k] << " from " << guess;
      if (guess == 0.0)
        EXPECT_LE(equilibrium_counts().recherches, par_moities) << parts[k];
      else
        EXPECT_LT(2 * equilibrium_counts().recherches, par_moities) << parts[k] << " from " << guess;
    }
  }
  EXPECT_FALSE(juge.en_panne());
}

// A judge along one loading's ray whose edges are set by hand: Newton's
// search carries the factors up to `newton` and measures the strains'
// excess over their bounds as (f - newton) / 100, negative where it
// carries; the full judge carries up to `plein`. At a factor of
// `dementis` both say the opposite of their edges and Newton's search
// measures nothing: a judge that belies what a capacity infers from its
// other verdicts. Counts the asks.
class JugeFormule final : public DIM_JUGE_RAYON {
 public:
  JugeFormule(double bord, double bord_plein) : newton_(bord), plein_(bord_plein) {}

  std::set<double> dementis;
  bool mesure = true;  // false: Newton's search reaches no equilibrium
  // Added to the excess beyond the edge: a section's excess most often
  // jumps there (its equilibria beyond lie on another branch).
  double saut = 0.0;
  int newton = 0, pleines = 0, apres_refus = 0;
  std::set<double> demandees;  // the factors asked of Newton's search

  bool en_panne() const override { return false; }
  bool porte(std::size_t, double f, bool rapide) override {
    ++(rapide ? newton : pleines);
    demandees.insert(f);
    dernier_ = f;
    return porte_newton(f) || (!rapide && porte_plein(f));
  }
  double ecart() const override {
    if (!mesure || dementis.count(dernier_) != 0) return std::numeric_limits<double>::quiet_NaN();
    return (dernier_ - newton_) / 100.0 + (dernier_ > newton_ ? saut : 0.0);
  }
  const DIM_JUGE::Refus& refus() const override { return refus_; }
  bool porte_apres_refus(std::size_t, double f, const DIM_JUGE::Refus&) override {
    ++apres_refus;
    return porte_plein(f);
  }

 private:
  bool porte_newton(double f) const { return (f <= newton_) != (dementis.count(f) != 0); }
  bool porte_plein(double f) const { return (f <= plein_) != (dementis.count(f) != 0); }

  double newton_, plein_;
  double dernier_ = 0.0;
  DIM_JUGE::Refus refus_;
};

struct CasRayon {
  std::string nom;
  double bord;   // the greatest step Newton's search carries
  double plein;  // the greatest step the full judge carries
  double guess;
  bool mesure;
};

// Capacities on edges known by hand, sought from everywhere the search
// seeks them: each is the halving's to the last bit, the least step
// refused less than the precision beyond the edge, and found in no more
// asks of Newton's search than the halving's.
TEST(DesignCapacityRule, CapacitiesOnEdgesKnownByHandAreTheHalvings) {
  const double e = 3.3e-4 + 1.234567e-9;
  const std::vector<CasRayon> cas = {
      {"from below", e, e, 0.0, true},
      {"from far above", e, e, 0.2, true},
      {"a hair below, as the slopes seek it", e, e, e - 3e-6, true},
      {"a hair above", e, e, e + 2e-6, true},
      {"from the edge itself", e, e, e, true},
      {"nothing measured", e, e, 0.0, false},
      {"nothing measured, a hair above", e, e, e + 2e-6, false},
      {"full judge half a precision beyond", e, e + 1e-8, e - 3e-6, true},
      {"full judge a hundred precisions beyond", e, e + 2e-6, e - 3e-6, true},
      {"a loading that must shrink", -2.5e-3 - 7e-10, -2.5e-3 - 7e-10, 0.0, true},
  };
  for (const CasRayon& c : cas) {
    JugeFormule reference(1.0 + c.bord, 1.0 + c.plein), juge(1.0 + c.bord, 1.0 + c.plein);
    reference.mesure = juge.mesure = c.mesure;
    const double attendue = HalvingCapacity(reference, 0, c.guess);
    const double capacite = DIM_CAPACITE(juge, 0, c.guess);
    EXPECT_EQ(capacite, attendue) << c.nom;
    // By hand: (1 + c) times the efforts carried, the next step of the
    // grid, less than a precision further, refused.
    EXPECT_LE(1.0 + capacite, 1.0 + c.plein) << c.nom;
    EXPECT_GT(1.0 + capacite + DIM_CAPACITE_PRECISION, 1.0 + c.plein) << c.nom;
    EXPECT_LE(juge.newton, reference.newton) << c.nom;
    EXPECT_EQ(juge.apres_refus, 1) << c.nom;
  }
}

// A loading that can double binds nothing; one refused at half its efforts
// has the least capacity. From 0 the bracket grows by 1e-4, 4e-4, ...:
// its carried end reaches 0.5461 and its refused one 0.5461 + 1.6384 =
// 2.1845, or -0.5461 and -0.1365 the other way; an edge between one of
// those ends and the bound (2.5 or 1.8 times the efforts carried, or 0.48)
// is halved to, but the capacity is the bound all the same.
TEST(DesignCapacityRule, TheCapacitiesAreBoundedBothWays) {
  for (const double bord : {2.5, 2.1, 3.0, 2.0 + 1e-9}) {
    JugeFormule juge(bord, bord);
    EXPECT_EQ(DIM_CAPACITE(juge, 0, 0.0), DIM_CAPACITE_MAXI) << bord;
  }
  for (const double bord : {0.3, 0.48, 0.5 - 1e-9}) {
    JugeFormule juge(bord, bord);
    EXPECT_EQ(DIM_CAPACITE(juge, 0, 0.0), -0.5) << bord;
  }
  // Just within both bounds: the edges themselves.
  JugeFormule double_juste(2.0 - 1e-6, 2.0 - 1e-6), moitie_juste(0.5 + 1e-6, 0.5 + 1e-6);
  EXPECT_NEAR(DIM_CAPACITE(double_juste, 0, 0.0), 1.0 - 1e-6, DIM_CAPACITE_PRECISION);
  EXPECT_NEAR(DIM_CAPACITE(moitie_juste, 0, 0.0), -0.5 + 1e-6, DIM_CAPACITE_PRECISION);
}

// The grid of the halving about a bracket, and an edge exactly on one of
// its steps: that step is the capacity; one a unit of the last place below
// it, the step below is.
TEST(DesignCapacityRule, AnEdgeExactlyOnAStepOfTheGrid) {
  const double guess = 1e-3;
  JugeFormule premier(1.0 + 1.1e-3 + 3.3e-9, 1.0 + 1.1e-3 + 3.3e-9);
  double haut = 0.0;
  const double bas = Halving(premier, 0, guess, true, haut);
  ASSERT_LT(haut - bas, DIM_CAPACITE_PRECISION);
  for (const double pas : {bas, haut}) {
    const double f = 1.0 + pas;
    for (const double bord : {f, std::nextafter(f, 0.0)}) {
      JugeFormule reference(bord, bord), juge(bord, bord);
      const double attendue = HalvingCapacity(reference, 0, guess);
      EXPECT_EQ(DIM_CAPACITE(juge, 0, guess), attendue);
      if (bord == f)
        EXPECT_EQ(attendue, pas);
      else
        EXPECT_LT(attendue, pas);
      EXPECT_LE(juge.newton, reference.newton);
    }
  }
}

// The excess measured along the ray aims at the edge: from a guess beside
// it as the slopes seek it, half the halving's asks or fewer.
TEST(DesignCapacityRule, TheExcessSavesMostOfTheHalvingsAsks) {
  const double e = 3.3e-4 + 1.234567e-9;
  for (const double guess : {e - 3e-6, e + 2e-6, 0.0}) {
    JugeFormule reference(1.0 + e, 1.0 + e), juge(1.0 + e, 1.0 + e);
    EXPECT_EQ(DIM_CAPACITE(juge, 0, guess), HalvingCapacity(reference, 0, guess));
    EXPECT_LE(2 * juge.newton, reference.newton) << guess;
  }
}

// A judge that belies what the capacity inferred at the ends of its
// halving: refused at the lower end, carried at the least step inferred
// refused. The capacity asks the ends it inferred, and where the judge
// belies them, halves again asking every step: the halving's capacity
// on that judge.
TEST(DesignCapacityRule, AJudgeThatBeliesAnInference) {
  const double e = 3.3e-4 + 1.234567e-9, guess = e - 3e-6;
  JugeFormule monotone(1.0 + e, 1.0 + e), reference(1.0 + e, 1.0 + e);
  const double c = DIM_CAPACITE(monotone, 0, guess);
  double refusee = 0.0;
  ASSERT_EQ(Halving(reference, 0, guess, true, refusee), c);
  for (const double dementi : {1.0 + c, 1.0 + refusee}) {
    JugeFormule juge(1.0 + e, 1.0 + e), halving(1.0 + e, 1.0 + e);
    juge.dementis = halving.dementis = {dementi};
    const double attendue = HalvingCapacity(halving, 0, guess);
    EXPECT_NE(attendue, c);
    EXPECT_EQ(DIM_CAPACITE(juge, 0, guess), attendue);
    EXPECT_EQ(juge.demandees.count(dementi), 1u);
  }
}

// An aimed step most often lands just below the edge, carried: the line
// through it and the step carried before puts the edge in the halving's
// last interval above it, whose upper end, asked next, closes the
// interval. From beside the edge or far below, five or six asks (the old
// aiming took up to seven: its next step, aimed through the refused end,
// left the halving an interval to halve); each capacity the halving's to
// the last bit.
TEST(DesignCapacityRule, AStepCarriedJustBelowTheEdgeIsClosedByTheHalvingsNextStep) {
  const double e = 3.3e-4 + 1.234567e-9;
  for (const double guess : {e - 3e-6, e + 2e-6, 0.0, e - 1e-4}) {
    JugeFormule reference(1.0 + e, 1.0 + e), juge(1.0 + e, 1.0 + e);
    EXPECT_EQ(DIM_CAPACITE(juge, 0, guess), HalvingCapacity(reference, 0, guess)) << guess;
    EXPECT_LE(juge.newton, 6) << guess;
  }
}

// Where the excess jumps at the edge, a step aimed through the refused
// end lands far from the edge, and the halving was left a wide interval
// (14 to 17 asks where the excess jumps by 1e-7, the halving's own 15 to
// 18). Aimed on the line through the two greatest steps carried, each
// step one of the halving's own, the edge is found in at most six asks
// from beside it or far below; each capacity the halving's to the last
// bit.
TEST(DesignCapacityRule, AnExcessThatJumpsAtTheEdgeIsAimedAtFromBelow) {
  const double e = 3.3e-4 + 1.234567e-9;
  for (const double saut : {1e-9, 1e-7})
    for (const double guess : {e - 3e-6, e + 2e-6, 0.0, e - 1e-4}) {
      JugeFormule reference(1.0 + e, 1.0 + e), juge(1.0 + e, 1.0 + e);
      juge.saut = saut;
      EXPECT_EQ(DIM_CAPACITE(juge, 0, guess), HalvingCapacity(reference, 0, guess)) << saut << " from " << guess;
      EXPECT_LE(juge.newton, 6) << saut << " from " << guess;
    }
}

}  // namespace
}  // namespace kvo::design_capacity_test
