// The note chapter of a shear morphology: zone order, zone names and the
// point rows of fixed widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "report/note_fixture.h"
#include "sections/morphology.h"
#include "shear/morphology_edition.h"

namespace kvo {
namespace {

using testing::lines_of;

CIS_POINT_CONTOUR point(std::int32_t numero, double y, double z) {
  CIS_POINT_CONTOUR p;
  p.NUMERO = numero;
  p.Y = y;
  p.Z = z;
  return p;
}

// A contour of the points given.
CIS_CONTOUR contour(std::string_view nom, const std::vector<CIS_POINT_CONTOUR>& points) {
  CIS_CONTOUR c;
  c.NOM_CONTOUR = std::string(nom);
  for (const CIS_POINT_CONTOUR& p : points) VECTOR_AJOUTER(c.LES_POINTS, p);
  return c;
}

// A node designating points by (contour position, point position).
CIS_NOEUD_MORPHOLOGIE noeud(std::int32_t numero, const std::vector<std::pair<std::int32_t, std::int32_t>>& points) {
  CIS_NOEUD_MORPHOLOGIE n;
  n.NUMERO = numero;
  for (const auto& [c, i] : points) {
    CIS_POINT_NOEUD_MORPHOLOGIE p;
    p.IX_CONTOUR = c;
    p.IX_POINT = i;
    VECTOR_AJOUTER(n.LES_POINTS, p);
  }
  return n;
}

class MorphologyEdition : public testing::NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    init();
  }
  // The zone names in the order of the note.
  std::vector<std::string> zones() const {
    std::vector<std::string> out;
    for (const std::string& l : lines_of(txt())) {
      const std::size_t p = l.find("Zone : ");
      if (p != std::string::npos) out.emplace_back(text::trim_right(l.substr(p + 7)));
    }
    return out;
  }
  // Whether a line of the note, its trailing blanks apart, ends with the text.
  bool line_ending(const std::string& fin) const {
    for (const std::string& l : lines_of(txt())) {
      const std::string_view t = text::trim_right(l);
      if (t.size() >= fin.size() && t.substr(t.size() - fin.size()) == fin) return true;
    }
    return false;
  }
  // The bullet rows of the note, without the bullet mark (trailing blanks
  // apart: the file channel drops them).
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (const std::string& l : lines_of(txt()))
      if (l.rfind("    - ", 0) == 0) out.emplace_back(text::trim_right(l.substr(6)));
    return out;
  }
};

TEST_F(MorphologyEdition, ZonesInOrderWithInnerContoursAndNodesAsGiven) {
  struct Case {
    std::int32_t contours;
    bool branche;
    std::vector<std::string> attendu;
  };
  const std::vector<Case> cases = {
      {1, false, {"CONTOUR EXTERIEUR", "NOEUD MORPHOLOGIE 5", "NOEUD MORPHOLOGIE 2"}},
      {3, false,
       {"CONTOUR EXTERIEUR", "CONTOUR INTERIEUR 1", "CONTOUR INTERIEUR 2", "NOEUD MORPHOLOGIE 5",
        "NOEUD MORPHOLOGIE 2"}},
      {1, true, {"CONTOUR EXTERIEUR", "NOEUD MORPHOLOGIE 5", "NOEUD MORPHOLOGIE 2", "POINTS BRANCHES"}},
  };
  for (const Case& c : cases) {
    clear();
    CIS_MORPHOLOGIE_SECTION m;
    m.NOM_SECTION = "S1";
    for (std::int32_t i = 1; i <= c.contours; ++i)
      VECTOR_AJOUTER(m.LES_CONTOURS, contour("C", {point(1, 0, 0), point(2, 1, 0), point(3, 1, 1)}));
    VECTOR_AJOUTER(m.LES_NOEUDS, noeud(5, {{1, 1}, {1, 2}}));
    VECTOR_AJOUTER(m.LES_NOEUDS, noeud(2, {{1, 3}}));
    if (c.branche) {
      CIS_POINT_BRANCHE_PENDANTE b;
      b.IX_CONTOUR = 1;
      b.IX_POINT = 2;
      VECTOR_AJOUTER(m.LES_POINTS_BRANCHES_PENDANTES, b);
    }
    CIS_EDITER_MORPHOLOGIE_PAROIS(m);
    EXPECT_EQ(zones(), c.attendu) << c.contours << " " << c.branche;
    // The chapter heading is the calculation driver's, written once for
    // a morphology and a steel frame alike.
    EXPECT_FALSE(line_ending("Cisaillement Section : S1"));
    EXPECT_TRUE(line_ending("Morphologie Section : S1"));
  }
}

TEST_F(MorphologyEdition, NodeListsItsPointsInItsOwnOrder) {
  CIS_MORPHOLOGIE_SECTION m;
  m.NOM_SECTION = "S";
  VECTOR_AJOUTER(m.LES_CONTOURS, contour("C", {point(1, 0, 0), point(2, 1, 0), point(3, 1, 1)}));
  VECTOR_AJOUTER(m.LES_NOEUDS, noeud(4, {{1, 3}, {1, 1}}));
  CIS_EDITER_MORPHOLOGIE_PAROIS(m);
  const std::vector<std::string> r = rows();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[3].substr(0, 10), "Point : 3 ");
  EXPECT_EQ(r[4].substr(0, 10), "Point : 1 ");
}

TEST_F(MorphologyEdition, PointRowHasFieldsOfFifteen) {
  UEF_VECTOR points;
  VECTOR_AJOUTER(points, point(7, -0.05, 1.2));
  CIS_EDITION_ZONE("ESSAI   ", points);
  ASSERT_EQ(zones(), std::vector<std::string>{"ESSAI"});
  const std::vector<std::string> r = rows();
  ASSERT_EQ(r.size(), 1u);
  const std::string attendu = "Point : 7              " " Y:-0.0500        " " Z:1.2000";
  EXPECT_EQ(r[0], attendu);
}

TEST_F(MorphologyEdition, EmptyZoneGivesTitleAndNoRow) {
  UEF_VECTOR points;
  CIS_EDITION_ZONE("VIDE", points);
  EXPECT_EQ(zones(), std::vector<std::string>{"VIDE"});
  EXPECT_TRUE(rows().empty());
}

}  // namespace
}  // namespace kvo
