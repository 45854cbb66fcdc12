// Refusals of the typed shapes: the attribute loop, the required-attribute
// reports, the cross checks, the zone kinds, the limit of generated numbers;
// and the numbering of generated points through a section's counters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/generalised_zone.h"
#include "core/point_records.h"
#include "core/vector.h"
#include "input/reader_fixture.h"
#include "input/typed_reads.h"
#include "support/text_checks.h"
#include "zones/shape_points.h"
#include "zones/shape_reader.h"

namespace kvo {
namespace {

using testing::contient_ligne;
using testing::ReaderRun;

// Runs short data texts through the shape reader and checks what it does when it refuses, what it
// accepts at the edge of the number range, and how accepted points are numbered. The usual path is
// a ReaderRun holding the text, AND_LIRE_DEB_NOM for the keyword, find_shape_kind for the shape's
// code, then read_typed_shape for the attributes. The ReaderRun has to exist before the first
// read, because the read calls are given no source. Reading takes no numbers; number_shape_points
// does that afterwards, from the counters of the section it is given.
struct RefusalCase {
  std::string donnees;  // keyword, attributes and what follows
  // Each item is looked up behind the prefix "      - ", so an item with a leading blank of its
  // own, such as " Mot clef  PROF", must keep it here. An unexpected extra message does not fail
  // the case.
  std::vector<std::string> lignes;  // command-error items expected
  std::string suivant;  // the next word left unread ("" when none checked)
  // The last number already used, not the next one: with 40000 the first generated point would be
  // 40001. Cases on the number limit raise it so that the last point would land on 100000.
  std::int32_t numero_courant = 40000;
};

class ShapeRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ShapeRefusalTest, ReportsAndGeneratesNothing) {
  const RefusalCase& c = GetParam();
  ReaderRun run(c.donnees);
  bool erreur = false;
  std::string mot;
  // Takes the keyword off the text, so that read_typed_shape starts on the first attribute.
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  const ShapeKind* forme = find_shape_kind(mot);
  ASSERT_NE(forme, nullptr);
  const TypedShape lu = read_typed_shape(forme->forme, c.numero_courant, erreur);
  EXPECT_TRUE(erreur);
  // Both outlines must be empty however late the refusal comes, so that a caller has no points to
  // number after an error.
  EXPECT_TRUE(lu.contours.contour.empty());
  EXPECT_TRUE(lu.contours.evidement.empty());
  EXPECT_NE(run.console().find(" Erreur de commande :"), std::string::npos) << run.console();
  for (const std::string& l : c.lignes) {
    EXPECT_TRUE(contient_ligne(run.console(), "      - " + l)) << l << "\n" << run.console();
    EXPECT_TRUE(contient_ligne(run.error_file(), "      - " + l)) << l;
  }
  if (!c.suivant.empty()) {
    // A separate flag, since erreur is already true here. With "RECT HAUT 0 LARG 0.3 FIN_" the
    // refused 0 has been consumed, so the next word is LARG.
    bool e2 = false;
    AND_LIRE_DEB_NOM(mot, 4, e2);
    EXPECT_EQ(mot, c.suivant);
  }
}

const std::string kBox = "CAIS H_TO 2 L_TO 12 H_EX 0.2 H_OR 0.4 L_EN 3 E_IN 0.2 E_EX 0.25 ";

// A value refused while reading gives one message, but the checks after reading go on past a
// failure, so one case can list several. Many cases sit exactly on a limit: H_TA 0.25 + H_JO 0.25,
// taken twice, equals H_TO 1 and is refused. In the number cases the void counts too: a TUBE of 12
// points needs 24 numbers, and 99976 + 24 = 100000. A case that leaves out the last field starts
// from 40000.
const RefusalCase kRefusals[] = {
    // Values refused when read: the loop stops there, the rest stays unread.
    {"RECT HAUT 0 LARG 0.3 FIN_", {"Attribut hauteur incorrect : <=0"}, "LARG"},
    {"RECT LARG -1 FIN_", {"Attribut largeur incorrect : <=0"}, "FIN_"},
    {"RECT HAUT 1 PROF 2 FIN_", {" Mot clef  PROF incorrect dans ce contexte"}, ""},
    {"RECT HAUT 1 HAUT 2 FIN_", {"Repetition interdite du mot clef:HAUT"}, ""},
    {"TE H_TO 0 FIN_", {"Attribut hauteur totale incorrecte : <=0"}, ""},
    {"TE H_AM -0.1 FIN_", {"Attribut hauteur ame incorrecte : <=0"}, ""},
    {"I_SY H_TA 0 FIN_", {"Attribut hauteur table incorrecte : <=0"}, ""},
    {"I_NO LT_I 0 FIN_", {"Attribut largeur table incorrecte : <=0"}, ""},
    {"I_NO HJ_S 0 FIN_", {"Attribut hauteur joue incorrecte : <=0"}, ""},
    {"TE_E H_JO 0 FIN_", {"Attribut hauteur bandeau incorrecte : <=0"}, ""},
    {"REC_ EP_S 0.2 E_SU 0.2 FIN_", {"Repetition interdite du mot clef:E_SU"}, ""},
    {"REC_ EP_I 0.2 E_IN 0.2 FIN_", {"Repetition interdite du mot clef:E_IN"}, ""},
    {"REC_ EP_L 0 FIN_", {"Attribut epaisseur laterale incorrect : <=0"}, ""},
    {"CIRC NOMB 10 FIN_", {"Attribut nombre incorrecte : <10"}, ""},
    {"CIRC DIAM 0 FIN_", {"Attribut hauteur incorrect : <0"}, ""},
    {"TUBE EPAI 0 FIN_", {"Attribut epaisseur incorrecte : <0"}, ""},
    {"CAIS DEVE 25 FIN_", {"Attribut devers incorrect : > 25%"}, ""},
    {"CAIS DEVE -25 FIN_", {"Attribut devers incorrect : > 25%"}, ""},
    {"CAIS CRET 0 FIN_", {"Attribut crete incorrecte : <=0"}, ""},
    {"CAIS E_AM 0 FIN_", {"Attribut lepaisseur_ame incorrecte : <=0"}, ""},
    {"CAIS L_GI -1 FIN_", {"Attribut largeur gousset intrados incorrecte : <=0"}, ""},
    // Required attributes, every one reported, under the shape's names.
    {"RECT FIN_", {"HAUT: non renseigne(e)", "LARG: non renseigne(e)"}, ""},
    {"TE FIN_", {"H_TOTALE: non renseigne(e)", "L_TOTALE: non renseigne(e)", "H_AME: non renseigne(e)",
                 "L_AME: non renseigne(e)"}, ""},
    {"I_NO H_TO 1 FIN_", {"L_TABLE: non renseigne(e)", "H_TABLE: non renseigne(e)", "L_AME: non renseigne(e)"}, ""},
    {"TE_E FIN_", {"H_EXTREMITE_ENCORBELLEMENT: non renseigne(e)", "L_ENCORBELLEMENT: non renseigne(e)"}, ""},
    {"REC_ HAUT 1 LARG 0.6 E_EX 0.2 EP_I 0.15 EP_L 0.1 H_GO 0.05 FIN_", {"L_GO: non renseigne(e)"}, ""},
    {"REC_ HAUT 1 LARG 0.6 E_SU 0.2 FIN_", {"EP_I: non renseigne(e)", "EP_L: non renseigne(e)"}, ""},
    {"CIRC NOMB 12 FIN_", {"DIAMETRE: non renseigne(e)"}, ""},
    {"TUBE DIAM 1 FIN_", {"EPAISSEUR: non renseigne(e)"}, ""},
    {"CAIS FIN_", {"H_TOTALE: non renseigne(e)", "EP_EXTRADOS: non renseigne(e)", "EP_AME: non renseigne(e)"}, ""},
    {kBox + "E_AM 0.4 H_GI 0.1 FIN_", {"L_GOUSSET_INTRADOS: non renseigne(e)"}, ""},
    {kBox + "E_AM 0.4 L_GE 0.1 FIN_", {"H_GOUSSET_EXTRADOS: non renseigne(e)"}, ""},
    // Cross checks.
    {"TE H_TO 1 L_TO 1 H_AM 0.5 L_AM 1 FIN_", {"Attribut largeur ame >= largeur totale"}, ""},
    {"TE H_TO 1 L_TO 1 H_AM 1 L_AM 0.5 FIN_", {"Attribut hauteur ame >= hauteur totale"}, ""},
    {"I_SY H_TO 1 L_TO 0.6 H_TA 0.15 L_AM 0.2 L_JO 0.1 FIN_",
     {"Attribut largeur joue interdit si hauteur joue non renseignee"}, ""},
    {"I_SY H_TO 1 L_TO 0.6 H_TA 0.5 L_AM 0.2 FIN_", {"Attribut 2*hauteur table >= hauteur totale"}, ""},
    {"I_SY H_TO 1 L_TO 0.6 H_TA 0.25 H_JO 0.25 L_AM 0.6 FIN_",
     {"Attribut largeur ame >= largeur totale", "Attribut hauteur table +joue >= hauteur totale"}, ""},
    {"I_SY H_TO 1 L_TO 0.5 H_TA 0.125 H_JO 0.125 L_JO 0.25 L_AM 0.25 FIN_",
     {"Attribut largeur ame + 2*l_joue >= largeur totale"}, ""},
    {"I_NO H_TO 1 LT_S 0.5 LT_I 0.5 HT_S 0.5 HT_I 0.5 L_AM 0.2 FIN_",
     {"Attribut hauteurs tables >= hauteur totale"}, ""},
    // A top haunch without its bottom one counts the bottom one as huge.
    {"I_NO H_TO 1 LT_S 0.5 LT_I 0.5 HT_S 0.1 HT_I 0.1 L_AM 0.2 HJ_S 0.1 FIN_",
     {"Attribut hauteur table +joue >= hauteur totale"}, ""},
    {"I_NO H_TO 1 LT_S 0.5 LT_I 0.5 HT_S 0.1 HT_I 0.1 L_AM 0.2 HJ_S 0.1 HJ_I 0.1 LJ_S 0.1 FIN_",
     {"Attribut largeur ame + 2*l_joue >= largeur totale"}, ""},
    {"TE_E H_TO 1 L_TO 2 H_EX 0.15 H_OR 0.25 L_EN 0.6 H_JO 0.1 FIN_", {"Attribut largeur joue non renseignee"}, ""},
    {"TE_E H_TO 1 L_TO 2 H_EX 0.3 H_OR 0.25 L_EN 1 FIN_",
     {"Attribut largeur encorbellement >  largeur totale /2", "Attribut hauteur origine < hauteur extremite"}, ""},
    {"TE_E H_TO 1 L_TO 2 H_EX 0.15 H_OR 0.5 L_EN 0.6 L_JO 0.5 H_JO 0.75 FIN_",
     {"Attribut hauteur origine + hauteur joue > hauteur totale",
      "Attribut largeurs joue + encobellement> largeur totale/2"},
     ""},
    {"REC_ HAUT 1 LARG 0.6 EP_S 0.5 EP_I 0.5 EP_L 0.3 FIN_",
     {"Epaisseurs superieures à  la hauteur", "Epaisseurs superieures à la largeur"}, ""},
    // Fillets: ts + ti + 2 hg equal to H is refused (values exact in binary).
    {"REC_ HAUT 1 LARG 0.6 EP_S 0.25 EP_I 0.25 EP_L 0.1 L_GO 0.05 H_GO 0.25 FIN_",
     {"Epaisseurs superieures à la hauteur"}, ""},
    // The message keeps its trailing blank in the capture; the file channels trim it.
    {"TUBE DIAM 1 EPAI 0.5 FIN_", {"Attribut epaisseur incorrecte : > rayon "}, ""},
    {kBox + "E_AM 0.4 L_JO 0.3 FIN_", {"Attribut hauteur joue non renseignee"}, ""},
    {kBox + "E_AM 3 FIN_",
     {"l_encorbellement+epaisseur_ame+l_goussets_intrados >  largeur totale /2",
      "l_encorbellement+epaisseur_ame+l_goussets_extrados >  largeur totale /2"},
     ""},
    {kBox + "E_AM 0.4 L_IN 6.5 FIN_", {"Attribut largeur intrados >l_totale-2*l_encorbellement"}, ""},
    {kBox + "E_AM 0.4 L_IN 0.3 FIN_", {"Attribut largeur intrados <= epaisseur_ame+l_goussets_intrado"}, ""},
    // Thick leaning webs whose inner faces would cross: the void would be a
    // bow tie, refused before anything is made.
    {kBox + "E_AM 0.6 L_IN 1.3 FIN_", {"Caisson : epaisseur des ames trop grande pour la largeur intrados"}, ""},
    // Generated numbers past 99999 are refused before a point is made.
    {"CIRC DIAM 1 NOMB 2000000000 FIN_", {" Numero de point incorrect >99999"}, ""},
    {"CIRC DIAM 1 NOMB 13 FIN_", {" Numero de point incorrect >99999"}, "", 99987},
    {"TUBE DIAM 1 EPAI 0.1 NOMB 12 FIN_", {" Numero de point incorrect >99999"}, "", 99976},
    {"RECT HAUT 1 LARG 1 FIN_", {" Numero de point incorrect >99999"}, "", 99996},
    {"REC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1 FIN_", {" Numero de point incorrect >99999"}, "", 99992},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeRefusalTest, ::testing::ValuesIn(kRefusals), testing::NommerParDonnees{});

// The last numbers that still fit are accepted.
TEST(ShapeNumberLimit, LastNumbersThatFitAreAccepted) {
  // Each start is chosen so that the last point gets exactly 99999: 99987 + 12, 99975 + 2 * 12,
  // 99995 + 4 and 99991 + 4 + 4. The same four shapes are refused in kRefusals with one number
  // more, so the two tables fix the limit from both sides and should change together.
  const struct {
    std::string donnees;
    std::int32_t numero_courant;
  } cas[] = {
      {"CIRC DIAM 1 NOMB 12 FIN_", 99987},
      {"TUBE DIAM 1 EPAI 0.1 NOMB 12 FIN_", 99975},
      {"RECT HAUT 1 LARG 1 FIN_", 99995},
      {"REC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1 FIN_", 99991},
  };
  for (const auto& c : cas) {
    ReaderRun run(c.donnees);
    bool erreur = false;
    std::string mot;
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    const TypedShape lu = read_typed_shape(find_shape_kind(mot)->forme, c.numero_courant, erreur);
    EXPECT_FALSE(erreur) << c.donnees << run.console();
    EXPECT_FALSE(lu.contours.contour.empty()) << c.donnees;
  }
}

TEST(ShapeKinds, ZoneKindsThatRefuseAShapeReportItsWord) {
  // The flags tell whether the zone is a contour or a void; both false stands for a zone that is
  // neither, such as a duct. A plain rectangle or circle is accepted in a void, while REC_ is
  // accepted there and TUBE is not.
  const struct {
    std::string mot;
    bool contour;
    bool evidement;
    std::string refus;  // "" when accepted
  } cas[] = {
      {"RECT", false, false, "RECTANGLE"},  {"RECT", false, true, ""},       {"RECT", true, false, ""},
      {"REC_", false, true, ""},            {"REC_", false, false, "RECTANGLE"},
      {"CIRC", false, true, ""},            {"CIRC", false, false, "CIRCULAIRE"},
      {"TUBE", false, true, "TUBE"},        {"TE", false, true, "TE"},       {"TE", true, false, ""},
      {"I_SY", false, true, "IG"},          {"I_NO", false, true, "IG"},
      {"TE_E", false, true, "TE_ENCORBELLEMENT"}, {"CAIS", false, true, "TE_ENCORBELLEMENT"},
      {"CAIS", true, false, ""},
  };
  for (const auto& c : cas) {
    // A capture without data is enough, because acceptance is decided from the flags and reads no
    // attribute. A new one for each case keeps an earlier message from satisfying a later check.
    testing::CapturedRun run;
    const ShapeKind* forme = find_shape_kind(c.mot);
    ASSERT_NE(forme, nullptr) << c.mot;
    bool erreur = false;
    const bool accepte = shape_accepted(*forme, c.contour, c.evidement, erreur);
    // The return value and the error flag must always be opposite, so a caller may rely on either.
    EXPECT_EQ(accepte, c.refus.empty()) << c.mot;
    EXPECT_EQ(erreur, !c.refus.empty()) << c.mot;
    if (!c.refus.empty()) {
      // The reported word is often not the keyword that was read: REC_ is reported as RECTANGLE,
      // I_SY and I_NO as IG, CAIS as TE_ENCORBELLEMENT.
      EXPECT_TRUE(contient_ligne(run.console(), "      -  Mot clef  " + c.refus + " incorrect dans ce contexte"))
          << run.console();
    }
  }
}

// These codes are passed to read_typed_shape and stored in the zone as plain numbers, so changing
// one changes more than this lookup.
TEST(ShapeKinds, CodesAndKeywords) {
  const struct {
    std::string mot;
    std::int32_t forme;
  } cas[] = {{"RECTANGLE", 1}, {"REC_", 2}, {"CIRCULAIRE", 3}, {"TUBE", 4}, {"TE", 5},
             {"TE_ENCORBELLEMENT", 6}, {"I_SY", 7}, {"I_NO", 8}, {"CAISSON", 9}};
  for (const auto& c : cas) {
    // Long names are cut to the four characters the lookup works on: TE_ENCORBELLEMENT becomes
    // TE_E, while TE is shorter and stays whole.
    const ShapeKind* forme = find_shape_kind(c.mot.substr(0, 4));
    ASSERT_NE(forme, nullptr) << c.mot;
    EXPECT_EQ(forme->forme, c.forme) << c.mot;
  }
  // TEXT begins with TE but is no shape, so the match is on the whole word and not on a prefix.
  EXPECT_EQ(find_shape_kind("TEXT"), nullptr);
  EXPECT_EQ(find_shape_kind("POIN"), nullptr);
}

// A section of a test: the counters of a fresh section.
class TestSection : public ClonableZone<TestSection> {};

// A plain copy of a point, holding both of its numbers: numero follows the section's counter from
// 40001, numero_sc2 starts at 1.
struct Numbered {
  std::int32_t numero;
  std::int32_t numero_sc2;
  double y;
  double z;
};

std::vector<Numbered> numbered(UEF_VECTOR& points) {
  std::vector<Numbered> out;
  // The vector's positions start at 1, not 0.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(points); ++i) {
    const KVO_POINT p = KVO_CP_POINT(*VECTOR_COPIER(points, i));
    out.push_back({p.m_le_numero, p.m_le_numero_sc2, p.m_le_y, p.m_le_z});
  }
  return out;
}

TEST(ShapePoints, RectangleTakesTheNextNumbersOfTheSection) {
  TestSection section;
  UEF_VECTOR points;
  number_shape_points(section, {{0.15, 0.25}, {-0.15, 0.25}, {-0.15, -0.25}, {0.15, -0.25}}, points);
  const std::vector<Numbered> p = numbered(points);
  ASSERT_EQ(p.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(p[i].numero, 40001 + static_cast<std::int32_t>(i));
    EXPECT_EQ(p[i].numero_sc2, 1 + static_cast<std::int32_t>(i));
  }
  EXPECT_EQ(p[2].y, -0.15);
  EXPECT_EQ(p[2].z, -0.25);
  std::int32_t suivant = 0;
  // INC_NUMERO_COURANT_POINT_ZONE_TYPE advances the counter and gives the new value, so this check
  // itself uses up 40005 and has to come last.
  section.INC_NUMERO_COURANT_POINT_ZONE_TYPE(suivant);
  EXPECT_EQ(suivant, 40005);
}

// A hollow shape: the void's points continue the numbers after the outer
// ones.
TEST(ShapePoints, VoidIsNumberedAfterTheContour) {
  // The text has no keyword, because the shape's code 2 is given directly to read_typed_shape.
  ReaderRun run("HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1 FIN_");
  bool erreur = false;
  TestSection section;
  // The section's current number serves the limit check only; the counter does not move until the
  // points are numbered below.
  const TypedShape r = read_typed_shape(2, section.GET_NUMERO_COURANT_POINT_ZONE_TYPE(), erreur);
  ASSERT_FALSE(erreur);
  UEF_VECTOR contour;
  UEF_VECTOR evidement;
  // The order of these two calls decides the numbers: the contour takes 40001 to 40004, and only
  // then can the void begin at 40005.
  number_shape_points(section, r.contours.contour, contour);
  number_shape_points(section, r.contours.evidement, evidement);
  const std::vector<Numbered> v = numbered(evidement);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].numero, 40005);
  // The second numbering also runs on across the two vectors instead of starting again at 1 for
  // the void.
  EXPECT_EQ(v[0].numero_sc2, 5);
  EXPECT_EQ(v[3].numero, 40008);
  EXPECT_EQ(section.GET_NUMERO_COURANT_POINT_ZONE_TYPE(), 40008);
}

TEST(ShapePoints, CircleLeavesTheCounterOnItsLastNumber) {
  ReaderRun cercle("DIAM 1 NOMB 12 FIN_");
  bool erreur = false;
  TestSection autre;
  const TypedShape c = read_typed_shape(3, autre.GET_NUMERO_COURANT_POINT_ZONE_TYPE(), erreur);
  ASSERT_FALSE(erreur);
  UEF_VECTOR points;
  number_shape_points(autre, c.contours.contour, points);
  const std::vector<Numbered> q = numbered(points);
  ASSERT_EQ(q.size(), 12u);
  EXPECT_EQ(q.front().numero, 40001);
  EXPECT_EQ(q.back().numero, 40012);
  // GET_NUMERO_COURANT_POINT_ZONE_TYPE gives the last number used without advancing: 40000 + 12.
  EXPECT_EQ(autre.GET_NUMERO_COURANT_POINT_ZONE_TYPE(), 40012);
}

}  // namespace
}  // namespace kvo
