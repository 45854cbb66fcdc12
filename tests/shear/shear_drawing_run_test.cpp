// The shear drawings through the real program: every drawing of the steel
// frame and of the box is ASCII, well-formed and of the page its extent
// gives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "report/svg_support.h"
#include "support/run_support.h"

namespace kvo::testing {
namespace {

std::string donnees(const std::string& cas) {
  std::ifstream f(std::string(KVO_TEST_DATA_DIR) + "/" + cas + ".kvo", std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(ShearDrawingRun, DrawingsAreAsciiAndSizedByTheirExtent) {
  struct Cas {
    const char* fichier;
    int largeur;
    int hauteur;
  };
  // svg element = page + 10. Steel frame: walls 0.3 x 0.5 widened by 0.05:
  // 0.4 x 0.6, page 533 x 800, wide 1200 x 1800 held to 600 x 900. Box:
  // mean lines 0.9 x 0.5 widened by 0.09: 1.08 x 0.68, page 800 x 503, wide
  // 900 / 0.62963 = 1429 x 900; its outer contour 1 x 0.6: 800 x 480, wide
  // 1800 x 1080 held to 900 high and 900 / FZ wide, truncated: FZ worked
  // from the coordinates as read is a hair above 0.6, so 1499.
  const std::vector<std::pair<std::string, std::vector<Cas>>> runs = {
      {"cisa_steel_frame",
       {{"IPE1_Epaisseurs_parois.svg", 543, 810},
        {"IPE2_Epaisseurs_parois_D.svg", 610, 910},
        {"IPE14_Tau Maximal_D.svg", 610, 910}}},
      {"cisa_tube_morphology",
       {{"CAISSON1_Morphologie.svg", 810, 490},
        {"CAISSON2_Morphologie_D.svg", 1509, 910},
        {"CAISSON3_Aires_sectorielles_principales.svg", 810, 513},
        {"CAISSON4_Aires_sectorielles_principales_D.svg", 1439, 910}}},
  };
  for (const auto& [cas, dessins] : runs) {
    DossierEssai dossier;
    dossier.ecrire("etude.kvo", donnees(cas));
    const ResultatExecution r = dossier.executer({"etude.kvo"});
    ASSERT_EQ(r.statut, 0) << cas << "\n" << r.console;
    for (const Cas& c : dessins) {
      const std::string contenu = dossier.lire(fs::path("Svg_etude") / c.fichier);
      const std::string attendu =
          "<svg height='" + std::to_string(c.hauteur) + "' width='" + std::to_string(c.largeur) + "'";
      EXPECT_NE(contenu.find(attendu), std::string::npos) << c.fichier << ": " << contenu.substr(0, 300);
    }
    int nombre = 0;
    for (const auto& e : fs::directory_iterator(dossier.chemin() / "Svg_etude")) {
      ++nombre;
      EXPECT_TRUE(text::is_ascii(read_file(e.path()))) << e.path();
    }
    EXPECT_EQ(nombre, cas == std::string("cisa_steel_frame") ? 14 : 16) << cas;
  }
}

}  // namespace
}  // namespace kvo::testing
