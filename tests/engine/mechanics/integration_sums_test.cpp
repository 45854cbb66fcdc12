// An entry's integration (LOC_EFFORTS) hands over the very doubles that the
// closed-form kernels add onto zero, and the kernels still add onto what the
// caller holds: the efforts and stiffness of a section must not depend on
// which of the two paths computed them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/mechanics/detail.h"
#include "engine/mechanics/mechanics_fixture.h"

namespace kvo {
namespace {

using testing::Efforts;
using testing::Raideur;
using testing::SectionBuilder;

template <std::size_t N>
bool MemesBits(const std::array<double, N>& u, const std::array<double, N>& v) {
  return std::memcmp(u.data(), v.data(), sizeof(double) * N) == 0;
}

template <std::size_t N>
std::string Texte(const std::array<double, N>& u) {
  std::string t;
  for (const double x : u) t += std::to_string(x) + " ";
  return t;
}

class IntegrationSums : public testing::MechanicsFixture {
 protected:
  // A parabola-rectangle concrete rectangle (rank 1), a bar cloud on the
  // plateau steel (rank 2, a daughter), a steel profile (rank 3) and a cloud
  // of no matter (rank 4).
  void SetUp() override {
    testing::MechanicsFixture::SetUp();
    testing::LoisBetonAcierPalier();
    SectionBuilder sb;
    testing::PoutreReference(sb, {{-0.1, -0.2}, {0.1, -0.2}, {0.0, 0.2}})
        .zone(3, ZONE_TYPE_PROFIL, 2, {{-0.2, 0.3}, {0.0, 0.32}, {0.2, 0.3}})
        .parametres(3, 0.01, 0.01)
        .zone(4, ZONE_TYPE_NUAGE, 2, {{0.0, 0.0}})
        .parametres(4, 0.0, 0.0);
    ASSERT_EQ(sb.modele(1).code, 0);
  }
};

// Planes: uniform, bent about one axis (cutting the concrete's parabola and
// plateau), bent about both (the contour turned), and one that puts every
// point on a single interval of each law.
const std::vector<Efforts> PLANS = {
    {0.001, 0.0, 0.0}, {0.0005, 0.012, 0.0}, {0.0008, 0.009, -0.006}, {-0.0002, 0.0, 1e-10}, {0.0, 0.0, 0.0}};

TEST_F(IntegrationSums, AnEntryGivesTheKernelsSumsOntoZero) {
  for (std::int32_t rang = 1; rang <= 4; ++rang) {
    const ZONE_CALCUL& entree = section_model().entree(rang);
    for (const bool matiere : {true, false}) {
      for (const Efforts& plan : PLANS) {
        const IntegrationContext ctx = LOC_PREPARE_GLOBAL_MERE(entree, plan);
        Efforts e;
        Raideur k;
        LOC_EFFORTS(ctx, entree, e, &k, matiere);
        Efforts e0 = {0.0, 0.0, 0.0};
        Raideur k0 = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        const double poids = LOC_PARAM_SURFACE(entree, matiere);
        if (poids != 0.0)
          LOC_INTEGRATION_HOMOGENE(entree.TYPE, ctx, entree.YZ_POINTS.data(), entree.nbre_points(), poids, e0, &k0);
        const std::string cas = "rank " + std::to_string(rang) + (matiere ? " matter" : " hole") + " plane " + Texte(plan);
        EXPECT_TRUE(MemesBits(e, e0)) << cas << ": " << Texte(e) << "/ " << Texte(e0);
        EXPECT_TRUE(MemesBits(k, k0)) << cas << ": " << Texte(k) << "/ " << Texte(k0);
        // Without the stiffness, the same efforts.
        Efforts seul;
        LOC_EFFORTS(ctx, entree, seul, nullptr, matiere);
        EXPECT_TRUE(MemesBits(seul, e)) << cas;
      }
    }
  }
}

// Each kernel adds its sums onto what the caller holds, term by term.
TEST_F(IntegrationSums, TheKernelsAddOntoTheCallersSums) {
  const Efforts depart = {1.5, -2.25, 0.75};
  const Raideur depart_k = {10.0, -1.0, 20.0, 0.5, -0.25, 30.0};
  for (std::int32_t rang = 1; rang <= 3; ++rang) {
    const ZONE_CALCUL& entree = section_model().entree(rang);
    const double poids = LOC_PARAM_SURFACE(entree, true);
    for (const Efforts& plan : PLANS) {
      const IntegrationContext ctx = LOC_PREPARE_GLOBAL_MERE(entree, plan);
      Efforts seul = {0.0, 0.0, 0.0};
      Raideur seul_k = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
      LOC_INTEGRATION_HOMOGENE(entree.TYPE, ctx, entree.YZ_POINTS.data(), entree.nbre_points(), poids, seul, &seul_k);
      Efforts e = depart;
      Raideur k = depart_k;
      LOC_INTEGRATION_HOMOGENE(entree.TYPE, ctx, entree.YZ_POINTS.data(), entree.nbre_points(), poids, e, &k);
      Efforts attendu;
      Raideur attendu_k;
      for (std::size_t i = 0; i < 3; ++i) attendu[i] = depart[i] + seul[i];
      for (std::size_t i = 0; i < 6; ++i) attendu_k[i] = depart_k[i] + seul_k[i];
      const std::string cas = "rank " + std::to_string(rang) + " plane " + Texte(plan);
      EXPECT_TRUE(MemesBits(e, attendu)) << cas << ": " << Texte(e) << "/ " << Texte(attendu);
      EXPECT_TRUE(MemesBits(k, attendu_k)) << cas;
    }
  }
}

// Hand values of the bar cloud under the uniform plane of 1 per mille, on
// the steel's elastic branch: each bar carries 200 MPa over its area.
TEST_F(IntegrationSums, TheBarsByHand) {
  const ZONE_CALCUL& barres = section_model().entree(2);
  Efforts e;
  Raideur k;
  LOC_EFFORTS(LOC_PREPARE_GLOBAL_MERE(barres, {0.001, 0.0, 0.0}), barres, e, &k, true);
  const double f = 200000.0 * 0.001 * 4.91e-4;  // MN per bar
  EXPECT_NEAR(e[0], 3.0 * f, 1e-12);
  EXPECT_NEAR(e[1], f * (-0.2 - 0.2 + 0.2), 1e-12);    // Σ z·F
  EXPECT_NEAR(e[2], -f * (-0.1 + 0.1 + 0.0), 1e-12);   // -Σ y·F
  EXPECT_NEAR(k[0], 3.0 * 200000.0 * 4.91e-4, 1e-9);
  EXPECT_NEAR(k[2], 200000.0 * 4.91e-4 * (0.04 + 0.04 + 0.04), 1e-9);  // Σ z²·E·A
}

}  // namespace
}  // namespace kvo
