// A set given with A_PO whose G and Q efforts make many combinations: the
// combinations are justified as they are built, and the results summary
// still lists every one of them, in order, with its verdict and the link to
// its chapter of the note.
//
// The beam of the checks (B30, fcd 17; three HA25 at z = -0.2, d = 0.45):
// As.fyd = 3 x 4.909e-4 x 434.78 = 0.6403 MN, so no lever arm can give a
// resisting moment above 0.6403 x 0.45 = 0.288 MN.m. Under ELU_DURABLE with
// A_PO, G weighs 1.35 or 1.0 (_max, _min) and Q 1.5 or 0 (_max, _min).
// G1..G8 hold My 0.010 to 0.017 and Q1..Q7 My 0.005 to 0.011: every
// combination is at most 1.35 x 0.017 + 1.5 x 0.011 = 0.039 MN.m, for which
// a bar force of 0.039 / 0.3 = 0.13 MN (a fifth of As.fyd, with a lever arm
// of at least 0.3 m) balances: justified. Q8 holds My 0.3: with its _max
// factor every combination is at least 1.5 x 0.3 + 0.010 = 0.46 > 0.288:
// not justified; with its _min factor G alone: justified.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/justification_test_support.h"
#include "protocol/results_summary.h"

namespace kvo {
namespace {

using testing::JustificationRun;

constexpr int kNombreG = 8;
constexpr int kNombreQ = 8;

std::string jeu_a_po() {
  std::string soll = "SOLL GRAND SECT POUTRE TITR 'A_PO' REPE GEOM ETAT ELU DURA SITU SERV A_PO\n";
  for (int j = 1; j <= kNombreG; ++j)
    soll += " EFFO G TITR 'G" + std::to_string(j) + "' MY 0.0" + std::to_string(9 + j) + " FIN_EFFO\n";
  for (int q = 1; q < kNombreQ; ++q)
    soll += " EFFO Q TITR 'Q" + std::to_string(q) + "' MY " + (q + 4 < 10 ? "0.00" : "0.0") + std::to_string(q + 4) +
            " FIN_EFFO\n";
  soll += " EFFO Q TITR 'Q8' MY 0.3 FIN_EFFO\n";
  return soll + "FIN_ETAT FIN_SOLL\n";
}

// One combination as the summary must list it.
struct Ligne {
  std::string titre;
  std::int32_t non_justifie;
};

// The combinations in their order: G (each in its _max then _min version),
// then Q likewise, the last index fastest.
std::vector<Ligne> lignes_attendues() {
  std::vector<Ligne> lignes;
  for (int j = 1; j <= kNombreG; ++j)
    for (const char* g : {"_max", "_min"})
      for (int q = 1; q <= kNombreQ; ++q)
        for (const char* v : {"_max", "_min"}) {
          const bool rompt = q == kNombreQ && std::string(v) == "_max";
          lignes.push_back({"G" + std::to_string(j) + g + " + Q" + std::to_string(q) + v, rompt ? 1 : 0});
        }
  return lignes;
}

class LargeSetSummary : public testing::NoteFolderTest {};

TEST_F(LargeSetSummary, EveryCombinationIsListedWithItsVerdictAndLink) {
  JustificationRun run(jeu_a_po() + "JUST POUTRE SOLL GRAND FIN_JUST\n", dossier_ / "Svg_etude");
  ASSERT_FALSE(run.blocks()) << run.console();
  const std::vector<Ligne> attendues = lignes_attendues();
  const std::vector<KVO_RECAPITULATIF_EFFORT>& lignes = testing::efforts_recapitules(run.recapitulatif, 1, 1);
  ASSERT_EQ(lignes.size(), attendues.size());
  ASSERT_EQ(attendues.size(), std::size_t{kNombreG * 2 * kNombreQ * 2});

  bool erreur = false;
  KVO_IMPRIMER_RECAPITULATIF(run.recapitulatif, erreur);
  const std::string& html = run.html();
  const std::string& txt = run.txt();
  const std::size_t recapitulatif_txt = txt.rfind("Récapitulatif");
  ASSERT_NE(recapitulatif_txt, std::string::npos);
  std::size_t depuis = recapitulatif_txt;
  std::int32_t precedent = 0;
  for (std::size_t k = 0; k < attendues.size(); ++k) {
    const Ligne& a = attendues[k];
    const KVO_RECAPITULATIF_EFFORT& l = lignes[k];
    EXPECT_EQ(l.m_le_titre, a.titre) << k;
    EXPECT_EQ(l.m_non_justifie, a.non_justifie) << a.titre;
    // The link leads to the chapter of this combination, and the chapters
    // follow one another.
    EXPECT_GT(l.m_numero_sommaire, precedent) << a.titre;
    precedent = l.m_numero_sommaire;
    const std::string ancre = "id='" + std::to_string(l.m_numero_sommaire) + "'>";
    const std::size_t chapitre = html.find(ancre);
    ASSERT_NE(chapitre, std::string::npos) << a.titre;
    EXPECT_EQ(html.find("Efforts : " + a.titre + " - ELU_DURABLE-EXPLOITATION_SERVICE", chapitre),
              html.find("Efforts : ", chapitre))
        << a.titre;
    EXPECT_NE(html.find("<a href='#" + std::to_string(l.m_numero_sommaire) + "'>" + a.titre + "</a>"),
              std::string::npos)
        << a.titre;
    // The table of the text note: the title, then its mark, in order.
    const std::size_t p = txt.find("  " + a.titre + " ", depuis);
    ASSERT_NE(p, std::string::npos) << a.titre;
    const std::size_t fin = txt.find('\n', p);
    const std::string rangee = txt.substr(p, fin - p);
    EXPECT_NE(rangee.find(a.non_justifie == 0 ? "¥" : "¿"), std::string::npos) << rangee;
    depuis = fin;
  }
}

}  // namespace
}  // namespace kvo
