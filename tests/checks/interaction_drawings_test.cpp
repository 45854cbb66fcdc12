// The interaction drawings of the cases and examples that justify with the
// diagram option, through the real program: every placed effort, its cross
// and its tag, lies inside the drawing's viewport (no rendering: the
// coordinates are read from the SVG text).
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/drawing_text_checks.h"
#include "support/run_support.h"

namespace kvo::testing {
namespace {

// Room a tag needs at a browser's default font of 16 pixels: its width by
// its glyphs' advances to the right of its anchor, some height to spare
// above its base line.
double largeur_etiquette(const std::string& etiquette) {
  double ems = 0.0;
  for (const char c : etiquette) ems += avance_em(c);
  return 16.0 * ems;
}
constexpr double kHauteurTexte = 12.0;

std::string lire_interaction_drawings(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> lignes_interaction_drawings(const std::string& texte) {
  std::vector<std::string> out;
  std::istringstream s(texte);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

// True when a line of the data asks JUST for the diagram (" INTE" after
// "JUST").
bool demande_diagramme(const std::string& donnees) {
  for (const std::string& l : lignes_interaction_drawings(donnees)) {
    const std::size_t just = l.find("JUST");
    if (just == std::string::npos) continue;
    const std::size_t inte = l.find(" INTE", just);
    if (inte != std::string::npos && (inte + 5 == l.size() || l[inte + 5] == ' ')) return true;
  }
  return false;
}

// The data files whose JUST blocks ask for the diagram.
std::vector<fs::path> fichiers_avec_diagrammes() {
  const fs::path racine = KVO_SOURCE_DIR;
  std::vector<fs::path> out;
  for (const fs::path& dossier : {racine / "tests/data", racine / "examples", racine / "examples/guide"})
    for (const auto& e : fs::directory_iterator(dossier))
      if (e.path().extension() == ".kvo" && demande_diagramme(lire_interaction_drawings(e.path()))) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The number in the attribute nom='...' of the element; false when the
// element has none or it is not a number (nine asterisks of a page
// coordinate that does not fit).
bool attribut(const std::string& element, const std::string& nom, double& valeur) {
  const std::string cle = " " + nom + "='";
  const std::size_t debut = element.find(cle);
  if (debut == std::string::npos) return false;
  const std::size_t d = debut + cle.size();
  const std::string texte = element.substr(d, element.find('\'', d) - d);
  if (texte.empty() || texte.find('*') != std::string::npos) return false;
  valeur = std::stod(texte);
  return true;
}

// What a drawing shows of its placed efforts: their tags, and the elements
// (the red crosses of efforts not justified and the green diamonds of
// justified ones, lines and texts) that do not lie inside the viewport.
struct Dessin {
  double largeur = 0.0;
  double hauteur = 0.0;
  std::vector<std::string> etiquettes;
  std::vector<std::string> hors_cadre;
};

// Reads every line and text of the marks' colours (the placed efforts)
// against the viewport that its svg element sets.
Dessin lire_dessin(const std::string& svg) {
  Dessin d;
  const std::size_t svg_debut = svg.find("<svg");
  if (svg_debut == std::string::npos ||
      !attribut(svg.substr(svg_debut, svg.find('>', svg_debut) - svg_debut), "height", d.hauteur) ||
      !attribut(svg.substr(svg_debut, svg.find('>', svg_debut) - svg_debut), "width", d.largeur)) {
    d.hors_cadre.push_back("no svg element");
    return d;
  }
  const auto dedans = [&](double x, double y) { return x >= 0.0 && x <= d.largeur && y >= 0.0 && y <= d.hauteur; };
  for (const std::string& l : lignes_interaction_drawings(svg)) {
    const bool marque = l.find("rgb(210,  0,  0)") != std::string::npos || l.find("rgb(  0,110,  0)") != std::string::npos;
    if (l.find("<line ") != std::string::npos && marque) {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      const bool lu = attribut(l, "x1", x1) && attribut(l, "y1", y1) && attribut(l, "x2", x2) && attribut(l, "y2", y2);
      if (!lu || !dedans(x1, y1) || !dedans(x2, y2)) d.hors_cadre.push_back(l);
    }
    if (l.find("<text ") != std::string::npos && marque) {
      const std::size_t debut = l.find("\"> ") + 3;
      const std::string etiquette = l.substr(debut, l.find("</text>") - debut);
      double x = 0, y = 0, dx = 0, dy = 0;
      const bool lu = attribut(l, "x", x) && attribut(l, "y", y) && attribut(l, "dx", dx) && attribut(l, "dy", dy);
      x += dx;
      y += dy;
      if (!lu || !dedans(x, y) ||
          !dedans(x + largeur_etiquette(etiquette), y - kHauteurTexte))
        d.hors_cadre.push_back(l);
      d.etiquettes.push_back(etiquette);
    }
  }
  return d;
}

TEST(InteractionDrawings, EveryPlacedEffortInsideItsDrawing) {
  const std::vector<fs::path> fichiers = fichiers_avec_diagrammes();
  ASSERT_GE(fichiers.size(), 4u);
  std::size_t places = 0;
  for (const fs::path& fichier : fichiers) {
    SCOPED_TRACE(fichier.string());
    DossierEssai dossier;
    dossier.ecrire(fichier.filename(), lire_interaction_drawings(fichier));
    dossier.executer({fichier.filename().string()});
    const fs::path svg = dossier.chemin() / ("Svg_" + fichier.stem().string());
    if (!fs::exists(svg)) continue;
    for (const auto& e : fs::directory_iterator(svg)) {
      if (e.path().extension() != ".svg") continue;
      SCOPED_TRACE(e.path().filename().string());
      const Dessin d = lire_dessin(lire_interaction_drawings(e.path()));
      EXPECT_EQ(d.hors_cadre, std::vector<std::string>{});
      places += d.etiquettes.size();
      // The column's effort C4 lies far outside its diagram: still drawn.
      if (fichier.stem() == "just_inte_effort_hors") {
        EXPECT_EQ(d.etiquettes, (std::vector<std::string>{"E1", "E2", "E3", "E4"}));
      }
      // Two pairs of identical efforts: one tag per point, green for the
      // justified pair (a diamond of four lines), red for the other (a
      // cross of two thicker lines).
      if (fichier.stem() == "just_inte_identiques") {
        EXPECT_EQ(d.etiquettes, (std::vector<std::string>{"E1, E2", "E3, E4"}));
        const std::string svg = lire_interaction_drawings(e.path());
        EXPECT_NE(svg.find("stroke=\"rgb(  0,110,  0)\"> E1, E2</text>"), std::string::npos);
        EXPECT_NE(svg.find("stroke=\"rgb(210,  0,  0)\"> E3, E4</text>"), std::string::npos);
        std::size_t vertes = 0, rouges = 0;
        for (const std::string& l : lignes_interaction_drawings(svg)) {
          if (l.find("<line ") == std::string::npos) continue;
          if (l.find("stroke:rgb(  0,110,  0);stroke-width:   2.000") != std::string::npos) ++vertes;
          if (l.find("stroke:rgb(210,  0,  0);stroke-width:   3.000") != std::string::npos) ++rouges;
        }
        EXPECT_EQ(vertes, 4u);
        EXPECT_EQ(rouges, 2u);
      }
    }
  }
  EXPECT_GE(places, 8u);
}

// The tag's text in a fault of fautes_etiquettes_proches: tag "E3, E4" ...
std::string etiquette_de_faute(const std::string& faute) {
  const std::size_t a = faute.find('"');
  const std::size_t b = faute.find('"', a + 1);
  return a == std::string::npos || b == std::string::npos ? std::string() : faute.substr(a + 1, b - a - 1);
}

// Read by proximity, every tag of a diagram names its own marks: it lies
// nearer the point of an effort it names than that of any other (the
// legend's values set on the page by the graduations), and no two leaders
// cross. Each axis keeps its graduations; one written apart on its leader
// stands at its tick's value, nearer its tick than the next ones. The
// identical efforts of the column (dessin_efforts_identiques: E2 and E4 at
// one point, E5 8.8 px
// above, E6 and E8 at one point 57 px below) are the case the tags once
// swapped: "E6, E8" written above E2's diamond, "E2, E4, E5" below E6's,
// their leaders crossing.
// The summary's 18 efforts (impression_recapitulatif_18: My = 0.01 to 0.18
// at N = 0, 14.5 px apart on the x axis, paired under nine tags) once had
// two leaders crossing and tags standing over other efforts' points. Each
// pair's tag now stands centred over its two points, one name a line, 33 px
// wide at most within the 43.5 px between its neighbours' points, the rows
// of tags stepped so that none crosses another. E3 and E4 (My = 0.03 and
// 0.04, 352 and 367 px) have no such place: the N labels hold x = 316 to
// 363 px above the axis (0.300 to 2.70) and to 369 px below it (-0.300,
// -0.600, wider by their sign), and a tag between E2's point (338 px) and
// E5's (381 px) would lie over them, its leader through them; at a
// distance, it would lie nearer other efforts' points than theirs and read
// as naming those. It is left out, and the line under the drawing says so:
// the table of the efforts names them.
TEST(InteractionDrawings, EveryTagBesideItsOwnMarks) {
  std::vector<fs::path> fichiers = fichiers_avec_diagrammes();
  const fs::path identiques = fs::path(KVO_SOURCE_DIR) / "tests/data/dessin_efforts_identiques.kvo";
  const fs::path recapitulatif = fs::path(KVO_SOURCE_DIR) / "tests/data/impression_recapitulatif_18.kvo";
  ASSERT_NE(std::find(fichiers.begin(), fichiers.end(), identiques), fichiers.end());
  ASSERT_NE(std::find(fichiers.begin(), fichiers.end(), recapitulatif), fichiers.end());
  std::size_t etiquettes_jugees = 0;
  std::size_t recapitulatifs = 0;
  std::size_t graduations_a_l_ecart = 0;
  for (const fs::path& fichier : fichiers) {
    SCOPED_TRACE(fichier.string());
    DossierEssai dossier;
    dossier.ecrire(fichier.filename(), lire_interaction_drawings(fichier));
    dossier.executer({fichier.filename().string()});
    const fs::path svg = dossier.chemin() / ("Svg_" + fichier.stem().string());
    const std::string note = lire_interaction_drawings(dossier.chemin() / (fichier.stem().string() + ".html"));
    if (!fs::exists(svg)) continue;
    for (const auto& e : fs::directory_iterator(svg)) {
      if (e.path().extension() != ".svg" || e.path().filename().string().find("_Diagramme_") == std::string::npos)
        continue;
      SCOPED_TRACE(e.path().filename().string());
      const std::string dessin = lire_interaction_drawings(e.path());
      const auto points = points_note_html(note, "Svg_" + fichier.stem().string() + "/" + e.path().filename().string());
      EXPECT_EQ(fautes_renvois_croises_dessin(dessin), std::vector<std::string>{});
      EXPECT_EQ(fautes_graduations_a_l_ecart(dessin, graduations_a_l_ecart), std::vector<std::string>{});
      std::vector<std::string> loin;
      for (const std::string& f : fautes_etiquettes_proches(dessin, points)) loin.push_back(etiquette_de_faute(f));
      if (fichier == recapitulatif) {
        ++recapitulatifs;
        EXPECT_EQ(points.size(), 18u);
        EXPECT_EQ(fautes_marques_dessin(dessin), std::vector<std::string>{});
        EXPECT_EQ(loin, std::vector<std::string>{});
        EXPECT_EQ(dessin.find("E3, E4"), std::string::npos);
        EXPECT_NE(note.find("Dessin : les efforts E3, E4 n&#39;y sont pas nomm&#233;s ; le tableau L&#233;gende "
                            "diagramme les nomme."),
                  std::string::npos);
      } else {
        EXPECT_EQ(loin, std::vector<std::string>{});
      }
      if (fichier == identiques) {
        EXPECT_EQ(points.size(), 8u);
        EXPECT_EQ(fautes_echelles_dessin(dessin), std::vector<std::string>{});
        etiquettes_jugees += points.size();
      }
    }
  }
  EXPECT_EQ(etiquettes_jugees, 8u);
  EXPECT_EQ(recapitulatifs, 1u);
  // A graduation the axes leave out among the efforts is said under its
  // drawing (the 120 and 250 efforts' cases hold the lines), never written
  // apart from its tick on a hair-line leader.
  EXPECT_EQ(graduations_a_l_ecart, 0u);
}

// The reading itself: a tag beyond the right edge, or one whose text would
// run past it, and a cross above the top are caught; a tag inside is not.
TEST(InteractionDrawings, AnEffortOutsideIsCaught) {
  const std::string entete = "<svg height='410' width='810' preserveAspectRatio='xMidYMid meet'>\n";
  const auto texte = [](const char* x, const char* etiquette) {
    return std::string("  <text x='") + x + "' y='100.000' dx='10.580' dy='-6.830' transform='rotate(0 0 0)'" +
           "   stroke=\"rgb(210,  0,  0)\"> " + etiquette + "</text>\n";
  };
  EXPECT_EQ(lire_dessin(entete + texte("862.000", "E4")).hors_cadre.size(), 1u);
  EXPECT_EQ(lire_dessin(entete + texte("780.000", "E12")).hors_cadre.size(), 1u);
  EXPECT_EQ(lire_dessin(entete + "  <line x1='10.000' y1='-3.000' x2='20.000' y2='5.000' "
                                 "style='stroke:rgb(210,  0,  0);stroke-width:   3.000' />\n")
                .hors_cadre.size(),
            1u);
  const Dessin d = lire_dessin(entete + texte("700.000", "E4"));
  EXPECT_TRUE(d.hors_cadre.empty());
  EXPECT_EQ(d.etiquettes, std::vector<std::string>{"E4"});
}

// The readings of the scales, leaders and tags themselves, on drawings of
// 400 x 400 px. The graduations at their ticks set the page: x = 100 v + 50
// (1.00 at 150, 2.00 at 250), y = 300 - 20 v (5.00 at 200, 10.0 at 100), so
// that E1 at (1, 5) lies at (150, 200) and E2 at (2, 10) at (250, 100).
TEST(InteractionDrawings, ScalesLeadersAndTagsAreRead) {
  const std::string entete = "<svg height='400' width='400'>\n";
  const auto trait = [](double x1, double y1, double x2, double y2, const char* style) {
    std::ostringstream s;
    s << "  <line x1='" << x1 << "' y1='" << y1 << "' x2='" << x2 << "' y2='" << y2 << "' style='" << style
      << "' />\n";
    return s.str();
  };
  const auto texte = [](double x, double y, double dx, double dy, int angle, const char* couleur, const char* t) {
    std::ostringstream s;
    s << "  <text x='" << x << "' y='" << y << "' dx='" << dx << "' dy='" << dy << "' transform='rotate(" << angle
      << " " << x << " " << y << ")'   stroke=\"rgb(" << couleur << ")\"> " << t << "</text>\n";
    return s.str();
  };
  const char* axe = "stroke:rgb( 50, 50, 50);stroke-width:   1.500";
  const char* grille = "stroke:rgb(180,180,180);stroke-width:   0.500";
  const char* renvoi = "stroke:rgb(  0,110,  0);stroke-width:   0.500";
  const char* noir = "  0,  0,  0";
  const char* vert = "  0,110,  0";
  const std::string echelle = trait(150, 304, 150, 296, axe) + texte(150, 300, 8, -0.8, 90, noir, "1.00") +
                              trait(250, 304, 250, 296, axe) + texte(250, 300, 8, -0.8, 90, noir, "2.00") +
                              trait(96, 200, 104, 200, axe) + texte(104, 200, 0, -4, 0, noir, "5.00") +
                              trait(96, 100, 104, 100, axe) + texte(104, 100, 0, -4, 0, noir, "10.0");
  const std::map<std::string, std::array<double, 2>> points{{"E1", {1.0, 5.0}}, {"E2", {2.0, 10.0}}};
  // E1 beside its point; then beside E2's.
  EXPECT_EQ(fautes_etiquettes_proches(entete + echelle + texte(156, 194, 0, 0, 0, vert, "E1") + "</svg>", points).size(),
            0u);
  EXPECT_EQ(fautes_etiquettes_proches(entete + echelle + texte(256, 120, 0, 0, 0, vert, "E1") + "</svg>", points).size(),
            1u);
  // Leaders from (150, 150) and (250, 150) to tags set right and left of
  // each other cross at (200, 125); leaders side by side, or from one mark,
  // do not.
  EXPECT_EQ(fautes_renvois_croises_dessin(entete + trait(150, 150, 250, 100, renvoi) + trait(250, 150, 150, 100, renvoi) +
                                          "</svg>")
                .size(),
            1u);
  EXPECT_EQ(fautes_renvois_croises_dessin(entete + trait(150, 150, 151, 100, renvoi) + trait(250, 150, 251, 100, renvoi) +
                                          trait(150, 150, 240, 120, renvoi) + "</svg>")
                .size(),
            0u);
  // A graph's x axis with two graduations and a tick left bare: two
  // faults; its three ticks labelled: none; a section's axis (no grid)
  // without graduation: none.
  const std::string axe_x = trait(0, 300, 400, 300, axe) + trait(0, 50, 400, 50, grille);
  EXPECT_EQ(fautes_echelles_dessin(entete + axe_x + trait(150, 304, 150, 296, axe) +
                                   texte(150, 300, 8, -0.8, 90, noir, "1.00") + trait(250, 304, 250, 296, axe) +
                                   texte(250, 300, 8, -0.8, 90, noir, "2.00") + trait(350, 304, 350, 296, axe) + "</svg>")
                .size(),
            2u);
  EXPECT_EQ(fautes_echelles_dessin(entete + axe_x + trait(150, 304, 150, 296, axe) +
                                   texte(150, 300, 8, -0.8, 90, noir, "1.00") + trait(250, 304, 250, 296, axe) +
                                   texte(250, 300, 8, -0.8, 90, noir, "2.00") + trait(350, 304, 350, 296, axe) +
                                   texte(350, 300, 8, -0.8, 90, noir, "3.00") + "</svg>")
                .size(),
            0u);
  EXPECT_EQ(fautes_echelles_dessin(entete + trait(0, 300, 400, 300, axe) + "</svg>").size(), 0u);
}

}  // namespace
}  // namespace kvo::testing
