/*
 * Checks the base behaviour of sections and zones: default and fixed-width texts, numbering
 * counters, search and removal by name in a list of zone records, and deep copying of a zone tree.
 * Helpers build the material: one hands a named sub-zone to its mother, one reads the zone behind
 * a list position, one wraps an existing zone in a record. A list holds records that point at
 * zones, so the tests compare addresses to tell a shared zone from a cloned one. The faulty cases
 * run under a capture that records the stop and its printed lines.
 */
#include "core/generalised_zone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/simple_records.h"
#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

// The smallest extension: sections and zones add their decoders.
struct Section : ClonableZone<Section> {};

// A zone that counts the zones of its type alive and the clones made.
struct CountedZone : ClonableZone<CountedZone> {
  CountedZone() { ++alive; }
  // Written out so that a copy is counted too; otherwise its destructor would lower alive without
  // a matching increase. The base must receive other, or the copy would start from a default zone
  // and lose its name and sub-zones.
  CountedZone(const CountedZone& other) : ClonableZone<CountedZone>(other) {
    ++alive;
    ++clones;
  }
  ~CountedZone() override { --alive; }
  // Shared by the whole test program, so a test must reset both counters before relying on them.
  static inline int alive = 0;
  static inline int clones = 0;
};

// Adopts a new sub-zone of that name under the mother and returns it.
template <class Zone = Section>
KVO_ZONE_GENERALISEE& sub_zone(KVO_ZONE_GENERALISEE& mere, const char* nom) {
  auto zone = std::make_unique<Zone>();
  // The name is set before the hand-over because zone is empty once it has been moved from.
  zone->SET_NOM_ZONE(nom);
  return mere.adopt_sub_zone(std::move(zone));
}

// The zone referred to by the record at the position of a sub-zone list.
KVO_ZONE_GENERALISEE* listed(const KVO_ZONE_GENERALISEE& mere, std::int32_t position) {
  // Positions start at 1. The element is dereferenced without a check, so the position must exist
  // in the list.
  return KVO_CP_POINTEUR_ZONE(*mere.m_les_sous_zones.element(position)).m_la_zone;
}

// The record only points at the zone and does not own it: the caller keeps the zone alive as long
// as the record is used.
KVO_ZONE_GENERALISEE_POINTEUR reference(KVO_ZONE_GENERALISEE* zone) {
  KVO_ZONE_GENERALISEE_POINTEUR p;
  p.m_la_zone = zone;
  return p;
}

TEST(GeneralisedZone, ANewSectionHoldsItsDefaults) {
  const Section s;
  // The title is 14 characters plus 66 blanks, 80 in all; the name is 5 plus 27, 32 in all.
  // Numbers not yet given read as the largest 32-bit integer, whereas the counters start at usable
  // values.
  EXPECT_EQ(s.GET_TITRE_ZONE(), "Non Renseignee" + std::string(66, ' '));
  EXPECT_EQ(s.GET_NOM_ZONE(), "Non R" + std::string(27, ' '));
  EXPECT_FALSE(s.IS_ZONE_DEJA_CREEE());
  EXPECT_FALSE(s.IS_SECTION_PRECONTRAINTE());
  EXPECT_FALSE(s.m_zone_premier_niveau);
  EXPECT_FALSE(s.m_les_sous_zones.created());
  EXPECT_EQ(s.GET_NUMERO_SECTION_SC2(), 2147483647);
  EXPECT_EQ(s.GET_SYMETRIE(), 2147483647);
  EXPECT_EQ(s.GET_FORME_ZONE(), 2147483647);
  EXPECT_EQ(s.GET_NUMERO_COURANT_POINT_SECTION_SC2(), 0);
  EXPECT_EQ(s.GET_NUMERO_COURANT_SC2_ZONE_GENERALISEE(), 0);
  EXPECT_EQ(s.GET_NUMERO_COURANT_POINT_ZONE_TYPE(), 40000);
}

TEST(GeneralisedZone, SettersStoreAtTheFieldWidths) {
  Section s;
  s.SET_TITRE_ZONE("Poutre");
  // 40 characters go in and 32 come back: a text too long is cut at the field width, a shorter one
  // is padded with blanks.
  s.SET_NOM_ZONE(std::string(40, 'N'));
  s.SET_ZONE_DEJA_CREEE(true);
  s.SET_SECTION_PRECONTRAINTE(true);
  s.SET_SYMETRIE(2);
  s.SET_NUMERO_SECTION_SC2(4);
  s.SET_NUMERO_ZONE_SC2(8);
  s.SET_FORME_ZONE(3);
  EXPECT_EQ(s.GET_TITRE_ZONE(), "Poutre" + std::string(74, ' '));
  EXPECT_EQ(s.GET_NOM_ZONE(), std::string(32, 'N'));
  EXPECT_TRUE(s.IS_ZONE_DEJA_CREEE());
  EXPECT_TRUE(s.IS_SECTION_PRECONTRAINTE());
  EXPECT_EQ(s.GET_SYMETRIE(), 2);
  EXPECT_EQ(s.GET_NUMERO_SECTION_SC2(), 4);
  EXPECT_EQ(s.GET_NUMERO_ZONE_SC2(), 8);
  EXPECT_EQ(s.GET_FORME_ZONE(), 3);
}

TEST(GeneralisedZone, CountersNumberTheWholeSection) {
  Section s;
  std::int32_t numero = 0;
  // The counter is raised first and then handed out, so the first number given is 40001 and 40000
  // itself is never returned here.
  s.INC_NUMERO_COURANT_POINT_ZONE_TYPE(numero);
  EXPECT_EQ(numero, 40001);
  s.INC_NUMERO_COURANT_POINT_ZONE_TYPE(numero);
  EXPECT_EQ(numero, 40002);
  EXPECT_EQ(s.GET_NUMERO_COURANT_POINT_ZONE_TYPE(), 40002);
  s.INC_NUMERO_COURANT_POINT_SECTION_SC2();
  EXPECT_EQ(s.GET_NUMERO_COURANT_POINT_SECTION_SC2(), 1);
  s.INC_NUMERO_COURANT_POINT_SECTION_SC2();
  EXPECT_EQ(s.GET_NUMERO_COURANT_POINT_SECTION_SC2(), 2);
  s.INC_NUMERO_COURANT_SC2_ZONE_GENERALISEE();
  EXPECT_EQ(s.GET_NUMERO_COURANT_SC2_ZONE_GENERALISEE(), 1);
}

// With true the getter returns the raw default; with false or no argument it stops while the
// number is still that default. Zero counts as a given number.
TEST(GeneralisedZone, EngineZoneNumberMustBeGivenUnlessUnchecked) {
  Section s;
  EXPECT_EQ(s.GET_NUMERO_ZONE_SC2(true), 2147483647);
  {
    CapturedRun run;
    EXPECT_RUN_STOP(s.GET_NUMERO_ZONE_SC2(false), EXIT_ABNORMAL);
    EXPECT_EQ(run.console(), "  Get_Numero_zone_SC2 : Cas impossible\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
    EXPECT_EQ(run.error_file(), run.console());
  }
  CapturedRun run;
  EXPECT_RUN_STOP(s.GET_NUMERO_ZONE_SC2(), EXIT_ABNORMAL);
  s.SET_NUMERO_ZONE_SC2(0);
  EXPECT_EQ(s.GET_NUMERO_ZONE_SC2(), 0);
}

// Positions 1 to 4 hold S1, A, B, A, the repeated name serving to show which one is found or
// removed. Each zone has its own heap allocation, so the addresses in the registry stay valid
// while zones_ grows.
class ZoneRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* nom : {"S1", "A", "B", "A"}) {
      zones_.push_back(std::make_unique<Section>());
      zones_.back()->SET_NOM_ZONE(nom);
      VECTOR_AJOUTER(registre_, reference(zones_.back().get()));
    }
  }
  std::vector<std::unique_ptr<Section>> zones_;
  UEF_VECTOR registre_;
};

TEST_F(ZoneRegistry, SearchByName) {
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre_, "S1"), zones_[0].get());
  // Trailing blanks do not count in the comparison, but the case of the letters does, as the next
  // search shows.
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre_, "A   "), zones_[1].get());  // the first of two
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre_, "s1"), nullptr);
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre_, "C"), nullptr);
  EXPECT_EQ(KVO_POINTEUR_ZONE(UEF_VECTOR{}, "S1"), nullptr);
  // Searching must leave the records unmarked.
  for (std::int32_t i = 1; i <= 4; ++i) EXPECT_FALSE(registre_.element(i)->M_POINTE);
}

TEST_F(ZoneRegistry, ARecordReferringToNothingMatchesNoName) {
  UEF_VECTOR registre;
  VECTOR_AJOUTER(registre, KVO_ZONE_GENERALISEE_POINTEUR{});
  VECTOR_AJOUTER(registre, reference(zones_[2].get()));
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre, "B"), zones_[2].get());
  // "Non R" is the name of a new zone, so an empty record must not pass for a zone with default
  // values.
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre, "Non R"), nullptr);
}

TEST_F(ZoneRegistry, RemovalLeavesTheZoneAlive) {
  // Only the first A goes: S1, A, B, A becomes S1, B, A, so position 2 now gives B and a search
  // for A finds the fourth zone.
  KVO_SUPPRIMER_ZONE(registre_, "A");
  ASSERT_EQ(VECTOR_NOMBRE(registre_), 3);
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre_, "A"), zones_[3].get());
  EXPECT_EQ(KVO_CP_POINTEUR_ZONE(*VECTOR_COPIER(registre_, 2)).m_la_zone, zones_[2].get());
  EXPECT_EQ(text::trim_right(zones_[1]->GET_NOM_ZONE()), "A");
}

TEST_F(ZoneRegistry, RemovalOfAnAbsentNameStops) {
  CapturedRun run;
  EXPECT_RUN_STOP(KVO_SUPPRIMER_ZONE(registre_, "Z9"), EXIT_STOP_CODE_1);
  // The name is printed at its full width of 32, hence 30 blanks after the two characters of Z9.
  const std::string lignes = "  Kvo_Supprimer_zone : nom zone incorrect :Z9" + std::string(30, ' ') +
                             "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
  EXPECT_EQ(run.console(), lignes);
  EXPECT_EQ(run.error_file(), lignes);
  EXPECT_EQ(VECTOR_NOMBRE(registre_), 4);
}

TEST(GeneralisedZone, CopyOutCopiesTheReferenceNeverTheZone) {
  Section s;
  KVO_NOM nom;
  // A record of another type yields a null reference rather than a stop.
  EXPECT_EQ(KVO_CP_POINTEUR_ZONE(nom).m_la_zone, nullptr);
  UEF_VECTOR sous_zones;
  VECTOR_AJOUTER(sous_zones, reference(&s));
  EXPECT_EQ(KVO_CP_POINTEUR_ZONE(*VECTOR_COPIER(sous_zones, 1)).m_la_zone, &s);
  UEF_VECTOR copie = sous_zones;
  EXPECT_EQ(KVO_CP_POINTEUR_ZONE(*VECTOR_COPIER(copie, 1)).m_la_zone, &s);
}

TEST(GeneralisedZone, SubZonesAreListedInDeclarationOrder) {
  Section s;
  KVO_ZONE_GENERALISEE& z1 = sub_zone(s, "Z1");
  KVO_ZONE_GENERALISEE& z2 = sub_zone(s, "Z2");
  EXPECT_EQ(KVO_POINTEUR_ZONE(s.m_les_sous_zones, "Z2"), &z2);
  EXPECT_EQ(KVO_CP_POINTEUR_ZONE(*VECTOR_COPIER(s.m_les_sous_zones, 1)).m_la_zone, &z1);
}

// Section S holding A (holding A1, itself holding A11) and B.
class ZoneTree : public ::testing::Test {
 protected:
  void SetUp() override {
    a_ = &sub_zone(racine_, "A");
    a1_ = &sub_zone(*a_, "A1");
    a11_ = &sub_zone(*a1_, "A11");
    b_ = &sub_zone(racine_, "B");
    racine_.SET_NOM_ZONE("S");
    a11_->SET_NUMERO_ZONE_SC2(3);
  }
  // Owns the whole tree; the four pointers below merely observe zones inside it.
  Section racine_;
  KVO_ZONE_GENERALISEE* a_ = nullptr;
  KVO_ZONE_GENERALISEE* a1_ = nullptr;
  KVO_ZONE_GENERALISEE* a11_ = nullptr;
  KVO_ZONE_GENERALISEE* b_ = nullptr;
};

TEST_F(ZoneTree, SearchByNameReturnsTheOwnedZoneItself) {
  EXPECT_EQ(KVO_POINTEUR_ZONE(racine_.m_les_sous_zones, "A"), a_);
  EXPECT_EQ(KVO_POINTEUR_ZONE(racine_.m_les_sous_zones, "B"), b_);
  EXPECT_EQ(KVO_POINTEUR_ZONE(a_->m_les_sous_zones, "A1"), a1_);
  EXPECT_EQ(KVO_POINTEUR_ZONE(a1_->m_les_sous_zones, "A11"), a11_);
  EXPECT_EQ(KVO_POINTEUR_ZONE(racine_.m_les_sous_zones, "A1"), nullptr);  // one level only
  EXPECT_EQ(listed(racine_, 1), a_);
  EXPECT_EQ(listed(racine_, 2), b_);
}

TEST_F(ZoneTree, ACopyIsDeepAndIndependent) {
  for (const bool par_affectation : {false, true}) {
    SCOPED_TRACE(par_affectation ? "assignment" : "copy construction");
    Section copie;
    if (par_affectation) {
      // The target already has a sub-zone, which assignment must replace: the count expected below
      // is 2, not 3.
      sub_zone(copie, "ancienne");
      copie = racine_;
    } else {
      // The temporary is gone before the checks run, so the copy cannot lean on zones that the
      // temporary owned.
      copie = Section(racine_);
    }
    ASSERT_EQ(VECTOR_NOMBRE(copie.m_les_sous_zones), 2);
    KVO_ZONE_GENERALISEE* ca = listed(copie, 1);
    KVO_ZONE_GENERALISEE* cb = listed(copie, 2);
    ASSERT_NE(ca, nullptr);
    EXPECT_NE(ca, a_);
    EXPECT_NE(cb, b_);
    KVO_ZONE_GENERALISEE* ca1 = KVO_POINTEUR_ZONE(ca->m_les_sous_zones, "A1");
    ASSERT_NE(ca1, nullptr);
    EXPECT_NE(ca1, a1_);
    KVO_ZONE_GENERALISEE* ca11 = KVO_POINTEUR_ZONE(ca1->m_les_sous_zones, "A11");
    ASSERT_NE(ca11, nullptr);
    EXPECT_NE(ca11, a11_);
    EXPECT_EQ(text::trim_right(cb->GET_NOM_ZONE()), "B");
    EXPECT_EQ(ca11->GET_NUMERO_ZONE_SC2(), 3);

    // Changing the copy at every level leaves the original as it was.
    copie.SET_NOM_ZONE("S2");
    ca->SET_TITRE_ZONE("Copie");
    ca11->SET_NUMERO_ZONE_SC2(9);
    ca11->SET_NOM_ZONE("C11");
    // Adding to the copied A1 must not lengthen the original's list, whose count is checked to be
    // still 1.
    sub_zone(*ca1, "A12");
    EXPECT_EQ(text::trim_right(racine_.GET_NOM_ZONE()), "S");
    EXPECT_EQ(text::trim_right(a_->GET_TITRE_ZONE()), "Non Renseignee");
    EXPECT_EQ(a11_->GET_NUMERO_ZONE_SC2(), 3);
    EXPECT_EQ(KVO_POINTEUR_ZONE(a1_->m_les_sous_zones, "A11"), a11_);
    EXPECT_EQ(VECTOR_NOMBRE(a1_->m_les_sous_zones), 1);
  }
}

TEST_F(ZoneTree, ACloneKeepsTheExactTypeAndTheWholeSubtree) {
  std::unique_ptr<KVO_ZONE_GENERALISEE> clone = a_->clone();
  const KVO_ZONE_GENERALISEE& copie = *clone;
  // Applied to a reference to a polymorphic base, typeid gives the type of the actual object, so a
  // clone sliced to the base would fail here.
  EXPECT_EQ(typeid(copie), typeid(Section));
  KVO_ZONE_GENERALISEE* c1 = KVO_POINTEUR_ZONE(clone->m_les_sous_zones, "A1");
  ASSERT_NE(c1, nullptr);
  EXPECT_NE(c1, a1_);
  EXPECT_NE(KVO_POINTEUR_ZONE(c1->m_les_sous_zones, "A11"), nullptr);
}

TEST(GeneralisedZone, ATreeReleasesEveryZoneItOwnsAndSearchesCloneNothing) {
  CountedZone::alive = 0;
  CountedZone::clones = 0;
  {
    CountedZone racine;
    KVO_ZONE_GENERALISEE& a = sub_zone<CountedZone>(racine, "A");
    KVO_ZONE_GENERALISEE& a1 = sub_zone<CountedZone>(a, "A1");
    sub_zone<CountedZone>(a1, "A11");
    sub_zone<CountedZone>(racine, "B");
    // The root, A, A1, A11 and B.
    EXPECT_EQ(CountedZone::alive, 5);
    for (const char* nom : {"A", "B", "X"}) KVO_POINTEUR_ZONE(racine.m_les_sous_zones, nom);
    KVO_POINTEUR_ZONE(a1.m_les_sous_zones, "A11");
    EXPECT_EQ(CountedZone::clones, 0);
    {
      const CountedZone copie(racine);
      EXPECT_EQ(CountedZone::alive, 10);
      // One copy construction per zone, root included: 5 more zones alive, and no zone copied
      // twice on the way.
      EXPECT_EQ(CountedZone::clones, 5);
    }
    EXPECT_EQ(CountedZone::alive, 5);
  }
  EXPECT_EQ(CountedZone::alive, 0);
}

// Copying a zone clones just the sub-zones it owns. The record at position 1 keeps its address
// because the zone belongs to nobody in the tree, while position 2 must point at the clone of Z.
TEST(GeneralisedZone, AReferenceToAZoneOwnedElsewhereIsCopiedAsItIs) {
  Section ailleurs;
  Section s;
  VECTOR_AJOUTER(s.m_les_sous_zones, reference(&ailleurs));
  KVO_ZONE_GENERALISEE& z = sub_zone(s, "Z");
  const Section copie(s);
  EXPECT_EQ(listed(copie, 1), &ailleurs);
  EXPECT_NE(listed(copie, 2), &z);
}

}  // namespace
}  // namespace kvo
