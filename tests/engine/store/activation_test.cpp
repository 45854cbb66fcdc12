/*
 * Builds small forests of zones in one section and checks what GBD_SECT_FIXER_ACTIV_TOTALE does to
 * them: the flag goes to the named zone and to the zones whose chain of mothers leads to it, while
 * a refused call changes nothing. A test describes its tree to Arbre, makes the call, then
 * compares the map from Activations with the expected one. These steps share the section pointer,
 * which SetUp has to renew after each engine reset.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/store/context.h"
#include "engine/store/routine_names.h"
#include "engine/store/section.h"

namespace kvo {
namespace {

// Sections built from (zone, mother) pairs; every zone starts with the
// opposite of the activation given, so that changed zones show.
class TotalActivation : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    GBD_SECT vide;
    GBD_SECT_VIDE(vide, 1);
    SC2_STATUT statut;
    GBD_SECT_LST_AJOUTER(vide, statut);
    section = GBD_SECT_LST_CHERCHER(1, statut);
  }
  void TearDown() override { engine_reset(); }

  void Arbre(const std::vector<std::pair<std::int32_t, std::int32_t>>& zones, bool active_au_depart) {
    const std::int32_t point[] = {1};
    SC2_STATUT statut;
    for (const auto& [zone, mere] : zones) {
      GBD_SECT_CREER_ZONE(*section, zone, 1004, 1, point, statut);
      GBD_ZONE* z = GBD_SECT_CHERCHER_ZONE(*section, zone);
      // The mother is stored as a bare number and may be named before it is created, or never be
      // created: {3, 5} precedes zone 5 in one test, and 99 has no zone in another.
      if (mere != ENGINE_SANS_MERE) GBD_ZONE_FIXER_NUM_MERE(*z, mere, statut);
      GBD_ZONE_FIXER_ACTIVATION(*z, active_au_depart);
    }
  }

  // Keyed by zone number, so the comparisons don't depend on the order in which the section hands
  // out its zones.
  std::map<std::int32_t, bool> Activations() {
    std::map<std::int32_t, bool> a;
    for (GBD_ZONE* z = GBD_SECT_PREMIERE_ZONE(*section); z != nullptr; z = GBD_SECT_ZONE_SUIVANTE(*section))
      a[GBD_ZONE_NUM_ZONE(*z)] = GBD_ZONE_EST_ACTIVE(*z);
    return a;
  }

  GBD_SECT* section = nullptr;
  static constexpr std::int32_t AUCUNE = ENGINE_SANS_MERE;
};

TEST_F(TotalActivation, ASingleZoneTakesTheFlag) {
  Arbre({{1, AUCUNE}}, false);
  // Starting from nines shows that success writes both fields.
  SC2_STATUT statut{9, 9};
  GBD_SECT_FIXER_ACTIV_TOTALE(*section, 1, true, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_TRUE(Activations()[1]);
}

TEST_F(TotalActivation, AZoneAndAllItsDescendants) {
  // Zones 2, 3 and 4 hang on 1, and 5 on 4. Acting on 4 therefore reaches 4 and 5, and leaves its
  // mother 1 and its sisters 2 and 3 alone.
  const std::vector<std::pair<std::int32_t, std::int32_t>> arbre = {{1, AUCUNE}, {2, 1}, {3, 1}, {4, 1}, {5, 4}};
  const struct {
    std::int32_t zone;
    bool active;
    std::map<std::int32_t, bool> attendu;
  } cas[] = {
      {1, false, {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}}},
      {4, false, {{1, true}, {2, true}, {3, true}, {4, false}, {5, false}}},
      {2, true, {{1, false}, {2, true}, {3, false}, {4, false}, {5, false}}},
  };
  for (const auto& c : cas) {
    engine_reset();
    SetUp();
    Arbre(arbre, !c.active);
    SC2_STATUT statut;
    GBD_SECT_FIXER_ACTIV_TOTALE(*section, c.zone, c.active, statut);
    EXPECT_EQ(statut.code, 0) << c.zone;
    EXPECT_EQ(Activations(), c.attendu) << c.zone;
  }
}

TEST_F(TotalActivation, OtherTreesAreLeftAlone) {
  Arbre({{1, AUCUNE}, {2, 1}, {10, AUCUNE}, {11, 10}}, false);
  SC2_STATUT statut;
  GBD_SECT_FIXER_ACTIV_TOTALE(*section, 10, true, statut);
  EXPECT_EQ(Activations(), (std::map<std::int32_t, bool>{{1, false}, {2, false}, {10, true}, {11, true}}));
}

TEST_F(TotalActivation, ADanglingMotherRefusesEveryTotalActivation) {
  // Zone 7 is unrelated to the target, yet its missing mother 99 blocks the call, and the detail
  // gives that mother's number.
  Arbre({{1, AUCUNE}, {7, 99}}, false);
  SC2_STATUT statut;
  GBD_SECT_FIXER_ACTIV_TOTALE(*section, 1, true, statut);
  EXPECT_EQ(statut.code, 47000);
  EXPECT_EQ(statut.detail, 99);
  EXPECT_EQ(Activations(), (std::map<std::int32_t, bool>{{1, false}, {7, false}}));
  std::string nom;
  std::string nom_code;
  SC2_ERR_CONSULTER(1, nom, nom_code);
  EXPECT_EQ(nom, routine_name::GBD_SECT_Fixer_Activ_Totale);
  EXPECT_EQ(nom_code, "ERR_NON_MERE");
}

TEST_F(TotalActivation, AMotherLoopIsReportedNotFollowed) {
  // From 20 the mothers run 21, 20, 21 and so on, meeting neither the target 1 nor a root.
  Arbre({{1, AUCUNE}, {20, 21}, {21, 20}}, false);
  SC2_STATUT statut;
  GBD_SECT_FIXER_ACTIV_TOTALE(*section, 1, true, statut);
  EXPECT_EQ(statut.code, 47020);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_EQ(Activations(), (std::map<std::int32_t, bool>{{1, false}, {20, false}, {21, false}}));
  // A loop through the target is cut at the target.
  GBD_SECT_FIXER_ACTIV_TOTALE(*section, 20, true, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(Activations(), (std::map<std::int32_t, bool>{{1, false}, {20, true}, {21, true}}));
}

TEST_F(TotalActivation, ALongLoopBelowATreeIsReported) {
  // Zones 3, 5 and 4 form the loop and 6 hangs on it. Target 2 is outside, so the call fails and 2
  // stays active; target 4 is met from 3, 5 and 6.
  Arbre({{1, AUCUNE}, {2, 1}, {3, 5}, {4, 3}, {5, 4}, {6, 5}}, true);
  SC2_STATUT statut;
  GBD_SECT_FIXER_ACTIV_TOTALE(*section, 2, false, statut);
  EXPECT_EQ(statut.code, 47020);
  GBD_SECT_FIXER_ACTIV_TOTALE(*section, 4, false, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(Activations(),
            (std::map<std::int32_t, bool>{{1, true}, {2, true}, {3, false}, {4, false}, {5, false}, {6, false}}));
}

TEST_F(TotalActivation, AMissingZoneChangesNothing) {
  Arbre({{1, AUCUNE}}, false);
  SC2_STATUT statut;
  GBD_SECT_FIXER_ACTIV_TOTALE(*section, 8, true, statut);
  EXPECT_EQ(statut.code, 45080);
  EXPECT_EQ(statut.detail, 8);
  EXPECT_FALSE(Activations()[1]);
}

TEST_F(TotalActivation, DeepTreesAreWalkedWhole) {
  std::vector<std::pair<std::int32_t, std::int32_t>> chaine = {{1, AUCUNE}};
  // Each zone is the daughter of the one before, so zone 200 is a hundred steps below the target.
  for (std::int32_t n = 2; n <= 200; ++n) chaine.emplace_back(n, n - 1);
  Arbre(chaine, false);
  SC2_STATUT statut;
  GBD_SECT_FIXER_ACTIV_TOTALE(*section, 100, true, statut);
  const auto a = Activations();
  for (std::int32_t n = 1; n <= 200; ++n) EXPECT_EQ(a.at(n), n >= 100) << n;
}

}  // namespace
}  // namespace kvo
