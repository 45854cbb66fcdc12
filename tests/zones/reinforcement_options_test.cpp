// The layers (LITS) and the options of an automatic layout (OPTI, SELE) of a
// reinforcement zone read from data text: stored values and every refusal.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

// A top-level zone of kind and name read with the block text after its
// title; the error flag and the run's console stay with the caller.
struct Lecture {
  // The zone is read in the constructor's body, after run is built from the text and the member
  // initialisers have given erreur and lue their values. A Lecture is therefore already decoded
  // when its declaration ends, and a read that stops the run would do so inside this constructor.
  explicit Lecture(const std::string& zone) : run(zone) { lue = run.zone(erreur); }
  ZonesRun run;
  bool erreur = false;
  // What run.zone returned. The tests cast it to KVO_FERRAILLAGE and dereference it only once
  // erreur has been asserted false.
  KVO_ZONE* lue = nullptr;
};

// Wraps texte in a reinforcement zone F1 with a title and a steel, so that a row holds only the
// words under test. For example "DIAM 16" becomes "FERR F1 TITR 't' MATE HA500 DIAM 16 FIN_FERR".
std::string ferraillage(const std::string& texte) { return "FERR F1 TITR 't' MATE HA500 " + texte + " FIN_FERR"; }

TEST(ReinforcementOptions, RefusalsWithTheirTexts) {
  struct Cas {
    std::string zone;                   // the whole zone block
    std::vector<std::string> messages;  // console records, in any order
  };
  const std::string croisement = "     -  Valeur de l'espacement min superieure a l espacement max";
  const std::string enrobage = "     -  Valeur de l'enrobage < 1mm";
  const std::string deviation =
      "     -  Valeur de la déviation angulaire horizontale  max incorrecte <=0 ou >=90";
  const std::string lits_nuls = "     -  Valeur du nombre de lits maxi négative ou nulle";
  const std::string exclusifs = "     - les Mots clefs  DIAM et OPTI sont exclusifs entre eux";
  // The first two rows put LITS and OPTI in zones of another kind; the others go through
  // ferraillage. Several rows sit exactly on a bound and expect a refusal there: equal spacings
  // (0.1 and 0.1), a deviation of 0 or 90, and a cover of 1. Crossed spacings are given in both
  // orders, because either keyword may be the one that completes the bad pair.
  const std::vector<Cas> cas = {
      {"CONT C1 TITR 't' LITS SUPE 1 FIN_CONT", {"     -  Mot clef  LITS incorrect dans ce contexte"}},
      {"EVID V1 TITR 't' OPTI DISP SUPE STRI FIN_OPTI FIN_",
       {"     -  Mot clef  OPTION_FERRAILLAGE_AUTOMATIQUE incorrect dans ce contexte"}},
      {ferraillage("LITS SUPE 0 NOMB 2 FIN_LITS"), {lits_nuls}},
      {ferraillage("LITS MILI 1 NOMB 2 FIN_LITS"), {"     -  Mot clef  MILI incorrect dans ce contexte"}},
      {ferraillage("DIAM 16 LITS INFE 2 FIN_LITS"), {"     - NOMB: non renseigne(e)"}},
      {ferraillage("DIAM 16 LITS SUPE 1 NOMB 0 FIN_LITS"), {"     - nombre negatif ou nul"}},
      {ferraillage("DIAM 16 LITS SUPE 1 NOMB 2 NOMB 3 FIN_LITS"), {"     - Repetition interdite du mot clef:NOMB"}},
      {ferraillage("DIAM 16 LITS SUPE 1 NOMB 2 ENRO 1 FIN_LITS"), {enrobage}},
      {ferraillage("DIAM 16 LITS SUPE 1 NOMB 2 MILI 1 FIN_LITS"), {"     -  Mot clef  MILI incorrect dans ce contexte"}},
      {ferraillage("OPTI DISP SUPE STRI ENRO 0.5 FIN_OPTI"), {enrobage}},
      {ferraillage("OPTI DISP SUPE STRI ENRO 30 ENRO 40 FIN_OPTI"), {"     - Repetition interdite du mot clef:ENRO"}},
      {ferraillage("OPTI DISP SUPE STRI E_MI 0.3 E_MA 0.2 FIN_OPTI"), {croisement}},
      {ferraillage("OPTI DISP SUPE STRI E_MA 0.2 E_MI 0.3 FIN_OPTI"), {croisement}},
      {ferraillage("OPTI DISP SUPE STRI E_MA 0.1 E_MI 0.1 FIN_OPTI"), {croisement}},
      // Against the default of the other bound: 0.2 m largest, 0.05 m smallest.
      {ferraillage("OPTI DISP SUPE STRI E_MI 0.3 FIN_OPTI"), {croisement}},
      {ferraillage("OPTI DISP SUPE STRI E_MA 0.04 FIN_OPTI"), {croisement}},
      {ferraillage("DIAM 16 LITS SUPE 1 NOMB 2 E_MI 0.25 FIN_LITS"), {croisement}},
      {ferraillage("OPTI DISP SUPE STRI E_MA 0 FIN_OPTI"), {"     -  Valeur de l'espacement max négative ou nulle"}},
      {ferraillage("OPTI DISP SUPE STRI E_MI -0.1 FIN_OPTI"), {"     -  Valeur de l'espacement min négative ou nulle"}},
      {ferraillage("OPTI DISP SUPE STRI DIST 0 LITS 2 FIN_OPTI"),
       {"     -  Valeur de la distance entre lits négative ou nulle"}},
      {ferraillage("OPTI DISP SUPE STRI GROU 0 FIN_OPTI"), {"     -  nombre de barres par groupe négatif ou nul"}},
      {ferraillage("OPTI DISP SUPE STRI LITS 0 FIN_OPTI"), {lits_nuls}},
      {ferraillage("OPTI DISP SUPE STRI DEVI 90 FIN_OPTI"), {deviation}},
      {ferraillage("OPTI DISP SUPE STRI DEVI 0 FIN_OPTI"), {deviation}},
      {ferraillage("OPTI DISP SUPE MILI FIN_OPTI"),
       {"     -  Mot clef  SUPE incorrect dans ce contexte", "     -  Mot clef  MILI incorrect dans ce contexte"}},
      {ferraillage("OPTI DISP SUPE STRI DISP INFE STRI FIN_OPTI"), {"     - Repetition interdite du mot clef:DISP"}},
      {ferraillage("OPTI E_MA 0.2 FIN_OPTI"), {"     -  La disposition des aciers n est pas renseignee"}},
      {ferraillage("OPTI GROU 2 DISP PERI STRI FIN_OPTI"),
       {"     -  l option GROUPE ne peut etre introduite que pour les aciers sup et inf stricts"}},
      {ferraillage("OPTI GROU 2 GROU 3 DISP SUPE STRI FIN_OPTI"), {"     -  Répétition du mot clef GROUPE"}},
      {ferraillage("OPTI DISP PERI STRI LITS 2 FIN_OPTI"), {"     -  Distance entre lits non renseignee"}},
      {ferraillage("OPTI DISP PERI STRI DIST 50 FIN_OPTI"), {"     -  Nombre de lits non renseigne"}},
      {ferraillage("OPTI DISP PERI STRI MILI FIN_OPTI"), {"     -  Mot clef  MILI incorrect dans ce contexte"}},
      {ferraillage("OPTI DISP SUPE STRI SELE P_15 FIN_SELE FIN_OPTI"),
       {"     -  Mot clef  P_15 incorrect dans ce contexte"}},
      {ferraillage("OPTI DISP SUPE STRI SELE HA12 FIN_SELE FIN_OPTI"),
       {"     -  Mot clef  HA12 incorrect dans ce contexte"}},
      {ferraillage("OPTI DISP SUPE STRI SELE FIN_SELE FIN_OPTI"), {"     -  Aucun acier n est defini"}},
      {ferraillage("OPTI DISP SUPE STRI SELE P_12 FIN_SELE SELE P_16 FIN_SELE FIN_OPTI"),
       {"       - Repetition interdite du mot clef:SELE"}},
      {ferraillage("OPTI DISP SUPE STRI FIN_OPTI OPTI DISP SUPE STRI FIN_OPTI"),
       {"       - Repetition interdite du mot clef:OPTI"}},
      {ferraillage("DIAM 16 LITS SUPE 1 NOMB 2 FIN_LITS LITS SUPE 1 NOMB 2 FIN_LITS"),
       {"       - Repetition interdite du mot clef:LITS"}},
      {ferraillage("DIAM 16 OPTI DISP SUPE STRI FIN_OPTI"), {exclusifs}},
      {ferraillage("OPTI DISP SUPE STRI FIN_OPTI DIAM 16"), {exclusifs}},
  };
  for (const Cas& c : cas) {
    // A fresh run for each row, so that a message left by an earlier row cannot satisfy this one.
    Lecture l(c.zone);
    EXPECT_TRUE(l.erreur) << c.zone;
    // A row with two messages needs both. Records beyond the listed ones are not checked, so a new
    // additional message would not make a row fail.
    for (const std::string& m : c.messages) EXPECT_TRUE(ecrit(l.run, m)) << c.zone << "\n" << l.run.console();
  }
}

TEST(ReinforcementOptions, StoredValues) {
  struct Cas {
    std::string texte;  // inside the reinforcement zone
    // The code combines the position and the second word of DISP: SUPE gives 2 with STRI and 3
    // with PARO, INFE 4 and 5, LATE 6 and 7, PERI 8 and 9. LITS takes no second word and gets the
    // STRI code, 2 for SUPE and 4 for INFE.
    std::int32_t disposition;
    // The units of the data differ from the stored ones: ENRO 30 is kept as 0.03 and DIST 50 as
    // 0.05, so both are divided by 1000. E_MA and E_MI are kept as written, and DEVI 45 becomes pi
    // / 4.
    double enrobage, distance, e_max, e_min, deviation;  // metres and radians; 0: not given
    std::int32_t lits, barres, groupe;                   // 0: not given
  };
  // Zero can stand for "not given" because no row expects a stored zero; attendu turns it into the
  // real marker.
  const double nr = 0.0;
  // Reals of the data are read in single precision.
  const double e020 = static_cast<double>(0.2f);
  // 0.05f widened to double is about 7e-10 away from 0.05, far more than the few units in the last
  // place that EXPECT_DOUBLE_EQ allows. Values such as 30, 45 or 1.5 are exact in single
  // precision, so their expected results need no such cast.
  const double e005 = static_cast<double>(0.05f);
  const double e015 = static_cast<double>(0.15f);
  const std::vector<Cas> cas = {
      {"OPTI DISP INFE PARO ENRO 30 E_MA 0.2 E_MI 0.05 DEVI 45 LITS 2 DIST 50 FIN_OPTI", 5, 0.03, 0.05, e020, e005,
       std::numbers::pi / 4, 2, 0, 1},
      {"OPTI E_MI 0.05 E_MA 0.2 GROU 2 DISP SUPE STRI ENRO 1.5 FIN_OPTI", 2, 0.0015, nr, e020, e005, nr, 0, 0, 2},
      {"OPTI DISP SUPE PARO FIN_OPTI", 3, nr, nr, nr, nr, nr, 0, 0, 1},
      {"OPTI DISP INFE STRI GROU 3 FIN_OPTI", 4, nr, nr, nr, nr, nr, 0, 0, 3},
      {"OPTI DISP LATE STRI FIN_OPTI", 6, nr, nr, nr, nr, nr, 0, 0, 1},
      {"OPTI DISP LATE PARO FIN_OPTI", 7, nr, nr, nr, nr, nr, 0, 0, 1},
      {"OPTI DISP PERI STRI FIN_OPTI", 8, nr, nr, nr, nr, nr, 0, 0, 1},
      {"OPTI DISP PERI PARO FIN_OPTI", 9, nr, nr, nr, nr, nr, 0, 0, 1},
      {"DIAM 16 LITS SUPE 1 NOMB 4 FIN_LITS", 2, nr, nr, nr, nr, nr, 1, 4, 1},
      {"DIAM 16 LITS INFE 3 NOMB 2 DIST 40 ENRO 35 E_MA 0.15 GROU 2 FIN_LITS", 4, 0.035, 0.04, e015, nr, nr, 3, 2, 2},
  };
  // A keyword absent from the data must leave the HUGE_NON_RENSEIGNE marker in its field. The
  // default bounds used to refuse crossed spacings are therefore not stored: a row without E_MA
  // expects the marker, not 0.2.
  auto attendu = [](double v) { return v == 0.0 ? HUGE_NON_RENSEIGNE<double> : v; };
  auto attendu_entier = [](std::int32_t v) { return v == 0 ? HUGE_NON_RENSEIGNE<std::int32_t> : v; };
  for (const Cas& c : cas) {
    Lecture l(ferraillage(c.texte));
    // Has to be an ASSERT, since the next line dereferences the zone. It also ends the test at the
    // first row refused.
    ASSERT_FALSE(l.erreur) << c.texte << l.run.console();
    const auto& f = static_cast<const KVO_FERRAILLAGE&>(*l.lue);
    EXPECT_EQ(f.m_la_disposition, c.disposition) << c.texte;
    EXPECT_DOUBLE_EQ(f.m_l_enrobage, attendu(c.enrobage)) << c.texte;
    EXPECT_DOUBLE_EQ(f.m_la_distance_lits, attendu(c.distance)) << c.texte;
    EXPECT_DOUBLE_EQ(f.m_l_espacement_maxi, attendu(c.e_max)) << c.texte;
    EXPECT_DOUBLE_EQ(f.m_l_espacement_mini, attendu(c.e_min)) << c.texte;
    EXPECT_DOUBLE_EQ(f.m_la_deviation_maxi, attendu(c.deviation)) << c.texte;
    EXPECT_EQ(f.m_le_nombre_lits_maxi, attendu_entier(c.lits)) << c.texte;
    EXPECT_EQ(f.m_le_nombre_barres, attendu_entier(c.barres)) << c.texte;
    // Compared without attendu_entier: without GROU the field holds 1, not the marker.
    EXPECT_EQ(f.m_le_nombre_barres_groupe, c.groupe) << c.texte;
  }
}

// The diameters 12, 16, 6 are in neither rising nor falling order, so a list that was sorted on
// the way in would fail.
TEST(ReinforcementOptions, SelectionKeepsTheOrderOfTheData) {
  Lecture l(ferraillage("OPTI DISP SUPE STRI SELE P_12 P_16 P_6 FIN_SELE FIN_OPTI"));
  ASSERT_FALSE(l.erreur) << l.run.console();
  const auto& selection = static_cast<const KVO_FERRAILLAGE&>(*l.lue).m_la_selection_aciers;
  // The zone's name fills 32 characters, F1 and 30 blanks, before the suffix is appended.
  EXPECT_EQ(selection.name(), "F1" + std::string(30, ' ') + "_Liste_selection_aciers");
  ASSERT_EQ(VECTOR_NOMBRE(selection), 3);
  // Labels are four characters wide, hence the blank after P_6.
  const std::vector<std::pair<std::string, std::int32_t>> attendus = {{"P_12", 12}, {"P_16", 16}, {"P_6 ", 6}};
  // element counts from 1 and attendus from 0, hence i - 1 below.
  for (std::int32_t i = 1; i <= 3; ++i) {
    const KVO_SELECTION_ACIER s = KVO_CP_SELECTION_ACIER(*selection.element(i));
    EXPECT_EQ(s.m_le_libelle, attendus[i - 1].first);
    EXPECT_EQ(s.m_le_diametre, attendus[i - 1].second);
  }
  // Any word that begins with FI ends the list.
  Lecture fin(ferraillage("OPTI DISP SUPE STRI SELE P_25 FINI FIN_OPTI"));
  EXPECT_FALSE(fin.erreur) << fin.run.console();
}

TEST(ReinforcementOptions, NoLayerForACircularContour) {
  // The text starts at the zone's name: the word FERR is not in it, but is handed to
  // KVO_DECODER_SOUS_ZONE as the kind to decode.
  ZonesRun run("F1 TITR 't' MATE HA500 DIAM 16 LITS SUPE 1 NOMB 2 FIN_LITS FIN_FERR");
  KVO_ZONE& contour = zone_racine(run.section, "CONT", "C1");
  // The diameter that a circular outline leaves in its contour, metres.
  contour.m_le_diametre = 0.5;
  bool erreur = false;
  contour.KVO_DECODER_SOUS_ZONE("FERR", erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     - Il est interdit de definir un lit pour un contour circulaire")) << run.console();
}

// Uses the same data as the circular case but leaves m_le_diametre alone, so the diameter set on
// the contour is what decides between refusal and acceptance.
TEST(ReinforcementOptions, LayerInARectangularContour) {
  ZonesRun run("F1 TITR 't' MATE HA500 DIAM 16 LITS SUPE 1 NOMB 2 FIN_LITS FIN_FERR");
  KVO_ZONE& contour = zone_racine(run.section, "CONT", "C1");
  bool erreur = false;
  contour.KVO_DECODER_SOUS_ZONE("FERR", erreur);
  EXPECT_FALSE(erreur) << run.console();
  EXPECT_EQ(static_cast<KVO_FERRAILLAGE*>(sous_zone(contour, 1))->m_la_disposition, 2);
}

// Closing a block with the other block's end word stops the run, where the refusals above only
// raise the error flag and write a message.
TEST(ReinforcementOptions, WrongEndWordsStop) {
  for (const std::string texte : {"DIAM 16 LITS SUPE 1 NOMB 2 FIN_OPTI", "OPTI DISP SUPE STRI FIN_LITS"}) {
    // ZonesRun is used directly because Lecture would read the zone in its constructor, outside
    // EXPECT_RUN_STOP.
    ZonesRun run(ferraillage(texte));
    bool erreur = false;
    EXPECT_RUN_STOP(run.zone(erreur), 1);
  }
}

}  // namespace
}  // namespace kvo::testing
