// DIME blocks of the smallest efforts, read and run as in a run: the box
// girder of tests/data/dime_caisson_quatre_zones.kvo (four designable zones:
// slabs of five HA25 at z = +-0.33, webs of three HA20 at y = +-0.5) under
// its 40 turning efforts scaled by 1E-9 down to 1E-23, and a beam under an
// effort beside one that vanishes. The sanitizer build designs the box at
// a sample of the factors, the program of the sweeps (make sweeps) at all.
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_test_support.h"
#include "support/sweep_sample.h"

namespace kvo::testing {
namespace {

// The box's section and set as the data case writes them, every effort
// times `echelle`, then its DIME block.
std::string caisson(double echelle) {
  std::ifstream f(std::string(KVO_TEST_DATA_DIR) + "/dime_caisson_quatre_zones.kvo");
  std::stringstream texte;
  texte << f.rdbuf();
  std::string s = texte.str();
  s = s.substr(s.find("SECT S"), s.find("DIME S") - s.find("SECT S"));
  const std::regex nombre(R"(\b(N|MY|MZ) (-?[0-9.]+))");
  std::string out;
  auto debut = s.cbegin();
  for (auto it = std::sregex_iterator(s.begin(), s.end(), nombre); it != std::sregex_iterator(); ++it) {
    out.append(debut, (*it)[0].first);
    std::ostringstream v;
    v.precision(16);
    v << std::scientific << std::stod((*it)[2]) * echelle;
    std::string e = v.str();
    for (char& c : e)
      if (c == 'e') c = 'D';
    out += std::string((*it)[1]) + " " + e;
    debut = (*it)[0].second;
  }
  out.append(debut, s.cend());
  return out + "DIME S SOLL ROT FIN_DIME\nFIN_\n";
}

// The designed total of the section's designable zones (m2).
double total(const std::string& nom) {
  const std::int32_t section = KVO_GET_NUMERO_SC2_SECTION(nom);
  double t = 0.0;
  for (const ZoneDimensionnable& z : KVO_ZONES_DIMENSIONNABLES(nom, section))
    t += KVO_AIRE_DIMENSIONNEE(section, z.numero_zone_sc2, KVO_C_REMPLISSAGE_ZONE(section, z.numero_zone_sc2));
  return t;
}

// What the design of the box at a factor gave: the run-wide flag, the
// console, whether the note says "non optimale", the designed total. Each
// factor is designed once in the process, whichever test asks first.
struct Dessin {
  bool erreur = false;
  std::string console;
  bool non_optimale = false;
  double total = 0.0;
};

const Dessin& dessin(double echelle) {
  static std::map<double, Dessin> faits;
  auto it = faits.find(echelle);
  if (it == faits.end()) {
    DimeRun run(caisson(echelle));
    Dessin d;
    d.erreur = run.dime();
    d.console = run.console();
    d.non_optimale = run.txt().find("non optimale") != std::string::npos;
    d.total = total("S");
    it = faits.emplace(echelle, d).first;
  }
  return it->second;
}

// The box at 1E-12 is designed at its least: the box at 1E-9 scaled by
// 1E-3 (the concrete carries both on a sliver at its compressed face, which
// scales with them; neither is the full size scaled), without "non
// optimale". The set-up's trial areas unscaled stood 6E8 times above that
// least and the design ended "non optimale", its gap estimated at 100 %.
TEST(DimeSmallEfforts, TheBoxAt1E12IsDesignedAtTheLeastOfTheBoxAt1E9) {
  std::vector<double> totaux;
  for (const double echelle : {1e-9, 1e-12}) {
    const Dessin& d = dessin(echelle);
    EXPECT_FALSE(d.erreur) << echelle << d.console;
    EXPECT_FALSE(d.non_optimale) << echelle;
    totaux.push_back(d.total);
  }
  ASSERT_GT(totaux[0], 0.0);
  EXPECT_NEAR(totaux[1] / (1e-3 * totaux[0]), 1.0, 1e-4) << totaux[0] << " " << totaux[1];
}

// The box's least total by hand (every bar yielded at fyd = 500 / 1.15, the
// concrete a sliver at one point of its outer face): 3.25 / fyd times the
// factor of the efforts, 7.4750E-3 x factor m2 (see
// dime_caisson_efforts_1e-15.expect), which virtual planes kept off the
// concrete also give as a lower bound. Designed at each factor without "non
// optimale", certified by that bound: at 1E-15 and 1E-16 every search of
// the equilibrium once stalled on the sliver and the design stopped 5,350
// times above the least, not shown optimal. The sanitizer build designs
// every other factor (1E-12, 1E-16), the program of the sweeps every one.
TEST(DimeSmallEfforts, TheBoxIsDesignedAtItsLeastByHandAtEachFactor) {
  const double fyd = 500.0 / 1.15;
  const std::vector<double> echelles =
      echantillon<double>({1e-12, 1e-15, 1e-16}, 2, [](double) { return std::string("facteurs"); });
  dire_echantillon("factors of the box", echelles.size(), 3);
  for (const double echelle : echelles) {
    const Dessin& d = dessin(echelle);
    EXPECT_FALSE(d.erreur) << echelle << d.console;
    EXPECT_FALSE(d.non_optimale) << echelle;
    EXPECT_NEAR(d.total / (3.25 / fyd * echelle), 1.0, 1e-4) << echelle << " " << d.total;
  }
}

// Far below, where the sliver is too thin for the strains' rounding to
// reach the least, the box is designed, never refused, never below its
// least, and not said "non optimale": at 1E-23 its total stands some 2E5
// times above the bound by hand, but no lower areas that the control
// accepts are known there (none balances the efforts nearer the bound), and
// a bound is no such total; the design trace says the areas are not
// certified.
TEST(DimeSmallEfforts, TheBoxFarBelowIsDesignedAndNotSaidNotOptimalOnItsBoundAlone) {
  const double fyd = 500.0 / 1.15;
  for (const double echelle : {1e-23}) {
    const Dessin& d = dessin(echelle);
    EXPECT_FALSE(d.erreur) << echelle << d.console;
    const double rapport = d.total / (3.25 / fyd * echelle);
    EXPECT_GE(rapport, 1.0 - 1e-4) << echelle;
    EXPECT_FALSE(d.non_optimale) << echelle << " " << rapport;
  }
}

// A beam (C30, B500) with two designable zones, H: 2 HA12 at z = 0.2 and
// F: 3 HA25 at z = -0.2, under E1 (N 0.01 MY 0.10) and E2 (MY 1E-180, or
// MZ 1E-320, a denormal): E2 is below 1E-100 of the largest effort and is designed as
// zero, where the block stopped on "pas d equilibre calculable de la
// section sous ses efforts". F carries E1: 0.102 MN.m about F on a lever
// arm of 0.430 m at fyd 434.78 MPa, less N / fyd: 5.2 cm2, listed rounded
// up to 6 cm2; H none.
TEST(DimeSmallEfforts, AnEffortVanishingBesideTheOtherDoesNotStopTheBlock) {
  for (const std::string e2 : {"MY (1.0D-30**6)", "MZ (1.0D-160*1.0D-160)"}) {
    DimeRun run("SECT P TITR 'P'\n"
                " CONT B TITR 'B' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
                "  FERR H TITR 'H' MATE B500 DIAM 12 POIN NUME 1 Y -0.1 Z 0.2 NUME 2 Y 0.1 Z 0.2 FIN_POIN FIN_FERR\n"
                "  FERR F TITR 'F' MATE B500 DIAM 25\n"
                "   POIN NUME 3 Y -0.1 Z -0.2 NUME 4 Y 0 Z -0.2 NUME 5 Y 0.1 Z -0.2 FIN_POIN FIN_FERR\n"
                " FIN_CONT\n"
                "FIN_SECT\n"
                "SOLL J SECT P TITR 'J' REPE GEOM ETAT ELU DURA SITU SERV POND\n"
                " EFFO G TITR 'E1' N 0.01 MY 0.10 FIN_EFFO\n"
                " EFFO G TITR 'E2' " + e2 + " FIN_EFFO\n"
                "FIN_ETAT FIN_SOLL\n"
                "DIME P SOLL J FIN_DIME\nFIN_\n");
    EXPECT_FALSE(run.dime()) << e2 << run.console();
    EXPECT_TRUE(run.erreurs().empty()) << e2;
    EXPECT_EQ(run.error_file().find("impossible"), std::string::npos) << e2;
    EXPECT_NE(run.txt().find("F - Section d'acier totale necessaire: 6cm2"), std::string::npos) << e2 << run.txt();
    EXPECT_NE(run.txt().find("H - Section d'acier totale necessaire: 0cm2"), std::string::npos) << e2;
  }
}

}  // namespace
}  // namespace kvo::testing
