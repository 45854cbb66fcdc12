// The study as written: the one rule that compares a printed figure with
// the same figure as written, its scale given by its caller; and what the
// weighings of the numbers read name in one run.
#include "input/study_as_written.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "input/data_precision.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

using testing::ReaderRun;

constexpr double kDegres = 180.0 / 3.141592653589793;

// The rule, figure by figure: texts that differ are a change only beyond
// kBruitCalcul of the scale its caller gives; a printed 0 against the
// noise of a zero is none; an undefined figure is never compared.
TEST(StudyAsWritten, OneRuleComparesEachPrintedFigure) {
  struct Cas {
    const char* nom;
    CaracteristiqueImprimee figure;
    bool differe;
  };
  const std::vector<Cas> cas = {
      // A centroid at 10 km 3.9E-4 m off, on a section 0.3 wide: 1.3E-3 of
      // the extent.
      {"position", {"z cdg (m)", "10000.3496", "10000.35", 10000.3496, 10000.35, 0.3, 'Z'}, true},
      // The same texts with the figure's own size as its scale (the label
      // plays no part): 3.9E-8 of itself, within the noise.
      {"position sans echelle", {"z cdg (m)", "10000.3496", "10000.35", 10000.3496, 10000.35}, false},
      // Printed alike: never a change.
      {"imprimees pareil", {"Aire (m2)", " 0.10360", "0.10360", 0.103601, 0.103599}, false},
      // One figure in two forms.
      {"deux formes", {"Z", "0.15000E-02", "0.0015"}, false},
      // A term printed 0 on one side, 3 times the noise on the other (plane
      // scale 1E-3: noise 1E-9): the noise of a zero.
      {"bruit de zero", {"Rz", "0.30000E-08", "0.00000E+00", 3.0e-9, 0.0, 1.0e-3}, false},
      // Five times the noise: a change.
      {"zero franc", {"Rz", "0.50000E-08", "0.00000E+00", 5.0e-9, 0.0, 1.0e-3}, true},
      // Undefined by the section: never compared, however printed.
      {"indefinie", {"angle (deg)", "45.000", "-45.000", 45.0, -45.0, 0.0, '\0', false}, false},
      // Asterisks against a number: a change.
      {"etoiles", {"Z", "*******", "0.0015"}, true},
      // A sectorial area at 13 m: 7.1E-5 of itself, 2.4E-7 of its column's
      // scale 0.223, within kBruitCalcul of it...
      {"table, bruit d une recherche",
       {"As ext. paroi 66", "-0.77137E-03", "-0.77143E-03", -0.000771374099, -0.000771428571, 0.223}, false},
      // ... but past the noise of a search-free computation.
      {"table, calcul direct",
       {"As ext. paroi 66", "-0.77137E-03", "-0.77143E-03", -0.000771374099, -0.000771428571, 0.223, '\0', true,
        kBruitCalculDirect},
       true},
      // Printed alike, whatever the noise: the same figure.
      {"calcul direct, imprimees pareil",
       {"As ext. paroi 67", "-0.23239E-01", "-0.23239E-01", -0.0232392501, -0.0232392857, 0.223, '\0', true,
        kBruitCalculDirect},
       false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(figure_differe(c.figure), c.differe);
  }
}

// The principal angle's noise is that of its product of inertia over the
// difference of its inertias: the square of 0.45 with two bars near one
// side (homogenised inertias 3.528E-3 and 3.530E-3 m4, 5.7E-4 apart)
// leaves -0.13480E-03 deg for 0 unsaid; a rectangle (inertias 3.125E-3 and
// 1.125E-3: noise 1E-6 x 3.125 / 2 rad, 9.0E-5 deg) says 5E-4 deg for 0,
// clear of four times that noise (1E-4 would be the noise of a zero);
// equal inertias leave the angle undefined.
TEST(StudyAsWritten, ThePrincipalAngleIsWeighedByItsInertias) {
  CaracteristiqueImprimee carre{"angle (deg)", "-0.13480E-03", "0.0000", -1.348e-4, 0.0};
  poser_angle_principal(carre, {3.528e-3, 3.530e-3}, {3.528e-3, 3.530e-3});
  EXPECT_TRUE(carre.definie);
  EXPECT_NEAR(carre.echelle, 3.530e-3 / 2.0e-6 * kDegres, 1.0);
  EXPECT_FALSE(figure_differe(carre));
  CaracteristiqueImprimee rectangle{"angle (deg)", "0.50000E-03", "0.0000", 5.0e-4, 0.0};
  poser_angle_principal(rectangle, {3.125e-3, 1.125e-3}, {3.125e-3, 1.125e-3});
  EXPECT_NEAR(rectangle.echelle, 3.125 / 2.0 * kDegres, 1e-9);
  EXPECT_TRUE(figure_differe(rectangle));
  CaracteristiqueImprimee egales{"angle (deg)", "12.000", "0.0000", 12.0, 0.0};
  poser_angle_principal(egales, {3.417e-3, 3.417e-3 * (1.0 + 1e-7)}, {3.417e-3, 3.417e-3});
  EXPECT_FALSE(egales.definie);
  EXPECT_FALSE(figure_differe(egales));
}

// A principal inertia's zero is weighed at the noise of the section's
// inertias (kBruitCalculDirect of the largest): a line of walls of 8.3E-4
// m4 prints 0 read and 0.54210E-19 as written, the same zero; a least
// inertia of 1.2E-11 moved by 2E-4 of itself is no zero and is said; a
// zero against a figure clear of four times that noise is a change.
TEST(StudyAsWritten, AZeroIsWeighedAtItsQuantitysNoise) {
  const double bruit_zero = kBruitCalculDirect * 8.3e-4;
  struct Cas {
    const char* nom;
    CaracteristiqueImprimee figure;
    bool differe;
  };
  const auto inertie = [&](const char* lue, const char* ecrite, double a, double b) {
    CaracteristiqueImprimee c{"Inertie y (m4)", lue, ecrite, a, b, 0.0, 'Z'};
    c.bruit_zero = bruit_zero;
    return c;
  };
  const std::vector<Cas> cas = {
      {"zero de ligne", inertie("0.0000", "0.54210E-19", 0.0, 5.421e-19), false},
      {"deux bruits", inertie("-0.10842E-18", "0.54210E-19", -1.0842e-19, 5.421e-19), false},
      {"moindre inertie deplacee", inertie("0.12002E-10", "0.12000E-10", 1.2002e-11, 1.2e-11), true},
      {"zero contre une inertie", inertie("0.0000", "0.40000E-12", 0.0, 4.0e-13), true},
      // Without a quantity's noise, the figure's own size weighs it.
      {"sans bruit de la grandeur",
       {"Inertie y (m4)", "0.0000", "0.54210E-19", 0.0, 5.421e-19, 0.0, 'Z'},
       true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(figure_differe(c.figure), c.differe);
  }
}

// The principal axes compared as a frame: a plate at 45 deg reads -45.000
// with its inertias 8.3E-4 and 0, and as written 45.000 with them swapped:
// the same frame turned a quarter, put back in the frame read, silent. A
// frame turned a quarter whose inertias then differ, or an angle 30 deg
// off, is compared as printed.
TEST(StudyAsWritten, ThePrincipalAxesAreComparedAsAFrame) {
  const double bruit_zero = kBruitCalculDirect * 8.3e-4;
  struct Repere {
    CaracteristiqueImprimee angle, i1, i2;
  };
  const auto repere = [&](double a, double b, std::array<double, 2> lues, std::array<double, 2> ecrites) {
    const auto texte = [](double v) {
      char t[32];
      std::snprintf(t, sizeof t, v == 0.0 ? "%.4f" : "%.5E", v);
      return std::string(t);
    };
    Repere r{{"angle (deg)", texte(a), texte(b), a, b},
             {"Inertie y (m4)", texte(lues[0]), texte(ecrites[0]), lues[0], ecrites[0], 0.0, 'Z'},
             {"Inertie z (m4)", texte(lues[1]), texte(ecrites[1]), lues[1], ecrites[1], 0.0, 'Y'}};
    r.i1.bruit_zero = bruit_zero;
    r.i2.bruit_zero = bruit_zero;
    poser_angle_principal(r.angle, lues, ecrites);
    return r;
  };
  Repere quart = repere(-45.0, 45.0, {8.3e-4, 0.0}, {5.4e-19, 8.3e-4});
  EXPECT_TRUE(figure_differe(quart.angle));
  EXPECT_TRUE(ramener_repere_principal(quart.angle, quart.i1, quart.i2));
  EXPECT_FALSE(figure_differe(quart.angle));
  EXPECT_FALSE(figure_differe(quart.i1));
  EXPECT_FALSE(figure_differe(quart.i2));
  EXPECT_EQ(quart.i1.sur_ecrites, "8.30000E-04");
  // The other way round, 44.99999 read for -45 as written.
  Repere autre = repere(44.999999, -45.0, {0.0, 8.3e-4}, {8.3e-4, 0.0});
  EXPECT_TRUE(ramener_repere_principal(autre.angle, autre.i1, autre.i2));
  EXPECT_FALSE(figure_differe(autre.angle));
  // Turned a quarter, but an inertia changed: compared as printed.
  Repere change = repere(-45.0, 45.0, {8.3e-4, 0.0}, {0.0, 8.2e-4});
  EXPECT_FALSE(ramener_repere_principal(change.angle, change.i1, change.i2));
  EXPECT_EQ(change.angle.sur_ecrites, "4.50000E+01");
  EXPECT_TRUE(figure_differe(change.angle));
  // An angle 30 deg off is no quarter turn.
  Repere trente = repere(-15.0, 15.0, {8.3e-4, 1.0e-4}, {8.3e-4, 1.0e-4});
  EXPECT_FALSE(ramener_repere_principal(trente.angle, trente.i1, trente.i2));
  EXPECT_TRUE(figure_differe(trente.angle));
}

// The message of a figure names the coordinate moved most along the axis
// its caller gives, else along either.
TEST(StudyAsWritten, TheRemedyNamesTheCoordinateOfTheFiguresAxis) {
  const std::vector<CoordonneeEcrite> ecrites = {{"Y", static_cast<double>(13.15f), 13.15},
                                                 {"Z", static_cast<double>(13.31f), 13.31}};
  CaracteristiqueImprimee inertie{"Inertie y (m4)", "0.67686E-03", "0.67685E-03", 6.76862e-4, 6.76854e-4, 0.0, 'Z'};
  EXPECT_NE(message_caracteristique(" Section R", inertie, ecrites).find("(Z = 13.31 : 13.31D0)"), std::string::npos);
  inertie.axe = 'Y';
  EXPECT_NE(message_caracteristique(" Section R", inertie, ecrites).find("(Y = 13.15 : 13.15D0)"), std::string::npos);
}

NombreLu lu(const char* mot, double ecrite, bool coordonnee = false) {
  NombreLu n{mot, static_cast<double>(static_cast<float>(ecrite)), ecrite, true, ""};
  n.coordonnee = coordonnee;
  return n;
}

// An effort about the data origin carried to a circle at 1000.35 m: N 2,
// MZ -2000.65 (Mz 0.05 at the section), both the centre's Y_CE and MZ move
// it past 1E-5 of its size 0.8 alone: both named in the one run, each with
// its own change (6.1E-5 and 3.1E-5).
TEST(StudyAsWritten, EveryNumberThatMovesAnEffortAloneIsNamedAtOnce) {
  ReaderRun run("");
  const NombreLu y_ce = lu("Y_CE", 1000.35, true);
  NombreLu n = lu("N", 2.0);
  std::vector<NombreLu> nombres = {n, lu("MZ", -2000.65)};
  NombreLu place{"Y", y_ce.lue, y_ce.ecrite, true, ""};
  place.coordonnee = true;
  nombres.push_back(place);
  const Porteur porteur = [](const std::vector<double>& v) { return EffortPorte{{v[0]}, {v[1] + v[0] * v[2]}}; };
  bool erreur = false;
  controler_effort_porte(nombres, {"Effort E1", "Effort E1", "Section P"}, porteur, 0.4, erreur,
                         {std::nullopt, std::nullopt, std::nullopt}, {{2, y_ce}});
  EXPECT_FALSE(erreur);
  EXPECT_NE(run.console().find(" Effort E1 : MZ = -2000.65 lu en simple precision : -2000.65002 (l effort porte a la "
                               "section change de 0.31E-04 de sa valeur, plus de 1E-05) ; ecrire -2000.65D0"),
            std::string::npos)
      << run.console();
  EXPECT_NE(run.console().find(" Section P : Y_CE = 1000.35 lu en simple precision : 1000.34998 (l effort porte a la "
                               "section change de 0.61E-04 de sa valeur, plus de 1E-05) ; ecrire 1000.35D0"),
            std::string::npos)
      << run.console();
}

// More than four words of one section that move the place alone past the
// bound: one line with their count and the general remedy.
TEST(StudyAsWritten, ManyCoordinatesAreSaidTogether) {
  ReaderRun run("");
  std::vector<MotDePlace> mots;
  for (const double y : {299.85, 300.15, 299.9, 300.1, 299.95})
    mots.push_back({1, lu("Y", y, true)});
  NombreLu place{"Y", 300.0, 300.0, true, ""};
  place.coordonnee = true;
  // N 0.5 about the origin (exact), Mz 0 at the section as written: the
  // place as read moves nothing, MZ -150.00001 reads -150.0000153, 2E-5 of
  // the size N x 0.5, and opens the weighing; each Y alone moves the place
  // by 6.1E-6 or 1.2E-5, the effort by 1.2E-5 of its size at least.
  const NombreLu n{"N", 0.5, 0.5, false, ""};
  const Porteur avec_mz = [](const std::vector<double>& v) { return EffortPorte{{v[0]}, {v[2] + v[0] * v[1]}}; };
  bool erreur = false;
  controler_effort_porte({n, place, lu("MZ", -150.00001)}, {"Effort E", "Section R", "Effort E"}, avec_mz, 0.5, erreur,
                         {std::nullopt, std::nullopt, std::nullopt}, mots);
  EXPECT_FALSE(erreur);
  EXPECT_NE(run.console().find(" Section R : 5 coordonnees lues en simple precision (l effort porte a la section "
                               "change de "),
            std::string::npos)
      << run.console();
  EXPECT_NE(run.console().find(") ; ecrire les coordonnees avec D\n"), std::string::npos) << run.console();
  EXPECT_EQ(run.console().find("attribut"), std::string::npos);
}

// A set's efforts: the first component named in full, the others in the
// error file, one line with their count and the largest once the set is
// read.
TEST(StudyAsWritten, TheEffortsOfASetAreSaidOnceWithTheirCount) {
  ReaderRun run("");
  // N about a point 10 km away, MY carried with it as written: N 0.001
  // reads 0.00100000005, 4.7E-7 MN.m at the section, 4.7E-5 of its 0.01.
  const Porteur porteur = [](const std::vector<double>& v) { return EffortPorte{{v[0]}, {v[1] - 10000.0 * v[0]}}; };
  bool erreur = false;
  ouvrir_recueil_efforts("GRAND   ");
  for (const double n : {0.001, 0.002, 0.003})
    controler_effort_porte({lu("N", n), NombreLu{"MY", 10000.0 * n + 0.01, 10000.0 * n + 0.01, false, ""}},
                           {"Effort G", "Effort G"}, porteur, 0.5, erreur);
  fermer_recueil_efforts();
  EXPECT_FALSE(erreur);
  EXPECT_NE(run.console().find("ATTENTION : Effort G : N = 0.001 lu en simple precision"), std::string::npos)
      << run.console();
  EXPECT_EQ(run.console().find("ATTENTION : Effort G : N = 0.002"), std::string::npos) << run.console();
  EXPECT_NE(run.error_file().find("ATTENTION : Effort G : N = 0.002 lu en simple precision"), std::string::npos)
      << run.error_file();
  EXPECT_NE(run.console().find(" 3 composantes d efforts de GRAND lues en simple precision, au plus : Effort G : N = "),
            std::string::npos)
      << run.console();
}

}  // namespace
}  // namespace kvo

namespace kvo {
namespace {

// A value as single precision reads it.
double simple(double v) { return static_cast<double>(static_cast<float>(v)); }

// A coordinate word of the points from `points` on, written `ecrite` and
// read in single precision.
NombreLu coordonnee(const char* mot, double ecrite, std::int32_t points) {
  NombreLu n{mot, simple(ecrite), ecrite, simple(ecrite) != ecrite, ""};
  n.coordonnee = true;
  n.points = points;
  return n;
}

// A section carried whole by single precision (every point by one vector,
// to its own rounding of the extent) against one whose shape it changed.
TEST(StudyAsWritten, ASectionCarriedWholeIsToldFromOneReshaped) {
  // Two points at 10 km (single values 2^-10 apart there): 10000.15 reads
  // 10000.150390625 (+3.9E-4).
  const SectionEcrite bloc = construire_section_ecrite(
      {coordonnee("Y", 10000.15, 0), coordonnee("Z", 10000.15, 0), coordonnee("Y", 10000.15, 1), coordonnee("Z", 10000.65, 1)},
      {{1, simple(10000.15), simple(10000.15)}, {2, simple(10000.15), simple(10000.65)}});
  // 10000.65 reads 10000.650390625, +3.9E-4 like 10000.15: carried whole.
  EXPECT_TRUE(bloc.deplacee());
  EXPECT_TRUE(bloc.deplacee_en_bloc());
  const SectionEcrite deformee = construire_section_ecrite(
      {coordonnee("Y", 10000.15, 0), coordonnee("Z", 10000.15, 0), coordonnee("Y", 10000.15, 1), coordonnee("Z", 10000.35, 1)},
      {{1, simple(10000.15), simple(10000.15)}, {2, simple(10000.15), simple(10000.35)}});
  // 10000.35 reads 10000.349609375, -3.9E-4: the side changes.
  EXPECT_TRUE(deformee.deplacee());
  EXPECT_FALSE(deformee.deplacee_en_bloc());
}

// Points laid from their outline as written (bars laid in layers) take the
// place they were laid at, and their mirror images its image; the points
// made from words keep theirs; a place laid for a number the section does
// not hold is nothing.
TEST(StudyAsWritten, PointsLaidFromTheOutlineAsWrittenTakeThatPlace) {
  // A corner at (1000.15, 999.7) read (1000.15002, 999.700012); a bar laid
  // from it (number 5) and its mirror image (6) about both axes.
  const std::vector<NombreLu> nombres{coordonnee("Y", 1000.15, 0), coordonnee("Z", 999.7, 0)};
  const std::vector<PointSection> lus{
      {1, simple(1000.15), simple(999.7)}, {5, simple(1000.15) - 0.048, simple(999.7) + 0.048}, {6, -(simple(1000.15) - 0.048), -(simple(999.7) + 0.048)}};
  const std::vector<PointSection> sans = points_comme_ecrits(nombres, lus);
  ASSERT_EQ(sans.size(), 3u);
  EXPECT_EQ(sans[0].y, 1000.15);
  EXPECT_EQ(sans[0].z, 999.7);
  EXPECT_EQ(sans[1].y, lus[1].y);  // no word made it: as read
  EXPECT_EQ(sans[2].y, lus[2].y);
  const std::vector<PointSection> poses{{5, 1000.15 - 0.048, 999.7 + 0.048}, {77, 1.0, 2.0}};
  const std::vector<PointSection> avec = points_comme_ecrits(nombres, lus, poses);
  ASSERT_EQ(avec.size(), 3u);
  EXPECT_EQ(avec[0].y, 1000.15);
  EXPECT_EQ(avec[1].y, 1000.15 - 0.048);
  EXPECT_EQ(avec[1].z, 999.7 + 0.048);
  EXPECT_EQ(avec[2].y, -(1000.15 - 0.048));
  EXPECT_EQ(avec[2].z, -(999.7 + 0.048));
  const SectionEcrite section = construire_section_ecrite(nombres, lus, poses);
  ASSERT_TRUE(point_ecrit(section, 5).has_value());
  EXPECT_EQ((*point_ecrit(section, 5))[1], 999.7 + 0.048);
  EXPECT_FALSE(point_ecrit(section, 77).has_value());
}

// A design written into a section keeps what single precision changed in
// it: the section's coordinates past their own rounding, the set's efforts
// past theirs; a design with neither moves nothing; a section defined
// again starts afresh; a section never noted is left alone.
TEST(StudyAsWritten, ADesignKeepsWhatSinglePrecisionMovedInIt) {
  ReaderRun run("");
  // 1000.15 reads 1000.15002 (+2.4E-5 m), past 6E-8 of the 0.5 m side;
  // 0.15 reads 0.150000006 (+6E-9 m), within it.
  const std::vector<NombreLu> loin{coordonnee("Y", 1000.15, 0), coordonnee("Z", 1000.0, 0), coordonnee("Y", 1000.15, 1),
                                   coordonnee("Z", 1000.5, 1)};
  const std::vector<PointSection> points_loin{{1, simple(1000.15), 1000.0}, {2, simple(1000.15), 1000.5}};
  const std::vector<NombreLu> pres{coordonnee("Y", 0.15, 0), coordonnee("Z", 0.0, 0), coordonnee("Y", 0.15, 1),
                                   coordonnee("Z", 0.5, 1)};
  const std::vector<PointSection> points_pres{{1, simple(0.15), 0.0}, {2, simple(0.15), 0.5}};
  noter_effort_ecrit("LOIN", "C", {1, "E1", "G", {1.0, 0.0, 0.0}, {{1.0, 0.0, 0.0}, false}});
  noter_effort_ecrit("PRES", "C", {1, "E1", "G", {1.0, 0.0, 0.0}, {{1.0, 0.0, 0.0}, false}});
  noter_effort_ecrit("PRES", "D", {1, "E1", "G", {1.0, simple(13.0025), 0.0}, {{1.0, 13.0025, 0.0}, true}});
  noter_section_ecrite("LOIN", loin, points_loin);
  noter_section_ecrite("PRES", pres, points_pres);
  noter_section_dimensionnee("LOIN   ", "C");
  noter_section_dimensionnee("PRES", "C");
  noter_section_dimensionnee("JAMAIS", "C");
  ASSERT_NE(section_ecrite("LOIN"), nullptr);
  ASSERT_NE(section_ecrite("PRES"), nullptr);
  EXPECT_TRUE(section_ecrite("LOIN")->dimensionnee_coordonnees);
  EXPECT_FALSE(section_ecrite("LOIN")->dimensionnee_efforts);
  EXPECT_FALSE(section_ecrite("PRES")->dimensionnee_arrondie());
  EXPECT_EQ(section_ecrite("JAMAIS"), nullptr);
  // A second set, whose effort changes at the section, designs it too:
  // that design is told what moved it, the section keeps both.
  const DimensionnementArrondi d = noter_section_dimensionnee("PRES", "D");
  EXPECT_TRUE(d.efforts);
  EXPECT_FALSE(d.coordonnees);
  EXPECT_EQ(remede_dimensionnement(d.coordonnees, d.efforts), "ecrire les efforts avec D");
  EXPECT_FALSE(noter_section_dimensionnee("PRES", "C").arrondi());
  const DimensionnementArrondi l = noter_section_dimensionnee("LOIN", "C");
  EXPECT_TRUE(l.coordonnees);
  EXPECT_FALSE(l.efforts);
  EXPECT_EQ(remede_dimensionnement(l.coordonnees, l.efforts), "ecrire les coordonnees avec D");
  EXPECT_EQ(remede_dimensionnement(true, true), "ecrire les coordonnees et les efforts avec D");
  EXPECT_FALSE(noter_section_dimensionnee("JAMAIS", "C").arrondi());
  EXPECT_TRUE(section_ecrite("PRES")->dimensionnee_efforts);
  EXPECT_FALSE(section_ecrite("PRES")->dimensionnee_coordonnees);
  noter_section_ecrite("PRES", pres, points_pres);
  EXPECT_FALSE(section_ecrite("PRES")->dimensionnee_arrondie());
}

}  // namespace
}  // namespace kvo
