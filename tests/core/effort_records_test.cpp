/*
 * Checks the records that describe loadings: efforts, limit-state entries with their phases, and
 * the sets of loadings that are looked up by section and name. A set is stored with a key built
 * from both names, but two different pairs can give the same key, so the search has to compare the
 * section too. An effort points to a phase held by its own entry, and copying or assigning an
 * entry must move those pointers to the phases of the copy. Tensions belong to their effort and
 * are copied with it.
 */
#include "core/effort_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/cable_records.h"
#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

// Fills the key and the section name together, because the search by names needs both; a set
// holding only its key could not be told from another with the same key.
KVO_SOLLICITATIONS jeu(std::string_view section, std::string_view nom, std::string_view titre) {
  KVO_SOLLICITATIONS s;
  s.m_la_cle = cle_sollicitations(section, nom);
  s.m_le_nom_section = text::fixed(section, LONGUEUR_NOM);
  s.m_le_titre = text::fixed(titre, LONGUEUR_TITRE);
  return s;
}

TEST(EffortRecords, Defaults) {
  const KVO_EFFORT e;
  // Titles are 160 characters wide (3 + 157) and names 32 (3 + 29), padded with blanks, so
  // comparisons need the full width or a trimmed text.
  EXPECT_EQ(e.m_le_titre, "N_R" + std::string(157, ' '));
  EXPECT_EQ(e.m_le_type_effort, "N_R" + std::string(29, ' '));
  EXPECT_EQ(e.m_le_n, 0.0);
  EXPECT_EQ(e.m_le_my, 0.0);
  EXPECT_EQ(e.m_le_mz, 0.0);
  // A default effort has no tension vector yet: created() stays false until one is set up or
  // filled.
  EXPECT_FALSE(e.m_les_tensions.created());
  EXPECT_EQ(e.m_la_phase, nullptr);
  EXPECT_EQ(e.m_le_numero_phase, 2147483647);
  const KVO_EFFORTS_ETAT_LIMITE entree;
  EXPECT_EQ(entree.m_l_indicateur, 0);
  EXPECT_FALSE(entree.m_efforts_ponderes);
  EXPECT_FALSE(entree.m_les_phases.created());
  const KVO_SOLLICITATIONS s;
  EXPECT_EQ(s.m_la_cle, "N_R" + std::string(62, ' '));
  EXPECT_EQ(s.m_le_type_repere, 2147483647);
  EXPECT_TRUE(s.m_precontrainte_totale);
  EXPECT_TRUE(s.m_post_tension);
  EXPECT_FALSE(s.phasee);
  EXPECT_FALSE(s.m_l_option_libre_2);
  EXPECT_FALSE(s.m_ponderations_donnees);
  ASSERT_EQ(s.PONDERATION_GPQ12.size(), 330u);
  for (double p : s.PONDERATION_GPQ12) EXPECT_EQ(p, HUGE_NON_RENSEIGNE<double>);
}

TEST(EffortRecords, KeyOfASetOfLoadings) {
  struct Case {
    std::string section, nom, cle;
  } cases[] = {
      {"S1", "COMB", "S1_COMB"},
      {"S1      ", "COMB    ", "S1_COMB"},
      {"S1_C", "OMB", "S1_C_OMB"},
      {std::string(32, 'S'), std::string(32, 'C'), std::string(32, 'S') + "_" + std::string(32, 'C')},
  };
  for (const auto& c : cases) {
    const std::string cle = cle_sollicitations(c.section, c.nom);
    EXPECT_EQ(cle, text::fixed(c.cle, 65));
    EXPECT_EQ(text::length(cle), 65u);
  }
  EXPECT_NE(cle_sollicitations("S1", "COMB"), cle_sollicitations("S1_C", "OMB"));
}

TEST(EffortRecords, SetOfLoadingsByNames) {
  UEF_VECTOR sollicitations;
  VECTOR_CREER(sollicitations, "Sollicitations", KVO_SOLLICITATIONS{});
  VECTOR_AJOUTER(sollicitations, jeu("S1_C", "OMB", "premier"));
  VECTOR_AJOUTER(sollicitations, jeu("S1", "COMB", "second"));
  VECTOR_AJOUTER(sollicitations, jeu("S2", "COMB", "troisieme"));

  KVO_SOLLICITATIONS* trouve = GET_PT_NOM_SOLLICITATIONS(sollicitations, "S1", "COMB");
  ASSERT_NE(trouve, nullptr);
  EXPECT_EQ(text::trim_right(trouve->m_le_titre), "second");
  // The search returns the address of the stored set, so a change made through it changes the
  // vector's content.
  EXPECT_EQ(trouve, sollicitations.element(2));  // the stored set itself
  // This search does leave marks: it passes set 1, stops at set 2 and never reaches set 3. Code
  // that relies on M_POINTE must allow for it.
  EXPECT_TRUE(sollicitations.element(1)->M_POINTE);  // visited sets stay pointed
  EXPECT_TRUE(sollicitations.element(2)->M_POINTE);
  EXPECT_FALSE(sollicitations.element(3)->M_POINTE);

  EXPECT_EQ(GET_PT_NOM_SOLLICITATIONS(sollicitations, "S3", "COMB"), nullptr);
  // Names are compared with their case: "comb" does not find "COMB".
  EXPECT_EQ(GET_PT_NOM_SOLLICITATIONS(sollicitations, "S1", "comb"), nullptr);
  UEF_VECTOR vide;
  EXPECT_EQ(GET_PT_NOM_SOLLICITATIONS(vide, "S1", "COMB"), nullptr);
}

// Sections POU_T and POU with sets C1 and T_C1 share the key POU_T_C1: the
// section name keeps them apart, in either order of declaration.
TEST(EffortRecords, SetsWithTheSameKeyAreFoundByTheirSection) {
  UEF_VECTOR sollicitations;
  VECTOR_AJOUTER(sollicitations, jeu("POU_T", "C1", "premier"));
  VECTOR_AJOUTER(sollicitations, jeu("POU", "T_C1", "second"));
  ASSERT_EQ(cle_sollicitations("POU_T", "C1"), cle_sollicitations("POU", "T_C1"));
  KVO_SOLLICITATIONS* premier = GET_PT_NOM_SOLLICITATIONS(sollicitations, "POU_T", "C1");
  KVO_SOLLICITATIONS* second = GET_PT_NOM_SOLLICITATIONS(sollicitations, "POU", "T_C1");
  ASSERT_NE(premier, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(text::trim_right(premier->m_le_titre), "premier");
  EXPECT_EQ(text::trim_right(second->m_le_titre), "second");
  // Each name exists in the vector, but not as a pair: a section from one set and a name from the
  // other must find nothing.
  EXPECT_EQ(GET_PT_NOM_SOLLICITATIONS(sollicitations, "POU_T", "T_C1"), nullptr);
}

// An entry with two phases and three efforts, the last two in phase 2.
KVO_EFFORTS_ETAT_LIMITE entree_phasee() {
  KVO_EFFORTS_ETAT_LIMITE entree;
  entree.m_le_label_etat_limite = text::fixed("ELU_DURABLE", LONGUEUR_NOM);
  for (const char* titre : {"Phase 1", "Phase 2"}) {
    KVO_PHASE phase;
    phase.m_le_titre = text::fixed(titre, LONGUEUR_TITRE);
    VECTOR_AJOUTER(entree.m_les_phases, phase);
  }
  for (std::int32_t i = 1; i <= 3; ++i) {
    KVO_EFFORT effort;
    effort.m_le_n = 0.1 * i;
    effort.m_le_numero_phase = i == 1 ? 1 : 2;
    // The pointer aims into this entry's own phase vector, which is why the phases are added
    // before the efforts. The phase number is kept beside it and names the same phase by position.
    effort.m_la_phase = &KVO_PT_PHASE(VECTOR_POINTER(entree.m_les_phases, effort.m_le_numero_phase));
    VECTOR_AJOUTER(entree.m_les_efforts, effort);
  }
  return entree;
}

TEST(EffortRecords, ACopiedEntryKeepsItsEffortsOnItsOwnPhases) {
  // Held by a pointer so that the source can be destroyed while its copy in the vector lives on.
  auto source = std::make_unique<KVO_EFFORTS_ETAT_LIMITE>(entree_phasee());
  UEF_VECTOR entrees;
  VECTOR_AJOUTER(entrees, *source);
  source.reset();  // the copy must not refer to the released phases

  KVO_EFFORTS_ETAT_LIMITE& stockee = KVO_PT_EFFORTS_ETAT_LIMITE(VECTOR_POINTER(entrees, 1));
  for (std::int32_t i = 1; i <= 3; ++i) {
    const KVO_EFFORT& effort = KVO_PT_EFFORT(VECTOR_POINTER(stockee.m_les_efforts, i));
    // Comparing addresses is what proves the relinking: equal titles alone would also be found
    // through a pointer to another entry's phase.
    ASSERT_EQ(effort.m_la_phase, stockee.m_les_phases.element(effort.m_le_numero_phase));
    EXPECT_EQ(text::trim_right(effort.m_la_phase->m_le_titre), i == 1 ? "Phase 1" : "Phase 2");
  }

  // Assignment too, over an entry holding other phases.
  KVO_EFFORTS_ETAT_LIMITE cible = entree_phasee();
  // The target already has phases and efforts of its own; after the assignment its efforts must
  // follow the phases it holds now, neither its former ones nor those of stockee.
  cible = stockee;
  const KVO_EFFORT& effort = static_cast<const KVO_EFFORT&>(*cible.m_les_efforts.element(3));
  EXPECT_EQ(effort.m_la_phase, cible.m_les_phases.element(2));
}

TEST(EffortRecords, EffortTensionsAreOwnedByTheEffort) {
  KVO_EFFORT effort;
  effort.m_le_type_effort = text::fixed("GP", LONGUEUR_NOM);
  VECTOR_CREER(effort.m_les_tensions, "m_les_tensions_1", KVO_TENSION{});
  KVO_TENSION t;
  t.m_la_tension = 1300.0;
  VECTOR_AJOUTER(effort.m_les_tensions, t);
  UEF_VECTOR efforts;
  VECTOR_AJOUTER(efforts, effort);
  KVO_EFFORT& stocke = KVO_PT_EFFORT(VECTOR_POINTER(efforts, 1));
  // Changing the stored effort's tension to 1000.0 must leave the original at 1300.0, which shows
  // that the two efforts do not share a vector.
  KVO_PT_TENSION(VECTOR_POINTER(stocke.m_les_tensions, 1)).m_la_tension = 1000.0;
  EXPECT_EQ(KVO_CP_TENSION(*VECTOR_COPIER(effort.m_les_tensions, 1)).m_la_tension, 1300.0);
  EXPECT_EQ(stocke.m_les_tensions.name(), "m_les_tensions_1");
}

}  // namespace
}  // namespace kvo
