// The checks of the HTML notes (tests/support/note_html_checks.h) on small
// texts, so that a check that passes every note of the data-file cases is
// known to catch what it looks for; and the note's own style sheet colours
// both verdict classes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/note_html_checks.h"

namespace kvo::testing {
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

}  // namespace
}  // namespace kvo::testing
