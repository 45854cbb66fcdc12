/*
 * Feeds short data texts to a fresh reader and checks how LEXEME cuts them into units, one unit a
 * call: it returns the kind, fills a buffer and sets the length. ReaderRun must be built first,
 * since its constructor resets the shared reader state and loads the text that the calls then move
 * through. The parameterised cases compare the units of single lines. The separate tests cover
 * what such a list can't show: error codes, end of file, padding, echo and warnings.
 */
#include "input/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_errors.h"
#include "input/reader_state.h"
#include "input/term_reading.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

using testing::ReaderRun;

struct Unite {
  int nature;
  std::string texte;
  bool operator==(const Unite&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Unite;
// without it a failed case prints raw bytes.
void PrintTo(const Unite& u, std::ostream* os) { *os << "(" << u.nature << ", \"" << u.texte << "\")"; }

// The units of one line of data, up to its line feed.
std::vector<Unite> unites(const std::string& ligne) {
  ReaderRun run(ligne + "\n");
  std::vector<Unite> out;
  char zone[AND_LG_CHAINE];
  // The bound ends the loop if no line feed unit comes; a case of more than 20 units would lose
  // the rest silently.
  for (int i = 0; i < 20; ++i) {
    int l = 0;
    const int nature = LEXEME(zone, AND_LG_CHAINE, l);
    const std::string texte(zone, static_cast<std::size_t>(l));
    // Both tests are needed: the end of file is also LEX_CONTROLE, but holds the character 3, and
    // must show up as an unexpected unit.
    if (nature == LEX_CONTROLE && texte == "\n") break;
    out.push_back({nature, texte});
  }
  return out;
}

struct CasLexer {
  std::string ligne;
  std::vector<Unite> attendu;
};

class LexerCases : public ::testing::TestWithParam<CasLexer> {};

TEST_P(LexerCases, CutsTheLineIntoUnits) {
  EXPECT_EQ(unites(GetParam().ligne), GetParam().attendu) << GetParam().ligne;
}

// Near pairs mark the rules: 12.D5 is one real, while 12D5, lacking the point, splits into 12 and
// D5; the sign in 1e-3 belongs to the number, the one in -5 is its own unit. AB\xE9 and CD are
// separate literals because the hex escape would take C and D as further digits. Case names end in
// the index: A__B gives A_B_1, and ** * * gives just 16.
INSTANTIATE_TEST_SUITE_P(
    Units, LexerCases,
    ::testing::Values(
        CasLexer{"A_B", {{LEX_NOM, "A_B"}}},
        CasLexer{"A__B", {{LEX_NOM_INCORRECT, "A_"}, {LEX_NOM, "B"}}},
        CasLexer{"_X", {{LEX_ERREUR_OU_SOULIGNE, "_"}, {LEX_NOM, "X"}}},
        // Words ending with an underscore are names of the data language.
        CasLexer{"FIN_", {{LEX_NOM, "FIN_"}}},
        CasLexer{"FIN_ FIN_MATE NON_;", {{LEX_NOM, "FIN_"}, {LEX_NOM, "FIN_MATE"}, {LEX_NOM, "NON_"}, {LEX_DELIMITEUR, ";"}}},
        CasLexer{"REC_(1)", {{LEX_NOM, "REC_"}, {LEX_DELIMITEUR, "("}, {LEX_ENTIER, "1"}, {LEX_DELIMITEUR, ")"}}},
        CasLexer{"A_'x'", {{LEX_NOM_INCORRECT, "A_"}, {LEX_CHAINE, "'x'"}}},
        CasLexer{"12E5 1e-3", {{LEX_REEL, "12E5"}, {LEX_REEL, "1e-3"}}},
        CasLexer{"12.D5 1.5d3", {{LEX_REEL_D, "12.D5"}, {LEX_REEL_D, "1.5d3"}}},
        CasLexer{"12D5", {{LEX_ENTIER_INCORRECT, "12"}, {LEX_NOM, "D5"}}},
        CasLexer{"12AB", {{LEX_ENTIER_INCORRECT, "12"}, {LEX_NOM, "AB"}}},
        CasLexer{"1.5E3+2", {{LEX_REEL, "1.5E3"}, {LEX_DELIMITEUR, "+"}, {LEX_ENTIER, "2"}}},
        CasLexer{"2.D3-1", {{LEX_REEL_D, "2.D3"}, {LEX_DELIMITEUR, "-"}, {LEX_ENTIER, "1"}}},
        CasLexer{".5 5. .", {{LEX_REEL, ".5"}, {LEX_REEL, "5."}, {LEX_DELIMITEUR, "."}}},
        CasLexer{".E5", {{LEX_REEL_INCORRECT, "."}, {LEX_NOM, "E5"}}},
        CasLexer{"5..3", {{LEX_REEL_INCORRECT, "5."}, {LEX_REEL, ".3"}}},
        CasLexer{"** * *", {{LEX_DELIMITEUR, "**"}, {LEX_DELIMITEUR, "*"}, {LEX_DELIMITEUR, "*"}}},
        CasLexer{"-5", {{LEX_DELIMITEUR, "-"}, {LEX_ENTIER, "5"}}},
        CasLexer{"'it''s'", {{LEX_CHAINE, "'it''s'"}}},
        CasLexer{"'abc'x", {{LEX_CHAINE_INCORRECTE, "'abc'"}, {LEX_NOM, "x"}}},
        CasLexer{"'abc',", {{LEX_CHAINE, "'abc'"}, {LEX_DELIMITEUR, ","}}},
        CasLexer{"\"a\"\"b\"", {{LEX_CHAINE, "\"a\"\"b\""}}},
        CasLexer{"A $ B", {{LEX_NOM, "A"}}},
        CasLexer{"'a$b'", {{LEX_CHAINE_INCORRECTE, "'a"}}},
        CasLexer{"A # B", {{LEX_NOM, "A"}}},
        // A carriage return ends the data line, as a line feed does.
        CasLexer{"A\tB\rC", {{LEX_NOM, "A"}, {LEX_NOM, "B"}}},
        // A byte of 128 or more outside a text: the whole word is the error
        // unit, so that the message names it; what ends the word follows.
        CasLexer{"AB\xE9" "CD", {{LEX_ERREUR_OU_SOULIGNE, "AB\xE9" "CD"}}},
        CasLexer{"\xC3\x89TAGE 3", {{LEX_ERREUR_OU_SOULIGNE, "\xC3\x89TAGE"}, {LEX_ENTIER, "3"}}},
        CasLexer{"12\xC2\x85.5E3,X", {{LEX_ERREUR_OU_SOULIGNE, "12\xC2\x85.5E3"}, {LEX_DELIMITEUR, ","}, {LEX_NOM, "X"}}},
        CasLexer{"A_\xFF(1)", {{LEX_ERREUR_OU_SOULIGNE, "A_\xFF"}, {LEX_DELIMITEUR, "("}, {LEX_ENTIER, "1"}, {LEX_DELIMITEUR, ")"}}}),
    [](const ::testing::TestParamInfo<CasLexer>& info) { return testing::nom_de_cas(info.param.ligne, info.index); });

TEST(Lexer, StringReachingTheLineEndIsIncorrectAndTheLineFeedFollows) {
  ReaderRun run("'abc\n");
  char zone[AND_LG_CHAINE];
  int l = 0;
  EXPECT_EQ(LEXEME(zone, AND_LG_CHAINE, l), LEX_CHAINE_INCORRECTE);
  // The line is blank-padded to its 200 data columns, all inside the string.
  EXPECT_EQ(l, 200);
  // The other 196 of the 200 characters are padding.
  EXPECT_EQ(std::string(zone, 4), "'abc");
  EXPECT_EQ(LEXEME(zone, AND_LG_CHAINE, l), LEX_CONTROLE);
  EXPECT_EQ(zone[0], '\n');
}

TEST(Lexer, ByteOf128OrMoreIsAnErrorOfCode2AndTheUnitGoesOn) {
  ReaderRun run("'\xC3\xA9t\xC3\xA9'\n");
  char zone[AND_LG_CHAINE];
  int l = 0;
  EXPECT_EQ(LEXEME(zone, AND_LG_CHAINE, l), LEX_ERREUR_OU_SOULIGNE);
  // A lone underscore and a unit too long return the same kind, so the code tells them apart: 2
  // here, 1 for the overlong string below.
  EXPECT_EQ(LEX_ERCODE(), 2);
  // The whole text up to its closing quote is the error unit.
  EXPECT_EQ(std::string(zone, l), "'\xC3\xA9t\xC3\xA9'");
}

TEST(Lexer, EndOfFileIsTheControlUnit3AtEveryCall) {
  ReaderRun run("A");
  char zone[AND_LG_CHAINE];
  int l = 0;
  EXPECT_EQ(LEXEME(zone, AND_LG_CHAINE, l), LEX_NOM);
  // The text has no line feed of its own, yet its last line is closed with one before the end of
  // file.
  EXPECT_EQ(LEXEME(zone, AND_LG_CHAINE, l), LEX_CONTROLE);
  EXPECT_EQ(zone[0], '\n');
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(LEXEME(zone, AND_LG_CHAINE, l), LEX_CONTROLE);
    ASSERT_EQ(l, 1);
    EXPECT_EQ(zone[0], 3);
  }
}

TEST(Lexer, EchoesEachLineAs199ColumnsAndIgnoresColumnsPast200WithAWarning) {
  // Of 201 characters the name keeps 200, the warning shows the B, and the echo stops one column
  // earlier, at 199.
  const std::string longue = std::string(200, 'A') + "B";
  ReaderRun run(longue + "\n");
  char zone[AND_LG_CHAINE];
  int l = 0;
  EXPECT_EQ(LEXEME(zone, AND_LG_CHAINE, l), LEX_NOM);
  EXPECT_EQ(l, 200);
  const std::string avertissement =
      " ATTENTION - ligne 1 : caracteres au-dela de la colonne 200 ignores : B\n";
  EXPECT_EQ(run.console(), std::string(199, 'A') + "\n" + avertissement);
  EXPECT_EQ(run.error_file(), avertissement);
  // The note lacks the leading blank and the line feed of the printed line, hence start 1 and
  // length less 2.
  EXPECT_EQ(take_note_warnings(),
            std::vector<std::string>{avertissement.substr(1, avertissement.size() - 2)});
}

// What lies past column 200 is shown from its first visible character, 20
// characters at most; blanks or a comment begun within the 200 columns say
// nothing.
TEST(Lexer, WarningForColumnsPast200) {
  struct Cas {
    std::string ligne;
    std::string extrait;  // empty: no warning
  };
  const std::string pleine(200, 'A');
  // Exactly 200 columns, so that what a case appends starts at column 201.
  const std::string blancs = "A" + std::string(199, ' ');
  // In the NUME case the first 20 characters end with the blank after Z, which is dropped, leaving
  // 19.
  const std::vector<Cas> cas = {
      {pleine, ""},
      {pleine + "   \t  ", ""},
      {blancs + "    TITR 'second'", "TITR 'second'"},
      {blancs + "NUME 4 Y 0.123456 Z 0.654321", "NUME 4 Y 0.123456 Z"},
      {blancs + "ab   cd" + std::string(30, ' '), "ab   cd"},
      {"A $ commentaire" + std::string(190, ' ') + "suite du commentaire", ""},
      {"A # note" + std::string(195, ' ') + "suite", ""},
      {std::string(200, ' ') + "\x1b[31m", "[31m"},  // a control character is a blank
  };
  for (const Cas& c : cas) {
    ReaderRun run("X\n" + c.ligne + "\n");
    char zone[AND_LG_CHAINE];
    int l = 0;
    // Reads to the end of file before the warnings are taken. A line feed is LEX_CONTROLE too, so
    // zone[0] is also tested, after LEXEME has filled it.
    for (int unites = 0;
         unites < 20 && (LEXEME(zone, AND_LG_CHAINE, l) != LEX_CONTROLE || zone[0] != 3);
         ++unites) {
    }
    const std::vector<std::string> avertissements = take_note_warnings();
    if (c.extrait.empty()) {
      EXPECT_TRUE(avertissements.empty()) << c.ligne;
      EXPECT_EQ(run.error_file(), "") << c.ligne;
      continue;
    }
    const std::string attendu =
        "ATTENTION - ligne 2 : caracteres au-dela de la colonne 200 ignores : " + c.extrait;
    EXPECT_EQ(avertissements, std::vector<std::string>{attendu}) << c.ligne;
    EXPECT_EQ(run.error_file(), " " + attendu + "\n") << c.ligne;
  }
}

// The console stays UTF-8: a byte of 128 or more that does not belong to a
// UTF-8 character is echoed as U+FFFD; a UTF-8 accent of a comment is kept.
TEST(Lexer, EchoOfBytesOf128OrMoreStaysUtf8) {
  struct Cas {
    std::string ligne;
    std::string echo;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  // Replacement goes byte by byte: ED A0 80 would encode a surrogate, which UTF-8 forbids, and
  // gives three U+FFFD.
  for (const Cas& c : {Cas{"TITR 'Essai \xE9t\xE9'", "TITR 'Essai " + fffd + "t" + fffd + "'"},
                       Cas{"A $ b\xC3\xA9ton", "A $ b\xC3\xA9ton"},
                       Cas{"A \xC3", "A " + fffd},
                       Cas{"A \xED\xA0\x80", "A " + fffd + fffd + fffd},
                       Cas{"A \xF0\x9F\x98\x80", "A \xF0\x9F\x98\x80"}}) {
    ReaderRun run(c.ligne + "\n");
    char zone[AND_LG_CHAINE];
    int l = 0;
    LEXEME(zone, AND_LG_CHAINE, l);
    // Columns count data bytes, not echoed ones: a 3-byte line gets 196 blanks, although its
    // U+FFFD takes 3 bytes itself. A case over 199 bytes would make the unsigned subtraction wrap
    // around.
    const std::string attendu = c.echo + std::string(199 - c.ligne.size(), ' ') + "\n";
    EXPECT_EQ(run.console(), attendu) << c.ligne;
  }
  // A character cut at the last echoed column.
  ReaderRun run(std::string(198, 'A') + "\xC3\xA9\n");
  char zone[AND_LG_CHAINE];
  int l = 0;
  LEXEME(zone, AND_LG_CHAINE, l);
  // C3 falls in column 199, the last one echoed, and A9 in column 200, so the first byte stands
  // alone.
  EXPECT_EQ(run.console(), std::string(198, 'A') + fffd + "\n");
}

TEST(Lexer, BlankLineGivesOnlyTheLineFeed) {
  ReaderRun run("   $ comment\nX\n");
  char zone[AND_LG_CHAINE];
  int l = 0;
  EXPECT_EQ(LEXEME(zone, AND_LG_CHAINE, l), LEX_CONTROLE);
  EXPECT_EQ(zone[0], '\n');
  EXPECT_EQ(LEXEME(zone, AND_LG_CHAINE, l), LEX_NOM);
}

TEST(Lexer, UnitTooLongWhenAStringRunsOverLines) {
  ReaderRun run("'" + std::string(150, 'a') + "\n" + std::string(150, 'b') + "'\n");
  // Set after ReaderRun, whose constructor applies the run's settings, and before the first LEXEME
  // call.
  reader().s.LEX_OPTION_LECTURE = false;
  char zone[AND_LG_CHAINE];
  int l = 0;
  EXPECT_EQ(LEXEME(zone, AND_LG_CHAINE, l), LEX_ERREUR_OU_SOULIGNE);
  EXPECT_EQ(LEX_ERCODE(), 1);
  // The length reported is the capacity passed in: the unit is cut there.
  EXPECT_EQ(l, AND_LG_CHAINE);
}

}  // namespace
}  // namespace kvo
