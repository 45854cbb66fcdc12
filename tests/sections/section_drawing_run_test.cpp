// EDIT SECT through the real program: the page size of each section drawing
// follows the section's extent widened by a fifth on each side, the normal
// drawing 800 pixels high, the large one 1800 held to 900; the svg element
// is the page plus 10.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_support.h"

namespace kvo::testing {
namespace {

TEST(SectionDrawingRun, PageSizesFollowTheExtent) {
  DossierEssai dossier;
  std::ifstream f(std::string(KVO_TEST_DATA_DIR) + "/sections_edition.kvo", std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  dossier.ecrire("etude.kvo", s.str());
  const ResultatExecution r = dossier.executer({"etude.kvo"});
  ASSERT_EQ(r.statut, 0) << r.console;
  struct Cas {
    const char* fichier;
    int largeur;
    int hauteur;
  };
  // Width = height x (y extent / z extent), truncated. POUTRE 0.3 x 0.5:
  // 800 x 0.6 = 480 and 900 x 0.6 = 540; POUTRE_P 0.4 x 1.0: 320 and 360;
  // PROFIL_I, whose frame points are widened by 0.1 (0.5 x 0.7): 457 and 514.
  const std::vector<Cas> cas = {
      {"POUTRE1.svg", 490, 810},     {"POUTRE1_D.svg", 550, 910},   {"POUTRE_P2.svg", 330, 810},
      {"POUTRE_P2_D.svg", 370, 910}, {"PROFIL_I3.svg", 467, 810},   {"PROFIL_I3_D.svg", 524, 910},
      {"POUTRE5.svg", 490, 810},     {"POUTRE5_D.svg", 550, 910},
  };
  for (const Cas& c : cas) {
    const std::string contenu = dossier.lire(fs::path("Svg_etude") / c.fichier);
    const std::string attendu =
        "<svg height='" + std::to_string(c.hauteur) + "' width='" + std::to_string(c.largeur) + "'";
    EXPECT_NE(contenu.find(attendu), std::string::npos) << c.fichier << ": " << contenu.substr(0, 400);
  }
}

}  // namespace
}  // namespace kvo::testing
