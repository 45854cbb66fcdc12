// The opening of the shear drawings: their page sizes, the note entries, a
// file that cannot be opened.
#include "shear/drawing_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/channel.h"
#include "protocol/protocol_context.h"
#include "shear_drawing_fixture.h"

namespace kvo {
namespace {

using ShearDrawingOpening = testing::ShearDrawingTest;

TEST_F(ShearDrawingOpening, NormalDrawingIsTitledAndEmbeddedAtItsSize) {
  bool erreur = false;
  // The longer side takes 800 pixels and the other follows in proportion: 800 x 1 / 4 = 200, above
  // the minimum of a fifth (160).
  const PageDessin page = page_dessin(1.0, 4.0);
  // An assertion that stops the test, since closing only makes sense once a drawing has been
  // opened.
  ASSERT_TRUE(ouvrir_dessin_cisaillement("S1_Essai.svg", false, page, {-1, 1}, {-2, 2},
                                         TitreDessin{"Dessin Essai", 3}, erreur));
  fermer_dessin_cisaillement(0.5, 2.0, 1.0, 4.0);
  EXPECT_FALSE(erreur);
  const std::string svg = dessin("S1_Essai.svg");
  // The file's own size is the page plus 10 pixels each way: 800 + 10 and 200 + 10.
  EXPECT_NE(svg.find("<svg height='810' width='210'"), std::string::npos) << svg.substr(0, 300);
  EXPECT_NE(txt().find("Dessin Essai"), std::string::npos);
  // The note shows the drawing in a frame 1.25 times the page, without the 10 pixels: 200 x 1.25 =
  // 250 and 800 x 1.25 = 1000.
  EXPECT_NE(html().find("<object data = 'Svg_essai/S1_Essai.svg'\n width  = ' 250'  \n height = '1000' >"),
            std::string::npos)
      << html();
  testing::expect_ascii_well_formed(dossier_ / "S1_Essai.svg");
}

TEST_F(ShearDrawingOpening, WideDrawingIsLinkedAndANameIsNeverWrittenTwice) {
  bool erreur = false;
  const PageDessin page = page_dessin(1.0, 4.0);
  // The second pass asks for the same name again and must get a file of its own, with _2 put
  // before the extension.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(ouvrir_dessin_cisaillement("S1_Essai_D.svg", true, page, {-1, 1}, {-2, 2}, std::nullopt, erreur));
    fermer_dessin_cisaillement(0.5, 2.0, 1.0, 4.0);
  }
  EXPECT_FALSE(erreur);
  // The wide page is 1.125 times the normal one, 900 x 225, again with 10 pixels added each way.
  EXPECT_NE(dessin("S1_Essai_D.svg").find("<svg height='910' width='235'"),
            std::string::npos);
  EXPECT_TRUE(existe("S1_Essai_D_2.svg"));
  EXPECT_NE(html().find("<a href='Svg_essai/S1_Essai_D.svg'>"), std::string::npos) << html();
  // The link must follow the name really used, or both entries of the note would lead to the first
  // drawing.
  EXPECT_NE(html().find("<a href='Svg_essai/S1_Essai_D_2.svg'>"), std::string::npos) << html();
  EXPECT_NE(txt().find("==================================> DESSIN EN GRANDE LARGEUR"), std::string::npos);
  EXPECT_EQ(html().find("<object"), std::string::npos);
}

// A section drawn away from the origin (20 m up) has no axes through the
// origin on its drawing: their ticks and letters would lie off the page.
TEST_F(ShearDrawingOpening, AxesOnlyWhereTheOriginLiesInTheDrawing) {
  struct Cas {
    const char* fichier;
    std::array<double, 2> bornes_z;
    bool axes;
  };
  // Only the vertical range differs: -2 to 2 holds the origin, 19 to 21 does not, while Y runs
  // from -1 to 1 in both.
  for (const Cas& c : {Cas{"S1_Origine.svg", {-2, 2}, true}, Cas{"S1_Loin.svg", {19, 21}, false}}) {
    bool erreur = false;
    ASSERT_TRUE(ouvrir_dessin_cisaillement(c.fichier, false, page_dessin(1.0, 2.0), {-1, 1}, c.bornes_z,
                                           TitreDessin{"Dessin Essai", 3}, erreur));
    // The height given at closing follows the range, 2 - 0.5 = 1.5 or 21 - 0.5 = 20.5, so it stays
    // inside the drawing in both cases.
    fermer_dessin_cisaillement(0.5, c.bornes_z[1] - 0.5, 1.0, 2.0);
    const std::string svg = dessin(c.fichier);
    // The letter may be written with or without a space before it, so either form counts as axes
    // drawn; comparing with the flag checks their absence as well as their presence.
    EXPECT_EQ(svg.find("> Y") != std::string::npos || svg.find(">Y<") != std::string::npos, c.axes) << svg;
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    testing::expect_ascii_well_formed(dossier_ / c.fichier);
  }
}

TEST_F(ShearDrawingOpening, AFileThatCannotBeOpenedIsACommandErrorAndLeavesTheNoteAlone) {
  protocol().GLO_CHEMIN_SVG = (dossier_ / "absent").string() + "/";
  bool erreur = false;
  // The refusal shows both in the result and in the flag, and no closing call follows it.
  EXPECT_FALSE(ouvrir_dessin_cisaillement("S1_Essai.svg", false, page_dessin(1, 1), {-1, 1}, {-1, 1},
                                          TitreDessin{"Dessin Essai", 3}, erreur));
  EXPECT_TRUE(erreur);
  const std::string attendu = " Erreur de commande : \n      - Impossible d ouvrir le fichier de dessin : " +
                              (dossier_ / "absent").string() + "/S1_Essai.svg\n";
  // Compared whole, so that a second message or a repeated heading would fail the test.
  EXPECT_EQ(run_.error_file(), attendu);
  EXPECT_EQ(txt().find("Dessin Essai"), std::string::npos);
  EXPECT_EQ(html().find("<object"), std::string::npos);
  // A unit left open here would still be held when the next drawing is opened on it.
  EXPECT_FALSE(units().is_open(UNIT_DRAWING));
}

}  // namespace
}  // namespace kvo
