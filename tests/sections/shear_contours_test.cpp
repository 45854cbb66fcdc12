// The contours copied into the morphology when MORP is read, the
// repetition of MORP, and the shear lookups by section name.
#include <functional>
#include <string>
#include <vector>

#include "sections/section_lookups.h"
#include "sections/sections_test_support.h"
#include "sections/shear_contours.h"

namespace kvo::testing {
namespace {

// Positions count from 1. The record is dereferenced with no check here, so callers assert the
// number of contours first.
const CIS_CONTOUR& contour_a(const CIS_MORPHOLOGIE_SECTION& m, std::int32_t position) {
  return *records::exact<CIS_CONTOUR>(m.LES_CONTOURS.element(position));
}

// Point numbers in stored order, so a comparison checks the order of the outline as well as its
// content.
std::vector<std::int32_t> numeros(const CIS_CONTOUR& c) {
  std::vector<std::int32_t> out;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(c.LES_POINTS); ++i)
    out.push_back(records::exact<CIS_POINT_CONTOUR>(c.LES_POINTS.element(i))->NUMERO);
  return out;
}

// The half rectangle of DEMI once mirrored about z: points 1 to 4, then the
// images 10002 of 2 and 10001 of 1.
TEST(ShearContours, MirroredHalfRectangleAndOneNode) {
  // The text starts after the word MORP, because the test calls the morphology decoder directly
  // instead of going through the section's keywords.
  SectionsRun run("NOEU 1 CONT C1 POIN 1 CONT C1 POIN 2 CONT C1 POIN 10001 FIN_NOEU FIN_MORP");
  KVO_SECTION& s = run.section("DEMI");
  zone_dans(s, "CONT", "C1", "B30", 1, {{0, -0.3}, {0.2, -0.3}, {0.2, 0.3}, {0, 0.3}});
  KVO_ZONE& c1 = *zone_de(s.m_les_sous_zones.element(1));
  // Appended in this order to keep the outline continuous: from point 4 at (0, 0.3) to (-0.2,
  // 0.3), then (-0.2, -0.3), and back to point 1 at (0, -0.3).
  ajouter_point(c1, 10002, -0.2, 0.3);
  ajouter_point(c1, 10001, -0.2, -0.3);
  EXPECT_FALSE(KVO_EXISTE_MORPHOLOGIE_SECTION("DEMI"));
  bool erreur = false;
  // The contours are copied before the node is decoded, so that C1 and its points are in place
  // when the node's words name them.
  KVO_LIRE_CONTOURS_POUR_CISAILLEMENT("DEMI", s.MORPHOLOGIE, erreur);
  s.MORPHOLOGIE.CIS_DECODER_MORPHOLOGIE("DEMI", erreur);
  ASSERT_FALSE(erreur) << run.console();
  EXPECT_TRUE(KVO_EXISTE_MORPHOLOGIE_SECTION("DEMI"));
  EXPECT_EQ(&KVO_GET_PT_MORPHOLOGIE("DEMI"), &s.MORPHOLOGIE);
  ASSERT_EQ(VECTOR_NOMBRE(s.MORPHOLOGIE.LES_CONTOURS), 1);
  EXPECT_EQ(numeros(contour_a(s.MORPHOLOGIE, 1)), (std::vector<std::int32_t>{1, 2, 3, 4, 10002, 10001}));
  ASSERT_EQ(VECTOR_NOMBRE(s.MORPHOLOGIE.LES_NOEUDS), 1);
  const auto* noeud = records::exact<CIS_NOEUD_MORPHOLOGIE>(s.MORPHOLOGIE.LES_NOEUDS.element(1));
  std::vector<std::int32_t> positions;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(noeud->LES_POINTS); ++i)
    positions.push_back(records::exact<CIS_POINT_NOEUD_MORPHOLOGIE>(noeud->LES_POINTS.element(i))->IX_POINT);
  // IX_POINT is a position in the contour's list, not a point number. Points 1 and 2 have equal
  // number and position; only 10001, stored sixth, shows the difference by giving 6.
  EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 2, 6}));
}

TEST(ShearContours, FirstContourAndItsDirectVoidsOnly) {
  // A frame, contour A with voids V1 (a contour inside it) and V2, a bar
  // zone and a nested contour N holding a void W; then a contour B.
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  // Placed ahead of A so that the first contour is not the first zone: the search has to go by
  // kind.
  zone_dans(s, "CHAR", "K", "S355", 90, {{5, 5}, {6, 6}});
  KVO_ZONE& a = zone_dans(s, "CONT", "A", "B30", 1, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  KVO_ZONE& v1 = zone_dans(a, "EVID", "V1", "", 10, {{1, 1}, {2, 1}, {2, 2}});
  // Lies two levels below A, so it must not be copied although the void around it is.
  zone_dans(v1, "CONT", "I", "B30", 15, {{1.2, 1.2}, {1.8, 1.2}, {1.8, 1.5}});
  zone_dans(a, "FERR", "F", "HA500", 20, {{3.5, 3.5}});
  // A contour directly in A is not a void: it is left out, and its own void W with it.
  KVO_ZONE& n = zone_dans(a, "CONT", "N", "B30", 30, {{2.5, 2.5}, {3.5, 2.5}, {3.5, 3.5}});
  zone_dans(n, "EVID", "W", "", 35, {{3, 2.6}, {3.2, 2.6}, {3.2, 2.8}});
  // Has no points, yet still gets its contour record, with an empty point list.
  zone_dans(a, "EVID", "V2", "", 40, {});
  zone_dans(s, "CONT", "B", "B30", 50, {{10, 0}, {11, 0}, {11, 1}});
  CIS_MORPHOLOGIE_SECTION m;
  bool erreur = false;
  KVO_LIRE_CONTOURS_POUR_CISAILLEMENT("S", m, erreur);
  EXPECT_FALSE(erreur);
  // The outer contour comes first, then its direct voids in the order they were made: A, V1, V2.
  ASSERT_EQ(VECTOR_NOMBRE(m.LES_CONTOURS), 3);
  EXPECT_EQ(contour_a(m, 1).NOM_CONTOUR, text::fixed("A", 32));
  EXPECT_EQ(numeros(contour_a(m, 1)), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(contour_a(m, 2).NOM_CONTOUR, text::fixed("V1", 32));
  EXPECT_EQ(contour_a(m, 3).NOM_CONTOUR, text::fixed("V2", 32));
  EXPECT_EQ(VECTOR_NOMBRE(contour_a(m, 3).LES_POINTS), 0);
  EXPECT_EQ(&KVO_GET_PT_CHARPENTE_EXTERNE("S"), zone_de(s.m_les_sous_zones.element(1)));
  // Returned as a pointer, unlike the frame, since a section may have no contour; the result is
  // then null.
  EXPECT_EQ(KVO_GET_PT_CONTOUR_EXTERNE("S"), &a);
}

TEST(ShearContours, NoContourIsACommandErrorAndLeavesOneEmptyContour) {
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  // A cable zone gives the section a zone but no contour, which is the case to be refused.
  zone_dans(s, "PREC", "P", "T15", 1, {{0, 0}});
  bool erreur = false;
  KVO_LIRE_CONTOURS_POUR_CISAILLEMENT("S", s.MORPHOLOGIE, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(erreurs_commande(run.console()),
            (std::vector<std::string>{" Erreur de commande :",
                                      "      - Morphologie interdite car aucun contour n est defini"}));
  // True even after the refused read, so a caller must rely on the error flag, not on this answer,
  // to know that the contours are usable.
  EXPECT_TRUE(KVO_EXISTE_MORPHOLOGIE_SECTION("S"));
  ASSERT_EQ(VECTOR_NOMBRE(s.MORPHOLOGIE.LES_CONTOURS), 1);
  EXPECT_EQ(contour_a(s.MORPHOLOGIE, 1).NOM_CONTOUR, text::fixed("N_R", 32));
  EXPECT_EQ(KVO_GET_PT_CONTOUR_EXTERNE("S"), nullptr);
}

TEST(ShearContours, SecondMorpIsRefused) {
  // The first MORP is complete and valid; the text can end on the second because the repeated
  // keyword is refused as soon as it is met.
  SectionsRun run("MORP BRAN CONT C POIN 1 FIN_BRAN FIN_MORP MORP");
  KVO_SECTION& s = run.section("S");
  zone_dans(s, "CONT", "C", "B30", 1, {{0, 0}, {1, 0}, {1, 1}});
  bool erreur = false;
  s.KVO_DECODER_SECTION(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(erreurs_commande(run.console()),
            (std::vector<std::string>{" Erreur de commande :", "        - Repetition interdite du mot clef:MORP"}));
  // Still the single contour of the first MORP: the refused repeat adds none.
  EXPECT_EQ(VECTOR_NOMBRE(s.MORPHOLOGIE.LES_CONTOURS), 1);
}

struct CasArretShearContours {
  const char* texte;
  std::function<void()> appel;
  // Expected stop status: 1 when the section is unknown, 2 when the section exists but holds no
  // frame. The two frame cases print the same text, so only the status separates them.
  int statut;
};

TEST(ShearContours, MissingSectionOrFrameStops) {
  const std::vector<CasArretShearContours> cas = {
      {"Kvo_Existe_morphologie : Cas impossible 1", [] { KVO_EXISTE_MORPHOLOGIE_SECTION("X"); }, 1},
      {"Kvo_Get_pt_Morphologie : Cas impossible 1", [] { KVO_GET_PT_MORPHOLOGIE("X"); }, 1},
      {"Kvo_Get_pt_charpente_externe : Cas impossible", [] { KVO_GET_PT_CHARPENTE_EXTERNE("X"); }, 1},
      {"Kvo_Get_pt_contour_externe : Cas impossible", [] { KVO_GET_PT_CONTOUR_EXTERNE("X"); }, 1},
      // A section without frame: the container's stop.
      {"Kvo_Get_pt_charpente_externe : Cas impossible", [] { KVO_GET_PT_CHARPENTE_EXTERNE("POUTRE"); }, 2},
  };
  for (const CasArretShearContours& c : cas) {
    // A new run for each case, so that the console searched below holds no message from an earlier
    // stop.
    SectionsRun run("");
    poutre(run);
    EXPECT_RUN_STOP(c.appel(), c.statut);
    EXPECT_NE(run.console().find(c.texte), std::string::npos) << c.texte << "\n" << run.console();
  }
}

}  // namespace
}  // namespace kvo::testing
