/*
 * Exercises the sorted doubly linked list through a small element type whose copy can be made to
 * fail. An operation works from the list's cursor: a search moves it, and insertion, removal,
 * cutting and stepping start from where it stands, so the tests often search first just to place
 * it. Nodes come from a pool shared by the lists of one element type and go back there when
 * removed. SetUp replaces that pool, which makes its counts and limit private to a test, and Cles
 * checks the links, length and cursor each time it reads the keys.
 */
#include "engine/store/list.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

#include "core/stop.h"
#include "engine/store/context.h"
#include "support/capture.h"

namespace kvo {
namespace {

// A small element type: a key and a value; a value of -999 makes its copy
// fail with code 77.
struct Rec {
  // CleActuelle gives this same value for a list without a current element.
  std::int32_t cle = ENGINE_INDEFINI;
  int valeur = 0;
};

constexpr int VALEUR_QUI_ECHOUE = -999;
constexpr std::int32_t CODE_COPIE_ECHOUEE = 77;

// Held through a pointer so that SetUp can swap in a new pool, with its counts at zero and no
// limit left over from an earlier test.
std::unique_ptr<NodePool<Rec>>& pool_rec() {
  static std::unique_ptr<NodePool<Rec>> pool = std::make_unique<NodePool<Rec>>();
  return pool;
}

}  // namespace

// The unnamed namespace is closed around this specialization because C++ wants it in a namespace
// that encloses the primary template.
template <>
struct ListTraits<Rec> {
  // The failure is decided before the assignment, so a refused copy leaves cible as it was. The
  // list passes the status on to its own caller.
  static void copier(Rec& cible, const Rec& source, std::int32_t& statut) {
    if (source.valeur == VALEUR_QUI_ECHOUE) {
      statut = CODE_COPIE_ECHOUEE;
      return;
    }
    cible = source;
    statut = 0;
  }
  // Orders by key alone, so two elements with the same key and different values count as
  // duplicates. Comparing rather than subtracting avoids overflow for keys that are far apart.
  static int comparer(const Rec& a, const Rec& b) { return a.cle < b.cle ? -1 : (a.cle > b.cle ? 1 : 0); }
  static NodePool<Rec>& pool() { return *pool_rec(); }
};

namespace {

using kvo::testing::CapturedRun;

class KeyedList : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    pool_rec() = std::make_unique<NodePool<Rec>>();
  }
  // Both lists give their nodes back while the pool that supplied them is still in place; the next
  // SetUp replaces it.
  void TearDown() override {
    LST_VIDER(liste);
    LST_VIDER(autre);
  }

  // Inserts by key and leaves the cursor on the new node. The status starts at -1, so the check
  // for 0 also proves that it was written. For a key already present the stored element comes back
  // and valeur is ignored.
  Rec* Ajouter(std::int32_t cle, int valeur = 0) {
    bool trouve = false;
    std::int32_t statut = -1;
    Rec* r = LST_INSERER_ELT(liste, Rec{cle, valeur}, trouve, &statut);
    EXPECT_EQ(statut, 0);
    return r;
  }

  // Keys read from the first node forwards; checks that the backward walk,
  // the length and the cursor agree with them.
  static std::vector<std::int32_t> Cles(const LST_LISTE<Rec>& l) {
    std::vector<std::int32_t> avant;
    for (const MLS_MAILLON<Rec>* m = l.premier; m != nullptr; m = m->fils) avant.push_back(m->element.cle);
    std::vector<std::int32_t> arriere;
    // Each key is put at the front, which turns the backward walk into forward order; a wrong pere
    // link or a wrong dernier then shows as a difference.
    for (const MLS_MAILLON<Rec>* m = l.dernier; m != nullptr; m = m->pere) arriere.insert(arriere.begin(), m->element.cle);
    EXPECT_EQ(avant, arriere);
    EXPECT_EQ(static_cast<std::int32_t>(avant.size()), LST_LONGUEUR(l));
    // The cursor is null exactly when the list is empty, so every operation that leaves nodes
    // behind must also leave a current one.
    EXPECT_EQ(l.actuel == nullptr, avant.empty());
    return avant;
  }

  static std::int32_t CleActuelle(LST_LISTE<Rec>& l) {
    const Rec* r = LST_ACTUEL(l);
    return r == nullptr ? ENGINE_INDEFINI : r->cle;
  }

  LST_LISTE<Rec> liste;
  LST_LISTE<Rec> autre;
};

TEST_F(KeyedList, SearchingAnEmptyListFindsNothing) {
  // Preset to the opposite of the expected result, so that a search which didn't write it would
  // fail the test.
  bool trouve = true;
  int comparaison = 0;
  EXPECT_EQ(LST_CHERCHER_ELT(liste, Rec{4}, trouve, &comparaison), nullptr);
  EXPECT_FALSE(trouve);
  // The sign compares the current element with the key sought: -1 means the key belongs after the
  // cursor, 1 before it. An empty list gives -1.
  EXPECT_EQ(comparaison, -1);
  bool vide = false;
  EXPECT_EQ(LST_ACTUEL(liste, &vide), nullptr);
  EXPECT_TRUE(vide);
}

TEST_F(KeyedList, TheFirstNodeIsFirstLastAndCurrent) {
  Rec* r = Ajouter(7, 70);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->valeur, 70);
  EXPECT_EQ(liste.premier, liste.dernier);
  EXPECT_EQ(liste.actuel, liste.premier);
  EXPECT_EQ(LST_LONGUEUR(liste), 1);
}

TEST_F(KeyedList, KeysAreKeptInOrderAndTheNewNodeBecomesCurrent) {
  // With 5 stored, 3 goes before it, 9 after it, and 4 between 3 and 5, which covers both ends and
  // the middle.
  const std::int32_t cles[] = {5, 3, 9, 4};
  for (std::int32_t c : cles) {
    Ajouter(c);
    EXPECT_EQ(CleActuelle(liste), c);
  }
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{3, 4, 5, 9}));
  // Smaller than all: inserted before the first node; larger than all: after the last.
  Ajouter(1);
  EXPECT_EQ(liste.premier->element.cle, 1);
  Ajouter(12);
  EXPECT_EQ(liste.dernier->element.cle, 12);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{1, 3, 4, 5, 9, 12}));
}

TEST_F(KeyedList, SearchLeavesTheCursorWhereTheKeyBelongs) {
  for (std::int32_t c : {10, 20, 30, 40}) Ajouter(c);
  bool trouve = false;
  int comparaison = 0;
  EXPECT_EQ(LST_CHERCHER_ELT(liste, Rec{25}, trouve, &comparaison), nullptr);
  // From 40 walking back: 30 is greater, 20 smaller: the key belongs after 20.
  EXPECT_EQ(comparaison, -1);
  EXPECT_EQ(CleActuelle(liste), 20);
  // The cursor walks back from 20 to 10 and can go no further. Since 10 is greater than 5 the
  // result is 1: the key belongs before the cursor.
  EXPECT_EQ(LST_CHERCHER_ELT(liste, Rec{5}, trouve, &comparaison), nullptr);
  EXPECT_EQ(comparaison, 1);
  EXPECT_EQ(CleActuelle(liste), 10);
  // Now the walk runs forwards, from 10 to the last node, which is still smaller than 45.
  EXPECT_EQ(LST_CHERCHER_ELT(liste, Rec{45}, trouve, &comparaison), nullptr);
  EXPECT_EQ(comparaison, -1);
  EXPECT_EQ(CleActuelle(liste), 40);
  Rec* r = LST_CHERCHER_ELT(liste, Rec{30}, trouve, &comparaison);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(trouve);
  EXPECT_EQ(comparaison, 0);
  EXPECT_EQ(r->cle, 30);
  EXPECT_EQ(CleActuelle(liste), 30);
}

TEST_F(KeyedList, ADuplicateKeyIsNotInserted) {
  Ajouter(5, 50);
  Ajouter(8, 80);
  bool trouve = false;
  std::int32_t statut = -1;
  // A duplicate is no error: the status is 0, trouve tells the caller, and the pointer leads to
  // the stored element with its value 50, not 99.
  Rec* r = LST_INSERER_ELT(liste, Rec{5, 99}, trouve, &statut);
  EXPECT_TRUE(trouve);
  EXPECT_EQ(statut, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->valeur, 50);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{5, 8}));
}

TEST_F(KeyedList, WalkingStopsOnTheEndFlag) {
  for (std::int32_t c : {1, 2, 3}) Ajouter(c);
  std::vector<std::int32_t> vus;
  bool fin = false;
  // The flag is tested before the body because the step past 3 returns 3 again; testing the
  // pointer would never end the loop. The first pass runs unchecked, so this form needs a list
  // that isn't empty.
  for (Rec* r = LST_PREMIER(liste); !fin; r = LST_SUIVANT(liste, &fin)) vus.push_back(r->cle);
  EXPECT_EQ(vus, (std::vector<std::int32_t>{1, 2, 3}));
  // On the last node: end flag, cursor unchanged, the last element again.
  Rec* r = LST_SUIVANT(liste, &fin);
  EXPECT_TRUE(fin);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->cle, 3);
  // A step that succeeds clears the flag again, so one variable can serve for moves in both
  // directions.
  r = LST_PRECEDENT(liste, &fin);
  EXPECT_FALSE(fin);
  EXPECT_EQ(r->cle, 2);
  EXPECT_EQ(LST_DERNIER(liste)->cle, 3);
  // Moves on an empty list only set the end flag.
  LST_SUIVANT(autre, &fin);
  EXPECT_TRUE(fin);
}

// The cursor goes to the next node after a removal, and falls back to the previous one when there
// is no next, as here.
TEST_F(KeyedList, RemovingTheLastNodeMakesThePreviousLastAndCurrent) {
  for (std::int32_t c : {1, 2, 3}) Ajouter(c);
  LST_DERNIER(liste);
  bool vide = true;
  LST_SUPPRIMER_MAILLON(liste, &vide);
  EXPECT_FALSE(vide);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(liste.dernier->element.cle, 2);
  EXPECT_EQ(CleActuelle(liste), 2);
}

TEST_F(KeyedList, RemovingTheFirstNodeMakesTheNextFirstAndCurrent) {
  for (std::int32_t c : {1, 2, 3}) Ajouter(c);
  LST_PREMIER(liste);
  LST_SUPPRIMER_MAILLON(liste);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(liste.premier->element.cle, 2);
  // The new first node must lose its link to the removed one, or a backward walk would run on into
  // a node that is back in the pool.
  EXPECT_EQ(liste.premier->pere, nullptr);
  EXPECT_EQ(CleActuelle(liste), 2);
}

TEST_F(KeyedList, RemovingAMiddleNodeMakesTheNextCurrent) {
  for (std::int32_t c : {1, 2, 3}) Ajouter(c);
  bool trouve = false;
  // The search is there to put the cursor on the middle node, since removal takes the current node
  // and no key.
  LST_CHERCHER_ELT(liste, Rec{2}, trouve);
  LST_SUPPRIMER_MAILLON(liste);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(CleActuelle(liste), 3);
}

TEST_F(KeyedList, RemovingTheOnlyNodeLeavesTheListEmpty) {
  Ajouter(4);
  LST_SUPPRIMER_MAILLON(liste);
  EXPECT_EQ(Cles(liste), std::vector<std::int32_t>{});
  EXPECT_EQ(liste.premier, nullptr);
  EXPECT_EQ(liste.dernier, nullptr);
  bool vide = false;
  // Removing from an empty list raises the flag and leaves the length at 0 instead of taking it to
  // -1.
  LST_SUPPRIMER_MAILLON(liste, &vide);
  EXPECT_TRUE(vide);
  EXPECT_EQ(LST_LONGUEUR(liste), 0);
}

TEST_F(KeyedList, RemovedNodesAreReusedFromThePool) {
  for (std::int32_t c : {1, 2, 3, 4}) Ajouter(c);
  NodePool<Rec>& pool = ListTraits<Rec>::pool();
  // nombre_noeuds counts the nodes in lists and the spare ones together; nombre_libres counts the
  // spare ones.
  EXPECT_EQ(pool.nombre_noeuds(), 4u);
  EXPECT_EQ(pool.nombre_libres(), 0u);
  const MLS_MAILLON<Rec>* ancien = liste.premier;
  LST_PREMIER(liste);
  LST_SUPPRIMER_MAILLON(liste);
  // No move is needed between the two calls: the first removal made node 2 current, so this one
  // takes 2.
  LST_SUPPRIMER_MAILLON(liste);
  EXPECT_EQ(pool.nombre_libres(), 2u);
  Ajouter(10);
  Ajouter(11);
  EXPECT_EQ(pool.nombre_noeuds(), 4u);  // no new node
  EXPECT_EQ(pool.nombre_libres(), 0u);
  bool present = false;
  // Both spare nodes are in use again, so the old first node must be among them whichever was
  // handed out first. Only its address is compared.
  for (const MLS_MAILLON<Rec>* m = liste.premier; m != nullptr; m = m->fils) present |= (m == ancien);
  EXPECT_TRUE(present);
  // Emptying a list gives its whole chain back in one piece.
  LST_VIDER(liste);
  EXPECT_EQ(pool.nombre_libres(), 4u);
  EXPECT_EQ(LST_LONGUEUR(liste), 0);
  EXPECT_EQ(liste.actuel, nullptr);
  // Releasing the pool frees the spare nodes only.
  Ajouter(1);
  // Of the four spare nodes one has just gone to key 1; the other three are freed, which leaves a
  // count of one node.
  LST_QUITTER<Rec>();
  EXPECT_EQ(pool.nombre_libres(), 0u);
  EXPECT_EQ(pool.nombre_noeuds(), 1u);
  EXPECT_EQ(Cles(liste), std::vector<std::int32_t>{1});
}

TEST_F(KeyedList, ElementPointersStayValidWhileTheListGrows) {
  Rec* cinq = Ajouter(5, 55);
  // Every key of both loops lands right beside 5, so its neighbours are relinked 2000 times while
  // its own node must stay where it is.
  for (std::int32_t c = 1000; c > 5; --c) Ajouter(c);
  for (std::int32_t c = -1000; c < 5; ++c) Ajouter(c);
  EXPECT_EQ(cinq->cle, 5);
  EXPECT_EQ(cinq->valeur, 55);
  bool trouve = false;
  EXPECT_EQ(LST_CHERCHER_ELT(liste, Rec{5}, trouve), cinq);
}

TEST_F(KeyedList, CopyingGivesTheSameOrderWithTheCursorOnTheLastElement) {
  LST_COPIER(autre, liste);
  EXPECT_EQ(Cles(autre), std::vector<std::int32_t>{});
  for (std::int32_t c : {5, 3, 9}) Ajouter(c, c * 10);
  bool trouve = false;
  // Moves the source's cursor off its last element, to show that the copy takes the order but not
  // the cursor: the copy ends on 9 and the source stays on 3.
  LST_CHERCHER_ELT(liste, Rec{3}, trouve);
  LST_ALLONGER(autre, Rec{100});  // replaced by the copy
  std::int32_t statut = -1;
  LST_COPIER(autre, liste, &statut);
  EXPECT_EQ(statut, 0);
  EXPECT_EQ(Cles(autre), (std::vector<std::int32_t>{3, 5, 9}));
  EXPECT_EQ(CleActuelle(autre), 9);
  EXPECT_EQ(autre.premier->element.valeur, 30);
  // The copies are the target's own.
  autre.premier->element.valeur = 1;
  EXPECT_EQ(liste.premier->element.valeur, 30);
  EXPECT_EQ(CleActuelle(liste), 3);
}

TEST_F(KeyedList, AFailedCopyLeavesTheTargetAsItWas) {
  Ajouter(1, 10);
  // The value is written through the pointer after insertion, because inserting it directly would
  // already fail. The first element copies well and the second doesn't, so a half-made copy has to
  // be dropped without touching the 7 in the target.
  Ajouter(2)->valeur = VALEUR_QUI_ECHOUE;  // a stored value whose copy fails
  LST_ALLONGER(autre, Rec{7, 70});
  std::int32_t statut = 0;
  LST_COPIER(autre, liste, &statut);
  EXPECT_EQ(statut, CODE_COPIE_ECHOUEE);
  EXPECT_EQ(Cles(autre), std::vector<std::int32_t>{7});
  EXPECT_EQ(autre.premier->element.valeur, 70);
  // Without a status the run stops.
  CapturedRun run;
  EXPECT_RUN_STOP(LST_COPIER(autre, liste), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), " Erreur fatale LST_Copier_Elt.\n");
}

TEST_F(KeyedList, AFailedElementCopyInsertsNothing) {
  Ajouter(1);
  Ajouter(3);
  bool trouve = false;
  std::int32_t statut = 0;
  // The key would go between 1 and 3. The copy fails before the node is linked, so the caller gets
  // null and the element's own code 77.
  EXPECT_EQ(LST_INSERER_ELT(liste, Rec{2, VALEUR_QUI_ECHOUE}, trouve, &statut), nullptr);
  EXPECT_EQ(statut, CODE_COPIE_ECHOUEE);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{1, 3}));
  // Replacing the current element with a failing copy keeps the element.
  LST_CHERCHER_ELT(liste, Rec{3}, trouve);
  LST_INTEGRER_ELEMENT(liste, Rec{3, VALEUR_QUI_ECHOUE}, nullptr, &statut);
  EXPECT_EQ(statut, CODE_COPIE_ECHOUEE);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{1, 3}));
}

TEST_F(KeyedList, AnExhaustedPoolRefusesTheNode) {
  Ajouter(1);
  Ajouter(2);
  // Two nodes exist already, so a limit of 2 forbids the next new one.
  ListTraits<Rec>::pool().limite = 2;
  bool trouve = false;
  std::int32_t statut = 0;
  EXPECT_EQ(LST_INSERER_ELT(liste, Rec{3}, trouve, &statut), nullptr);
  EXPECT_EQ(statut, MLS_ERR_NOUVEAU_MAILLON);
  // Pins the number itself as well as the constant, so that renumbering the constant is noticed.
  EXPECT_EQ(statut, 1239589);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{1, 2}));
  CapturedRun run;
  // This call passes no status to receive the error, so the run stops; even then the list is
  // unchanged.
  EXPECT_RUN_STOP(LST_ALLONGER(liste, Rec{3}), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), " Erreur fatale MLS_Nouveau_Maillon.\n");
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{1, 2}));
  // A spare node is still taken from the pool beyond the limit of new ones.
  LST_PREMIER(liste);
  LST_SUPPRIMER_MAILLON(liste);
  EXPECT_NE(LST_INSERER_ELT(liste, Rec{3}, trouve, &statut), nullptr);
  EXPECT_EQ(statut, 0);
}

TEST_F(KeyedList, CuttingFromTheFirstNodeMovesEverything) {
  for (std::int32_t c : {1, 2, 3}) Ajouter(c);
  LST_ALLONGER(autre, Rec{50});
  LST_PREMIER(liste);
  std::int32_t statut = -1;
  // Cutting moves the nodes from the cursor to the end into the target, whose former content, here
  // 50, is dropped. With the cursor on the first node the source ends up empty.
  LST_COUPER(liste, autre, &statut);
  EXPECT_EQ(statut, 0);
  EXPECT_EQ(Cles(liste), std::vector<std::int32_t>{});
  EXPECT_EQ(liste.premier, nullptr);
  EXPECT_EQ(Cles(autre), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(KeyedList, CuttingOnTheThirdOfFiveNodesLeavesTwo) {
  for (std::int32_t c : {10, 20, 30, 40, 50}) Ajouter(c, c);
  bool trouve = false;
  // The current node goes with the part cut off: 30, 40 and 50 leave, and the source's last and
  // current node becomes 20.
  LST_CHERCHER_ELT(liste, Rec{30}, trouve);
  LST_COUPER(liste, autre);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{10, 20}));
  EXPECT_EQ(liste.dernier->element.cle, 20);
  EXPECT_EQ(CleActuelle(liste), 20);
  EXPECT_EQ(Cles(autre), (std::vector<std::int32_t>{30, 40, 50}));
  EXPECT_EQ(autre.premier->element.valeur, 30);
  // Both lists go on working.
  Ajouter(15);
  bool fin = false;
  LST_INSERER_ELT(autre, Rec{60}, trouve);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{10, 15, 20}));
  EXPECT_EQ(Cles(autre), (std::vector<std::int32_t>{30, 40, 50, 60}));
  LST_SUIVANT(liste, &fin);
}

TEST_F(KeyedList, CuttingAnEmptyListEmptiesTheTarget) {
  LST_ALLONGER(autre, Rec{1});
  LST_COUPER(liste, autre);
  EXPECT_EQ(LST_LONGUEUR(autre), 0);
}

// These insertions follow the cursor or an end of the list and compare no keys. The caller has to
// keep the order, on which later searches rely.
TEST_F(KeyedList, PositionalInsertionsGoWhereTheyAreTold) {
  LST_ALLONGER(liste, Rec{1});
  LST_ALLONGER(liste, Rec{3});
  LST_INSERER_EN_TETE(liste, Rec{0});
  EXPECT_EQ(CleActuelle(liste), 0);
  bool trouve = false;
  LST_CHERCHER_ELT(liste, Rec{3}, trouve);
  // Goes before the current 3 and becomes current itself, so the test must move to the last node
  // before it appends 4.
  LST_INSERER_AVANT(liste, Rec{2});
  EXPECT_EQ(CleActuelle(liste), 2);
  LST_DERNIER(liste);
  Rec* r = LST_INSERER_APRES(liste, Rec{4});
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->cle, 4);
  EXPECT_EQ(Cles(liste), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(KeyedList, CopiesIntoAndOutOfTheCurrentNode) {
  Rec sortie{0, 0};
  bool vide = false;
  std::int32_t statut = 123;
  LST_EXTRAIRE_ELEMENT(liste, sortie, &vide, &statut);
  EXPECT_TRUE(vide);
  EXPECT_EQ(statut, 123);  // nothing to copy: the status is not written
  Ajouter(6, 60);
  LST_EXTRAIRE_ELEMENT(liste, sortie, &vide, &statut);
  EXPECT_FALSE(vide);
  EXPECT_EQ(statut, 0);
  EXPECT_EQ(sortie.valeur, 60);
  // Replaces the element inside its node without moving the node, so the key has to keep its place
  // in the order; here it stays 6.
  LST_INTEGRER_ELEMENT(liste, Rec{6, 61});
  EXPECT_EQ(LST_ACTUEL(liste)->valeur, 61);
}

// Runs the list beside a std::set that serves as the model. With 101 possible keys and 2000 steps,
// duplicates and misses come up often, and the fixed seed lets a failure be repeated.
TEST_F(KeyedList, RandomAddsAndRemovalsKeepTheListSortedAndCounted) {
  std::mt19937 generateur(20240611);
  std::uniform_int_distribution<int> cle(-50, 50);
  std::set<std::int32_t> attendu;
  for (int pas = 0; pas < 2000; ++pas) {
    const std::int32_t c = cle(generateur);
    bool trouve = false;
    if (generateur() % 3 == 0) {
      if (LST_CHERCHER_ELT(liste, Rec{c}, trouve) != nullptr) LST_SUPPRIMER_MAILLON(liste);
      // erase returns 1 only when the key was present, so the search must agree with the model on
      // each removal, including the ones that find nothing.
      EXPECT_EQ(trouve, attendu.erase(c) == 1);
    } else {
      LST_INSERER_ELT(liste, Rec{c}, trouve);
      EXPECT_EQ(trouve, !attendu.insert(c).second);
    }
  }
  const std::vector<std::int32_t> cles = Cles(liste);
  EXPECT_EQ(cles, std::vector<std::int32_t>(attendu.begin(), attendu.end()));
  // Each node is either in the list or spare, so this sum would show a node lost or counted twice.
  EXPECT_EQ(ListTraits<Rec>::pool().nombre_noeuds(), attendu.size() + ListTraits<Rec>::pool().nombre_libres());
}

TEST_F(KeyedList, WalksNestAndLeaveTheCursorAlone) {
  for (const std::int32_t cle : {30, 10, 20}) Ajouter(cle);
  bool trouve = false;
  ASSERT_NE(LST_CHERCHER_ELT(liste, Rec{20}, trouve), nullptr);
  std::vector<std::pair<std::int32_t, std::int32_t>> paires;
  // Each range keeps its own position, so the inner walk neither disturbs the outer one nor moves
  // the cursor. Three elements give nine pairs and the cursor stays on 20.
  for (const Rec& a : elements(liste))
    for (const Rec& b : elements(liste)) paires.emplace_back(a.cle, b.cle);
  EXPECT_EQ(paires, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                        {10, 10}, {10, 20}, {10, 30}, {20, 10}, {20, 20}, {20, 30}, {30, 10}, {30, 20}, {30, 30}}));
  EXPECT_EQ(CleActuelle(liste), 20);

  // A search inside the walk moves the cursor, not the walk; elements are
  // reached for writing, and a const list is walked the same way.
  std::vector<std::int32_t> vues;
  for (Rec& r : elements(liste)) {
    ASSERT_NE(LST_CHERCHER_ELT(liste, Rec{30}, trouve), nullptr);
    r.valeur = 2 * r.cle;
    vues.push_back(r.cle);
  }
  EXPECT_EQ(vues, (std::vector<std::int32_t>{10, 20, 30}));
  const LST_LISTE<Rec>& lecture = liste;
  int somme = 0;
  for (const Rec& r : elements(lecture)) somme += r.valeur;
  // The walk wrote twice each key: 20 + 40 + 60.
  EXPECT_EQ(somme, 120);
  EXPECT_EQ(CleActuelle(liste), 30);

  int dans_vide = 0;
  // The added 1 makes even a visit to an element with value 0 show in the sum.
  for (const Rec& r : elements(autre)) dans_vide += r.valeur + 1;
  EXPECT_EQ(dans_vide, 0);
}

}  // namespace
}  // namespace kvo
