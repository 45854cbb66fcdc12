// Copies between entries: MEME type QUE limit-state EN situation.
#include <string>
#include <vector>

#include "loadings/loadings_test_support.h"

namespace kvo::testing {
namespace {

// Wraps the entries of one test in a complete SOLL block holding a single set, so the tests reach
// it as jeu(1). The pieces are joined without a separator, so etats has to begin with a blank or
// its first word would run into GEOM or POST.
std::string jeu_copies(const std::string& section, const std::string& etats) {
  const std::string prec = section == "SECP" ? " PREC TOTA POST" : "";
  return "SOLL S1 SECT " + section + " TITR 'T' REPE GEOM" + prec + etats + " FIN_SOLL FIN_";
}

// Titles in stored order, which is what the copy tests check. Trailing blanks are trimmed so that
// they compare equal to short literals.
std::vector<std::string> titres(KVO_EFFORTS_ETAT_LIMITE& e) {
  std::vector<std::string> out;
  // Efforts are numbered from 1, so the last index is the count itself.
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(e.m_les_efforts); ++k)
    out.emplace_back(text::trim_right(effort(e, k).m_le_titre));
  return out;
}

// Source entry for the copies: one G and one Q under the same limit state and situation, so a copy
// that ignored the type would bring in 'Exploitation' as well.
const std::string kElu =
    " ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'Poids propre' MY 0.05 MZ 0.01 FIN_EFFO"
    " EFFO Q TITR 'Exploitation' MY 0.04 FIN_EFFO FIN_ETAT";

TEST(Copies, OnlyTheEffortsOfTheType) {
  LoadingsRun run(jeu_copies("SEC1", kElu + " ETAT ELS CARA SITU SERV A_PO MEME G QUE ELU DURA EN SERV FIN_MEME"
                                            " EFFO Q TITR 'Q ELS' MY 0.03 FIN_EFFO FIN_ETAT"));
  // lire() returns true on error; the assertion stops the test before entry 2 is looked up in a
  // set that was not read.
  ASSERT_FALSE(run.lire()) << run.console();
  KVO_EFFORTS_ETAT_LIMITE& els = entree(jeu(1), 2);
  // 'Q ELS' comes second because its EFFO follows the MEME block: copies are appended where MEME
  // stands.
  EXPECT_EQ(titres(els), (std::vector<std::string>{"Poids propre", "Q ELS"}));
  const KVO_EFFORT& copie = effort(els, 1);
  EXPECT_EQ(copie.m_le_type_effort, text::fixed("G", 32));
  // The expected values are single precision widened to double: 0.05f is about 0.0500000007, so an
  // exact comparison with 0.05 would fail.
  EXPECT_EQ(copie.m_le_my, double(0.05f));
  EXPECT_EQ(copie.m_le_mz, double(0.01f));
  EXPECT_EQ(copie.m_le_numero_phase, 1);
  // A copy, not the source itself.
  EXPECT_NE(&copie, &effort(entree(jeu(1), 1), 1));
}

TEST(Copies, EveryMatchingEntryInOrder) {
  // Two source entries share the same limit state and situation. EN EXPL SERV has to match entries
  // declared with SERV alone, and a bare FIN_ closes the MEME block.
  LoadingsRun run(jeu_copies("SEC1",
                             " ETAT ELS CARA SITU SERV A_PO EFFO G TITR 'A' N 1 FIN_EFFO FIN_ETAT"
                             " ETAT ELS CARA SITU SERV A_PO EFFO G TITR 'B' N 2 FIN_EFFO EFFO G TITR 'C' N 3 FIN_EFFO"
                             " FIN_ETAT"
                             " ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'D' N 4 FIN_EFFO"
                             " MEME G QUE ELS CARA EN EXPL SERV FIN_ FIN_ETAT"));
  ASSERT_FALSE(run.lire()) << run.console();
  // D was given before MEME; then come A from entry 1, and B and C from entry 2.
  EXPECT_EQ(titres(entree(jeu(1), 3)), (std::vector<std::string>{"D", "A", "B", "C"}));
}

// Into its own entry: the efforts given before MEME are appended once more.
TEST(Copies, IntoItsOwnEntry) {
  LoadingsRun run(jeu_copies("SEC1", " ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'A' N 1 FIN_EFFO"
                                     " EFFO Q TITR 'Q' N 1 FIN_EFFO EFFO G TITR 'B' N 2 FIN_EFFO"
                                     " MEME G QUE ELU DURA EN SERV FIN_MEME FIN_ETAT"));
  ASSERT_FALSE(run.lire()) << run.console();
  // Only the G efforts present when MEME is read are copied: A and B once each, without Q and
  // without copying the new copies again.
  EXPECT_EQ(titres(entree(jeu(1), 1)), (std::vector<std::string>{"A", "Q", "B", "A", "B"}));
}

// The first three cases miss on limit state, situation and type in turn, and share one message.
// The SECP case has no ELU entry either, yet expects only the two messages about its type.
TEST(Copies, Errors) {
  struct Cas {
    std::string section, etats;
    std::vector<std::string> messages;
  } cas[] = {
      {"SEC1", kElu + " ETAT ELS CARA SITU SERV A_PO MEME G QUE ELS FREQ EN SERV FIN_MEME FIN_ETAT",
       {"Aucun effort de meme type déjà defini dans l etat limite cible"}},
      {"SEC1", kElu + " ETAT ELS CARA SITU SERV A_PO MEME G QUE ELU DURA EN CONS FIN_MEME FIN_ETAT",
       {"Aucun effort de meme type déjà defini dans l etat limite cible"}},
      {"SEC1", " ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO FIN_ETAT"
               " ETAT ELS CARA SITU SERV A_PO MEME Q QUE ELU DURA EN SERV FIN_MEME FIN_ETAT",
       {"Aucun effort de meme type déjà defini dans l etat limite cible"}},
      {"SEC1", kElu + " ETAT ELS CARA SITU SERV POND MEME G QUE ELU DURA EN SERV FIN_MEME FIN_ETAT",
       {"Option Meme_effort interdite pour un Etat limite pondere"}},
      {"SEC1", kElu + " ETAT ELS CARA SITU SERV A_PO MEME P QUE ELU DURA EN SERV FIN_MEME FIN_ETAT",
       {"Effort P incorrect pour une section non precontrainte : P"}},
      {"SECP", " ETAT ELS CARA SITU SERV A_PO MEME GQ QUE ELU DURA EN SERV FIN_MEME FIN_ETAT",
       {"Effort GQ incorrect pour une section precontrainte : GQ",
        "Type d effort incorrect pour Etat limite non pondere : GQ"}},
      {"SEC1", kElu + " ETAT ELS CARA SITU SERV A_PO MEME X QUE ELU DURA EN SERV FIN_MEME FIN_ETAT",
       {"Type d effort incorrect: X"}},
      {"SEC1", kElu + " ETAT ELS CARA SITU SERV A_PO MEME G QUEL ELU DURA EN SERV FIN_MEME FIN_ETAT",
       {" Mot clef  QUEL incorrect dans ce contexte"}},
      {"SEC1", kElu + " ETAT ELS CARA SITU SERV A_PO MEME G QUE ELU DURA DANS SERV FIN_MEME FIN_ETAT",
       {" Mot clef  DANS incorrect dans ce contexte"}},
  };
  for (const Cas& c : cas) {
    LoadingsRun run(jeu_copies(c.section, c.etats));
    EXPECT_TRUE(run.lire());
    std::vector<std::string> attendu{" Erreur de commande :"};
    for (const std::string& m : c.messages) attendu.push_back("      - " + m);
    // The whole list is compared, so an additional or reordered message fails the case too.
    EXPECT_EQ(erreurs(run), attendu) << c.etats << "\n" << run.console();
  }
  // The message of a factored entry keeps its final blank, the type its 32
  // characters.
  LoadingsRun run(jeu_copies("SEC1", kElu + " ETAT ELS CARA SITU SERV POND MEME G QUE ELU DURA EN SERV FIN_MEME FIN_ETAT"));
  EXPECT_TRUE(run.lire());
  // The table above expects this same message without its final blank, so the exact text needs
  // this separate check.
  EXPECT_TRUE(item_exact(run, "Option Meme_effort interdite pour un Etat limite pondere ")) << run.console();
}

}  // namespace
}  // namespace kvo::testing
