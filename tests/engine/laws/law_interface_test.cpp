/*
 * Drives the SC2_ law routines through their arguments and compares the status, the values handed
 * back and the stack of error records. A law is stored in the engine under a material number and a
 * limit state number, so later calls in a test work on what earlier calls stored. When an inner
 * routine detects a failure it records it first and its callers add their own record after it, so
 * the expected stacks read from the innermost routine outwards. Successive checks expect the
 * records of the latest failure alone, so nothing may accumulate between one Pile() call and the
 * next.
 */
#include "engine/laws/law_interface.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/stop.h"
#include "engine/support/law_test_support.h"
#include "support/capture.h"

namespace kvo {
namespace {

using testing::Loi;
using testing::Pile;
using testing::Records;
using testing::Table;

class LawInterface : public testing::LawFixture {
 protected:
  // Parabola-rectangle of f = 20, ec2 = 0.002: 0 ; 20000 e - 5e6 e^2 ; 20.
  void CreerParabole(std::int32_t materiau = 4, std::int32_t etat = 7) {
    SC2_STATUT statut;
    // Each inner list of the table is one interval, with its coefficients in rising degree. The
    // pieces join at 0.002, where 20000 x 0.002 - 5e6 x 0.002^2 = 40 - 20 = 20.
    SC2_CREER_LOI(materiau, etat, std::vector<double>{-1.0, 0.0, 0.002},
                  Table({{0, 0, 0}, {0, 20000, -5e6}, {20, 0, 0}}), statut);
    ASSERT_EQ(statut.code, 0);
  }
};

TEST_F(LawInterface, CreatedLawsAreReadBack) {
  CreerParabole();
  // The status starts at non-zero values so that the check shows a successful call writes 0 into
  // it.
  SC2_STATUT statut{9, 9};
  std::int32_t n = 0, d = 0;
  // The second number is the degree, not the count of coefficients: three coefficients per
  // interval give 2.
  SC2_LIRE_DIMS_LOI(4, 7, n, d, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(d, 2);
  std::vector<double> epsilons(3);
  // The receiving table needs degree + 1 rows and one column per interval, here 3 by 3.
  GBD_LOI_COEFFS coeffs(3, 3);
  SC2_LIRE_TABS_LOI(4, 7, epsilons, coeffs, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(epsilons, (std::vector<double>{-1.0, 0.0, 0.002}));
  EXPECT_EQ(coeffs, Table({{0, 0, 0}, {0, 20000, -5e6}, {20, 0, 0}}));
  std::int32_t trou = 0;
  SC2_LIRE_TYPE_TROU(4, 7, trou, statut);
  EXPECT_EQ(trou, 2000);
  double basse = 0, haute = 0;
  // A law created without bounds reads back as ENGINE_NON_DONNE on both sides, not as zero.
  SC2_LIRE_BORNES_LOI(4, 7, basse, haute, statut);
  EXPECT_EQ(basse, ENGINE_NON_DONNE);
  EXPECT_EQ(haute, ENGINE_NON_DONNE);

  // One interval: any first start; two intervals: the starts are not compared.
  SC2_CREER_LOI(5, 7, std::vector<double>{123.0}, Table({{0, 1}}), statut);
  EXPECT_EQ(statut.code, 0);
  SC2_CREER_LOI(6, 7, std::vector<double>{5.0, -1.0}, Table({{0, 1}, {2, 0}}), statut);
  EXPECT_EQ(statut.code, 0);
}

// A refused definition leaves nothing stored under its key, and the detail of the status depends
// on the code. For 43020 it is the place of the smallest step between neighbouring starts, counted
// from the second start: -1, 0, 0.002, 0.002 gives steps 0.002 and 0, so 2. For 43010 it is the
// degree, 5 rows giving 4, and for 42000 the number of starts, here 4 against 3 columns.
TEST_F(LawInterface, RefusedCreations) {
  struct Cas {
    std::vector<double> epsilons;
    GBD_LOI_COEFFS coeffs;
    SC2_STATUT attendu;
  };
  const std::vector<Cas> cas = {
      {{-1.0, 0.0, 0.002, 0.002}, GBD_LOI_COEFFS(2, 4), {43020, 2}},
      {{0.0, 1.0}, GBD_LOI_COEFFS(5, 2), {43010, 4}},
      {{0.0, 1.0, 2.0, 3.0}, GBD_LOI_COEFFS(2, 3), {42000, 4}},
      {{}, GBD_LOI_COEFFS(2, 0), {43000, 0}},
  };
  for (const Cas& c : cas) {
    SC2_STATUT statut;
    SC2_CREER_LOI(4, 7, c.epsilons, c.coeffs, statut);
    EXPECT_EQ(statut.code, c.attendu.code);
    EXPECT_EQ(statut.detail, c.attendu.detail);
    EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_Creer, c.attendu.code}, {routine_name::SC2_Creer_Loi, c.attendu.code}}));
    EXPECT_EQ(Loi(4, 7), nullptr);
  }
}

// The key (4, 7) is taken, so the second creation fails with the material number as detail and the
// three intervals of the first law remain. The refusal comes from GBD_LOI_LST_AJOUTER, which
// replaces the stored law instead when PAR_REDEFINITION is true.
TEST_F(LawInterface, ALawIsNeverReplacedByCreatingItAgain) {
  CreerParabole(4, 7);
  SC2_STATUT statut;
  SC2_CREER_LOI(4, 7, std::vector<double>{0.0}, Table({{0, 1}}), statut);
  EXPECT_EQ(statut.code, 43050);
  EXPECT_EQ(statut.detail, 4);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Ajouter, 43050}, {routine_name::SC2_Creer_Loi, 43050}}));
  ASSERT_NE(Loi(4, 7), nullptr);
  EXPECT_EQ(Loi(4, 7)->EPSILONS.size(), 3u);
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 1);
}

TEST_F(LawInterface, DeletionAndCopy) {
  CreerParabole(4, 7);
  SC2_STATUT statut;
  // Hole type and bounds are moved off their defaults first, otherwise the copy could lose them
  // unnoticed.
  SC2_FIXER_TYPE_TROU(4, 7, 2002, statut);
  SC2_FIXER_BORNES_LOI(4, 7, -0.001, 0.0035, statut);
  SC2_COPIER_LOI(4, 7, 9, 1, statut);
  EXPECT_EQ(statut.code, 0);
  const GBD_LOI* copie = Loi(9, 1);
  ASSERT_NE(copie, nullptr);
  EXPECT_EQ(copie->EPSILONS, Loi(4, 7)->EPSILONS);
  EXPECT_EQ(copie->COEFFS, Loi(4, 7)->COEFFS);
  EXPECT_EQ(copie->TYPE_TROU, 2002);
  EXPECT_EQ(copie->BORNES[0], -0.001);
  EXPECT_EQ(copie->BORNES[1], 0.0035);

  // The target key now exists, so the same copy is refused. The detail names the target's
  // material, 9, whereas a missing source is reported below with the source's material, 3.
  SC2_COPIER_LOI(4, 7, 9, 1, statut);
  EXPECT_EQ(statut.code, 43050);
  EXPECT_EQ(statut.detail, 9);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Ajouter, 43050}, {routine_name::SC2_Copier_Loi, 43050}}));
  SC2_COPIER_LOI(3, 7, 9, 2, statut);
  EXPECT_EQ(statut.code, 43060);
  EXPECT_EQ(statut.detail, 3);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060}, {routine_name::SC2_Copier_Loi, 43060}}));

  // Deleting the source must leave the copy in place, since the two are separate laws in the list.
  SC2_SUPPRIMER_LOI(4, 7, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(Loi(4, 7), nullptr);
  EXPECT_NE(Loi(9, 1), nullptr);
  SC2_SUPPRIMER_LOI(4, 7, statut);
  EXPECT_EQ(statut.code, 43060);
  EXPECT_EQ(statut.detail, 4);
  // Deletion searches for the law first, so a missing key leaves three records: the search, the
  // removal from the list and the interface routine.
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060},
                             {routine_name::GBD_LOI_LST_Supprimer, 43060},
                             {routine_name::SC2_Supprimer_Loi, 43060}}));
}

// Reading a missing law still overwrites the outputs, so a caller that ignores the status gets
// neutral values and not its old ones. The outputs start at other values to make this visible.
TEST_F(LawInterface, ReadingAMissingLaw) {
  SC2_STATUT statut;
  std::int32_t n = 5, d = 5;
  SC2_LIRE_DIMS_LOI(8, 1, n, d, statut);
  EXPECT_EQ(statut.code, 43060);
  EXPECT_EQ(statut.detail, 8);
  // Zero intervals and degree -1 are also what an empty law reports.
  EXPECT_EQ(n, 0);
  EXPECT_EQ(d, -1);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060}, {routine_name::SC2_Lire_Dims_Loi, 43060}}));
  std::vector<double> epsilons(2, 7.0);
  GBD_LOI_COEFFS coeffs = Table({{7, 7}, {7, 7}});
  SC2_LIRE_TABS_LOI(8, 1, epsilons, coeffs, statut);
  EXPECT_EQ(statut.code, 43060);
  // The arrays keep the size the caller gave them, here 2 and 2 by 2, and are filled with zeros.
  EXPECT_EQ(epsilons, (std::vector<double>{0, 0}));
  EXPECT_EQ(coeffs, Table({{0, 0}, {0, 0}}));
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060}, {routine_name::SC2_Lire_Tabs_Loi, 43060}}));
  std::int32_t trou = 0;
  SC2_LIRE_TYPE_TROU(8, 1, trou, statut);
  EXPECT_EQ(trou, 2000);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060}, {routine_name::SC2_Lire_Type_Trou, 43060}}));
  double basse = 1, haute = 1;
  SC2_LIRE_BORNES_LOI(8, 1, basse, haute, statut);
  // After a failed read the bounds are 0.0, unlike those of an existing law without bounds, which
  // are ENGINE_NON_DONNE.
  EXPECT_EQ(basse, 0.0);
  EXPECT_EQ(haute, 0.0);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060}, {routine_name::SC2_Lire_Bornes_Loi, 43060}}));
  SC2_FIXER_TYPE_TROU(8, 1, 2001, statut);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060}, {routine_name::SC2_Fixer_Type_Trou, 43060}}));
  SC2_FIXER_BORNES_LOI(8, 1, 0.0, 1.0, statut);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060}, {routine_name::SC2_Fixer_Bornes_Loi, 43060}}));
}

TEST_F(LawInterface, TablesOfOtherSizesComeBackZero) {
  CreerParabole();
  SC2_STATUT statut;
  // Four places for three starts: a larger array is refused just as a wrong one is, and the
  // coefficient table is cleared too although its own 3 by 3 size fits.
  std::vector<double> trop(4, 7.0);
  GBD_LOI_COEFFS coeffs = Table({{7, 7, 7}, {7, 7, 7}, {7, 7, 7}});
  SC2_LIRE_TABS_LOI(4, 7, trop, coeffs, statut);
  EXPECT_EQ(statut.code, 42000);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_EQ(trop, std::vector<double>(4, 0.0));
  EXPECT_EQ(coeffs, GBD_LOI_COEFFS(3, 3));
  // The law was found, so the size check of the interface routine leaves the single record.
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_Lire_Tabs_Loi, 42000}}));
  std::vector<double> juste(3);
  // Four rows would suit degree 3, while the stored law has degree 2.
  GBD_LOI_COEFFS degre_faux(4, 3);
  SC2_LIRE_TABS_LOI(4, 7, juste, degre_faux, statut);
  EXPECT_EQ(statut.code, 42000);
}

TEST_F(LawInterface, HoleTypeAndBounds) {
  CreerParabole();
  SC2_STATUT statut;
  std::int32_t trou = 0;
  for (std::int32_t t : {2000, 2001, 2002, 2003}) {
    SC2_FIXER_TYPE_TROU(4, 7, t, statut);
    EXPECT_EQ(statut.code, 0);
    SC2_LIRE_TYPE_TROU(4, 7, trou, statut);
    EXPECT_EQ(trou, t);
  }
  // The values just outside 2000 to 2003 are refused with the value itself as detail, and the type
  // set last, 2003, stays.
  for (std::int32_t t : {1999, 2004}) {
    SC2_FIXER_TYPE_TROU(4, 7, t, statut);
    EXPECT_EQ(statut.code, 43030);
    EXPECT_EQ(statut.detail, t);
    EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_Fixer_Type_Trou, 43030}, {routine_name::SC2_Fixer_Type_Trou, 43030}}));
    SC2_LIRE_TYPE_TROU(4, 7, trou, statut);
    EXPECT_EQ(trou, 2003);
  }

  double basse = 0, haute = 0;
  SC2_FIXER_BORNES_LOI(4, 7, -0.001, 0.0035, statut);
  // An absent bound removes the one set before: the lower bound becomes ENGINE_NON_DONNE and does
  // not stay at -0.001.
  SC2_FIXER_BORNES_LOI(4, 7, std::nullopt, 0.003, statut);
  EXPECT_EQ(statut.code, 0);
  SC2_LIRE_BORNES_LOI(4, 7, basse, haute, statut);
  EXPECT_EQ(basse, ENGINE_NON_DONNE);
  EXPECT_EQ(haute, 0.003);
  // Equal bounds are refused, so the lower must lie strictly below the upper. The pair from the
  // previous call is kept.
  SC2_FIXER_BORNES_LOI(4, 7, 0.002, 0.002, statut);
  EXPECT_EQ(statut.code, 43040);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_Fixer_Bornes, 43040}, {routine_name::SC2_Fixer_Bornes_Loi, 43040}}));
  SC2_LIRE_BORNES_LOI(4, 7, basse, haute, statut);
  EXPECT_EQ(basse, ENGINE_NON_DONNE);
  EXPECT_EQ(haute, 0.003);
  // 33554432.0 passed as a bound means no bound.
  SC2_FIXER_BORNES_LOI(4, 7, 0.01, 33554432.0, statut);
  EXPECT_EQ(statut.code, 0);
  SC2_LIRE_BORNES_LOI(4, 7, basse, haute, statut);
  EXPECT_EQ(basse, 0.01);
  EXPECT_EQ(haute, ENGINE_NON_DONNE);
}

// The law is created before stopping mode is set, so that the second creation collides on (4, 7).
// The console text names GBD_LOI_LST_Ajouter, the routine that detected the failure, and not the
// SC2_ routine called. The comparison is exact, padding spaces included.
TEST_F(LawInterface, InStoppingModeAnUnexpectedFailureEndsTheRun) {
  CreerParabole();
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  kvo::testing::CapturedRun run;
  SC2_STATUT statut;
  EXPECT_RUN_STOP(SC2_CREER_LOI(4, 7, std::vector<double>{0.0}, Table({{0, 1}}), statut), 2);
  EXPECT_EQ(run.console(),
            " Erreur dans Procedure :GBD_LOI_LST_Ajouter\n"
            " Erreur : ERR_LOI_EXISTE                                    \n");
}

}  // namespace
}  // namespace kvo
