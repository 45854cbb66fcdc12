// The drawing rules of the zones: zone colours, point label text, its size
// and places in the drawing's pixels, the discs of bar groups. Expected
// values worked by hand.
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/channel.h"
#include "core/point_records.h"
#include "report/drawing_file.h"
#include "report/svg_state.h"
#include "report/svg_text.h"
#include "sections/zone_drawing.h"
#include "support/capture.h"
#include "support/drawing_text_checks.h"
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

// A contour of four corners drawn on the page a section of that extent
// gets (its longer side 800 pixels, the other in proportion but at least a
// fifth; the frame the extent widened by a fifth on each side), normal and
// wide, its numbers written by the drawing rule.
struct Dessin {
  std::string svg;
  // The corners' page points in list order.
  std::vector<std::array<double, 2>> coins;
};

Dessin dessiner_contour(double largeur, double hauteur, bool large) {
  reset_svg_drawing_state();
  StringChannel& sortie = units().open_string(UNIT_DRAWING);
  UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
  const PageDessin page = page_dessin(largeur, hauteur);
  UTL_04_INITIALISE_SVG(large ? taille_image_large(page) : taille_image_normale(page),
                        {-0.7 * largeur, 0.7 * largeur}, {-0.7 * hauteur, 0.7 * hauteur});
  bool erreur = false;
  std::unique_ptr<KVO_ZONE> zone = KVO_NOUVELLE_ZONE("CONT", erreur);
  const std::array<std::array<double, 2>, 4> yz{{{-0.5 * largeur, -0.5 * hauteur},
                                                 {0.5 * largeur, -0.5 * hauteur},
                                                 {0.5 * largeur, 0.5 * hauteur},
                                                 {-0.5 * largeur, 0.5 * hauteur}}};
  Dessin d;
  for (std::size_t i = 0; i < yz.size(); ++i) {
    KVO_POINT p;
    p.m_le_numero = static_cast<std::int32_t>(i + 1);
    p.m_le_y = yz[i][0];
    p.m_le_z = yz[i][1];
    VECTOR_AJOUTER(zone->m_les_points, p);
    const SvgPoint q = svg_page_point({yz[i][0], yz[i][1]});
    d.coins.push_back({q.x, q.y});
  }
  NumerotationSection numeros(*zone);
  for (std::int32_t i = 1; i <= 4; ++i)
    static_cast<void>(numeros.ecrire(*zone, KVO_CP_POINT(*zone->m_les_points.element(i)), i,
                                     yz[static_cast<std::size_t>(i - 1)]));
  d.svg = "<svg height='" + std::to_string(UTL_04_ETAT_DESSIN().GLB_TAILLE_IMAGE[1] + 10) + "' width='" +
          std::to_string(UTL_04_ETAT_DESSIN().GLB_TAILLE_IMAGE[0] + 10) + "'>\n" + sortie.text() + "</svg>\n";
  reset_svg_drawing_state();
  return d;
}

// The numbers of a section drawing have one size in the drawing's pixels,
// whatever the section: its metres, its slenderness (a slab of ten metres
// by twenty centimetres, a plate of two centimetres, a wall standing on its
// edge), the drawing normal or wide. Each corner's number stands above its
// corner, centred on it, its box's bottom 3 pixels above it.
TEST(ZoneDrawing, NumbersHaveOneSizeInPixelsWhateverTheSection) {
  CapturedRun capture;
  struct Cas {
    const char* quoi;
    double largeur, hauteur;
  };
  const std::vector<Cas> cas = {
      {"beam 0.30 x 0.50", 0.30, 0.50},     {"slab 10 x 0.20", 10.0, 0.20},
      {"plate 1.00 x 0.02", 1.0, 0.02},     {"wall 0.05 x 3.00", 0.05, 3.0},
      {"dam 200 x 150", 200.0, 150.0},      {"bar 0.01 x 0.01", 0.01, 0.01},
      {"ribbon 1000 x 0.001", 1000.0, 0.001},
  };
  // 11 px: a box 1.3 em high (1 em above the base line, 0.3 below) and the
  // outline's half pixel on either side, 15.3 px; one digit 0.64 em wide,
  // 7.04 + 1 = 8.04 px.
  for (const Cas& c : cas)
    for (const bool large : {false, true}) {
      const Dessin d = dessiner_contour(c.largeur, c.hauteur, large);
      std::vector<double> tailles;
      const std::vector<BoiteTexte> boites = boites_textes_dessin(d.svg, &tailles);
      ASSERT_EQ(boites.size(), 4u) << c.quoi << d.svg;
      for (std::size_t i = 0; i < boites.size(); ++i) {
        const BoiteTexte& b = boites[i];
        EXPECT_EQ(b.texte, std::to_string(i + 1)) << c.quoi;
        EXPECT_DOUBLE_EQ(tailles[i], 11.0) << c.quoi << " " << large;
        EXPECT_NEAR(b.y1 - b.y0, 15.3, 1e-9) << c.quoi << " " << large;
        EXPECT_NEAR(b.x1 - b.x0, 8.04, 2e-3) << c.quoi << " " << large;
        EXPECT_NEAR(0.5 * (b.x0 + b.x1), d.coins[i][0], 2e-3) << c.quoi << " " << large << " " << b.texte;
        EXPECT_NEAR(b.y1, d.coins[i][1] - 3.0, 2e-3) << c.quoi << " " << large << " " << b.texte;
      }
      EXPECT_TRUE(fautes_chevauchements_dessin(d.svg).empty()) << c.quoi;
    }
}

// The places of a number around its mark, in page pixels: for the text "12"
// (two digits of 0.64 em at 11 px, 14.08 px, and the outline's half pixel on
// each side: a box 15.08 x 15.3) around a disc whose box is [100, 110] x
// [50, 60], the first ring 3 px away: above, centred, its bottom at 47;
// below, its top at 63; right, its left side at 113 and centred on 55; left,
// its right side at 97; at the corners 3 / sqrt(2) = 2.1213 px off each
// side. The second ring is 6 px further.
TEST(ZoneDrawing, PlacesOfANumberRingItsMark) {
  CapturedRun capture;
  reset_svg_drawing_state();
  UTL_04_ETAT_DESSIN().GLB_TAILLE_IMAGE = {1000, 1000};
  const SvgTextBox marque{100.0, 110.0, 50.0, 60.0};
  const std::vector<SvgPlace> places = places_etiquette("12", marque);
  ASSERT_EQ(places.size(), 48u);
  const double w = 15.08, h = 15.3, d = 3.0 / std::sqrt(2.0);
  struct Cas {
    std::size_t rang;
    SvgTextBox boite;
  };
  const std::vector<Cas> cas = {
      {0, {105.0 - w / 2, 105.0 + w / 2, 47.0 - h, 47.0}},
      {1, {105.0 - w / 2, 105.0 + w / 2, 63.0, 63.0 + h}},
      {2, {113.0, 113.0 + w, 55.0 - h / 2, 55.0 + h / 2}},
      {3, {97.0 - w, 97.0, 55.0 - h / 2, 55.0 + h / 2}},
      {4, {110.0 + d, 110.0 + d + w, 50.0 - d - h, 50.0 - d}},
      {5, {100.0 - d - w, 100.0 - d, 50.0 - d - h, 50.0 - d}},
      {6, {110.0 + d, 110.0 + d + w, 60.0 + d, 60.0 + d + h}},
      {7, {100.0 - d - w, 100.0 - d, 60.0 + d, 60.0 + d + h}},
      {8, {105.0 - w / 2, 105.0 + w / 2, 41.0 - h, 41.0}},
      {11, {91.0 - w, 91.0, 55.0 - h / 2, 55.0 + h / 2}},
  };
  for (const Cas& c : cas) {
    const std::optional<SvgTextBox> b = svg_place_box("12", places[c.rang], TAILLE_ETIQUETTE);
    ASSERT_TRUE(b) << c.rang;
    EXPECT_NEAR(b->x0, c.boite.x0, 1e-9) << c.rang;
    EXPECT_NEAR(b->x1, c.boite.x1, 1e-9) << c.rang;
    EXPECT_NEAR(b->y0, c.boite.y0, 1e-9) << c.rang;
    EXPECT_NEAR(b->y1, c.boite.y1, 1e-9) << c.rang;
  }
  reset_svg_drawing_state();
}

// Bars close together: each number goes to the first of its places that
// is free and nearer its own bar than any other, here always on the first
// ring, 3 px from its disc. Drawn at 1000 px per metre both ways: a bar of
// 0.009 m is a disc of 4.5 px and its outline's half pixel, 5 px; the bars
// are numbered from 11 (two digits, a box 15.08 x 15.3 px).
// - A row 18 px apart: each number centred above its bar lies 18 - 5 - 7.54
//   = 5.46 px across from its neighbour's disc and 3 px above: 6.2 px; but
//   two neighbours above their bars would stand 18 - 15.08 = 2.92 px apart,
//   less than a space (3 px): every other number stands below its bar.
// - Two bars one above the other, 20 px apart: the lower one's number above
//   it would cover the upper disc; it goes below.
// - Nine bars on a square grid 40 px apart: above each, 11.7 px from the
//   disc above.
TEST(ZoneDrawing, CrowdedNumbersStayBesideTheirOwnBars) {
  CapturedRun capture;
  struct Cas {
    const char* quoi;
    std::vector<std::array<double, 2>> centres;  // page pixels
    // The rank of a bar whose number must stand below it.
    std::optional<std::size_t> dessous;
  };
  std::vector<Cas> cas = {{"a row 18 px apart", {}, std::nullopt},
                          {"two bars 20 px apart one above the other", {{100.0, 100.0}, {100.0, 80.0}}, 0},
                          {"a grid 40 px apart", {}, std::nullopt}};
  for (int k = 0; k < 10; ++k) cas[0].centres.push_back({100.0 + 18.0 * k, 100.0});
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) cas[2].centres.push_back({100.0 + 40.0 * i, 60.0 + 40.0 * j});
  for (const Cas& c : cas) {
    reset_svg_drawing_state();
    StringChannel& sortie = units().open_string(UNIT_DRAWING);
    UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
    UTL_04_INITIALISE_SVG({400, 200}, {0.0, 0.4}, {0.0, 0.2});
    bool erreur = false;
    std::unique_ptr<KVO_ZONE> zone = KVO_NOUVELLE_ZONE("FERR", erreur);
    ASSERT_NE(zone, nullptr);
    zone->m_le_diametre = 0.009;
    static_cast<KVO_FERRAILLAGE&>(*zone).m_le_nombre_barres_groupe = 1;
    std::vector<std::array<double, 2>> yz;
    for (std::size_t k = 0; k < c.centres.size(); ++k) {
      KVO_POINT p;
      p.m_le_numero = 11 + static_cast<std::int32_t>(k);
      p.m_le_y = c.centres[k][0] / 1000.0;
      p.m_le_z = (200.0 - c.centres[k][1]) / 1000.0;
      VECTOR_AJOUTER(zone->m_les_points, p);
      yz.push_back({p.m_le_y, p.m_le_z});
    }
    NumerotationSection numeros(*zone);
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone->m_les_points); ++i)
      static_cast<void>(numeros.ecrire(*zone, KVO_CP_POINT(*zone->m_les_points.element(i)), i,
                                       yz[static_cast<std::size_t>(i - 1)]));
    const std::string svg = "<svg height='210' width='410'>\n" + sortie.text() + "</svg>\n";
    const std::vector<BoiteTexte> boites = boites_textes_dessin(svg);
    ASSERT_EQ(boites.size(), c.centres.size()) << c.quoi << svg;
    EXPECT_TRUE(fautes_chevauchements_dessin(svg).empty()) << c.quoi << svg;
    for (std::size_t i = 0; i < boites.size(); ++i) {
      EXPECT_EQ(boites[i].texte, std::to_string(11 + i)) << c.quoi;
      const SvgTextBox b{boites[i].x0, boites[i].x1, boites[i].y0, boites[i].y1};
      const auto distance = [&](std::size_t k) {
        const auto& [x, y] = c.centres[k];
        return distance_boites(b, {x - 5.0, x + 5.0, y - 5.0, y + 5.0});
      };
      EXPECT_NEAR(distance(i), 3.0, 1e-3) << c.quoi << " " << boites[i].texte;
      for (std::size_t k = 0; k < c.centres.size(); ++k)
        if (k != i) {
          EXPECT_GT(distance(k), distance(i) + 1.0) << c.quoi << " " << boites[i].texte << ", bar " << 11 + k;
        }
      if (c.dessous == i) {
        EXPECT_NEAR(b.y0, c.centres[i][1] + 8.0, 1e-3) << c.quoi << " " << boites[i].texte;
      }
    }
    reset_svg_drawing_state();
  }
}

// Bars in one line whose discs overlap, as in a thin wall's column of 30
// HA10 0.10 m apart (a 0.05 x 3 m wall drawn 160 x 800 px: 2,285.7 px a
// metre across, 190.48 along: discs of 11.43 px radius and its outline's
// half pixel, 19.05 px apart) and a beam's row of 27 bars 9.14 px apart
// (discs of 6.86 px): every number written reads as its own bar's, over no
// disc and nearer its own disc's centre than any other, or stands apart on
// a leader from its own bar's centre to its glyphs; no two numbers of a row
// stand closer than a space (SVG_ROW_SPACE); each number left out is
// listed.
TEST(ZoneDrawing, NumbersOfBarsInALineReadAsTheirOwn) {
  CapturedRun capture;
  struct Cas {
    const char* quoi;
    std::array<std::int32_t, 2> image;
    std::array<double, 2> bornes_y, bornes_z;
    double diametre;
    std::vector<std::array<double, 2>> yz;
    std::int32_t premier;
  };
  std::vector<Cas> cas = {{"a wall's column of 30 bars", {160, 800}, {-0.035, 0.035}, {-2.1, 2.1}, 0.01, {}, 1},
                          {"a beam's row of 27 bars", {480, 800}, {-0.21, 0.21}, {-0.35, 0.35}, 0.012, {}, 40008},
                          {"a row 18 px apart", {400, 200}, {0.0, 0.4}, {0.0, 0.2}, 0.009, {}, 11}};
  for (int k = 0; k < 30; ++k) cas[0].yz.push_back({0.0, -1.45 + 0.1 * k});
  for (int k = 0; k < 27; ++k) cas[1].yz.push_back({-0.12 + 0.24 * k / 26.0, -0.2});
  for (int k = 0; k < 10; ++k) cas[2].yz.push_back({0.1 + 0.018 * k, 0.1});
  for (const Cas& c : cas) {
    reset_svg_drawing_state();
    StringChannel& sortie = units().open_string(UNIT_DRAWING);
    UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
    UTL_04_INITIALISE_SVG(c.image, c.bornes_y, c.bornes_z);
    bool erreur = false;
    std::unique_ptr<KVO_ZONE> zone = KVO_NOUVELLE_ZONE("FERR", erreur);
    ASSERT_NE(zone, nullptr);
    zone->m_le_diametre = c.diametre;
    zone->SET_NUMERO_ZONE_SC2(3);
    static_cast<KVO_FERRAILLAGE&>(*zone).m_le_nombre_barres_groupe = 1;
    for (std::size_t k = 0; k < c.yz.size(); ++k) {
      KVO_POINT p;
      p.m_le_numero = c.premier + static_cast<std::int32_t>(k);
      p.m_le_y = c.yz[k][0];
      p.m_le_z = c.yz[k][1];
      VECTOR_AJOUTER(zone->m_les_points, p);
    }
    static_cast<void>(dessiner_figure_zone(*zone, tableau_y_z(*zone)));
    NumerotationSection numeros(*zone);
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone->m_les_points); ++i)
      static_cast<void>(numeros.ecrire(*zone, KVO_CP_POINT(*zone->m_les_points.element(i)), i,
                                       c.yz[static_cast<std::size_t>(i - 1)]));
    const std::string svg = "<svg height='" + std::to_string(c.image[1] + 10) + "' width='" +
                            std::to_string(c.image[0] + 10) + "'>\n" + sortie.text() + "</svg>\n";
    const std::vector<MarquePoint>& marques = numeros.marques();
    ASSERT_EQ(marques.size(), c.yz.size());
    // The leaders: from a disc's centre to a number.
    std::vector<std::array<double, 4>> traits;
    for (std::size_t at = svg.find("<line"); at != std::string::npos; at = svg.find("<line", at + 1)) {
      const std::string e = svg.substr(at, svg.find("/>", at) - at);
      std::array<double, 4> t{};
      std::string v;
      const char* noms[] = {"x1", "y1", "x2", "y2"};
      for (int q = 0; q < 4; ++q) ASSERT_TRUE(attribut_svg(e, noms[q], v) && nombre_svg(v, t[static_cast<std::size_t>(q)]));
      traits.push_back(t);
    }
    const std::vector<BoiteTexte> boites = boites_textes_dessin(svg);
    std::set<std::int32_t> ecrits;
    for (const BoiteTexte& b : boites) {
      const std::int32_t n = std::stoi(b.texte);
      const std::size_t k = static_cast<std::size_t>(n - c.premier);
      ASSERT_LT(k, marques.size()) << c.quoi << " " << b.texte;
      EXPECT_TRUE(ecrits.insert(n).second) << c.quoi << " " << b.texte << " twice";
      const SvgTextBox boite{b.x0, b.x1, b.y0, b.y1};
      const MarquePoint& propre = marques[k];
      const double cx = 0.5 * (propre.boite.x0 + propre.boite.x1), cy = 0.5 * (propre.boite.y0 + propre.boite.y1);
      bool par_trait = false;
      for (const auto& t : traits)
        par_trait = par_trait || (std::hypot(t[0] - cx, t[1] - cy) < 0.01 &&
                                  t[2] >= b.x0 - 0.01 && t[2] <= b.x1 + 0.01 && t[3] >= b.y0 - 0.01 && t[3] <= b.y1 + 0.01);
      // The distance from a disc's centre to the box.
      const auto au_centre = [&boite](const MarquePoint& m) {
        return distance_boites(boite, {0.5 * (m.boite.x0 + m.boite.x1), 0.5 * (m.boite.x0 + m.boite.x1),
                                       0.5 * (m.boite.y0 + m.boite.y1), 0.5 * (m.boite.y0 + m.boite.y1)});
      };
      for (const MarquePoint& m : marques) {
        const double r = m.rayon;
        const double d = distance_boites(boite, {m.boite.x0 + r, m.boite.x1 - r, m.boite.y0 + r, m.boite.y1 - r});
        EXPECT_GE(d, r - 1.0) << c.quoi << ": " << b.texte << " over the disc of bar " << m.rang;
        if (!par_trait && &m != &propre) {
          EXPECT_GT(au_centre(m), au_centre(propre)) << c.quoi << ": " << b.texte << " nearer bar "
                                                     << c.premier + m.rang - 1 << svg;
        }
      }
      for (const BoiteTexte& a : boites) {
        if (&a == &b) continue;
        EXPECT_FALSE(svg_row_runs_together({a.x0, a.x1, a.y0, a.y1}, {b.x0, b.x1, b.y0, b.y1}))
            << c.quoi << ": " << a.texte << " " << b.texte;
      }
    }
    for (std::size_t k = 0; k < marques.size(); ++k) {
      const std::int32_t n = c.premier + static_cast<std::int32_t>(k);
      const bool omis = std::find(numeros.omis().begin(), numeros.omis().end(), n) != numeros.omis().end();
      EXPECT_NE(ecrits.contains(n), omis) << c.quoi << " " << n;
    }
    // The wall's column and the row 18 px apart leave none out.
    if (c.premier != 40008) {
      EXPECT_TRUE(numeros.omis().empty()) << c.quoi << svg;
    }
    reset_svg_drawing_state();
  }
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
  bool erreur = false;
  std::unique_ptr<KVO_ZONE> zone = KVO_NOUVELLE_ZONE("FERR", erreur);
  ASSERT_NE(zone, nullptr);
  zone->SET_NUMERO_ZONE_SC2(3);
  zone->m_le_diametre = 0.02;
  static_cast<KVO_FERRAILLAGE&>(*zone).m_le_nombre_barres_groupe = 1;
  p.m_le_y = 0.5;
  p.m_le_z = 0.5;
  VECTOR_AJOUTER(zone->m_les_points, p);
  NumerotationSection numeros(*zone);
  static_cast<void>(numeros.ecrire(*zone, p, 1, {0.5, 0.5}));
  const std::string& texte = dessin.text();
  EXPECT_NE(texte.find("stroke=\"rgb(  0,  0,  0)\"> 7</text>"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("234,187, 14"), std::string::npos) << texte;
  reset_svg_drawing_state();
}

}  // namespace
}  // namespace kvo::testing
