/*
 * Checks the exact characters written to the text note and the HTML note, from small pieces such
 * as markup and indentation up to paragraphs, titles, links, objects and warnings. The fixture
 * tests call init to choose the switches, write through the free functions, then compare what
 * txt() and html() captured. Output accumulates until clear(), so an expectation covers the calls
 * since the last one. Functions ending in _TXT or _HTML write one form, while their plain
 * counterparts feed both according to the switches.
 */
#include "report/note_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "note_fixture.h"
#include "report/note_internal.h"
#include "report/note_writer.h"

namespace kvo {
namespace {

using TextTest = testing::NoteTest;
using testing::lines_of;

// A text of n characters made of words of 9 letters and one blank.
std::string words(std::size_t n) {
  // The blank falls at indexes 9, 19, 29 and so on. In words(299) the last one is at 289, followed
  // by a full word of 9 letters.
  std::string s;
  while (s.size() < n) s += (s.size() % 10 == 9) ? ' ' : 'a';
  return s;
}

TEST(CodeMot, KindsAndStyles) {
  struct Case {
    int kind;
    const char* value;
    std::optional<std::string_view> file;
    std::optional<std::string_view> style;
    // Start, counted from 1, and length of the part to style: {2, 3} marks "itr" in "Titre". A
    // start of 0, a length of 0 or a start past the text puts the style around the whole text.
    std::optional<std::pair<int, int>> pos;
    // Begins right after the tag name, so it carries the > that closes the opening tag; kind 3
    // gives the text without it.
    const char* markup;
    const char* element;
  } cases[] = {
      {0, "", {}, {}, {}, ">Titre", "h2"},
      {1, "12", {}, {}, {}, " id='12'>Titre", "h2"},
      {2, "12", {}, {}, {}, " href='#12'>Titre", "a"},
      {2, "12", "note.html", {}, {}, " href='note.html#12'>Titre", "a"},
      {0, "", {}, "b", {}, "><b>Titre</b>", "h2"},
      {0, "", {}, "b", std::pair{1, 0}, "><b>Titre</b>", "h2"},
      {0, "", {}, "b", std::pair{0, 3}, "><b>Titre</b>", "h2"},
      {0, "", {}, "b", std::pair{9, 2}, "><b>Titre</b>", "h2"},
      {0, "", {}, "b", std::pair{2, 3}, ">T<b>itr</b>e", "h2"},
      {3, "", {}, "b", {}, "<b>Titre</b>", "h2"},
  };
  for (const auto& c : cases) {
    // Passed by name and changed to "a" for a link, otherwise left as it was. It is set again on
    // each turn so that a link case cannot affect the next one.
    std::string element = "h2";
    EXPECT_EQ(UTL_02_ECRIRE_CODE_MOT_HTML("Titre   ", c.kind, c.value, element, c.file, c.style, c.pos), c.markup)
        << c.markup;
    EXPECT_EQ(element, c.element);
  }
  // The length is clipped in place: from position 2 of 5 letters, 5 - 2 + 1 = 4 remain of the 50
  // asked for.
  std::pair<std::int32_t, std::int32_t> p{2, 50};
  EXPECT_TRUE(LOC_EST_SUBSTRING_VALIDE("Titre", p));
  EXPECT_EQ(p.second, 4);
}

TEST_F(TextTest, AlineaAndEmptyLines) {
  init();
  Channel& c = units().unit(9);
  // Two blanks per level and no line end, so "x" lands on the same line after 10 blanks.
  LOC_ALINEA(c, 5);
  c.line("x");
  // Level 0 and the out-of-range levels 129 and -1 write nothing, so "y" starts at the margin.
  LOC_ALINEA(c, 0);
  LOC_ALINEA(c, 129);
  LOC_ALINEA(c, -1);
  c.line("y");
  LOC_SAUT_LIGNE(c, 2);
  // A negative count writes nothing; both empty lines come from the call before.
  LOC_SAUT_LIGNE(c, -3);
  EXPECT_EQ(txt(), std::string(10, ' ') + "x\ny\n\n\n");
}

TEST_F(TextTest, ParagraphWrapping) {
  init();
  // 298 characters hold on one line, without indentation.
  const std::string t298 = words(298);
  UTL_02_ECRIRE_TEXTE_TXT(t298);
  EXPECT_EQ(txt(), t298 + "\n");
  clear();
  // 299 characters: two lines, the first indented and ending at its last
  // blank within 298 characters.
  const std::string t299 = words(299);
  UTL_02_ECRIRE_TEXTE_TXT(t299);
  auto l = lines_of(txt());
  ASSERT_EQ(l.size(), 2u);
  // The blank at index 289 is dropped at the break, so the second line starts at 290 with the last
  // 9 letters.
  EXPECT_EQ(l[0], "  " + t299.substr(0, 289));
  EXPECT_EQ(l[1], t299.substr(290));
  clear();
  // 590 characters whose first break falls at 280 need a third line, and
  // nothing is lost.
  std::string t590 = std::string(280, 'x') + " " + std::string(17, 'y') + " " + words(291);
  // The blank at index 298 lies just past the window of 298 characters, so the break falls back to
  // the one at 280. That leaves 590 - 281 = 309 characters, still too many for one line.
  ASSERT_EQ(t590.size(), 590u);
  UTL_02_ECRIRE_TEXTE_TXT(t590);
  l = lines_of(txt());
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], "  " + std::string(280, 'x'));
  // A break takes one blank, so putting one back between the lines must give the text again. The
  // first two characters are the indentation.
  std::string joined = l[0].substr(2) + " " + l[1] + " " + l[2];
  EXPECT_EQ(joined, t590);
  for (const auto& line : l) EXPECT_LE(line.size(), 300u);
  clear();
  // A word longer than the window is cut at the window's end.
  UTL_02_ECRIRE_TEXTE_TXT(std::string(700, 'z'));
  l = lines_of(txt());
  // 700 = 298 + 298 + 104: a cut inside a word drops no character.
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], "  " + std::string(298, 'z'));
  EXPECT_EQ(l[2], std::string(104, 'z'));
}

TEST_F(TextTest, ParagraphBothForms) {
  init();
  UTL_02_ECRIRE_TEXTE("Béton armé : a < b & c");
  EXPECT_EQ(txt(), "Béton armé : a < b & c\n");
  EXPECT_EQ(html(), "<p>B&#233;ton arm&#233; : a &#60; b &#38; c</p>\n");
  clear();
  // An empty text still gives a line and an empty paragraph.
  UTL_02_ECRIRE_TEXTE("");
  EXPECT_EQ(txt(), "\n");
  EXPECT_EQ(html(), "<p></p>\n");
  clear();
  // The verdict in bold red: the raw prefix and suffix around the escaped
  // text.
  UTL_02_ECRIRE_TEXTE("Section non justifiée", nullptr, nullptr,
                      {.prefixe = "<b style='color:red;'>", .suffixe = "</b>"});
  // The prefix and suffix are HTML markup and must not reach the text note.
  EXPECT_EQ(txt(), "Section non justifiée\n");
  EXPECT_EQ(html(), "<p><b style='color:red;'>Section non justifi&#233;e</b></p>\n");
  clear();
  // The anchor wins over the link: the paragraph gets its id and no a element is written.
  UTL_02_ECRIRE_TEXTE("Voir", nullptr, nullptr, {.ancre = "a1", .lien = "12"});
  EXPECT_EQ(html(), "<p id='a1'>Voir</p>\n");
  clear();
  UTL_02_ECRIRE_TEXTE("Voir", nullptr, nullptr, {.lien = "12", .fichier_lien = "autre.html"});
  EXPECT_EQ(html(), "<a href='autre.html#12'>Voir</a><br>\n");
}

// Repeats a string rather than a char, because an accented letter takes two bytes in UTF-8 and
// std::string(n, c) repeats a single byte.
std::string repete(std::string_view t, std::size_t n) {
  std::string s;
  for (std::size_t k = 0; k < n; ++k) s += t;
  return s;
}

// n words of two e acute, one blank apart: each word escapes to 12
// characters ("&#233;&#233;"), each blank to one.
std::string mots_accentues(std::size_t n) {
  std::string s;
  for (std::size_t k = 0; k < n; ++k) s += (k == 0 ? "" : " ") + std::string("éé");
  return s;
}

TEST(ParagraphesEntiers, EachHoldsWholeInItsWorkText) {
  struct Cas {
    const char* quoi;
    std::string texte;
    std::vector<std::string> paragraphes;
  };
  const Cas cas[] = {
      // 100 words escape to 100 x 12 + 99 = 1299 characters; 38 words and
      // their 37 blanks to 13 x 38 - 1 = 493, a 39th would reach 506.
      {"cut at the last blank that holds", mots_accentues(100),
       {mots_accentues(38), mots_accentues(38), mots_accentues(24)}},
      {"a text that holds, its trailing blanks dropped", "Fin du calcul   ", {"Fin du calcul"}},
      // "&" escapes to "&#38;": 100 of them make 500 characters, 101 make
      // 505.
      {"references up to the work text", std::string(100, '&'), {std::string(100, '&')}},
      {"one reference past it", std::string(101, '&'), {std::string(100, '&'), "&"}},
      // A word alone: 1200 letters cut at 500, 1000.
      {"a word longer than the work text", std::string(1200, 'x'),
       {std::string(500, 'x'), std::string(500, 'x'), std::string(200, 'x')}},
      // 83 e acute escape to 498 characters, 84 to 504.
      {"a word of accented letters", repete("é", 100), {repete("é", 83), repete("é", 17)}},
      // The blanks at a cut go: the next paragraph starts at its word.
      {"blanks at the cut", std::string(495, 'a') + "     " + std::string(10, 'b'),
       {std::string(495, 'a'), std::string(10, 'b')}},
  };
  // The limit of 500 applies to the escaped length, but the paragraphs come back unescaped, so the
  // expected pieces are plain text.
  for (const Cas& c : cas) EXPECT_EQ(note::paragraphes_entiers(c.texte, 500), c.paragraphes) << c.quoi;
}

// A text that the work text cannot hold goes as paragraphs that each hold
// whole, the same in both notes; the anchor on the first one only.
TEST_F(TextTest, LongParagraphWholeInBothNotes) {
  init();
  UTL_02_ECRIRE_TEXTE(mots_accentues(100), nullptr, nullptr, {.ancre = "a1"});
  const std::string echappe38 = repete("&#233;&#233; ", 37) + "&#233;&#233;";
  const std::string echappe24 = repete("&#233;&#233; ", 23) + "&#233;&#233;";
  // An id must be unique within an HTML page, so repeating the anchor on the later paragraphs
  // would break links to it.
  EXPECT_EQ(html(), "<p id='a1'>" + echappe38 + "</p>\n<p>" + echappe38 + "</p>\n<p>" + echappe24 + "</p>\n");
  // Each paragraph of 38 words is 113 characters: one line each.
  EXPECT_EQ(txt(), mots_accentues(38) + "\n" + mots_accentues(38) + "\n" + mots_accentues(24) + "\n");
  clear();
  UTL_02_ECRIRE_NOTE(std::string(300, 'r') + " " + std::string(300, 's'));
  // The 601 characters exceed 500, so the cut falls at the blank, and each half is padded from 300
  // to 500.
  EXPECT_EQ(html(), "<span class=\"surlign\">" + std::string(300, 'r') + std::string(200, ' ') +
                        "</span>\n<span class=\"surlign\">" + std::string(300, 's') + std::string(200, ' ') +
                        "</span>\n");
  // Each remark of 300 letters is cut at the window of 298.
  EXPECT_EQ(txt(), "  " + std::string(298, 'r') + "\nrr\n  " + std::string(298, 's') + "\nss\n");
}

TEST_F(TextTest, RemarkAndHtmlPieces) {
  init({.sortie_html = false});
  UTL_02_ECRIRE_NOTE("Attention <");
  EXPECT_EQ(txt(), "Attention <\n");
  EXPECT_EQ(html(), "");
  // Written whatever the HTML switch says.
  UTL_02_ECRIRE_NOTE_HTML("Attention <");
  // Padding counts the escaped length: "Attention &#60;" is 15 characters, hence 485 blanks to
  // reach 500.
  EXPECT_EQ(html(), "<span class=\"surlign\">Attention &#60;" + std::string(485, ' ') + "</span>\n");
  clear();
  UTL_02_ECRIRE_PASSAGE_LIGNE_HTML();
  UTL_02_ECRIRE_CLEANER_HTML();
  UTL_02_ECRIRE_JUSTIFIEE_HTML(true);
  UTL_02_ECRIRE_JUSTIFIEE_HTML(false);
  UTL_02_ECRIRE_SAUT_PAGE_HTML();
  // The two marks carry no line end, so the page break follows them on the same line.
  EXPECT_EQ(html(),
            "<br>\n<div class=\"cleaner\">&nbsp;</div>\n<span class=\"marque_justifiee\">&#9989;</span>"
            "<span class=\"marque_non_justifiee\">&#10060;</span><div class=\"saut\"></div>\n\n");
}

// Indentation is two blanks per level. Levels 0 to 2 get a rule above and below, level 3 one
// below, and levels 5 to 7 none, with " : " after the title instead.
TEST_F(TextTest, TitleTextForms) {
  init();
  UTL_02_ECRIRE_TITRE_TXT("1. Matériaux", 1);
  // The rule is as long as the title in characters, not bytes: 12 dashes, although the accented
  // letter makes 13 bytes.
  EXPECT_EQ(txt(), "  ------------\n  1. Matériaux   \n  ------------\n\n");
  clear();
  UTL_02_ECRIRE_TITRE_TXT("Titre", 0);
  EXPECT_EQ(txt(), "*****\nTitre   \n*****\n\n");
  clear();
  UTL_02_ECRIRE_TITRE_TXT("Titre", 3);
  EXPECT_EQ(txt(), "      Titre   \n      *****\n\n");
  clear();
  UTL_02_ECRIRE_TITRE_TXT("", 2);
  // An empty title still gets a rule of one character.
  EXPECT_EQ(txt(), "    .\n       \n    .\n\n");
  clear();
  UTL_02_ECRIRE_TITRE_TXT("Titre", 5);
  EXPECT_EQ(txt(), "          Titre : \n\n");
  clear();
  UTL_02_ECRIRE_TITRE_TXT("Titre", 6);
  EXPECT_EQ(txt(), "            Titre : \n");
  clear();
  // Level 7 leaves the line open for what follows.
  UTL_02_ECRIRE_TITRE_TXT("Titre", 7);
  UTL_02_ECRIRE_TEXTE_TXT("valeur");
  EXPECT_EQ(txt(), "              Titre : valeur\n");
}

TEST_F(TextTest, TitleHtmlForms) {
  init();
  // Level n maps to heading n + 1, so level 5 is already h6, the last heading HTML has; level 6
  // becomes a paragraph whose line stays open for the next text.
  UTL_02_ECRIRE_TITRE("Titre", 1);
  EXPECT_EQ(html(), "<h2>Titre</h2>\n");
  clear();
  UTL_02_ECRIRE_TITRE("Mat < é", 5);
  UTL_02_ECRIRE_TITRE("Six", 6);
  UTL_02_ECRIRE_TEXTE_HTML("suite");
  EXPECT_EQ(html(), "<h6>Mat &#60; &#233; : </h6>\n<br>\n<p>Six : </p><p>suite</p>\n");
  clear();
  UTL_02_ECRIRE_TITRE("Lien", 1, nullptr, nullptr, {.lien = "3", .fichier_lien = "n.html"});
  EXPECT_EQ(html(), "<a href='n.html#3'>Lien</a>\n");
  clear();
  // As for paragraphs, an anchor makes the link be ignored.
  UTL_02_ECRIRE_TITRE("Ancre", 1, nullptr, nullptr, {.ancre = "haut", .lien = "3"});
  EXPECT_EQ(html(), "<h2 id='haut'>Ancre</h2>\n");
}

TEST_F(TextTest, TitleNumberedWithTheRunSettings) {
  init_run();
  UTL_02_ECRIRE_TITRE("Matériaux", 1);
  UTL_02_ECRIRE_TITRE("Béton", 2);
  EXPECT_EQ(txt(),
            "  ------------\n  1. Matériaux   \n  ------------\n\n"
            "    ..........\n    1.1. Béton   \n    ..........\n\n");
  // The ids follow the order of registration, 1 then 2, whatever number is printed in front of the
  // title.
  EXPECT_EQ(html(), "<h2 id='1'>1. Mat&#233;riaux</h2>\n<h3 id='2'>1.1. B&#233;ton</h3>\n");
  // Registered but not numbered when numbering is off.
  clear();
  // A new init restarts the count: this title gets id 1, not 3.
  init({.sommaire_dynamique = true});
  UTL_02_ECRIRE_TITRE("Sans numero", 1);
  EXPECT_EQ(html(), "<h2 id='1'>Sans numero</h2>\n");
}

TEST_F(TextTest, LinksObjectsAndPageBreaks) {
  init();
  UTL_02_ECRIRE_LIEN_HYPERTEXTE("Svg_essai/large é.svg",
                                "==================================> DESSIN EN GRANDE LARGEUR");
  EXPECT_EQ(txt(), "==================================> DESSIN EN GRANDE LARGEUR\n");
  // The address is percent-encoded by UTF-8 byte, with its slash kept, while the label gets
  // character references.
  EXPECT_EQ(html(),
            "<a href='Svg_essai/large%20%C3%A9.svg'>\n"
            "==================================&#62; DESSIN EN GRANDE LARGEUR\n"
            "</a>\n");
  clear();
  init({.sortie_html = false});
  // Written even though the HTML switch is off. Sizes are right-aligned on four characters, so 600
  // becomes ' 600'.
  UTL_02_ECRIRE_INCLUSION_OBJET_HTML("Svg_é/s.svg", std::pair{600, 400});
  EXPECT_EQ(html(),
            "<!--[if lt IE 8]>\n"
            "<span class='ie' >Impossible d'afficher l'objet</span>\n"
            "<![endif]-->\n"
            " <!--[if gte IE 8]>\n"
            "<object data = 'Svg_%C3%A9/s.svg'\n"
            " width  = ' 600'  \n"
            " height = ' 400' >\n"
            "</object>\n"
            "<![endif]-->\n"
            " <!--[if !IE ]><!-->\n"
            "<object data = 'Svg_%C3%A9/s.svg'\n"
            " width  = ' 600'  \n"
            " height = ' 400' >\n"
            "</object>\n"
            "<!--<![endif]-->\n");
  clear();
  // Without a size, width and height default to 10.
  UTL_02_ECRIRE_INCLUSION_OBJET_HTML("a.svg");
  EXPECT_NE(html().find(" width  = '  10'  \n height = '  10' >"), std::string::npos);
  clear();
  // Turns the HTML output back on, since the page break below obeys the switches.
  init();
  UTL_02_ECRIRE_SAUT_PAGE();
  EXPECT_EQ(txt(), "\f\n");
  EXPECT_EQ(html(), "<div class=\"saut\"></div>\n\n");
}

TEST_F(TextTest, Warnings) {
  init();
  UTL_02_ECRIRE_AVERTISSEMENT("Attention & prudence");
  EXPECT_EQ(txt(), "Attention & prudence\n");
  EXPECT_EQ(html(), "<p class='avert'>Attention &#38; prudence</p>\n");
  clear();
  // Unlike a plain paragraph, a warning keeps its p element and puts the link inside it, so the
  // class still applies.
  UTL_02_ECRIRE_AVERTISSEMENT("Voir", nullptr, nullptr, {.lien = "12"});
  EXPECT_EQ(html(), "<p class='avert'><a href='#12'>Voir</a></p><br>\n");
  clear();
  UTL_02_ECRIRE_AVERTISSEMENT("Voir", nullptr, nullptr, {.ancre = "w1", .lien = "12"});
  EXPECT_EQ(html(), "<p class='avert' id='w1'>Voir</p>\n");
}

TEST_F(TextTest, DispatchUsesTheGivenUnitsAndTheSwitches) {
  init();
  StringChannel other;
  // An HTML channel given, no text channel: the text form goes to unit 9.
  UTL_02_ECRIRE_TEXTE("x", nullptr, &other);
  EXPECT_EQ(txt(), "x\n");
  // The given channel replaces the default one, which must stay empty.
  EXPECT_EQ(html(), "");
  EXPECT_EQ(other.text(), "<p>x</p>\n");
  clear();
  init({.sortie_txt = false, .sortie_html = false});
  UTL_02_ECRIRE_TEXTE("x");
  UTL_02_ECRIRE_TITRE("x", 1);
  UTL_02_ECRIRE_NOTE("x");
  UTL_02_ECRIRE_SAUT_PAGE();
  EXPECT_EQ(txt(), "");
  EXPECT_EQ(html(), "");
  // Called directly, the HTML writer ignores the switches; the functions above are what test them.
  UTL_02_ECRIRE_TEXTE_HTML("x");
  EXPECT_EQ(html(), "<p>x</p>\n");
}

}  // namespace
}  // namespace kvo
