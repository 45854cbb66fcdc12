// Stresses under loads and the note tables of the thin-walled section:
// stresses worked by thin-walled theory, rows of exact widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/text.h"
#include "report/note_fixture.h"
#include "shear_section_fixture.h"

namespace kvo {
namespace {

using testing::close_to;
using testing::compute;
using testing::lines_of;

constexpr const char* PUCE = "    - ";  // a bullet of the text note

class ShearNote : public testing::NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    init();
  }
  // The text of the bullets of the text note, in order.
  std::vector<std::string> bullets() const {
    std::vector<std::string> out;
    for (const std::string& l : lines_of(txt()))
      if (l.rfind(PUCE, 0) == 0) out.push_back(l.substr(6));
    return out;
  }
  // The number after the label of the bullet that starts with it.
  double value_after(const std::string& libelle) const {
    for (const std::string& b : bullets())
      if (b.rfind(libelle, 0) == 0) return std::stod(b.substr(libelle.size()));
    ADD_FAILURE() << "no bullet " << libelle;
    return 0.0;
  }
  // The numbers of a row, after its wall number.
  static std::vector<double> numbers(const std::string& row) {
    std::vector<double> out;
    std::size_t pos = 8;
    while (pos < row.size()) {
      const std::size_t debut = row.find_first_not_of(' ', pos);
      if (debut == std::string::npos) break;
      std::size_t fin = row.find(' ', debut);
      if (fin == std::string::npos) fin = row.size();
      out.push_back(std::stod(row.substr(debut, fin - debut)));
      pos = fin;
    }
    return out;
  }
};

TEST_F(ShearNote, TubeUnderTorsion) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::tube());
  clear();
  s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Torsion", true, 0, 0, 1);
  for (const CIS_PAROI& p : s.M_LES_PAROIS) {
    EXPECT_TRUE(close_to(p.TAU_MAX_ORI, 10.763834 + 3.348748, 1e-6));
    EXPECT_TRUE(close_to(p.TAU_MAX_EXT, p.TAU_MAX_ORI));
  }
  EXPECT_TRUE(close_to(s.M_MAX_TAU, 14.112582, 1e-6));
  const std::vector<std::string> lignes = lines_of(txt());
  bool vue = false;
  for (const std::string& l : lignes) {
    if (l.find("Contrainte tangente maximale") == std::string::npos) continue;
    vue = true;
    const std::string debut = "    ==> Contrainte tangente maximale(**) :14.1126        Pour la paroi:";
    ASSERT_EQ(l.substr(0, debut.size()), debut);
    const int paroi = std::stoi(l.substr(debut.size()));
    EXPECT_TRUE(paroi >= 1 && paroi <= 4);
  }
  EXPECT_TRUE(vue);
  // Wall rows: 95 characters, mean stresses +-10.7638, antisymmetric -3.3487.
  int rangees = 0;
  for (const std::string& b : bullets()) {
    if (text::length(b) != 95) continue;
    ++rangees;
    const std::vector<double> v = numbers(b);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(std::abs(v[0]), 10.7638, 1e-4);
    EXPECT_NEAR(std::abs(v[1]), 10.7638, 1e-4);
    EXPECT_NEAR(v[2], -3.3487, 1e-4);
    EXPECT_NEAR(v[3], 14.1126, 1e-4);
  }
  EXPECT_EQ(rangees, 4);
}

TEST_F(ShearNote, TubeUnderShearAtTheCorners) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::tube());
  s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Effort", true, 0, 1, 0);
  const double attendu = 0.45 * 0.1 * 0.25 / (s.M_IY * 0.1);
  for (const CIS_PAROI& p : s.M_LES_PAROIS) {
    EXPECT_TRUE(close_to(p.TAU_MAX_ORI, attendu));
    EXPECT_TRUE(close_to(p.TAU_MAX_EXT, attendu));
  }
  EXPECT_TRUE(close_to(attendu, 8.4375, 1e-9 * 1e3));
}

TEST_F(ShearNote, ISectionWebAndFlanges) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::section_i(true));
  const double iy = s.M_IY, s_semelle = 0.02 * 0.3 * 0.25;
  s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Fz", true, 0, 1, 0);
  // Web walls 2-7 and 7-5: ends at z = +-0.25 and at z = 0.
  const CIS_PAROI &haut = s.M_LES_PAROIS[4], &bas = s.M_LES_PAROIS[5];
  EXPECT_TRUE(close_to(haut.TAU_MAX_ORI, s_semelle / (iy * 0.01)));
  EXPECT_TRUE(close_to(haut.TAU_MAX_EXT, (s_semelle + 0.01 * 0.25 * 0.25 / 2) / (iy * 0.01)));
  EXPECT_TRUE(close_to(bas.TAU_MAX_ORI, haut.TAU_MAX_EXT));
  EXPECT_TRUE(close_to(bas.TAU_MAX_EXT, haut.TAU_MAX_ORI));
  EXPECT_NEAR(haut.TAU_MAX_ORI, 175.6098, 1e-4);
  EXPECT_NEAR(haut.TAU_MAX_EXT, 212.1951, 1e-4);

  s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Mx", true, 0, 0, 0.001);
  for (int i = 0; i < 4; ++i) {
    const CIS_PAROI& semelle = s.M_LES_PAROIS[static_cast<std::size_t>(i)];
    EXPECT_TRUE(close_to(0.001 * semelle.CONTRAINTE_TOR_ANTISYME_UNITAIRE, -0.001 * 0.02 / s.M_K0));
  }
  EXPECT_NEAR(-0.001 * 0.02 / s.M_K0, -11.3208, 1e-4);
}

TEST_F(ShearNote, DoubledWebCarriesTheWebStressUnderShear) {
  CIS_CISAILLEMENT_SECTION s;
  testing::SectionDonnee d = testing::section_i();
  d.parois.back() = {2, 5, 0.005, 0.005};
  d.parois.push_back({2, 5, 0.005, 0.005});
  compute(s, d);
  s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Fz", true, 0, 1, 0);
  for (int i : {4, 5}) EXPECT_NEAR(s.M_LES_PAROIS[static_cast<std::size_t>(i)].TAU_MAX_ORI, 175.6098, 1e-4);
}

TEST_F(ShearNote, ChannelTorqueAboutTheShearCentre) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::section_u());
  const double e = 3 * 0.15 * 0.15 / (0.4 + 6 * 0.15), yg = 0.15 * 0.15 / (0.4 + 2 * 0.15);
  struct Cas {
    bool brut;
    double mx, cc;
  };
  for (const Cas& c : {Cas{true, 0, 0.1 * (e + yg)}, Cas{false, 0, e * 0.1}, Cas{false, -e * 0.1, 0}}) {
    clear();
    s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("U", c.brut, 0, 0.1, c.mx);
    EXPECT_NEAR(value_after("Cc ="), c.cc, 5e-5);
    // The geometric-frame block only with REPE GEOM.
    EXPECT_EQ(txt().find("Sollicitations en repere géométrique") != std::string::npos, !c.brut);
  }
  // With Cc = 0 there is no antisymmetric stress.
  for (const std::string& b : bullets()) {
    if (text::length(b) != 95) continue;
    EXPECT_EQ(std::abs(numbers(b)[2]), 0.0);
  }
}

// The I section (flanges 0.3 x 0.02, web 0.5 x 0.01, doubly symmetric:
// shear centre at the centre of gravity) under Fz = 0.01 and a torque Cg
// about its centre of gravity. The torque's noise is a millionth of the
// torque given plus Fz times the section's extent R = hypot(0.15, 0.25) =
// 0.29155: at the origin, 1E-6 x (Cg + 0.0029155) = 2.9E-9; drawn 1000 m
// away along both axes, loads given at the origin (MX = Cg + 1000 x Fz =
// Cg + 10), 1E-5. A torque within its noise is 0 in the note and in the
// stresses alike (every stress that of Fz alone, to the last bit); a torque
// above it twists: on the open section K0 = (2 x 0.3 x 0.02^3 + 0.5 x
// 0.01^3) / 3 = 1.76667E-6 m4, the flanges' antisymmetric stress is
// Cg x 0.02 / K0 = Cg x 11320.8 MPa.
TEST_F(ShearNote, TorqueWithinItsNoiseTwistsNothing) {
  struct Cas {
    double d;   // the section moved by d along both axes
    double cg;  // the torque about the centre of gravity, MN.m
    bool tord;  // above its noise
  };
  const double fz = 0.01;
  for (const Cas& c : {Cas{0, 1e-9, false}, Cas{0, 1e-7, true}, Cas{1000, 1e-7, false}, Cas{1000, 1e-6, false},
                       Cas{1000, 1e-4, true}, Cas{1000, 1e-3, true}}) {
    SCOPED_TRACE("d = " + std::to_string(c.d) + ", Cg = " + std::to_string(c.cg));
    testing::SectionDonnee d = testing::section_i();
    for (testing::PointDonne& p : d.points) {
      p.y += c.d;
      p.z += c.d;
    }
    CIS_CISAILLEMENT_SECTION s;
    compute(s, d);
    // The loads given at the origin of the geometric frame: the torque about
    // it is the torque about the centre of gravity plus Fz's moment.
    const auto charger = [&](double cg) {
      clear();
      s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Cg", false, 0, fz, cg - (s.M_ZCG * 0 - s.M_YCG * fz));
      std::vector<double> taus;
      for (const CIS_PAROI& p : s.M_LES_PAROIS) {
        taus.push_back(p.TAU_MAX_ORI);
        taus.push_back(p.TAU_MAX_EXT);
      }
      return taus;
    };
    const std::vector<double> sans_torsion = charger(0.0);
    const std::vector<double> taus = charger(c.cg);
    const double cc = value_after("Cc =");
    // Flange rows: the antisymmetric stress in its column.
    std::vector<double> antisymetriques;
    for (const std::string& b : bullets())
      if (text::length(b) == 95) antisymetriques.push_back(std::abs(numbers(b)[2]));
    ASSERT_EQ(antisymetriques.size(), 5u);
    if (!c.tord) {
      EXPECT_EQ(cc, 0.0);
      EXPECT_EQ(taus, sans_torsion);
      for (const double a : antisymetriques) EXPECT_EQ(a, 0.0);
      continue;
    }
    EXPECT_TRUE(close_to(cc, c.cg, 1e-4)) << cc;
    for (std::size_t k = 0; k < 4; ++k)
      EXPECT_TRUE(close_to(antisymetriques[k], c.cg * 11320.75, 1e-4)) << antisymetriques[k];
    EXPECT_GT(s.M_MAX_TAU, *std::max_element(sans_torsion.begin(), sans_torsion.end()));
  }
}

TEST_F(ShearNote, LaterWallWithTheSameLargestStressIsReported) {
  // No load: every wall ties at 0 and the last one is reported.
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::section_u());
  clear();
  s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Rien", true, 0, 0, 0);
  EXPECT_EQ(s.M_MAX_TAU, 0.0);
  EXPECT_NE(txt().find("Pour la paroi:3\n"), std::string::npos);
}

TEST_F(ShearNote, StressChapterTexts) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::une_paroi());
  clear();
  s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Cas 1", false, 0, 0, 0);
  const std::string titre = "Resultats cisaillement sous sollicitations - " + text::fixed("Cas 1", 80);
  // The note drops the trailing blanks of the 80-character title.
  EXPECT_EQ(text::length(titre), 125u);
  EXPECT_NE(txt().find(std::string(text::trim_right(titre)) + "   \n"), std::string::npos);
  for (const char* t : {"Efforts appliques", " Sollicitations en repere brut(*) :", "Contraintes de cisaillement",
                        "      Paroi     tau moyen ori.          ext.     tau antisymetrique  tau max(**) ori.        ext.",
                        " cg           : couple de torsion  au centre de gravite",
                        " - les contraintes tangentes  max sont calculées en valeur absolue"})
    EXPECT_NE(txt().find(t), std::string::npos) << t;
  // All loads zero: the maximum is 0 on the last wall.
  EXPECT_NE(txt().find("    ==> Contrainte tangente maximale(**) :0.0000         Pour la paroi:1\n"), std::string::npos);
}

TEST_F(ShearNote, CharacteristicRowsInOrder) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::tube());
  clear();
  s.CIS_EDITER_CARACTERISTIQUES_PAROIS_MINCES("titre", "TUBE                            ");
  EXPECT_NE(txt().find("Caracteristiques cisaillement - section TUBE   \n"), std::string::npos);
  const std::vector<std::string> b = bullets();
  ASSERT_GE(b.size(), 16u);
  const char* labels[] = {"Ycg", "Zcg", "Al ", "IY ", "IZ ", "Y  ", "Z  ", "Y  ", "Z  ", "AY ", "AZ ", "Kt ", "K0 ",
                          "K1 ", "Iw ", "Ipt"};
  const double valeurs[] = {0, 0, 0, s.M_IY, s.M_IZ, 0, 0, 0, 0, s.M_AY, s.M_AZ, s.M_KT, s.M_K0, s.M_K1, s.M_IW,
                            s.M_IPT};
  for (std::size_t k = 0; k < 16; ++k) {
    // 59 characters, of which the note drops the trailing blanks.
    EXPECT_LE(text::length(b[k]), 59u) << k;
    EXPECT_EQ(b[k].substr(38, 3), labels[k]) << k;
    EXPECT_NEAR(std::stod(b[k].substr(44)), valeurs[k], k == 11 ? 1e-6 : 5e-5) << k;
  }
  EXPECT_EQ(b[11], "Inertie Torsion Totale              - Kt  : 0.29862E-01");
  // K0 = 2.8 x 0.1^3 / 3 = 9.3333E-4: the fixed form would show 0.0009.
  EXPECT_EQ(b[12], "Inertie Torsion Antisymetrique      - K0  : 0.93333E-03");
  // Sectorial areas (40) then unit flows (104), one row per wall, and the
  // legends.
  std::size_t aires = 0, flux = 0;
  for (const std::string& r : b) {
    aires += text::length(r) == 40;
    flux += text::length(r) == 104;
  }
  EXPECT_EQ(aires, 4u);
  EXPECT_EQ(flux, 4u);
  for (const char* t : {"      Paroi(*)    As ori.         As ext\n",
                        "      Paroi(*)  Flux Y ori          ext         Flux Z ori            ext        Flux "
                        "torsion        Tau 2\n",
                        " Flux torsion : Flux de torsion unitaire  dans la paroi\n",
                        " Tau 2        : contrainte maximale  de cisaillement antisymetrique de torsion dans la paroi\n"})
    EXPECT_NE(txt().find(t), std::string::npos) << t;
}

TEST_F(ShearNote, WallNotComputedShowsNotGiven) {
  CIS_CISAILLEMENT_SECTION s;
  CIS_DEFINITION_SECTION_EN_PAROIS set = testing::as_wall_set(testing::une_paroi());
  testing::load(s, set);
  clear();
  s.CIS_EDITER_CARACTERISTIQUES_PAROIS_MINCES("", "S");
  bool vue = false;
  for (const std::string& r : bullets()) {
    if (text::length(r) != 104) continue;
    vue = true;
    std::string attendu = "       1";
    for (int k = 0; k < 6; ++k) attendu += "   Non renseigne";
    EXPECT_EQ(r, attendu);
  }
  EXPECT_TRUE(vue);
}

TEST_F(ShearNote, PointAndWallTables) {
  CIS_CISAILLEMENT_SECTION s;
  CIS_DEFINITION_SECTION_EN_PAROIS set = testing::as_wall_set(testing::section_u());
  testing::wall_at(set, 3).NUMERO_PAROI = 12;
  testing::load(s, set);
  clear();
  s.CIS_EDITER_PAROIS_MINCES("U");
  const std::vector<std::string> b = bullets();
  ASSERT_EQ(b.size(), 7u);
  EXPECT_EQ(b[0], "       1           " + std::string(8, ' ') + "0.1500" + std::string(2, ' ') +
                      std::string(8, ' ') + "0.2000");
  EXPECT_EQ(text::length(b[0]), 49u);
  EXPECT_EQ(b[6], "      12              " + std::string("       3       ") + "       4   " + std::string(8, ' ') +
                      "0.0100  " + std::string(8, ' ') + "0.0100");
  EXPECT_EQ(text::length(b[6]), 78u);
  EXPECT_NE(txt().find("Points de jonction parois equivalentes - section U   \n"), std::string::npos);
  EXPECT_NE(txt().find("Connectivite et epaisseurs parois equivalentes - section U   \n"), std::string::npos);
  EXPECT_NE(txt().find("      Paroi(*)    Numero point ori.           Ext.    Epaisseur ori.         ext.\n"),
            std::string::npos);
  // The HTML note shows each list as a table whose first row names the
  // columns, one cell a number.
  EXPECT_NE(html().find("<TABLE class='table_donnees' BORDER=1>\n  <TR ALIGN=LEFT>\n    <TH>point(*)</TH>\n"
                        "    <TH>Coordonnee Y</TH>\n    <TH>Coordonnee Z</TH>\n  </TR>\n  <TR ALIGN=LEFT>\n"
                        "    <TD>1</TD>\n    <TD>0.1500</TD>\n    <TD>0.2000</TD>\n  </TR>"),
            std::string::npos)
      << html();
  EXPECT_NE(html().find("<TD>12</TD>\n    <TD>3</TD>\n    <TD>4</TD>\n    <TD>0.0100</TD>\n    <TD>0.0100</TD>"),
            std::string::npos);
  EXPECT_EQ(html().find("<li>"), std::string::npos) << "no bullet of numbers in the HTML note";
}

// The welded I girder (flanges 0.3 x 0.02 whose mean lines are 0.78 apart,
// web 0.012) and the guide's box (mean lines 0.4 x 0.3, walls 0.01, cut at
// 0.15): the characteristics and the stresses do not depend on where the
// section is drawn. Moved by d along both axes (the torque given about the
// origin moved with the loads, so that the loads are the same), Iw, Kt and
// the largest stress print the texts of the origin, and the sectorial areas
// the same values. By hand: the girder's Iw = IZ of a flange x h^2 / 2 =
// 4.5E-5 x 0.78^2 / 2 = 1.3689E-5 m6; the box's Kt = 4 Am^2 t / s +
// sum(b t^3 / 3) = 4 x 0.12^2 x 0.01 / 1.4 + 1.4 x 1E-6 / 3 = 4.1190E-4 m4,
// its Iw = b^2 h^2 t (b - h)^2 / (24 (b + h)) = 8.5714E-8 m6.
TEST_F(ShearNote, SameResultsWhereverTheSectionIsDrawn) {
  struct Cas {
    const char* nom;
    testing::SectionDonnee section;
    double pas;
    const char* iw;
    const char* kt;
    double iw_attendu;
  };
  const testing::SectionDonnee poutre{
      {{-0.15, 0.39}, {0, 0.39}, {0.15, 0.39}, {-0.15, -0.39}, {0, -0.39}, {0.15, -0.39}},
      {{1, 2, 0.02, 0.02},
       {2, 3, 0.02, 0.02},
       {4, 5, 0.02, 0.02},
       {5, 6, 0.02, 0.02},
       {5, 2, 0.012, 0.012}}};
  const testing::SectionDonnee caisson{
      {{-0.2, -0.15}, {0.2, -0.15}, {0.2, 0.15}, {-0.2, 0.15}},
      {{1, 2, 0.01, 0.01}, {2, 3, 0.01, 0.01}, {3, 4, 0.01, 0.01}, {4, 1, 0.01, 0.01}}};
  const Cas cas[] = {
      {"poutre", poutre, 0.0, "Iw  : 0.13689E-04", "Kt  : 0.20493E-05", 1.3689e-5},
      {"caisson", caisson, 0.15, "Iw  : 0.85714E-07", "Kt  : 0.41190E-03", 8.5714e-8}};
  // Loads of the geometric frame given through the origin (fy, fz, and the
  // torque about the centre of gravity), then of the principal frame.
  const double fy = 0.05, fz = 0.2, cg = 0.004;
  const auto ligne = [](const std::string& texte, const std::string& debut) {
    const std::size_t pos = texte.find(debut);
    return pos == std::string::npos ? std::string("absent: ") + debut
                                    : texte.substr(pos, texte.find('\n', pos) - pos);
  };
  for (const Cas& c : cas) {
    std::vector<std::string> origine;
    std::vector<double> aires_origine;
    for (const double d : {0.0, 13.0, 200.0, 1000.0}) {
      SCOPED_TRACE(std::string(c.nom) + " moved by " + std::to_string(d));
      testing::SectionDonnee deplacee = c.section;
      for (testing::PointDonne& p : deplacee.points) {
        p.y += d;
        p.z += d;
      }
      CIS_CISAILLEMENT_SECTION s;
      compute(s, deplacee, c.pas);
      clear();
      s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Geometrique", false, fy, fz,
                                                           cg - (s.M_ZCG * fy - s.M_YCG * fz));
      const std::string geometrique = ligne(txt(), "    ==> Contrainte tangente maximale");
      clear();
      s.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Brut", true, fy, fz, cg);
      const std::string brut = ligne(txt(), "    ==> Contrainte tangente maximale");
      EXPECT_TRUE(close_to(s.M_IW, c.iw_attendu, 1e-4));
      std::vector<std::string> textes{geometrique.substr(0, geometrique.find("Pour")),
                                      brut.substr(0, brut.find("Pour"))};
      clear();
      s.CIS_EDITER_CARACTERISTIQUES_PAROIS_MINCES("", "S");
      textes.push_back(ligne(txt(), c.iw));
      textes.push_back(ligne(txt(), c.kt));
      std::vector<double> aires;
      for (const CIS_POINT_JONCTION_PAROIS& p : s.M_LES_POINTS_JONCTION)
        aires.push_back(p.AIRE_SECTORIELLE_PRINCIPALE);
      if (d == 0.0) {
        origine = textes;
        aires_origine = aires;
        continue;
      }
      EXPECT_EQ(textes, origine);
      ASSERT_EQ(aires.size(), aires_origine.size());
      for (std::size_t k = 0; k < aires.size(); ++k)
        EXPECT_NEAR(aires[k], aires_origine[k], 1e-9) << k;
    }
  }
}

// A computed value keeps its digits: fixed point where it shows them (from
// 0.1 up, or where the four decimals hold the value exactly), the exponent
// form with five digits otherwise; a value within a millionth of its
// quantity's scale is rounding noise and is 0, without a sign.
TEST(ShearValueText, FixedWhereItKeepsTheDigits) {
  struct Cas {
    double valeur;
    double echelle;
    const char* texte;
  };
  const Cas cas[] = {
      {9.0e-5, 0.0, " 0.90000E-04"},         // an inertia that F12.4 shows as 0.0001
      {1.3689e-5, 3.5e-4, " 0.13689E-04"},   // a warping constant (scale IY x 0.39^2) shown 0.0000
      {4.80067e-3, 0.0, " 0.48007E-02"},     // 0.0048 would keep two digits
      {0.01, 0.0, "      0.0100"},           // exact in four decimals
      {0.02, 0.0, "      0.0200"},
      {-0.0375, 0.0, "     -0.0375"},
      {0.8780487, 0.0, "      0.8780"},        // four digits from 0.1 up
      {212.19512, 0.0, "    212.1951"},
      {0.0, 0.0, "      0.0000"},
      {-1.3e-18, 1.0, "      0.0000"},         // noise of a sum that is 0
      {7.4211e-9, 1.37, "      0.0000"},        // a shear centre 7E-9 m off a symmetry axis, coordinates to 1.37 m
      {-3.9e-7, 0.5, "      0.0000"},          // 0.8E-6 of the scale: noise
      {2.0e-6, 1.0, " 0.20000E-05"},           // 2E-6 of the scale: kept with its digits
      {1.3e-18, 0.0, " 0.13000E-17"},          // the same without a scale
      {1.5e7, 0.0, " 0.15000E+08"},            // too wide for the fixed field
      {-0.00004, 0.0, "-0.40000E-04"},          // F12.4 would show a signed zero: the digits instead
  };
  for (const Cas& c : cas) EXPECT_EQ(CIS_CISAILLEMENT_SECTION::texte_valeur(c.valeur, c.echelle), c.texte) << c.valeur;
  EXPECT_EQ(CIS_CISAILLEMENT_SECTION::texte_valeur(HUGE_NON_RENSEIGNE<double>, 0.0), "Non renseigne");
  EXPECT_EQ(CIS_CISAILLEMENT_SECTION::champ_reel(9.0e-5), "   0.90000E-04");
}

// A given value (a junction point's coordinate, a wall's thickness) is data:
// F12.4 right-adjusted in 14 characters, whatever its digits.
TEST(ShearValueText, DataInFixedPoint) {
  EXPECT_EQ(CIS_CISAILLEMENT_SECTION::champ_donnee(1.0 / 15.0), "        0.0667");
  EXPECT_EQ(CIS_CISAILLEMENT_SECTION::champ_donnee(-1.0 / 15.0), "       -0.0667");
  EXPECT_EQ(CIS_CISAILLEMENT_SECTION::champ_donnee(0.012), "        0.0120");
  EXPECT_EQ(CIS_CISAILLEMENT_SECTION::champ_donnee(4.0e-5), "        0.0000");
  EXPECT_EQ(CIS_CISAILLEMENT_SECTION::champ_donnee(-1.0e-17), "        0.0000");
  EXPECT_EQ(CIS_CISAILLEMENT_SECTION::champ_donnee(HUGE_NON_RENSEIGNE<double>), " Non renseigne");
}

}  // namespace
}  // namespace kvo
