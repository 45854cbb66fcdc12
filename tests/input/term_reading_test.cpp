/*
 * Runs short data texts through the term reader and checks the terms delivered, the reports
 * written and where reading resumes after a fault. A test builds a ReaderRun over its text, draws
 * terms with lire() or textes(), or makes a typed read, then compares types and values with what
 * is expected. Console and error file fill as reading goes on, so they are looked at after the
 * reads that write to them. Three parameterised suites hold the tables of valid data, functions
 * and faults; the single tests after them cover number limits, echoes, the end of the data,
 * push-back and global variables. The reader is reached through reader() rather than held by the
 * run, which is why one test checks that a second run starts without the variables of the first.
 */
#include "input/term_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stop.h"
#include "input/typed_reads.h"
#include "input/unkinded_reads.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

using testing::lignes;
using testing::ReaderRun;
using testing::sans_blancs_finaux;
using Textes = std::vector<std::string>;

// A data text, line ends included, and the texts of the terms it must deliver, in order. Real
// values are compared as printed, so 3.5 written in the data and 3.5000 computed are different
// expectations.
struct CasDonnees {
  std::string donnees;
  Textes attendu;
};

class DataLanguage : public ::testing::TestWithParam<CasDonnees> {};

// The whole list is compared, so a term too many fails as surely as a wrong one. The console goes
// into the failure text because a refused term explains itself there.
TEST_P(DataLanguage, DeliversTheTermsTheDataStandFor) {
  ReaderRun run(GetParam().donnees);
  EXPECT_EQ(run.textes(), GetParam().attendu) << GetParam().donnees << "\n" << run.console();
}

INSTANTIATE_TEST_SUITE_P(
    Terms, DataLanguage,
    ::testing::Values(
        CasDonnees{"sect 'l''eau'\n", {"SECT", "l'eau"}},
        CasDonnees{"X ; Y\n\n$ comment\nFIN_\n", {"X", "Y", "FIN_"}},
        CasDonnees{"(2+3*4)\n", {"14"}},
        CasDonnees{"(-2**2)\n", {"-4"}},
        CasDonnees{"(7/2) (7/2.0)\n", {"3", "3.5000"}},
        CasDonnees{"(2**(-1))\n", {"0"}},
        CasDonnees{"('A'+12)\n", {"A12"}},
        CasDonnees{"('A'+'B')\n", {"AB"}},
        CasDonnees{"(1,2,3)\n", {"1", "2", "3"}},
        CasDonnees{"((1,2),3)\n", {"1", "2", "3"}},
        CasDonnees{"<X = 3>\n(X*2) X\n", {"6", "X"}},
        CasDonnees{"<x = 2.5> <X = 4>\n(X)\n", {"4"}},
        CasDonnees{"(MAX(1, 2.5)) (ABS(-3)) (ENT(2.7)) (DBLE(2))\n", {"2.5000", "3", "2", "0.20000000000000D+01"}},
        CasDonnees{"0 A 9 INC 2\n", {"0", "2", "4", "6", "8", "9"}},
        CasDonnees{"0 A 10 INC 2\n", {"0", "2", "4", "6", "8", "10"}},
        CasDonnees{"0 A 10 DIV 3\n", {"0", "3", "6", "10"}},
        CasDonnees{"0.0 A 1.0 DIV 4\n", {"0.000", "0.25000", "0.5000", "0.75000", "1.0"}},
        CasDonnees{"5 REP 1 INC 2\n", {"5", "7"}},
        CasDonnees{"0 REP 3 INC 1\n", {"0", "1", "2", "3"}},
        CasDonnees{"3 * 1.5\n", {"1.5", "1.5", "1.5"}},
        CasDonnees{"1 A 4 4 A 1\n", {"1", "2", "3", "4", "4", "3", "2", "1"}},
        CasDonnees{"1.0 A 3.5 1.0 A 1.5\n", {"1.000", "2.000", "3.000", "3.5", "1.5000"}},
        CasDonnees{"2 5 -5\n", {"2", "5", "-5"}},
        CasDonnees{", :\n", {",", ":"}},
        CasDonnees{"<<< B (I) (J) > I = 1 A 3 > J = 10 20 >\n",
                   {"B", "1", "10", "B", "2", "10", "B", "3", "10", "B", "1", "20", "B", "2", "20", "B", "3", "20"}},
        CasDonnees{"<< 'P'  ('N'+I) > I = 1 2 >\n", {"P", "N1", "P", "N2"}}),
    testing::NommerParDonnees());

// The functions of the language on double-precision arguments, against
// their closed-form values. The clothoid point lies at arc length 1 from the
// inflection point of the clothoid of parameter 10 (start radius 1e9, so its
// start is the inflection point): x = l - l^5 / (40 a^4) + l^9 / (3456 a^8),
// y = l^3 / (6 a^2) - l^7 / (336 a^6).
struct CasFonction {
  // Written without its line end, which the test adds.
  std::string donnees;
  double valeur;
};

class DataLanguageFunctions : public ::testing::TestWithParam<CasFonction> {};

// The value is taken through the typed double-precision read, so both the function and the
// delivery of its result as a double are under test.
TEST_P(DataLanguageFunctions, GiveTheirValue) {
  ReaderRun run(GetParam().donnees + "\n");
  double v = 0.0;
  bool erreur = false;
  AND_LIRE_REEL_D(v, erreur);
  EXPECT_FALSE(erreur) << run.console();
  // Single precision would be off by up to about 1.5e-8 near 0.48, so this bound fails if an
  // argument or a result passes through a float on the way.
  EXPECT_NEAR(v, GetParam().valeur, 1e-12) << GetParam().donnees;
}

// The bound of 1e-12 makes the short series terms count: for XCLOT the third term, 1/3456e8, is
// about 2.9e-12, and for YCLOT the second, 1/336e6, is about 3.0e-9. Dropping either from the
// expected value would fail the row.
INSTANTIATE_TEST_SUITE_P(
    Functions, DataLanguageFunctions,
    ::testing::Values(CasFonction{"(SIN(0.5D0))", 0.479425538604203}, CasFonction{"(COS(0.5D0))", 0.8775825618903728},
                      CasFonction{"(TAN(0.5D0))", 0.5463024898437905}, CasFonction{"(ASIN(0.5D0))", 0.5235987755982988},
                      CasFonction{"(ACOS(0.5D0))", 1.0471975511965976}, CasFonction{"(ATAN(1.0D0))", 0.7853981633974483},
                      CasFonction{"(LOG(1.0D0))", 0.0}, CasFonction{"(EXP(1.0D0))", 2.718281828459045},
                      CasFonction{"(ABS(-2.5D0))", 2.5}, CasFonction{"(DBLE(2))", 2.0},
                      CasFonction{"(MAX(1.5D0, 2.5D0))", 2.5}, CasFonction{"(MIN(1.5D0, 2.5D0))", 1.5},
                      CasFonction{"(XCLOT(10.0D0, 1.0D9, 1.0D0))", 1.0 - 1.0 / 400000.0 + 1.0 / 3456.0e8},
                      CasFonction{"(YCLOT(10.0D0, 1.0D9, 1.0D0))", 1.0 / 600.0 - 1.0 / 336.0e6}),
    testing::NommerParDonnees());

// The data-language errors: the message of the error term, as written
// behind " MESSAGE> ".
struct CasErreur {
  std::string donnees;
  // Matched from its first character, right behind the prefix, but not to its end: a row may stop
  // in mid-word, as those ending in "OU VAL" do.
  std::string message;
};

class DataLanguageErrors : public ::testing::TestWithParam<CasErreur> {};

// SUITE stands alone on the line after the fault. Getting it from the very next read proves that
// what was left of the faulty line was dropped and that nothing of the next line was lost.
TEST_P(DataLanguageErrors, ReportTheirMessageAndRecoverOnTheNextLine) {
  ReaderRun run(GetParam().donnees + "\nSUITE\n");
  const testing::TermeLu t = run.lire();
  EXPECT_TRUE(t.erreur) << GetParam().donnees;
  EXPECT_NE(run.console().find(" MESSAGE> " + GetParam().message), std::string::npos)
      << GetParam().donnees << "\n" << run.console();
  EXPECT_EQ(run.lire().texte, "SUITE");
}

// Several rows sit just past a limit whose last good value is read elsewhere here: 1E26 against
// 1E25, 1.D287 against 1.D286, 101 open parentheses against 100. The list holding 'S' appears
// twice because one fault writes two messages, one per row. In the row of 25 refused bytes, a byte
// becomes a three-byte U+FFFD, and only 13 are quoted: 13 x 3 bytes plus the 41 of the text behind
// them make 80, where a fourteenth would make 83.
INSTANTIATE_TEST_SUITE_P(
    Errors, DataLanguageErrors,
    ::testing::Values(
        CasErreur{"(2**3**2)", " SYNTAXE EXPRESSION INCORRECTE : ERREUR PRECEDENCE"},
        CasErreur{"(2*-3)", " SYNTAXE EXPRESSION INCORRECTE : ERREUR PRECEDENCE"},
        CasErreur{"( )", " SYNTAXE EXPRESSION INCORRECTE : ERREUR PRECEDENCE"},
        CasErreur{"(12+'A')", " OPERANDES DE CONCATENATION INCORRECTS DANS EXPRESSION"},
        CasErreur{"(Y)", "Y                : VARIABLE INCORRECTE DANS EXPRESSION"},
        CasErreur{"(FOO(1))", " FONCTION FOO              NON DEFINIE"},
        CasErreur{"(SIN(1))", " ARGUMENT(S) DE SIN              INCORRECT(S) (TYPE ,NOMBRE OU VAL"},
        CasErreur{"(2147483647+1)", " ERREUR TRAITEMENT EXPRESSION : DEPASSEMENT CAPACITE ENTIER"},
        CasErreur{"(1/0)", " ERREUR TRAITEMENT EXPRESSION : DIVISION PAR ZERO"},
        CasErreur{"(1.0/0.0)", " ERREUR TRAITEMENT EXPRESSION : DIVISION PAR ZERO"},
        CasErreur{"(1.0E25*1.0E25)", " ERREUR TRAITEMENT EXPRESSION : RESULTAT NUMERIQUE INCORRECT"},
        CasErreur{"(LOG(-1.0))", " ARGUMENT(S) DE LOG              INCORRECT(S) (TYPE ,NOMBRE OU VAL"},
        CasErreur{"(ENT(1.0D20))", " ARGUMENT(S) DE ENT              INCORRECT(S) (TYPE ,NOMBRE OU VAL"},
        CasErreur{"(TAN(1.5707963267949D0))", " ARGUMENT(S) DE TAN              INCORRECT(S) (TYPE ,NOMBRE OU VAL"},
        CasErreur{"(ASIN(1.5D0))", " ARGUMENT(S) DE ASIN             INCORRECT(S) (TYPE ,NOMBRE OU VAL"},
        CasErreur{"(XCLOT(0.0D0, 1.0D0, 1.0D0))", " ARGUMENT(S) DE XCLOT            INCORRECT(S) (TYPE ,NOMBRE OU VAL"},
        CasErreur{"(MAX(1.0D0))", " ARGUMENT(S) DE MAX              INCORRECT(S) (TYPE ,NOMBRE OU VAL"},
        CasErreur{"(CPTR(1))", " ARGUMENT(S) DE CPTR             INCORRECT(S) (TYPE ,NOMBRE OU VAL"},
        CasErreur{"1 A 2.0", " EXTREMITES INTERVALLE INCREMENTATION INCORRECTES"},
        CasErreur{"0 A 1 INC 2", " PARAMETRES INCREMENTATION INCORRECTS"},
        CasErreur{"0 A 10 INC -2", " PARAMETRES INCREMENTATION INCORRECTS"},
        CasErreur{"2.0 * 5", " PARAMETRES REPETITEUR INCORRECTS"},
        CasErreur{"100001 * 0", " PARAMETRES REPETITEUR INCORRECTS"},
        CasErreur{"1 REP 2147483647 INC 1", " PARAMETRES INCREMENTATION INCORRECTS"},
        CasErreur{"A 3", " ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR"},
        CasErreur{"1 REP 3", " ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR"},
        CasErreur{"1 A (1,2)", " ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR"},
        CasErreur{"- (1)", " OPERATEUR UNAIRE SUIVI D UN OPERANDE NON NUMERIQUE"},
        CasErreur{"<X = 1 A 3>", " ERREUR SYNTAXIQUE DANS AFFECTATION"},
        CasErreur{"<X 3>", " ERREUR SYNTAXIQUE DANS AFFECTATION"},
        CasErreur{"<X = 'S'>", " ERREUR AFFECTATION : TERME AFFECTE NON NUMERIQUE"},
        CasErreur{"<ABCDEFGHIJKLMNOPQ = 1>", " ERREUR AFFECTATION : LONGUEUR DE VARIABLE INCORRECTE"},
        CasErreur{"<<<<<<<<<<< B > I = 1 >", " LISTE_DIRIGEE : NOMBRE MAXI NIVEAUX DEPASSE"},
        CasErreur{"< 5 >", " LISTE DIRIGEE : DERNIER TERME LU INCORRECT"},
        CasErreur{"<< B > I = >", " LISTE DIRIGEE : DERNIER TERME LU INCORRECT"},
        CasErreur{"<< B > I = 1 'S' >", " TERME INCORRECT DANS LISTE NUMERIQUE"},
        CasErreur{"<< B > I = 1 'S' >", " ERREUR DURANT EVALUATION LISTE DIRIGEE - NIVEAU :     2"},
        CasErreur{"A__B", "A_ : TERME INCORRECT OU AMBIGU"},
        CasErreur{"12D5", "12 : TERME INCORRECT OU AMBIGU"},
        CasErreur{"'abc'x", "'abc' : TERME INCORRECT OU AMBIGU"},
        CasErreur{"2147483648", "2147483648 : NUMERIQUE INCORRECT (LONGUEUR OU VALEUR EXCESSIVE)"},
        CasErreur{"-2147483648", " OPERATEUR UNAIRE SUIVI D UN OPERANDE NON NUMERIQUE"},
        CasErreur{"1E26", "1E26 : NUMERIQUE INCORRECT (LONGUEUR OU VALEUR EXCESSIVE)"},
        CasErreur{"1.0000000000000000", "1.0000000000000000 : NUMERIQUE INCORRECT (LONGUEUR OU VALEUR EXC"},
        CasErreur{"1.D287", "1.D287 : NUMERIQUE INCORRECT (LONGUEUR OU VALEUR EXCESSIVE)"},
        CasErreur{"-1E38", "1E38 : NUMERIQUE INCORRECT (LONGUEUR OU VALEUR EXCESSIVE)"},
        CasErreur{"+1E38", "1E38 : NUMERIQUE INCORRECT (LONGUEUR OU VALEUR EXCESSIVE)"},
        CasErreur{"-1.D287", "1.D287 : NUMERIQUE INCORRECT (LONGUEUR OU VALEUR EXCESSIVE)"},
        // The word with a byte the language refuses, quoted whole; a byte
        // that begins no UTF-8 character, a C1 control or a non-character as
        // U+FFFD; 20 characters at most, within the message's 80 bytes.
        CasErreur{"A\xC3\xA9", "A\xC3\xA9 : TERME TROP LONG OU CARACTERE INCORRECT"},
        CasErreur{"\xC3\x89TAGE", "\xC3\x89TAGE : TERME TROP LONG OU CARACTERE INCORRECT"},
        CasErreur{"B\xE9TON", "B\xEF\xBF\xBDTON : TERME TROP LONG OU CARACTERE INCORRECT"},
        CasErreur{"X\xC2\x85Y\xEF\xBF\xBE", "X\xEF\xBF\xBDY\xEF\xBF\xBD : TERME TROP LONG OU CARACTERE INCORRECT"},
        CasErreur{"ABCDEFGHIJKLMNOPQRS\xC3\xA9XYZ", "ABCDEFGHIJKLMNOPQRS\xC3\xA9 : TERME TROP LONG OU CARACTERE INCORRECT"},
        CasErreur{std::string(25, '\xE9'), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                          "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD : TERME TROP LONG"},
        CasErreur{std::string(101, '(') + "1", " ERREUR TRAITEMENT EXPRESSION : DEPASSEMENT CAPACITE OPERATEURS"}),
    testing::NommerParDonnees());

// A real that cannot be decoded after a sign is reported by its own message
// alone, as without the sign: the sign is not blamed.
TEST(TermReading, SignedRealOutOfRangeNamesTheNumberOnly) {
  // A new run for each number keeps the reports apart, so the absence of the sign's message is
  // judged on that number alone.
  for (const char* donnees : {"-1E38", "+1E38", "-1.D287"}) {
    ReaderRun run(std::string(donnees) + "\nSUITE\n");
    EXPECT_TRUE(run.lire().erreur) << donnees;
    EXPECT_EQ(run.console().find("OPERATEUR UNAIRE"), std::string::npos) << donnees << "\n" << run.console();
    EXPECT_EQ(run.lire().texte, "SUITE");
  }
}

// The operator stack holds 100 operators: 100 nested parentheses, written
// over two lines, are evaluated.
TEST(TermReading, HundredNestedParenthesesFitTheOperatorStack) {
  // The expression goes on past the line end, so an open parenthesis keeps the reader from
  // treating the end of the line as the end of the term. The other side of this limit, 101, is a
  // row of the error table.
  ReaderRun run(std::string(100, '(') + "\n7" + std::string(100, ')') + "\nSUITE\n");
  const testing::TermeLu t = run.lire();
  EXPECT_FALSE(t.erreur) << run.console();
  EXPECT_EQ(t.type, TYPE_ENTIER);
  EXPECT_EQ(t.entier, 7);
  EXPECT_EQ(run.lire().texte, "SUITE");
}

// One underscore inside or at the end belongs to the name. Two in a row do not: A__B is refused in
// the error table, with A_ quoted as the part taken.
TEST(TermReading, NamesEndingWithUnderscoreAreDeliveredAsNames) {
  ReaderRun run("FIN_ FIN_MATE NON_\n");
  for (const char* attendu : {"FIN_", "FIN_MATE", "NON_"}) {
    const testing::TermeLu t = run.lire();
    EXPECT_FALSE(t.erreur);
    EXPECT_EQ(t.type, TYPE_NOM);
    EXPECT_EQ(t.texte, attendu);
  }
  EXPECT_EQ(run.console().find("ERREUR"), std::string::npos);
}

// The integer range is symmetric, down to -2147483647 only: the sign is an operator applied to a
// number already decoded, and 2147483648 cannot be decoded, as the error table shows.
TEST(TermReading, LimitsOfNumbers) {
  ReaderRun run("2147483647 -2147483647 1E25 1.D286 1.5D3\n");
  EXPECT_EQ(run.lire().entier, 2147483647);
  EXPECT_EQ(run.lire().entier, -2147483647);
  const testing::TermeLu r = run.lire();
  EXPECT_EQ(r.type, TYPE_REEL);
  // Exact equality holds because the expected value is a float literal too; against the double
  // 1e25 the rounding would show.
  EXPECT_EQ(r.reel, 1e25f);
  const testing::TermeLu d = run.lire();
  EXPECT_EQ(d.type, TYPE_REEL_D);
  EXPECT_EQ(d.reel_d, 1e286);
  EXPECT_EQ(run.lire().reel_d, 1500.0);
}

TEST(TermReading, LexicalErrorReportWithHeaderAnalysisAndMessage) {
  ReaderRun run("AB 12D5 CD\nSUITE\n");
  EXPECT_EQ(run.lire().texte, "AB");
  EXPECT_TRUE(run.lire().erreur);
  const std::vector<std::string> l = lignes(run.console());
  // Console: the line echo, then the report.
  ASSERT_GE(l.size(), 5u) << run.console();
  EXPECT_EQ(sans_blancs_finaux(l[0]), "AB 12D5 CD");
  EXPECT_EQ(l[1], "");
  // The header is followed directly by the message, with no ANALYSE line: AB had already been
  // delivered, so nothing of the current unit had been read when 12D5 failed.
  EXPECT_EQ(l[2], "  ===> ERREUR DANS  UNITE SYNTAXIQUE COURANTE : ");
  EXPECT_EQ(l[3], "");
  EXPECT_EQ(l[4], " MESSAGE> 12 : TERME INCORRECT OU AMBIGU");
  // CD, behind the fault on the same line, is never delivered.
  EXPECT_EQ(run.lire().texte, "SUITE");
}

// The fault strikes while the interval 1 A is waiting for its upper bound, so two levels report:
// the word itself, then the list of terms that needed it.
TEST(TermReading, ErrorInsideATermListEchoesTheUnitReadSoFarAndBothMessages) {
  ReaderRun run("1 A 12D5\nSUITE\n");
  EXPECT_TRUE(run.lire().erreur);
  const std::vector<std::string> l = lignes(run.console());
  ASSERT_EQ(l.size(), 8u) << run.console();
  EXPECT_EQ(l[4], " ANALYSE> 1 A");
  EXPECT_EQ(l[5], " MESSAGE> 12 : TERME INCORRECT OU AMBIGU");
  const std::string message = " ERREUR DANS ANALYSE LISTE TERMES ( TERME , INCREMENTATEUR OU  REPETITEUR)";
  // The message is 74 characters long and is cut at 69, with no regard to words: behind the 10
  // characters of the prefix this fills 79 columns, and the last 5 go to a second MESSAGE line.
  EXPECT_EQ(l[6], " MESSAGE> " + message.substr(0, 69));
  EXPECT_EQ(l[7], " MESSAGE> " + message.substr(69));
  EXPECT_EQ(run.lire().texte, "SUITE");
  // Error terms are not echoed as analysed data; the report that the console
  // shows is in the error file too, before the echo of what follows.
  std::string attendu;
  // Starts at 1 because the first console line is the echo of the data line as read, which the
  // error file does not get.
  for (std::size_t i = 1; i < 8; ++i) attendu += l[i] + "\n";
  // The echo of analysed data is padded to 200 characters, 5 for SUITE and 195 blanks, whereas the
  // report lines are written without padding.
  EXPECT_EQ(run.error_file(), attendu + "SUITE" + std::string(195, ' ') + "\n");
}

TEST(TermReading, EchoOfAnalysedSentencesIntoTheErrorFile) {
  ReaderRun run("X ; Y\n\n<X = 2>\n(X*3) 'ab' 2 * 1\n");
  // Six reads for six terms: X, Y, 6, ab, 1, 1. The assignment delivers none.
  for (int i = 0; i < 6; ++i) run.lire();
  const std::vector<std::string> l = lignes(run.error_file());
  // Three lines for the three sentences that deliver terms; the empty line and the assignment
  // leave no echo.
  ASSERT_EQ(l.size(), 3u) << run.error_file();
  for (const std::string& ligne : l) EXPECT_EQ(ligne.size(), 200u);
  EXPECT_EQ(sans_blancs_finaux(l[0]), "X ;");
  EXPECT_EQ(sans_blancs_finaux(l[1]), "Y");
  // The echo shows the terms delivered and not the words written: the expression by its value, the
  // string without quotes, the repeater spread out.
  EXPECT_EQ(sans_blancs_finaux(l[2]), "6 ab 1 1");
}

TEST(TermReading, LongSentenceIsEchoedInLinesOfAtMost80Characters) {
  std::string phrase;
  for (int i = 0; i < 30; ++i) phrase += "MOT" + std::to_string(i) + " ";
  ReaderRun run(phrase + "\n");
  for (int i = 0; i < 30; ++i) run.lire();
  const std::vector<std::string> l = lignes(run.error_file());
  // The words take 10 x 5 + 20 x 6 = 170 characters with their blanks, which cannot fit in two
  // lines of 80.
  ASSERT_GE(l.size(), 3u);
  std::string recompose;
  for (std::size_t i = 0; i < l.size(); ++i) {
    const std::string s = sans_blancs_finaux(l[i]);
    EXPECT_LE(s.size(), 80u);
    if (i > 0) {
      EXPECT_EQ(s[0], ' ') << "a continuation starts with the blank at which it was cut";
    }
    recompose += s;
  }
  // The blank at a cut is kept at the head of the continuation, so joining the lines gives the
  // sentence back, less only its final blank, lost with the padding.
  EXPECT_EQ(recompose + " ", phrase);
}

TEST(TermReading, StringWithoutBlanksIsCutHardAt80) {
  const std::string chaine(100, 'x');
  ReaderRun run("'" + chaine + "'\n");
  run.lire();
  const std::vector<std::string> l = lignes(run.error_file());
  ASSERT_EQ(l.size(), 2u);
  // A blank takes the first of the 80 columns, leaving 79 for the string; the other 21 characters
  // go to the second line, with no blank added at the cut.
  EXPECT_EQ(sans_blancs_finaux(l[0]), " " + std::string(79, 'x'));
  EXPECT_EQ(sans_blancs_finaux(l[1]), std::string(21, 'x'));
}

TEST(TermReading, EndOfDataIsDeliveredAgainWithoutError) {
  ReaderRun run("X\n");
  run.lire();
  // The end of the data is not used up by reading it: a loop that waits for this type finds it
  // again however late it looks.
  for (int i = 0; i < 3; ++i) {
    const testing::TermeLu t = run.lire();
    EXPECT_EQ(t.type, TYPE_FIN_DONNEES);
    EXPECT_FALSE(t.erreur);
  }
}

TEST(TermReading, PushBackDeliversTheSameTermOnceMore) {
  ReaderRun run("X Y\n");
  EXPECT_EQ(run.lire().texte, "X");
  AND_RELIRE_DONNEE();
  // The second call changes nothing: one term is put back, not two, so X comes once more and then
  // Y.
  AND_RELIRE_DONNEE();
  EXPECT_EQ(run.lire().texte, "X");
  EXPECT_EQ(run.lire().texte, "Y");
}

TEST(TermReading, EndOfSentenceDeliveredWhenAsked) {
  ReaderRun run("X ; Y\n");
  // Set before the first read. Left unset, sentence ends are passed over, as the first suite shows
  // with the same kind of data. Once set, the semicolon and the end of the line both deliver one.
  reader().s.AND_FIN_PHRASE = true;
  EXPECT_EQ(run.lire().texte, "X");
  EXPECT_EQ(run.lire().type, TYPE_FIN_PHRASE);
  EXPECT_EQ(run.lire().texte, "Y");
  EXPECT_EQ(run.lire().type, TYPE_FIN_PHRASE);
}

TEST(TermReading, VariableSurvivesTheRecoveryAfterAFault) {
  ReaderRun run("<X = 5>\n12D5 (X)\n(X+1)\n");
  EXPECT_TRUE(run.lire().erreur);
  // 6 and not 5: the (X) behind the fault goes with its line, and the next term is X+1 from the
  // line below, with X still 5.
  EXPECT_EQ(run.lire().texte, "6");
}

// Global variables by the hundred are each found again by their name, the
// last as the first. A new run of the reader starts without them, and names
// them again from the first.
TEST(TermReading, ManyGlobalVariablesThenANewRunWithout) {
  std::string donnees;
  for (int i = 1; i <= 1500; ++i) donnees += "<V" + std::to_string(i) + " = " + std::to_string(i) + ">\n";
  // V777 is assigned again among 1500 names, so the sum tells replacement from addition: 1 + 7 +
  // 1500 = 1508, where the old value would give 2278.
  donnees += "<V777 = 7> (V1 + V777 + V1500)\nSUITE\n";
  {
    ReaderRun run(donnees);
    EXPECT_EQ(run.lire().texte, "1508") << run.console();
    EXPECT_EQ(run.lire().texte, "SUITE");
  }
  {
    // V1 stands alone on its line so that its fault cannot take the assignments below with it. W
    // and V2 are then found by their new values: 3 x 10 + 4 = 34.
    ReaderRun run("(V1)\n<W = 3> <V2 = 4>\n(W*10 + V2)\n");
    EXPECT_TRUE(run.lire().erreur);
    EXPECT_NE(run.console().find("V1               : VARIABLE INCORRECTE DANS EXPRESSION"), std::string::npos)
        << run.console();
    EXPECT_EQ(run.lire().texte, "34");
  }
}

TEST(TermReading, HeaderIsWrittenOnceForTwoFaults) {
  ReaderRun run("12D5\n12D5\nX\n");
  EXPECT_TRUE(run.lire().erreur);
  EXPECT_TRUE(run.lire().erreur);
  const std::string& c = run.console();
  const std::size_t premier = c.find("===> ERREUR");
  ASSERT_NE(premier, std::string::npos);
  // The search starts one character past the first header, or it would find that one again.
  EXPECT_EQ(c.find("===> ERREUR", premier + 1), std::string::npos);
  EXPECT_EQ(run.lire().texte, "X");
}

TEST(TermReading, CountOfTermsPutsTheReadingPositionBack) {
  ReaderRun run("1 2 3.5 X Y\n");
  EXPECT_EQ(run.lire().texte, "1");
  EXPECT_EQ(AND_NOMBRE_TERMES(-2), 2);
  // Counting runs ahead over terms not yet delivered; reading 2 here shows that it gave them all
  // back.
  EXPECT_EQ(run.lire().texte, "2");
}

TEST(TermReading, CountOfEndsOfDataStops) {
  ReaderRun run("X\n");
  run.lire();
  // Since the end of the data can be read again without limit, a count of that very type must stop
  // at the first one or never return.
  EXPECT_EQ(AND_NOMBRE_TERMES(TYPE_FIN_DONNEES), 1);
}

}  // namespace
}  // namespace kvo
