// The least-steel design of one set written three ways: its bars'
// coordinates and its efforts as the data reader takes numbers written
// without exponent (single precision), its bars' coordinates in double
// precision (written with D0), and the whole section moved 13 m along both
// axes with its moments carried there (single precision again). The three
// sections differ by a millionth of a metre; the least total of their steel
// differs far less than the certificate's amount (a ten-thousandth of it),
// so the three designs must reach totals within that amount of each other.
//
// Two sets of the data cases: the column 0.6 x 0.6 of eight single bars on
// a circle of radius 0.25, each its own zone, under 32 biaxial efforts
// (tests/data/dime_non_optimale.kvo), whose few binding efforts leave a
// long valley of nearly equal totals, its least at a corner where two bars
// are emptied; and the column 0.4 x 0.4 of four faces under 120 efforts
// turning about it (dime_poteau_quatre_faces_rotation_forte.kvo), whose
// least, both sets of mirrored faces sharing one area (the set turns
// through every direction), the test's own search over the binding efforts
// finds. The eight bars' least is sought by the test's own polls from the
// lowest of the three designs, every candidate judged on the whole set as
// a justification judges it: each design must lie within the certificate's
// amount of what the polls reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/mechanics/potential_search.h"
#include "engine/optimiser/design_search.h"
#include "engine/optimiser/design_sweep_support.h"

namespace kvo::design_invariance_test {
namespace {

using namespace balayage;

// The efforts of a data case (N, MY, MZ of each EFFO line), as written.
std::vector<Vecteur> EffortsDuCas(const std::string& cas) {
  std::ifstream f(std::string(KVO_TEST_DATA_DIR) + "/" + cas);
  std::stringstream texte;
  texte << f.rdbuf();
  const std::string s = texte.str();
  const std::regex effort(R"(\bN (\S+) MY (\S+) MZ (\S+))");
  std::vector<Vecteur> e;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), effort); it != std::sregex_iterator(); ++it)
    e.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
  return e;
}

// A number as the reader takes it: written without exponent, single
// precision; with D0, double precision.
double Lu(double v, bool d0) { return d0 ? v : double(static_cast<float>(v)); }

enum class Ecriture { ECRIT, D0, DEPLACE_13M };

struct Cas {
  const char* nom;
  double demi_largeur;  // of the square of concrete, centred on the origin
  std::vector<Points> groupes;
  const char* fichier;
  // The parameters of the independent least (bar groups sharing an area),
  // none where the test's search cannot reach it.
  std::vector<std::vector<std::size_t>> parametres;
  // Else whether the test's polls seek it from the lowest design.
  bool sondee;
};

// The case written one way: the model and its efforts.
void Ecrire(const Cas& c, Ecriture e, Modele& m, std::vector<Vecteur>& set) {
  const double d = e == Ecriture::DEPLACE_13M ? 13.0 : 0.0;
  const bool d0 = e == Ecriture::D0;
  const double a = c.demi_largeur;
  m.beton = {{Lu(d - a, false), Lu(d - a, false), Lu(d + a, false), Lu(d + a, false)}};
  m.groupes.clear();
  for (const Points& g : c.groupes) {
    Points p;
    for (const auto& b : g) p.push_back({Lu(b[0] + d, d0), Lu(b[1] + d, d0)});
    m.groupes.push_back(p);
  }
  set.clear();
  for (const Vecteur& f : EffortsDuCas(c.fichier)) {
    // Moved by d along y and z: My (about y, from z) gains N d, Mz loses it.
    set.push_back({Lu(f[0], false), Lu(f[1] + f[0] * d, false), Lu(f[2] - f[0] * d, false)});
  }
}

const double R2 = 0.176777;
const Cas HUIT_BARRES = {"eight bars on a circle",
                         0.3,
                         {{{0.25, 0.0}},
                          {{R2, R2}},
                          {{0.0, 0.25}},
                          {{-R2, R2}},
                          {{-0.25, 0.0}},
                          {{-R2, -R2}},
                          {{0.0, -0.25}},
                          {{R2, -R2}}},
                         "dime_non_optimale.kvo",
                         {},
                         true};
const Cas QUATRE_FACES = {"four faces under a turning load",
                          0.2,
                          {{{-0.15, 0.15}, {0.0, 0.15}, {0.15, 0.15}},
                           {{-0.15, -0.15}, {0.0, -0.15}, {0.15, -0.15}},
                           {{0.15, -0.05}, {0.15, 0.05}},
                           {{-0.15, -0.05}, {-0.15, 0.05}}},
                          "dime_poteau_quatre_faces_rotation_forte.kvo",
                          {{0, 1}, {2, 3}},
                          false};

class DesignInvariance : public DesignSweep, public ::testing::WithParamInterface<const Cas*> {};

TEST_P(DesignInvariance, TheSameSetWrittenThreeWaysReachesTheSameLeast) {
  if (!BALAYAGE_LARGE) GTEST_SKIP() << "three designs of a large set: checked by the optimised program";
  const Cas& c = *GetParam();
  std::vector<double> totaux;
  std::ostringstream detail;
  double attendu = 0.0;
  std::size_t nb_liants = 0;
  std::vector<double> plus_basses;
  // As written last: the polls start from the lowest of the three designs.
  for (const Ecriture e : {Ecriture::D0, Ecriture::DEPLACE_13M, Ecriture::ECRIT}) {
    Modele m;
    std::vector<Vecteur> set;
    Ecrire(c, e, m, set);
    ASSERT_FALSE(set.empty()) << c.fichier;
    reset_all();
    Construire(m);
    const SC2_STATUT s = Dimensionner(set);
    EXPECT_EQ(s.code, 0) << c.nom;
    const std::vector<double> aires = Aires(m);
    EXPECT_EQ(PremierRefuse(m, aires, set), set.size()) << c.nom;
    double total = 0.0;
    detail << "\n ";
    for (const double a : aires) {
      total += a;
      detail << " " << a / CM2;
    }
    detail << " : " << total / CM2 << " cm2";
    if (totaux.empty() || total < *std::min_element(totaux.begin(), totaux.end())) plus_basses = aires;
    totaux.push_back(total);
    if (e != Ecriture::ECRIT) continue;
    if (c.sondee) {
      // The lowest design's areas on the section as written: the sections
      // of the three writings differ by a micrometre.
      attendu = MoindrePoli(m, plus_basses, set, true);
      ASSERT_TRUE(std::isfinite(attendu)) << c.nom << detail.str();
      continue;
    }
    if (c.parametres.empty()) continue;
    // The least over the efforts that bind at the areas as written, the
    // mirror image of each (the set turns through every direction) binding
    // with it; areas of 20 cm2 a face at most, over three times the least's
    // largest.
    const std::vector<Vecteur> liants = Liants(m, aires, set, [&](std::size_t j) {
      return std::vector<std::size_t>{j, (j + set.size() / 2) % set.size()};
    });
    nb_liants = liants.size();
    ASSERT_FALSE(liants.empty()) << c.nom;
    attendu = TotalMinimal(m, c.parametres, liants, 0.002);
    ASSERT_TRUE(std::isfinite(attendu)) << c.nom << detail.str();
  }
  const auto [bas, haut] = std::minmax_element(totaux.begin(), totaux.end());
  EXPECT_LE(*haut / *bas, 1.0 + 1e-4) << c.nom << detail.str();
  if (c.parametres.empty() && !c.sondee) return;
  for (const double t : totaux)
    EXPECT_NEAR(t / attendu, 1.0, 1e-4) << c.nom << detail.str() << "\n  against " << attendu / CM2 << " cm2 over "
                                        << nb_liants << " binding efforts";
}

INSTANTIATE_TEST_SUITE_P(Colonnes, DesignInvariance, ::testing::Values(&HUIT_BARRES, &QUATRE_FACES),
                         [](const ::testing::TestParamInfo<const Cas*>& i) {
                           return std::string(i.param == &HUIT_BARRES ? "HuitBarres" : "QuatreFaces");
                         });

// The work of a design, counted in integrations of the section (the same on
// any machine), for each search mechanism that once made it far longer.
class DesignEffort : public DesignSweep {
 protected:
  // The integrations of the design of the set as written; its status must
  // be 0.
  std::int64_t Integrations(const Cas& c) {
    Modele m;
    std::vector<Vecteur> set;
    Ecrire(c, Ecriture::ECRIT, m, set);
    reset_all();
    Construire(m);
    equilibrium_counts() = {};
    EXPECT_EQ(Dimensionner(set).code, 0) << c.nom;
    return equilibrium_counts().evaluations;
  }
};

// A move that the witnesses accept and the whole set refuses only by
// loadings the programme already holds would be found again, step for
// step, if the search tried it again (the four-face column did so eight
// times in a row, a tenth of its whole design).
TEST_F(DesignEffort, TheTurningColumnTriesNoRefusedMoveAgain) {
  if (!BALAYAGE_LARGE) GTEST_SKIP() << "a large set: checked by the optimised program";
  // 134,939 integrations when each such move was tried eight times over,
  // 119,980 without the repeats (the valley then searched again above its
  // total).
  EXPECT_LT(Integrations(QUATRE_FACES), 127000);
}

// The four-face column's certified total lies in a flat valley: the
// descent from the valley's far end ends within the certificate's amount of
// the total, where the same least stands. The full search runs again only
// from a descent that ends below the total by more than that amount; one
// that ends less far below keeps its areas, certified, and the descent
// stops where the programme that certifies areas finds no more than that
// amount to give up.
TEST_F(DesignEffort, TheTurningColumnSearchesAgainOnlyBelowItsTotal) {
  if (!BALAYAGE_LARGE) GTEST_SKIP() << "a large set: checked by the optimised program";
  // 119,980 integrations when a descent ending up to 1E-4 above the total
  // was searched again; 165,797 when one ending 6.5E-6 below it was, the
  // descent from the far end taking neither the binding loadings nor the
  // witnesses of the certified areas and going on to its own end; 81,147
  // now.
  EXPECT_LT(Integrations(QUATRE_FACES), 90000);
}

// The four-face column as written: the descent from the valley's far end
// ends 1.8E-5 of the total below the certified areas, within the
// certificate's amount. Its areas are kept without a full search again,
// and the certificate of the areas it lowers is carried to them: the trace
// says the areas were lowered and what the certificate checked.
TEST_F(DesignEffort, TheTurningColumnCarriesItsCertificateDownTheValley) {
  if (!BALAYAGE_LARGE) GTEST_SKIP() << "a large set: checked by the optimised program";
  Modele m;
  std::vector<Vecteur> set;
  Ecrire(QUATRE_FACES, Ecriture::ECRIT, m, set);
  reset_all();
  Construire(m);
  OuvrirTrace();
  ASSERT_EQ(Dimensionner(set).code, 0);
  const std::string trace = Trace();
  EXPECT_NE(trace.find("abaissees jusqu au minimum accepte"), std::string::npos);
  EXPECT_NE(trace.find(DIM_TEXTE_CERTIFICAT({DIM_PREUVE::PROGRAMME, 0.0})), std::string::npos);
  EXPECT_EQ(trace.find("==> Aires non certifiees minimales :"), std::string::npos);
  EXPECT_EQ(trace.find("Solution non optimale"), std::string::npos);
}

// The eight bars' capacities bend along the programme's moves: a plain
// move promises far more than it gives, and the inclined programme leans
// inwards. Going back to the plain programme after each inclined move, the
// search zigzagged between the two.
TEST_F(DesignEffort, TheEightBarsKeepLeaningAlongTheirBendingCapacities) {
  if (!BALAYAGE_LARGE) GTEST_SKIP() << "a large set: checked by the optimised program";
  // 580,949 integrations when the search went back to the plain programme
  // after each inclined move, 241,978 now.
  EXPECT_LT(Integrations(HUIT_BARRES), 400000);
}

}  // namespace
}  // namespace kvo::design_invariance_test
