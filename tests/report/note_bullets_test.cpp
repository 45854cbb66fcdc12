#include "report/note_bullets.h"

#include <gtest/gtest.h>

#include "core/stop.h"
#include "note_fixture.h"

namespace kvo {
namespace {

using BulletsTest = testing::NoteTest;
using testing::lines_of;

TEST_F(BulletsTest, OneItemInBothForms) {
  init();
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE("Acier");
  UTL_02_FIN_PUCE();
  EXPECT_EQ(txt(), "    - Acier\n");
  EXPECT_EQ(html(), "<ul>\n<li>Acier</li>\n</ul>\n");
  EXPECT_EQ(note_writer().GLB_Tiret, "  ");
  EXPECT_EQ(note_writer().GLB_Espace_Puce, 0);
}

TEST_F(BulletsTest, OneLineItemIsOneWriteAndAPageBreakStaysAlone) {
  init();
  UTL_02_DEBUT_PUCE();
  testing::WriteLog log;
  // An item that holds on its line reaches the channel in one write, its
  // trailing blanks dropped.
  UTL_02_ECRIRE_PUCE_TXT("Acier   ", &log);
  // A page break alone keeps a write of its own, as the text note's channel
  // keeps it as it stands.
  UTL_02_ECRIRE_PUCE_TXT("\f", &log);
  EXPECT_EQ(log.writes, (std::vector<std::string>{"    - Acier\n", "  ", "  - ", "\f\n"}));
  // A text that starts inside a character loses that stray byte, as the
  // cut into lines does.
  log.writes.clear();
  UTL_02_ECRIRE_PUCE_TXT("\x80" "abc", &log);
  UTL_02_FIN_PUCE();
  EXPECT_EQ(log.writes, (std::vector<std::string>{"  ", "  - ", "abc\n"}));
}

TEST_F(BulletsTest, MarksAndIndentationByLevel) {
  init();
  const char* expected[] = {"    - Acier", "      * Acier", "        > Acier", "          . Acier"};
  for (const char* e : expected) {
    clear();
    UTL_02_DEBUT_PUCE();
    UTL_02_ECRIRE_PUCE("Acier");
    EXPECT_EQ(txt(), std::string(e) + "\n");
  }
  for (int k = 0; k < 4; ++k) UTL_02_FIN_PUCE();
  EXPECT_EQ(note_writer().GLB_Espace_Puce, 0);
}

TEST_F(BulletsTest, FifthLevelStopsTheRun) {
  init();
  for (int k = 0; k < 4; ++k) UTL_02_DEBUT_PUCE();
  clear();
  EXPECT_RUN_STOP(UTL_02_DEBUT_PUCE(), EXIT_ABNORMAL);
  EXPECT_EQ(run_.console(),
            " ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret : rang de puce desire = 5 : NON GERE !\n");
  EXPECT_EQ(run_.error_file(), "");
  // The HTML form is not written: the text form comes first.
  EXPECT_EQ(html(), "");
}

TEST_F(BulletsTest, ClosingWithNoListOpenStopsTheRun) {
  init();
  EXPECT_RUN_STOP(UTL_02_FIN_PUCE(), EXIT_ABNORMAL);
  EXPECT_EQ(run_.console(),
            " ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret : rang de puce desire = -1 : NON GERE !\n");
}

TEST_F(BulletsTest, CorruptedStateStopsTheRun) {
  init();
  note_writer().GLB_Tiret = "# ";
  EXPECT_RUN_STOP(UTL_02_DEBUT_PUCE_TXT(), EXIT_ABNORMAL);
  EXPECT_EQ(run_.console(), " ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret\n");
  note_writer().GLB_Tiret = "- ";
  note_writer().GLB_Espace_Puce = 3;
  EXPECT_RUN_STOP(UTL_02_FIN_PUCE_TXT(), EXIT_ABNORMAL);
  EXPECT_NE(run_.console().find(" ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Espace_Puce\n"), std::string::npos);
}

TEST_F(BulletsTest, LongItemWraps) {
  init();
  UTL_02_DEBUT_PUCE();
  // 297 characters: words of 9 letters, the last blank of the 296-character
  // window is at position 290.
  std::string item;
  while (item.size() < 297) item += (item.size() % 10 == 9) ? ' ' : 'b';
  UTL_02_ECRIRE_PUCE(item);
  const auto l = lines_of(txt());
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], "    - " + item.substr(0, 289));
  EXPECT_EQ(l[1], "      " + item.substr(290));
  // An empty item is only the indentation and the mark.
  clear();
  UTL_02_ECRIRE_PUCE("");
  EXPECT_EQ(txt(), "    - \n");
  // A word wider than the window is cut, the next output starts its own line.
  clear();
  UTL_02_ECRIRE_PUCE(std::string(300, 'w'));
  UTL_02_ECRIRE_PUCE("suite");
  const auto w = lines_of(txt());
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0], "    - " + std::string(296, 'w'));
  EXPECT_EQ(w[1], "      wwww");
  EXPECT_EQ(w[2], "    - suite");
}

TEST_F(BulletsTest, ItemEscapedInHtmlOnly) {
  init();
  UTL_02_ECRIRE_PUCE("a < b");
  EXPECT_EQ(html(), "<li>a &#60; b</li>\n");
  EXPECT_NE(txt().find("a < b"), std::string::npos);
  clear();
  UTL_02_ECRIRE_PUCE_HTML("Entrée", nullptr, {}, 12);
  UTL_02_ECRIRE_PUCE_HTML("Cible", nullptr, {.ancre = "c1"});
  UTL_02_ECRIRE_PUCE_HTML("Lien", nullptr, {.ancre = "c1", .lien = "7"}, 12);
  UTL_02_ECRIRE_PUCE_HTML("Gras", nullptr, {.style = "b"});
  UTL_02_ECRIRE_PUCE_HTML("Avec", nullptr, {.prefixe = "<i>", .suffixe = "</i>"});
  EXPECT_EQ(html(),
            "<li><a href='#12'>Entr&#233;e</a></li>\n"
            "<li id='c1'>Cible</li>\n"
            "<li><a href='#7'>Lien</a></li>\n"
            "<li><b>Gras</b></li>\n"
            "<li><i>Avec</i></li>\n");
}

TEST_F(BulletsTest, OpenItemAroundAParagraph) {
  init();
  UTL_02_DEBUT_PUCE();
  UTL_02_DEBUT_UNE_PUCE();
  UTL_02_ECRIRE_TEXTE("Contenu");
  UTL_02_FIN_UNE_PUCE();
  UTL_02_FIN_PUCE();
  EXPECT_EQ(txt(), "  - Contenu\n");
  EXPECT_EQ(html(), "<ul>\n<li><p>Contenu</p>\n</li></ul>\n");
}

TEST_F(BulletsTest, DetailsBlocks) {
  init();
  UTL_02_DEBUT_DETAILS("A < B");
  UTL_02_FIN_DETAILS();
  EXPECT_EQ(txt(), "A < B\n");
  EXPECT_EQ(html(), "<details><summary>A &#60; B</summary>\n</details>\n");
  clear();
  UTL_02_DEBUT_DETAILS_HTML("Coordonnées des points du diagramme d'interaction", {.classe = "details_interact"});
  UTL_02_DEBUT_DETAILS_HTML("Label", {.ouvert = true, .genre = 2, .valeur = "3"});
  UTL_02_DEBUT_DETAILS_HTML("Label", {.ouvert = false, .genre = 1, .valeur = "d1"});
  UTL_02_DEBUT_DETAILS_HTML("Label", {.ouvert = true, .genre = 1, .valeur = "d1"});
  UTL_02_DEBUT_DETAILS_HTML("Label", {.genre = 2, .valeur = "3", .fichier_lien = "n.html"});
  EXPECT_EQ(html(),
            "<details class=\"details_interact\"><summary>Coordonn&#233;es des points du diagramme "
            "d&#39;interaction</summary>\n"
            "<details open ><summary><a href='#3'>Label</a></summary>\n"
            "<details id='d1'><summary>Label</summary>\n"
            "<details open id='d1'><summary>Label</summary>\n"
            "<details><summary><a href='n.html#3'>Label</a></summary>\n");
  // Switches: the closing HTML form writes whatever they say.
  clear();
  init({.sortie_html = false});
  UTL_02_DEBUT_DETAILS("L");
  UTL_02_FIN_DETAILS_HTML();
  EXPECT_EQ(txt(), "L\n");
  EXPECT_EQ(html(), "</details>\n");
  clear();
  init({.sortie_txt = false});
  UTL_02_DEBUT_DETAILS("L");
  EXPECT_EQ(txt(), "");
  EXPECT_EQ(html(), "<details><summary>L</summary>\n");
}

// A stop in the middle of a listing: what it left open is closed, the
// innermost first, and what was closed before is not closed again.
TEST_F(BulletsTest, WhatAStopLeftOpenIsClosedInnermostFirst) {
  init();
  UTL_02_DEBUT_PUCE();
  UTL_02_DEBUT_UNE_PUCE();
  UTL_02_DEBUT_DETAILS("Efforts");
  UTL_02_DEBUT_DETAILS("Fini");
  UTL_02_FIN_DETAILS();
  UTL_02_DEBUT_PUCE();
  UTL_02_DEBUT_UNE_PUCE();
  clear();
  close_open_note_blocks();
  EXPECT_EQ(html(), "</li></ul>\n</details>\n</li></ul>\n");
  // The text note's item record is ended and its levels are back to none.
  EXPECT_EQ(txt(), "\n");
  EXPECT_FALSE(txt_->record_open());
  EXPECT_FALSE(html_->record_open());
  EXPECT_EQ(note_writer().GLB_Tiret, "  ");
  EXPECT_EQ(note_writer().GLB_Espace_Puce, 0);
  // Nothing is left to close, and a list opened afterwards is balanced.
  clear();
  close_open_note_blocks();
  EXPECT_EQ(html(), "");
  EXPECT_EQ(txt(), "");
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE("Acier");
  UTL_02_FIN_PUCE();
  EXPECT_EQ(note_writer().blocs_html_ouverts, "");
  EXPECT_EQ(note_writer().GLB_Tiret, "  ");
}

TEST_F(BulletsTest, ExpandableItem) {
  init();
  UTL_02_ECRIRE_PUCE_HTML_DYNAM("Entrée", nullptr, {}, 12);
  EXPECT_EQ(html(),
            "<li><span onClick=\"expandcontent(this, 'sc12')\" style=\"cursor:hand; cursor:pointer\" "
            "class=\"showstate\"></span><a href='#12'>Entr&#233;e</a></li>\n");
  clear();
  UTL_02_ECRIRE_PUCE_HTML_DYNAM("Simple");
  EXPECT_EQ(html(), "<li>Simple</li>\n");
}

}  // namespace
}  // namespace kvo
