// Efforts of an entry: the EFFO sub-block, its attributes and its faults.
#include <string>
#include <vector>

#include "core/stop.h"
#include "input/study_as_written.h"
#include "loadings/loadings_test_support.h"

namespace kvo::testing {
namespace {

std::string jeu_effort(const std::string& section, const std::string& effort, const std::string& pondere = "A_PO",
                       const std::string& autres = " EFFO G N 1 FIN_EFFO EFFO P N 1 FIN_EFFO") {
  const std::string prec = section == "SECP" ? " PREC TOTA POST" : "";
  return "SOLL S1 SECT " + section + " TITR 'T' REPE GEOM" + prec + " ETAT ELU DURA SITU SERV " + pondere + effort +
         (section == "SECP" ? autres : " EFFO G N 1 FIN_EFFO") + " FIN_ETAT FIN_SOLL FIN_";
}

TEST(Efforts, AnEffortAsStored) {
  LoadingsRun run(jeu_effort("SEC1", " EFFO G N 1.2 FIN_EFFO"));
  ASSERT_FALSE(run.lire()) << run.console();
  const KVO_EFFORT& e = effort(entree(jeu(1), 1), 1);
  EXPECT_EQ(e.m_le_type_effort, text::fixed("G", 32));
  EXPECT_EQ(e.m_le_n, double(1.2f));
  EXPECT_EQ(e.m_le_my, 0.0);
  EXPECT_EQ(e.m_le_mz, 0.0);
  EXPECT_EQ(e.m_le_titre, text::fixed("N_R", 160));
  EXPECT_EQ(e.m_le_repere, text::fixed("N_R", 32));
  EXPECT_FALSE(e.m_les_tensions.created());
}

// Each effort the set keeps as read and as written carries its number
// among them, in the order read across the entries of its set, from 0 in
// each set: the combinations hand it on. One given in a zone's frame is
// not kept and has none; titles, however alike, play no part.
TEST(Efforts, EachKeptEffortCarriesItsNumber) {
  LoadingsRun run(
      "SOLL S1 SECT SEC1 TITR 'T' REPE GEOM ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'A + B' N 1 FIN_EFFO"
      " EFFO Q TITR 'Q_max' REPE C1 N 1 FIN_EFFO EFFO Q TITR 'A + B' MY 0.1 FIN_EFFO FIN_ETAT"
      " ETAT ELS CARA SITU SERV A_PO EFFO G TITR 'A + B' N 2 FIN_EFFO FIN_ETAT FIN_SOLL"
      " SOLL S2 SECT SEC1 TITR 'T' REPE GEOM ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'X' N 3 FIN_EFFO"
      " FIN_ETAT FIN_SOLL FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  struct Cas {
    std::int32_t jeu, entree, effort, numero;
    double n, my;
  } cas[] = {{1, 1, 1, 0, 1.0, 0.0}, {1, 1, 2, -1, 1.0, 0.0}, {1, 1, 3, 1, 0.0, double(0.1f)},
             {1, 2, 1, 2, 2.0, 0.0}, {2, 1, 1, 0, 3.0, 0.0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.jeu) + " " + std::to_string(c.entree) + " " + std::to_string(c.effort));
    const TermesEffort& t = effort(entree(jeu(c.jeu), c.entree), c.effort).m_les_termes;
    if (c.numero < 0) {
      EXPECT_EQ(t.nombre, 0);
      continue;
    }
    ASSERT_EQ(t.nombre, 1);
    EXPECT_EQ(t.termes[0].effort, c.numero);
    EXPECT_EQ(t.termes[0].facteur, 1.0);
    const EffortsGardes* gardes = efforts_gardes("SEC1", c.jeu == 1 ? "S1" : "S2");
    ASSERT_NE(gardes, nullptr);
    ASSERT_LT(static_cast<std::size_t>(c.numero), gardes->efforts.size());
    const EffortGarde& g = gardes->efforts[static_cast<std::size_t>(c.numero)];
    EXPECT_EQ(g.entree, c.entree);
    EXPECT_EQ(g.lu, (std::array<double, 3>{c.n, c.my, 0.0}));
  }
  EXPECT_EQ(efforts_gardes("SEC1", "S1")->efforts.size(), 3u);
}

TEST(Efforts, AllAttributes) {
  LoadingsRun run(jeu_effort("SEC1", " EFFORT Q TITRE 'Exploitation' MZ -0.25 MY 0.04D0 N -2 FIN_EFFORT"));
  ASSERT_FALSE(run.lire()) << run.console();
  const KVO_EFFORT& e = effort(entree(jeu(1), 1), 1);
  EXPECT_EQ(e.m_le_type_effort, text::fixed("Q", 32));
  EXPECT_EQ(e.m_le_titre, text::fixed("Exploitation", 160));
  EXPECT_EQ(e.m_le_n, -2.0);
  EXPECT_EQ(e.m_le_my, 0.04);
  EXPECT_EQ(e.m_le_mz, -0.25);
}

// A GQ effort in an entry given already factored.
TEST(Efforts, CombinedEffortInAFactoredEntry) {
  LoadingsRun run(jeu_effort("SEC1", " EFFO GQ MY 0.15D0 FIN_EFFO", "POND"));
  ASSERT_FALSE(run.lire()) << run.console();
  EXPECT_EQ(effort(entree(jeu(1), 1), 1).m_le_my, 0.15);
}

TEST(Efforts, PrestressEffortWithoutTensionsIsWarned) {
  LoadingsRun run(jeu_effort("SECP", " EFFO P N -2.5 FIN_EFFO", "A_PO", " EFFO G N 1 FIN_EFFO"));
  ASSERT_FALSE(run.lire()) << run.console();
  EXPECT_NE(run.error_file().find("      - ATTENTION :Les tensions ne sont pas définies avec GP ou P\n"),
            std::string::npos)
      << run.error_file();
  EXPECT_EQ(effort(entree(jeu(1), 1), 1).m_le_n, -2.5);
}

TEST(Efforts, Errors) {
  struct Cas {
    std::string section, effort, pondere;
    std::vector<std::string> messages;
  } cas[] = {
      {"SEC1", " EFFO Q TITR 'Seul' FIN_EFFO", "A_PO", {"Aucun effort defini"}},
      {"SEC1", " EFFO G N 1 N 2 FIN_EFFO", "A_PO", {"Repetition de l effort N"}},
      {"SEC1", " EFFO G MY 1 MY 2 FIN_EFFO", "A_PO", {"Repetition de l effort My"}},
      {"SEC1", " EFFO G MZ 1 MZ 2 FIN_EFFO", "A_PO", {"Repetition de l effort Mz"}},
      {"SEC1", " EFFO G TITR 'A' TITR 'B' N 1 FIN_EFFO", "A_PO", {"Repetition de titre"}},
      {"SEC1", " EFFO G REPE C1 R_BR N 1 FIN_EFFO", "A_PO", {"Repetition de repere"}},
      {"SEC1", " EFFO G REPE C1 REPE C1 N 1 FIN_EFFO", "A_PO", {"Repetition de repere"}},
      {"SEC1", " EFFO G REPE INF N 1 FIN_EFFO", "A_PO",
       {text::fixed("INF", 32) + " n existe pas ou n est pas un contour ou un profil"}},
      {"SEC1", " EFFO G REPE XX N 1 FIN_EFFO", "A_PO",
       {text::fixed("XX", 32) + " n existe pas ou n est pas un contour ou un profil"}},
      {"SEC1", " EFFO GQ N 1 FIN_EFFO", "A_PO",
       {"Type d effort incorrect pour Etat limite non pondere : " + text::fixed("GQ", 32)}},
      {"SEC1", " EFFO P N 1 FIN_EFFO", "A_PO",
       {"Effort P incorrect pour une section non precontrainte : " + text::fixed("P", 32)}},
      {"SEC1", " EFFO GP N 1 FIN_EFFO", "A_PO",
       {"Effort P incorrect pour une section non precontrainte : " + text::fixed("GP", 32),
        "Type d effort incorrect pour Etat limite non pondere : " + text::fixed("GP", 32)}},
      {"SEC1", " EFFO GPX N 1 FIN_EFFO", "POND", {"Type d effort incorrect: " + text::fixed("GPX", 32)}},
      {"SEC1", " EFFO G TENS PREC C1 POIN 12 TENS 1100 NON_ FIN_TENS N 1 FIN_EFFO", "A_PO",
       {"Les tensions ne doivent etre définies qu'avec GP ou P"}},
      {"SEC1", " EFFO G TRUC FIN_EFFO", "A_PO", {" Mot clef  TRUC incorrect dans ce contexte"}},
      {"SEC1", " EFFO G NX 1 FIN_EFFO", "A_PO", {" Mot clef  NX   incorrect dans ce contexte"}},
  };
  for (const Cas& c : cas) {
    LoadingsRun run(jeu_effort(c.section, c.effort, c.pondere));
    EXPECT_TRUE(run.lire());
    std::vector<std::string> attendu{" Erreur de commande :"};
    for (const std::string& m : c.messages) attendu.push_back("      - " + std::string(text::trim_right(m)));
    EXPECT_EQ(erreurs(run), attendu) << c.effort << "\n" << run.console();
  }
}

// The first N read is kept; the fields padded to 32 characters keep their
// width in the message.
TEST(Efforts, RepeatedComponentKeepsTheFirst) {
  LoadingsRun run(jeu_effort("SEC1", " EFFO G N 1 N 2 FIN_EFFO"));
  EXPECT_TRUE(run.lire());
  EXPECT_EQ(effort(entree(jeu(1), 1), 1).m_le_n, 1.0);
  LoadingsRun type(jeu_effort("SEC1", " EFFO P N 1 FIN_EFFO"));
  EXPECT_TRUE(type.lire());
  EXPECT_TRUE(item_exact(type, "Effort P incorrect pour une section non precontrainte : " + text::fixed("P", 32)))
      << type.console();
}

TEST(Efforts, WrongEndWordStops) {
  LoadingsRun run(jeu_effort("SEC1", " EFFO G N 1 FIN_ETAT"));
  EXPECT_RUN_STOP(run.lire(), EXIT_STOP_CODE_1);
  EXPECT_NE(run.console().find("FIN_ETATIncorrect dans ce contexte - Attendu : FIN_EFFO"), std::string::npos);
}

}  // namespace
}  // namespace kvo::testing
