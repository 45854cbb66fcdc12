// The MATE block and EDIT MATE through the block table, with the test kinds.
#include "materials/material_registry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "core/stop.h"
#include "core/text.h"
#include "materials/material_lookups.h"
#include "materials/materials_context.h"
#include "materials/materials_test_support.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// Fetched through `materials()` at each use and never kept, because several tests call
// `reset_all()` between two runs.
const UEF_VECTOR& registre() { return materials().MOD_LES_MATERIAUX; }

// The console's lines from the first command error on (the reader's echo of
// the data line comes before).
std::vector<std::string> erreurs_material_registry(const std::string& console) {
  std::vector<std::string> l = lignes(console);
  // The header is matched exactly, its trailing blank included. Without an error the index reaches
  // the end and the result is empty, which cannot equal an expected list of messages.
  std::size_t i = 0;
  while (i < l.size() && l[i] != " Erreur de commande : ") ++i;
  return {l.begin() + static_cast<std::ptrdiff_t>(i), l.end()};
}

// Positions count from 1. The element is dereferenced at once, so the position must lie within the
// vector's count; tests assert that count first where a wrong one would make the access invalid.
KVO_MATERIAU& materiau_material_registry(std::int32_t position) {
  return KVO_PT_MATERIAU(*materials().MOD_LES_MATERIAUX.element(position));
}

// MATERIAU and ESSAI are accepted like MATE and ESSA because these words are compared on four
// letters. FIN_MATERIAU likewise closes a block whose expected end word is FIN_MATE.
TEST(MaterialRegistry, BlocksAreNumberedInOrderAndListedInThatOrder) {
  MaterialsRun run(
      "MATE ESSA B1 FIN_MATE\n"
      "MATERIAU ESSB ACIER FIN_MATERIAU\n"
      "MATE ESSAI C3 SITU 2 FIN_MATE\n"
      "EDIT MATE TOUS\n"
      "FIN_\n");
  EXPECT_FALSE(run.blocks()) << run.console();
  ASSERT_EQ(VECTOR_NOMBRE(registre()), 3);
  EXPECT_EQ(registre().name(), "Kvo_Mod_Les_materiaux");
  EXPECT_TRUE(registre().heterogeneous());
  const std::vector<std::string> noms = {"B1", "ACIER", "C3"};
  const std::vector<std::int32_t> codes = {MATERIAU_GENERIQUE, ACIER_CHARPENTE, MATERIAU_GENERIQUE};
  for (std::int32_t i = 1; i <= 3; ++i) {
    const KVO_MATERIAU& m = materiau_material_registry(i);
    // Stored names are padded to 32 characters, so the expected one is padded before comparing.
    EXPECT_EQ(m.GET_NOM_MATERIAU(), text::fixed(noms[static_cast<std::size_t>(i - 1)], 32));
    EXPECT_EQ(m.GET_NUMERO_MATERIAU_SC2(), i);
    EXPECT_EQ(m.GET_TYPE_MATERIAU(), codes[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(m.GET_TITRE_MATERIAU(), text::fixed("N_R", 80));
    EXPECT_EQ(m.GET_CATEGORIE_ZONE_SECTION(), 1);
  }
  // The listing records trimmed names, which is why they compare equal to the unpadded ones. TOUS
  // runs through the registry in the order of registration.
  EXPECT_EQ(listed_names(), noms);
  // The situation read by the kind carries the material's number.
  EXPECT_EQ(
      materiau_material_registry(3).GET_PT_SITUATION_MATERIAU("EXPLOITATION_INFINIE")->GET_NUMERO_MATERIAU_SC2(), 3);
}

TEST(MaterialRegistry, SituationVectorIsNamedAfterThePaddedName) {
  MaterialsRun run("MATE ESSA B1 FIN_MATE FIN_");
  EXPECT_FALSE(run.blocks());
  const UEF_VECTOR& situations = materiau_material_registry(1).m_les_situations;
  EXPECT_TRUE(situations.created());
  // The vector's name keeps the blanks of the padded material name: 2 letters and 30 blanks, then
  // the 17 characters of the suffix, 49 in all.
  EXPECT_EQ(situations.name(), "B1" + std::string(30, ' ') + "_m_les_situations");
  EXPECT_EQ(situations.name().size(), 49u);
  EXPECT_EQ(VECTOR_NOMBRE(situations), 0);
  EXPECT_FALSE(situations.heterogeneous());
  // The vector has a model although it holds no situation yet. The model comes from the kind and
  // fixes which situation type may be appended.
  ASSERT_NE(situations.model(), nullptr);
  const UEF_VECTOR_ELEMENT& modele = *situations.model();
  // `typeid` on a reference to a polymorphic object gives its dynamic type, so this checks the
  // kind's concrete situation and not the base class.
  EXPECT_EQ(typeid(modele), typeid(TestSituation));
}

TEST(MaterialRegistry, NameTakenAlreadyIsRefused) {
  const std::string b32 = std::string(32, 'B');
  struct Cas {
    std::string donnees;
    std::string nom;  // the name in the message, 32 characters
  };
  const std::vector<Cas> cas = {
      {"MATE ESSA B1 FIN_MATE MATE ESSA B1 FIN_MATE", "B1"},
      // Names of the full 32 characters.
      {"MATE ESSA " + b32 + " FIN_MATE MATE ESSA " + b32 + " FIN_MATE", b32},
      // A name is taken whatever the kind of the material that has it.
      {"MATE ESSA B1 FIN_MATE MATE ESSB B1 FIN_MATE", "B1"},
  };
  for (const Cas& c : cas) {
    // The reset comes before the new run, because building a `MaterialsRun` adds the test kinds to
    // the shared context, and the B1 of the previous case would still be registered.
    reset_all();
    MaterialsRun run(c.donnees + " FIN_");
    EXPECT_TRUE(run.blocks()) << c.donnees;
    const std::string message = " Materiau deja defini : " + text::fixed(c.nom, 32);
    // The text before the name has 24 characters and the name is padded to 32, hence 56 even for a
    // short name such as B1.
    EXPECT_EQ(message.size(), 56u);
    const std::vector<std::string> attendu = {" Erreur de commande : ", "      - " + message};
    EXPECT_EQ(erreurs_material_registry(run.console()), attendu) << c.donnees;
    // The first material stays and the refused one leaves no entry behind.
    EXPECT_EQ(VECTOR_NOMBRE(registre()), 1);
  }
}

TEST(MaterialRegistry, KindWordIsComparedOnFourLetters) {
  struct Cas {
    std::string mot;
    // "BET" becomes "BET " with a blank, and "XYZWV" loses its fifth letter.
    std::string dans_message;  // the word as the message shows it
  };
  // Words that name no kind, short or long: compared and shown on 4 letters.
  const std::vector<Cas> cas = {{"BET", "BET "},  {"ESS", "ESS "},
                                {"XYZW", "XYZW"}, {"XYZWV", "XYZW"}};
  // "ESS" is the telling case: padded to "ESS " it differs from ESSA, so a shortened kind word is
  // not accepted as a prefix.
  for (const Cas& c : cas) {
    reset_all();
    MaterialsRun run("MATE " + c.mot + " 12 FIN_MATE FIN_");
    EXPECT_TRUE(run.blocks()) << c.mot;
    // The name is not read: the number after the word is never reported.
    const std::vector<std::string> attendu = {
        " Erreur de commande : ",
        "      -  Mot clef  " + c.dans_message + " incorrect dans ce contexte"};
    // The whole list is compared, so a second message after the first one would fail the test.
    EXPECT_EQ(erreurs_material_registry(run.console()), attendu) << c.mot;
    // The first block created the registry even so.
    EXPECT_TRUE(registre().created());
    // The registry exists but holds nothing: it is created before the kind word is judged, and a
    // material is added only once its kind is known.
    EXPECT_EQ(VECTOR_NOMBRE(registre()), 0);
  }
}

// The number is refused by the typed read itself. The search for a kind is never reached, hence no
// "Mot clef" message, yet the registry has already been created.
TEST(MaterialRegistry, KindWordMustBeAName) {
  MaterialsRun run("MATE 12 B1 FIN_MATE FIN_");
  EXPECT_TRUE(run.blocks());
  EXPECT_NE(run.console().find("     - TERME LU INCORRECT : AUTRE QUE NOM"), std::string::npos)
      << run.console();
  EXPECT_EQ(run.console().find("Mot clef"), std::string::npos);
  EXPECT_TRUE(registre().created());
  EXPECT_EQ(VECTOR_NOMBRE(registre()), 0);
}

// A quoted text is not a name, even when its content would make a valid one.
TEST(MaterialRegistry, MaterialNameMustBeAName) {
  MaterialsRun run("MATE ESSA 'B1' FIN_MATE FIN_");
  EXPECT_TRUE(run.blocks());
  EXPECT_NE(run.console().find("     - TERME LU INCORRECT : NOM TROP LONG OU AUTRE TERME"), std::string::npos)
      << run.console();
  EXPECT_EQ(VECTOR_NOMBRE(registre()), 0);
}

TEST(MaterialRegistry, ALongNameIsRefusedByMateAndByEdit) {
  // Cut to 32 letters, the second name would be the first one's material.
  const std::string nom32 = std::string(32, 'L');
  // The first 32 letters are those of the other name, so the two names differ only in the letter a
  // cut would lose.
  const std::string nom33 = nom32 + "M";
  {
    MaterialsRun run("MATE ESSA " + nom32 + " FIN_MATE MATE ESSA " + nom33 + " FIN_MATE FIN_");
    EXPECT_TRUE(run.blocks());
    EXPECT_NE(run.console().find("     - TERME LU INCORRECT : NOM TROP LONG OU AUTRE TERME"), std::string::npos)
        << run.console();
    // The length must be refused before the search for duplicates; a name cut first would be
    // reported here as already defined.
    EXPECT_EQ(run.console().find("Materiau deja defini"), std::string::npos) << run.console();
    ASSERT_EQ(VECTOR_NOMBRE(registre()), 1);
    EXPECT_EQ(materiau_material_registry(1).GET_NOM_MATERIAU(), nom32);
  }
  // The first run is closed by its own scope before the context is reset and the second reader is
  // built.
  reset_all();
  MaterialsRun run("MATE ESSA " + nom32 + " FIN_MATE EDIT MATE " + nom33 + " FIN_");
  EXPECT_TRUE(run.blocks());
  EXPECT_NE(run.console().find("     - TERME LU INCORRECT : NOM TROP LONG OU AUTRE TERME"),
            std::string::npos)
      << run.console();
  EXPECT_TRUE(listed_names().empty());
}

TEST(MaterialRegistry, EditOfOneMaterial) {
  MaterialsRun run("MATE ESSA B1 FIN_MATE MATE ESSA B2 FIN_MATE EDIT MATE B2 EDIT MATE B1 FIN_");
  EXPECT_FALSE(run.blocks()) << run.console();
  // The order is that of the EDIT commands, not that of registration.
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"B2", "B1"}));
}

TEST(MaterialRegistry, EditOfAllBeforeAnyMaterialWritesNothing) {
  // TOUSSAINT agrees with TOUS on four letters and so means all materials. Taken as a material's
  // name, it would raise the undefined material error.
  MaterialsRun run("EDIT MATE TOUS EDIT MATE TOUSSAINT FIN_");
  EXPECT_FALSE(run.blocks());
  EXPECT_EQ(run.console().find("Erreur"), std::string::npos) << run.console();
  EXPECT_TRUE(listed_names().empty());
  // Unlike MATE, EDIT does not create the registry.
  EXPECT_FALSE(registre().created());
}

TEST(MaterialRegistry, EditOfAnUndefinedMaterialIsACommandError) {
  // The message must be the same whether the registry was never created or exists without B9.
  for (const std::string avant : {"", "MATE ESSA B1 FIN_MATE "}) {
    reset_all();
    MaterialsRun run(avant + "EDIT MATE B9 EDIT MATE B1 FIN_");
    EXPECT_TRUE(run.blocks());
    const std::string message = " Materiau non defini : " + text::fixed("B9", 32);
    // 23 characters of text and the name padded to 32 make 55.
    EXPECT_EQ(message.size(), 55u);
    const std::vector<std::string> attendu = {" Erreur de commande : ", "      - " + message};
    EXPECT_EQ(erreurs_material_registry(run.console()), attendu);
    EXPECT_TRUE(listed_names().empty()) << "the loop ends at the error";
  }
}

TEST(MaterialRegistry, AKindThatFailsKeepsItsMaterialRegistered) {
  // The second SITU 3 is appended first and checked afterwards, so the repeat is found with both
  // situations already stored. That is why the count below is 2 and not 1.
  MaterialsRun run("MATE ESSA B1 SITU 3 SITU 3 FIN_MATE FIN_");
  EXPECT_TRUE(run.blocks());
  EXPECT_TRUE(
      contient_ligne(run.console(), "      - Repetition de la situation de projetCONSTRUCTION"))
      << run.console();
  ASSERT_EQ(VECTOR_NOMBRE(registre()), 1);
  EXPECT_EQ(materiau_material_registry(1).GET_NUMERO_MATERIAU_SC2(), 1);
  EXPECT_EQ(VECTOR_NOMBRE(materiau_material_registry(1).m_les_situations), 2);
}

TEST(MaterialRegistry, AWrongEndWordStopsTheRun) {
  // FIN_SECT shares the four letters FIN_, so the kind leaves its reading loop; the check of the
  // full end word then stops the run instead of raising the error flag.
  MaterialsRun run("MATE ESSA B1 FIN_SECT FIN_");
  EXPECT_RUN_STOP(run.blocks(), EXIT_STOP_CODE_1);
  EXPECT_TRUE(contient_ligne(run.console(),
                             "      - FIN_SECTIncorrect dans ce contexte - Attendu : FIN_MATE"))
      << run.console();
}

}  // namespace
}  // namespace kvo::testing

namespace kvo::testing {
namespace {

TEST(MaterialRegistry, ThousandsOfMaterialsFoundByName) {
  std::string donnees;
  for (int i = 1; i <= 3000; ++i) donnees += "MATE ESSA M" + std::to_string(i) + " FIN_MATE\n";
  // The repeated name lies in the middle of the registry, so neither the first nor the last entry
  // alone can reveal it.
  MaterialsRun run(donnees + "MATE ESSA M1500 FIN_MATE\nFIN_\n");
  EXPECT_TRUE(run.blocks());
  EXPECT_NE(run.console().find(" Materiau deja defini : M1500"), std::string::npos) << run.console();
  // 3000 and not 3001: the repeated M1500 was not added.
  ASSERT_EQ(VECTOR_NOMBRE(registre()), 3000);
  for (const int i : {1, 1500, 3000}) {
    const std::string nom = "M" + std::to_string(i);
    EXPECT_EQ(KVO_GET_MATERIAU_NUMERO_SC2(nom), i) << nom;
    // The address shows that the name leads to the element at its own position; trailing blanks in
    // the name asked for do not count.
    EXPECT_EQ(materiau_du_registre(nom + "  "), &materiau_material_registry(i)) << nom;
  }
  // M3001 is one past the last name given, and "m1" differs from M1 by case only. Both answer null
  // without stopping.
  EXPECT_EQ(materiau_du_registre("M3001"), nullptr);
  EXPECT_EQ(materiau_du_registre("m1"), nullptr);
}

}  // namespace
}  // namespace kvo::testing
