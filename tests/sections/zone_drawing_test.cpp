// The drawing rules of the zones: zone colours, point label text, gap and
// size, the discs of bar groups. Expected values worked by hand.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/channel.h"
#include "core/point_records.h"
#include "report/svg_state.h"
#include "support/capture.h"
#include "sections/zone_drawing.h"
#include "zones/zone.h"

namespace kvo::testing {
namespace {

TEST(ZoneDrawing, ColourIsRowOfTheEngineNumberModuloTwenty) {
  struct Cas {
    std::int32_t numero;
    Colour couleur;
  };
  // Engine zone k takes row (k mod 20) + 1: zone 1 row 2 (green), zone 20
  // row 1 (red), zone 39 row 20; zones 21 and 40 fall back on rows 2 and 1.
  const std::vector<Cas> cas = {
      {1, {0, 255, 0}}, {20, {255, 0, 0}}, {39, {168, 78, 20}}, {21, {0, 255, 0}}, {40, {255, 0, 0}}};
  for (const Cas& c : cas) EXPECT_EQ(couleur_zone(c.numero), c.couleur) << c.numero;
}

TEST(ZoneDrawing, LabelTextIsTheNumberOnFiveCharacters) {
  EXPECT_EQ(texte_etiquette(7), "    7");
  EXPECT_EQ(texte_etiquette(40001), "40001");
  EXPECT_EQ(texte_etiquette(123), "  123");
}

TEST(ZoneDrawing, LabelGapIsTheLargerOfTwoHundredthsOfTheHeightAndTheDiscRadius) {
  struct Cas {
    double rayon;
    std::array<double, 2> emprise_z;
    double ecart;
  };
  const std::vector<Cas> cas = {
      // A contour (no disc) in a drawing 1 m high: 0.02 x 1.
      {0.0, {-0.5, 0.5}, 0.02},
      // Bars of 0.04 m (radius 0.02): 1.2 x 0.02 = 0.024 exceeds 0.02.
      {0.02, {-0.5, 0.5}, static_cast<double>(1.2f) * 0.02},
      // A cable disc of radius 0.01 in a drawing 0.5 m high: 1.2f x 0.01
      // = 0.0120000005 exceeds 0.02 x 0.5 = 0.01.
      {0.01, {-0.25, 0.25}, 0.012000000476837158},
  };
  for (const Cas& c : cas) EXPECT_NEAR(ecart_etiquette(c.rayon, c.emprise_z), c.ecart, 1e-15) << c.rayon;
}

TEST(ZoneDrawing, LabelSizeFollowsTheScaleAndTheNumberOfPoints) {
  // 500 pixels per metre vertically.
  SvgDrawingState& etat = UTL_04_ETAT_DESSIN();
  etat.GLB_TAILLE_IMAGE = {500, 500};
  etat.GLB_BORNES_Y = {0.0, 1.0};
  struct Cas {
    std::int32_t points;
    std::string taille;
  };
  // h = 0.5 / sqrt(max(n, 8)); size = 5 + 0.05 x 500 x h, truncated:
  // 4 points: 5 + 25 x 0.17678 = 9.42; 100 points: 5 + 25 x 0.05 = 6.25;
  // 10000 points: 5.125; never below 5.
  const std::vector<Cas> cas = {{4, "9px"}, {8, "9px"}, {100, "6px"}, {10000, "5px"}};
  for (const Cas& c : cas) EXPECT_EQ(taille_etiquette(c.points, {-0.25, 0.25}), c.taille) << c.points;
  // The rectangle beam 0.3 m wide on a page of 800 pixels for 0.7 m high:
  // 5 + 0.05 x 1142.857 x 0.3 / sqrt(8) = 11.06.
  etat.GLB_TAILLE_IMAGE = {480, 800};
  etat.GLB_BORNES_Y = {-0.35, 0.35};
  EXPECT_EQ(taille_etiquette(4, {-0.15, 0.15}), "11px");
}

TEST(ZoneDrawing, AZoneWithoutPointsDrawsNothing) {
  // No drawing is open: a figure or a label written would have nowhere to go.
  for (const char* genre : {"CONT", "EVID", "FERR", "GAIN", "PREC", "CHAR"}) {
    bool erreur = false;
    std::unique_ptr<KVO_ZONE> zone = KVO_NOUVELLE_ZONE(genre, erreur);
    ASSERT_FALSE(erreur) << genre;
    ASSERT_NE(zone, nullptr) << genre;
    const SvgTable points = tableau_y_z(*zone);
    EXPECT_EQ(points.rows(), 0u) << genre;
    const EtiquettesZone etiquettes = dessiner_figure_zone(*zone, points);
    EXPECT_EQ(etiquettes.rayon, 0.0) << genre;
  }
}

// Bars of 0.02 m in groups of 3 on the point (0.10, 0.05): three touching
// discs of radius 0.01 centred at y 0.08, 0.10 and 0.12, z 0.05; with one
// bar a group, one disc on the point. Drawn on a page of 1000 pixels for
// 1 m both ways, so that y and the radius read as thousandths.
TEST(ZoneDrawing, BarGroupsAreTouchingDiscsAlongY) {
  CapturedRun capture;
  struct Cas {
    std::int32_t barres;
    std::vector<std::string> centres;
  };
  const std::vector<Cas> cas = {{3, {"cx='80.000'", "cx='100.000'", "cx='120.000'"}}, {1, {"cx='100.000'"}}};
  for (const Cas& c : cas) {
    reset_svg_drawing_state();
    StringChannel& dessin = units().open_string(UNIT_DRAWING);
    UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
    SvgDrawingState& etat = UTL_04_ETAT_DESSIN();
    etat.GLB_TAILLE_IMAGE = {1000, 1000};
    etat.GLB_BORNES_X = {0.0, 1.0};
    etat.GLB_BORNES_Y = {0.0, 1.0};
    bool erreur = false;
    std::unique_ptr<KVO_ZONE> zone = KVO_NOUVELLE_ZONE("FERR", erreur);
    ASSERT_NE(zone, nullptr);
    auto& barres = static_cast<KVO_FERRAILLAGE&>(*zone);
    barres.m_le_diametre = 0.02;
    barres.m_le_nombre_barres_groupe = c.barres;
    barres.SET_NUMERO_ZONE_SC2(2);
    KVO_POINT p;
    p.m_le_numero = 1;
    p.m_le_y = 0.10;
    p.m_le_z = 0.05;
    VECTOR_AJOUTER(barres.m_les_points, p);
    const EtiquettesZone etiquettes = dessiner_figure_zone(barres, tableau_y_z(barres));
    EXPECT_DOUBLE_EQ(etiquettes.rayon, 0.01);
    const std::string& texte = dessin.text();
    std::size_t cercles = 0;
    for (std::size_t at = texte.find("<circle"); at != std::string::npos; at = texte.find("<circle", at + 1)) ++cercles;
    EXPECT_EQ(cercles, c.centres.size()) << texte;
    for (const std::string& centre : c.centres) EXPECT_NE(texte.find(centre), std::string::npos) << centre;
    EXPECT_NE(texte.find("r='10.000'"), std::string::npos);
    EXPECT_NE(texte.find("cy='950.000'"), std::string::npos);
  }
  reset_svg_drawing_state();
}

// The number of a bar is written in black above its disc, whatever the
// zone's colour: a gold zone (engine zone 3, row 4) keeps its gold disc and
// its number stays readable over the gold and the grey of the contour.
TEST(ZoneDrawing, BarNumbersAreBlackWhateverTheZoneColour) {
  CapturedRun capture;
  reset_svg_drawing_state();
  StringChannel& dessin = units().open_string(UNIT_DRAWING);
  UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
  SvgDrawingState& etat = UTL_04_ETAT_DESSIN();
  etat.GLB_TAILLE_IMAGE = {1000, 1000};
  etat.GLB_BORNES_X = {0.0, 1.0};
  etat.GLB_BORNES_Y = {0.0, 1.0};
  const EtiquettesZone or_{couleur_zone(3), 0.01};
  EXPECT_EQ(or_.couleur, (Colour{234, 187, 14}));
  KVO_POINT p;
  p.m_le_numero = 7;
  dessiner_etiquette_point(p, {0.5, 0.5}, 1, or_, {0.0, 1.0}, {0.0, 1.0});
  const std::string& texte = dessin.text();
  EXPECT_NE(texte.find("stroke=\"rgb(  0,  0,  0)\"> 7</text>"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("234,187, 14"), std::string::npos) << texte;
  reset_svg_drawing_state();
}

}  // namespace
}  // namespace kvo::testing
