// Load factors: the POND lines of a set, the factor pairs the combinations
// use, and the already-factored flag of an entry.
#include <array>
#include <string>
#include <vector>

#include "core/stop.h"
#include "loadings/load_factors.h"
#include "loadings/loadings_test_support.h"

namespace kvo::testing {
namespace {

// The first entry is A_PO and the second POND; the tests of the flag rely on this order. The text
// begins with a blank because it is joined directly to what precedes it.
const std::string kEntrees =
    " ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO FIN_ETAT"
    " ETAT ELS CARA SITU SERV POND EFFO G N 1 FIN_EFFO FIN_ETAT";

// The POND blocks go between the frame and the entries. A text that is not empty must begin with a
// blank, or its first word would stick to GEOM.
std::string jeu_pond(const std::string& pond) {
  return "SOLL S1 SECT SEC1 TITR 'T' REPE GEOM" + pond + kEntrees + " FIN_SOLL FIN_";
}

// The pair comes back with the unfavourable factor first and the favourable one second, the
// reverse of the FAVO, DEFA order of the data.
std::array<double, 2> facteurs(const char* etat_limite, const char* situation, const char* type) {
  return KVO_GET_PONDERATION_EFFORTS("SEC1", "S1", etat_limite, situation, type);
}

// The defaults are single-precision values: 1.4175f, 0.95f, 1.35f, 1.05f,
// 1.1f and 0.9f.
TEST(LoadFactors, DefaultPairs) {
  LoadingsRun run(jeu_pond(""));
  ASSERT_FALSE(run.lire()) << run.console();
  // The long decimals are the single-precision values widened to double. Widening is exact, so the
  // comparisons below need no tolerance.
  struct Cas {
    const char* etat_limite;
    const char* type;
    double defavorable, favorable;
  } cas[] = {
      {"ELU_DURABLE", "G", 1.4175000190734863, 0.949999988079071},
      {"ELU_DURABLE", "Q", 1.350000023841858, 0.0},
      {"ELU_DURABLE", "P", 1.0, 1.0},
      {"ELS_CAR", "G", 1.0499999523162842, 0.949999988079071},
      {"ELS_CAR", "P", 1.100000023841858, 0.8999999761581421},
      {"ELS_CAR", "Q", 1.0, 0.0},
      {"ELU_ACCIDENT", "G", 1.0, 1.0},
      {"ELS_QP_NF", "G", 1.0499999523162842, 0.949999988079071},
  };
  for (const Cas& c : cas) {
    const std::array<double, 2> f = facteurs(c.etat_limite, "EXPLOITATION_SERVICE", c.type);
    EXPECT_EQ(f[0], c.defavorable) << c.etat_limite << " " << c.type;
    EXPECT_EQ(f[1], c.favorable) << c.etat_limite << " " << c.type;
  }
  // The defaults answer the queries without being counted as given: the flag stays false until a
  // POND line is read.
  EXPECT_FALSE(jeu(1).m_ponderations_donnees);
  // Entries are numbered from 1: entry 1 was read with A_PO, entry 2 with POND.
  EXPECT_FALSE(KVO_EST_ETAT_LIMITE_PONDERE("SEC1", "S1", 1));
  EXPECT_TRUE(KVO_EST_ETAT_LIMITE_PONDERE("SEC1", "S1", 2));
}

TEST(LoadFactors, PondLinesOverrideTheirOwnKindAndSituation) {
  // The first block holds one line and the second block two lines with the same state, situation
  // and kind, Q 0/1.5 and then Q 0.5/1.2.
  LoadingsRun run(jeu_pond(" POND ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1.35 FIN_POND"
                           " POND ETAT ELS CARA SITU EXPL INFI EFFO Q FAVO 0 DEFA 1.5"
                           " ETAT ELS CARA SITU EXPL INFI EFFO Q FAVO 0.5 DEFA 1.2 FIN_POND"));
  ASSERT_FALSE(run.lire()) << run.console();
  EXPECT_TRUE(jeu(1).m_ponderations_donnees);
  // FAVO 1 DEFA 1.35 comes back as {1.35, 1}, with 1.35 in single precision.
  EXPECT_EQ(facteurs("ELU_DURABLE", "EXPLOITATION_SERVICE", "G"), (std::array<double, 2>{1.350000023841858, 1.0}));
  // Another situation, another kind: the defaults.
  EXPECT_EQ(facteurs("ELU_DURABLE", "CONSTRUCTION", "G"), (std::array<double, 2>{1.4175000190734863, 0.949999988079071}));
  EXPECT_EQ(facteurs("ELU_DURABLE", "EXPLOITATION_SERVICE", "Q"), (std::array<double, 2>{1.350000023841858, 0.0}));
  // The second line for the same key wins, across the two sub-blocks.
  EXPECT_EQ(facteurs("ELS_CAR", "EXPLOITATION_INFINIE", "Q"), (std::array<double, 2>{1.2000000476837158, 0.5}));
}

TEST(LoadFactors, EqualFactorsAccepted) {
  // Both limits include 1 and the two factors may be equal: a favourable factor is refused above
  // 1, an unfavourable one below 1, and the pair when the first is greater than the second.
  LoadingsRun run(jeu_pond(" POND ETAT ELU DURA SITU SERV EFFO P FAVO 1 DEFA 1 FIN_POND"));
  ASSERT_FALSE(run.lire()) << run.console();
  EXPECT_EQ(facteurs("ELU_DURABLE", "EXPLOITATION_SERVICE", "P"), (std::array<double, 2>{1.0, 1.0}));
}

TEST(LoadFactors, LineErrors) {
  // The order of the checks shows in the third case: with FAVO 1.2 DEFA 1.1 the favourable factor
  // is also above 1, but the report is that it exceeds the unfavourable one. With 1.1 and 1.2 the
  // pair is in order, and the limit of 1 is what fails. An empty text puts FIN_POND where ETAT is
  // expected.
  struct Cas {
    std::string pond, message;
  } cas[] = {
      {"ETAT ELU DURA SITU SERV EFFO G FAVO 1.1 DEFA 1.2", "Ponderation des efforts G de la sollicitation S1 (ELU_DURABLE-EXPLOITATION_SERVICE) : valeurs incorrectes: v_fav superieur a 1"},
      {"ETAT ELU DURA SITU SERV EFFO G FAVO 0.9 DEFA 0.95", "Ponderation des efforts G de la sollicitation S1 (ELU_DURABLE-EXPLOITATION_SERVICE) : valeurs incorrectes: v_defav inferieur a 1"},
      {"ETAT ELU DURA SITU SERV EFFO G FAVO 1.2 DEFA 1.1", "Ponderation des efforts G de la sollicitation S1 (ELU_DURABLE-EXPLOITATION_SERVICE) : valeurs incorrectes: v_fav > v_defavorable"},
      {"ETAT ELU DURA SITU SERV EFFO X FAVO 1 DEFA 1.35", "Type d effort incorrect: X"},
      {"POND ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1.35", "Dans Ponderation mot ETAT attendu"},
      {"", "Dans Ponderation mot ETAT attendu"},
      {"ETAT ELU DURA SITX SERV EFFO G FAVO 1 DEFA 1.35", "Dans Ponderation mot SITU attendu"},
      {"ETAT ELU DURA SITU SERV EFFX G FAVO 1 DEFA 1.35", "Dans Ponderation mot EFFO attendu"},
      {"ETAT ELU DURA SITU SERV EFFO G FAVX 1 DEFA 1.35", "syntaxe incorrecte: mot clef FAVORABLE attendu"},
      {"ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFX 1.35", "syntaxe incorrecte: mot clef DEFAVORABLE attendu"},
      {"ETAT ELU RARE SITU SERV EFFO G FAVO 1 DEFA 1.35", " Mot clef  RARE incorrect dans ce contexte"},
  };
  for (const Cas& c : cas) {
    LoadingsRun run(jeu_pond(" POND " + c.pond + " FIN_POND"));
    EXPECT_TRUE(run.lire());
    // The whole list is compared, so a second message following from the first error would fail
    // the case.
    EXPECT_EQ(erreurs(run), (std::vector<std::string>{" Erreur de commande :", "      - " + c.message}))
        << c.pond << "\n" << run.console();
  }
}

// A kind of two letters is a name too long for the reader.
TEST(LoadFactors, KindOfTwoLettersIsAReaderError) {
  // The letter X of the table above is read and then refused as a kind, which is a command error.
  // GQ fails earlier, in the reader, so no command error may appear.
  LoadingsRun run(jeu_pond(" POND ETAT ELU DURA SITU SERV EFFO GQ FAVO 1 DEFA 1.35 FIN_POND"));
  EXPECT_TRUE(run.lire());
  EXPECT_NE(run.console().find("TERME LU INCORRECT : NOM TROP LONG OU AUTRE TERME"), std::string::npos);
  EXPECT_EQ(run.console().find("Erreur de commande"), std::string::npos);
}

// A faulty line stores nothing.
TEST(LoadFactors, FaultyLineStoresNothing) {
  LoadingsRun run(jeu_pond(" POND ETAT ELU DURA SITU SERV EFFO G FAVO 1.2 DEFA 1.1 FIN_POND"));
  EXPECT_TRUE(run.lire());
  // Every slot must still hold the marker for a value not given, which shows that the pair is
  // checked before either factor is written. The set itself is in the collection, since jeu(1)
  // finds it.
  for (double p : jeu(1).PONDERATION_GPQ12) EXPECT_EQ(p, HUGE_NON_RENSEIGNE<double>);
}

TEST(LoadFactors, QueriesStop) {
  LoadingsRun run(jeu_pond(""));
  ASSERT_FALSE(run.lire());
  // GQ is accepted as the kind of an effort in an entry, but it has no factor pair of its own, so
  // asking for one stops the run. The number ending the message tells the causes apart: 0 for the
  // kind, 1 for a set that is not found.
  EXPECT_RUN_STOP(facteurs("ELU_DURABLE", "EXPLOITATION_SERVICE", "GQ"), EXIT_STOP_CODE_1);
  EXPECT_NE(run.error_file().find("Kvo_Get_ponderation_efforts : Cas impossible 0"), std::string::npos);
  EXPECT_RUN_STOP(KVO_GET_PONDERATION_EFFORTS("SEC1", "X", "ELU_DURABLE", "EXPLOITATION_SERVICE", "G"),
                  EXIT_STOP_CODE_1);
  EXPECT_NE(run.error_file().find("Kvo_Get_ponderation_efforts : Cas impossible 1"), std::string::npos);
  // The flag query stops in the same way on a missing set instead of answering false.
  EXPECT_RUN_STOP(KVO_EST_ETAT_LIMITE_PONDERE("SEC1", "X", 1), EXIT_STOP_CODE_1);
  EXPECT_NE(run.error_file().find("Kvo_Est_etat_limite_pondere : Cas impossible 1"), std::string::npos);
}

}  // namespace
}  // namespace kvo::testing
