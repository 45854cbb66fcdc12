// The INTE block through the real program, on the beam without SOLL: two
// diagrams, their drawings well-formed, ASCII and shown in the HTML note.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/interaction_test_support.h"
#include "core/text.h"
#include "support/run_support.h"

namespace kvo::testing {
namespace {

// True when xmllint finds the file well-formed, or when the machine has no
// xmllint and the file holds a whole svg element.
bool svg_bien_forme(const fs::path& fichier, const std::string& contenu) {
  if (std::system("command -v xmllint > /dev/null 2>&1") == 0)
    return std::system(("xmllint --noout '" + fichier.string() + "' > /dev/null 2>&1").c_str()) == 0;
  return contenu.find("<svg") != std::string::npos && contenu.find("</svg>") != std::string::npos;
}

TEST(InteractionRun, TwoDiagramsOfTheBeam) {
  DossierEssai dossier;
  dossier.ecrire("etude.kvo", std::string("KVO\n") + kDonneesPoutre +
                                  "INTE D1 SECT POUTRE FIN_INTE\n"
                                  "INTE D2 SECT POUTRE TITR 'Interaction N - Mz' FIXE MY 0 FIN_INTE\n"
                                  "FIN_\n");
  const ResultatExecution r = dossier.executer({"etude.kvo"});
  ASSERT_EQ(r.statut, 0) << r.console;
  const std::string html = dossier.lire("etude.html");
  EXPECT_TRUE(text::is_ascii(html));
  for (const char* nom : {"POUTRE_Interaction_D1_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_Mz_0_1.svg",
                          "POUTRE_Interaction_D2_N_Mz_EXPLOITATION_SERVICE_ELU_DURABLE_MY_0_2.svg"}) {
    SCOPED_TRACE(nom);
    const fs::path relatif = fs::path("Svg_etude") / nom;
    ASSERT_TRUE(dossier.existe(relatif));
    const std::string svg = dossier.lire(relatif);
    EXPECT_TRUE(svg_bien_forme(dossier.chemin() / relatif, svg));
    EXPECT_TRUE(text::is_ascii(svg));
    EXPECT_NE(html.find(std::string("<object data = 'Svg_etude/") + nom + "'"), std::string::npos);
  }
  EXPECT_NE(html.find("POUTRE:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-Mz=0.0000</h"), std::string::npos);
  EXPECT_NE(html.find("Interaction N - Mz</h"), std::string::npos);
  EXPECT_EQ(occurrences_de(html, "Diagramme d&#39;interaction</h"), 2u);
  EXPECT_EQ(occurrences_de(html, "<details class=\"details_interact\">"), 2u);
  EXPECT_NE(dossier.lire("etude.err").find("Execution de Kvo terminee"), std::string::npos);
}

}  // namespace
}  // namespace kvo::testing
