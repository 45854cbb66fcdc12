// The interaction drawings of the cases and examples that justify with the
// diagram option, through the real program: every placed effort, its cross
// and its tag, lies inside the drawing's viewport (no rendering: the
// coordinates are read from the SVG text).
#include <algorithm>
#include <fstream>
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

}  // namespace
}  // namespace kvo::testing
