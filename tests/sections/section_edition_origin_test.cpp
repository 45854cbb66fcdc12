// EDIT SECT at the origin through the real program: a characteristic that
// the section as written prints the same is never said. Plates of steel
// walls on one line at every angle, of one to three walls (their least
// inertia a zero, their principal frame at 45 deg taken either way), with
// their gross, net and homogenised groups, are run written without D and
// with D: the first says nothing, and its figures are those of the second,
// a zero's noise apart and the principal frame compared as a frame. A
// plate whose middle point stands 0.1 mm off the line has a least inertia
// that the rounding of that point moves: that change is said, with the
// figure the run with D prints.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_support.h"

namespace kvo::testing {
namespace {

constexpr double kPi = 3.141592653589793;

// A coordinate as the data write it: four decimals, with D or without.
std::string coordonnee(double v, bool avec_d) {
  char t[32];
  std::snprintf(t, sizeof t, "%.4f", v);
  std::string s = t;
  if (s == "-0.0000") s = "0.0000";
  return s + (avec_d ? "D0" : "");
}

// A plate of walls of 10 mm: its points' coordinates in order.
struct Plaque {
  std::string nom;
  std::vector<std::array<double, 2>> points;
};

std::string donnees(const std::vector<Plaque>& plaques, bool avec_d) {
  std::ostringstream d;
  d << "KVO\nMATE CHAR S355 TITR 'Acier S355' FY 355 FU 510 FIN_MATE\n";
  for (const Plaque& p : plaques) {
    d << "SECT " << p.nom << " TITR 'Paroi'\n CHAR P TITR 'Paroi' MATE S355\n  POIN";
    for (std::size_t k = 0; k < p.points.size(); ++k)
      d << " NUME " << k + 1 << " Y " << coordonnee(p.points[k][0], avec_d) << " Z "
        << coordonnee(p.points[k][1], avec_d);
    d << " FIN_POIN\n  PROF";
    for (std::size_t k = 0; k + 1 < p.points.size(); ++k)
      d << " NUME " << k + 1 << " ORIG " << k + 1 << " EXTR " << k + 2 << " EPAI 10";
    d << " FIN_PROF\n FIN_CHAR\nFIN_SECT\n";
  }
  d << "EDIT SECT TOUT\nFIN_\n";
  return d.str();
}

// The walls on one line: a step of 4 decimals taken k times from an
// origin, so that the points are on one line as written (as read, to their
// rounding, which the figures must bear). At 45 deg from the origin the
// centroidal inertias are equal to the last bit (the angle is 45 deg);
// from another origin they differ by their noise, and the principal angle
// is 45 deg either side, read and as written.
std::vector<Plaque> plaques_sur_une_ligne() {
  std::vector<Plaque> plaques;
  for (int angle : {0, 15, 30, 45, 60, 75, 90, 120, 135, 150, -30, -45, -60, -135}) {
    for (int murs : {1, 2, 3}) {
      for (const std::array<double, 2>& origine :
           {std::array<double, 2>{0.0, 0.0}, std::array<double, 2>{0.1, 0.0}, std::array<double, 2>{0.3, -0.2}}) {
        const double pas = 0.5 * 2.0 / murs;
        const double py = std::round(pas * std::cos(angle * kPi / 180.0) * 1e4) / 1e4;
        const double pz = std::round(pas * std::sin(angle * kPi / 180.0) * 1e4) / 1e4;
        Plaque p;
        p.nom = "P" + std::to_string(plaques.size() + 1);
        for (int k = 0; k <= murs; ++k) p.points.push_back({origine[0] + k * py, origine[1] + k * pz});
        plaques.push_back(p);
      }
    }
  }
  return plaques;
}

// The characteristics the text note prints, in order (six a group).
std::vector<std::string> caracteristiques(const std::string& note) {
  static const std::vector<std::string> noms = {"y cdg", "z cdg", "angle", "Aire", "Inertie y", "Inertie z"};
  std::vector<std::string> figures;
  std::istringstream lignes(note);
  std::string ligne;
  while (std::getline(lignes, ligne)) {
    const std::size_t deux_points = ligne.rfind(" : ");
    if (deux_points == std::string::npos) continue;
    bool est = false;
    for (const std::string& n : noms) est = est || ligne.find(n) < deux_points;
    if (!est || ligne.find("ATTENTION") != std::string::npos) continue;
    std::string f = ligne.substr(deux_points + 3);
    while (!f.empty() && f.back() == ' ') f.pop_back();
    while (!f.empty() && f.front() == ' ') f.erase(0, 1);
    figures.push_back(f);
  }
  return figures;
}

double valeur(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

// One unit of the last digit a figure is printed with ("0.2501": 1E-4,
// "0.13553E-19": 1E-24).
double unite(const std::string& t) {
  const std::size_t e = t.find_first_of("ED");
  const std::string mantisse = t.substr(0, e);
  const std::size_t point = mantisse.find('.');
  const int decimales = point == std::string::npos ? 0 : static_cast<int>(mantisse.size() - point - 1);
  const int exposant = e == std::string::npos ? 0 : std::atoi(t.c_str() + e + 1);
  return std::pow(10.0, exposant - decimales);
}

// Two printed figures alike: the same text, within one unit of their last
// digit (a tie: 0.25005 printed 0.2501 and 0.2500), or both the noise of a
// zero.
bool pareilles(const std::string& a, const std::string& b) {
  const double va = valeur(a);
  const double vb = valeur(b);
  return a == b || std::fabs(va - vb) <= std::max(unite(a), unite(b)) * (1.0 + 1e-9) ||
         (std::fabs(va) < 1e-12 && std::fabs(vb) < 1e-12);
}

// A group alike figure by figure, or its principal frame turned a quarter
// with its inertias swapped.
bool groupes_pareils(const std::vector<std::string>& a, const std::vector<std::string>& b, std::size_t g) {
  bool tous = true;
  for (std::size_t k = 0; k < 6; ++k) tous = tous && pareilles(a[g + k], b[g + k]);
  if (tous) return true;
  const bool quart = std::fabs(std::fabs(valeur(a[g + 2]) - valeur(b[g + 2])) - 90.0) < 1e-3;
  return quart && pareilles(a[g], b[g]) && pareilles(a[g + 1], b[g + 1]) && pareilles(a[g + 3], b[g + 3]) &&
         pareilles(a[g + 4], b[g + 5]) && pareilles(a[g + 5], b[g + 4]);
}

struct Deux {
  ResultatExecution sans_d, avec_d;
  std::string note_sans_d, note_avec_d, err_sans_d;
};

Deux executer(const std::vector<Plaque>& plaques) {
  Deux r;
  DossierEssai sans;
  sans.ecrire("plaques.kvo", donnees(plaques, false));
  r.sans_d = sans.executer({"plaques.kvo"});
  r.note_sans_d = sans.lire("plaques.txt");
  r.err_sans_d = sans.lire("plaques.err");
  DossierEssai avec;
  avec.ecrire("plaques.kvo", donnees(plaques, true));
  r.avec_d = avec.executer({"plaques.kvo"});
  r.note_avec_d = avec.lire("plaques.txt");
  return r;
}

TEST(SectionEditionOrigin, WallsOnOneLineAtEveryAngleAreSilentAndPrintAsWithD) {
  const std::vector<Plaque> plaques = plaques_sur_une_ligne();
  const Deux r = executer(plaques);
  ASSERT_EQ(r.sans_d.statut, 0) << r.sans_d.console;
  ASSERT_EQ(r.avec_d.statut, 0) << r.avec_d.console;
  EXPECT_EQ(r.sans_d.console.find("simple precision"), std::string::npos) << r.sans_d.console;
  EXPECT_EQ(r.err_sans_d.find("simple precision"), std::string::npos);
  EXPECT_EQ(r.note_sans_d.find("simple precision"), std::string::npos);
  const std::vector<std::string> sans_d = caracteristiques(r.note_sans_d);
  const std::vector<std::string> avec_d = caracteristiques(r.note_avec_d);
  // Gross, net and homogenised groups of every plate.
  ASSERT_EQ(sans_d.size(), plaques.size() * 3 * 6);
  ASSERT_EQ(avec_d.size(), sans_d.size());
  // Some frames are read turned a quarter from the frame as written.
  std::size_t tournes = 0;
  for (std::size_t g = 0; g < sans_d.size(); g += 6) {
    SCOPED_TRACE(plaques[g / 18].nom + ", groupe " + std::to_string(g / 6 % 3));
    if (std::fabs(std::fabs(valeur(sans_d[g + 2]) - valeur(avec_d[g + 2])) - 90.0) < 1e-3) ++tournes;
    EXPECT_TRUE(groupes_pareils(sans_d, avec_d, g))
        << sans_d[g + 2] << " " << sans_d[g + 4] << " " << sans_d[g + 5] << " pour " << avec_d[g + 2] << " "
        << avec_d[g + 4] << " " << avec_d[g + 5];
  }
  EXPECT_GT(tournes, 0u);
}

// Two walls of 2 m at 30 deg whose middle point (1.7323, 1.0005) stands
// d = 3.0801E-4 m off the chord from (0, 0) to (3.4641, 2): the least
// inertia is that of a flat V of walls, A d^2 / 12 = 0.04 x 9.4872E-8 / 12
// = 0.31624E-09 m4. Single precision reads 1.0005 3.6E-8 low, 1.7323
// 4.3E-8 high and 3.4641 1.2E-7 low: d becomes 3.0793E-4 (2.7E-4 of
// itself less) and the least inertia 0.31607E-09, far above the noise of a
// zero of the section's inertias (1E-10 of 0.053 m4). The run says it in
// each group, naming the coordinate Z (the inertia about y), with the
// figure the run with D prints.
TEST(SectionEditionOrigin, ALeastInertiaThatTheRoundingMovesIsSaid) {
  const Plaque plaque{"COUDE", {{0.0, 0.0}, {1.7323, 1.0005}, {3.4641, 2.0}}};
  const Deux r = executer({plaque});
  ASSERT_EQ(r.sans_d.statut, 0) << r.sans_d.console;
  ASSERT_EQ(r.avec_d.statut, 0) << r.avec_d.console;
  const std::vector<std::string> sans_d = caracteristiques(r.note_sans_d);
  const std::vector<std::string> avec_d = caracteristiques(r.note_avec_d);
  ASSERT_EQ(sans_d.size(), 18u);
  ASSERT_EQ(avec_d.size(), 18u);
  // The least inertia of the gross group as printed, with D and without.
  std::size_t moindre = std::fabs(valeur(avec_d[4])) < std::fabs(valeur(avec_d[5])) ? 4 : 5;
  ASSERT_NE(sans_d[moindre], avec_d[moindre]);
  const std::string nom = moindre == 4 ? "Inertie y (m4)" : "Inertie z (m4)";
  const std::string dit = " Section COUDE, caracteristiques brutes, " + nom + " calcule en simple precision : " +
                          sans_d[moindre] + " pour " + avec_d[moindre] +
                          " sur les coordonnees ecrites ; ecrire les coordonnees avec D";
  EXPECT_NE(r.sans_d.console.find(dit), std::string::npos) << r.sans_d.console;
  EXPECT_NE(r.note_sans_d.find("ATTENTION :" + dit), std::string::npos);
  EXPECT_EQ(r.avec_d.console.find("simple precision"), std::string::npos) << r.avec_d.console;
}

// A box 1.00 x 0.80 with a void of 0.76 x 0.56 and four HA20, 13 m from
// the data origin, its set framed at the section (REPE Y 13.0 Z 13.0 ANGL
// 0.0), one effort N 1.2 MY 0.3193 MZ 0.4524 at ELU. Read in single
// precision its coordinates move by up to 4.8E-7 m; the plane found moves
// by some 1.5E-9 of strain over the section, within kBruitCalcul of the
// plane's scale (1.9E-3 here: 1.9E-9), though the search refines the plane
// to about 1E-10 of its efforts. The bar near the neutral axis (12.56,
// 12.66) prints its stress -4.4207 MPa for -4.4203 with D (2E-9 of strain
// times 2E5 MPa: the plane's move and its own coordinates', 0.42E-6 m in
// y and -0.15E-6 m in z, times the curvatures of 1.4E-3). The plane is
// weighed at the resolution of the zones' tables: the stress is said with
// the coordinates to write with D, or the tables print alike.
TEST(SectionEditionOrigin, AStressMovedAtThirteenMetresIsSaidOrUnchanged) {
  const auto donnees = [](bool avec_d) {
    const std::string d = avec_d ? "D0" : "";
    const auto c = [&](double v) {
      char t[32];
      std::snprintf(t, sizeof t, "%.4f", 13.0 + v);
      return std::string(t) + d;
    };
    const auto points = [&](int premier, const std::vector<std::array<double, 2>>& p) {
      std::string t;
      for (std::size_t k = 0; k < p.size(); ++k)
        t += " NUME " + std::to_string(premier + static_cast<int>(k)) + " Y " + c(p[k][0]) + " Z " + c(p[k][1]);
      return t;
    };
    return "KVO\nMATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FIN_MATE\n"
           "MATE ACIE B500B TITR 'B500B' FYK 500 TYPE T_B FIN_MATE\n"
           "SECT S TITR 'Caisson 1,00 x 0,80'\n CONT BETON TITR 'Beton' MATE C30\n  POIN" +
           points(1, {{-0.5, -0.4}, {0.5, -0.4}, {0.5, 0.4}, {-0.5, 0.4}}) +
           " FIN_POIN\n  EVID VIDE TITR 'Vide'\n   POIN" +
           points(11, {{-0.38, -0.28}, {0.38, -0.28}, {0.38, 0.28}, {-0.38, 0.28}}) +
           " FIN_POIN\n  FIN_EVID\n  FERR F TITR 'HA20' MATE B500B DIAM 20\n   POIN" +
           points(21, {{-0.44, -0.34}, {0.44, -0.34}, {0.44, 0.34}, {-0.44, 0.34}}) +
           " FIN_POIN FIN_FERR\n FIN_CONT\nFIN_SECT\n"
           "SOLL L SECT S TITR 'Un effort' REPE Y " + c(0.0) + " Z " + c(0.0) +
           " ANGL 0.0 ETAT ELU DURA SITU SERV POND\n EFFO G TITR 'E1' N 1.2 MY 0.3193 MZ 0.4524 FIN_EFFO\n"
           "FIN_ETAT FIN_SOLL\nJUST S SOLL L FIN_JUST\nFIN_\n";
  };
  // The rows of the zones' tables: point, y, z, strain, stress.
  const auto tables = [](const std::string& note) {
    std::vector<std::vector<std::string>> lignes;
    std::istringstream flux(note);
    std::string ligne;
    while (std::getline(flux, ligne)) {
      std::istringstream mots(ligne);
      std::vector<std::string> champs;
      std::string m;
      while (mots >> m) champs.push_back(m);
      if (champs.size() == 5 && champs[0].find_first_not_of("0123456789") == std::string::npos)
        lignes.push_back(champs);
    }
    return lignes;
  };
  DossierEssai sans;
  sans.ecrire("caisson.kvo", donnees(false));
  const ResultatExecution r_sans = sans.executer({"caisson.kvo"});
  DossierEssai avec;
  avec.ecrire("caisson.kvo", donnees(true));
  const ResultatExecution r_avec = avec.executer({"caisson.kvo"});
  ASSERT_EQ(r_sans.statut, 0) << r_sans.console;
  ASSERT_EQ(r_avec.statut, 0) << r_avec.console;
  const auto lues = tables(sans.lire("caisson.txt"));
  const auto ecrites = tables(avec.lire("caisson.txt"));
  ASSERT_EQ(lues.size(), 8u);
  ASSERT_EQ(ecrites.size(), lues.size());
  bool differe = false;
  for (std::size_t i = 0; i < lues.size(); ++i)
    for (std::size_t k = 3; k < 5; ++k) differe = differe || !pareilles(lues[i][k], ecrites[i][k]);
  const bool dit = r_sans.console.find("Effort E1 - ELU_DURABLE-EXPLOITATION_SERVICE : ") != std::string::npos &&
                   r_sans.console.find("ecrire les coordonnees avec D") != std::string::npos;
  EXPECT_TRUE(!differe || dit) << r_sans.console;
  EXPECT_EQ(r_avec.console.find("simple precision"), std::string::npos);
}

}  // namespace
}  // namespace kvo::testing
