/*
 * Exercises the law record itself and then the list that stores laws, below the SC2_ interface. A
 * law is a set of interval starts with one column of polynomial coefficients per interval, plus
 * its two numbers, a hole type and two strain bounds. The first tests build, change, copy and
 * compare free-standing records. The LawList tests hand such records to the engine's list, find
 * them again by key, and check order, refusal, deletion and the node pool beneath. List, pool and
 * error stack are engine state, which is why the fixture resets the engine around each test.
 */
#include "engine/laws/law.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/context.h"
#include "engine/support/law_test_support.h"

namespace kvo {
namespace {

using testing::Table;

class LawRecord : public ::testing::Test {
 protected:
  // The reset on both sides keeps stored laws and error records from passing between tests,
  // whatever ran before.
  void SetUp() override { engine_reset(); }
  void TearDown() override { engine_reset(); }

  // The stress of a law at a strain, read the way the calculations read it:
  // interval 0 below the second start, otherwise the last start not above e.
  static double Contrainte(const GBD_LOI& loi, double e) {
    const std::vector<double>& debuts = GBD_LOI_PT_EPSILONS(loi);
    std::size_t i = 0;
    // The search begins at the second start, so the value of the first has no influence. With
    // starts 5 and -1, a strain of -1 satisfies -1 <= -1 and selects interval 1. The last match
    // wins, which relies on the starts rising from the second one on.
    for (std::size_t j = 1; j < debuts.size(); ++j)
      if (debuts[j] <= e) i = j;
    double s = 0.0;
    double puissance = 1.0;
    // The column holds the coefficients from degree 0 upwards, so the power of e is multiplied up
    // after each term. For 2, 3, -4, 5 at e = 2 the sum runs 2, 8, -8, 32.
    for (double c : GBD_LOI_PT_COEFFS(loi).colonne(static_cast<std::int32_t>(i))) {
      s += c * puissance;
      puissance *= e;
    }
    return s;
  }

  // Entries are counted from 1, and entry 1 is the earliest record, made by the innermost routine.
  static std::string NomEntree(int index) {
    std::string nom;
    std::string nom_code;
    SC2_ERR_CONSULTER(index, nom, nom_code);
    return nom;
  }

  // The state a refused creation or a copy of a default law must leave: no intervals, degree -1,
  // both numbers undefined and the default hole type.
  static void ExpectEmpty(const GBD_LOI& loi) {
    EXPECT_EQ(GBD_LOI_NBRE_INTERV(loi), 0);
    EXPECT_EQ(GBD_LOI_DEGRE(loi), -1);
    EXPECT_EQ(GBD_LOI_NUM_MATERIAU(loi), ENGINE_INDEFINI);
    EXPECT_EQ(GBD_LOI_NUM_ETAT_LIM(loi), ENGINE_INDEFINI);
    EXPECT_EQ(GBD_LOI_TYPE_TROU(loi), 2000);
  }
};

TEST_F(LawRecord, AnEmptyLawHasNoIntervalsAndNoBounds) {
  GBD_LOI loi;
  // The law gets its two numbers although it has no tables. This differs from a default record,
  // whose numbers are ENGINE_INDEFINI.
  GBD_LOI_VIDE(loi, 4, 11);
  EXPECT_EQ(GBD_LOI_NUM_MATERIAU(loi), 4);
  EXPECT_EQ(GBD_LOI_NUM_ETAT_LIM(loi), 11);
  EXPECT_EQ(GBD_LOI_NBRE_INTERV(loi), 0);
  EXPECT_EQ(GBD_LOI_DEGRE(loi), -1);
  EXPECT_EQ(GBD_LOI_TYPE_TROU(loi), 2000);
  double b = 0.0;
  double h = 0.0;
  GBD_LOI_LIRE_BORNES(loi, b, h);
  EXPECT_EQ(b, 33554432.0);
  EXPECT_EQ(h, 33554432.0);
  // Renumbering is possible on a record at any content, here an empty one, and replaces both
  // numbers.
  GBD_LOI_FIXER_NUMEROS(loi, 8, 9);
  EXPECT_EQ(GBD_LOI_NUM_MATERIAU(loi), 8);
  EXPECT_EQ(GBD_LOI_NUM_ETAT_LIM(loi), 9);
}

TEST_F(LawRecord, OneIntervalIsThatPolynomialForEveryStrain) {
  GBD_LOI loi;
  SC2_STATUT statut{1, 1};
  const double debuts[] = {0.0};
  // stress = 2 + 3 e - 4 e^2 + 5 e^3
  GBD_LOI_CREER(3, 10, debuts, Table({{2.0, 3.0, -4.0, 5.0}}), loi, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_EQ(GBD_LOI_NUM_MATERIAU(loi), 3);
  EXPECT_EQ(GBD_LOI_NUM_ETAT_LIM(loi), 10);
  EXPECT_EQ(GBD_LOI_NBRE_INTERV(loi), 1);
  EXPECT_EQ(GBD_LOI_DEGRE(loi), 3);
  EXPECT_EQ(GBD_LOI_TYPE_TROU(loi), 2000);
  double b = 0.0;
  double h = 0.0;
  GBD_LOI_LIRE_BORNES(loi, b, h);
  EXPECT_EQ(b, ENGINE_NON_DONNE);
  EXPECT_EQ(h, ENGINE_NON_DONNE);
  // The strains are whole numbers or halves, so each term is exact in binary and the two ways of
  // summing can be compared for equality. At 0.5 both give 2 + 1.5 - 1 + 0.625 = 3.125.
  for (double e : {-10.0, -0.5, 0.0, 0.5, 2.0}) EXPECT_EQ(Contrainte(loi, e), 2.0 + 3.0 * e - 4.0 * e * e + 5.0 * e * e * e);
}

TEST_F(LawRecord, TheFirstIntervalStartIsNotTested) {
  // Two intervals with starts (5, -1): interval 0 covers the strains below -1.
  GBD_LOI loi;
  SC2_STATUT statut;
  const double debuts[] = {5.0, -1.0};
  GBD_LOI_CREER(1, 1, debuts, Table({{0.0, 1.0}, {7.0, 0.0}}), loi, statut);
  ASSERT_EQ(statut.code, 0);
  // -3 lies below the second start and uses the line of slope 1. -1 and 6 both use the constant 7,
  // even though 6 is also above the first start, 5.
  EXPECT_EQ(Contrainte(loi, -3.0), -3.0);
  EXPECT_EQ(Contrainte(loi, -1.0), 7.0);
  EXPECT_EQ(Contrainte(loi, 6.0), 7.0);
  EXPECT_EQ(GBD_LOI_PT_EPSILONS(loi), (std::vector<double>{5.0, -1.0}));
}

TEST_F(LawRecord, RefusedDefinitionsLeaveAnEmptyLaw) {
  // For 43020 the detail is the place of the smallest step, counted from the second start, and the
  // first one wins a tie. Starts 0, 1, 3, 2.5, 2 give steps 2, -0.5, -0.5, hence 2. The step from
  // the first start is left out. The case without intervals also has too high a degree and seven
  // columns, yet gives 43000, so that check comes before the other two.
  const struct {
    const char* quoi;
    std::vector<double> debuts;
    GBD_LOI_COEFFS coeffs;
    SC2_STATUT attendu;
  } cases[] = {
      {"equal starts", {0.0, 0.001, 0.001, 0.002}, GBD_LOI_COEFFS(2, 4), {43020, 1}},
      {"equal smallest differences", {0.0, 0.5, 0.25, 0.0}, GBD_LOI_COEFFS(2, 4), {43020, 1}},
      {"smallest difference second", {0.0, 1.0, 3.0, 2.5, 2.0}, GBD_LOI_COEFFS(1, 5), {43020, 2}},
      {"smallest difference third", {0.0, 1.0, 3.0, 4.0, 3.0}, GBD_LOI_COEFFS(1, 5), {43020, 3}},
      {"degree 4", {0.0, 1.0}, GBD_LOI_COEFFS(5, 2), {43010, 4}},
      {"columns beyond the intervals", {0.0, 1.0, 2.0}, GBD_LOI_COEFFS(4, 4), {42000, 3}},
      {"columns below the intervals", {0.0, 1.0, 2.0}, GBD_LOI_COEFFS(2, 2), {42000, 3}},
      {"no interval", {}, GBD_LOI_COEFFS(5, 7), {43000, 0}},
      {"no coefficient row", {0.0}, GBD_LOI_COEFFS(0, 1), {43010, -1}},
  };
  for (const auto& c : cases) {
    // Clearing the stack for each case is what allows the count of exactly one record below.
    SC2_ERR_EFFACER();
    GBD_LOI loi;
    GBD_LOI_MECA(loi);  // something to overwrite
    SC2_STATUT statut;
    GBD_LOI_CREER(2, 5, c.debuts, c.coeffs, loi, statut);
    EXPECT_EQ(statut.code, c.attendu.code) << c.quoi;
    EXPECT_EQ(statut.detail, c.attendu.detail) << c.quoi;
    // Even the numbers 2 and 5 passed to the creation are not kept after a refusal.
    ExpectEmpty(loi);
    EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 1) << c.quoi;
    EXPECT_EQ(NomEntree(1), routine_name::GBD_LOI_Creer) << c.quoi;
  }
}

TEST_F(LawRecord, AStartThatIsNotANumberIsRefused) {
  GBD_LOI loi;
  SC2_STATUT statut;
  // Both steps next to the NaN are NaN themselves and compare false with everything, so the check
  // must not let them pass as increasing. The detail is 1, the first step, from 1.0 to NaN.
  const double debuts[] = {0.0, 1.0, std::numeric_limits<double>::quiet_NaN(), 3.0};
  GBD_LOI_CREER(2, 5, debuts, GBD_LOI_COEFFS(1, 4), loi, statut);
  EXPECT_EQ(statut.code, 43020);
  EXPECT_EQ(statut.detail, 1);
}

TEST_F(LawRecord, HoleTypes) {
  GBD_LOI loi;
  SC2_STATUT statut;
  // The order ends on 2002, which is then the value the two refused types must leave in place.
  for (std::int32_t t : {2003, 2000, 2001, 2002}) {
    GBD_LOI_FIXER_TYPE_TROU(loi, t, statut);
    EXPECT_EQ(statut.code, 0);
    EXPECT_EQ(GBD_LOI_TYPE_TROU(loi), t);
  }
  for (std::int32_t t : {2004, 1999}) {
    GBD_LOI_FIXER_TYPE_TROU(loi, t, statut);
    EXPECT_EQ(statut.code, 43030);
    EXPECT_EQ(statut.detail, t);
    EXPECT_EQ(GBD_LOI_TYPE_TROU(loi), 2002);
  }
  EXPECT_EQ(NomEntree(1), routine_name::GBD_LOI_Fixer_Type_Trou);
}

TEST_F(LawRecord, StrainBounds) {
  const struct {
    std::optional<double> basse;
    std::optional<double> haute;
    std::int32_t code;
    double b;
    double h;
  } cases[] = {
      {-0.0035, 0.01, 0, -0.0035, 0.01},
      {std::nullopt, 0.01, 0, ENGINE_NON_DONNE, 0.01},
      {-0.002, std::nullopt, 0, -0.002, ENGINE_NON_DONNE},
      {std::nullopt, std::nullopt, 0, ENGINE_NON_DONNE, ENGINE_NON_DONNE},
      {0.01, ENGINE_NON_DONNE, 0, 0.01, ENGINE_NON_DONNE},  // a bound of 2^25 counts as absent
      {0.01, 0.01, 43040, -1.0, 1.0},
      {0.02, 0.01, 43040, -1.0, 1.0},
  };
  for (const auto& c : cases) {
    GBD_LOI loi;
    SC2_STATUT statut;
    // Known bounds are set first. An accepted pair replaces both of them, absent sides included,
    // while a refused pair leaves -1 and 1 standing.
    GBD_LOI_FIXER_BORNES(loi, -1.0, 1.0, statut);
    GBD_LOI_FIXER_BORNES(loi, c.basse, c.haute, statut);
    EXPECT_EQ(statut.code, c.code);
    EXPECT_EQ(statut.detail, 0);
    double b = 0.0;
    double h = 0.0;
    GBD_LOI_LIRE_BORNES(loi, b, h);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(h, c.h);
  }
  EXPECT_EQ(NomEntree(1), routine_name::GBD_LOI_Fixer_Bornes);
}

TEST_F(LawRecord, TheMechanicalLawGivesTheStrainAsStress) {
  GBD_LOI loi;
  // One interval with coefficients 0 and 1: the stress equals the strain over the whole range, and
  // the law carries no material or limit state number.
  GBD_LOI_MECA(loi);
  EXPECT_EQ(GBD_LOI_DEGRE(loi), 1);
  EXPECT_EQ(GBD_LOI_NBRE_INTERV(loi), 1);
  EXPECT_EQ(GBD_LOI_NUM_MATERIAU(loi), ENGINE_INDEFINI);
  EXPECT_EQ(GBD_LOI_TYPE_TROU(loi), 2000);
  for (double e : {-1.0e6, -0.0035, 0.0, 0.002, 3.5}) EXPECT_EQ(Contrainte(loi, e), e);
}

TEST_F(LawRecord, CopyIsDeepAndReplacesWhatTheTargetHeld) {
  GBD_LOI source;
  GBD_LOI cible;
  SC2_STATUT statut;
  const double trois[] = {0.0, 1.0, 2.0};
  GBD_LOI_CREER(7, 12, trois, Table({{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}}), source, statut);
  GBD_LOI_FIXER_TYPE_TROU(source, 2001, statut);
  GBD_LOI_FIXER_BORNES(source, -0.0035, 0.01, statut);
  const double cinq[] = {0.0, 1.0, 2.0, 3.0, 4.0};
  // The target begins larger than the source, five intervals of degree 3 against three of degree
  // 1, so leftovers of the old tables would show in the sizes.
  GBD_LOI_CREER(1, 1, cinq, GBD_LOI_COEFFS(4, 5), cible, statut);
  // Starting at -1 shows that the optional code is written on success too.
  std::int32_t code = -1;
  GBD_LOI_COPIER(cible, source, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(GBD_LOI_NBRE_INTERV(cible), 3);
  EXPECT_EQ(GBD_LOI_DEGRE(cible), 1);
  EXPECT_EQ(GBD_LOI_PT_EPSILONS(cible), GBD_LOI_PT_EPSILONS(source));
  EXPECT_EQ(GBD_LOI_PT_COEFFS(cible), GBD_LOI_PT_COEFFS(source));
  EXPECT_EQ(GBD_LOI_NUM_MATERIAU(cible), 7);
  EXPECT_EQ(GBD_LOI_NUM_ETAT_LIM(cible), 12);
  EXPECT_EQ(GBD_LOI_TYPE_TROU(cible), 2001);
  EXPECT_EQ(cible.BORNES, source.BORNES);
  // Element (0, 2) is the degree 0 coefficient of the third interval. Changing it and a start in
  // the copy must leave the source at 5.0 and 1.0, which holds only if the tables are not shared.
  GBD_LOI_PT_COEFFS(cible)(0, 2) = 99.0;
  GBD_LOI_PT_EPSILONS(cible)[1] = 0.5;
  EXPECT_EQ(GBD_LOI_PT_COEFFS(source)(0, 2), 5.0);
  EXPECT_EQ(GBD_LOI_PT_EPSILONS(source)[1], 1.0);
  // Copying the empty law releases the tables.
  GBD_LOI_COPIER(cible, GBD_LOI{});
  ExpectEmpty(cible);
}

// The limit state decides first: (2, 10) comes before (1, 11) despite its larger material number.
// The material counts when the limit states are equal, and 0 means the same key.
TEST_F(LawRecord, LawsCompareByLimitStateThenMaterial) {
  GBD_LOI a;
  GBD_LOI b;
  const struct {
    std::int32_t mat_a, el_a, mat_b, el_b;
    int attendu;
  } cases[] = {
      {2, 10, 1, 11, -1}, {2, 10, 1, 10, 1}, {1, 10, 2, 10, -1}, {3, 4, 3, 4, 0}, {1, 11, 2, 10, 1},
  };
  for (const auto& c : cases) {
    GBD_LOI_VIDE(a, c.mat_a, c.el_a);
    GBD_LOI_VIDE(b, c.mat_b, c.el_b);
    EXPECT_EQ(GBD_LOI_COMPARER(a, b), c.attendu);
  }
}

class LawList : public LawRecord {
 protected:
  // Stores a law with stress = pente x e, so the stress at strain 1 tells which law is held. The
  // working record ends with this call, so the list must keep contents of its own. The status
  // handed back is that of the insertion; that of the creation stays local.
  static void Ajouter(std::int32_t mat, std::int32_t el, double pente, SC2_STATUT& statut) {
    GBD_LOI travail;
    SC2_STATUT s;
    const double debut[] = {0.0};
    GBD_LOI_CREER(mat, el, debut, Table({{0.0, pente}}), travail, s);
    GBD_LOI_LST_AJOUTER(travail, statut);
  }
};

TEST_F(LawList, LawsAreStoredFoundAndChangedInPlace) {
  SC2_STATUT statut{9, 9};
  Ajouter(1, 10, 200000.0, statut);
  EXPECT_EQ(statut.code, 0);
  Ajouter(2, 10, 30000.0, statut);
  Ajouter(1, 11, 190000.0, statut);
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 3);
  // The pointer leads to the stored law itself, so the hole type set through it is seen by the
  // next search.
  GBD_LOI* loi = GBD_LOI_LST_CHERCHER(2, 10, statut);
  ASSERT_NE(loi, nullptr);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(Contrainte(*loi, 0.001), 30.0);
  GBD_LOI_FIXER_TYPE_TROU(*loi, 2002, statut);
  EXPECT_EQ(GBD_LOI_TYPE_TROU(*GBD_LOI_LST_CHERCHER(2, 10, statut)), 2002);
  // A walk gives the laws by limit state, then material.
  std::vector<std::pair<std::int32_t, std::int32_t>> vues;
  bool fin = false;
  // The list keeps the position of the walk, as the call for the next law takes no node. The end
  // flag is tested before the body uses the pointer. It starts false, so this loop needs at least
  // one stored law.
  for (GBD_LOI* l = GBD_LOI_LST_PREMIERE(); !fin; l = GBD_LOI_LST_SUIVANTE(&fin))
    vues.emplace_back(GBD_LOI_NUM_ETAT_LIM(*l), GBD_LOI_NUM_MATERIAU(*l));
  EXPECT_EQ(vues, (std::vector<std::pair<std::int32_t, std::int32_t>>{{10, 1}, {10, 2}, {11, 1}}));
}

TEST_F(LawList, ASecondLawOfTheSameKeyIsRefused) {
  SC2_STATUT statut;
  Ajouter(4, 10, 1.0, statut);
  Ajouter(4, 10, 2.0, statut);
  EXPECT_EQ(statut.code, 43050);
  EXPECT_EQ(statut.detail, 4);
  EXPECT_EQ(NomEntree(1), routine_name::GBD_LOI_LST_Ajouter);
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 1);
  // Slope 1 is still there, so the refused law of slope 2 changed nothing.
  EXPECT_EQ(Contrainte(*GBD_LOI_LST_CHERCHER(4, 10, statut), 1.0), 1.0);
  // With redefinition asked for, the new law replaces the stored one.
  engine().PAR_REDEFINITION = true;
  Ajouter(4, 10, 2.0, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 1);
  EXPECT_EQ(Contrainte(*GBD_LOI_LST_CHERCHER(4, 10, statut), 1.0), 2.0);
}

TEST_F(LawList, MissingLawsAreReported) {
  SC2_STATUT statut;
  Ajouter(4, 10, 1.0, statut);
  // The counts below include the records of one call, so the stack is emptied before each of them.
  SC2_ERR_EFFACER();
  EXPECT_EQ(GBD_LOI_LST_CHERCHER(4, 11, statut), nullptr);
  EXPECT_EQ(statut.code, 43060);
  EXPECT_EQ(statut.detail, 4);
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 1);
  EXPECT_EQ(NomEntree(1), routine_name::GBD_LOI_LST_Chercher);
  SC2_ERR_EFFACER();
  GBD_LOI_LST_SUPPRIMER(5, 10, statut);
  EXPECT_EQ(statut.code, 43060);
  EXPECT_EQ(statut.detail, 5);
  // Deletion goes through the search, which records the missing key first. The deletion then adds
  // its own record.
  ASSERT_EQ(SC2_ERR_NBRE_MESSAGES(), 2);
  EXPECT_EQ(NomEntree(1), routine_name::GBD_LOI_LST_Chercher);
  EXPECT_EQ(NomEntree(2), routine_name::GBD_LOI_LST_Supprimer);
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 1);
}

TEST_F(LawList, DeletingALawReleasesItAndItsNodeIsReused) {
  SC2_STATUT statut;
  Ajouter(4, 10, 1.0, statut);
  Ajouter(5, 10, 1.0, statut);
  GBD_LOI_LST_SUPPRIMER(4, 10, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 1);
  EXPECT_EQ(GBD_LOI_LST_CHERCHER(4, 10, statut), nullptr);
  // A deleted node goes to the pool's free nodes and is not given back at once. The next insertion
  // takes it, so the total stays at 2 after a third law is added. GBD_LOI_LST_QUITTER is what
  // brings the node count to 0.
  NodePool<GBD_LOI>& pool = ListTraits<GBD_LOI>::pool();
  ASSERT_EQ(pool.nombre_libres(), 1u);
  EXPECT_EQ(GBD_LOI_NBRE_INTERV(pool.tete->element), 0);  // finalised: its tables are released
  Ajouter(6, 10, 1.0, statut);
  EXPECT_EQ(pool.nombre_noeuds(), 2u);
  GBD_LOI_LST_QUITTER();
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 0);
  EXPECT_EQ(pool.nombre_noeuds(), 0u);
}

TEST_F(LawList, AnExhaustedPoolGivesAnAllocationFailure) {
  SC2_STATUT statut;
  Ajouter(1, 1, 1.0, statut);
  // The single node allowed is already in use by the first law, so the next insertion cannot get
  // one.
  ListTraits<GBD_LOI>::pool().limite = 1;
  SC2_ERR_EFFACER();
  Ajouter(2, 1, 1.0, statut);
  EXPECT_EQ(statut.code, ERR_ALLOC);  // the caller sees the code recorded
  EXPECT_EQ(statut.detail, 0);
  std::string nom;
  std::string nom_code;
  std::int32_t code = 0;
  SC2_ERR_CONSULTER(1, nom, nom_code, &code);
  EXPECT_EQ(nom, routine_name::GBD_LOI_LST_Ajouter);
  EXPECT_EQ(code, 40010);
  EXPECT_EQ(nom_code, "ERR_ALLOC");
  // The failed insertion leaves the list as it was.
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 1);
}

}  // namespace
}  // namespace kvo
