// The bound of the efforts handed to the calculations: the values admitted,
// the message of a value refused, and the check of a whole set over its
// components N, My and Mz, its factors and its combinations.
//
// Default factors of ELU_DURABLE (single precision): G 1.4175f / 0.95f,
// Q 1.35f / 0.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "loadings/combinations.h"
#include "loadings/effort_bounds.h"
#include "loadings/loadings_test_support.h"
#include "support/capture.h"

namespace kvo::testing {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kJusteAuDessus = std::nextafter(LIMITE_EFFORT, kInf);

TEST(EffortBounds, ValuesAdmitted) {
  struct Cas {
    double valeur;
    bool admise;
  } cas[] = {
      {0.0, true},
      {LIMITE_EFFORT, true},
      {-LIMITE_EFFORT, true},
      {kJusteAuDessus, false},
      {-kJusteAuDessus, false},
      // Where the squares of the computations overflow.
      {1.34e154, false},
      {std::numeric_limits<double>::max(), false},
      {kInf, false},
      {-kInf, false},
      {kNaN, false},
  };
  for (const Cas& c : cas) EXPECT_EQ(valeur_effort_admise(c.valeur), c.admise) << c.valeur;
}

// The first component refused is the one named.
TEST(EffortBounds, FirstComponentRefused) {
  struct Cas {
    double n, my, mz;
    const char* nom;  // none when every component is admitted
  } cas[] = {
      {1e15, -1e15, 0.5, nullptr},
      {kJusteAuDessus, kNaN, 0.0, "N"},
      {0.0, kNaN, kInf, "MY"},
      {0.0, 1.0, -kInf, "MZ"},
      {-1e16, 0.0, 0.0, "N"},
  };
  for (const Cas& c : cas) {
    const std::optional<ValeurNommee> hors = composante_hors_limite(c.n, c.my, c.mz);
    if (c.nom == nullptr) {
      EXPECT_FALSE(hors) << c.n;
      continue;
    }
    ASSERT_TRUE(hors) << c.nom;
    EXPECT_EQ(hors->nom, c.nom);
  }
}

TEST(EffortBounds, MessageNamesTheValue) {
  EXPECT_EQ(message_hors_limite("Effort G de la sollicitation S (ELU_DURABLE-EXPLOITATION_SERVICE)", {"MY", 1e155}),
            "Effort G de la sollicitation S (ELU_DURABLE-EXPLOITATION_SERVICE) : valeur trop grande ou non finie "
            "(MY = 0.1000000000E+156, limite 1E+15)");
  EXPECT_EQ(message_hors_limite("X", {"N", kInf}), "X : valeur trop grande ou non finie (N = Infinity, limite 1E+15)");
  EXPECT_EQ(message_hors_limite("X", {"MZ", -kInf}),
            "X : valeur trop grande ou non finie (MZ = -Infinity, limite 1E+15)");
  EXPECT_EQ(message_hors_limite("X", {"N", kNaN}), "X : valeur trop grande ou non finie (N = NaN, limite 1E+15)");
  // Ten digits: a value just above the bound does not read as the bound.
  EXPECT_EQ(message_hors_limite("X", {"N", 1.000001e15}),
            "X : valeur trop grande ou non finie (N = 0.1000001000E+16, limite 1E+15)");
  // Eleven digits where ten would round it onto the bound.
  EXPECT_EQ(message_hors_limite("X", {"N", 1.0000000001e15}),
            "X : valeur trop grande ou non finie (N = 0.10000000001E+16, limite 1E+15)");
  EXPECT_EQ(designation_effort(text::fixed("N_R", 160), text::fixed("Q", 32), text::fixed("S", 32), "ELS_CAR",
                               "CONSTRUCTION", 3),
            "Effort de type Q de la sollicitation S (ELS_CAR-CONSTRUCTION, phase 3)");
}

// A set of section SEC1 read from its SOLL block, with the POND lines and
// entries given.
std::string jeu_effort_bounds(const std::string& tete, const std::string& entrees) {
  return "SOLL S1 SECT SEC1 TITR 'T' " + tete + entrees + " FIN_SOLL FIN_";
}

const std::string kObjet = " de la sollicitation S1 (ELU_DURABLE-EXPLOITATION_SERVICE) : valeur trop grande ou non finie (";

// Every effort the calculations can be handed is checked when its set is
// read: the components as given, the factors, the factored efforts and
// the G+Q sums; the bound itself is admitted.
TEST(EffortBounds, SetsReadChecked) {
  struct Cas {
    std::string tete, entrees;
    std::string message;  // empty when the set is accepted
  } cas[] = {
      // Components as given.
      {"REPE GEOM", " ETAT ELU DURA SITU SERV POND EFFO G TITR 'G1' MY 1.0D15 N -1.0D15 MZ 1.0D15 FIN_EFFO FIN_ETAT", ""},
      {"REPE GEOM", " ETAT ELU DURA SITU SERV POND EFFO G TITR 'G1' MY 1.000001D15 FIN_EFFO FIN_ETAT",
       "Effort G1" + kObjet + "MY = 0.1000001000E+16, limite 1E+15)"},
      {"REPE GEOM", " ETAT ELU DURA SITU SERV POND EFFO G TITR 'G1' N -1.000001D15 FIN_EFFO FIN_ETAT",
       "Effort G1" + kObjet + "N = -0.1000001000E+16, limite 1E+15)"},
      // Named by its type when the title is not given yet.
      {"REPE GEOM", " ETAT ELU DURA SITU SERV POND EFFO G MZ (10.0D0**155) TITR 'G1' FIN_EFFO FIN_ETAT",
       "Effort de type G" + kObjet + "MZ = 0.1000000000E+156, limite 1E+15)"},
      // Factored: 7e14 x 1.4175f stays below the bound, 8e14 x 1.4175f not.
      {"REPE GEOM", " ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'G1' MY 7.0D14 FIN_EFFO FIN_ETAT", ""},
      {"REPE GEOM", " ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'G1' MY 8.0D14 FIN_EFFO FIN_ETAT",
       "Effort G1_max" + kObjet + "MY = 0.1134000015E+16, limite 1E+15)"},
      // Factors of the POND lines: the bound itself, then just above it.
      {"REPE GEOM POND ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1.0D15 FIN_POND",
       " ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'G1' MY 1 FIN_EFFO FIN_ETAT", ""},
      {"REPE GEOM POND ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1.000001D15 FIN_POND",
       " ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'G1' MY 1 FIN_EFFO FIN_ETAT",
       "Ponderation des efforts G" + kObjet + "DEFA = 0.1000001000E+16, limite 1E+15)"},
      {"REPE GEOM POND ETAT ELU DURA SITU SERV EFFO Q FAVO -1.000001D15 DEFA 1 FIN_POND",
       " ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'G1' MY 1 FIN_EFFO FIN_ETAT",
       "Ponderation des efforts Q" + kObjet + "FAVO = -0.1000001000E+16, limite 1E+15)"},
      // A factor within the bound times an effort within it: 1e15 x 1.5.
      {"REPE GEOM POND ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1.0D15 FIN_POND",
       " ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'G1' MY 1.5 FIN_EFFO FIN_ETAT",
       "Effort G1_max" + kObjet + "MY = 0.1500000000E+16, limite 1E+15)"},
      // G+Q sums: 5e14 + 5e14 is the bound, 6e14 + 6e14 above it.
      {"REPE GEOM",
       " ETAT ELU DURA SITU SERV POND EFFO G TITR 'G1' N 5.0D14 FIN_EFFO EFFO Q TITR 'Q1' N 5.0D14 FIN_EFFO FIN_ETAT", ""},
      {"REPE GEOM",
       " ETAT ELU DURA SITU SERV POND EFFO G TITR 'G1' N 6.0D14 FIN_EFFO EFFO Q TITR 'Q1' N 6.0D14 FIN_EFFO FIN_ETAT",
       "Effort G1 + Q1" + kObjet + "N = 0.1200000000E+16, limite 1E+15)"},
      // A sum under A_PO: 5e14 x 1.4175f + 3e14 x 1.35f.
      {"REPE GEOM",
       " ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'G1' MZ -5.0D14 FIN_EFFO EFFO Q TITR 'Q1' MZ -3.0D14 FIN_EFFO FIN_ETAT",
       "Effort G1_max + Q1_max" + kObjet + "MZ = -0.1113750017E+16, limite 1E+15)"},
      // An effort given in its zone's frame, moved to the set's frame at
      // z0 = 1e6 m (the largest coordinate): My = -N z0 = -1.2e9 x 1e6.
      {"REPE Y 0 Z 1.0D6 ANGL 0",
       " ETAT ELU DURA SITU SERV POND EFFO G TITR 'G1' REPE C1 N 1.2D9 FIN_EFFO FIN_ETAT",
       "Effort G1" + kObjet + "MY = -0.1200000000E+16, limite 1E+15)"},
  };
  for (const Cas& c : cas) {
    LoadingsRun run(jeu_effort_bounds(c.tete, c.entrees));
    const bool erreur = run.lire();
    if (c.message.empty()) {
      EXPECT_FALSE(erreur) << c.entrees << "\n" << run.console();
      continue;
    }
    EXPECT_TRUE(erreur) << c.entrees;
    EXPECT_EQ(erreurs(run), (std::vector<std::string>{" Erreur de commande :", "      - " + c.message}))
        << c.tete << c.entrees << "\n" << run.console();
  }
}

// In a phased set the phase is named; the efforts of one phase are
// combined together only (G2 of phase 2 with Q2: 6e14 x 1.4175f + 2e14 x
// 1.35f; G1 of phase 1 is not added to them here).
TEST(EffortBounds, PhaseNamed) {
  LoadingsRun run("SOLL S1 SECT SEC1 PHAS TITR 'T' REPE GEOM"
                  " ETAT ELU DURA SITU SERV A_PO"
                  " PHAS 'Phase 1' ZONE C1 FIN_ZONE EFFO G TITR 'G1' MY 7.0D14 FIN_EFFO"
                  " PHAS 'Phase 2' ZONE C1 FIN_ZONE EFFO G TITR 'G2' MY 6.0D14 FIN_EFFO"
                  " EFFO Q TITR 'Q2' MY 2.0D14 FIN_EFFO FIN_ETAT FIN_SOLL FIN_");
  EXPECT_TRUE(run.lire());
  EXPECT_EQ(erreurs(run), (std::vector<std::string>{
                              " Erreur de commande :",
                              "      - Effort G2_max + Q2_max de la sollicitation S1 (ELU_DURABLE-EXPLOITATION_SERVICE, "
                              "phase 2) : valeur trop grande ou non finie (MY = 0.1120500016E+16, limite 1E+15)"}))
      << run.console();
}

// Values that no data file can give (the reader refuses infinities) are
// refused as well: a set put straight into the collection.
TEST(EffortBounds, InfinitiesAndNaNOfASet) {
  struct Cas {
    double n, my, mz;
    std::string valeur;
  } cas[] = {
      {kInf, 0.0, 0.0, "N = Infinity"},
      {0.0, -kInf, 0.0, "MY = -Infinity"},
      {0.0, 0.0, kNaN, "MZ = NaN"},
  };
  for (const Cas& c : cas) {
    CapturedRun run;
    reset_loadings();
    jeu_direct("X", {{"ELU_DURABLE", true, {effort_stocke("G", "G1", c.n, c.my, c.mz)}}});
    bool erreur = false;
    KVO_CONTROLER_EFFORTS_SOLLICITATIONS("POUTRE", "X", erreur);
    EXPECT_TRUE(erreur);
    EXPECT_EQ(erreurs(run), (std::vector<std::string>{" Erreur de commande :",
                                                      "      - Effort G1 de la sollicitation X "
                                                      "(ELU_DURABLE-EXPLOITATION_SERVICE) : valeur trop grande ou "
                                                      "non finie (" +
                                                          c.valeur + ", limite 1E+15)"}))
        << run.console();
  }
}

// The largest sets stay quick to check: 300 G by 300 Q efforts, 90,000
// sums, all admitted.
TEST(EffortBounds, LargeSetAdmitted) {
  CapturedRun run;
  reset_loadings();
  std::vector<KVO_EFFORT> efforts;
  for (int k = 0; k < 300; ++k) {
    efforts.push_back(effort_stocke("G", "G" + std::to_string(k), 1e14, -1e14, 0.0));
    efforts.push_back(effort_stocke("Q", "Q" + std::to_string(k), 1e14, 1e14, 0.0));
  }
  jeu_direct("GRAND", {{"ELU_DURABLE", true, efforts}});
  bool erreur = false;
  KVO_CONTROLER_EFFORTS_SOLLICITATIONS("POUTRE", "GRAND", erreur);
  EXPECT_FALSE(erreur) << run.console();
}

}  // namespace
}  // namespace kvo::testing
