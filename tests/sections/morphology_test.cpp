// The MORP sub-block read into a morphology whose contours are given: nodes,
// hanging branches, their errors, the designated points and the extent.
#include <string>
#include <vector>

#include "sections/morphology.h"
#include "sections/sections_test_support.h"

namespace kvo::testing {
namespace {

// Points are appended in list order, so a point's 1-based rank in LES_POINTS is separate from its
// NUMERO: in contour C below, point 7 has rank 5. The name goes through text::fixed to 32
// characters, as the section name compared further down does.
CIS_CONTOUR contour(const std::string& nom, std::initializer_list<std::tuple<std::int32_t, double, double>> points) {
  CIS_CONTOUR c;
  c.NOM_CONTOUR = text::fixed(nom, 32);
  for (const auto& [numero, y, z] : points) {
    CIS_POINT_CONTOUR p;
    p.NUMERO = numero;
    p.Y = y;
    p.Z = z;
    VECTOR_AJOUTER(c.LES_POINTS, p);
  }
  return c;
}

// An outer contour C (points 1 to 4 of a 2 x 1 rectangle, then 7 at its
// left) and a void V (points 1, 5, 6) inside it.
CIS_MORPHOLOGIE_SECTION morphologie() {
  // The order of the two insertions matters: C becomes contour 1 and V contour 2, and the indices
  // expected in the tests rely on it. Number 1 exists in both contours with different coordinates,
  // so a number designates a point only together with its contour.
  CIS_MORPHOLOGIE_SECTION m;
  VECTOR_AJOUTER(m.LES_CONTOURS, contour("C", {{1, 0, 0}, {2, 2, 0}, {3, 2, 1}, {4, 0, 1}, {7, -0.5, 0.5}}));
  VECTOR_AJOUTER(m.LES_CONTOURS, contour("V", {{1, 0.5, 0.25}, {5, 1, 0.25}, {6, 1, 0.75}}));
  return m;
}

// Members are initialised in declaration order before the constructor body runs, so the run is set
// up, the contours are filled and erreur is false by the time the decoder is called. Decoding from
// an initialiser placed ahead of m or erreur would break this.
struct Lecture {
  explicit Lecture(const std::string& texte) : run(texte) { m.CIS_DECODER_MORPHOLOGIE("S", erreur); }
  SectionsRun run;
  CIS_MORPHOLOGIE_SECTION m = morphologie();
  bool erreur = false;
};


std::vector<std::int32_t> numeros_contour(const UEF_VECTOR& points) {
  std::vector<std::int32_t> out;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(points); ++i)
    out.push_back(records::copy_out<CIS_POINT_CONTOUR>(*points.element(i)).NUMERO);
  return out;
}

TEST(Morphology, NodesAndBranchesResolved) {
  // Lower-case names find the contours; words are read on 4 letters.
  Lecture l(
      "NOEUD 10 CONTOUR c POINT 1 CONT C POIN 2 CONT V POIN 5 FIN_NOEUD\n"
      "NOEU -3 CONT C POIN 3 CONT C POIN 4 CONT V POIN 6 FIN_NOEU\n"
      "BRAN CONT C POIN 7 FIN_BRAN BRANCHE CONT V POIN 1 FIN_BRANCHE FIN_MORPHOLOGIE");
  ASSERT_FALSE(l.erreur) << l.run.console();
  EXPECT_EQ(l.m.NOM_SECTION, text::fixed("S", 32));
  ASSERT_EQ(VECTOR_NOMBRE(l.m.LES_NOEUDS), 2);
  const auto noeud = records::copy_out<CIS_NOEUD_MORPHOLOGIE>(*l.m.LES_NOEUDS.element(1));
  EXPECT_EQ(noeud.NUMERO, 10);
  // The third point was written CONT V POIN 5. V is the second contour and 5 is the second entry
  // of its list (1, 5, 6), so both indices are 2: IX_POINT holds a rank, not the number 5.
  const auto p3 = records::copy_out<CIS_POINT_NOEUD_MORPHOLOGIE>(*noeud.LES_POINTS.element(3));
  EXPECT_EQ(p3.IX_CONTOUR, 2);
  EXPECT_EQ(p3.IX_POINT, 2);
  EXPECT_EQ(records::copy_out<CIS_NOEUD_MORPHOLOGIE>(*l.m.LES_NOEUDS.element(2)).NUMERO, -3);
  UEF_VECTOR points;
  // The node holds only index pairs, so it must be given the same contour list it was decoded
  // against to get the points back.
  noeud.CIS_GET_POINTS_CONTOUR_NOEUD(points, l.m.LES_CONTOURS);
  EXPECT_EQ(numeros_contour(points), (std::vector<std::int32_t>{1, 2, 5}));
  const auto p5 = records::copy_out<CIS_POINT_CONTOUR>(*points.element(3));
  EXPECT_EQ(p5.Y, 1.0);
  EXPECT_EQ(p5.Z, 0.25);
  // Both BRAN blocks in one list, in input order.
  l.m.CIS_GET_POINTS_BRANCHES_PENDANTES(points, l.m.LES_CONTOURS);
  // The vector still held the node's three points before this call; finding exactly two shows that
  // the result replaces earlier content.
  EXPECT_EQ(numeros_contour(points), (std::vector<std::int32_t>{7, 1}));
}

TEST(Morphology, EmptyNodeGivesNoPoints) {
  CIS_NOEUD_MORPHOLOGIE noeud;
  UEF_VECTOR points;
  // One point is put in beforehand, so a count of zero proves that the call empties the vector
  // even when the node has nothing to add.
  VECTOR_AJOUTER(points, CIS_POINT_CONTOUR{});
  noeud.CIS_GET_POINTS_CONTOUR_NOEUD(points, morphologie().LES_CONTOURS);
  EXPECT_EQ(VECTOR_NOMBRE(points), 0);
}

// The messages are compared as a complete ordered list, so an extra or missing one fails the case
// as surely as a wrong text.
struct CasErreur {
  std::string texte;
  std::vector<std::string> erreurs;
};

TEST(Morphology, ErrorsOfTheSubBlock) {
  const std::string e = " Erreur de commande :";
  const std::vector<CasErreur> cas = {
      {"FIN_MORP", {e, "      -  Aucune branche pendante ou noeud de morphologie n est defini"}},
      {"NOEU 1 CONT C POIN 1 CONT C POIN 2 FIN_NOEU", {e, "      -  Nombre de points de noeud < 3"}},
      {"BRAN CONT C POIN 1 FIN_BRAN BRAN FIN_BRAN", {e, "      -  Aucun point de branche defini"}},
      {"NOEU 1 CONT W POIN 1", {e, "      -  Contour non defini :W"}},
      {"NOEU 1 CONT C POIN 5", {e, "      -  Point Contour non defini - Contour :C- No point:5"}},
      {"NOEU 1 CONT C NUME 5", {e, "      -  Mot clef  NUME incorrect dans ce contexte"}},
      {"NOEU 1 CONT C POIN 1 FERR", {e, "      -  Mot clef  FERR incorrect dans ce contexte"}},
      {"BRAN POIN", {e, "      -  Mot clef  POIN incorrect dans ce contexte"}},
      {"CONT C", {e, "      -  Mot clef  CONT incorrect dans ce contexte"}},
      // The same point in one node, in two nodes, in a node and a branch.
      {"NOEU 1 CONT C POIN 1 CONT C POIN 1", {e, "      - Repetition du point:1 de C"}},
      {"NOEU 1 CONT C POIN 1 CONT C POIN 2 CONT C POIN 3 FIN_NOEU NOEU 2 CONT C POIN 2",
       {e, "      - Repetition du point:2 de C"}},
      {"BRAN CONT V POIN 6 FIN_BRAN NOEU 2 CONT C POIN 2 CONT V POIN 6", {e, "      - Repetition du point:6 de V"}},
      {"NOEU 1 CONT C POIN 1 CONT C POIN 2 CONT C POIN 3 FIN_NOEU BRAN CONT C POIN 3",
       {e, "      - Repetition du point:3 de C"}},
  };
  for (const CasErreur& c : cas) {
    // Several cases break off inside an open NOEU or BRAN block, yet one message is expected after
    // the heading: the unclosed block must not add a second one.
    Lecture l(c.texte + " FIN_MORP FIN_SECT");
    EXPECT_TRUE(l.erreur) << c.texte;
    EXPECT_EQ(erreurs_commande(l.run.console()), c.erreurs) << c.texte;
  }
}

TEST(Morphology, SamePointNumberInTwoContoursAndThreePointNode) {
  // A repetition is judged on contour and number together, so point 1 of C and point 1 of V may
  // share a node. Three points is also the smallest count accepted, two being refused above.
  Lecture l("NOEU 1 CONT C POIN 1 CONT V POIN 1 CONT C POIN 2 FIN_NOEU FIN_MORP");
  EXPECT_FALSE(l.erreur) << l.run.console();
}

TEST(Morphology, WrongEndWordsStopTheRun) {
  for (const auto& [texte, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"FIN_SECT", "FIN_MORP"}, {"NOEU 1 FIN_SECT", "FIN_NOEU"}, {"BRAN FIN_SECT", "FIN_BRAN"}}) {
    SectionsRun run(texte);
    CIS_MORPHOLOGIE_SECTION m = morphologie();
    bool erreur = false;
    // Unlike the errors above, which set the flag and let the decoder return, a wrong end word
    // stops the run with status 1. The word awaited depends on the block open at that moment.
    EXPECT_RUN_STOP(m.CIS_DECODER_MORPHOLOGIE("S", erreur), 1);
    EXPECT_TRUE(ecrit(run, "     - FIN_SECTIncorrect dans ce contexte - Attendu : " + attendu)) << run.console();
  }
}

TEST(Morphology, ExtentOfTheOuterContour) {
  CIS_MORPHOLOGIE_SECTION m = morphologie();
  m.CIS_CALCUL_EMPRISE_CONTOUR();
  // Y_MIN comes from point 7 at -0.5 and the other bounds from the rectangle. V lies wholly
  // inside, so it could not change these figures.
  EXPECT_EQ(std::vector<double>({m.Y_MIN, m.Y_MAX, m.Z_MIN, m.Z_MAX}), (std::vector<double>{-0.5, 2.0, 0.0, 1.0}));
  // A contour without points has no extent: nothing to draw.
  CIS_MORPHOLOGIE_SECTION vide;
  VECTOR_AJOUTER(vide.LES_CONTOURS, CIS_CONTOUR{});
  vide.CIS_CALCUL_EMPRISE_CONTOUR();
  EXPECT_EQ(std::vector<double>({vide.Y_MIN, vide.Y_MAX, vide.Z_MIN, vide.Z_MAX}),
            (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
}

// The extent is the contour's own wherever it lies: wholly beyond 1,000 m on
// either side, or reaching over the origin.
TEST(Morphology, ExtentOfAFarContour) {
  struct Cas {
    double dy, dz;
  };
  // Bounds started from zero would fail here: at 5000 the minimum would stay 0 instead of 4999.5.
  // The last case spans Y from -1.5 to 1, across the origin.
  for (const Cas& c : {Cas{5000.0, 5000.0}, Cas{-5000.0, -3000.0}, Cas{1e6, -1e6}, Cas{-1.0, 0.0}}) {
    CIS_MORPHOLOGIE_SECTION m;
    VECTOR_AJOUTER(m.LES_CONTOURS, contour("C", {{1, c.dy, c.dz}, {2, c.dy + 2, c.dz}, {3, c.dy + 2, c.dz + 1},
                                                 {4, c.dy, c.dz + 1}, {7, c.dy - 0.5, c.dz + 0.5}}));
    m.CIS_CALCUL_EMPRISE_CONTOUR();
    // Exact equality is sound because the offsets, the halves and their sums are all exactly
    // representable in double precision.
    EXPECT_EQ(std::vector<double>({m.Y_MIN, m.Y_MAX, m.Z_MIN, m.Z_MAX}),
              (std::vector<double>{c.dy - 0.5, c.dy + 2.0, c.dz, c.dz + 1.0}))
        << c.dy << " " << c.dz;
  }
}

}  // namespace
}  // namespace kvo::testing
