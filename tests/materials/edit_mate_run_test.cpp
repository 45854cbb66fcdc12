// EDIT MATE through the real program: the law drawings in the drawings
// folder beside the data file and their references in the notes, for a
// concrete alone and for one material of every kind.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text.h"
#include "support/run_support.h"

namespace kvo::testing {
namespace {

const std::string kEtude =
    "KVO\n"
    "MATE BETO B30\n"
    "  TITR 'Beton C30/37'\n"
    "  FCK 30\n"
    "  PREC NON\n"
    "FIN_MATE\n"
    "EDIT MATE B30\n"
    "FIN_\n";

// The drawings of the concrete's listed laws: every limit state of each
// situation but the mechanical ones, in the order of the situations.
const std::vector<std::string> kDessins = {
    "Loi_11004", "Loi_11005", "Loi_11006", "Loi_11007", "Loi_11008", "Loi_11009", "Loi_11010",
    "Loi_12004", "Loi_12005", "Loi_12006", "Loi_12007", "Loi_12008", "Loi_12009", "Loi_12010",
    "Loi_13004", "Loi_13006", "Loi_13007", "Loi_13009", "Loi_13010", "Loi_15011", "Loi_14011",
};

// The note writer's object markup names the drawing once per browser branch.
constexpr std::size_t kReferencesParObjet = 2;

std::size_t occurrences_edit_mate_run(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

// The files of the drawings folder below the run's folder, sorted.
std::vector<std::string> fichiers(const DossierEssai& dossier, const std::string& svg) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dossier.chemin() / svg))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> attendus() {
  std::vector<std::string> out;
  for (const std::string& d : kDessins) out.push_back(d + ".svg");
  std::sort(out.begin(), out.end());
  return out;
}

// Each drawing is one ASCII SVG document (the data cases check it with an
// XML parser as well).
void verifier_dessins(const DossierEssai& dossier, const std::string& svg) {
  for (const std::string& d : kDessins) {
    const std::string contenu = dossier.lire(fs::path(svg) / (d + ".svg"));
    EXPECT_TRUE(text::is_ascii(contenu)) << d;
    EXPECT_NE(contenu.find("<svg"), std::string::npos) << d;
    EXPECT_NE(contenu.find("</svg>"), std::string::npos) << d;
    EXPECT_NE(contenu.find("> Sig</text>"), std::string::npos) << d;
  }
}

// Runs the data file written at the path (relative to the run's folder) and
// checks what every listing of B30 leaves: status 0, exactly the drawings of
// its laws beside the data file, each one drawing, and listings times the
// object markup of each in the HTML note, which refers to them relative to
// the note. Returns the HTML note.
std::string lancer(const DossierEssai& dossier, const std::string& chemin,
                   const std::string& donnees, std::size_t listings) {
  dossier.ecrire(chemin, donnees);
  const ResultatExecution r = dossier.executer({chemin});
  EXPECT_EQ(r.statut, 0) << r.console;
  const fs::path dossier_donnees = fs::path(chemin).parent_path();
  EXPECT_EQ(fichiers(dossier, (dossier_donnees / "Svg_etude").string()), attendus());
  verifier_dessins(dossier, (dossier_donnees / "Svg_etude").string());
  const std::string html = dossier.lire(dossier_donnees / "etude.html");
  for (const std::string& d : kDessins)
    EXPECT_EQ(occurrences_edit_mate_run(html, "'Svg_etude/" + d + ".svg'"), listings * kReferencesParObjet) << d;
  return html;
}

TEST(EditMateRun, ConcreteLawsAreDrawnAndShown) {
  DossierEssai dossier;
  const std::string html = lancer(dossier, "etude.kvo", kEtude, 1);
  const std::string txt = dossier.lire("etude.txt");
  // The text note holds the same titles and bullets.
  for (const std::string& texte :
       {std::string("Materiau : B30"), std::string("Situation : EXPLOITATION_INFINIE"),
        std::string("Etat limite : ELS_CAR_NF"), std::string("Fck          : 30.000"),
        std::string("Deformation max :0.35000E-02 - Contrainte max :20.000")}) {
    EXPECT_NE(txt.find(texte), std::string::npos) << texte;
    EXPECT_NE(html.find(texte), std::string::npos) << texte;
  }
  EXPECT_EQ(occurrences_edit_mate_run(txt, "Etat limite : "), kDessins.size());
}

TEST(EditMateRun, ListingTwiceRewritesTheSameDrawings) {
  DossierEssai dossier;
  std::string donnees = kEtude;
  donnees.insert(donnees.find("FIN_\n", donnees.find("EDIT")), "EDIT MATE B30\n");
  lancer(dossier, "etude.kvo", donnees, 2);
}

TEST(EditMateRun, DataFileInAnotherFolder) {
  DossierEssai dossier;
  const std::string html = lancer(dossier, "sub/etude.kvo", kEtude, 1);
  EXPECT_FALSE(dossier.existe("Svg_etude"));
  EXPECT_EQ(html.find("sub/Svg_etude"), std::string::npos);
}

// One material of every kind, in this order: concrete, reinforcing steel,
// structural steel, prestressing steel, user-defined material.
const std::string kEtudeComplete =
    "KVO\n"
    "MATE BETO B30\n  TITR 'Beton C30/37'\n  FCK 30\n  PREC NON\nFIN_MATE\n"
    "MATE ACIE HA500\n  TITR 'Acier B500'\n  FYK 500\nFIN_MATE\n"
    "MATE CHAR S355\n  TITR 'Acier S355'\n  FY 355\n  FU 510\nFIN_MATE\n"
    "MATE PREC T15S\n  TITR 'Toron T15S'\n  FP01 1640\n  FPK 1860\n  TYPE TORO\nFIN_MATE\n"
    "MATE SPEC LIN1\n"
    "  TITR 'Materiau lineaire'\n"
    "  SITU EXPL SERV\n"
    "    TITR 'Service'\n"
    "    ELU\n"
    "      MIN -0.002\n"
    "      MAX 0.002\n"
    "      INTE EPSI -1 A1 30000 FIN_INTE\n"
    "    FIN_ELU\n"
    "  FIN_SITU\n"
    "FIN_MATE\n"
    "EDIT MATE TOUS\n"
    "FIN_\n";

TEST(EditMateRun, EveryKindOfMaterial) {
  // Limit states listed per material: the concrete, the reinforcing and the
  // prestressing steel have seven in each service situation, five in
  // construction and one accidental law in SEISME and ACCIDENT; the
  // structural steel has no uncracked laws; the user-defined material has
  // its one law.
  const std::vector<std::string> sept = {"1004", "1005", "1006", "1007", "1008", "1009", "1010",
                                         "2004", "2005", "2006", "2007", "2008", "2009", "2010",
                                         "3004", "3006", "3007", "3009", "3010", "5011", "4011"};
  const std::vector<std::string> charpente = {"1004", "1005", "1006", "1010", "2004", "2005", "2006",
                                              "2010", "3004", "3006", "3010", "5011", "4011"};
  std::vector<std::string> dessins;
  for (const char* materiau : {"1", "2", "4"})
    for (const std::string& e : sept) dessins.push_back(std::string("Loi_") + materiau + e);
  for (const std::string& e : charpente) dessins.push_back("Loi_3" + e);
  dessins.emplace_back("Loi_51010");
  ASSERT_EQ(dessins.size(), 77u);

  DossierEssai dossier;
  dossier.ecrire("etude.kvo", kEtudeComplete);
  const ResultatExecution r = dossier.executer({"etude.kvo"});
  ASSERT_EQ(r.statut, 0) << r.console;
  std::vector<std::string> attendus;
  for (const std::string& d : dessins) attendus.push_back(d + ".svg");
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(fichiers(dossier, "Svg_etude"), attendus);
  const std::string html = dossier.lire("etude.html");
  for (const std::string& d : dessins)
    EXPECT_EQ(occurrences_edit_mate_run(html, "'Svg_etude/" + d + ".svg'"), kReferencesParObjet) << d;

  // 5 materials, 5 + 5 + 5 + 5 + 1 situations, one title per drawn law.
  const std::string txt = dossier.lire("etude.txt");
  EXPECT_EQ(occurrences_edit_mate_run(txt, "Materiau : "), 5u);
  EXPECT_EQ(occurrences_edit_mate_run(txt, "Situation : "), 21u);
  EXPECT_EQ(occurrences_edit_mate_run(txt, "Etat limite : "), 77u);
  // The materials in the order of their blocks.
  std::size_t p = 0;
  for (const char* nom : {"B30 ", "HA500 ", "S355 ", "T15S ", "LIN1 "}) {
    p = txt.find(std::string("Materiau : ") + nom, p);
    ASSERT_NE(p, std::string::npos) << nom;
  }
  for (const char* texte : {"Fyk                   : 500.00", "Fu                   : 510.00",
                            "Type         : TORON", "Deformation     :-1.0000 - Loi : 0.0000 +30000.x"}) {
    EXPECT_NE(txt.find(texte), std::string::npos) << texte;
    EXPECT_NE(html.find(texte), std::string::npos) << texte;
  }
}

}  // namespace
}  // namespace kvo::testing
