// The junction points' numbers of the thickness drawing: a number is sought
// around its point as far out as the ends of the walls are, clear of the
// point's dot; the walls the note names for the maximal shear stress have
// both ends numbered in both drawings, which are made anew without them
// when a load set names a wall whose number was left out; the rule line
// under the drawing says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "report/svg_text.h"
#include "shear/drawing_frame.h"
#include "shear/shear_driver.h"
#include "shear/shear_section.h"
#include "shear_drawing_fixture.h"
#include "shear_section_fixture.h"
#include "svg_elements.h"

namespace kvo {
namespace {

using testing::ElementSvg;
using testing::elements_svg;

constexpr const char* REGLE =
    "Dessin : les numéros des extrémités des parois, et ceux des parois que la note nomme pour la contrainte "
    "tangente maximale, sont tous écrits ; ceux des autres points qui découpent une paroi droite ne sont omis que "
    "là où aucune place libre n'est trouvée autour du point.";

// The numbers a drawing writes (blue texts that are whole numbers), with
// their elements.
std::vector<ElementSvg> numeros(const std::string& svg) {
  std::vector<ElementSvg> out;
  for (const ElementSvg& t : elements_svg(svg, "text"))
    if (t.trait() == "0,0,255" && !t.contenu.empty() &&
        t.contenu.find_first_not_of("0123456789") == std::string::npos)
      out.push_back(t);
  return out;
}

std::set<std::string> textes(const std::vector<ElementSvg>& elements) {
  std::set<std::string> out;
  for (const ElementSvg& e : elements) out.insert(e.contenu);
  return out;
}

std::size_t occurrences(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

class PointNumbers : public testing::ShearDrawingTest {
 protected:
  void dessiner(std::int32_t code, const std::string& nom, bool large) {
    bool erreur = false;
    s_.CIS_DESSINER_CARACTERISTIQUES_PAROIS_MINCES(text::fixed("S1", 32), code, nom, large, erreur);
    EXPECT_FALSE(erreur);
  }
  CIS_CISAILLEMENT_SECTION s_;
};

// A box of mean lines 0.40 x 0.30 (t 0.01) cut at 0.15: ten points, each
// drawn as a dot 0.02 m across its radius. The frame is 0.48 m widened by a
// fifth on each side, 0.672 m over 800 px: 1190.48 px/m, a dot of radius
// 23.8 px, while the offset of a number is a fiftieth of 0.48 m, 11.4 px:
// each of the six places by the point lies on the dot. Every number is
// written, every one clear of its dot, and no rule line is needed.
TEST_F(PointNumbers, ABoxNumbersEveryPointClearOfItsDot) {
  const testing::SectionDonnee boite{{{-0.2, -0.15}, {0.2, -0.15}, {0.2, 0.15}, {-0.2, 0.15}},
                                     {{1, 2, 0.01, 0.01}, {2, 3, 0.01, 0.01}, {3, 4, 0.01, 0.01}, {4, 1, 0.01, 0.01}}};
  testing::compute(s_, boite, 0.15);
  ASSERT_EQ(s_.M_LES_POINTS_JONCTION.size(), 10u);
  dessiner(6, "Epaisseurs_parois", false);
  dessiner(6, "Epaisseurs_parois", true);
  for (const char* fichier : {"S11_Epaisseurs_parois.svg", "S12_Epaisseurs_parois_D.svg"})
    EXPECT_EQ(textes(numeros(dessin(fichier))),
              (std::set<std::string>{"1", "2", "3", "4", "6", "7", "9", "11", "12", "14"}))
        << fichier;

  const double par_metre = 800.0 / 0.672;
  const double rayon = 0.02 * par_metre;
  for (const ElementSvg& n : numeros(dessin("S11_Epaisseurs_parois.svg"))) {
    // The glyphs' box from the base line's start: 16 px up, 4.8 px down.
    const double x0 = std::atof(n.attribut("dx").c_str());
    const double y0 = std::atof(n.attribut("dy").c_str());
    const double x1 = x0 + svg_text_width(n.contenu, 16.0);
    const double haut = y0 - 16.0, bas = y0 + 4.8;
    // The distance from the point (the text's anchor) to the box.
    const double d = std::hypot(std::max({x0, -x1, 0.0}), std::max({haut, -bas, 0.0}));
    EXPECT_GT(d, rayon) << "number " << n.contenu << " at (" << x0 << ", " << y0 << ") from its point";
    // Still by its point: within two text heights of the dot.
    EXPECT_LT(d, rayon + 32.0) << "number " << n.contenu;
  }
  EXPECT_EQ(txt().find("Dessin : les numéros"), std::string::npos) << txt();
}

// A flat plate 3 m wide cut at 0.03: 101 points 4.8 px apart in the normal
// drawing, most numbers left out, and the note says why. A shear force
// along the plate loads it most at its middle: the note names the later of
// the two steps that meet there, and both thickness drawings are made anew
// with the numbers of its ends, without a word more in the note.
TEST_F(PointNumbers, TheWallOfMaximalShearHasItsEndsNumberedInBothDrawings) {
  const testing::SectionDonnee plaque{{{-1.5, 0.0}, {1.5, 0.0}}, {{1, 2, 0.01, 0.01}}};
  testing::compute(s_, plaque, 0.03);
  dessiner(6, "Epaisseurs_parois", false);
  dessiner(6, "Epaisseurs_parois", true);
  EXPECT_EQ(occurrences(txt(), REGLE), 1u) << txt();
  const std::size_t avant = numeros(dessin("S11_Epaisseurs_parois.svg")).size();
  EXPECT_LT(avant, s_.M_LES_POINTS_JONCTION.size());

  s_.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Effort", true, 1.0, 0.0, 0.0);
  // The wall the note names, and its ends from the walls' table.
  const std::size_t a = txt().find("Pour la paroi:");
  ASSERT_NE(a, std::string::npos) << txt();
  const std::int32_t nommee = std::atoi(txt().c_str() + a + 14);
  const CIS_PAROI* paroi = nullptr;
  for (const CIS_PAROI& w : s_.M_LES_PAROIS)
    if (w.NUMERO_PAROI == nommee) paroi = &w;
  ASSERT_NE(paroi, nullptr) << nommee;
  const std::string debut = std::to_string(paroi->PT_POINT_DEBUT_PAROI->NUMERO_POINT);
  const std::string fin = std::to_string(paroi->PT_POINT_FIN_PAROI->NUMERO_POINT);
  // The middle of the plate.
  EXPECT_NEAR(std::min(std::fabs(paroi->PT_POINT_DEBUT_PAROI->COORDONNEE_Y),
                       std::fabs(paroi->PT_POINT_FIN_PAROI->COORDONNEE_Y)),
              0.0, 1e-9);
  // Left out at first in one drawing at least, so that it is drawn anew.
  const std::set<std::string> normal = textes(numeros(dessin("S11_Epaisseurs_parois.svg")));
  const std::set<std::string> large = textes(numeros(dessin("S12_Epaisseurs_parois_D.svg")));
  ASSERT_FALSE(normal.contains(debut) && normal.contains(fin) && large.contains(debut) && large.contains(fin));

  const std::string note = txt(), page = html();
  dessiner(13, "Tau Maximal", false);
  dessiner(13, "Tau Maximal", true);
  for (const char* fichier : {"S11_Epaisseurs_parois.svg", "S12_Epaisseurs_parois_D.svg"}) {
    const std::set<std::string> n = textes(numeros(dessin(fichier)));
    EXPECT_TRUE(n.contains(debut) && n.contains(fin)) << fichier << ": wall " << nommee << " " << debut << "-" << fin;
    // The ends of the plate are numbered still.
    EXPECT_TRUE(n.contains("1") && n.contains("2")) << fichier;
  }
  // The stress drawings follow with their own numbers; the note only gains
  // their entries.
  EXPECT_TRUE(existe("S13_Tau Maximal.svg"));
  EXPECT_TRUE(existe("S14_Tau Maximal_D.svg"));
  EXPECT_EQ(occurrences(html(), "S11_Epaisseurs_parois.svg"), occurrences(page, "S11_Epaisseurs_parois.svg"));
  EXPECT_EQ(occurrences(html(), "S12_Epaisseurs_parois_D.svg"), occurrences(page, "S12_Epaisseurs_parois_D.svg"));
  EXPECT_EQ(txt().substr(0, note.size()), note);
  EXPECT_EQ(occurrences(txt(), REGLE), 1u);
  const std::vector<std::int32_t>& nommees = numeros_epaisseurs().parois_nommees;
  EXPECT_EQ(nommees, std::vector<std::int32_t>{nommee});
}

// A stress drawing of another section than the one whose thickness was
// drawn last draws nothing anew.
TEST_F(PointNumbers, AStressDrawingRedrawsOnlyItsOwnSection) {
  const testing::SectionDonnee plaque{{{-1.5, 0.0}, {1.5, 0.0}}, {{1, 2, 0.01, 0.01}}};
  testing::compute(s_, plaque, 0.03);
  dessiner(6, "Epaisseurs_parois", false);
  CIS_CISAILLEMENT_SECTION autre;
  testing::compute(autre, plaque, 0.03);
  autre.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Effort", true, 1.0, 0.0, 0.0);
  const std::string avant = dessin("S11_Epaisseurs_parois.svg");
  bool erreur = false;
  autre.CIS_DESSINER_CARACTERISTIQUES_PAROIS_MINCES(text::fixed("S2", 32), 13, "Tau Maximal", false, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(dessin("S11_Epaisseurs_parois.svg"), avant);
}

}  // namespace
}  // namespace kvo
