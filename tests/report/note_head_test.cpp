/*
 * Checks how a note begins and ends in its text and HTML forms: the head, the page templates and
 * module titles it draws on, the foreword and the closing parts. A test lays out the resource
 * files it wants found in a throwaway folder, initialises the writer, sets search paths where
 * needed, then compares the memory channels with the expected text. The current folder matters
 * throughout, because templates and the module list are looked up by relative path. The writer
 * keeps its state from one call to the next within a test: clear() empties the channels only, and
 * a new init() changes the options.
 */
#include "report/note_head.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/stop.h"
#include "core/text.h"
#include "note_fixture.h"
#include "report/note_bullets.h"
#include "report/note_text.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;
using testing::lines_of;

// The note writer on units 9 and 10, run from a fresh folder "work" whose
// sibling "exe" stands for the installation's folder.
class HeadTest : public testing::NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal. The unique name keeps runs side by side apart.
    char pattern[] = "/tmp/kvo_note_XXXXXX";
    root_ = fs::path(mkdtemp(pattern));
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "exe");
    // The current folder belongs to the whole process, so it is saved for TearDown before the
    // move. From "work", the path "../exe/" leads to the folder created above.
    previous_ = fs::current_path();
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    // The test leaves the folder before deleting it, and later tests start again from the folder
    // they expect.
    fs::current_path(previous_);
    fs::remove_all(root_);
    NoteTest::TearDown();
  }
  // Writes a file, its folders created, relative to the current folder.
  static void write(const fs::path& path, const std::string& contents) {
    // A bare file name has an empty parent path, which is no folder to create.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the contents are on disk
    // before the writer looks for them. An existing file is replaced, which lets a test change a
    // resource halfway.
    std::ofstream(path, std::ios::binary) << contents;
  }

  fs::path root_;
  fs::path previous_;
};

const TextesEntete kTextesRun{"Calcul KVO version 7.07", "Note de calcul"};

// The 15 blanks are added before the text is brought to its width, so they count within the 400.
std::string logo_line(const std::string& s) { return text::fixed(std::string(15, ' ') + s, 400); }

// Expected HTML from the title to the opening of the contents. The title appears twice, in <title>
// and in <h1>, and must be passed already escaped. The divisions main, content1 and content stay
// open here, since the end of the note closes them. The blanks at the ends of lines are part of
// the comparison.
std::string body_of_head(const std::string& title, const std::string& subtitle, const std::string& logo_zentak,
                         const std::string& logo_kvo) {
  return "  <title>" + title + "</title>\n"
         "</head>\n"
         "<body>\n"
         "  <div class=\"header\">\n"
         "    <TABLE class=\"tableau\" width=\"100%\">\n"
         "        <TR>\n"
         "        <TD align=\"left\" >\n" +
         logo_line("<img class=\"logo_zentak\" alt=\"ZENTAK YUL FENK\" src =\"" + logo_zentak +
                   "\" height =\"110px \">") +
         "\n"
         "        </TD>\n"
         "        <TD>\n"
         "          <div class=\"texte\">\n"
         "            <h1>" + title + "</h1>\n"
         "            <h3>" + subtitle + "</h3>\n"
         "          </div>\n"
         "        </TD>\n"
         "        <TD align=\"right\">\n" +
         logo_line("<img class=\"logo_logiciel\" alt=\"Logiciel KVO\" src =\"" + logo_kvo + "\" height =\"110px \">") +
         "\n"
         "        </TD> \n"
         "      </TR> \n"
         "    </TABLE> \n"
         "  </div> \n"
         "  <a name=\"up\"></a> \n"
         "  <div class='main'> \n"
         "  <div class='content1'> \n"
         "  <div class='content'> \n";
}

// Without a dynamic summary there is no script element, and a style sheet that is not found gets
// no link. The logos are referenced all the same.
TEST_F(HeadTest, HtmlHeadWithoutDynamicSummaryNorResources) {
  init({.code_logiciel = 5});
  UTL_02_ECRIRE_ENTETE_HTML(1, nullptr, kTextesRun);
  EXPECT_EQ(html(), "<!DOCTYPE html>\n<html>\n<head>\n" +
                        body_of_head("Calcul KVO version 7.07", "Note de calcul",
                                     "util_zentak/logo_zentak_RUXEL.jpg", "util_zentak/KVO.png"));
}

TEST_F(HeadTest, HtmlHeadWithDynamicSummaryAndNoScript) {
  init_run();
  UTL_02_ECRIRE_ENTETE_HTML(1, nullptr, kTextesRun);
  const auto l = lines_of(html());
  // Guards the indexing below, which would otherwise read past the end of a short head.
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[1], "<html>");
  EXPECT_EQ(l[2], "<head>");
  EXPECT_EQ(l[3], "<script type='text/javascript'>");
  // The script element is written even when NDC.js is found nowhere: its closing tag directly
  // follows the opening one.
  EXPECT_EQ(l[4], "</script>");
}

TEST_F(HeadTest, HtmlHeadInOrderWithScriptAndStyleSheetsInTheCurrentFolder) {
  init_run();
  // The blanks ending the first line are there to be dropped: the head is expected to hold
  // "function f() {}" alone on its line.
  write("util_zentak/NDC.js", "function f() {}  \n// fin\n");
  write("util_zentak/default.css", "x");
  write("util_zentak/ajout_dyn.css", "x");
  write("util_zentak/print.css", "x");
  write("util_zentak/logo_zentak_RUXEL.jpg", "x");
  write("util_zentak/KVO.png", "x");
  // The last argument counts the folders to climb from the note to its resources: 2 puts "../../"
  // before each reference, whereas the calls without it give plain paths. The title also checks
  // the escaping of "<" and "&".
  UTL_02_ECRIRE_ENTETE_HTML(1, nullptr, {"a < b & c", "Note de calcul"}, 2);
  const std::string up = "../../";
  EXPECT_EQ(html(), "<!DOCTYPE html>\n"
                    "<html>\n"
                    "<head>\n"
                    "<script type='text/javascript'>\n"
                    "function f() {}\n"
                    "// fin\n"
                    "</script>\n"
                    "<link rel=\"stylesheet\" media=\"screen\" type=\"text/css\" href=\"" + up +
                        "util_zentak/default.css\">\n"
                        "<link rel=\"stylesheet\" media=\"screen\" type=\"text/css\" href=\"" + up +
                        "util_zentak/ajout_dyn.css\">\n"
                        "<link rel=\"stylesheet\" media=\"print\" type=\"text/css\" href=\"" + up +
                        "util_zentak/print.css\">\n" +
                        body_of_head("a &#60; b &#38; c", "Note de calcul", up + "util_zentak/logo_zentak_RUXEL.jpg",
                                     up + "util_zentak/KVO.png"));
}

TEST_F(HeadTest, ResourcesInTheOutputFolderTheExecutableFolderAndBesideTheCommand) {
  write("sortie/util_zentak/default.css", "x");
  write("sortie/util_zentak/logo_zentak_RUXEL.jpg", "x");
  write("installation/util_zentak/print.css", "x");
  write("installation/util_zentak/NDC.js", "// script\n");
  // Beside the command the style sheets are looked for directly, with no util_zentak folder. Two
  // of these three are decoys: default.css is also in the output folder and print.css in the
  // executable folder, and both of those must win.
  write("bin/ajout_dyn.css", "x");
  write("bin/default.css", "x");
  write("bin/print.css", "x");
  init_run();
  UTL_02_DEFINIR_CHEMIN_FICHIER("sortie/");
  UTL_02_DEFINIR_CHEMIN_EXE("installation/");
  // Only the folder part serves for the search. No file named kvo exists there.
  UTL_02_DEFINIR_CHEMIN_COMMANDE("bin/kvo");
  UTL_02_ECRIRE_ENTETE_HTML(1, nullptr, kTextesRun);
  const std::string& h = html();
  // The script is copied into the page, unlike the style sheets, which are linked.
  EXPECT_NE(h.find("<head>\n<script type='text/javascript'>\n// script\n</script>\n"), std::string::npos);
  // Found in the output folder: the name alone.
  EXPECT_NE(h.find("media=\"screen\" type=\"text/css\" href=\"util_zentak/default.css\">\n"), std::string::npos);
  EXPECT_NE(h.find("src =\"util_zentak/logo_zentak_RUXEL.jpg\""), std::string::npos);
  // Found in the executable folder: its full path.
  EXPECT_NE(h.find("media=\"print\" type=\"text/css\" href=\"installation/util_zentak/print.css\">\n"),
            std::string::npos);
  // Found beside the command only: linked by that path.
  EXPECT_NE(h.find("media=\"screen\" type=\"text/css\" href=\"bin/ajout_dyn.css\">\n"), std::string::npos);
  // Found nowhere: the logo keeps the reference of the executable folder.
  EXPECT_NE(h.find("src =\"installation/util_zentak/KVO.png\""), std::string::npos);
}

TEST_F(HeadTest, PrintStyleSheetIsNotLookedForBesideTheCommand) {
  write("bin/default.css", "x");
  write("bin/print.css", "x");
  init({.code_logiciel = 5});
  UTL_02_DEFINIR_CHEMIN_COMMANDE("bin/kvo");
  UTL_02_ECRIRE_ENTETE_HTML(1, nullptr, kTextesRun);
  // Finding default.css shows that the command's folder was searched, which gives its meaning to
  // the absence of print.css on the next line.
  EXPECT_NE(html().find("href=\"bin/default.css\""), std::string::npos);
  EXPECT_EQ(html().find("print.css"), std::string::npos);
}

TEST_F(HeadTest, TextHeadWithChapterTemplate) {
  // One line for each treatment: trailing blanks dropped, 350 characters cut to 300, and a blank
  // line reduced to an empty one.
  write("../exe/Page_chapitre_VORKA.txt", "  Chapitre   \n" + std::string(350, 'x') + "\n     \n");
  init({.code_logiciel = 5});
  UTL_02_ECRIRE_ENTETE_TXT(1, nullptr, kTextesRun);
  const std::string b(37, ' ');
  // After the template come a line of one blank, then eleven lines indented by 37 blanks, with the
  // title on the fifth and the subtitle on the seventh, and last a page break.
  EXPECT_EQ(txt(), "  Chapitre\n" + std::string(300, 'x') + "\n\n \n" + b + "\n" + b + "\n" + b + "\n" + b + "\n" + b +
                       "Calcul KVO version 7.07\n" + b + "\n" + b + "Note de calcul\n" + b + "\n" + b + "\n" + b +
                       "\n" + b + "\n\f\n");
}

TEST_F(HeadTest, TextHeadTemplateChoice) {
  write("Page_chapitre_ZENTAK.txt", "fr courant\n");
  write("../exe/Page_chapitre_ZENTAK.txt", "fr exe\n");
  write("../exe/Page_chapitre_ZENTAK_EN.txt", "en exe\n");
  init();
  UTL_02_ECRIRE_ENTETE_TXT(1, nullptr, kTextesRun);
  // Both folders hold the French template, and the current folder comes before "../exe/".
  EXPECT_EQ(lines_of(txt())[0], "fr courant");
  clear();
  init({.langue = "en"});
  UTL_02_ECRIRE_ENTETE_TXT(1, nullptr, kTextesRun);
  EXPECT_EQ(lines_of(txt())[0], "en exe");
  clear();
  // No English cover: nothing at all, the French one is no fallback.
  write("Page_garde_ZENTAK.txt", "couverture\n");
  // A first argument of 0 asks for the cover page, where 1 asks for the chapter page.
  UTL_02_ECRIRE_ENTETE_TXT(0, nullptr, kTextesRun);
  EXPECT_EQ(txt(), "");
  init();
  UTL_02_ECRIRE_ENTETE_TXT(0, nullptr, kTextesRun);
  // A cover carries no title lines: the template is followed only by a line of one blank and the
  // page break.
  EXPECT_EQ(txt(), "couverture\n \n\f\n");
}

// Found neither in the current folder nor under "../exe/" (a run started
// from another folder), the template is taken from beside the executable;
// found nowhere, the console says so.
TEST_F(HeadTest, TextHeadTemplateBesideTheExecutable) {
  // The default options accept this chapter template as well as the ZENTAK one of the test above.
  write("bin/Page_chapitre_VORKA.txt", "vorka bin\n");
  init();
  UTL_02_DEFINIR_CHEMIN_COMMANDE("bin/kvo");
  UTL_02_ECRIRE_ENTETE_TXT(1, nullptr, kTextesRun);
  EXPECT_EQ(lines_of(txt())[0], "vorka bin");
  EXPECT_EQ(run_.console(), "");
  clear();
  init({.langue = "en"});
  UTL_02_ECRIRE_ENTETE_TXT(1, nullptr, kTextesRun);
  // A missing chapter template does not hold back the title lines, so the head starts with the
  // first indented one. A missing cover, by contrast, leaves the text note empty.
  EXPECT_EQ(lines_of(txt())[0], std::string(37, ' '));
  EXPECT_EQ(run_.console(), " modèle de page introuvable : Page_chapitre_ZENTAK_EN.txt\n");
}

TEST_F(HeadTest, TextHeadWithoutTemplateAndLongTitle) {
  init();
  UTL_02_ECRIRE_ENTETE_TXT(2, nullptr, {std::string(400, 't'), std::nullopt});
  const auto l = lines_of(txt());
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[0], std::string(37, ' '));
  EXPECT_EQ(l[4], std::string(37, ' ') + std::string(300, 't'));
  EXPECT_EQ(l[6], std::string(37, ' ') + "Note de calcul ZENTAK partielle, ZENTAK YUL");
  EXPECT_EQ(l[11], "\f");
}

TEST_F(HeadTest, PublicHeadDropsASubtitleWithoutTitle) {
  write("../exe/UTL_Liste_Module.txt", "1 \"Calcul du module\"\n");
  init({.code_logiciel = 5});
  // With no title given, the subtitle "Ignore" is dropped too. The title then comes from entry 1
  // of the module list, and the subtitle is the default one, where code 5 puts KVO in place of
  // ZENTAK.
  UTL_02_ECRIRE_ENTETE(1, nullptr, nullptr, {std::nullopt, "Ignore"});
  EXPECT_NE(txt().find(std::string(37, ' ') + "Calcul du module\n"), std::string::npos);
  EXPECT_NE(txt().find(std::string(37, ' ') + "Note de calcul KVO partielle, ZENTAK YUL\n"), std::string::npos);
  EXPECT_NE(html().find("<h1>Calcul du module</h1>"), std::string::npos);
  EXPECT_NE(html().find("<h3>Note de calcul KVO partielle, ZENTAK YUL</h3>"), std::string::npos);
}

TEST_F(HeadTest, MissingModuleListIsReportedByEachHead) {
  init();
  UTL_02_ECRIRE_ENTETE(0);
  // The order of the messages shows the order of the work: the text head reads the module list and
  // then looks for its template, after which the HTML head reads the list again.
  EXPECT_EQ(run_.console(),
            " ==> Liste des modules introuvable.\n"
            " modèle de page introuvable : Page_garde_ZENTAK.txt\n"
            " ==> Liste des modules introuvable.\n");
  EXPECT_NE(html().find("<h3>Logiciel ZENTAK, ZENTAK YUL</h3>"), std::string::npos);
}

TEST_F(HeadTest, ModuleListChoice) {
  write("../exe/UTL_Liste_Module.txt",
        "# titres\n"
        "\n"
        "   # commentaire\n"
        "1 \"Un\"\n"
        "3 \"Trois \"et\" encore\" reste\n"
        "5 \"Cinq\"\n"
        "3 \"Trois bis\"\n"
        "x \"Mauvais\"\n");
  auto title = [](int n) {
    // The starting value tells a title set to empty from one left untouched, a difference the last
    // cases depend on.
    std::string t = "inchange";
    UTL_00_LIRE_TITRE_MODULE(n, t);
    return std::string(text::trim_right(t));
  };
  // The title runs from the first quote to the last one of the line, so inner quotes are kept and
  // "reste" is left out. Of the two entries numbered 3, the first one counts.
  EXPECT_EQ(title(3), "Trois \"et\" encore");
  // A number absent from the list still gets an answer: 2 takes the title of 3, while 0 and 6 take
  // that of 1. Only -100 comes back empty.
  EXPECT_EQ(title(2), "Trois \"et\" encore");
  EXPECT_EQ(title(0), "Un");
  EXPECT_EQ(title(6), "Un");
  EXPECT_EQ(title(-100), "");
  write("../exe/UTL_Liste_Module.txt", "# rien\n\n");
  EXPECT_EQ(title(1), "");
  // Only the first 100 lines are read.
  std::string many;
  for (int k = 0; k < 100; ++k) many += "# ligne\n";
  write("../exe/UTL_Liste_Module.txt", many + "7 \"Trop loin\"\n");
  EXPECT_EQ(title(7), "");
  fs::remove("../exe/UTL_Liste_Module.txt");
  // Without the file the title is left as it was, whereas a file with no entry empties it, as
  // above.
  EXPECT_EQ(title(7), "inchange");
  EXPECT_EQ(run_.console(), " ==> Liste des modules introuvable.\n");
}

// Rows of the French end banner. They are compared whole, so the blanks at their ends count.
const char* const kBannerFr[] = {
    "  XXXXXX XX XX   XX    XXXX   XXXXX    XX     XXXX      XX   XX XXXX     XX  ",
    "  XX     XX XXX  XX    XX XX  XX       XX    XX  XX     XXX  XX XX XX   X  X ",
    "  XX     XX XXX  XX    XX  XX XX       XX    XX  XX     XXX  XX XX  XX XX  XX",
    "  XXXX   XX XX X XX    XX  XX XXXX     XX    XXXXXX     XX X XX XX  XX XX    ",
    "  XX     XX XX X XX    XX  XX XX       XX    XX  XX     XX X XX XX  XX XX    ",
    "  XX     XX XX  XXX    XX  XX XX       XX    XX  XX     XX  XXX XX  XX XX  XX",
    "  XX     XX XX  XXX    XX XX  XX       XX    XX  XX     XX  XXX XX XX   X  X ",
    "  XX     XX XX   XX    XXXX   XXXXX    XXXXX XX  XX     XX   XX XXXX     XX  ",
};

TEST_F(HeadTest, TextEndBanner) {
  init();
  UTL_02_FINALISER_TXT();
  // The banner stands between 12 empty lines and 7 more. With its 8 rows that makes 27 lines, the
  // count checked again for the English one.
  std::string expected(12, '\n');
  for (const char* l : kBannerFr) expected += std::string(l) + "\n";
  expected += std::string(7, '\n');
  EXPECT_EQ(txt(), expected);
  clear();
  init({.langue = "en"});
  UTL_02_FINALISER_TXT();
  const auto l = lines_of(txt());
  ASSERT_EQ(l.size(), 27u);
  // Index 12 is the first row of the banner, after the 12 empty lines, and index 15 its fourth.
  // The lower-case "xx" in that fourth row is part of the expected text.
  EXPECT_EQ(l[12], "  XXXXX XX   XX XXXX        XX   XXXXXX    XXXXXXXX XX   XX XXXXX    XXXX     XX  ");
  EXPECT_EQ(l[15], "  XXXX  XX X XX XX  XX    XX  xx XXXX         XX    XXXXXXX XXXX     XX  XX XX    ");
  for (int k = 12; k < 20; ++k) EXPECT_EQ(l[static_cast<std::size_t>(k)].size(), 82u);
}

TEST_F(HeadTest, UnclosedBulletListStopsTheEnd) {
  init_run();
  UTL_02_DEBUT_PUCE();
  // Drops what opening the list wrote, so that the empty notes below prove that the check comes
  // before anything of the end is written.
  clear();
  EXPECT_RUN_STOP(UTL_02_FINALISER(""), EXIT_ABNORMAL);
  EXPECT_EQ(run_.console(),
            " ERREUR PROGRAMMATION : Nombre d'ouverture d'enumeration different du nombre de fermeture\n");
  EXPECT_EQ(run_.error_file(), "");
  EXPECT_EQ(txt(), "");
  EXPECT_EQ(html(), "");
  // With the text output off the check is not made.
  init({.sortie_txt = false});
  UTL_02_DEBUT_PUCE();
  UTL_02_FINALISER("");
  EXPECT_NE(html().find("</html>"), std::string::npos);
}

// The footer is kept in two halves because the cell between them varies: a link to the home page,
// or an empty line with the run's settings.
const std::string kFooterStart =
    "  <div class='footer'>\n"
    "  <TABLE class='table_footer' width=100%>\n"
    "    <TR>\n"
    "      <TD width=25%> \n"
    "        ZENTAK YUL\n"
    "      </TD> \n"
    "      <TD align='center' width=40%> \n";
const std::string kFooterEnd =
    "      </TD> \n"
    "      <TD align='right' width=25%> \n"
    "        <a href='https://www.zentak-yul.example/'>ZENTAK YUL</a>\n"
    "      </TD> \n"
    "    </TR> \n"
    "  </TABLE> \n"
    " </div>\n"
    " </body>\n"
    "</html>\n";

TEST_F(HeadTest, HtmlEndWithoutSummaries) {
  init({.code_logiciel = 5});
  // The expected link spreads over three lines, the name standing alone on the second.
  UTL_02_FINALISER_HTML("etude");
  EXPECT_EQ(html(),
            "</div>  <!-- Fermeture du bloc content-->\n"
            "  </div><!-- close content1 -->\n"
            "  </div><!-- close main -->\n" +
                kFooterStart + " <a href=\"../\netude\n_NDC.html\">Retour Accueil</a> \n" + kFooterEnd);
}

TEST_F(HeadTest, HtmlEndWithTheRunSettings) {
  init_run();
  UTL_02_ECRIRE_TITRE("Un", 1);
  clear();
  UTL_02_FINALISER("");
  const std::string& h = html();
  // rfind with position 0 tests only the start of the string, so this means "begins with".
  EXPECT_EQ(h.rfind("</div>  <!-- Fermeture du bloc content-->\n  </div><!-- close content1 -->\n", 0), 0u);
  const auto menu = h.find("  <div class=\"conteneur\">\n");
  const auto main = h.find("  </div><!-- close main -->\n");
  ASSERT_NE(menu, std::string::npos);
  // The menu of the dynamic summary goes after the closing of content1 and before that of main, so
  // it lies inside the main division.
  EXPECT_LT(menu, main);
  // An empty name still gives the home button, as the finalisation always
  // hands its name on.
  EXPECT_NE(h.find("Retour Accueil</a></div></li>"), std::string::npos);
  // With these settings the footer's middle cell is empty, the home button being in the menu
  // instead.
  EXPECT_EQ(h.substr(main), "  </div><!-- close main -->\n" + kFooterStart + "\n" + kFooterEnd);
  // Nothing follows the end of the body but the end of the document.
  EXPECT_EQ(h.substr(h.find("</body>")), "</body>\n</html>\n");
}

// The end of a note is written once on its channel: begun again after a
// stop that interrupted it, it goes on from the part after the one it was
// writing, and a part already written is not written again. On another
// channel it is written whole each time.
TEST_F(HeadTest, NotesEndedOnceOnTheirChannels) {
  init_run();
  UTL_02_ECRIRE_TITRE("Un", 1);
  clear();
  UTL_02_FINALISER("");
  // Copies are taken because txt() and html() return references to the live channels, which the
  // second call could change.
  const std::string txt_fini = txt();
  const std::string html_fini = html();
  UTL_02_FINALISER("");
  EXPECT_EQ(txt(), txt_fini);
  EXPECT_EQ(html(), html_fini);
  StringChannel autre;
  UTL_02_FINALISER_HTML("", &autre);
  UTL_02_FINALISER_HTML("", &autre);
  // Twice the same text shows both that each call writes the whole end and that it matches what
  // the note's own channel received.
  EXPECT_EQ(autre.text(), html_fini + html_fini);
  // The summary of titles marks its lists and divisions open while it
  // writes them, all closed at its end.
  EXPECT_TRUE(note_writer().blocs_html_ouverts.empty());
}

TEST_F(HeadTest, HtmlEndWithStaticSummary) {
  init({.sommaire_statique = true});
  UTL_02_ECRIRE_TITRE("Un", 1);
  clear();
  UTL_02_FINALISER_HTML("");
  const auto l = lines_of(html());
  EXPECT_EQ(l[0], "</div>  <!-- Fermeture du bloc content-->");
  EXPECT_EQ(l[1], "<style type=\"text/css\"  media=\"screen\">");
  // The static summary is written between the closing of the contents and that of content1,
  // starting with its own style element.
  const auto closing = html().find("</div> <!-- fin du sommaire-->\n  </div><!-- close content1 -->\n");
  EXPECT_NE(closing, std::string::npos);
}

TEST_F(HeadTest, Foreword) {
  // The HTML output is switched off on purpose: this HTML form writes all the same.
  init({.sortie_html = false});
  UTL_02_ECRIRE_AVANT_PROPOS_HTML();
  const auto l = lines_of(html());
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[0], "<p class='avant_propos_titre'>Avant-Propos</p>");
  EXPECT_EQ(l[1], "<br><div class='avant_propos'>");
  // The wording is compared character for character, with accents and apostrophes as numeric
  // references. A change to the foreword has to be made here too.
  EXPECT_EQ(l[2],
            "<p>La remise &#224; un entrepreneur de la pr&#233;sente note de calcul n&#39;att&#233;nue en riensa "
            "responsabilit&#233; et ne le dispense pas notamment des obligations qui lui incombent.</p>");
  EXPECT_EQ(l[3], "<br>");
  EXPECT_EQ(l[4].rfind("<p>De m&#234;me,", 0), 0u);
  EXPECT_EQ(l[5].rfind("<p>notamment en ce qui concerne", 0), 0u);
  EXPECT_EQ(l[6], "<br>");
  EXPECT_EQ(l[8], "<br>");
  EXPECT_NE(l[9].find("l&#39;ex&#233;cution  d&#39;une prestation"), std::string::npos);
  EXPECT_EQ(l[10], "</div>");
  EXPECT_TRUE(text::is_ascii(html()));
}

}  // namespace
}  // namespace kvo
