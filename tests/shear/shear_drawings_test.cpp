// The drawings of the thin-walled section: file names and numbers, page
// sizes, the scales of the results and their floors, the numbering of the
// junction points, and a drawings folder that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "shear/shear_driver.h"
#include "shear/shear_section.h"
#include "shear_drawing_fixture.h"
#include "shear_section_fixture.h"
#include "svg_elements.h"

namespace kvo {
namespace {

using testing::ElementSvg;
using testing::elements_svg;

class ShearDrawings : public testing::ShearDrawingTest {
 protected:
  // One wall of 0.5 m along y at z = 0, t 0.02, with its centres at the
  // origin and its principal frame the section's.
  void une_paroi() {
    s_.CIS_CREER_SECTION(1, 2);
    s_.CIS_SET_POINT_JONCTION(1, testing::junction(1, -0.25, 0.0));
    s_.CIS_SET_POINT_JONCTION(2, testing::junction(2, 0.25, 0.0));
    CIS_PAROI w;
    w.NUMERO_PAROI = 1;
    w.NUMERO_POINT_DEBUT_PAROI = 1;
    w.NUMERO_POINT_FIN_PAROI = 2;
    w.EPAISSEUR_DEBUT_PAROI = w.EPAISSEUR_FIN_PAROI = 0.02;
    s_.CIS_SET_PAROI(1, w);
    s_.M_YCG = s_.M_ZCG = s_.M_YCT_INITIAL = s_.M_ZCT_INITIAL = s_.M_ANGLE_PRINCIPAL = 0.0;
  }
  void dessiner(std::int32_t code, const std::string& nom, bool large) {
    bool erreur = false;
    s_.CIS_DESSINER_CARACTERISTIQUES_PAROIS_MINCES(text::fixed("S1", 32), code, nom, large, erreur);
    EXPECT_FALSE(erreur);
  }
  CIS_CISAILLEMENT_SECTION s_;
};

// The wall's extent 0.5 x 0 becomes 0.5 x 0.1, widened by 0.05 on each
// side: 0.6 x 0.1, so the page is 800 x 160 (ratio 1/6 raised to 0.2),
// embedded at 1000 x 200, wide 1800 x 360; the frame runs over y from -0.42
// to 0.42 and z from -0.07 to 0.07.
TEST_F(ShearDrawings, PageAndEmbeddingOfAWideSection) {
  une_paroi();
  dessiner(6, "Epaisseurs_parois", false);
  dessiner(6, "Epaisseurs_parois", true);
  EXPECT_NE(dessin("S11_Epaisseurs_parois.svg").find("<svg height='170' width='810'"), std::string::npos);
  EXPECT_NE(dessin("S12_Epaisseurs_parois_D.svg").find("<svg height='370' width='1810'"), std::string::npos);
  EXPECT_NE(html().find("Dessin Epaisseurs_parois</h4>"), std::string::npos) << html();
  EXPECT_NE(html().find("<object data = 'Svg_essai/S11_Epaisseurs_parois.svg'\n width  = '1000'  \n height = ' 200' >"),
            std::string::npos);
  EXPECT_NE(html().find("<a href='Svg_essai/S12_Epaisseurs_parois_D.svg'>"), std::string::npos);
  testing::expect_ascii_well_formed(dossier_ / "S11_Epaisseurs_parois.svg");
}

// The largest result is drawn as a tenth of the larger side (0.5 m), the
// result field standing below its floor replaced by the floor. The diagram
// is laid off upwards from the wall: a value v drawn at the scale
// 0.05 / max(field, floor) tops at z = 0.05 v / max(field, floor), read on
// the page as (0.07 - z) / 0.14 x 160 pixels.
TEST_F(ShearDrawings, ScalesUseTheFloorOfTheirField) {
  struct Cas {
    const char* nom;
    std::int32_t code;
    double valeur, maximum;
    std::string haut;  // page ordinate of the diagram's top
  };
  const std::vector<Cas> cas = {
      // Torsion flow 5E-5 below the floor 1E-4: z = 0.025.
      {"Flux_torsion", 8, 0.00005, 0.00005, "51.429"},
      {"Flux_torsion", 8, 0.0002, 0.0002, "22.857"},
      // Sectorial area 0.5 below the floor 1.0: z = 0.025.
      {"Aires_sectorielles_principales", 7, 0.5, 0.5, "51.429"},
      {"Aires_sectorielles_principales", 7, 2.0, 2.0, "22.857"},
      {"FLUX_CISAILLEMENT_Z", 10, 0.00005, 0.00005, "51.429"},
      {"Tau Maximal", 13, 3.0, 3.0, "22.857"},
  };
  une_paroi();
  std::int32_t numero = 0;
  for (const Cas& c : cas) {
    CIS_PAROI& w = *s_.CIS_GET_PT_PAROI(1);
    w.FLUX_TORSION_UNITAIRE = c.valeur;
    w.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z = w.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z = c.valeur;
    w.TAU_MAX_ORI = w.TAU_MAX_EXT = c.valeur;
    for (std::int32_t j = 1; j <= 2; ++j) s_.CIS_GET_PT_POINT_JONCTION(j)->AIRE_SECTORIELLE_PRINCIPALE = c.valeur;
    s_.M_MAX_FLUX_TORSION = s_.M_MAX_FLUX_CISAILLEMENT_Z = s_.M_MAX_TAU = s_.M_MAX_AIRE_SECTORIELLE = c.maximum;
    dessiner(c.code, c.nom, false);
    const std::string fichier = "S1" + std::to_string(++numero) + "_" + c.nom + ".svg";
    const std::vector<ElementSvg> chemins = elements_svg(dessin(fichier), "path");
    ASSERT_FALSE(chemins.empty()) << fichier;
    EXPECT_NE(chemins[0].attribut("d").find("M161.905 " + c.haut + "\n  L638.095 " + c.haut + "\n  L638.095 80.000"),
              std::string::npos)
        << c.nom << " " << c.valeur << ": " << chemins[0].attribut("d");
  }
}

TEST_F(ShearDrawings, NumbersRunOverTheCallsAndOnlyTheThicknessesNumberThePoints) {
  une_paroi();
  const std::vector<std::string> noms = {"Epaisseurs_parois", "Aires_sectorielles_principales", "Flux_torsion",
                                         "FLUX_CISAILLEMENT_Y", "FLUX_CISAILLEMENT_Z"};
  for (std::size_t i = 0; i < noms.size(); ++i) {
    dessiner(static_cast<std::int32_t>(6 + i), noms[i], false);
    dessiner(static_cast<std::int32_t>(6 + i), noms[i], true);
  }
  dessiner(13, "Tau Maximal", false);
  for (std::size_t i = 0; i < noms.size(); ++i) {
    EXPECT_TRUE(existe("S1" + std::to_string(2 * i + 1) + "_" + noms[i] + ".svg")) << noms[i];
    EXPECT_TRUE(existe("S1" + std::to_string(2 * i + 2) + "_" + noms[i] + "_D.svg")) << noms[i];
  }
  EXPECT_TRUE(existe("S111_Tau Maximal.svg"));
  EXPECT_NE(html().find("Dessin Tau Maximal</h5>"), std::string::npos) << html();
  EXPECT_EQ(shear_context().compteur_dessins_caracteristiques, 11);

  // Blue numbers beside the junction points (the shear centre's "Cct" is
  // blue too).
  const auto numeros = [](const std::string& svg) {
    std::vector<std::string> out;
    for (const ElementSvg& t : elements_svg(svg, "text"))
      if (t.trait() == "0,0,255" && t.contenu != "Cct") out.push_back(t.contenu);
    return out;
  };
  EXPECT_EQ(numeros(dessin("S11_Epaisseurs_parois.svg")), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(numeros(dessin("S12_Epaisseurs_parois_D.svg")), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(numeros(dessin("S13_Aires_sectorielles_principales.svg")).empty());
  // Each drawing shows both centres and the red principal axes.
  const std::string svg = dessin("S15_Flux_torsion.svg");
  EXPECT_NE(svg.find("> Cg</text>"), std::string::npos);
  EXPECT_NE(svg.find("> Cct</text>"), std::string::npos);
  int axes_rouges = 0;
  for (const ElementSvg& l : elements_svg(svg, "line"))
    if (l.trait() == "255,0,0") ++axes_rouges;
  EXPECT_EQ(axes_rouges, 2);
}

// The principal Y axis from the centre of gravity, half the smaller side of
// the extent long (0.1 / 2 = 0.05 m, 47.619 pixels across).
TEST_F(ShearDrawings, PrincipalAxesStartAtTheCentreOfGravity) {
  une_paroi();
  dessiner(6, "Epaisseurs_parois", false);
  std::vector<ElementSvg> rouges;
  for (const ElementSvg& l : elements_svg(dessin("S11_Epaisseurs_parois.svg"), "line"))
    if (l.trait() == "255,0,0") rouges.push_back(l);
  ASSERT_EQ(rouges.size(), 2u);
  EXPECT_EQ(rouges[0].bouts(), (std::vector<std::string>{"400.000", "80.000", "447.619", "80.000"}));
  // The Z axis is turned by 1.57078 (single precision), not by pi / 2: it
  // ends 0.05 m up and 0.05 x 1.6288E-5 m = 0.00078 pixel right.
  EXPECT_EQ(rouges[1].bouts(), (std::vector<std::string>{"400.000", "80.000", "400.001", "22.857"}));
}

class ShearDriverDrawings : public testing::ShearDrawingTest {};

// A drawings folder that cannot be written: every drawing of the call is
// still attempted, each reported, and the tables are still written.
TEST_F(ShearDriverDrawings, UnopenableFilesAreCommandErrorsAndTheOtherDrawingsAreAttempted) {
  const std::string absent = (dossier_ / "absent").string() + "/";
  protocol().GLO_CHEMIN_SVG = absent;
  CIS_DEFINITION_SECTION_EN_PAROIS parois = testing::as_wall_set(testing::section_i(true));
  bool erreur = false;
  CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_TORSION(text::fixed("S1", 32), text::fixed("", 80), nullptr, parois, 1000.0,
                                                   erreur);
  EXPECT_TRUE(erreur);
  const std::string& err = run_.error_file();
  EXPECT_EQ(err.rfind(" Erreur de commande : \n", 0), 0u) << err;
  EXPECT_EQ(testing::count_lines_with(err, "Erreur de commande"), 1);
  EXPECT_EQ(testing::count_lines_with(err, "      - Impossible d ouvrir le fichier de dessin : " + absent + "S1"), 10);
  EXPECT_NE(err.find(absent + "S11_Epaisseurs_parois.svg\n"), std::string::npos);
  EXPECT_NE(err.find(absent + "S110_FLUX_CISAILLEMENT_Z_D.svg\n"), std::string::npos);
  EXPECT_NE(txt().find("Points de jonction parois equivalentes - section S1"), std::string::npos);
  EXPECT_NE(txt().find("Caracteristiques cisaillement - section S1"), std::string::npos);
  EXPECT_EQ(txt().find("Dessin "), std::string::npos);
  EXPECT_EQ(html().find("<object"), std::string::npos);

  bool erreur_contraintes = false;
  CIS_CALCUL_CONTRAINTES_SOUS_CHARGEMENT(text::fixed("S1", 32), text::fixed("Fz", 80), true, 0.0, 1.0, 0.0,
                                         erreur_contraintes);
  EXPECT_TRUE(erreur_contraintes);
  EXPECT_NE(run_.error_file().find(absent + "S111_Tau Maximal.svg\n"), std::string::npos);
  EXPECT_NE(txt().find("Contrainte tangente maximale"), std::string::npos);
  CIS_DETRUIRE_CISAILLEMENT_SECTION();
}

// Without a wall there is nothing to compute or draw.
TEST_F(ShearDriverDrawings, NoWallIsRefusedBeforeAnyCalculation) {
  CIS_DEFINITION_SECTION_EN_PAROIS parois;
  bool erreur = false;
  CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_TORSION(text::fixed("S1", 32), text::fixed("", 80), nullptr, parois, 1000.0,
                                                   erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(run_.error_file(),
            " Erreur de commande : \n      - Cisaillement/Torsion: La section doit comporter un contour ou une "
            "charpente exterieure\n");
  EXPECT_EQ(txt().find("Points de jonction"), std::string::npos);
  EXPECT_EQ(shear_context().compteur_dessins_caracteristiques, 0);
  CIS_DETRUIRE_CISAILLEMENT_SECTION();
}

}  // namespace
}  // namespace kvo
