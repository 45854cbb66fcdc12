// The note entry of a concrete: the material's title and bullets, each
// situation's bullets, and the titles and laws of its limit states.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text.h"
#include "materials/concrete_listing.h"
#include "materials/concrete_test_support.h"
#include "materials/law_listing.h"
#include "materials/materials_context.h"
#include "materials/material_tables.h"
#include "materials/note_support.h"
#include "protocol/protocol_context.h"
#include "report/note_writer.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// A number as the listing writes it: its text in a 15-character field.
std::string n15(const std::string& texte) { return text::fixed(texte, 15); }

// The concrete of the data, read as material 1.
class ConcreteListing : public ::testing::Test {
 protected:
  // Resetting first clears the global state an earlier test left, so that the concrete becomes
  // material 1. The closing FIN_ is added here, and tests pass only their MATE block.
  void lire(const std::string& donnees) {
    reset_all();
    run_ = std::make_unique<MaterialsRun>(donnees + "FIN_\n");
    ASSERT_FALSE(run_->blocks()) << run_->console();
  }
  // Held for the whole test because the captured error file is read after the listing has been
  // written. Null until lire is called.
  std::unique_ptr<MaterialsRun> run_;
};

TEST(MaterialTables, TextsAndCodesOutsideTheTables) {
  // Texts are padded to a fixed width, 12 for sections and 18 for laws, and an unknown code must
  // give the same number of blanks.
  EXPECT_EQ(texte_zone_section(1), "NORMALE     ");
  EXPECT_EQ(texte_zone_section(3), "CAISSON     ");
  EXPECT_EQ(texte_type_loi(4), "PLASTIQUE PARFAITE");
  EXPECT_EQ(texte_type_loi(5), "LINEAIRE EQUIVALE.");
  // 0 and 4 sit just outside the section codes 1 to 3, as 0 and 6 do for the law codes 1 to 5; the
  // negative and the largest values check that a far code does not index the table.
  for (const std::int32_t code : {0, 4, -1, 2147483647})
    EXPECT_EQ(texte_zone_section(code), std::string(12, ' '));
  for (const std::int32_t code : {0, 6, -3, 2147483647})
    EXPECT_EQ(texte_type_loi(code), std::string(18, ' '));
}

TEST_F(ConcreteListing, MaterialTitleAndBullets) {
  lire(kBetonC30);
  const KVO_MATERIAU_BETON_EC& b = materiau_beton("B30");
  const std::string titre = titre_materiau_beton(b);
  EXPECT_EQ(titre,
            "Materiau : B30" + std::string(29, ' ') + " - " + text::fixed("Beton C30/37", 80));
  // 11 characters of label, 32 for the name, 3 for the dash and 80 for the title make 126.
  EXPECT_EQ(titre.size(), 126u);
  EXPECT_EQ(puces_materiau_beton(b), (std::vector<std::string>{
                                         "Fck          : " + n15("30.000"),
                                         "Type Section : NORMALE     ",
                                         "Ciment       : Normal",
                                         "Beton        : Normal",
                                         "% Humidite   : " + n15("70.000"),
                                         "rayon moyen  : " + n15("0.25000"),
                                         "Classe       : X0",
                                         "Precontraint : non",
                                         "Fat. sim. tra: oui",
                                         "Fat. sim. com: oui",
                                     }));
}

TEST_F(ConcreteListing, MaterialOptionsAndCodesOutsideTheirLists) {
  lire("MATE BETO B TITR 'x' FCK 40 PREC OUI CIME S SECT CAIS EXPO XS1 FIN_MATE\n");
  // A copy, so that the codes set below stay out of the material the store holds.
  KVO_MATERIAU_BETON_EC b = materiau_beton("B");
  std::vector<std::string> puces = puces_materiau_beton(b);
  EXPECT_EQ(puces[1], "Type Section : CAISSON     ");
  EXPECT_EQ(puces[2], "Ciment       : S");
  EXPECT_EQ(puces[6], "Classe       : XS1");
  EXPECT_EQ(puces[7], "Precontraint : oui");
  b.type_ciment = 4;
  b.type_beton = 0;
  b.classe_exposition = 16;
  b.categorie_zone_section = 7;
  puces = puces_materiau_beton(b);
  // An unknown section code keeps its bullet with a blank text, whereas unknown cement, concrete
  // and exposure codes drop theirs: 10 - 3 = 7 bullets, and the humidity moves up from index 4 to
  // 2.
  EXPECT_EQ(puces.size(), 7u);
  EXPECT_EQ(puces[1], "Type Section : " + std::string(12, ' '));
  EXPECT_EQ(puces[2], "% Humidite   : " + n15("70.000"));
  // 15 is the last exposure class with a text and 16 the first without.
  b.classe_exposition = 15;
  const std::vector<std::string> avec_xf4 = puces_materiau_beton(b);
  EXPECT_NE(std::find(avec_xf4.begin(), avec_xf4.end(), "Classe       : XF4"), avec_xf4.end());
}

// The position of the bullet in the list, or the list's size.
std::size_t rang(const std::vector<std::string>& puces, const std::string& puce) {
  // Since a missing bullet gives the size, callers test for a result below the size, which reads
  // as: the bullet is there.
  return static_cast<std::size_t>(std::find(puces.begin(), puces.end(), puce) - puces.begin());
}

TEST_F(ConcreteListing, SituationsInTheirOrderWithTheirValues) {
  lire(kBetonC30);
  KVO_MATERIAU_BETON_EC& b = materiau_beton("B30");
  std::vector<std::string> titres;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(b.m_les_situations); ++i)
    titres.push_back(
        titre_situation_beton(KVO_PT_SITUATION_BETON_EC(VECTOR_POINTER(b.m_les_situations, i))));
  EXPECT_EQ(titres, (std::vector<std::string>{
                        text::fixed("Situation : EXPLOITATION_SERVICE", 44),
                        text::fixed("Situation : EXPLOITATION_INFINIE", 44),
                        text::fixed("Situation : CONSTRUCTION", 44),
                        text::fixed("Situation : SEISME", 44),
                        text::fixed("Situation : ACCIDENT", 44),
                    }));

  const std::vector<std::string> service =
      puces_situation_beton(situation_beton("B30", "EXPLOITATION_SERVICE"));
  // An ASSERT, since the fixed indexes below would read past the end of a shorter list.
  ASSERT_EQ(service.size(), 24u);
  EXPECT_EQ(service[0], "Type loi ELS            : LINEAIRE          ");
  EXPECT_EQ(service[1], "Type loi ELU            : PARABOLE          ");
  EXPECT_EQ(service[2], "Age_Chargement_Q        : " + n15("28.000"));
  EXPECT_EQ(service[5], "Ponderation_lois_CT_LT  : " + n15("0.25000"));
  EXPECT_EQ(service[6], "Coeff_sigma_max_ELS_CAR : " + n15("0.60000"));
  // A value not given is written as words in the same 15-character field, and the bullet is kept.
  EXPECT_EQ(service[7], "Coeff_sigma_min_ELS_CAR : " + n15("Non renseigne"));
  EXPECT_EQ(service[8], "Coeff_equivalence       : " + n15("6.0908"));
  for (const std::string& puce : {
           "Coeff_sigma_max_ELS_QP  : " + n15("0.45000"),
           "Coefficient_partiel_ELU : " + n15("1.5000"),
           "Deformation_ELU_rupture : " + n15("0.35000E-02"),
           "Deformation_ELS_pic     : " + n15("Non renseigne"),
           "Module Ecm(t)           : " + n15("32837."),
           "Coefficient fluage Phi  : " + n15("0.0000"),
           "Deformation_ELU_pic_t   : " + n15("0.20000E-02"),
       })
    EXPECT_LT(rang(service, puce), service.size()) << puce;
  EXPECT_EQ(service.back(), "Deformation_ELU_pic_t   : " + n15("0.20000E-02"));

  const std::vector<std::string> infinie =
      puces_situation_beton(situation_beton("B30", "EXPLOITATION_INFINIE"));
  // The modulus listed is the aged one without creep, 35394, while the coefficient comes from the
  // weighted modulus: 200000 / 17851.31 = 11.204. The peak strain is the stretched one, 0.002 x
  // 1.982713.
  for (const std::string& puce : {
           "Age_Chargement_Q        : " + n15("Non renseigne"),
           "Coeff_equivalence       : " + n15("11.204"),
           "Module Ecm(t)           : " + n15("35394."),
           "Coefficient fluage Phi  : " + n15("1.8982"),
           "Deformation_ELU_pic_t   : " + n15("0.39654E-02"),
       })
    EXPECT_LT(rang(infinie, puce), infinie.size()) << puce;
}

TEST_F(ConcreteListing, PrestressedConcreteShowsTheCoatingZoneCoefficients) {
  lire("MATE BETO BP TITR 'x' FCK 40 PREC OUI FIN_MATE\n");
  const std::vector<std::string> puces =
      puces_situation_beton(situation_beton("BP", "EXPLOITATION_SERVICE"));
  // Three more bullets than the 24 of the concrete without prestress, one for each combination
  // CAR, FRE and QP. The equivalence coefficient keeps index 8, ahead of the first of them.
  ASSERT_EQ(puces.size(), 27u);
  EXPECT_TRUE(puces[9].starts_with("C_sigma_min_ELS_ENR_CAR : ")) << puces[9];
  EXPECT_TRUE(puces[8].starts_with("Coeff_equivalence       : "));
  EXPECT_TRUE(puces[12].starts_with("C_sigma_min_ELS_ENR_FRE : ")) << puces[12];
  EXPECT_TRUE(puces[15].starts_with("C_sigma_min_ELS_ENR_QP  : ")) << puces[15];
}

TEST_F(ConcreteListing, EquivalentLinearLawType) {
  lire(kBetonC30);
  KVO_SITUATION_BETON_EC s = situation_beton("B30", "CONSTRUCTION");
  s.type_loi_els = LOI_TYPE_LINEAIRE_EQUIVALENT;
  s.type_loi_elu = 0;
  const std::vector<std::string> puces = puces_situation_beton(s);
  EXPECT_EQ(puces[0], "Type loi ELS            : LINEAIRE EQUIVALE.");
  EXPECT_EQ(puces[1], "Type loi ELU            : " + std::string(18, ' '));
}

// The listing written into notes in memory, with the drawings in a folder
// of the test.
class ConcreteListingNote : public ConcreteListing {
 protected:
  void SetUp() override {
    // The test's name in the path keeps the tests of this fixture out of each other's folders.
    dossier_ = std::filesystem::temp_directory_path() /
               (std::string("kvo_listing_") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // What an interrupted run left behind would make the tests that expect an empty drawing folder
    // fail.
    std::filesystem::remove_all(dossier_);
    std::filesystem::create_directories(dossier_ / "Svg_etude");
  }
  void TearDown() override {
    reset_note_writer();
    std::filesystem::remove_all(dossier_);
  }
  // Opens the notes in memory after the block was read.
  void notes() {
    // n ends with this method while its pointers are kept, so the channels have to be owned
    // elsewhere; the fixture does not free them.
    const NotesEnMemoire n = ouvrir_notes(dossier_ / "Svg_etude");
    txt_ = n.txt;
    html_ = n.html;
  }
  std::filesystem::path dossier_;
  StringChannel* txt_ = nullptr;
  StringChannel* html_ = nullptr;
};

TEST_F(ConcreteListingNote, LimitStateTitlesAndLawDrawings) {
  lire(kBetonC30);
  notes();
  materiau_beton("B30").EDITER();
  const std::string& txt = txt_->text();
  const std::string& html = html_->text();
  // No title for the mechanical pseudo limit states.
  EXPECT_EQ(txt.find("MECA"), std::string::npos);
  EXPECT_NE(txt.find("Etat limite : ELU_DURABLE"), std::string::npos);
  EXPECT_NE(txt.find("type de trou : EMCOMBREMENT"), std::string::npos);
  // The parabola written out as a polynomial: 20 x (1 - (1 - x / 0.002)^2) = 20000 x - 5e6 x^2,
  // which gives 15 at x = 0.001.
  EXPECT_NE(txt.find("Deformation     :0.0000 - Loi : 0.0000 +20000.x  +-0.50000E+07x2"),
            std::string::npos);
  // The law bullets come before the line break and the drawing of the law.
  const std::size_t loi = html.find("Contrainte max :20.000");
  const std::size_t objet = html.find("Svg_etude/Loi_11010.svg");
  ASSERT_NE(loi, std::string::npos);
  ASSERT_NE(objet, std::string::npos);
  EXPECT_LT(loi, html.find("<br>", loi));
  EXPECT_LT(html.find("<br>", loi), objet);
  // The file name joins the material number and the state number: 1 and 1010, then 1 and 4011.
  // State 1001 belongs to the service situation but has no drawing.
  EXPECT_TRUE(std::filesystem::exists(dossier_ / "Svg_etude" / "Loi_11010.svg"));
  EXPECT_TRUE(std::filesystem::exists(dossier_ / "Svg_etude" / "Loi_14011.svg"));
  EXPECT_FALSE(std::filesystem::exists(dossier_ / "Svg_etude" / "Loi_11001.svg"));
}

TEST_F(ConcreteListingNote, DrawingFolderGoneIsACommandErrorAndTheListingGoesOn) {
  lire(kBetonC30);
  notes();
  // Removed only after the notes are open, so that the failure comes from opening the drawing and
  // not from the notes.
  std::filesystem::remove_all(dossier_ / "Svg_etude");
  KVO_EDITER_LOI_ETAT_LIMITE(1, 1010);
  const std::string chemin = (dossier_ / "Svg_etude").string() + "/Loi_11010.svg";
  EXPECT_TRUE(contient_ligne(run_->error_file(), "      - Impossible d ouvrir le fichier de dessin : " + chemin))
      << run_->error_file();
  // The error is recorded and reported rather than stopping the run: the text note still gets the
  // law, and the HTML gets no reference to a drawing that does not exist.
  EXPECT_TRUE(materials().erreur_edition);
  EXPECT_NE(txt_->text().find("Contrainte max :20.000"), std::string::npos);
  EXPECT_EQ(html_->text().find("Loi_11010.svg"), std::string::npos);
  EXPECT_FALSE(units().is_open(UNIT_DRAWING));
}

// A pair without law is no law a material made: its first read reports the
// engine's status and stops the run before anything is written.
TEST_F(ConcreteListingNote, PairWithoutLawWritesNothingAndStops) {
  // No material is read here, so run_ stays null and the store holds no law for the pair; a
  // separate capture collects the output.
  reset_all();
  CapturedRun capture;
  notes();
  EXPECT_RUN_STOP(KVO_EDITER_LOI_ETAT_LIMITE(9, 1010), EXIT_ABNORMAL);
  for (const std::string& sortie : {capture.console(), capture.error_file()}) {
    EXPECT_TRUE(contient_ligne(sortie, " Erreur dans Procedure :SC2_LIRE_TYPE_TROU")) << sortie;
    EXPECT_TRUE(contient_ligne(sortie, " Erreur : ERR_NON_LOI")) << sortie;
  }
  EXPECT_EQ(txt_->text(), "");
  EXPECT_EQ(html_->text(), "");
  EXPECT_TRUE(std::filesystem::is_empty(dossier_ / "Svg_etude"));
}

TEST_F(ConcreteListingNote, ConcreteWithoutSituations) {
  lire(kBetonC30);
  KVO_MATERIAU_BETON_EC seul;
  // Built by hand and not from data, so it has a name and a strength but no situation; EDITER must
  // then end after the title and the bullets, without a drawing.
  seul.SET_NOM_MATERIAU("SEUL");
  seul.SET_FCK(25.0);
  notes();
  seul.EDITER();
  EXPECT_NE(txt_->text().find("Materiau : SEUL"), std::string::npos);
  EXPECT_NE(txt_->text().find("Fat. sim. com: oui"), std::string::npos);
  EXPECT_EQ(txt_->text().find("Situation : "), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(dossier_ / "Svg_etude"));
}

}  // namespace
}  // namespace kvo::testing
