/*
 * Drives the record vector through creation, growth, insertion, replacement, removal, pointing,
 * transfer and release, checking contents, capacity and name and, for misuse, the exact text
 * written before the stop. Positions count from 1. The vector stores its own copy of a record
 * given to it and keeps a model whose dynamic type later records are held to. VECTOR_POINTER marks
 * a stored record and gives a reference to it; the mark blocks replacement and removal until it is
 * released. Tests that expect a stop open a CapturedRun first, then read the console and the error
 * file from it.
 */
#include "core/vector.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

// Record types of the tests.
struct Rec : ClonableElement<Rec> {
  int valeur = 0;
  explicit Rec(int v = 0) : valeur(v) {}
};
// Shares nothing with Rec but the element base, so it serves as the record of the wrong type.
struct Autre : ClonableElement<Autre> {};
// Extends Rec: a type of its own for the container.
struct RecEtendu : ClonableElement<RecEtendu, Rec> {};
// Extends Rec without a clone of its own: its copies would lose "extra".
struct SansClone : Rec {
  int extra = 7;
};
// A record owning a nested vector.
struct ListeVector : ClonableElement<ListeVector> {
  UEF_VECTOR contenu;
};

// Last line of a stop, added to the expected messages because the captured text is compared whole.
constexpr const char* ARRET = "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";

// The dynamic type of the element a pointer gives, bound to a reference
// first: typeid of an expression that calls a function is evaluated, which
// Clang warns of.
template <class P>
const std::type_info& type_de(const P& p) {
  const auto& element = *p;
  return typeid(element);
}

// The position must be occupied, since element() gives null past the last record, and the cast is
// unchecked: the record there must be a Rec.
int valeur(const UEF_VECTOR& v, std::int32_t position) {
  return static_cast<const Rec&>(*v.element(position)).valeur;
}

// Reads positions 1 to the count, both included; an empty or released vector gives an empty list.
std::vector<int> valeurs(const UEF_VECTOR& v) {
  std::vector<int> out;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(v); ++i) out.push_back(valeur(v, i));
  return out;
}

// Builds a vector of Rec by appending one value at a time, so the capacity asked for is only a
// starting point: three values with capacity 2 end with capacity 4. Without a capacity the vector
// starts at 10.
UEF_VECTOR vecteur(std::string_view nom, std::initializer_list<int> contenu,
                   std::optional<std::int32_t> capacite = std::nullopt) {
  UEF_VECTOR v;
  VECTOR_CREER(v, nom, Rec{}, capacite);
  for (int x : contenu) VECTOR_AJOUTER(v, Rec{x});
  return v;
}

TEST(Vector, GrowthDoublesOrTakesWhatIsNeeded) {
  // Capacity asked for, number of appends, capacity expected. None asked for means 10, and zero or
  // a negative value means 1. A full vector doubles on the next append: 41 appends go 10, 20, 40,
  // 80, and -5 with 3 appends goes 1, 2, 4.
  struct Case {
    std::optional<std::int32_t> capacite;
    int ajouts;
    std::int32_t attendue;
  } cases[] = {
      {std::nullopt, 0, 10}, {std::nullopt, 10, 10}, {std::nullopt, 11, 20}, {std::nullopt, 20, 20},
      {std::nullopt, 21, 40}, {std::nullopt, 41, 80}, {0, 0, 1},           {0, 1, 1},
      {0, 2, 2},             {-5, 1, 1},             {-5, 3, 4},            {3, 4, 6},
  };
  for (const auto& c : cases) {
    UEF_VECTOR v;
    VECTOR_CREER(v, "V", Rec{}, c.capacite);
    for (int i = 1; i <= c.ajouts; ++i) VECTOR_AJOUTER(v, Rec{i});
    EXPECT_EQ(v.capacity(), c.attendue) << c.ajouts << " appends";
    EXPECT_EQ(VECTOR_NOMBRE(v), c.ajouts);
    for (int i = 1; i <= c.ajouts; ++i) EXPECT_EQ(valeur(v, i), i);
  }
}

TEST(Vector, AppendToANeverCreatedVectorNamesItNRAndFixesItsType) {
  CapturedRun run;
  UEF_VECTOR v;
  EXPECT_EQ(VECTOR_NOMBRE(v), 0);
  // This append creates the vector as well: it takes the default name and capacity, and the type
  // of this first record becomes the one that later appends must match.
  VECTOR_AJOUTER(v, Rec{5});
  EXPECT_TRUE(v.created());
  EXPECT_EQ(v.name(), "N_R");
  EXPECT_EQ(v.capacity(), 10);
  EXPECT_EQ(valeur(v, 1), 5);
  EXPECT_RUN_STOP(VECTOR_AJOUTER(v, Autre{}), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), std::string(" Vector_Ajouter : element de type incorrect pour :N_R\n") + ARRET);
  EXPECT_EQ(run.error_file(), run.console());
}

TEST(Vector, NameKeepsItsExactLengthInMessages) {
  CapturedRun run;
  // The two blanks at the end belong to the name, and the message below must show them before its
  // line end; a trimmed or padded name would fail the comparison.
  UEF_VECTOR v = vecteur("les_points  ", {});
  EXPECT_RUN_STOP(VECTOR_AJOUTER(v, Autre{}), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), std::string(" Vector_Ajouter : element de type incorrect pour :les_points  \n") + ARRET);
}

// Each misuse writes its own console line where it has one, then the
// message followed by the vector's name and the stop line; exit status 2.
TEST(Vector, EveryMisuseStopsWithItsMessageAndTheName) {
  // Each action builds its own vector, so no case depends on another. The expected text leaves out
  // the stop line, which the loop adds, and "quoi" tells which case failed.
  struct Case {
    const char* quoi;
    std::function<void()> action;
    std::string console;
  };
  const std::vector<Case> cases = {
      {"creer twice, even empty",
       [] {
         // A created vector without records still counts as created. The message gives the name it
         // already has, V, and not the W of the refused call.
         UEF_VECTOR v = vecteur("V", {});
         VECTOR_CREER(v, "W", Rec{});
       },
       " Vector_creer : vecteur deja cree :V\n"},
      {"ajouter other type",
       [] {
         UEF_VECTOR v = vecteur("V", {1});
         VECTOR_AJOUTER(v, Autre{});
       },
       " Vector_Ajouter : element de type incorrect pour :V\n"},
      {"ajouter extended type",
       [] {
         // RecEtendu derives from Rec, yet it is refused: the exact dynamic type must match, and
         // being derived from the model's type is not enough.
         UEF_VECTOR v = vecteur("V", {1});
         VECTOR_AJOUTER(v, RecEtendu{});
       },
       " Vector_Ajouter : element de type incorrect pour :V\n"},
      {"inserer not created",
       [] {
         // A vector that was not created has an empty name, so the message ends right after its
         // colon.
         UEF_VECTOR v;
         VECTOR_INSERER(v, 1, Rec{});
       },
       " Vector_Inserer : aucun element present dans :\n"},
      {"inserer other type",
       [] {
         UEF_VECTOR v = vecteur("V", {1});
         VECTOR_INSERER(v, 1, Autre{});
       },
       " Vector_Inserer : element de type incorrect pour :V\n"},
      {"inserer position 0",
       [] {
         UEF_VECTOR v = vecteur("V", {1});
         VECTOR_INSERER(v, 0, Rec{});
       },
       " Vector_Inserer : position  incorrecte dans:V\n"},
      {"inserer beyond count plus one",
       [] {
         // With two records, position 3 would be an append; position 4 would leave a hole and is
         // refused.
         UEF_VECTOR v = vecteur("V", {1, 2});
         VECTOR_INSERER(v, 4, Rec{});
       },
       " Vector_Inserer : position  incorrecte dans:V\n"},
      {"remplacer not created",
       [] {
         UEF_VECTOR v;
         VECTOR_REMPLACER(v, 1, Rec{});
       },
       " Vector_Remplacer : aucun element present dans :\n"},
      {"remplacer other type",
       [] {
         UEF_VECTOR v = vecteur("V", {1});
         VECTOR_REMPLACER(v, 1, Autre{});
       },
       " Vector_Remplacer : element de type incorrect pour :V\n"},
      {"remplacer position -1",
       [] {
         UEF_VECTOR v = vecteur("V", {1});
         VECTOR_REMPLACER(v, -1, Rec{});
       },
       " Vector_Remplacer : position  incorrecte dans:V\n"},
      {"remplacer beyond count plus one",
       [] {
         UEF_VECTOR v = vecteur("V", {1});
         VECTOR_REMPLACER(v, 25, Rec{});
       },
       " Vector_Remplacer : position  incorrecte dans:V\n"},
      {"remplacer pointed",
       [] {
         UEF_VECTOR v = vecteur("V", {1, 2});
         // Position and type are both valid here, so the mark alone causes the refusal.
         VECTOR_POINTER(v, 2);
         VECTOR_REMPLACER(v, 2, Rec{9});
       },
       " Vector_Remplacer : suppression d element pointe dans:V\n"},
      {"copier outside",
       [] {
         UEF_VECTOR v = vecteur("V", {1, 2});
         VECTOR_COPIER(v, 3);
       },
       " Vector_copier : lecture impossible de V position_element:           3 taille :           2\n"
       " Vector_copier : copie impossible dans V\n"},
      {"copier_dernier empty",
       [] {
         UEF_VECTOR v = vecteur("V", {});
         VECTOR_COPIER_DERNIER(v);
       },
       " vector_copier_dernier : lecture impossible de V : vecteur vide\n"
       " vector_copier_dernier : copie impossible dans V\n"},
      {"pointer never created",
       [] {
         // The vector has neither name nor records, so the first line shows a blank where the name
         // would stand and a size of 0.
         UEF_VECTOR v;
         VECTOR_POINTER(v, 1);
       },
       " Vector_pointer : pointage impossible de  position_element:           1 size:           0\n"
       " Vector_pointer : pointage impossible dans \n"},
      {"pointer position 0",
       [] {
         UEF_VECTOR v = vecteur("V", {1});
         VECTOR_POINTER(v, 0);
       },
       " Vector_pointer : pointage impossible de V position_element:           0 size:           1\n"
       " Vector_pointer : pointage impossible dans V\n"},
      {"pointer_dernier empty",
       [] {
         UEF_VECTOR v = vecteur("V", {});
         VECTOR_POINTER_DERNIER(v);
       },
       " vector_pointer_dernier: pointage impossible de V vector vide\n"
       " Vector_pointer_dernier : pointage dernier impossible dans V\n"},
      {"depointer outside",
       [] {
         UEF_VECTOR v = vecteur("V", {1});
         VECTOR_DEPOINTER(v, 2);
       },
       " Vector_depointer : depointage impossible de V position_element:           2 size:           1\n"
       " Vector_depointer : depointage impossible dans V\n"},
      {"depointer not pointed",
       [] {
         // The position exists but carries no mark, which is told apart from a position outside
         // the vector: the text says "inutile" instead of "impossible".
         UEF_VECTOR v = vecteur("V", {1});
         VECTOR_DEPOINTER(v, 1);
       },
       " Vector_depointer : depointage inutile de V position_element:           1 size:           1\n"
       " Vector_depointer : depointage inutile dans V\n"},
      {"depointer_dernier empty",
       [] {
         UEF_VECTOR v = vecteur("V", {});
         VECTOR_DEPOINTER_DERNIER(v);
       },
       " vector_depointer_dernier: depointage impossible de V vector vide\n"
       " vector_depointer_dernier : depointage dernier impossible dans V\n"},
      {"depointer_dernier not pointed",
       [] {
         UEF_VECTOR v = vecteur("V", {1, 2});
         // The mark belongs to one record: pointing at the first does not make the last one
         // pointed.
         VECTOR_POINTER(v, 1);
         VECTOR_DEPOINTER_DERNIER(v);
       },
       " Vector_depointer_dernier : depointage inutile de V\n"
       " vector_depointer_dernier : depointage dernier inutile dans V\n"},
      {"depointer_tous empty",
       [] {
         UEF_VECTOR v = vecteur("V", {});
         VECTOR_DEPOINTER_TOUS(v);
       },
       " vector_depointer_tous: depointage impossible de V vector vide\n"
       " vector_depointer_tous : depointage impossible dans V\n"},
      {"supprimer count 0",
       [] {
         UEF_VECTOR v = vecteur("V", {1, 2});
         VECTOR_SUPPRIMER(v, 1, 0);
       },
       " Vector : Suppression impossible - nombre incorrect pour V :            0\n"
       " vector_supprimer : Suppression impossible  dans V\n"},
      {"supprimer position 3 of 2",
       [] {
         UEF_VECTOR v = vecteur("V", {1, 2});
         VECTOR_SUPPRIMER(v, 3, 1);
       },
       " Vector : Suppression impossible - position  incorrecte pour V :           3\n"
       " vector_supprimer : Suppression impossible  dans V\n"},
      {"supprimer range beyond",
       [] {
         // The number printed is position plus count, 2 + 3 = 5. The sum may reach the number of
         // records plus one, here 4, which removes everything up to the last record.
         UEF_VECTOR v = vecteur("V", {1, 2, 3});
         VECTOR_SUPPRIMER(v, 2, 3);
       },
       " Vector : Suppression impossible - position+nombre incorrecte pour V :           5\n"
       " vector_supprimer : Suppression impossible  dans V\n"},
      {"supprimer pointed",
       [] {
         UEF_VECTOR v = vecteur("V", {1, 2, 3});
         // The whole range is checked, not just its start: removing 2 and 3 fails on record 3, and
         // the message gives that position rather than the starting one.
         VECTOR_POINTER(v, 3);
         VECTOR_SUPPRIMER(v, 2, 2);
       },
       " Vector : Suppression impossible - element pointe V :           3\n"
       " vector_supprimer : Suppression impossible  dans V\n"},
      {"vider not created",
       [] {
         UEF_VECTOR v;
         VECTOR_VIDER(v);
       },
       " Vector_vider : vecteur non alloue :\n"},
      {"vider pointed without force",
       [] {
         UEF_VECTOR v = vecteur("V", {1, 2});
         // One marked record is enough to refuse emptying, and the message is the one that
         // VECTOR_DESALLOUER gives.
         VECTOR_POINTER_DERNIER(v);
         VECTOR_VIDER(v);
       },
       " vector_Desallouer : un element est pointe dans :V\n"},
      {"desallouer pointed",
       [] {
         UEF_VECTOR v = vecteur("V", {1, 2});
         VECTOR_POINTER(v, 1);
         VECTOR_DESALLOUER(v, false);
       },
       " vector_Desallouer : un element est pointe dans :V\n"},
      {"transferer from a source never created",
       [] {
         UEF_VECTOR v = vecteur("V", {1});
         // The target is in order; the name missing after the colon is that of the source.
         UEF_VECTOR source;
         VECTOR_TRANSFERER(v, source);
       },
       " Vector_transferer : vecteur source non alloue :\n"},
      {"model without a clone of its own",
       [] {
         UEF_VECTOR v;
         // The faulty type is refused at creation, through the model, before any record is
         // appended.
         VECTOR_CREER(v, "V", SansClone{});
       },
       " Vector : copie incomplete d element dans :V\n"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps the text of earlier stops out of the comparison.
    CapturedRun run;
    EXPECT_RUN_STOP(c.action(), EXIT_ABNORMAL);
    EXPECT_EQ(run.console(), c.console + ARRET) << c.quoi;
    EXPECT_EQ(run.error_file(), run.console()) << c.quoi;
  }
}

TEST(Vector, APointedRecordCannotBeReplacedOrRemovedUntilReleased) {
  CapturedRun run;
  UEF_VECTOR v = vecteur("V", {1, 2, 3});
  VECTOR_POINTER(v, 2);
  VECTOR_POINTER(v, 2);  // pointing again is allowed
  EXPECT_RUN_STOP(VECTOR_REMPLACER(v, 2, Rec{20}), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(VECTOR_SUPPRIMER(v, 2, 1), EXIT_ABNORMAL);
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 2, 3}));  // refusals leave the vector whole
  // Releases record 2 with one call although it was pointed twice: the mark is a flag, not a count
  // of the references given out.
  VECTOR_DEPOINTER_TOUS(v);
  VECTOR_REMPLACER(v, 2, Rec{20});
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 20, 3}));
  VECTOR_POINTER(v, 2);
  VECTOR_DEPOINTER(v, 2);
  VECTOR_SUPPRIMER(v, 2, 1);
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 3}));
}

TEST(Vector, UnpointingTwiceStops) {
  CapturedRun run;
  UEF_VECTOR v = vecteur("V", {1});
  VECTOR_POINTER_DERNIER(v);
  VECTOR_DEPOINTER_DERNIER(v);
  EXPECT_FALSE(v.element(1)->M_POINTE);
  // The mark was already cleared by the call before, so a second release is treated as misuse. The
  // vector stays usable after the refusal, as the lines below rely on.
  EXPECT_RUN_STOP(VECTOR_DEPOINTER_DERNIER(v), EXIT_ABNORMAL);
  VECTOR_POINTER(v, 1);
  VECTOR_DEPOINTER(v, 1);
  EXPECT_RUN_STOP(VECTOR_DEPOINTER(v, 1), EXIT_ABNORMAL);
}

TEST(Vector, DepointerTousOnFreeRecordsChangesNothing) {
  UEF_VECTOR v = vecteur("V", {1, 2});
  VECTOR_POINTER(v, 1);
  VECTOR_DEPOINTER_TOUS(v);
  // No mark is left at this point, yet the call goes through, unlike VECTOR_DEPOINTER on a free
  // record. It refuses only a vector without records.
  VECTOR_DEPOINTER_TOUS(v);
  EXPECT_FALSE(v.element(1)->M_POINTE);
  EXPECT_FALSE(v.element(2)->M_POINTE);
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 2}));
}

TEST(Vector, CopiesAreIndependentAndReferencesAreNot) {
  UEF_VECTOR v = vecteur("V", {});
  Rec appelant{1};
  VECTOR_AJOUTER(v, appelant);
  appelant.valeur = 99;  // the caller's record stays the caller's
  EXPECT_EQ(valeur(v, 1), 1);

  // The copy belongs to the caller: setting it to 50 leaves the stored record at 1.
  auto copie = VECTOR_COPIER(v, 1);
  static_cast<Rec&>(*copie).valeur = 50;
  EXPECT_EQ(valeur(v, 1), 1);

  // Unlike a copy, the reference reaches the stored record itself, so the 60 shows in the copies
  // taken afterwards.
  static_cast<Rec&>(VECTOR_POINTER(v, 1)).valeur = 60;
  EXPECT_EQ(static_cast<Rec&>(*VECTOR_COPIER(v, 1)).valeur, 60);
  EXPECT_EQ(static_cast<Rec&>(*VECTOR_COPIER_DERNIER(v)).valeur, 60);
}

TEST(Vector, AReferenceStaysValidWhileTheVectorGrows) {
  UEF_VECTOR v = vecteur("V", {1, 2, 3}, 3);
  // Both references are held across every growth below. They stay valid only if growth and
  // insertion move the slots and leave the records themselves at their addresses.
  Rec& premier = static_cast<Rec&>(VECTOR_POINTER(v, 1));
  Rec& dernier = static_cast<Rec&>(VECTOR_POINTER_DERNIER(v));
  for (int i = 4; i <= 200; ++i) VECTOR_AJOUTER(v, Rec{i});
  VECTOR_INSERER(v, 1, Rec{0});  // moves every slot up
  premier.valeur = -1;
  dernier.valeur = -3;
  // The insertion at the front shifted the records from positions 1 and 3 to 2 and 4.
  EXPECT_EQ(valeur(v, 2), -1);
  EXPECT_EQ(valeur(v, 4), -3);
  // Doubling from 3 gives 6, 12, 24, 48, 96, 192, then 384, the first that holds 201 records.
  EXPECT_EQ(v.capacity(), 384);
  EXPECT_EQ(VECTOR_NOMBRE(v), 201);
}

TEST(Vector, AppendingTheVectorsOwnRecordWhileItGrows) {
  // Capacity 1 makes the vector full, so the append below has to grow while its argument refers to
  // a record inside the vector.
  UEF_VECTOR v = vecteur("V", {1}, 1);
  VECTOR_AJOUTER(v, *v.element(1));  // grows with the record given still in use
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 1}));
  // The new copy must be made before the old record is destroyed; otherwise the copy would read a
  // record that is gone.
  VECTOR_REMPLACER(v, 1, *v.element(1));  // the record given is the one replaced
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 1}));
}

TEST(Vector, APointedRecordArrivesPointedInAnotherVector) {
  UEF_VECTOR v = vecteur("V", {1});
  UEF_VECTOR w = vecteur("W", {});
  // The argument is the stored record of v with its mark set, and the mark is copied with the
  // rest. The record in w would therefore need its own release before it could be replaced.
  VECTOR_AJOUTER(w, VECTOR_POINTER(v, 1));
  EXPECT_TRUE(w.element(1)->M_POINTE);
  EXPECT_TRUE(VECTOR_COPIER(w, 1)->M_POINTE);
}

TEST(Vector, CopyingAVectorIsDeepNestedVectorsIncluded) {
  ListeVector liste;
  VECTOR_CREER(liste.contenu, "contenu", Rec{});
  VECTOR_AJOUTER(liste.contenu, Rec{1});
  // Marks the nested record before the list is stored, so that the mark can be followed through
  // two levels of copying.
  VECTOR_POINTER(liste.contenu, 1);
  UEF_VECTOR v;
  VECTOR_CREER(v, "listes", ListeVector{});
  VECTOR_AJOUTER(v, liste);

  auto copie = VECTOR_COPIER(v, 1);
  auto& contenu = static_cast<ListeVector&>(*copie).contenu;
  EXPECT_EQ(contenu.name(), "contenu");
  EXPECT_TRUE(contenu.element(1)->M_POINTE);  // marks travel with copies
  // Changes the mark, the count and a value in the copy's nested vector; the stored one is then
  // checked for all three, since a shared record or slot would show there.
  VECTOR_DEPOINTER_TOUS(contenu);
  VECTOR_AJOUTER(contenu, Rec{2});
  static_cast<Rec&>(VECTOR_POINTER(contenu, 1)).valeur = 10;

  const auto& stocke = static_cast<const ListeVector&>(*v.element(1)).contenu;
  EXPECT_EQ(VECTOR_NOMBRE(stocke), 1);
  EXPECT_EQ(valeur(stocke, 1), 1);
  EXPECT_TRUE(stocke.element(1)->M_POINTE);

  UEF_VECTOR w = v;  // whole-vector copy
  EXPECT_EQ(w.name(), "listes");
  EXPECT_EQ(w.capacity(), v.capacity());
  // Destroying the original while w is still read shows that w owns its records, down to the
  // nested ones.
  VECTOR_DETRUIRE(v);
  EXPECT_EQ(valeur(static_cast<const ListeVector&>(*w.element(1)).contenu, 1), 1);
}

TEST(Vector, HeterogeneousVectorsAcceptAnyTypeOnAppendOnly) {
  CapturedRun run;
  UEF_VECTOR v;
  // The last argument makes the vector heterogeneous. Rec is still the model, and insertion and
  // replacement go on checking against it.
  VECTOR_CREER(v, "materiaux", Rec{}, std::nullopt, true);
  VECTOR_AJOUTER(v, Autre{});
  VECTOR_AJOUTER(v, RecEtendu{});
  VECTOR_AJOUTER(v, Rec{3});
  EXPECT_EQ(VECTOR_NOMBRE(v), 3);
  EXPECT_EQ(type_de(VECTOR_COPIER(v, 1)), typeid(Autre));
  EXPECT_EQ(type_de(VECTOR_COPIER(v, 2)), typeid(RecEtendu));
  EXPECT_RUN_STOP(VECTOR_INSERER(v, 1, Autre{}), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(VECTOR_REMPLACER(v, 3, Autre{}), EXIT_ABNORMAL);
  // Position 1 holds an Autre, yet a Rec is accepted: the type is compared with the model, not
  // with the record being replaced.
  VECTOR_REMPLACER(v, 1, Rec{4});  // the model's type is accepted anywhere
  EXPECT_EQ(type_de(VECTOR_COPIER(v, 1)), typeid(Rec));
}

TEST(Vector, InsertAndReplaceUpToCountPlusOne) {
  UEF_VECTOR v = vecteur("V", {1, 2, 3});
  VECTOR_INSERER(v, 1, Rec{0});
  EXPECT_EQ(valeurs(v), (std::vector<int>{0, 1, 2, 3}));
  VECTOR_INSERER(v, 5, Rec{4});  // count + 1: an append
  // Goes before the record now at position 3, so 2, 3 and 4 each move up one place. The count
  // becomes 6, which makes position 7 the append of the next call.
  VECTOR_INSERER(v, 3, Rec{9});
  EXPECT_EQ(valeurs(v), (std::vector<int>{0, 1, 9, 2, 3, 4}));
  VECTOR_REMPLACER(v, 7, Rec{7});  // count + 1: an append
  VECTOR_REMPLACER(v, 3, Rec{8});
  EXPECT_EQ(valeurs(v), (std::vector<int>{0, 1, 8, 2, 3, 4, 7}));
}

TEST(Vector, InsertOrReplaceOnAFullVectorDoublesIt) {
  UEF_VECTOR v = vecteur("V", {1, 2}, 2);
  VECTOR_INSERER(v, 2, Rec{5});
  EXPECT_EQ(v.capacity(), 4);
  UEF_VECTOR w = vecteur("W", {1, 2}, 2);
  // Position 3 is the count plus one, so this replacement appends, and the full vector has to grow
  // from 2 to 4 as for an insertion.
  VECTOR_REMPLACER(w, 3, Rec{3});
  EXPECT_EQ(w.capacity(), 4);
  EXPECT_EQ(valeurs(w), (std::vector<int>{1, 2, 3}));
}

TEST(Vector, RemovalClosesTheGapAndKeepsTheCapacity) {
  struct Case {
    // Start, length and what is left of 1 to 5: a range in the middle, the last record, all the
    // records, the first record.
    std::int32_t position, nombre;
    std::vector<int> reste;
  } cases[] = {
      {2, 2, {1, 4, 5}}, {5, 1, {1, 2, 3, 4}}, {1, 5, {}}, {1, 1, {2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    UEF_VECTOR v = vecteur("V", {1, 2, 3, 4, 5});
    VECTOR_SUPPRIMER(v, c.position, c.nombre);
    EXPECT_EQ(valeurs(v), c.reste);
    EXPECT_EQ(v.capacity(), 10);
    // The slot after the last record must read as null, so no removed or shifted record can still
    // be reached there.
    EXPECT_EQ(v.element(VECTOR_NOMBRE(v) + 1), nullptr);
  }
  UEF_VECTOR v = vecteur("V", {1, 2, 3, 4, 5});
  VECTOR_SUPPRIMER(v, 2, 2);
  // The new record lands at position 4, right after the records that closed up, and not at the old
  // end.
  VECTOR_AJOUTER(v, Rec{6});
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 4, 5, 6}));
}

TEST(Vector, RemovalWithAHugeCountIsRefusedWithoutOverflow) {
  CapturedRun run;
  UEF_VECTOR v = vecteur("V", {1, 2});
  // 2 + 2147483647 is 2147483649, beyond a 32-bit signed integer. The sum needs a wider type:
  // wrapped to a negative value, it would pass the range check and print a wrong number.
  EXPECT_RUN_STOP(VECTOR_SUPPRIMER(v, 2, 2147483647), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(),
            std::string(" Vector : Suppression impossible - position+nombre incorrecte pour V :  2147483649\n"
                        " vector_supprimer : Suppression impossible  dans V\n") +
                ARRET);
}

TEST(Vector, TransferCopiesTheSourceUnderItsName) {
  UEF_VECTOR source = vecteur("source", {1, 2, 3}, 2);
  UEF_VECTOR v;
  // The target differs from the source in name, model, capacity and flag, so the checks below show
  // which of these the transfer replaces.
  VECTOR_CREER(v, "cible", Autre{}, 50, true);
  VECTOR_AJOUTER(v, Autre{});
  VECTOR_POINTER(v, 1);  // released without looking at marks
  VECTOR_TRANSFERER(v, source);
  EXPECT_EQ(v.name(), "source");
  // Neither the 50 of the target nor the 4 the source has grown to: the transfer starts from the
  // default capacity.
  EXPECT_EQ(v.capacity(), 10);
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(v.heterogeneous());  // the flag is the vector's own
  EXPECT_EQ(valeurs(source), (std::vector<int>{1, 2, 3}));
  static_cast<Rec&>(VECTOR_POINTER(v, 1)).valeur = 10;
  EXPECT_EQ(valeur(source, 1), 1);
}

TEST(Vector, TransferOfAVectorIntoItselfKeepsItsRecords) {
  UEF_VECTOR v = vecteur("V", {1, 2, 3}, 40);
  // Target and source are the same object, so the records must be copied before the old contents
  // are released. The capacity falls from 40 to the default 10, as in any other transfer.
  VECTOR_TRANSFERER(v, v);
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v.name(), "V");
  EXPECT_EQ(v.capacity(), 10);
}

TEST(Vector, EmptyingKeepsNameModelAndFlag) {
  CapturedRun run;
  UEF_VECTOR v = vecteur("V", {1, 2});
  VECTOR_POINTER(v, 2);
  // The capacity of 0 becomes 1, as at creation.
  VECTOR_VIDER(v, 0, true);  // forced: the pointed record goes too
  EXPECT_TRUE(v.created());
  EXPECT_EQ(VECTOR_NOMBRE(v), 0);
  EXPECT_EQ(v.capacity(), 1);
  EXPECT_EQ(v.name(), "V");
  VECTOR_AJOUTER(v, Rec{3});
  EXPECT_EQ(valeurs(v), (std::vector<int>{3}));
  // Still refused after emptying, because the model outlives the records.
  EXPECT_RUN_STOP(VECTOR_AJOUTER(v, Autre{}), EXIT_ABNORMAL);
  // Without a capacity the vector goes back to 10, not to the 1 it had.
  VECTOR_VIDER(v);
  EXPECT_EQ(v.capacity(), 10);
}

TEST(Vector, ReleaseAndDestroy) {
  UEF_VECTOR v = vecteur("V", {1, 2});
  // Ends the created state but leaves the name and the model in place, whereas VECTOR_DETRUIRE
  // further down drops the model too.
  VECTOR_DESALLOUER(v);
  EXPECT_FALSE(v.created());
  EXPECT_EQ(VECTOR_NOMBRE(v), 0);
  EXPECT_EQ(v.name(), "V");
  ASSERT_NE(v.model(), nullptr);  // kept unless asked

  UEF_VECTOR w = vecteur("W", {1, 2});
  VECTOR_POINTER(w, 1);
  VECTOR_POINTER(w, 2);
  VECTOR_DETRUIRE(w);  // marks ignored
  EXPECT_FALSE(w.created());
  EXPECT_EQ(w.model(), nullptr);
  EXPECT_EQ(w.name(), "W");
  // With the model gone nothing is left to compare with, so a record of another type is accepted
  // and becomes the new model.
  VECTOR_AJOUTER(w, Autre{});  // created again under "N_R", with a new type
  EXPECT_EQ(w.name(), "N_R");
  EXPECT_EQ(type_de(w.model()), typeid(Autre));
}

TEST(Vector, ReCreationReleasesEverythingAndKeepsTheFlag) {
  UEF_VECTOR v;
  VECTOR_CREER(v, "V", Rec{}, 3, true);
  VECTOR_AJOUTER(v, Rec{1});
  VECTOR_POINTER(v, 1);
  // Replaces name, model and records although a record is pointed. The call takes no heterogeneous
  // flag, so the one set at creation stays, and -2 gives capacity 1.
  VECTOR_RE_CREER(v, "W", Autre{}, -2);
  EXPECT_EQ(v.name(), "W");
  EXPECT_EQ(VECTOR_NOMBRE(v), 0);
  EXPECT_EQ(v.capacity(), 1);
  EXPECT_TRUE(v.heterogeneous());
  EXPECT_EQ(type_de(v.model()), typeid(Autre));
  // Both arguments live inside the vector being released, so they must be copied before its
  // contents go.
  VECTOR_RE_CREER(v, v.name(), *v.model());  // its own name and model
  EXPECT_EQ(v.name(), "W");
  EXPECT_EQ(v.capacity(), 10);
  UEF_VECTOR jamais;
  // Works on a vector that was not created before, so callers need not check first.
  VECTOR_RE_CREER(jamais, "J", Rec{});
  EXPECT_TRUE(jamais.created());
}

}  // namespace
}  // namespace kvo
