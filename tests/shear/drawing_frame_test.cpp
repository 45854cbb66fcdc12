// The page of the shear drawings and the opening of their files: sizes
// worked from the factors by hand, the note entries, a file that cannot be
// opened.
#include "shear/drawing_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/channel.h"
#include "protocol/protocol_context.h"
#include "shear_drawing_fixture.h"

namespace kvo {
namespace {

TEST(ShearDrawingPage, SizesFollowTheExtent) {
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

using ShearDrawingOpening = testing::ShearDrawingTest;

TEST_F(ShearDrawingOpening, NormalDrawingIsTitledAndEmbeddedAtItsSize) {
  bool erreur = false;
  const PageDessin page = page_dessin(1.0, 4.0);
  ASSERT_TRUE(ouvrir_dessin_cisaillement("S1_Essai.svg", false, page, {-1, 1}, {-2, 2},
                                         TitreDessin{"Dessin Essai", 3}, erreur));
  fermer_dessin_cisaillement(0.5, 2.0, 1.0, 4.0);
  EXPECT_FALSE(erreur);
  const std::string svg = dessin("S1_Essai.svg");
  EXPECT_NE(svg.find("<svg height='810' width='210'"), std::string::npos) << svg.substr(0, 300);
  EXPECT_NE(txt().find("Dessin Essai"), std::string::npos);
  EXPECT_NE(html().find("<object data = 'Svg_essai/S1_Essai.svg'\n width  = ' 250'  \n height = '1000' >"),
            std::string::npos)
      << html();
  testing::expect_ascii_well_formed(dossier_ / "S1_Essai.svg");
}

TEST_F(ShearDrawingOpening, WideDrawingIsLinkedAndANameIsNeverWrittenTwice) {
  bool erreur = false;
  const PageDessin page = page_dessin(1.0, 4.0);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(ouvrir_dessin_cisaillement("S1_Essai_D.svg", true, page, {-1, 1}, {-2, 2}, std::nullopt, erreur));
    fermer_dessin_cisaillement(0.5, 2.0, 1.0, 4.0);
  }
  EXPECT_FALSE(erreur);
  EXPECT_NE(dessin("S1_Essai_D.svg").find("<svg height='910' width='235'"),
            std::string::npos);
  EXPECT_TRUE(existe("S1_Essai_D_2.svg"));
  EXPECT_NE(html().find("<a href='Svg_essai/S1_Essai_D.svg'>"), std::string::npos) << html();
  EXPECT_NE(html().find("<a href='Svg_essai/S1_Essai_D_2.svg'>"), std::string::npos) << html();
  EXPECT_NE(txt().find("==================================> DESSIN EN GRANDE LARGEUR"), std::string::npos);
  EXPECT_EQ(html().find("<object"), std::string::npos);
}

TEST_F(ShearDrawingOpening, AFileThatCannotBeOpenedIsACommandErrorAndLeavesTheNoteAlone) {
  protocol().GLO_CHEMIN_SVG = (dossier_ / "absent").string() + "/";
  bool erreur = false;
  EXPECT_FALSE(ouvrir_dessin_cisaillement("S1_Essai.svg", false, page_dessin(1, 1), {-1, 1}, {-1, 1},
                                          TitreDessin{"Dessin Essai", 3}, erreur));
  EXPECT_TRUE(erreur);
  const std::string attendu = " Erreur de commande : \n      - Impossible d ouvrir le fichier de dessin : " +
                              (dossier_ / "absent").string() + "/S1_Essai.svg\n";
  EXPECT_EQ(run_.error_file(), attendu);
  EXPECT_EQ(txt().find("Dessin Essai"), std::string::npos);
  EXPECT_EQ(html().find("<object"), std::string::npos);
  EXPECT_FALSE(units().is_open(UNIT_DRAWING));
}

}  // namespace
}  // namespace kvo
