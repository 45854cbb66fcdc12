// The checks of the HTML notes (tests/support/note_html_checks.h) on small
// texts, so that a check that passes every note of the data-file cases is
// known to catch what it looks for; the note's own style sheet colours
// both verdict classes; and the printed form of a note holds every line of
// its results summary and every point of its interaction diagram, though
// their folding blocks are closed on screen.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/note_html_checks.h"
#include "support/run_support.h"

namespace kvo::testing::note_html_checks_test {
namespace {

namespace fs = std::filesystem;

TEST(NoteHtmlChecks, FindWhatTheyLookFor) {
  const std::string css =
      ".marque_justifiee, .marque_non_justifiee { display: inline-block; }\n"
      "/* .marque_justifiee { background: red; border: 0 } */\n"
      ".marque_justifiee { background: #c8e6c9; border: 2px solid #2e7d32; }\n"
      ".marque_non_justifiee { background: #ffcdd2; }\n"
      ".marque_non_justifiee2 { border: 1px solid red; }\n";
  EXPECT_TRUE(classe_coloree(css, "marque_justifiee"));
  EXPECT_FALSE(classe_coloree(css, "marque_non_justifiee")) << "a background without a border";
  EXPECT_FALSE(classe_coloree(css, "marque"));

  const std::string coche = "<span class=\"marque_justifiee\">&#9989;</span>";
  const std::string croix = "<span class=\"marque_non_justifiee\">&#10060;</span>";
  const std::string bon_css = ".marque_justifiee { background: green; border: 1px solid green }\n"
                              ".marque_non_justifiee { background: red; border: 1px solid red }\n";
  EXPECT_TRUE(fautes_marques("<p>" + coche + croix + "</p>", bon_css).empty());
  EXPECT_EQ(fautes_marques("<summary>Calcul &#10060;</summary>", bon_css).size(), 1u);
  EXPECT_EQ(fautes_marques("<span class=\"marque_justifiee\">&#10060;</span>", bon_css).size(), 1u)
      << "a cross in the class of a justified verdict";
  EXPECT_EQ(fautes_marques(coche, css).size(), 1u) << "the cross mark's class is not coloured";

  EXPECT_TRUE(fautes_asterisques("<TD>*****</TD>\n<h4>1.1. Titre</h4>").empty());
  EXPECT_EQ(fautes_asterisques("<TD> 12.5</TD>\n<TD>******%</TD>\n").size(), 1u);

  EXPECT_TRUE(url_valide("Svg_cas/IPE14_Tau%20Maximal_D.svg"));
  EXPECT_TRUE(url_valide("#12"));
  EXPECT_TRUE(url_valide(""));
  EXPECT_TRUE(url_valide("javascript:window.print()"));
  EXPECT_FALSE(url_valide("Svg_cas/IPE14_Tau Maximal_D.svg"));
  EXPECT_FALSE(url_valide("Svg_cas/B%E9ton.svg%"));
  EXPECT_FALSE(url_valide("Svg_cas/B\xc3\xa9ton.svg"));
  EXPECT_EQ(decoder("a&#37;20b&amp;c"), "a%20b&c");
  EXPECT_EQ(fautes_liens("<a href='Svg_cas/IPE14_Tau Maximal_D.svg'>\n<object data = 'S/a b.svg'\n"
                         "<a href=\"#3\"><link href=\"util/default.css\">")
                .size(),
            2u);
  EXPECT_EQ(liens("<img class=\"logo\" src =\"util/KVO.png\"><p>data base</p>").size(), 1u);
}

TEST(NoteHtmlChecks, TheStyleSheetColoursBothVerdicts) {
  std::ifstream f(fs::path(KVO_SOURCE_DIR) / "resources/files/default.css", std::ios::binary);
  std::ostringstream css;
  css << f.rdbuf();
  ASSERT_FALSE(css.str().empty());
  EXPECT_TRUE(classe_coloree(css.str(), "marque_justifiee"));
  EXPECT_TRUE(classe_coloree(css.str(), "marque_non_justifiee"));
}

// ---- The printed note

// The text of an HTML fragment reduced to what survives any rendering and
// any PDF text extraction: tags dropped, character references decoded, and
// only ASCII letters, digits and ".,:/%=_" kept (blanks, hyphens, accents
// and marks dropped), so that a word cut at a line end still matches.
std::string reduit(const std::string& texte, bool html) {
  std::string out;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    char c = texte[i];
    if (html && c == '<') {
      const std::size_t fin = texte.find('>', i);
      if (fin == std::string::npos) break;
      i = fin;
      continue;
    }
    if (html && c == '&') {
      const std::size_t fin = texte.find(';', i);
      if (fin == std::string::npos) break;
      const std::string entite = texte.substr(i + 1, fin - i - 1);
      i = fin;
      if (entite == "amp") {
        c = '&';
      } else if (entite.size() > 1 && entite[0] == '#') {
        // A character beyond ASCII is dropped below, as accents are.
        c = static_cast<char>(std::min(std::strtol(entite.c_str() + 1, nullptr, 10), 0x80L));
      } else {
        continue;
      }
    }
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80 && (std::isalnum(u) || std::string_view(".,:/%=_").find(c) != std::string_view::npos)) out += c;
  }
  return out;
}

// What the paper must show of the results summary, in order: the label of
// every folding block and every effort of its tables, each followed by the
// word the print style writes after its verdict mark.
std::vector<std::string> lignes_recapitulatif(const std::string& html) {
  std::vector<std::string> lignes;
  const std::size_t debut = html.find("R&#233;capitulatif</h2>");
  if (debut == std::string::npos) return lignes;
  const auto marque = [&](std::size_t de, std::size_t a) {
    const std::size_t span = html.find("<span class=\"marque_", de);
    if (span == std::string::npos || span > a) return std::string();
    return std::string(html.compare(span, 30, "<span class=\"marque_justifiee\"") == 0 ? "OK" : "NON");
  };
  for (std::size_t i = debut; (i = html.find('<', i)) != std::string::npos; ++i) {
    if (html.compare(i, 9, "<summary>") == 0) {
      const std::size_t fin = html.find("</summary>", i);
      const std::size_t span = html.find("<span", i);
      lignes.push_back(reduit(html.substr(i, std::min(span, fin) - i), true));
      lignes.push_back(marque(i, fin));
      i = fin;
    } else if (html.compare(i, 14, "<TD><a href='#") == 0) {
      const std::size_t fin = html.find("</TR>", i);
      lignes.push_back(reduit(html.substr(i, html.find("</TD>", i) - i), true));
      lignes.push_back(marque(i, fin));
      i = fin;
    }
  }
  return lignes;
}

// What the paper must show of the interaction diagram's points: every cell
// of the block's table, in order.
std::vector<std::string> cellules_points(const std::string& html) {
  std::vector<std::string> cellules;
  const std::size_t debut = html.find("<details class=\"details_interact\">");
  if (debut == std::string::npos) return cellules;
  const std::size_t fin = html.find("</details>", debut);
  // A cell is <TD>, or <TD class='nombre'> for a number kept whole.
  for (std::size_t i = debut; (i = html.find("<TD", i)) < fin; ++i)
    cellules.push_back(reduit(html.substr(i, html.find("</TD>", i) - i), true));
  return cellules;
}

// The first of the texts not found in order in the paper's text from the
// position given ("" when all are).
std::string absent_dans_l_ordre(const std::string& papier, std::size_t depuis, const std::vector<std::string>& textes) {
  for (const std::string& t : textes) {
    if (t.empty()) continue;
    const std::size_t p = papier.find(t, depuis);
    if (p == std::string::npos) return t;
    depuis = p + t.size();
  }
  return "";
}

// The headless browser of the machine, if any.
std::string navigateur() {
  for (const char* nom : {"chromium", "chromium-browser"}) {
    if (std::system((std::string("command -v ") + nom + " >/dev/null 2>&1").c_str()) == 0) return nom;
  }
  return "";
}

// The note of the 18 combinations printed to PDF by the headless browser and
// read back as text; "" when the machine cannot print it.
std::string note_imprimee(const DossierEssai& dossier, const std::string& note) {
  const std::string chrome = navigateur();
  if (chrome.empty() || std::system("command -v pdftotext >/dev/null 2>&1") != 0) return "";
  const std::string d = dossier.chemin().string();
  const std::string commande = "cd '" + d + "' && timeout 300 " + chrome +
                               " --headless --no-sandbox --disable-gpu --disable-dev-shm-usage"
                               " --disable-background-networking --disable-component-update --disable-sync"
                               " --no-first-run --no-pdf-header-footer --user-data-dir='" + d + "/profil'"
                               " --print-to-pdf='" + d + "/note.pdf' '" + d + "/" + note + "' >/dev/null 2>&1"
                               " && pdftotext -enc UTF-8 note.pdf note_pdf.txt >/dev/null 2>&1";
  if (std::system(commande.c_str()) != 0) return "";
  return dossier.lire("note_pdf.txt");
}

TEST(PrintedNote, HoldsEveryLineOfTheSummaryAndEveryPointOfTheDiagram) {
  DossierEssai dossier;
  std::ifstream donnees(fs::path(KVO_SOURCE_DIR) / "tests/data/impression_recapitulatif_18.kvo", std::ios::binary);
  std::ostringstream kvo;
  kvo << donnees.rdbuf();
  ASSERT_FALSE(kvo.str().empty());
  dossier.ecrire("recap.kvo", kvo.str());
  ASSERT_EQ(dossier.executer({"recap.kvo"}).statut, 0);
  const std::string html = dossier.lire("recap.html");

  // The summary: 3 blocks (the study, the justification, the limit state)
  // and the 18 efforts, each with its verdict; the diagram's 100 points.
  const std::vector<std::string> recap = lignes_recapitulatif(html);
  ASSERT_EQ(recap.size(), 2u * (3 + 18));
  EXPECT_EQ(recap[6], "C01");
  EXPECT_EQ(recap[40], "C18");
  for (std::size_t k = 1; k < recap.size(); k += 2) EXPECT_EQ(recap[k], "OK") << recap[k - 1];
  const std::vector<std::string> points = cellules_points(html);
  ASSERT_EQ(points.size(), 2u * (1 + 100));

  // The print rules, checked whether or not the machine can print: the
  // note's script opens every folding block before printing and closes
  // again, after, those it opened; the print style, which the note links
  // for paper, shows the contents of a closed block and hides none.
  const std::size_t script = html.find("<script");
  ASSERT_NE(script, std::string::npos);
  const std::string js = html.substr(script, html.find("</script>", script) - script);
  EXPECT_NE(js.find("window.addEventListener(\"beforeprint\", kvo_ouvrir_pour_impression);"), std::string::npos);
  EXPECT_NE(js.find("window.addEventListener(\"afterprint\", kvo_retablir_ecran);"), std::string::npos);
  const std::size_t ouvrir = js.find("function kvo_ouvrir_pour_impression()");
  const std::string corps = ouvrir == std::string::npos ? "" : js.substr(ouvrir, js.find("\n}", ouvrir) - ouvrir);
  EXPECT_NE(corps.find("document.getElementsByTagName(\"details\")"), std::string::npos) << corps;
  EXPECT_NE(corps.find(".open = true"), std::string::npos) << corps;
  const std::string lien = "<link rel=\"stylesheet\" media=\"print\" type=\"text/css\" href=\"";
  const std::size_t l = html.find(lien);
  ASSERT_NE(l, std::string::npos);
  const std::string impression =
      dossier.lire(decoder(html.substr(l + lien.size(), html.find('"', l + lien.size()) - l - lien.size())));
  ASSERT_FALSE(impression.empty());
  bool contenu_visible = false;
  for (const auto& [selecteur, declarations] : regles_css(impression)) {
    if (selecteur.find("details::details-content") != std::string::npos &&
        declarations.find("content-visibility: visible") != std::string::npos)
      contenu_visible = true;
    if (selecteur.find("details") != std::string::npos || selecteur.find("recap_") != std::string::npos) {
      EXPECT_EQ(declarations.find("display: none"), std::string::npos) << selecteur;
    }
  }
  EXPECT_TRUE(contenu_visible) << "the print style shows the contents of a closed block";

  // The paper itself, where the machine has a headless browser.
  const std::string papier_brut = note_imprimee(dossier, "recap.html");
  if (papier_brut.empty()) {
    std::cout << "[ note ] no headless browser with pdftotext: the print rules alone were checked\n";
    return;
  }
  const std::string papier = reduit(papier_brut, false);
  const std::size_t titre_recap = papier.rfind("Rcapitulatif");
  ASSERT_NE(titre_recap, std::string::npos) << papier_brut;
  EXPECT_EQ(absent_dans_l_ordre(papier, titre_recap, recap), "") << "missing from the printed summary";
  const std::size_t titre_points = papier.find("Coordonnesdespointsdudiagrammedinteraction");
  ASSERT_NE(titre_points, std::string::npos);
  EXPECT_EQ(absent_dans_l_ordre(papier, titre_points, points), "") << "missing from the printed points";
}

}  // namespace
}  // namespace kvo::testing::note_html_checks_test
