// The opening of a drawing file: the name asked of the run's register, the
// frame set on the drawing unit, the command error of a file that cannot be
// written, and the page rule of the drawings of a section.
#include "report/drawing_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/channel.h"
#include "report/drawing_files.h"
#include "report/svg_document.h"
#include "report/svg_state.h"
#include "report/svg_support.h"
#include "support/capture.h"

namespace kvo {
namespace {

TEST(DrawingPage, SizesFollowTheExtent) {
  struct Cas {
    const char* nom;
    double dy, dz;
    std::array<std::int32_t, 2> normale, objet, large;
  };
  const std::vector<Cas> cas = {
      // Square: 800 x 800, 1000 x 1000, 1800 x 1800 held to 900 x 900.
      {"square", 1.0, 1.0, {800, 800}, {1000, 1000}, {900, 900}},
      // Ten times wider than high: the ratio 0.1 is raised to 0.2.
      {"10 x 1", 10.0, 1.0, {800, 160}, {1000, 200}, {1800, 360}},
      // 1 x 4: FY = 0.25; wide 450 x 1800 held to 900 high, 900 x 0.25 wide.
      {"1 x 4", 1.0, 4.0, {200, 800}, {250, 1000}, {225, 900}},
      // Ten times higher than wide: FY = 0.2; wide 360 x 1800 to 180 x 900.
      {"1 x 10", 1.0, 10.0, {160, 800}, {200, 1000}, {180, 900}},
      // 1 x 0.5: FZ = 0.5; the wide height 900 is not above 900.
      {"1 x 0.5", 1.0, 0.5, {800, 400}, {1000, 500}, {1800, 900}},
  };
  for (const Cas& c : cas) {
    const PageDessin page = page_dessin(c.dy, c.dz);
    EXPECT_EQ(taille_image_normale(page), c.normale) << c.nom;
    EXPECT_EQ(taille_objet_note(page), c.objet) << c.nom;
    EXPECT_EQ(taille_image_large(page), c.large) << c.nom;
  }
}

class DrawingFileOpening : public ::testing::Test {
 protected:
  // The run states the opening uses (reset_all would also take the
  // captured console and error file away).
  static void remettre_a_zero() {
    reset_drawing_files();
    reset_svg_drawing_state();
  }
  void SetUp() override {
    remettre_a_zero();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dossier_ = std::filesystem::temp_directory_path() / ("kvo_drawing_file_" + std::string(info->name()));
    std::filesystem::remove_all(dossier_);
    std::filesystem::create_directories(dossier_);
    chemin_ = dossier_.string() + "/";
  }
  void TearDown() override {
    units().close(UNIT_DRAWING);
    std::filesystem::remove_all(dossier_);
    remettre_a_zero();
  }
  DossierDessins dossier() const { return {chemin_, "Svg_etude/"}; }

  testing::CapturedRun run_;
  std::filesystem::path dossier_;
  std::string chemin_;
};

TEST_F(DrawingFileOpening, TheSameStemTwiceGetsTwoFiles) {
  bool erreur = false;
  std::vector<DrawingFile> dessins;
  for (int i = 0; i < 2; ++i) {
    const std::optional<DrawingFile> d = open_drawing_file(dossier(), "POUTRE_Interaction_D1_1", std::nullopt, erreur);
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(units().is_open(UNIT_DRAWING));
    units().unit(UNIT_DRAWING).line("dessin " + std::to_string(i + 1));
    units().close(UNIT_DRAWING);
    dessins.push_back(*d);
  }
  EXPECT_FALSE(erreur);
  EXPECT_EQ(dessins[0].path, chemin_ + "POUTRE_Interaction_D1_1.svg");
  EXPECT_EQ(dessins[0].note_path, "Svg_etude/POUTRE_Interaction_D1_1.svg");
  EXPECT_EQ(dessins[0].note_stem(), "Svg_etude/POUTRE_Interaction_D1_1");
  EXPECT_EQ(dessins[1].path, chemin_ + "POUTRE_Interaction_D1_1_2.svg");
  EXPECT_EQ(dessins[1].note_path, "Svg_etude/POUTRE_Interaction_D1_1_2.svg");
  EXPECT_EQ(dessins[1].note_stem(), "Svg_etude/POUTRE_Interaction_D1_1_2");
  // Neither drawing replaced the other.
  EXPECT_EQ(testing::read_file(dessins[0].path), "dessin 1\n");
  EXPECT_EQ(testing::read_file(dessins[1].path), "dessin 2\n");
  EXPECT_EQ(run_.error_file(), "");
}

TEST_F(DrawingFileOpening, ADrawingMadeTheSameEachTimeReplacesItsCopy) {
  bool erreur = false;
  for (int i = 0; i < 2; ++i) {
    const std::optional<DrawingFile> d =
        open_drawing_file(dossier(), "Loi_11010", std::nullopt, erreur, UNIT_DRAWING, NomDessin::identique);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->path, chemin_ + "Loi_11010.svg");
    units().unit(UNIT_DRAWING).line("dessin " + std::to_string(i + 1));
    units().close(UNIT_DRAWING);
  }
  EXPECT_EQ(testing::read_file(chemin_ + "Loi_11010.svg"), "dessin 2\n");
  EXPECT_FALSE(std::filesystem::exists(chemin_ + "Loi_11010_2.svg"));
  EXPECT_FALSE(erreur);
}

TEST_F(DrawingFileOpening, WithAFrameTheHeadIsWrittenAtThePageSize) {
  bool erreur = false;
  const CadreDessin cadre{{200, 800}, {-1.0, 1.0}, {-4.0, 4.0}};
  const std::optional<DrawingFile> d = open_drawing_file(dossier(), "POUTRE1", cadre, erreur, UNIT_WIDE_DRAWING);
  ASSERT_TRUE(d.has_value());
  EXPECT_TRUE(units().is_open(UNIT_WIDE_DRAWING));
  UTL_04_FINALISER_SVG();
  units().close(UNIT_WIDE_DRAWING);
  EXPECT_FALSE(erreur);
  const std::string svg = testing::read_file(chemin_ + "POUTRE1.svg");
  // The page plus the margins of the drawing writer: 200 + 10 wide, 800 + 10 high.
  EXPECT_NE(svg.find("<svg height='810' width='210'"), std::string::npos) << svg.substr(0, 300);
  testing::expect_ascii_well_formed(chemin_ + "POUTRE1.svg");
}

TEST_F(DrawingFileOpening, AnUnwritableFolderIsOneCommandErrorPerDrawing) {
  const std::string absent = (dossier_ / "absent").string() + "/";
  bool erreur = false;
  for (const char* souche : {"Loi_11010", "Loi_11010", "POUTRE1"})
    EXPECT_FALSE(open_drawing_file({absent, "Svg_etude/"}, souche, std::nullopt, erreur).has_value()) << souche;
  EXPECT_TRUE(erreur);
  EXPECT_FALSE(units().is_open(UNIT_DRAWING));
  // The header heads the first error only; a name asked again takes its next
  // rank even when its file could not be written.
  EXPECT_EQ(run_.error_file(), " Erreur de commande : \n"
                               "      - Impossible d ouvrir le fichier de dessin : " + absent + "Loi_11010.svg\n"
                               "      - Impossible d ouvrir le fichier de dessin : " + absent + "Loi_11010_2.svg\n"
                               "      - Impossible d ouvrir le fichier de dessin : " + absent + "POUTRE1.svg\n");
  EXPECT_EQ(run_.console(), run_.error_file());
}

}  // namespace
}  // namespace kvo
