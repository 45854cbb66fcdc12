/*
 * Checks the SC2 routines that callers use on numbered sections, their points, zones and load
 * frame. A test creates a section, works on it by number, and reads it back through output
 * arguments and a status. When a call fails, the routines it passed through are compared as a list
 * of names that runs from the innermost to the one called, so the tests also fix which routine
 * calls which. The sections live in engine state shared by the whole program, hence the reset on
 * both sides of each test.
 */
#include "engine/store/section_interface.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/stop.h"
#include "core/text.h"
#include "engine/store/context.h"
#include "engine/support/engine_test_support.h"
#include "engine/store/zone_interface.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;
using kvo::testing::PileErreurs;
using Noms = std::vector<std::string>;

class SectionInterface : public ::testing::Test {
 protected:
  void SetUp() override { engine_reset(); }
  void TearDown() override { engine_reset(); }
};

TEST_F(SectionInterface, ANewSectionIsEmptyInItsOwnAxes) {
  SC2_STATUT statut{9, 9};
  SC2_CREER_SECTION(4, statut);
  EXPECT_EQ(statut.code, 0);
  // Nonzero starting values show that the zeros were written by the call.
  double y0 = 9, z0 = 9, angle = 9;
  SC2_LIRE_REPERE_SOLLICITATION(4, y0, z0, angle, statut);
  EXPECT_EQ(y0, 0.0);
  EXPECT_EQ(z0, 0.0);
  EXPECT_EQ(angle, 0.0);
  std::int32_t nz = 9, np = 9, ne = 9;
  SC2_LIRE_SECTION(4, nz, np, ne, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(nz, 0);
  EXPECT_EQ(np, 0);
  EXPECT_EQ(ne, 0);
}

TEST_F(SectionInterface, CreatingASectionTwiceIsRefused) {
  SC2_STATUT statut;
  SC2_CREER_SECTION(4, statut);
  SC2_CREER_SECTION(4, statut);
  EXPECT_EQ(statut.code, 47030);
  EXPECT_EQ(statut.detail, 4);
  // The list finds the duplicate and the interface routine adds its name. The count below shows
  // that no second section was stored.
  EXPECT_EQ(PileErreurs(), (Noms{routine_name::GBD_SECT_LST_Ajouter, routine_name::SC2_Creer_Section}));
  EXPECT_EQ(GBD_SECT_LST_NBRE(), 1);
}

TEST_F(SectionInterface, TheFrameKeepsItsAngleAndComputedCosineAndSine) {
  SC2_STATUT statut;
  SC2_CREER_SECTION(1, statut);
  SC2_FIXER_REPERE_SOLLICITATION(1, 0.3, -0.2, std::numbers::pi / 2, statut);
  EXPECT_EQ(statut.code, 0);
  const GBD_SECT* s = GBD_SECT_LST_CHERCHER(1, statut);
  // Entry 3 holds the cosine and entry 4 the sine. In double precision the cosine of this angle is
  // about 6e-17, and it has to be kept as computed, not rounded to zero.
  EXPECT_EQ(s->REPERE_SOLLS[3], std::cos(std::numbers::pi / 2));
  EXPECT_GT(s->REPERE_SOLLS[3], 0.0);
  EXPECT_LT(s->REPERE_SOLLS[3], 1e-15);
  EXPECT_EQ(s->REPERE_SOLLS[4], 1.0);
  double y0, z0, angle;
  SC2_LIRE_REPERE_SOLLICITATION(1, y0, z0, angle, statut);
  EXPECT_EQ(y0, 0.3);
  EXPECT_EQ(z0, -0.2);
  // The angle comes back exactly as given, so it is stored and not worked out again from the
  // cosine and sine.
  EXPECT_EQ(angle, std::numbers::pi / 2);
}

TEST_F(SectionInterface, ReadingAPointOfAMissingSection) {
  SC2_STATUT statut;
  double y = 9.0, z = 9.0;
  SC2_LIRE_POINT(12, 1, y, z, statut);
  EXPECT_EQ(statut.code, 47040);
  EXPECT_EQ(statut.detail, 12);
  // Outputs are set to zero on failure, so the caller's earlier 9.0 doesn't survive.
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
  EXPECT_EQ(PileErreurs(), (Noms{routine_name::GBD_SECT_LST_Chercher, routine_name::SC2_Lire_Point}));
  // Every routine gives its failure values for a missing section.
  double a = 9, b = 9, c = 9;
  SC2_LIRE_REPERE_SOLLICITATION(12, a, b, c, statut);
  EXPECT_EQ(a + b + c, 0.0);
  EXPECT_EQ(PileErreurs(), (Noms{routine_name::GBD_SECT_LST_Chercher, routine_name::SC2_Lire_Repere_Sollicitation}));
  std::int32_t nz = 9, np = 9, ne = 9;
  SC2_LIRE_SECTION(12, nz, np, ne, statut);
  EXPECT_EQ(nz + np + ne, 0);
  // Lambdas without captures convert to plain function pointers, which lets routines with
  // different arguments share one table.
  const struct {
    void (*appel)(SC2_STATUT&);
    const char* routine;
  } cas[] = {
      {[](SC2_STATUT& s) { SC2_FIXER_REPERE_SOLLICITATION(12, 0, 0, 0, s); }, routine_name::SC2_Fixer_Repere_Sollicitation},
      {[](SC2_STATUT& s) { SC2_CREER_POINT(12, 1, 0, 0, s); }, routine_name::SC2_Creer_Point},
      {[](SC2_STATUT& s) { SC2_SUPPRIMER_POINT(12, 1, s); }, routine_name::SC2_Supprimer_Point},
      {[](SC2_STATUT& s) { SC2_COPIER_SECTION(12, 13, s); }, routine_name::SC2_Copier_Section},
  };
  for (const auto& c : cas) {
    c.appel(statut);
    EXPECT_EQ(statut.code, 47040) << c.routine;
    // Exactly two names each time, though the calls follow one another: a new failure starts its
    // own list.
    EXPECT_EQ(PileErreurs(), (Noms{routine_name::GBD_SECT_LST_Chercher, c.routine}));
  }
  SC2_SUPPRIMER_SECTION(12, statut);
  // Removal goes through the list's own removal routine, which searches first, so three names
  // appear instead of two.
  EXPECT_EQ(PileErreurs(), (Noms{routine_name::GBD_SECT_LST_Chercher, routine_name::GBD_SECT_LST_Supprimer, routine_name::SC2_Supprimer_Section}));
}

TEST_F(SectionInterface, PointsAreCreatedReadAndRemoved) {
  SC2_STATUT statut;
  SC2_CREER_SECTION(1, statut);
  SC2_CREER_POINT(1, 5, 0.25, -0.10, statut);
  // The number 5 is taken: the call is refused and the first coordinates stay, as the reading
  // below shows.
  SC2_CREER_POINT(1, 5, 1.0, 1.0, statut);
  EXPECT_EQ(statut.code, 44000);
  EXPECT_EQ(statut.detail, 5);
  double y, z;
  SC2_LIRE_POINT(1, 5, y, z, statut);
  EXPECT_EQ(y, 0.25);
  EXPECT_EQ(z, -0.10);
  const std::int32_t cinq[] = {5};
  SC2_CREER_ZONE(1, 1, 1004, 2, cinq, statut);
  // A point may be removed while a zone lists it. The zone isn't updated, so a number read from a
  // zone can lead to a point that is no longer there.
  SC2_SUPPRIMER_POINT(1, 5, statut);
  EXPECT_EQ(statut.code, 0);
  std::int32_t liste[1] = {0};
  SC2_LIRE_LISTE_PTS_ZONE(1, 1, liste, statut);
  EXPECT_EQ(liste[0], 5);  // the zone still lists it
  SC2_LIRE_POINT(1, 5, y, z, statut);
  EXPECT_EQ(statut.code, 44010);
}

TEST_F(SectionInterface, ModifyingAPoint) {
  SC2_STATUT statut;
  SC2_CREER_SECTION(1, statut);
  SC2_CREER_POINT(1, 5, 0.25, -0.10, statut);
  SC2_MODIFIER_POINT(1, 5, 0.5, 0.75, statut);
  EXPECT_EQ(statut.code, 0);
  double y, z;
  SC2_LIRE_POINT(1, 5, y, z, statut);
  EXPECT_EQ(y, 0.5);
  EXPECT_EQ(z, 0.75);
  SC2_MODIFIER_POINT(1, 6, 0.5, 0.75, statut);
  EXPECT_EQ(statut.code, 44010);
  EXPECT_EQ(statut.detail, 6);
  // The names show that modifying starts by removing the old point. With number 6 that step fails
  // and nothing is created, so the section still has one point.
  EXPECT_EQ(PileErreurs(), (Noms{routine_name::GBD_POINT_LST_Chercher, routine_name::GBD_POINT_LST_Supprimer, routine_name::GBD_SECT_Supprimer_Point,
                                 routine_name::SC2_Supprimer_Point, routine_name::SC2_Modifier_Point}));
  std::int32_t nz, np, ne;
  SC2_LIRE_SECTION(1, nz, np, ne, statut);
  EXPECT_EQ(np, 1);
}

TEST_F(SectionInterface, CopyingASection) {
  SC2_STATUT statut;
  SC2_CREER_SECTION(1, statut);
  SC2_CREER_POINT(1, 1, 0.1, 0.2, statut);
  const std::int32_t un[] = {1};
  SC2_CREER_ZONE(1, 3, 1004, 2, un, statut);
  SC2_FIXER_REPERE_SOLLICITATION(1, 1.0, 2.0, 0.0, statut);
  SC2_COPIER_SECTION(1, 2, statut);
  EXPECT_EQ(statut.code, 0);
  std::int32_t nz, np, ne;
  SC2_LIRE_SECTION(2, nz, np, ne, statut);
  EXPECT_EQ(nz, 1);
  EXPECT_EQ(np, 1);
  double y0, z0, angle;
  SC2_LIRE_REPERE_SOLLICITATION(2, y0, z0, angle, statut);
  EXPECT_EQ(y0, 1.0);
  EXPECT_EQ(z0, 2.0);
  // The copy is the new section's own.
  SC2_ACTIVER_ZONE(2, 3, true, false, statut);
  // Starts as true, so that the false read from section 1 proves that activating zone 3 in the
  // copy didn't reach the source.
  bool active = true;
  SC2_ACTIVITE_ZONE(1, 3, active, statut);
  EXPECT_FALSE(active);
  // Onto an existing number: refused, the existing section untouched.
  SC2_COPIER_SECTION(1, 2, statut);
  EXPECT_EQ(statut.code, 47030);
  EXPECT_EQ(statut.detail, 2);
  // Zone 3 is active in section 2 and inactive in section 1, so a refused copy that had still
  // overwritten its target would read false here.
  SC2_ACTIVITE_ZONE(2, 3, active, statut);
  EXPECT_TRUE(active);
  EXPECT_EQ(GBD_SECT_LST_NBRE(), 2);
  SC2_SUPPRIMER_SECTION(2, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_SECT_LST_NBRE(), 1);
}

TEST_F(SectionInterface, AnAllocationFailureReachesTheCallerAsItself) {
  SC2_STATUT statut;
  SC2_CREER_SECTION(1, statut);
  // Section 1 already uses the one node allowed, so the next creation can't get another.
  ListTraits<GBD_SECT>::pool().limite = 1;
  SC2_CREER_SECTION(2, statut);
  EXPECT_EQ(statut.code, ERR_ALLOC);
  std::string nom, nom_code;
  std::int32_t code = 0;
  // Level 2 is the routine that was called and level 1 the innermost report, where the failure
  // began.
  SC2_ERR_CONSULTER(2, nom, nom_code, &code);
  EXPECT_EQ(nom, routine_name::SC2_Creer_Section);
  SC2_ERR_CONSULTER(1, nom, nom_code, &code);
  EXPECT_EQ(nom, routine_name::GBD_SECT_LST_Ajouter);
  EXPECT_EQ(code, 40010);
  EXPECT_EQ(nom_code, "ERR_ALLOC");
}

TEST_F(SectionInterface, InPrintAndStopModeAFailureStopsAtTheInnermostReport) {
  CapturedRun run;
  // From here on the first report ends the run, so SC2_Lire_Point never gets to add its name and
  // the console shows the list's search routine alone.
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  SC2_STATUT statut;
  double y, z;
  EXPECT_RUN_STOP(SC2_LIRE_POINT(12, 1, y, z, statut), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), " Erreur dans Procedure :GBD_SECT_LST_Chercher\n Erreur : " +
                               text::fixed("ERR_NON_SECTION", 50) + "\n");
}

}  // namespace
}  // namespace kvo
