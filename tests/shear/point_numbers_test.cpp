// The junction points' numbers of the thickness drawing: a number is sought
// around its point as far out as the ends of the walls are, clear of the
// point's dot; the walls the note names for the maximal shear stress of the
// block's load sets, known before the section is drawn, have both ends
// numbered in both drawings; the rule line under the drawing says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "report/svg_support.h"
#include "report/svg_text.h"
#include "report/svg_page.h"
#include "report/svg_colours.h"
#include "shear/drawing_frame.h"
#include "shear/shear_driver.h"
#include "shear/shear_section.h"
#include "shear/zone_drawing.h"
#include "shear_drawing_fixture.h"
#include "shear_section_fixture.h"
#include "svg_elements.h"

namespace kvo {
namespace {

using testing::ElementSvg;
using testing::elements_svg;

constexpr const char* REGLE =
    "Dessin : les numéros des points où une paroi s'arrête ou tourne, ou que trois parois ou plus se partagent, "
    "et ceux des extrémités des parois que la note nomme pour la contrainte tangente maximale, sont tous écrits, "
    "à l'écart avec un trait de rappel vers leur point là où aucune place libre n'est trouvée près de lui. Ceux "
    "des points qui ne font que découper une paroi droite en pas ne sont écrits que là où une place libre est "
    "trouvée près du point, les autres sont omis.";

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

// The occurrences of the text, lines joined (the text note cuts a long
// paragraph into lines at its blanks).
std::size_t occurrences(std::string texte, const std::string& motif) {
  std::replace(texte.begin(), texte.end(), '\n', ' ');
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
// along the plate, told before the drawings, loads it most at its middle:
// the note names the later of the two steps that meet there, and both
// thickness drawings number its ends from the first; the stress drawings
// that follow write nothing more into the note about the numbers.
TEST_F(PointNumbers, TheWallOfMaximalShearHasItsEndsNumberedInBothDrawings) {
  const testing::SectionDonnee plaque{{{-1.5, 0.0}, {1.5, 0.0}}, {{1, 2, 0.01, 0.01}}};
  testing::compute(s_, plaque, 0.03);
  chargements_cisaillement() = {{true, 1.0, 0.0, 0.0}};
  dessiner(6, "Epaisseurs_parois", false);
  dessiner(6, "Epaisseurs_parois", true);
  EXPECT_EQ(occurrences(txt(), REGLE), 1u) << txt();
  EXPECT_LT(numeros(dessin("S11_Epaisseurs_parois.svg")).size(), s_.M_LES_POINTS_JONCTION.size());

  const std::string note = txt();
  s_.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Effort", true, 1.0, 0.0, 0.0);
  // The wall the note names, and its ends from the walls' table.
  const std::size_t a = txt().find("Pour la paroi:");
  ASSERT_NE(a, std::string::npos) << txt();
  const std::int32_t nommee = std::atoi(txt().c_str() + a + 14);
  const CIS_PAROI* paroi = nullptr;
  for (const CIS_PAROI& w : s_.M_LES_PAROIS)
    if (w.NUMERO_PAROI == nommee) paroi = &w;
  ASSERT_NE(paroi, nullptr) << nommee;
  EXPECT_EQ(numeros_epaisseurs().parois_nommees, std::vector<std::int32_t>{nommee});
  const std::string debut = std::to_string(paroi->PT_POINT_DEBUT_PAROI->NUMERO_POINT);
  const std::string fin = std::to_string(paroi->PT_POINT_FIN_PAROI->NUMERO_POINT);
  // The middle of the plate, its points inside a straight wall.
  EXPECT_NEAR(std::min(std::fabs(paroi->PT_POINT_DEBUT_PAROI->COORDONNEE_Y),
                       std::fabs(paroi->PT_POINT_FIN_PAROI->COORDONNEE_Y)),
              0.0, 1e-9);
  for (const char* fichier : {"S11_Epaisseurs_parois.svg", "S12_Epaisseurs_parois_D.svg"}) {
    const std::set<std::string> n = textes(numeros(dessin(fichier)));
    EXPECT_TRUE(n.contains(debut) && n.contains(fin)) << fichier << ": wall " << nommee << " " << debut << "-" << fin;
    EXPECT_TRUE(n.contains("1") && n.contains("2")) << fichier;
  }
  const std::string svg = dessin("S11_Epaisseurs_parois.svg");
  dessiner(13, "Tau Maximal", false);
  dessiner(13, "Tau Maximal", true);
  EXPECT_TRUE(existe("S13_Tau Maximal.svg"));
  EXPECT_TRUE(existe("S14_Tau Maximal_D.svg"));
  // Neither the thickness drawing nor the rule line under it is written
  // again.
  EXPECT_EQ(dessin("S11_Epaisseurs_parois.svg"), svg);
  EXPECT_EQ(occurrences(txt(), REGLE), 1u);
  EXPECT_EQ(txt().find("Dessin Epaisseurs_parois : les num"), std::string::npos) << txt();
}

// Without load sets told, no wall is named and the plate's middle points
// are numbered only where a place is free beside them.
TEST_F(PointNumbers, NoLoadSetNamesNoWall) {
  const testing::SectionDonnee plaque{{{-1.5, 0.0}, {1.5, 0.0}}, {{1, 2, 0.01, 0.01}}};
  testing::compute(s_, plaque, 0.03);
  dessiner(6, "Epaisseurs_parois", false);
  EXPECT_TRUE(numeros_epaisseurs().parois_nommees.empty());
  EXPECT_EQ(occurrences(txt(), REGLE), 1u) << txt();
}

// One number written alone on a page of 1000 x 1000 pixels for 10 x 10 m,
// its point at (5, 5) m, with texts recorded around it beforehand.
class ForcedNumber : public testing::SvgFixture {
 protected:
  void SetUp() override {
    SvgFixture::SetUp();
    UTL_04_INITIALISE_SVG({1000, 1000}, {0.0, 10.0}, {0.0, 10.0});
    p_ = svg_page_point({5.0, 5.0});
  }
  // A text recorded over the page box, offsets from the point in pixels.
  void occuper(double x0, double x1, double y0, double y1) const {
    svg_record_text({p_.x + x0, p_.x + x1, p_.y + y0, p_.y + y1}, "X");
  }
  NumeroEcrit ecrire(bool avec_renvoi) const {
    return dessiner_numero_jonction(27, 0, {{5.0, 5.0}}, {0.2, -0.2}, COULEUR_BLEU, avec_renvoi);
  }
  SvgPoint p_;
};

// Nothing around: the number stands at its offset, a fiftieth of the page
// right of and above the point, 20 px each way, without leader.
TEST_F(ForcedNumber, StandsBesideAFreePoint) {
  EXPECT_EQ(ecrire(true), NumeroEcrit::pres);
  const std::vector<ElementSvg> t = elements_svg(out(), "text");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].contenu, "27");
  EXPECT_NEAR(std::atof(t[0].attribut("dx").c_str()), 20.0, 1e-3);
  EXPECT_NEAR(std::atof(t[0].attribut("dy").c_str()), -20.0, 1e-3);
  EXPECT_TRUE(elements_svg(out(), "line").empty());
}

// Texts fill 120 px all round the point but for a corridor 6 px wide going
// up from it: no place beside the point is free, so the number is left
// out without a leader, and, with one, written above the texts (its box
// bottom no lower than 120 px up, within a pixel), joined to the point by a
// blue leader half a pixel wide up the corridor, ending on the glyphs.
TEST_F(ForcedNumber, GoesOutWithALeaderThroughTheOnlyCorridor) {
  occuper(-120.0, -3.0, -120.0, 120.0);  // left, corridor's edge at -3
  occuper(3.0, 120.0, -120.0, 120.0);    // right
  occuper(-3.0, 3.0, 3.0, 120.0);        // below the point
  EXPECT_EQ(ecrire(false), NumeroEcrit::omis);
  EXPECT_TRUE(elements_svg(out(), "text").empty());
  EXPECT_EQ(ecrire(true), NumeroEcrit::renvoi);
  const std::vector<ElementSvg> lignes = elements_svg(out(), "line");
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].trait(), "0,0,255");
  EXPECT_NE(lignes[0].texte.find("stroke-width:   0.500"), std::string::npos) << lignes[0].texte;
  const double x1 = std::atof(lignes[0].attribut("x1").c_str()), y1 = std::atof(lignes[0].attribut("y1").c_str());
  const double x2 = std::atof(lignes[0].attribut("x2").c_str()), y2 = std::atof(lignes[0].attribut("y2").c_str());
  EXPECT_NEAR(x1, p_.x, 1e-3);
  EXPECT_NEAR(y1, p_.y, 1e-3);
  // Up the corridor (a leader may graze a text's box by the 1 px of
  // tolerance), out beyond the texts.
  EXPECT_LE(std::fabs(x2 - p_.x), 4.0 + 1e-3);
  EXPECT_LE(y2, p_.y - 119.0);
  const std::vector<ElementSvg> t = elements_svg(out(), "text");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].contenu, "27");
  // The box: from the base line's start, 16 px up and 4.8 px down, as wide
  // as the widest font draws it; the leader's end lies on it (within 2 px).
  const double bx = std::atof(t[0].attribut("x").c_str()) + std::atof(t[0].attribut("dx").c_str());
  const double by = std::atof(t[0].attribut("y").c_str()) + std::atof(t[0].attribut("dy").c_str());
  const double largeur = svg_text_width("27", 16.0);
  EXPECT_LE(by + 4.8, p_.y - 120.0 + 1.0);
  const double ex = std::max({bx - x2, 0.0, x2 - (bx + largeur)});
  const double ey = std::max({by - 16.0 - y2, 0.0, y2 - (by + 4.8)});
  EXPECT_LE(std::hypot(ex, ey), 2.0);
}

// The point inside a text: every leader would run through it, and the
// number is never written over a text: it is left out.
TEST_F(ForcedNumber, IsLeftOutRatherThanWrittenOverAText) {
  occuper(-150.0, 150.0, -150.0, 150.0);
  EXPECT_EQ(ecrire(true), NumeroEcrit::omis);
  EXPECT_TRUE(elements_svg(out(), "text").empty());
  EXPECT_TRUE(elements_svg(out(), "line").empty());
}

// The numbering reads a box by the page's marks near it as the reading
// over every mark of the page: a line of 201 points 0.01 m (1 px) apart
// down x = 5 m, and 30 points scattered, each drawn as its dot, on a page
// of 1,000 px for 10 m; boxes of a number (20 x 21 px) at every 7 px
// around the line. Over every mark: over none, and every other dot's
// centre farther than the own dot's from the box and from the number's
// least glyphs, and where farther by a pixel at most, farther from the
// centre of each too.
TEST_F(ForcedNumber, TheGridReadsEachBoxAsTheReadingOverEveryMark) {
  std::vector<SvgPoint> points;
  for (int k = 0; k <= 200; ++k) points.push_back({5.0, 4.0 + 0.01 * k});
  for (int k = 0; k < 30; ++k) points.push_back({4.6 + 0.027 * k, 4.1 + 0.061 * ((k * 7) % 30)});
  for (const SvgPoint& p : points) dessiner_point_jonction(p, COULEUR_BLEU);
  const std::vector<SvgTextBox> marques = UTL_04_ETAT_DESSIN().marques_placees;
  ASSERT_EQ(marques.size(), points.size());
  const auto ecart = [](const SvgTextBox& b, const SvgTextBox& m) {
    const double cx = 0.5 * (m.x0 + m.x1), cy = 0.5 * (m.y0 + m.y1);
    return std::hypot(std::max({b.x0 - cx, 0.0, cx - b.x1}), std::max({b.y0 - cy, 0.0, cy - b.y1}));
  };
  const auto au_centre = [](const SvgTextBox& b, const SvgTextBox& m) {
    return std::hypot(0.5 * (m.x0 + m.x1 - b.x0 - b.x1), 0.5 * (m.y0 + m.y1 - b.y0 - b.y1));
  };
  const NumerotationJonctions numerotation(points);
  std::size_t lus = 0;
  for (double x = 420.0; x < 580.0; x += 7.0)
    for (double y = 380.0; y < 620.0; y += 7.0) {
      const SvgTextBox b{x, x + 20.0, y, y + 21.0};
      const SvgTextBox glyphes = svg_least_glyphs(svg_least_box(b, "27", 16.0));
      for (const std::size_t rang : {std::size_t{0}, std::size_t{100}, std::size_t{200}, std::size_t{201},
                                     std::size_t{215}, std::size_t{230}}) {
        bool attendu = true;
        for (std::size_t k = 0; k < marques.size(); ++k) {
          const SvgTextBox& m = marques[k];
          const double l = std::min(b.x1, m.x1) - std::max(b.x0, m.x0), h = std::min(b.y1, m.y1) - std::max(b.y0, m.y0);
          if (l > 1.0 && h > 1.0) attendu = false;
          if (k == rang) continue;
          for (const SvgTextBox& t : {b, glyphes}) {
            const double propre = ecart(t, marques[rang]), autre = ecart(t, m);
            if (autre <= propre || (autre <= propre + 1.0 && au_centre(t, m) <= au_centre(t, marques[rang])))
              attendu = false;
          }
        }
        ASSERT_EQ(numerotation.lu_comme_sien("27", b, rang), attendu) << x << " " << y << " " << rang;
        lus += attendu ? 1 : 0;
      }
    }
  // Some boxes read as their point's, so that both answers are tried.
  EXPECT_GT(lus, 0u);
}

// A number beside two points reads as the nearer one's, as wide as its box
// and as narrow as its least glyphs: points A (100, 100) and B (150, 100)
// px drawn as dots (6 px across with their pixel around), "1" at least
// 8 px wide from its start, within the box's outline. A box 10 px right of
// A and 20 px from B is A's, not B's; one over both, 10 px above them, is
// as far from both and reads as neither, whichever point its centre lies
// nearer to; so does one 10 px from each, between them. One 10 px from A
// and 10.5 px from B (within the tie), its centre nearer A, is A's. Left
// of B, 120 to 140, its box 10 px from B and 20 from A, its least glyphs
// (120.5 to 128.5) 21.5 px from B and 20.5 from A: as neither.
TEST_F(ForcedNumber, ANumberReadsAsTheNearerPoint) {
  // 100 px a metre, y up the page from its foot at 1,000 px.
  const std::vector<SvgPoint> points{{1.0, 9.0}, {1.5, 9.0}};
  ASSERT_NEAR(svg_page_point(points[0]).x, 100.0, 1e-9);
  ASSERT_NEAR(svg_page_point(points[0]).y, 100.0, 1e-9);
  for (const SvgPoint& p : points) dessiner_point_jonction(p, COULEUR_BLEU);
  const NumerotationJonctions numerotation(points);
  struct Cas {
    const char* quoi;
    SvgTextBox b;
    bool de_a, de_b;
  } cas[] = {
      {"right of A", {110.0, 130.0, 84.0, 104.0}, true, false},
      {"over both", {90.0, 150.0, 70.0, 90.0}, false, false},
      {"centred between them", {95.0, 155.0, 70.0, 90.0}, false, false},
      {"as near both, between them", {110.0, 140.0, 84.0, 104.0}, false, false},
      {"nearer A by half a pixel", {110.0, 139.5, 84.0, 104.0}, true, false},
      {"nearer A by 2 px", {110.0, 138.0, 84.0, 104.0}, true, false},
      {"left of B, its least glyphs nearer A", {120.0, 140.0, 84.0, 104.0}, false, false},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(numerotation.lu_comme_sien("1", c.b, 0), c.de_a) << c.quoi;
    EXPECT_EQ(numerotation.lu_comme_sien("1", c.b, 1), c.de_b) << c.quoi;
  }
}

}  // namespace
}  // namespace kvo
