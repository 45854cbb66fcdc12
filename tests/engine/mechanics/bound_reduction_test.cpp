// The strain bounds that the minimisation of the potential keeps: those that
// no other bound implies, and the reduction kept for a model until the model
// gives other bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/mechanics_fixture.h"
#include "engine/mechanics/potential_search.h"

namespace kvo {
namespace {

using testing::SectionBuilder;

using Bornes = std::vector<BorneDeformation>;

// A ceiling (sens +1) or floor (-1) on the strain of the point (y, z):
// sens·(D0 + z D1 - y D2) <= b.
BorneDeformation Borne(int sens, double y, double z, double b) {
  const double s = sens;
  return {{s, s * z, -s * y}, b};
}

std::string Texte(const Bornes& bornes) {
  std::string t;
  for (const BorneDeformation& c : bornes)
    t += "{" + std::to_string(c.a[0]) + " " + std::to_string(c.a[1]) + " " + std::to_string(c.a[2]) + " | " +
         std::to_string(c.b) + "} ";
  return t;
}

bool Egales(const Bornes& u, const Bornes& v) {
  if (u.size() != v.size()) return false;
  for (std::size_t i = 0; i < u.size(); ++i)
    if (u[i].a != v[i].a || u[i].b != v[i].b) return false;
  return true;
}

struct CasReduction {
  const char* nom;
  Bornes bornes;
  std::vector<std::size_t> gardees;  // ranks in `bornes`, in order
};

// Each case's kept bounds are found by hand: a bound goes when its point lies
// in the hull (edges included) of points of the same side whose b are none
// above its own.
TEST(BoundReduction, KeepsTheBoundsNoOtherImplies) {
  const double h = 0.0035;
  const std::vector<CasReduction> cas = {
      {"corners of a square kept, its centre and an edge's middle dropped",
       {Borne(1, -1, -1, h), Borne(1, 0, 0, h), Borne(1, 1, -1, h), Borne(1, 1, 1, h), Borne(1, 0, 1, h),
        Borne(1, -1, 1, h)},
       {0, 2, 3, 5}},
      {"three points on a line: the two ends",
       {Borne(1, -0.15, 0.15, h), Borne(1, 0.0, 0.15, h), Borne(1, 0.15, 0.15, h)},
       {0, 2}},
      {"a point met twice: its least b, whatever the order",
       {Borne(1, 0.2, 0.1, 0.01), Borne(1, 0.2, 0.1, h), Borne(1, 0.2, 0.1, h)},
       {1}},
      {"two points only: both",
       {Borne(-1, 0.0, 0.1, 0.01), Borne(-1, 0.0, -0.1, 0.01)},
       {0, 1}},
      {"inside the hull of points of a lower b: dropped",
       {Borne(1, -1, -1, h), Borne(1, 1, -1, h), Borne(1, 1, 1, h), Borne(1, -1, 1, h), Borne(1, 0.5, 0.5, 0.01)},
       {0, 1, 2, 3}},
      {"inside the hull of points of a higher b: kept",
       {Borne(1, -1, -1, 0.01), Borne(1, 1, -1, 0.01), Borne(1, 1, 1, 0.01), Borne(1, -1, 1, 0.01),
        Borne(1, 0.5, 0.5, h)},
       {0, 1, 2, 3, 4}},
      {"ceilings and floors apart: a floor inside the ceilings' hull is kept",
       {Borne(1, -1, -1, h), Borne(1, 1, -1, h), Borne(1, 0, 1, h), Borne(-1, 0, 0, 0.01)},
       {0, 1, 2, 3}},
      {"floors: the hull of the points themselves",
       {Borne(-1, -1, 0, 0.01), Borne(-1, 1, 0, 0.01), Borne(-1, 0, 1, 0.01), Borne(-1, 0, 0.2, 0.01),
        Borne(-1, 0, -1, 0.01)},
       {0, 1, 2, 4}},
      {"a bound of another form is kept as it is",
       {Borne(1, -1, -1, h), Borne(1, 1, -1, h), Borne(1, 0, 1, h), {{0.5, 0.0, 0.0}, h}, Borne(1, 0, 0, h)},
       {0, 1, 2, 3}},
      {"a point outside the lower level's hull, at a higher b: kept",
       {Borne(1, -1, -1, h), Borne(1, 1, -1, h), Borne(1, 0, 1, h), Borne(1, 0, 3, 0.01)},
       {0, 1, 2, 3}},
  };
  for (const CasReduction& c : cas) {
    Bornes attendues;
    for (const std::size_t i : c.gardees) attendues.push_back(c.bornes[i]);
    Bornes utiles;
    const bool reduites = EFF_REDUIRE_BORNES(c.bornes, utiles);
    EXPECT_TRUE(Egales(utiles, attendues)) << c.nom << "\n got " << Texte(utiles) << "\n want " << Texte(attendues);
    EXPECT_EQ(reduites, attendues.size() < c.bornes.size()) << c.nom;
  }
}

class BoundReductionModel : public testing::MechanicsFixture {
 protected:
  // A 0.3 x 0.5 parabola-rectangle concrete (ceiling 3.5 per mille) with
  // bars on the plateau steel (floor -10 per mille) at `barres`.
  // Section `numero`; the laws are made with the first.
  void Section(const testing::Points& barres, std::int32_t numero = 1) {
    if (numero == 1) testing::LoisBetonAcierPalier();
    SectionBuilder sb(numero);
    testing::PoutreReference(sb, barres);
    ASSERT_EQ(sb.modele(1).code, 0);
  }

  // The kept bounds as the minimisation reads them, checked against the
  // reduction made afresh from the model's whole list.
  Bornes Utiles() {
    Bornes cache;
    const Bornes* gardees = EFF_BORNES_UTILES_GARDEES();
    EXPECT_TRUE(gardees != nullptr);
    if (gardees != nullptr) cache = *gardees;
    Bornes toutes, frais;
    EXPECT_TRUE(EFF_BORNES_PLAN(toutes));
    EFF_REDUIRE_BORNES(toutes, frais);
    EXPECT_TRUE(Egales(cache, frais)) << "kept " << Texte(cache) << "\n afresh " << Texte(frais);
    return cache;
  }
};

// Eight bars on the edges of the rectangle (±0.1, ±0.2): the concrete's four
// corner ceilings and the floors of the four corner bars; the bars in the
// middle of an edge, (0, ±0.2) and (±0.1, 0), go.
TEST_F(BoundReductionModel, KeepsTheCornersOfTheSection) {
  Section({{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}, {-0.1, 0.0}, {0.1, 0.0}, {-0.1, 0.2}, {0.0, 0.2}, {0.1, 0.2}});
  Bornes toutes;
  ASSERT_TRUE(EFF_BORNES_PLAN(toutes));
  ASSERT_EQ(toutes.size(), 12u) << Texte(toutes);
  const Bornes attendues = {Borne(1, -0.15, -0.25, 0.0035), Borne(1, 0.15, -0.25, 0.0035),
                            Borne(1, 0.15, 0.25, 0.0035),   Borne(1, -0.15, 0.25, 0.0035),
                            Borne(-1, -0.1, -0.2, 0.01),    Borne(-1, 0.1, -0.2, 0.01),
                            Borne(-1, -0.1, 0.2, 0.01),     Borne(-1, 0.1, 0.2, 0.01)};
  const Bornes utiles = Utiles();
  EXPECT_TRUE(Egales(utiles, attendues)) << Texte(utiles);
}

// The reduction kept for one model is not the next model's: after a rebuild
// with a bar moved out to the middle of an edge, a bar moved in place in the
// model, a zone put out of service in place, and back.
TEST_F(BoundReductionModel, FollowsTheModelWhenItChanges) {
  Section({{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}, {0.0, 0.0}});
  EXPECT_EQ(Utiles().size(), 8u);  // 4 ceilings, the floors of the 4 corner bars

  // Rebuilt: the fifth bar now beyond the others' hull, at (0, 0.22).
  Section({{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}, {0.0, 0.22}}, 2);
  Bornes utiles = Utiles();
  ASSERT_EQ(utiles.size(), 9u);
  EXPECT_TRUE(std::any_of(utiles.begin(), utiles.end(), [](const BorneDeformation& c) {
    return c.a[0] == -1.0 && c.a[1] == -0.22 && c.a[2] == 0.0;
  })) << Texte(utiles);

  // Changed in place: that bar brought back inside; then the bars out of
  // service, then in service again.
  ZONE_CALCUL& barres = EFF_ENTREE(2);
  barres.YZ_POINTS[9] = 0.1;
  EXPECT_EQ(Utiles().size(), 8u);
  barres.EST_ACTIVE = false;
  EXPECT_EQ(Utiles().size(), 4u);
  barres.EST_ACTIVE = true;
  EXPECT_EQ(Utiles().size(), 8u);
  // A zone's own strain moves the floors of all its points alike: the same
  // four corner bars stand, their b now 0.002 + 0.01.
  barres.DEFORM_ZONE = {0.002, 0.0, 0.0};
  utiles = Utiles();
  ASSERT_EQ(utiles.size(), 8u);
  EXPECT_EQ(utiles[4].b, 0.002 + 0.01);
}

// The minimisation on the reduced bounds balances what it did on all of
// them: efforts of a plane within the bounds are found again, and efforts
// beyond what the section carries are refused.
TEST_F(BoundReductionModel, MinimisationBalancesAndRefusesAsBefore) {
  Section({{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}, {-0.1, 0.0}, {0.1, 0.0}, {-0.1, 0.2}, {0.0, 0.2}, {0.1, 0.2}});
  ASSERT_TRUE(EFF_LOIS_MONOTONES());
  const std::array<double, 3> plan = {0.0005, 0.004, -0.002};
  ASSERT_LT(EFF_ECART_BORNES(plan), 0.0);
  std::array<double, 3> cible;
  EFF_EFFORTS_SECTION(plan, cible);
  std::array<double, 3> d = {0.0, 0.0, 0.0};
  SC2_STATUT verdict;
  ASSERT_TRUE(EFF_MINIMISER_POTENTIEL(true, cible, d, verdict));
  std::array<double, 3> e;
  EFF_EFFORTS_SECTION(d, e);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e[i], cible[i], 1e-7 * (std::abs(cible[0]) + 1.0)) << i;
  EXPECT_LE(EFF_ECART_BORNES(d), 0.0);
  // Twice the concrete's full squash load alone: nothing within the bounds.
  const std::array<double, 3> trop = {2.0 * 17.0 * 0.3 * 0.5, 0.0, 0.0};
  d = {0.0, 0.0, 0.0};
  EXPECT_FALSE(EFF_MINIMISER_POTENTIEL(true, trop, d, verdict));
}

}  // namespace
}  // namespace kvo
