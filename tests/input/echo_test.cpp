/*
 * Pins the exact console text of the reader's echo and error routines, and how echo suspension
 * nests. A ReaderRun opens each test; the routines then act on the state behind reader(), and
 * run.console() returns what they printed.
 */
#include "input/echo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stop.h"
#include "input/typed_reads.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

using testing::lignes;
using testing::ReaderRun;

TEST(Echo, MessageWithoutMessageChannelStopsAfterItsLines) {
  ReaderRun run("XY\n");
  // Channel 0 means no message channel: the bad integer then ends in a stop.
  reader().s.AND_UNITE_MESSAGES = 0;
  std::int32_t v = 0;
  bool erreur = false;
  EXPECT_RUN_STOP(AND_LIRE_ENTIER(v, erreur), EXIT_ABNORMAL);
  const std::vector<std::string> l = lignes(run.console());
  // Fatal on a wrong count, since l[1] to l[4] are indexed next.
  ASSERT_EQ(l.size(), 5u) << run.console();
  EXPECT_EQ(l[1], " ANALYSE> XY");
  EXPECT_EQ(l[2], " MESSAGE>      - TERME LU INCORRECT : NON ENTIER");
  EXPECT_EQ(l[3], "      ");
  EXPECT_EQ(l[4], "      ***  ARRET DE L EXECUTION  ***");
}

TEST(Echo, BareMessageOf80CharactersTakesTwoLines) {
  ReaderRun run("");
  reader().AND_MODE_LECTURE = MODE_ENTIER;
  reader().AND_DERNIERE_ERREUR = 2;
  AND_ECHO_MESSAGE(std::string(80, 'm'));
  // A line holds 79 characters, so the 80th wraps.
  EXPECT_EQ(run.console(), std::string(79, 'm') + "\nm\n");
}

TEST(Echo, SuspensionNestsAndRestoresTheEchoChannels) {
  ReaderRun run("");
  AND_GESTION_ECHO_DONNEES_ANALYSEES(true);
  AND_GESTION_ECHO_DONNEES_ANALYSEES(true);
  EXPECT_EQ(reader().s.AND_UNITE_ECHO_ANALYSE, 0);
  AND_GESTION_ECHO_DONNEES_ANALYSEES(false);
  // One of two suspensions is still open, so the channel stays 0.
  EXPECT_EQ(reader().s.AND_UNITE_ECHO_ANALYSE, 0);
  AND_GESTION_ECHO_DONNEES_ANALYSEES(false);
  EXPECT_EQ(reader().s.AND_UNITE_ECHO_ANALYSE, 8);
  EXPECT_EQ(reader().s.LEX_UNITE_ECHO_LIGNES, 6);
}

TEST(Echo, OtherErrorLines) {
  ReaderRun run("");
  AND_ERREUR_SYNTAXE();
  AND_ERREUR_GENERALE();
  AND_CONTEXTE_ERREUR("SECTION", true, "POINT", true);
  AND_COMMANDE_INCONNUE("ABCD", false, "");
  // Output accumulates in call order; SECTION and POINT are cut to four characters.
  EXPECT_EQ(run.console(),
            "\n  ===> ERREUR(S) DANS LA DERNIERE COMMANDE TRAITEE :\n    - SYNTAXE INCORRECTE\n"
            "    - ERREUR DETECTEE : \n\n  **** COMMANDE SECT POIN NON EXECUTEE\n\n"
            "  ===> ABCD : COMMANDE INCONNUE OU INCORRECTE\n");
}

}  // namespace
}  // namespace kvo
