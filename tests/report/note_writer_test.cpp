/*
 * Covers the note writer's state, reached through note_writer() and shared by the calls, and the
 * helpers that escape, cut and wrap its text. Cases on the WriterTest fixture run the writer and
 * read back its state or what it wrote through txt() and html(). The plain cases that change the
 * state reset it at both ends, so nothing leaks into the next test. The helper cases touch no
 * state and compare a returned string with its expected value.
 */
#include "report/note_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/text.h"
#include "note_fixture.h"
#include "report/note_text.h"

namespace kvo {
namespace {

using WriterTest = testing::NoteTest;

// Fields are given other values first, so the checks prove that initialising rewrites the bullet
// settings and leaves the title count and the folder alone.
TEST_F(WriterTest, InitialisationWithoutArguments) {
  NoteWriterState& s = note_writer();
  UTL_02_DEFINIR_CHEMIN_FICHIER("sortie/");
  s.UTL_01_SOMMAIRE.NB_TITRE_SOMMAIRE = 7;
  s.GLB_Tiret = "* ";
  s.GLB_Espace_Puce = 4;
  UTL_02_INITIALISER();
  EXPECT_EQ(s.UTL_02_UNITE_TXT, 0);
  EXPECT_EQ(s.UTL_02_UNITE_HTML, 0);
  EXPECT_TRUE(s.UTL_02_SORTIE_TXT);
  EXPECT_TRUE(s.UTL_02_SORTIE_HTML);
  EXPECT_EQ(s.UTL_02_INDENTATION, 3);
  EXPECT_EQ(s.UTL_02_CODE_LOGICIEL, 0);
  EXPECT_EQ(s.UTL_02_LARGEUR_LIGNE, 300);
  EXPECT_FALSE(s.UTL_02_SOMMAIRE_ACTIF);
  EXPECT_FALSE(s.UTL_02_NUMEROTATION_TITRES);
  EXPECT_EQ(s.UTL_02_NIVEAU_MAX_SOMMAIRE, 5);
  EXPECT_EQ(s.UTL_02_LANGUE, "fr");
  EXPECT_EQ(s.GLB_Tiret, "  ");
  EXPECT_EQ(s.GLB_Espace_Puce, 0);
  // Neither the summary store nor the folders are touched.
  EXPECT_EQ(s.UTL_01_SOMMAIRE.NB_TITRE_SOMMAIRE, 7);
  // The folder is held padded with blanks to a fixed length, hence the trim before comparing.
  EXPECT_EQ(text::trim_right(s.UTL_02_CHEMIN_FICHIER), "sortie/");
}

TEST_F(WriterTest, InitialisationWithTheRunSettings) {
  init_run();
  const NoteWriterState& s = note_writer();
  EXPECT_EQ(s.UTL_02_UNITE_TXT, 9);
  EXPECT_EQ(s.UTL_02_UNITE_HTML, 10);
  EXPECT_TRUE(s.UTL_02_SOMMAIRE_ACTIF);
  EXPECT_EQ(s.UTL_02_NIVEAU_MAX_SOMMAIRE, 10);
  EXPECT_EQ(s.UTL_02_CODE_LOGICIEL, 5);
  // Both start at values the call must overwrite, so an output left unwritten would fail the
  // checks.
  std::int32_t nb = -1;
  bool premier = false;
  UTL_01_GET_SOMMAIRE(s.UTL_01_SOMMAIRE, &nb, nullptr, nullptr, nullptr, &premier);
  EXPECT_EQ(nb, 1);
  EXPECT_TRUE(premier);
  // Numbered titles alone make the summary active.
  UTL_02_INITIALISER({.numerotation_titres = true, .sommaire_statique = false, .sommaire_dynamique = false});
  EXPECT_TRUE(note_writer().UTL_02_SOMMAIRE_ACTIF);
  // Only "en" selects English; the first two characters are kept.
  UTL_02_INITIALISER({.langue = "english"});
  EXPECT_EQ(note_writer().UTL_02_LANGUE, "en");
  UTL_02_INITIALISER({.langue = "EN"});
  EXPECT_EQ(note_writer().UTL_02_LANGUE, "EN");
}

TEST_F(WriterTest, SwitchesOffSilenceEveryPublicOperation) {
  init({.sortie_txt = false, .sortie_html = false});
  UTL_02_ECRIRE_TITRE("T", 1);
  UTL_02_ECRIRE_TEXTE("x");
  UTL_02_ECRIRE_LIEN_HYPERTEXTE("a", "b");
  EXPECT_EQ(txt(), "");
  EXPECT_EQ(html(), "");
  // The HTML forms called directly still write.
  UTL_02_ECRIRE_PASSAGE_LIGNE_HTML();
  UTL_02_ECRIRE_SAUT_PAGE_HTML();
  UTL_02_ECRIRE_CLEANER_HTML();
  // The blank line after the page break belongs to the output, and the order is that of the three
  // calls.
  EXPECT_EQ(html(), "<br>\n<div class=\"saut\"></div>\n\n<div class=\"cleaner\">&nbsp;</div>\n");
}

// Names are ten characters wide, "KVO" being followed by seven blanks. The codes tried outside 0
// to 6 give the name of code 0.
TEST(NoteWriter, SoftwareNames) {
  EXPECT_EQ(NOM_LOGICIEL(5), "KVO       ");
  EXPECT_EQ(NOM_LOGICIEL(7), NOM_LOGICIEL(0));
  EXPECT_EQ(NOM_LOGICIEL(-1), NOM_LOGICIEL(0));
  for (int code = 0; code <= 6; ++code) {
    EXPECT_EQ(text::length(NOM_LOGICIEL(code)), 10u);
    EXPECT_FALSE(text::trim_right(NOM_LOGICIEL(code)).empty());
  }
}

TEST(NoteWriter, FoldersKeepTheirFirst512Characters) {
  reset_note_writer();
  UTL_02_DEFINIR_CHEMIN_FICHIER(std::string(600, 'd'));
  EXPECT_EQ(note_writer().UTL_02_CHEMIN_FICHIER, std::string(512, 'd'));
  UTL_02_DEFINIR_CHEMIN_EXE("exe/   ");
  // Blanks given at the end make no difference: the value equals "exe/" padded to 512.
  EXPECT_EQ(note_writer().UTL_02_CHEMIN_EXE, text::fixed("exe/", 512));
  reset_note_writer();
}

TEST(NoteWriter, OpeningTheNotes) {
  reset_note_writer();
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/kvo_open_XXXXXX";
  const std::filesystem::path dir(mkdtemp(pattern));
  UTL_02_INITIALISER({.unite_txt = 9, .unite_html = 10});
  std::int32_t iostat = -5;
  // No HTML name: status 1 after the text note was opened.
  UTL_02_OUVRIR_FICHIER((dir / "n.txt").string(), std::nullopt, "REPLACE", iostat);
  EXPECT_EQ(iostat, 1);
  EXPECT_TRUE(units().is_open(9));
  // Unit 9 is still open from the call before, and opening it again must succeed.
  UTL_02_OUVRIR_FICHIER((dir / "n.txt").string(), (dir / "n.html").string(), "REPLACE", iostat);
  EXPECT_EQ(iostat, 0);
  EXPECT_TRUE(units().is_open(10));
  UTL_02_FERMER_FICHIER();
  EXPECT_FALSE(units().is_open(9));
  EXPECT_FALSE(units().is_open(10));
  // "OLD" asks for files that already exist, and neither of these does.
  UTL_02_OUVRIR_FICHIER((dir / "absent.txt").string(), (dir / "absent.html").string(), "OLD", iostat);
  EXPECT_EQ(iostat, 1);
  // Both outputs off: nothing opened, the status as the caller had it.
  UTL_02_INITIALISER({.unite_txt = 9, .unite_html = 10, .sortie_txt = false, .sortie_html = false});
  iostat = 42;
  UTL_02_OUVRIR_FICHIER((dir / "n.txt").string(), std::nullopt, "REPLACE", iostat);
  EXPECT_EQ(iostat, 42);
  // Only EXPECT is used above, which carries on after a failure, so this clean-up still runs; a
  // failing ASSERT would return before it.
  units().reset();
  std::filesystem::remove_all(dir);
  reset_note_writer();
}

TEST(NoteWriter, HelperTexts) {
  // Markup characters stay, and other characters become decimal entities: é is U+00E9, so 233.
  EXPECT_EQ(note::ascii("a<b> é ’"), "a<b> &#233; &#8217;");
  EXPECT_EQ(note::attribut("l'a & b"), "l&#39;a &#38; b");
  // The entity fills characters 3 to 8. A cut at 5 would split it, so it goes whole and blanks
  // make up the width; a cut at 8 keeps it. Text already shorter than the width is not padded.
  EXPECT_EQ(note::couper_sans_entite("ab&#233;cd", 5), "ab   ");
  EXPECT_EQ(note::couper_sans_entite("ab&#233;cd", 8), "ab&#233;");
  EXPECT_EQ(note::couper_sans_entite("abc", 8), "abc");
  EXPECT_EQ(note::couper_en_lignes("", 5), std::vector<std::string>{""});
  // The first five characters are "aa bb", whose last blank is the third, so the line ends at
  // "aa"; the remaining "bb cc" is exactly five long and stays whole.
  EXPECT_EQ(note::couper_en_lignes("aa bb cc", 5), (std::vector<std::string>{"aa", "bb cc"}));
  // A window of no width still moves on.
  EXPECT_EQ(note::couper_en_lignes("ab", 0), (std::vector<std::string>{"a", "b"}));
  // Characters, not bytes.
  EXPECT_EQ(note::couper_en_lignes("éé éé", 3), (std::vector<std::string>{"éé", "éé"}));
}

// A link target made a URL: what a URL cannot hold is percent-encoded, the
// rest, the path and anchor separators included, kept.
TEST(NoteWriter, LinkTargetsBecomeValidUrls) {
  struct Cas {
    const char* cible;
    const char* url;
  };
  // A percent sign followed by two hexadecimal digits is taken as already encoded and kept, while
  // the one in "100%.svg" becomes %25. The accented letter is two UTF-8 bytes and so gives two
  // escapes. The ampersand becomes an HTML entity, not a percent escape.
  const Cas cas[] = {
      {"Svg_cas/IPE14_Tau Maximal_D.svg", "Svg_cas/IPE14_Tau%20Maximal_D.svg"},
      {"Svg_cas/POUTRE1.svg", "Svg_cas/POUTRE1.svg"},
      {"fichier.html#12", "fichier.html#12"},
      {"Svg_b\xc3\xa9ton/S.svg", "Svg_b%C3%A9ton/S.svg"},
      {"l'a\"b<c>", "l%27a%22b%3Cc%3E"},
      {"100%.svg", "100%25.svg"},
      {"a%20b", "a%20b"},
      {"a&b", "a&#38;b"},
      {"", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(note::url(c.cible), c.url) << c.cible;
}

// The verdict marks of escaped text each stand in a span of the class of
// their verdict; any other text is kept as it is.
TEST(NoteWriter, VerdictMarksCarryTheirClass) {
  EXPECT_EQ(note::marques_verdict("Calcul &#9989;"), "Calcul <span class=\"marque_justifiee\">&#9989;</span>");
  EXPECT_EQ(note::marques_verdict("&#10060;x&#9989;"),
            "<span class=\"marque_non_justifiee\">&#10060;</span>x<span class=\"marque_justifiee\">&#9989;</span>");
  // An escaped ampersand followed by "#9989;" is text that only looks like a mark once displayed,
  // so it gets no span.
  EXPECT_EQ(note::marques_verdict("&#38;#9989; &#233;"), "&#38;#9989; &#233;");
  EXPECT_EQ(note::marques_verdict(""), "");
}

}  // namespace
}  // namespace kvo
