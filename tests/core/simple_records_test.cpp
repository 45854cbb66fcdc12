/*
 * Covers small records stored in UEF_VECTORs: a boxed double, a name, and a phase that holds its
 * own vector of names. Elements are reached in two ways: VECTOR_COPIER gives an independent copy,
 * while VECTOR_POINTER gives access to the stored record, so changes made through it last.
 */
#include "core/simple_records.h"

#include <gtest/gtest.h>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

KVO_NOM nom(std::string_view n) {
  KVO_NOM r;
  r.m_le_nom = text::fixed(n, LONGUEUR_NOM);
  return r;
}

TEST(SimpleRecords, Defaults) {
  EXPECT_EQ(KVO_DOUBLE{}.m_la_valeur, HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(KVO_NOM{}.m_le_nom, "N_R" + std::string(29, ' '));
  const KVO_PHASE phase;
  EXPECT_EQ(phase.m_le_titre, "N_R" + std::string(77, ' '));
  EXPECT_FALSE(phase.m_les_zones_actives.created());
  EXPECT_EQ(phase.m_l_entier_libre, 2147483647);
  EXPECT_FALSE(phase.M_POINTE);
}

TEST(SimpleRecords, NameExistence) {
  // One vector was never created and the other is created but empty; both must answer false
  // without a stop.
  UEF_VECTOR jamais;
  EXPECT_FALSE(KVO_EXISTE_NOM(jamais, "ZONE1"));
  UEF_VECTOR vide;
  VECTOR_CREER(vide, "noms", KVO_NOM{});
  EXPECT_FALSE(KVO_EXISTE_NOM(vide, "ZONE1"));

  UEF_VECTOR noms;
  VECTOR_AJOUTER(noms, nom("BETON"));
  VECTOR_AJOUTER(noms, nom("ZONE1"));
  // Keys are brought to 32 characters before the comparison: ZONE1 and 27 blanks already fill
  // them, so the X in position 33 is lost and the key matches. ZONE fails because the whole name
  // is compared, not its beginning.
  struct Case {
    std::string cle;
    bool trouve;
  } cases[] = {
      {"ZONE1", true},
      {"ZONE1        ", true},
      {"zone1", false},
      {" ZONE1", false},
      {"ZONE", false},
      {"BETON", true},
      {"ZONE1" + std::string(27, ' ') + "X", true},  // the key is 32 characters
  };
  for (const auto& c : cases) EXPECT_EQ(KVO_EXISTE_NOM(noms, c.cle), c.trouve) << c.cle;
  // Visits by copy: no mark left, the names can still be replaced.
  EXPECT_FALSE(noms.element(1)->M_POINTE);
  EXPECT_FALSE(noms.element(2)->M_POINTE);
}

TEST(SimpleRecords, ACopiedOutPhaseOwnsItsZoneNames) {
  KVO_PHASE phase;
  phase.m_le_titre = text::fixed("Phase 1", LONGUEUR_TITRE);
  VECTOR_CREER(phase.m_les_zones_actives, "zones actives", KVO_NOM{});
  VECTOR_AJOUTER(phase.m_les_zones_actives, nom("Z1"));
  UEF_VECTOR phases;
  VECTOR_AJOUTER(phases, phase);

  KVO_PHASE copie = KVO_CP_PHASE(*VECTOR_COPIER(phases, 1));
  EXPECT_EQ(text::trim_right(copie.m_le_titre), "Phase 1");
  // The copy is changed in two ways because each catches a different kind of sharing: an added
  // name would show in the stored count, while a renamed element would show through shared
  // elements even if the counts were separate.
  VECTOR_AJOUTER(copie.m_les_zones_actives, nom("Z2"));
  KVO_PT_NOM(VECTOR_POINTER(copie.m_les_zones_actives, 1)).m_le_nom = text::fixed("Z9", 32);

  KVO_PHASE& stockee = KVO_PT_PHASE(VECTOR_POINTER(phases, 1));
  EXPECT_EQ(VECTOR_NOMBRE(stockee.m_les_zones_actives), 1);
  EXPECT_TRUE(KVO_EXISTE_NOM(stockee.m_les_zones_actives, "Z1"));
  EXPECT_FALSE(KVO_EXISTE_NOM(stockee.m_les_zones_actives, "Z9"));
}

TEST(SimpleRecords, BoxedDoubleThroughAReference) {
  UEF_VECTOR aires;
  KVO_DOUBLE d;
  d.m_la_valeur = 1.5e-4;
  VECTOR_AJOUTER(aires, d);
  KVO_PT_DOUBLE(VECTOR_POINTER(aires, 1)).m_la_valeur = 2.0e-4;
  // A copy taken after the write must show 2.0e-4, not the value first added.
  EXPECT_EQ(KVO_CP_DOUBLE(*VECTOR_COPIER(aires, 1)).m_la_valeur, 2.0e-4);
}

}  // namespace
}  // namespace kvo
