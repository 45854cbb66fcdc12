#include "core/generalised_zone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/simple_records.h"
#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

// The smallest extension: sections and zones add their decoders.
struct Section : KVO_ZONE_GENERALISEE {};

KVO_ZONE_GENERALISEE_POINTEUR reference(KVO_ZONE_GENERALISEE* zone) {
  KVO_ZONE_GENERALISEE_POINTEUR p;
  p.m_la_zone = zone;
  return p;
}

TEST(GeneralisedZone, ANewSectionHoldsItsDefaults) {
  const Section s;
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

TEST(GeneralisedZone, EngineZoneNumberMustBeGivenUnlessUnchecked) {
  Section s;
  EXPECT_EQ(s.GET_NUMERO_ZONE_SC2(true), 2147483647);
  {
    CapturedRun run;
    EXPECT_RUN_STOP(s.GET_NUMERO_ZONE_SC2(false), EXIT_ABNORMAL);
    EXPECT_EQ(run.console(), "  Get_Numero_zone_SC2 : Cas impossible\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
    EXPECT_EQ(run.error_file(), "");
  }
  CapturedRun run;
  EXPECT_RUN_STOP(s.GET_NUMERO_ZONE_SC2(), EXIT_ABNORMAL);
  s.SET_NUMERO_ZONE_SC2(0);
  EXPECT_EQ(s.GET_NUMERO_ZONE_SC2(), 0);
}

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
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre_, "A   "), zones_[1].get());  // the first of two
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre_, "s1"), nullptr);
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre_, "C"), nullptr);
  EXPECT_EQ(KVO_POINTEUR_ZONE(UEF_VECTOR{}, "S1"), nullptr);
  for (std::int32_t i = 1; i <= 4; ++i) EXPECT_FALSE(registre_.element(i)->M_POINTE);
}

TEST_F(ZoneRegistry, ARecordReferringToNothingMatchesNoName) {
  UEF_VECTOR registre;
  VECTOR_AJOUTER(registre, KVO_ZONE_GENERALISEE_POINTEUR{});
  VECTOR_AJOUTER(registre, reference(zones_[2].get()));
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre, "B"), zones_[2].get());
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre, "Non R"), nullptr);
}

TEST_F(ZoneRegistry, RemovalLeavesTheZoneAlive) {
  KVO_SUPPRIMER_ZONE(registre_, "A");
  ASSERT_EQ(VECTOR_NOMBRE(registre_), 3);
  EXPECT_EQ(KVO_POINTEUR_ZONE(registre_, "A"), zones_[3].get());
  EXPECT_EQ(KVO_CP_POINTEUR_ZONE(*VECTOR_COPIER(registre_, 2)).m_la_zone, zones_[2].get());
  EXPECT_EQ(text::trim_right(zones_[1]->GET_NOM_ZONE()), "A");
}

TEST_F(ZoneRegistry, RemovalOfAnAbsentNameStops) {
  CapturedRun run;
  EXPECT_RUN_STOP(KVO_SUPPRIMER_ZONE(registre_, "Z9"), EXIT_STOP_CODE_1);
  const std::string lignes = "  Kvo_Supprimer_zone : nom zone incorrect :Z9" + std::string(30, ' ') +
                             "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
  EXPECT_EQ(run.console(), lignes);
  EXPECT_EQ(run.error_file(), lignes);
  EXPECT_EQ(VECTOR_NOMBRE(registre_), 4);
}

TEST(GeneralisedZone, CopyOutCopiesTheReferenceNeverTheZone) {
  Section s;
  KVO_NOM nom;
  EXPECT_EQ(KVO_CP_POINTEUR_ZONE(nom).m_la_zone, nullptr);
  UEF_VECTOR sous_zones;
  VECTOR_AJOUTER(sous_zones, reference(&s));
  EXPECT_EQ(KVO_CP_POINTEUR_ZONE(*VECTOR_COPIER(sous_zones, 1)).m_la_zone, &s);
  UEF_VECTOR copie = sous_zones;
  EXPECT_EQ(KVO_CP_POINTEUR_ZONE(*VECTOR_COPIER(copie, 1)).m_la_zone, &s);
}

TEST(GeneralisedZone, SubZonesAreListedInDeclarationOrder) {
  Section s, z1, z2;
  z1.SET_NOM_ZONE("Z1");
  z2.SET_NOM_ZONE("Z2");
  VECTOR_AJOUTER(s.m_les_sous_zones, reference(&z1));
  VECTOR_AJOUTER(s.m_les_sous_zones, reference(&z2));
  EXPECT_EQ(KVO_POINTEUR_ZONE(s.m_les_sous_zones, "Z2"), &z2);
  EXPECT_EQ(KVO_CP_POINTEUR_ZONE(*VECTOR_COPIER(s.m_les_sous_zones, 1)).m_la_zone, &z1);
}

}  // namespace
}  // namespace kvo
