// The morphology drawing: page sizes from the outer contour, file names and
// numbers, the zones in their order and colours, the mean line left out
// after a failed determination, an extent without height.
#include "shear/morphology_drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/stop.h"
#include "core/text.h"
#include "shear/shear_driver.h"
#include "shear_drawing_fixture.h"
#include "svg_elements.h"
#include "wall_fixture.h"

namespace kvo {
namespace {

using testing::ElementSvg;
using testing::elements_svg;

// A contour of the morphology from its points (number, y, z).
void ajouter_contour(CIS_MORPHOLOGIE_SECTION& m, const std::string& nom,
                     const std::vector<std::array<double, 3>>& points) {
  CIS_CONTOUR c;
  c.NOM_CONTOUR = text::fixed(nom, 32);
  for (const auto& p : points) {
    CIS_POINT_CONTOUR point;
    point.NUMERO = static_cast<std::int32_t>(p[0]);
    point.Y = p[1];
    point.Z = p[2];
    VECTOR_AJOUTER(c.LES_POINTS, point);
  }
  VECTOR_AJOUTER(m.LES_CONTOURS, c);
}

CIS_MORPHOLOGIE_SECTION rectangle(double largeur, double hauteur, double y0 = 0.0, double z0 = 0.0) {
  CIS_MORPHOLOGIE_SECTION m;
  m.NOM_SECTION = text::fixed("S", 32);
  ajouter_contour(m, "EXT",
                  {{1, y0, z0}, {2, y0 + largeur, z0}, {3, y0 + largeur, z0 + hauteur}, {4, y0, z0 + hauteur}});
  return m;
}

class MorphologyDrawing : public testing::ShearDrawingTest {
 protected:
  void dessiner(CIS_MORPHOLOGIE_SECTION& m, bool erreur_parois, bool large) {
    bool erreur = false;
    CIS_DESSINER_MORPHOLOGIE_PAROIS(m, parois_, erreur_parois, large, erreur);
    EXPECT_FALSE(erreur);
  }
  CIS_DEFINITION_SECTION_EN_PAROIS parois_;
};

TEST_F(MorphologyDrawing, PageFollowsTheOuterContour) {
  struct Cas {
    const char* nom;
    double largeur, hauteur;
    std::string normale, objet, large;
  };
  const std::vector<Cas> cas = {
      // 1 x 4: FY = 0.25; 200 x 800 embedded at 250 x 1000; wide 450 x 1800
      // held to 900 high and 225 wide (svg elements 10 pixels more).
      {"1 x 4", 1.0, 4.0, "<svg height='810' width='210'", "width  = ' 250'  \n height = '1000' >",
       "<svg height='910' width='235'"},
      // 10 x 1: FZ = 0.1 raised to 0.2; 800 x 160, 1000 x 200, 1800 x 360.
      {"10 x 1", 10.0, 1.0, "<svg height='170' width='810'", "width  = '1000'  \n height = ' 200' >",
       "<svg height='370' width='1810'"},
      // Square: 800 x 800, 1000 x 1000, 1800 x 1800 held to 900 x 900.
      {"square", 2.0, 2.0, "<svg height='810' width='810'", "width  = '1000'  \n height = '1000' >",
       "<svg height='910' width='910'"},
  };
  std::int32_t numero = 0;
  for (const Cas& c : cas) {
    CIS_MORPHOLOGIE_SECTION m = rectangle(c.largeur, c.hauteur);
    clear();
    dessiner(m, true, false);
    dessiner(m, true, true);
    const std::string normale = "S" + std::to_string(++numero) + "_Morphologie.svg";
    const std::string large = "S" + std::to_string(++numero) + "_Morphologie_D.svg";
    EXPECT_NE(dessin(normale).find(c.normale), std::string::npos) << c.nom << ": " << dessin(normale).substr(0, 300);
    EXPECT_NE(dessin(large).find(c.large), std::string::npos) << c.nom << ": " << dessin(large).substr(0, 300);
    EXPECT_NE(html().find("<object data = 'Svg_essai/" + normale + "'\n " + c.objet), std::string::npos)
        << c.nom << html();
    EXPECT_NE(html().find("<a href='Svg_essai/" + large + "'>"), std::string::npos) << c.nom;
    EXPECT_NE(txt().find("==================================> DESSIN EN GRANDE LARGEUR"), std::string::npos);
    // The extent is written into the morphology.
    EXPECT_EQ(m.Y_MAX - m.Y_MIN, c.largeur) << c.nom;
    EXPECT_EQ(m.Z_MAX - m.Z_MIN, c.hauteur) << c.nom;
  }
  testing::expect_ascii_well_formed(dossier_ / "S1_Morphologie.svg");
}

// The drawing frames the contour itself wherever it lies: a rectangle
// 1 x 0.5 drawn 5,000 m from the origin (beyond any fixed starting extent)
// is drawn as near the origin (the origin out of the frame, no axes), to the
// pixel.
TEST_F(MorphologyDrawing, AFarContourIsDrawnAsNearTheOrigin) {
  CIS_MORPHOLOGIE_SECTION proche = rectangle(1.0, 0.5, 2.0, 2.0);
  dessiner(proche, true, false);
  const std::string attendu = dessin("S1_Morphologie.svg");
  EXPECT_NE(attendu.find("<svg height='410' width='810'"), std::string::npos) << attendu.substr(0, 300);
  std::int32_t numero = 1;
  for (const auto& [y0, z0] : std::vector<std::pair<double, double>>{{5000.0, 5000.0}, {-5000.0, 3000.0}}) {
    CIS_MORPHOLOGIE_SECTION m = rectangle(1.0, 0.5, y0, z0);
    dessiner(m, true, false);
    EXPECT_EQ(dessin("S" + std::to_string(++numero) + "_Morphologie.svg"), attendu) << y0 << " " << z0;
    EXPECT_EQ(std::vector<double>({m.Y_MIN, m.Y_MAX, m.Z_MIN, m.Z_MAX}),
              (std::vector<double>{y0, y0 + 1.0, z0, z0 + 0.5}));
  }
}

// A box 1 x 0.6 with a void, a node of three points and one hanging-branch
// point, over one wall of the mean line.
TEST_F(MorphologyDrawing, ZonesInTheirOrderAndTheMeanLineOnlyAfterASuccess) {
  CIS_MORPHOLOGIE_SECTION m;
  m.NOM_SECTION = text::fixed("CAISSON", 32);
  ajouter_contour(m, "EXT", {{1, -0.5, -0.3}, {2, 0.5, -0.3}, {3, 0.5, 0.3}, {4, -0.5, 0.3}});
  ajouter_contour(m, "VIDE", {{21, -0.4, -0.2}, {22, 0.4, -0.2}, {23, 0.4, 0.2}, {24, -0.4, 0.2}});
  CIS_NOEUD_MORPHOLOGIE noeud;
  noeud.NUMERO = 5;
  for (const auto& [contour, point] : std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}, {1, 2}, {2, 1}}) {
    CIS_POINT_NOEUD_MORPHOLOGIE p;
    p.IX_CONTOUR = contour;
    p.IX_POINT = point;
    VECTOR_AJOUTER(noeud.LES_POINTS, p);
  }
  VECTOR_AJOUTER(m.LES_NOEUDS, noeud);
  CIS_POINT_BRANCHE_PENDANTE branche;
  branche.IX_CONTOUR = 2;
  branche.IX_POINT = 3;
  VECTOR_AJOUTER(m.LES_POINTS_BRANCHES_PENDANTES, branche);
  parois_ = testing::one_wall(-0.45, 0.0, 0.45, 0.0, 0.1, 0.1);

  dessiner(m, false, false);
  const std::vector<ElementSvg> e = elements_svg(dessin("CAISSON1_Morphologie.svg"));
  std::vector<std::string> remplissages;
  for (const ElementSvg& x : e)
    if (x.balise == "path" && x.remplissage() != "0,0,0") remplissages.push_back(x.remplissage());
  // Outer grey, void white, node light blue (the axis arrows are black).
  EXPECT_EQ(remplissages, (std::vector<std::string>{"153,153,153", "255,255,255", "153,204,255"}));
  int croix_vertes = 0, parois_bleues = 0, points_bleus = 0;
  std::vector<std::string> numeros;
  for (const ElementSvg& x : e) {
    if (x.balise == "line" && x.trait() == "0,255,0") ++croix_vertes;
    if (x.balise == "line" && x.trait() == "0,0,255") ++parois_bleues;
    if (x.balise == "circle" && x.trait() == "0,0,255") ++points_bleus;
    if (x.balise == "text" && x.trait() == "0,255,0") numeros.push_back(x.contenu);
  }
  EXPECT_EQ(croix_vertes, 2);
  EXPECT_EQ(numeros, (std::vector<std::string>{"23"}));
  EXPECT_EQ(parois_bleues, 1);
  EXPECT_EQ(points_bleus, 2);

  // After a failed determination: contours, node and branch point only.
  dessiner(m, true, false);
  for (const ElementSvg& x : elements_svg(dessin("CAISSON2_Morphologie.svg"))) {
    EXPECT_NE(x.trait(), "0,0,255") << x.texte;
  }
  EXPECT_EQ(shear_context().compteur_dessins_morphologie, 2);
}

TEST_F(MorphologyDrawing, AnExtentWithoutHeightStopsTheRun) {
  CIS_MORPHOLOGIE_SECTION m;
  m.NOM_SECTION = text::fixed("PLAT", 32);
  ajouter_contour(m, "EXT", {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}});
  bool erreur = false;
  EXPECT_RUN_STOP(CIS_DESSINER_MORPHOLOGIE_PAROIS(m, parois_, true, false, erreur), EXIT_ABNORMAL);
  EXPECT_NE(run_.console().find(" Dessin section impossible : une dimension est nulle"), std::string::npos);
  EXPECT_EQ(shear_context().compteur_dessins_morphologie, 1);
  EXPECT_FALSE(existe("PLAT1_Morphologie.svg"));
}

}  // namespace
}  // namespace kvo
