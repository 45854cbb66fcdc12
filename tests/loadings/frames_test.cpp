// Efforts between frames: the two changes of frame, and the conversion of
// efforts given in a zone's raw frame into the load frame of their set.
#include <cmath>
#include <string>
#include <vector>

#include "loadings/frames.h"
#include "loadings/loadings_test_support.h"

namespace kvo::testing {
namespace {

// ANCIEN: My' = 0.2 - 0 + 1 x 0.25 = 0.45, Mz' = 0 - 0.1 - 1 x 0.25 = -0.35.
// NOUVEAU in (0.1, -0.2, pi/6): a = 0.45 + 0.2 = 0.65, b = -0.35 + 0.1 =
// -0.25; My' = 0.65 cos 30 - 0.25 sin 30 = 0.43791651245988517,
// Mz' = -0.25 cos 30 - 0.65 sin 30 = -0.5415063509461096.
TEST(Frames, ChangesOfFrame) {
  const Efforts ancien = KVO_EFFORTS_ANCIEN_REPERE({1.0, 0.2, -0.1}, {0.25, 0.25, 0.0});
  EXPECT_DOUBLE_EQ(ancien[0], 1.0);
  EXPECT_DOUBLE_EQ(ancien[1], 0.45);
  EXPECT_DOUBLE_EQ(ancien[2], -0.35);
  const Repere r{0.1, -0.2, std::acos(-1.0) / 6.0};
  const Efforts nouveau = KVO_EFFORTS_NOUVEAU_REPERE(ancien, r);
  EXPECT_DOUBLE_EQ(nouveau[0], 1.0);
  EXPECT_NEAR(nouveau[1], 0.43791651245988517, 1e-15);
  EXPECT_NEAR(nouveau[2], -0.5415063509461096, 1e-15);
  const Efforts retour = KVO_EFFORTS_ANCIEN_REPERE(nouveau, r);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(retour[i], ancien[i], 1e-15) << i;
  // A frame turned by pi/2 at the origin: My about its y axis is Mz of the data.
  const Efforts tourne = KVO_EFFORTS_ANCIEN_REPERE({0.0, 1.0, 0.0}, {0.0, 0.0, std::acos(0.0)});
  EXPECT_NEAR(tourne[1], 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(tourne[2], 1.0);
}

std::string jeu_t(const std::string& nom, const std::string& repere, const std::string& effort,
                  const std::string& options = "", const std::string& phase = "") {
  return " SOLL " + nom + " SECT SECT_T" + options + " TITR 'T' REPE " + repere +
         " ETAT ELU DURA SITU SERV A_PO" + phase + " EFFO G " + effort + " N 1 FIN_EFFO FIN_ETAT FIN_SOLL";
}

std::array<double, 3> stocke(std::int32_t i) {
  const KVO_EFFORT& e = effort(entree(jeu(i), 1), 1);
  return {e.m_le_n, e.m_le_my, e.m_le_mz};
}

void attendre(const std::array<double, 3>& vu, const std::array<double, 3>& attendu) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(vu[i], attendu[i], 1e-12) << i;
}

// The centroid of the whole T: the web AME, 2 x 0.15 wide and 0.5 high,
// centred at z -0.25; the table TABLE, 1 wide and 0.2 high, centred at
// z 0.1; 0.15 and 0.2 are single-precision reals of the data. About -0.05.
double z_centre_t() {
  const double aire_ame = 2.0 * double(0.15f) * 0.5;
  const double aire_table = 1.0 * double(0.2f);
  return (aire_ame * -0.25 + aire_table * double(0.2f) / 2.0) / (aire_ame + aire_table);
}

// The web AME alone has its centroid at (0, -0.25), the whole T at (0,
// -0.05), both without rotation: N = 1 at the web's centroid is My = -0.25
// about the data frame and My = -0.25 + 0.05 = -0.20 about the gross
// centroid.
TEST(Frames, EffortsInAZoneFrame) {
  LoadingsRun run(jeu_t("BRUT", "BRUT", "REPE AME") + jeu_t("GEOM", "GEOM", "REPE AME") +
                  jeu_t("PHASE", "BRUT", "R_BR", " PHAS", " PHAS 'Ame' ZONE AME FIN_ZONE") +
                  jeu_t("RBR", "GEOM", "R_BR") + jeu_t("SANS", "GEOM", "") + " FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  attendre(stocke(1), {1.0, -0.25 - z_centre_t(), 0.0});
  attendre(stocke(2), {1.0, -0.25, 0.0});
  attendre(stocke(3), {1.0, -0.25 - z_centre_t(), 0.0});
  // R_BR in a set not phased: the raw frame of the whole section.
  attendre(stocke(4), {1.0, z_centre_t(), 0.0});
  EXPECT_EQ(stocke(5), (std::array<double, 3>{1.0, 0.0, 0.0}));
  // The frame name stays as given.
  EXPECT_EQ(effort(entree(jeu(1), 1), 1).m_le_repere, text::fixed("AME", 32));
  EXPECT_EQ(effort(entree(jeu(3), 1), 1).m_le_repere, text::fixed("REPERE_BRUT_ZONES_ACTIVEES", 32));
}

// The set's own frame converts its efforts, whatever the order of REPE and
// ETAT in the block and whatever frame the set before it had.
TEST(Frames, FrameGivenAfterTheEntries) {
  const std::string apres =
      " SOLL APRES SECT SECT_T TITR 'T' ETAT ELU DURA SITU SERV A_PO EFFO G REPE AME N 1 FIN_EFFO FIN_ETAT"
      " REPE GEOM FIN_SOLL";
  LoadingsRun run(jeu_t("AVANT", "BRUT", "REPE AME") + apres + " FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  attendre(stocke(1), {1.0, -0.25 - z_centre_t(), 0.0});
  attendre(stocke(2), {1.0, -0.25, 0.0});
  // And as the first set of the run.
  LoadingsRun premier(apres + " FIN_");
  ASSERT_FALSE(premier.lire()) << premier.console();
  attendre(stocke(1), {1.0, -0.25, 0.0});
}

// A copy made by MEME holds the values of its source in the set's frame.
TEST(Frames, CopiedEffortsConvertedOnce) {
  LoadingsRun run(" SOLL S SECT SECT_T TITR 'T' REPE GEOM"
                  " ETAT ELU DURA SITU SERV A_PO EFFO G REPE AME N 1 MY 0.5 FIN_EFFO FIN_ETAT"
                  " ETAT ELS CARA SITU SERV A_PO MEME G QUE ELU DURA EN SERV FIN_MEME FIN_ETAT FIN_SOLL FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  const KVO_EFFORT& copie = effort(entree(jeu(1), 2), 1);
  attendre({copie.m_le_n, copie.m_le_my, copie.m_le_mz}, {1.0, 0.25, 0.0});
  attendre(stocke(1), {1.0, 0.25, 0.0});
}

// A frame given by Y, Z and ANGL equal to the zone's raw frame: unchanged.
TEST(Frames, SetFrameEqualToTheZoneFrame) {
  LoadingsRun run(" SOLL S SECT SECT_T TITR 'T' REPE Y 0 Z -0.25 ANGL 0"
                  " ETAT ELU DURA SITU SERV A_PO EFFO G REPE AME N 1 MY 0.5 MZ 0.25 FIN_EFFO FIN_ETAT FIN_SOLL FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  attendre(stocke(1), {1.0, 0.5, 0.25});
}

// A zone inside another cannot be activated alone: refused as a frame.
TEST(Frames, NestedZonesRefused) {
  struct Cas {
    std::string donnees, message;
  } cas[] = {
      {" SOLL S SECT SECV TITR 'T' REPE GEOM ETAT ELU DURA SITU SERV A_PO EFFO G REPE TROU N 1 FIN_EFFO FIN_ETAT"
       " FIN_SOLL",
       "Repere : la zone TROU n est pas une zone de premier niveau de la section"},
      {" SOLL S SECT SECV PHAS TITR 'T' REPE GEOM ETAT ELU DURA SITU SERV A_PO PHAS 'P' ZONE TROU FIN_ZONE"
       " EFFO G R_BR N 1 FIN_EFFO FIN_ETAT FIN_SOLL",
       "Repere R_BR : la zone TROU de la phase est activee sans sa zone mere"},
      {" SOLL S SECT SECP TITR 'T' REPE GEOM PREC TOTA POST ETAT ELU DURA SITU SERV A_PO"
       " EFFO G REPE G1 N 1 FIN_EFFO FIN_ETAT FIN_SOLL",
       text::fixed("G1", 32) + " n existe pas ou n est pas un contour ou un profil"},
  };
  for (const Cas& c : cas) {
    LoadingsRun run(c.donnees + " FIN_");
    EXPECT_TRUE(run.lire());
    EXPECT_EQ(erreurs(run), (std::vector<std::string>{" Erreur de commande :", "      - " + c.message}))
        << run.console();
  }
  // With its mother in the phase the void is active with it.
  LoadingsRun run(" SOLL S SECT SECV PHAS TITR 'T' REPE GEOM ETAT ELU DURA SITU SERV A_PO"
                  " PHAS 'P' ZONE TROU EXT FIN_ZONE EFFO G R_BR N 1 FIN_EFFO FIN_ETAT FIN_SOLL FIN_");
  EXPECT_FALSE(run.lire()) << run.console();
  attendre(stocke(1), {1.0, 0.0, 0.0});
}

}  // namespace
}  // namespace kvo::testing
