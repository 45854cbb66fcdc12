// One run names every number to write with D: a set refused for its
// rounding is read whole, each of its efforts weighed, before it stops; a
// refusal's figure passes the bound it cites; a torque weighed against
// itself names the force whose rounding the data origin's lever carries.
#include "input/data_precision.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "reader_fixture.h"

namespace kvo {
namespace {

using testing::ReaderRun;

// A number written without D, read in single precision.
NombreLu sans_d(const char* mot, double ecrite, bool coordonnee = false) {
  NombreLu n{mot, static_cast<double>(static_cast<float>(ecrite)), ecrite, true, ""};
  n.coordonnee = coordonnee;
  return n;
}

// A number written with D.
NombreLu avec_d(const char* mot, double valeur) { return NombreLu{mot, valeur, valeur, false, ""}; }

// Every "(l effort porte a la section change de F de sa valeur, plus de B)"
// of the text: F and B.
std::vector<std::pair<double, double>> figures_et_bornes(const std::string& texte) {
  static const std::regex motif(R"(change de ([0-9.E+-]+) de sa valeur, plus de ([0-9.E+-]+)\))");
  std::vector<std::pair<double, double>> out;
  for (auto it = std::sregex_iterator(texte.begin(), texte.end(), motif); it != std::sregex_iterator(); ++it)
    out.emplace_back(std::strtod((*it)[1].str().c_str(), nullptr), std::strtod((*it)[2].str().c_str(), nullptr));
  return out;
}

// A circle of 0.4 m centred at (10000.35, 10000.45), written without D,
// under three efforts about the data origin (N, MY, MZ), as
// precision_cercle_10km_trois_efforts. The centre reads 10000.3496 and
// 10000.4502 (spacing 2^-10 there). E0: N 0.5 (exact), My = 5000.235 -
// 0.5 x 10000.45 = 0.01 and Mz = -4999.965 + 0.5 x 10000.35 = 0.21 at the
// section, size 0.21; MY reads 5000.23486 (-1.37E-4, 0.65E-3 of 0.21), MZ
// -4999.96484 (1.56E-4, 0.74E-3), the centre's Z_CE moves My by 0.5 x
// 1.95E-4 = 0.98E-4, 0.46E-3: none passes 1E-3 alone, all together pass
// it. E1 (N 0.7, size 0.28) and E2 (N 0.9, size 0.37) pass it too, E2's MY
// alone (1.16E-3).
TEST(PrecisionRemedies, ASetRefusedForItsRoundingIsReadWholeBeforeItStops) {
  ReaderRun run("");
  const NombreLu y_ce = sans_d("Y_CE", 10000.35, true);
  const NombreLu z_ce = sans_d("Z_CE", 10000.45, true);
  NombreLu y{"Y", y_ce.lue, y_ce.ecrite, true, ""};
  NombreLu z{"Z", z_ce.lue, z_ce.ecrite, true, ""};
  y.coordonnee = z.coordonnee = true;
  const Porteur porteur = [](const std::vector<double>& v) {
    return EffortPorte{{v[0]}, {v[1] - v[0] * v[4], v[2] + v[0] * v[3]}};
  };
  struct Effort {
    const char* titre;
    NombreLu n, my, mz;
  };
  const std::vector<Effort> efforts = {
      {"Effort E0", avec_d("N", 0.5), sans_d("MY", 5000.235), sans_d("MZ", -4999.965)},
      {"Effort E1", sans_d("N", 0.7), sans_d("MY", 7000.335), sans_d("MZ", -6999.965)},
      {"Effort E2", sans_d("N", 0.9), sans_d("MY", 9000.435), sans_d("MZ", -8999.945)},
  };
  bool erreur = false;
  ouvrir_recueil_efforts("S       ");
  for (const Effort& e : efforts)
    controler_effort_porte({e.n, e.my, e.mz, y, z}, {e.titre, e.titre, e.titre, "Section P", "Section P"}, porteur,
                           0.4, erreur, {std::nullopt, std::nullopt, std::nullopt, y_ce, z_ce},
                           {{3, y_ce}, {4, z_ce}});
  // Read on to the set's end: refused once read.
  EXPECT_FALSE(erreur);
  EXPECT_TRUE(fermer_recueil_efforts());
  const std::string console = run.console();
  // Every effort's words named in this one run, E1's and E2's too (the
  // set's components past the first in the error file).
  const std::string dits = console + run.error_file();
  for (const char* mot : {"Effort E0 : MY = 5000.235", "Effort E0 : MZ = -4999.965", "Effort E1 : N = 0.7",
                          "Effort E1 : MZ = -6999.965", "Effort E2 : N = 0.9", "Effort E2 : MY = 9000.435",
                          "Effort E2 : MZ = -8999.945", "Section P : Z_CE = 10000.45"})
    EXPECT_NE(dits.find(mot), std::string::npos) << mot << "\n" << dits;
  // The command error's header once, however many refusals.
  const std::size_t entete = console.find("Erreur de commande");
  ASSERT_NE(entete, std::string::npos) << console;
  EXPECT_EQ(console.find("Erreur de commande", entete + 1), std::string::npos) << console;
  // Each figure passes the bound it cites: a refusal by every rounding
  // together cites the whole effort's change.
  const auto figures = figures_et_bornes(dits);
  ASSERT_FALSE(figures.empty());
  for (const auto& [figure, borne] : figures) EXPECT_GT(figure, borne) << dits;
  int refus = 0;
  for (const auto& figure_et_borne : figures_et_bornes(console)) refus += figure_et_borne.second == 1.0e-3 ? 1 : 0;
  // E0 by every rounding together (1.1E-3), E2 by its MY alone (1.2E-3).
  EXPECT_EQ(refus, 2) << console;
  EXPECT_NE(console.find("Effort E0 : MY = 5000.235 lu en simple precision : 5000.23486 (l effort porte a la section "
                         "change de 0.11E-02 de sa valeur, plus de 1E-03) ; ecrire 5000.235D0"),
            std::string::npos)
      << console;
  // A set read without a refusal: nothing to refuse at its end.
  ouvrir_recueil_efforts("T       ");
  EXPECT_FALSE(fermer_recueil_efforts());
}

// After a refusal the run solicits nothing: a set's effort whose roundings
// all stay under 1E-05 of it, which a run that went on would compare on the
// study as written (an effort at its capacity turns on half a unit), has
// each number single precision changed named, with its own change and the
// verdict not compared; a run that goes on says nothing of it. The effort
// at its section, its size N x 0.9 m = 3.8177 MN.m: N 4.241843 reads
// 4.24184322 (+2.24E-7, 5.3E-8 of the size), MY -0.370517 reads
// -0.370516986 (1.43E-8, 3.8E-9), MZ written with D.
TEST(PrecisionRemedies, AfterARefusalEveryRoundingOfASetsEffortIsNamedWithItsOwnChange) {
  ReaderRun run("");
  const Porteur porteur = [](const std::vector<double>& v) { return EffortPorte{{v[0]}, {v[1], v[2]}}; };
  const std::vector<NombreLu> nombres{sans_d("N", 4.241843), sans_d("MY", -0.370517), avec_d("MZ", 0.113045)};
  const std::vector<std::string> objets(3, "Effort E1");
  bool erreur = false;
  ouvrir_recueil_efforts("L       ");
  controler_effort_porte(nombres, objets, porteur, 0.9, erreur);
  EXPECT_FALSE(fermer_recueil_efforts());
  EXPECT_EQ(run.console().find("Effort E1"), std::string::npos) << run.console();
  commencer_pesee_seule();
  ouvrir_recueil_efforts("L       ");
  controler_effort_porte(nombres, objets, porteur, 0.9, erreur);
  EXPECT_FALSE(fermer_recueil_efforts());
  EXPECT_FALSE(erreur);
  const std::string dits = run.console() + run.error_file();
  EXPECT_NE(dits.find("Effort E1 : N = 4.241843 lu en simple precision : 4.24184322 (l effort porte a la section "
                      "change de 0.53E-07 de sa valeur, verdict non compare a la section ecrite apres le refus) ; "
                      "ecrire 4.241843D0"),
            std::string::npos)
      << dits;
  EXPECT_NE(dits.find("Effort E1 : MY = -0.370517 lu en simple precision : -0.370516986 (l effort porte a la section "
                      "change de 0.38E-08 de sa valeur, verdict non compare"),
            std::string::npos)
      << dits;
  EXPECT_EQ(dits.find("MZ ="), std::string::npos) << dits;
  // No figure cites a bound it does not pass.
  EXPECT_TRUE(figures_et_bornes(dits).empty()) << dits;
}

// Outside a set (a CISA block weighs its efforts once read), a refusal is
// the command error at once.
TEST(PrecisionRemedies, OutsideASetARefusalIsTheCommandErrorAtOnce) {
  ReaderRun run("");
  // N 0.7 about a point 100 km away, My 0.01 at it: N reads 0.699999988
  // (-1.19E-8), 1.19E-3 MN.m there, 4.3E-3 of the size N x 0.4 = 0.28.
  const Porteur porteur = [](const std::vector<double>& v) { return EffortPorte{{v[0]}, {v[1] - 100000.0 * v[0]}}; };
  bool erreur = false;
  controler_effort_porte({sans_d("N", 0.7), avec_d("MY", 70000.01)}, {"Effort T", "Effort T"}, porteur, 0.4, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_NE(run.console().find("(l effort porte a la section change de 0.43E-02 de sa valeur, plus de 1E-03) ; "
                               "ecrire 0.7D0"),
            std::string::npos)
      << run.console();
}

// A torque weighed against itself: a CISA effort FY 0.1, FZ 1.0 about the
// data origin, MX 900.05D0, carried to a plate centred at (1000.15,
// 1000.15): T = 900.05 + 1000.15 x 0.1 - 1000.15 x 1.0 = -0.085 MN.m. FY
// reads 0.100000001 (+1.49E-9), the torque moves by 1.49E-6, 1.75E-5 of
// itself but 5E-6 of the forces times the extent (0.3): only the torque's
// own weighing names it. Its least size is a tenth of the forces times the
// extent (the noise of their computation, 1E-6 of them, at 1E-5): a torque
// of nothing is not weighed against nothing. A change past 1E-3 of the
// torque is warned of, not refused.
TEST(PrecisionRemedies, ATorqueWeighedAgainstItselfNamesTheForceItsLeverCarries) {
  const auto porteur = [](double mx) {
    return Porteur([mx](const std::vector<double>& v) {
      return EffortPorte{{}, {mx + 1000.15 * v[0] - 1000.15 * v[1]}};
    });
  };
  const std::vector<NombreLu> nombres = {sans_d("FY", 0.1), avec_d("FZ", 1.0)};
  const std::vector<std::string> objets = {"Effort T", "Effort T"};
  {
    ReaderRun run("");
    bool erreur = false;
    // Against the forces' size, as the effort is weighed whole: nothing.
    controler_effort_porte(nombres, objets,
                           [](const std::vector<double>& v) {
                             return EffortPorte{{v[0], v[1]}, {900.05 + 1000.15 * v[0] - 1000.15 * v[1]}};
                           },
                           0.3, erreur);
    EXPECT_EQ(run.console(), "");
    controler_effort_porte(nombres, objets, porteur(900.05), 0.3, erreur, {}, {}, {0.1 * 1.0 * 0.3, false});
    EXPECT_FALSE(erreur);
    EXPECT_NE(run.console().find("Effort T : FY = 0.1 lu en simple precision : 0.100000001 (l effort porte a la "
                                 "section change de 0.18E-04 de sa valeur, plus de 1E-05) ; ecrire 0.1D0"),
              std::string::npos)
        << run.console();
  }
  {
    // A torque of 1E-3 (MX 900.136): FY moves it by 1.5E-3 of itself,
    // weighed without a least size: warned, not refused.
    ReaderRun run("");
    bool erreur = false;
    controler_effort_porte(nombres, {"Effort U", "Effort U"}, porteur(900.136), 0.3, erreur, {}, {}, {0.0, false});
    EXPECT_FALSE(erreur);
    EXPECT_NE(run.console().find("Effort U : FY = 0.1"), std::string::npos) << run.console();
    EXPECT_NE(run.console().find("plus de 1E-05) ; ecrire 0.1D0"), std::string::npos) << run.console();
    EXPECT_EQ(run.console().find("Erreur"), std::string::npos) << run.console();
  }
  {
    // The same plate at the origin, centred at (0.15, 0.15), its torque
    // nothing as written (MX 0.135): FY moves it by 2.2E-10, within its
    // least size (1E-5 of 0.03): nothing.
    ReaderRun run("");
    bool erreur = false;
    const Porteur a_l_origine = [](const std::vector<double>& v) {
      return EffortPorte{{}, {0.135 + 0.15 * v[0] - 0.15 * v[1]}};
    };
    controler_effort_porte(nombres, {"Effort V", "Effort V"}, a_l_origine, 0.3, erreur, {}, {},
                           {0.1 * 1.0 * 0.3, false});
    EXPECT_FALSE(erreur);
    EXPECT_EQ(run.console(), "");
  }
}

}  // namespace
}  // namespace kvo
