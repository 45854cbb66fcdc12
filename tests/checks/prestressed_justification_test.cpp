// The justification of the prestressed beam SBP (strand CAB at z = -0.08,
// wire FIL at z = 0.1) without phases: the method line of each entry, the
// engine state that the return to state zero leaves, the pivot C of the
// combinations, and the summary rows of a prestress effort not justified.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/prestress_test_support.h"
#include "core/stop.h"
#include "protocol/protocol_context.h"
#include "sections/section_lookups.h"
#include "support/capture.h"

namespace kvo {
namespace {

using testing::EtatCable;
using testing::JustificationRun;

// A run of the materials and SBP with the blocks given, the method of the
// run set as an OPTI block before the materials would set it.
struct RunPrecontrainte {
  RunPrecontrainte(const std::string& blocs, const std::filesystem::path& dossier, bool retour = false, std::int32_t mode = 2)
      : run(blocs, dossier, testing::materiaux_precontrainte() + testing::kPoutreBP) {
    protocol().GLO_OPTION_RETOUR_ETAT_0 = retour;
    protocol().GLO_MODE_RETOUR_ETAT_0 = mode;
  }
  JustificationRun run;
};

class PrestressedJustification : public testing::NoteFolderTest {};

// Three entries: three method lines, each before its entry's title.
TEST_F(PrestressedJustification, MethodLineBeforeEachEntry) {
  const std::string p = " EFFO P TITR 'P' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO";
  const std::string soll =
      "SOLL S3 SECT SBP TITR 'Trois' REPE GEOM PREC HYPE POST\n"
      " ETAT ELS CARA SITU SERV POND EFFO G TITR 'G1' MY 0.02 FIN_EFFO" + p +
      " FIN_ETAT\n"
      " ETAT ELS FREQ SITU SERV POND EFFO G TITR 'G2' MY 0.02 FIN_EFFO" + p +
      " FIN_ETAT\n"
      " ETAT ELS QUAS SITU SERV POND EFFO G TITR 'G3' MY 0.02 FIN_EFFO" + p +
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "JUST SBP SOLL S3 FIN_JUST\n";
  struct Cas {
    bool retour;
    std::int32_t mode;
    const char* ligne;
  };
  for (const Cas c : {Cas{false, 2, "===> Methode  de justification : Pondération loi"},
                      Cas{true, 1, "===> Methode  de justification : Retour état 0 Instantane"},
                      Cas{true, 2, "===> Methode  de justification : Retour état 0 Identique"}}) {
    SCOPED_TRACE(c.ligne);
    RunPrecontrainte r(soll, dossier_ / "Svg_etude", c.retour, c.mode);
    ASSERT_FALSE(r.run.blocks()) << r.run.console();
    const std::string& txt = r.run.txt();
    EXPECT_EQ(testing::occurrences(txt, c.ligne), 3u);
    EXPECT_TRUE(testing::dans_l_ordre(
        txt, {"Type  de  justification : Béton précontraint", c.ligne, "Etat limite : ELS_CAR", c.ligne,
              "Etat limite : ELS_FRE", c.ligne, "Etat limite : ELS_QP"}))
        << txt;
  }
}

// Return to state zero of one effort tensioning the wire (rho 0.6) before
// the strand (rho 0.2), both unbonded in the state zero. The concrete net
// of both holes (A = 0.15 - 8e-4 = 0.1492, S = 6e-4·0.08 - 2e-4·0.1 =
// 2.8e-5, I = 3.125e-3 - 6e-4·0.08² - 2e-4·0.1² = 3.11916e-3) carries
// N = 0.72 + 0.2 = 0.92 and My = -(0.0576 - 0.02) = -0.0376 (MPa·m² at Ecm):
// the plane (Ex, Ry) of Ecm (A Ex + S Ry) = N, Ecm (S Ex + I Ry) = My. Both
// cables then hold the mean rho and m2 = -T/Ep - εi, each with its own Ep;
// the share 1 - rho of their law keeps the tension: m4 = -T/Ep.
TEST_F(PrestressedJustification, ReturnToStateZeroLeavesEachCableInItsPermanentState) {
  RunPrecontrainte r("SOLL SP SECT SBP TITR 'Service' REPE GEOM PREC HYPE POST\n"
        " ETAT ELS CARA SITU SERV POND EFFO G TITR 'G' MY 0.0 FIN_EFFO\n"
        "  EFFO P TITR 'P' N 0.0 TENS PREC FIL POIN 2 TENS 1000 INJE 0.6 PREC CAB POIN 1 TENS 1200 INJE 0.2 FIN_TENS\n"
        "  FIN_EFFO FIN_ETAT FIN_SOLL\n"
        "JUST SBP SOLL SP FIN_JUST\n",
        dossier_ / "Svg_etude", true, 2);
  ASSERT_FALSE(r.run.blocks()) << r.run.console();
  const double a = 0.1492, s = 2.8e-5, i = 3.11916e-3;
  const double n = 0.92 / testing::kEcm, m = -0.0376 / testing::kEcm;
  const double det = a * i - s * s;
  const double ex = (i * n - s * m) / det;
  const double ry = (a * m - s * n) / det;
  const std::int32_t section = KVO_GET_NUMERO_SC2_SECTION("SBP");
  struct Attendu {
    std::int32_t zone;
    double tension;
    double ep;
    double z;
  };
  const double rho = (double(0.6f) + double(0.2f)) / 2.0;
  for (const Attendu c : {Attendu{testing::zone_cab(), 1200.0, testing::kEpToron, -0.08},
                          Attendu{testing::zone_fil(), 1000.0, testing::kEpFil, 0.1}}) {
    const EtatCable e = testing::lire_cable(section, c.zone);
    const double attendu = -c.tension / c.ep - (ex + ry * c.z);
    EXPECT_TRUE(e.active);
    EXPECT_EQ(e.m1, rho);
    EXPECT_NEAR(e.m2, attendu, 2e-9) << c.z;
    EXPECT_NEAR(e.m4, -c.tension / c.ep, 2e-9) << c.z;
  }
}

// Tension entries without rho: nothing bonded, 0.0 handed to the permanent
// state in place of 0/0; the strand keeps m1 = 0 and its stress.
TEST_F(PrestressedJustification, ReturnToStateZeroWithoutRhoBondsNothing) {
  RunPrecontrainte r("SOLL SP SECT SBP TITR 'Service' REPE GEOM PREC HYPE POST\n"
        " ETAT ELS CARA SITU SERV POND EFFO G TITR 'G' MY 0.02 FIN_EFFO\n"
        "  EFFO P TITR 'P' N 0.0 TENS PREC CAB POIN 1 TENS 1200 NON_ FIN_TENS FIN_EFFO\n"
        "  EFFO Q TITR 'Q' MY 0.05 FIN_EFFO FIN_ETAT FIN_SOLL\n"
        "JUST SBP SOLL SP FIN_JUST\n",
        dossier_ / "Svg_etude", true, 2);
  ASSERT_FALSE(r.run.blocks()) << r.run.console();
  const EtatCable e = testing::lire_cable(KVO_GET_NUMERO_SC2_SECTION("SBP"), testing::zone_cab());
  EXPECT_EQ(e.m1, 0.0);
  EXPECT_NEAR(e.m2, -1200.0 / testing::kEpToron, 1e-12);
  EXPECT_EQ(r.run.txt().find("NaN"), std::string::npos);
  EXPECT_EQ(r.run.txt().find("nan"), std::string::npos);
  // The strand unbonded at -0.72 MN, the concrete net of both holes (A =
  // 0.1492, S = 2.8e-5, I = 3.11916e-3) carries N = 0.72, My = 0.02 - 0.0576
  // under G + P: (1.47031e-4, -3.68427e-4); My 0.05 more on the concrete
  // alone adds (-9.162e-8, 4.88175e-4): (1.46940e-4, 1.19748e-4).
  EXPECT_NE(r.run.txt().find("* Ex: 0.14703E-03"), std::string::npos) << r.run.txt();
  EXPECT_NE(r.run.txt().find("* Ry: -0.36843E-03"), std::string::npos);
  EXPECT_NE(r.run.txt().find("* Ex: 0.14694E-03"), std::string::npos);
  EXPECT_NE(r.run.txt().find("* Ry: 0.11975E-03"), std::string::npos);
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(r.run.recapitulatif, 1, 1)),
            (std::vector<std::int32_t>{0, 0}));
}

// The limit states of the return to state zero in the solicitations: under
// INST an EXPLOITATION_INFINIE entry solicits its prestress effort in its own
// situation and its combinations in EXPLOITATION_SERVICE; an ACCIDENT entry
// solicits its prestress effort under EXPLOITATION_INFINIE / ELU_DURABLE and
// its combinations under its own pair, in either mode. Titles and console
// lines keep the entry's labels.
TEST_F(PrestressedJustification, ReturnToStateZeroSolicitsEachStageUnderItsPair) {
  const auto soll = [](const char* etat, const char* situation) {
    return std::string("SOLL SP SECT SBP TITR 'S' REPE GEOM PREC HYPE POST ETAT ") + etat + " SITU " + situation +
           " POND EFFO G TITR 'G' MY 0.02 FIN_EFFO\n"
           "  EFFO P TITR 'P' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
           "  EFFO Q TITR 'Q' MY 0.05 FIN_EFFO FIN_ETAT FIN_SOLL\n"
           "JUST SBP SOLL SP FIN_JUST\n";
  };
  struct Cas {
    const char* etat;
    const char* situation;
    std::int32_t mode;
    const char* titre;            // the entry's title
    const char* precontrainte;    // situation and limit-state bullets of the prestress effort
    const char* combinaison;      // those of the combination
  };
  const Cas cas[] = {
      {"ELS QUAS", "INFI", 1, "Etat limite : ELS_QP - situation:EXPLOITATION_INFINIE",
       "- Situation    : EXPLOITATION_INFINIE\n    - Etat_limite  : ELS_QP\n",
       "- Situation    : EXPLOITATION_SERVICE\n    - Etat_limite  : ELS_QP\n"},
      {"ELS QUAS", "INFI", 2, "Etat limite : ELS_QP - situation:EXPLOITATION_INFINIE",
       "- Situation    : EXPLOITATION_INFINIE\n    - Etat_limite  : ELS_QP\n",
       "- Situation    : EXPLOITATION_INFINIE\n    - Etat_limite  : ELS_QP\n"},
      {"ELU ACCI", "ACCI", 2, "Etat limite : ELU_ACCIDENT - situation:ACCIDENT",
       "- Situation    : EXPLOITATION_INFINIE\n    - Etat_limite  : ELU_DURABLE\n",
       "- Situation    : ACCIDENT\n    - Etat_limite  : ELU_ACCIDENT\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.etat) + " " + c.situation + " " + std::to_string(c.mode));
    RunPrecontrainte r(soll(c.etat, c.situation), dossier_ / "Svg_etude", true, c.mode);
    ASSERT_FALSE(r.run.blocks()) << r.run.console();
    const std::string& txt = r.run.txt();
    EXPECT_TRUE(testing::dans_l_ordre(txt, {c.titre, "Efforts : G + P", c.precontrainte, "Efforts : G + P", "+ Q",
                                            c.combinaison}))
        << txt;
    EXPECT_TRUE(testing::ligne_console(r.run, std::string(" ") + c.titre));
    EXPECT_EQ(testing::occurrences(txt, "Charges de courte durée"), c.mode == 1 ? 1u : 0u);
  }
}

// The pivot C of an ultimate entry: checked on the prestress effort and
// its combinations found in equilibrium; a serviceability entry gets none.
TEST_F(PrestressedJustification, PivotCOnUltimateEffortsInEquilibriumOnly) {
  RunPrecontrainte r("SOLL SU SECT SBP TITR 'ELU' REPE GEOM PREC HYPE POST\n"
        " ETAT ELU DURA SITU SERV POND EFFO G TITR 'G' MY 0.02 FIN_EFFO\n"
        "  EFFO P TITR 'P' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
        "  EFFO Q TITR 'Q1' MY 0.05 FIN_EFFO EFFO Q TITR 'Q2' MY 5.0 FIN_EFFO FIN_ETAT\n"
        " ETAT ELS CARA SITU SERV POND EFFO G TITR 'G' MY 0.02 FIN_EFFO\n"
        "  EFFO P TITR 'P' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
        "  EFFO Q TITR 'Q1' MY 0.05 FIN_EFFO FIN_ETAT FIN_SOLL\n"
        "JUST SBP PIVO JUST SOLL SU FIN_JUST\n",
        dossier_ / "Svg_etude");
  ASSERT_FALSE(r.run.blocks()) << r.run.console();
  const std::string& txt = r.run.txt();
  // Q2 (5 MN·m) finds no equilibrium: no pivot C for it.
  EXPECT_EQ(testing::occurrences(txt, "Justification du pivot C"), 2u) << txt;
  EXPECT_TRUE(testing::dans_l_ordre(txt, {"Efforts : G + P - ELU_DURABLE-EXPLOITATION_SERVICE",
                                          "Justification du pivot C",
                                          "Efforts : G + P - ELU_DURABLE-EXPLOITATION_SERVICE + Q1",
                                          "Justification du pivot C", "Efforts : G + P - ELU_DURABLE-EXPLOITATION_SERVICE + Q2",
                                          "Etat limite : ELS_CAR"}))
      << txt;
  EXPECT_EQ(testing::marques(testing::efforts_recapitules(r.run.recapitulatif, 1, 1))[2], 1);
}

// A prestress effort not justified: its combinations are entered as not
// justified without being solicited, linked to its own account; the next
// prestress effort is justified normally.
TEST_F(PrestressedJustification, PrestressEffortNotJustifiedEntersItsCombinations) {
  RunPrecontrainte r("SOLL SP SECT SBP TITR 'Service' REPE GEOM PREC HYPE POST\n"
        " ETAT ELS CARA SITU SERV POND EFFO G TITR 'G2' MY 0.6 FIN_EFFO EFFO G TITR 'G' MY 0.02 FIN_EFFO\n"
        "  EFFO P TITR 'P' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
        "  EFFO Q TITR 'Q' MY 0.05 FIN_EFFO FIN_ETAT FIN_SOLL\n"
        "JUST SBP SOLL SP FIN_JUST\n",
        dossier_ / "Svg_etude");
  ASSERT_FALSE(r.run.blocks()) << r.run.console();
  const auto& lignes = testing::efforts_recapitules(r.run.recapitulatif, 1, 1);
  EXPECT_EQ(testing::marques(lignes), (std::vector<std::int32_t>{1, 1, 0, 0}));
  const auto sommaire = [&](std::int32_t k) { return lignes.at(static_cast<std::size_t>(k - 1)).m_numero_sommaire; };
  EXPECT_EQ(sommaire(2), sommaire(1));
  EXPECT_NE(sommaire(3), sommaire(2));
  EXPECT_NE(sommaire(4), sommaire(3));
  EXPECT_EQ(r.run.txt().find("G2 + P - ELS_CAR-EXPLOITATION_SERVICE + Q"), std::string::npos);
  EXPECT_NE(r.run.txt().find("Efforts : G + P - ELS_CAR-EXPLOITATION_SERVICE + Q"), std::string::npos);
}

}  // namespace
}  // namespace kvo
