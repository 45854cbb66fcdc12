// EDIT SECT through the real program: the page size of each section drawing
// follows the section's extent widened by a fifth on each side, the normal
// drawing 800 pixels high, the large one 1800 held to 900; the svg element
// is the page plus 10. The numbers of the points keep one size in pixels
// and stand beside their own marks, however slender the section.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/drawing_text_checks.h"
#include "support/run_support.h"

namespace kvo::testing {
namespace {

TEST(SectionDrawingRun, PageSizesFollowTheExtent) {
  DossierEssai dossier;
  std::ifstream f(std::string(KVO_TEST_DATA_DIR) + "/sections_edition.kvo", std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  dossier.ecrire("etude.kvo", s.str());
  const ResultatExecution r = dossier.executer({"etude.kvo"});
  ASSERT_EQ(r.statut, 0) << r.console;
  struct Cas {
    const char* fichier;
    int largeur;
    int hauteur;
  };
  // Width = height x (y extent / z extent), truncated. POUTRE 0.3 x 0.5:
  // 800 x 0.6 = 480 and 900 x 0.6 = 540; POUTRE_P 0.4 x 1.0: 320 and 360;
  // PROFIL_I, whose frame points are widened by 0.1 (0.5 x 0.7): 457 and 514.
  const std::vector<Cas> cas = {
      {"POUTRE1.svg", 490, 810},     {"POUTRE1_D.svg", 550, 910},   {"POUTRE_P2.svg", 330, 810},
      {"POUTRE_P2_D.svg", 370, 910}, {"PROFIL_I3.svg", 467, 810},   {"PROFIL_I3_D.svg", 524, 910},
      {"POUTRE5.svg", 490, 810},     {"POUTRE5_D.svg", 550, 910},
  };
  for (const Cas& c : cas) {
    const std::string contenu = dossier.lire(fs::path("Svg_etude") / c.fichier);
    const std::string attendu =
        "<svg height='" + std::to_string(c.hauteur) + "' width='" + std::to_string(c.largeur) + "'";
    EXPECT_NE(contenu.find(attendu), std::string::npos) << c.fichier << ": " << contenu.substr(0, 400);
  }
}

// A point of a section: its number, its coordinates (m) and the radius of
// the disc drawn on it (m; 0 for a corner).
struct PointSection {
  int numero;
  double y, z, rayon;
};

// A drawing of a section: its file, the image size in pixels and the world
// frame it shows (the extent widened by a fifth on each side).
struct DessinSection {
  const char* fichier;
  double largeur, hauteur;
  std::array<double, 2> cadre_y, cadre_z;
};

std::string lire_donnees(const std::string& nom) {
  std::ifstream f(std::string(KVO_TEST_DATA_DIR) + "/" + nom, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool est_numero(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The distance from a text's box to a mark: to its disc (centre x, y and
// radius r), or to its corner (r = 0).
double ecart_marque(const BoiteTexte& a, const std::array<double, 3>& m) {
  const double dx = std::max({0.0, a.x0 - m[0], m[0] - a.x1});
  const double dy = std::max({0.0, a.y0 - m[1], m[1] - a.y1});
  return std::max(0.0, std::hypot(dx, dy) - m[2]);
}

// Each number of the drawing is written once, at 11 px, nearer its own mark
// (its disc and the disc's half-pixel outline, or its corner) than any other
// mark by more than a pixel, on one of its rings (at most 3 + 5 x 6 = 33 px
// from its mark); no two texts of the drawing cross.
void verifier_numeros(const std::string& svg, const DessinSection& d, const std::vector<PointSection>& points) {
  const double sy = d.largeur / (d.cadre_y[1] - d.cadre_y[0]);
  const double sz = d.hauteur / (d.cadre_z[1] - d.cadre_z[0]);
  std::vector<std::array<double, 3>> marques;
  for (const PointSection& p : points) {
    const double x = (p.y - d.cadre_y[0]) * sy, y = (d.cadre_z[1] - p.z) * sz;
    marques.push_back({x, y, p.rayon > 0.0 ? p.rayon * std::max(sy, sz) + 0.5 : 0.0});
  }
  std::vector<double> tailles;
  const std::vector<BoiteTexte> boites = boites_textes_dessin(svg, &tailles);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string numero = std::to_string(points[i].numero);
    std::size_t ecrits = 0;
    for (std::size_t k = 0; k < boites.size(); ++k) {
      if (boites[k].texte != numero) continue;
      ++ecrits;
      EXPECT_DOUBLE_EQ(tailles[k], 11.0) << d.fichier << " " << numero;
      const double propre = ecart_marque(boites[k], marques[i]);
      EXPECT_LE(propre, 33.0 + 1e-6) << d.fichier << " " << numero;
      for (std::size_t j = 0; j < points.size(); ++j)
        if (j != i) {
          EXPECT_GT(ecart_marque(boites[k], marques[j]), propre + 1.0)
              << d.fichier << ": " << numero << " nearer to " << points[j].numero;
        }
    }
    EXPECT_EQ(ecrits, 1u) << d.fichier << " " << numero;
  }
  std::size_t numeros = 0;
  for (const BoiteTexte& b : boites) numeros += est_numero(b.texte) ? 1 : 0;
  EXPECT_EQ(numeros, points.size()) << d.fichier;
  for (const std::string& faute : fautes_chevauchements_dessin(svg)) ADD_FAILURE() << d.fichier << ": " << faute;
}

// The thin slab 1.00 x 0.05 at the origin (its corners 1 to 4; frame y
// [-0.7, 0.7], z [-0.035, 0.035], where the numbers were 45 px high), the
// thin plate (1.00 x 0.02, ten HA6 on its middle plane 0.10 apart,
// its rectangle's corners numbered 40001 to 40004) and the slab 10 x 0.20
// (34 HA12 0.30 apart, 0.05 below its middle plane), the slab drawn again
// at 1000 m. Extents: the bars count 0.05 m wide, so the plate's z extent
// is [-0.025, 0.025] and its frame [-0.035, 0.035], y [-0.7, 0.7]; the
// slab's y frame [-7, 7], z [-0.14, 0.14]. All are more slender than 1 to 5:
// pages of 800 x 160 and 1800 x 360 pixels. The plate's normal drawing
// takes 571.4 px per metre along y and 2285.7 along z, its HA6 a disc of
// 0.003 x 2285.7 = 6.9 px 57.1 px apart; the slab's 57.1 and 571.4, its
// HA12 discs of 3.4 px 17.1 px apart; the wide drawings 2.25 times as much.
TEST(SectionDrawingRun, NumbersOfThinSectionsAtOneSizeBesideTheirMarks) {
  std::vector<PointSection> plaque = {{40001, 0.5, 0.01, 0.0},
                                      {40002, -0.5, 0.01, 0.0},
                                      {40003, -0.5, -0.01, 0.0},
                                      {40004, 0.5, -0.01, 0.0}};
  for (int k = 0; k < 10; ++k) plaque.push_back({1 + k, -0.45 + 0.1 * k, 0.0, 0.003});
  const auto dalle = [](double o) {
    std::vector<PointSection> p = {
        {1, o - 5.0, o - 0.1, 0.0}, {2, o + 5.0, o - 0.1, 0.0}, {3, o + 5.0, o + 0.1, 0.0}, {4, o - 5.0, o + 0.1, 0.0}};
    for (int k = 0; k < 34; ++k) p.push_back({11 + k, o - 4.95 + 0.3 * k, o - 0.05, 0.006});
    return p;
  };
  struct Cas {
    const char* donnees;
    DessinSection dessin;
    std::vector<PointSection> points;
  };
  const std::vector<PointSection> dalle_mince = {
      {1, -0.5, -0.025, 0.0}, {2, 0.5, -0.025, 0.0}, {3, 0.5, 0.025, 0.0}, {4, -0.5, 0.025, 0.0}};
  const std::vector<Cas> cas = {
      {"precision_dalle_mince_origine.kvo", {"M1.svg", 800, 160, {-0.7, 0.7}, {-0.035, 0.035}}, dalle_mince},
      {"precision_dalle_mince_origine.kvo", {"M1_D.svg", 1800, 360, {-0.7, 0.7}, {-0.035, 0.035}}, dalle_mince},
      {"dessin_section_plaque_dix_ha6.kvo", {"P1.svg", 800, 160, {-0.7, 0.7}, {-0.035, 0.035}}, plaque},
      {"dessin_section_plaque_dix_ha6.kvo", {"P1_D.svg", 1800, 360, {-0.7, 0.7}, {-0.035, 0.035}}, plaque},
      {"dessin_section_dalle_10m.kvo", {"D1.svg", 800, 160, {-7.0, 7.0}, {-0.14, 0.14}}, dalle(0.0)},
      {"dessin_section_dalle_10m.kvo", {"D1_D.svg", 1800, 360, {-7.0, 7.0}, {-0.14, 0.14}}, dalle(0.0)},
      {"dessin_section_dalle_10m.kvo", {"L2.svg", 800, 160, {993.0, 1007.0}, {999.86, 1000.14}}, dalle(1000.0)},
      {"dessin_section_dalle_10m.kvo", {"L2_D.svg", 1800, 360, {993.0, 1007.0}, {999.86, 1000.14}}, dalle(1000.0)},
  };
  for (const char* donnees :
       {"precision_dalle_mince_origine.kvo", "dessin_section_plaque_dix_ha6.kvo", "dessin_section_dalle_10m.kvo"}) {
    DossierEssai dossier;
    dossier.ecrire("etude.kvo", lire_donnees(donnees));
    const ResultatExecution r = dossier.executer({"etude.kvo"});
    ASSERT_EQ(r.statut, 0) << donnees << r.console;
    for (const Cas& c : cas)
      if (std::string(c.donnees) == donnees)
        verifier_numeros(dossier.lire(fs::path("Svg_etude") / c.dessin.fichier), c.dessin, c.points);
  }
}

}  // namespace
}  // namespace kvo::testing
