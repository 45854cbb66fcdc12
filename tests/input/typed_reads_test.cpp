/*
 * Feeds short data texts to the typed read calls and checks the value, the error flag and the
 * console lines that come out. ReaderRun takes the data and captures the console, and successive
 * reads in a test go on from where the last one stopped. A wrong term sets the flag, writes a
 * message and drops the rest of its line, so where the data are cut into lines decides what the
 * next read sees.
 */
#include "input/typed_reads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/stop.h"
#include "input/unkinded_reads.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

using testing::lignes;
using testing::ReaderRun;

TEST(TypedReads, RealWhereAnIntegerIsExpectedIsReportedAndRecoveredAtTheNextSentence) {
  ReaderRun run("12.5 7\n9\n");
  std::int32_t valeur = -1;
  bool erreur = false;
  AND_LIRE_ENTIER(valeur, erreur);
  EXPECT_TRUE(erreur);
  // A failed read leaves the caller's variable as it was, here at its starting -1.
  EXPECT_EQ(valeur, -1);
  const std::vector<std::string> l = lignes(run.console());
  ASSERT_EQ(l.size(), 5u) << run.console();
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], "  ===> ERREUR(S) DANS LA DERNIERE COMMANDE TRAITEE :");
  EXPECT_EQ(l[3], "     - TERME LU : 12.5");
  EXPECT_EQ(l[4], "     - TERME LU INCORRECT : NON ENTIER");
  // The rest of the line (7) is dropped: reading resumes on the next line.
  AND_LIRE_ENTIER(valeur, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(valeur, 9);
}

TEST(TypedReads, SecondFaultHasNoHeader) {
  ReaderRun run("ABC\nDEF\n");
  std::int32_t valeur = 0;
  bool erreur = false;
  AND_LIRE_ENTIER(valeur, erreur);
  // The console keeps growing during a run, so its size is noted here to compare just what the
  // second fault adds.
  const std::size_t avant = run.console().size();
  AND_LIRE_ENTIER(valeur, erreur);
  EXPECT_TRUE(erreur);
  const std::vector<std::string> l = lignes(run.console().substr(avant));
  ASSERT_EQ(l.size(), 3u) << run.console();
  EXPECT_EQ(l[1], "     - TERME LU : DEF");
  EXPECT_EQ(l[2], "     - TERME LU INCORRECT : NON ENTIER");
}

// One faulty term, the read it is given to, and the last console line expected from it.
struct CasMessage {
  std::string donnees;
  int lecture;  // 0 real, 1 double, 2 name 32, 3 keyword 4, 4 string 80, 5 delimiter
  std::string message;
};

class TypedReadMessages : public ::testing::TestWithParam<CasMessage> {};

// A case is named by its read, in the order of CasMessage::lecture.
std::string nom_de_lecture(const ::testing::TestParamInfo<CasMessage>& info) {
  constexpr const char* lectures[] = {"Reel", "ReelDouble", "Nom", "DebutNom", "Chaine", "Delimiteur"};
  // The index keeps the names distinct when two cases share a read; the first case becomes Reel_0.
  // The clamp holds the lookup inside the six names, and 5 matches the default branch of the
  // test's switch.
  return std::string(lectures[std::clamp(info.param.lecture, 0, 5)]) + "_" + std::to_string(info.index);
}

TEST_P(TypedReadMessages, WrongTermGivesItsMessage) {
  ReaderRun run(GetParam().donnees + "\n");
  bool erreur = false;
  float f = 0;
  double d = 0;
  std::string s;
  int lg = 0;
  switch (GetParam().lecture) {
    case 0: AND_LIRE_REEL(f, erreur); break;
    case 1: AND_LIRE_REEL_D(d, erreur); break;
    case 2: AND_LIRE_NOM(s, 32, erreur); break;
    case 3: AND_LIRE_DEB_NOM(s, 4, erreur); break;
    case 4: AND_LIRE_CHAINE(s, 80, lg, erreur); break;
    default: AND_LIRE_DELIMITEUR(erreur); break;
  }
  EXPECT_TRUE(erreur);
  const std::vector<std::string> l = lignes(run.console());
  ASSERT_FALSE(l.empty());
  // The message about the fault comes last, after the line that quotes the term, so the end of the
  // console is enough to tell the cases apart.
  EXPECT_EQ(l.back(), GetParam().message);
}

// The length cases sit one past their limit: 33 letters for a name of 32, and 81 characters for a
// string of 80.
INSTANTIATE_TEST_SUITE_P(
    Messages, TypedReadMessages,
    ::testing::Values(CasMessage{"XY", 0, "     - TERME LU INCORRECT : NON ENTIER REEL OU REEL DOUBLE"},
                      CasMessage{"'S'", 1, "     - TERME LU INCORRECT : NON ENTIER REEL OU REEL DOUBLE"},
                      CasMessage{std::string(33, 'N'), 2, "     - TERME LU INCORRECT : NOM TROP LONG OU AUTRE TERME"},
                      CasMessage{"12", 3, "     - TERME LU INCORRECT : AUTRE QUE NOM"},
                      CasMessage{"'" + std::string(81, 's') + "'", 4,
                                 "     - TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME"},
                      CasMessage{"XY", 5, "     - TERME LU INCORRECT : NON DELIMITEUR"}),
    nom_de_lecture);

TEST(TypedReads, ConversionsOfNumbers) {
  ReaderRun run("12 1.5 0.1 0.1D0 1.D286\n");
  double d = 0;
  bool erreur = false;
  AND_LIRE_REEL_D(d, erreur);
  EXPECT_EQ(d, 12.0);
  AND_LIRE_REEL_D(d, erreur);
  EXPECT_EQ(d, 1.5);
  AND_LIRE_REEL_D(d, erreur);
  // Without an exponent, 0.1 is read in single precision and then widened, so it equals 0.1f and
  // not the double 0.1. Written 0.1D0, it keeps double precision.
  EXPECT_EQ(d, static_cast<double>(0.1f));
  AND_LIRE_REEL_D(d, erreur);
  EXPECT_EQ(d, 0.1) << std::hexfloat << d << " " << reader().AND_VAR_TYPE << " " << erreur;
  float f = 0;
  // 1.D286 is far above the largest float, about 3.4e38. The read gives an infinity and does not
  // count it as an error.
  AND_LIRE_REEL(f, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_TRUE(std::isinf(f)) << "a double beyond single precision rounds to an infinity, never undefined";
}

TEST(TypedReads, NamesKeywordsAndStrings) {
  ReaderRun run(std::string(32, 'n') + " " + std::string(33, 'm') + "\ncontour AB 'l''eau' '" + std::string(80, 'x') + "'\n");
  std::string nom;
  bool erreur = false;
  AND_LIRE_NOM(nom, 32, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(nom, std::string(32, 'N'));
  std::string mot;
  AND_LIRE_NOM(mot, 32, erreur);
  EXPECT_TRUE(erreur) << "33 letters are refused where 32 are allowed";
  // The fourth argument cuts the name after the check against 32, so contour is accepted and comes
  // back as CONT.
  AND_LIRE_NOM(nom, 32, erreur, 4);
  EXPECT_EQ(nom, "CONT");
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  EXPECT_EQ(mot, "AB  ");
  std::string texte = "ZZZZZZZZZZ";
  int lg = 0;
  // The width 6 limits what is written: the five characters of l'eau and one blank replace the
  // first six Z, and the last four stay. The doubled quote in the data counts as one character.
  AND_LIRE_CHAINE(texte, 6, lg, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(lg, 5);
  EXPECT_EQ(texte, "l'eau ZZZZ");
  std::string titre;
  AND_LIRE_CHAINE(titre, 80, lg, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(titre, std::string(80, 'x'));
}

TEST(TypedReads, KeywordOfALongNameKeepsItsFirstLetters) {
  ReaderRun run(std::string(33, 'q') + "\n");
  std::string mot;
  // Starts at true so that the expectation below proves the read clears the flag.
  bool erreur = true;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(mot, "QQQQ");
}

TEST(TypedReads, EndOfDataMetByATypedReadStopsWithThePrematureEndLines) {
  ReaderRun run("X\n");
  std::string mot;
  bool erreur = false;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  // Data cut short are a data error: stop code 1.
  EXPECT_RUN_STOP(AND_LIRE_DEB_NOM(mot, 4, erreur), EXIT_STOP_CODE_1);
  const std::vector<std::string> l = lignes(run.console());
  ASSERT_EQ(l.size(), 7u) << run.console();
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], "  ===> ERREUR(S) DANS LA DERNIERE COMMANDE TRAITEE :");
  EXPECT_EQ(l[3], "     - TERME LU INCORRECT : AUTRE QUE NOM");
  EXPECT_EQ(l[4], "    ERREUR : FIN PREMATUREE  DU FICHIER DE DONNEES");
  EXPECT_EQ(l[5], "      ");
  EXPECT_EQ(l[6], "      ***  ARRET DE L EXECUTION  ***");
}

TEST(TypedReads, ErrorTermReportedByTheTermReaderSetsTheFlagWithoutASecondMessage) {
  ReaderRun run("12D5\n7\n");
  std::int32_t v = 0;
  bool erreur = false;
  AND_LIRE_ENTIER(v, erreur);
  EXPECT_TRUE(erreur);
  // No TERME LU line appears, which shows that the integer read adds no report of its own for this
  // term. The rest of the line is still dropped, and the 7 below is read normally.
  EXPECT_EQ(run.console().find("TERME LU"), std::string::npos);
  AND_LIRE_ENTIER(v, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(v, 7);
}

TEST(TypedReads, OpenListStopsAtTheFirstOtherTermWithoutMessage) {
  ReaderRun run("1 2 3 MATE\n");
  std::vector<std::int32_t> valeurs(10);
  int nombre = 0;
  bool erreur = false;
  AND_LIRE_ENTIERS(valeurs, nombre, erreur);
  EXPECT_EQ(nombre, 3);
  EXPECT_FALSE(erreur);
  std::string mot;
  // MATE ended the list but was not consumed, so it is still there for this read.
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  EXPECT_EQ(mot, "MATE");
  // Here the data are exhausted. An open list takes that as its end, with no error line and no
  // stop, unlike a keyword read.
  AND_LIRE_ENTIERS(valeurs, nombre, erreur);
  EXPECT_EQ(run.console().find("ERREUR"), std::string::npos);
}

TEST(TypedReads, FixedNumberStopsAtTheFirstFault) {
  ReaderRun run("1 2 X 4\n");
  std::vector<std::int32_t> valeurs(4, 0);
  bool erreur = false;
  // The size of the vector sets how many integers are wanted. X stops the read at the third, so
  // the 4 is not stored and the last two places keep their 0.
  AND_LIRE_N_ENTIERS(valeurs, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(valeurs, (std::vector<std::int32_t>{1, 2, 0, 0}));
}

}  // namespace
}  // namespace kvo
