// Cable tensions of prestress efforts: the TENS sub-block, its checks
// against the cable steel's limit and the phase's zones, and the accessors.
#include <string>
#include <vector>

#include "core/stop.h"
#include "loadings/loadings_test_support.h"
#include "loadings/tensions.h"
#include "sections/section_queries.h"

namespace kvo::testing {
namespace {

// Effort 1 is G and effort 2 is the P effort that receives tens; effort_p() depends on this order.
// autres is appended after the P effort, must start with a blank, and can add an effort 3.
std::string jeu_tensions(const std::string& tens, const std::string& autres = "") {
  return "SOLL S1 SECT SECP TITR 'T' REPE GEOM PREC TOTA POST ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO"
         " EFFO P N 1 " + tens + " FIN_EFFO" + autres + " FIN_ETAT FIN_SOLL FIN_";
}

// No run is passed: the record comes from the shared load data, so this must be called after the
// lire() whose result is wanted.
const KVO_EFFORT& effort_p() { return effort(entree(jeu(1), 1), 2); }

TEST(Tensions, OneInjectedCable) {
  LoadingsRun run(jeu_tensions("TENS PREC C1 POIN 12 TENS 1100 INJE 0.5 FIN_TENS"));
  ASSERT_FALSE(run.lire()) << run.console();
  const KVO_EFFORT& e = effort_p();
  ASSERT_EQ(VECTOR_NOMBRE(e.m_les_tensions), 1);
  // The list elements are generic, and this conversion gives access to the fields of a tension.
  const KVO_TENSION t = KVO_CP_TENSION(*e.m_les_tensions.element(1));
  EXPECT_EQ(t.m_le_nom_cable, text::fixed("C1", 32));
  EXPECT_EQ(t.m_le_numero_point, 12);
  EXPECT_EQ(t.m_la_tension, 1100.0);
  EXPECT_EQ(t.m_le_rho, 0.5);
  EXPECT_EQ(t.m_l_entier_libre, 0);
  EXPECT_EQ(KVO_GET_TENSIONS_EFFORT_P(e), std::vector<double>{1100.0});
  EXPECT_EQ(KVO_GET_RHOS_EFFORT_P(e), std::vector<double>{0.5});
  const std::int32_t zone = KVO_GET_NUMERO_SC2_CABLE_SECTION("SECP", "C1", 12);
  // Checked before the comparison below, since two values that are both not given would compare
  // equal and hide a failed lookup.
  EXPECT_TRUE(EST_RENSEIGNE_INTEGER(zone));
  EXPECT_EQ(KVO_GET_ZONES_CABLES_EFFORT_P("SECP", e), std::vector<std::int32_t>{zone});
  EXPECT_EQ(KVO_GET_NOMS_CABLES_EFFORT_P(e), std::vector<std::string>{text::fixed("C1", 32)});
  // An effort without tension gives four empty lists.
  const KVO_EFFORT& g = effort(entree(jeu(1), 1), 1);
  EXPECT_TRUE(KVO_GET_TENSIONS_EFFORT_P(g).empty());
  EXPECT_TRUE(KVO_GET_RHOS_EFFORT_P(g).empty());
  EXPECT_TRUE(KVO_GET_ZONES_CABLES_EFFORT_P("SECP", g).empty());
  EXPECT_TRUE(KVO_GET_NOMS_CABLES_EFFORT_P(g).empty());
}

// NON_ stores the not-given marker instead of 0, which keeps a cable without injection distinct
// from INJE 0. The data also use the long form TENSIONS, accepted like TENS.
TEST(Tensions, CableNotInjected) {
  LoadingsRun run(jeu_tensions("TENSIONS PREC C1 POIN 12 TENS 1100 NON_ FIN_TENS"));
  ASSERT_FALSE(run.lire()) << run.console();
  EXPECT_EQ(KVO_GET_RHOS_EFFORT_P(effort_p()), std::vector<double>{HUGE_NON_RENSEIGNE<double>});
}

// The limit is min(0.800000011920929 x 1860, 0.8999999761581421 x 1640) =
// 1475.999960899353 MPa; a tension within one single-precision unit of it
// (1476.0001358) is the limit itself: 1476 is accepted, 1476.01 (read in
// single precision as 1476.0100098) is not.
TEST(Tensions, LimitOfTheCableSteel) {
  // 0.8 x 1860 = 1488 and 0.9 x 1640 = 1476, so the second term governs for this steel. INJE 1 is
  // at the same time the upper end accepted for rho.
  LoadingsRun run(jeu_tensions("TENS PREC C1 POIN 12 TENS 1476 INJE 1 FIN_TENS"));
  EXPECT_FALSE(run.lire()) << run.console();
  // INJE 0 is the lower end accepted for rho, so the limit gives the only message.
  LoadingsRun au_dela(jeu_tensions("TENS PREC C1 POIN 12 TENS 1476.01 INJE 0 FIN_TENS"));
  EXPECT_TRUE(au_dela.lire());
  EXPECT_EQ(erreurs(au_dela),
            (std::vector<std::string>{" Erreur de commande :",
                                      "      -  Tension superieure à min (0.8fpk, 0.9fp0.1k)  du point :12"}))
      << au_dela.console();
  // The record refused by the limit alone is appended.
  EXPECT_EQ(KVO_GET_TENSIONS_EFFORT_P(effort_p()), std::vector<double>{double(1476.01f)});
}

// A point may be given once per effort. The check spans the TENS sub-blocks of that effort, so
// closing one and opening another does not reset it, and a different tension value (1000 after
// 1100) does not make the second record acceptable.
TEST(Tensions, Errors) {
  struct Cas {
    std::string tens, message;
  } cas[] = {
      {"TENS PREC C1 POIN 12 TENS 0 INJE 0.5 FIN_TENS", " Tension negative ou nulle du point :12"},
      {"TENS PREC C1 POIN 12 TENS -5 NON_ FIN_TENS", " Tension negative ou nulle du point :12"},
      {"TENS PREC C1 POIN 12 TENS 1100 INJE 1.01 FIN_TENS", " Coefficient rho incorrect:  <0 ou > 1 du point :12"},
      {"TENS PREC C1 POIN 12 TENS 1100 INJE -0.1 FIN_TENS", " Coefficient rho incorrect:  <0 ou > 1 du point :12"},
      {"TENS PREC C1 POIN 12 TENS 1100 NON_ PREC C1 POIN 12 TENS 1000 NON_ FIN_TENS",
       "Tension - Numero de point de passage deja defini :12"},
      {"TENS PREC C1 POIN 12 TENS 1100 NON_ FIN_TENS TENS PREC C1 POIN 12 TENS 1000 NON_ FIN_TENS",
       "Tension - Numero de point de passage deja defini :12"},
      {"TENS FIN_TENS", "Aucune tension definie"},
      {"TENS PREC XX POIN 12 TENS 1100 NON_ FIN_TENS", " Precontrainte non definie : XX"},
      {"TENS PREC C1 POIN 13 TENS 1100 NON_ FIN_TENS", " Point non defini 13"},
      {"TENS PREC C1 POIX 12 TENS 1100 NON_ FIN_TENS", " Mot clef  POIX incorrect dans ce contexte"},
      {"TENS PREC C1 POIN 12 TENX 1100 NON_ FIN_TENS", " Mot clef  TENX incorrect dans ce contexte"},
      {"TENS PREC C1 POIN 12 TENS 1100 OUI FIN_TENS", " Mot clef  OUI  incorrect dans ce contexte"},
      {"TENS CABL C1 FIN_TENS", " Mot clef  CABL incorrect dans ce contexte"},
  };
  for (const Cas& c : cas) {
    LoadingsRun run(jeu_tensions(c.tens));
    EXPECT_TRUE(run.lire());
    // Exactly one message is expected per case. For XX the padded name matches the bare text, so
    // this comparison does not see trailing blanks.
    EXPECT_EQ(erreurs(run), (std::vector<std::string>{" Erreur de commande :", "      - " + c.message}))
        << c.tens << "\n" << run.console();
  }
  // The zone name keeps its 32 characters.
  LoadingsRun run(jeu_tensions("TENS PREC XX POIN 12 TENS 1100 NON_ FIN_TENS"));
  EXPECT_TRUE(run.lire());
  // item_exact is used here because the comparison above cannot show the padding.
  EXPECT_TRUE(item_exact(run, " Precontrainte non definie : " + text::fixed("XX", 32))) << run.console();
}

// Counterpart of the repetition errors: the uniqueness of a point holds within one effort. Cable
// C1 at point 12 may have 1100 in effort 2 and 900 in effort 3.
TEST(Tensions, SamePointInTwoEffortsAndTwoSubBlocks) {
  LoadingsRun run(jeu_tensions("TENS PREC C1 POIN 12 TENS 1100 NON_ FIN_TENS",
                               " EFFO P N 2 TENS PREC C1 POIN 12 TENS 900 INJE 1 FIN_TENS FIN_EFFO"));
  ASSERT_FALSE(run.lire()) << run.console();
  // Effort 3 is the P effort passed as the second argument, after G and the first P.
  EXPECT_EQ(KVO_GET_TENSIONS_EFFORT_P(effort(entree(jeu(1), 1), 3)), std::vector<double>{900.0});
}

// A cable of a zone that the phase does not activate: the section has two
// contours, the cable C2 lying in the second.
TEST(Tensions, CableOutsideThePhaseZones) {
  // The PREC block sits inside contour BB, before its FIN_CONT, and this is what ties C2 to that
  // zone.
  const std::string section =
      "SECT SP2 TITR 'Deux'"
      " CONT AA TITR 'A' MATE B40 POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1 FIN_POIN FIN_CONT"
      " CONT BB TITR 'B' MATE B40 POIN NUME 5 Y 2 Z 0 NUME 6 Y 3 Z 0 NUME 7 Y 3 Z 1 NUME 8 Y 2 Z 1 FIN_POIN"
      "  PREC C2 TITR 'C' MATE T15 AIRE 150 POIN NUME 9 Y 2.5 Z 0.5 FIN_POIN FIN_PREC"
      " FIN_CONT FIN_SECT ";
  const std::string soll = "SOLL S1 SECT SP2 PHAS TITR 'T' REPE GEOM PREC TOTA POST ETAT ELU DURA SITU SERV A_PO";
  // This local string hides the function effort_p() for the rest of the test.
  const std::string effort_p = " EFFO G N 1 FIN_EFFO EFFO P N 1 TENS PREC C2 POIN 9 TENS 1000 NON_ FIN_TENS FIN_EFFO";
  // The phase activates AA alone while the effort tensions C2, which belongs to BB. The cable and
  // its point do exist, so only the zone check can refuse it.
  LoadingsRun run(section + soll + " PHAS 'A' ZONE AA FIN_ZONE" + effort_p + " FIN_ETAT FIN_SOLL FIN_");
  EXPECT_TRUE(run.lire());
  // The name keeps its 32 characters in the middle of the line, because text follows it.
  EXPECT_EQ(erreurs(run), (std::vector<std::string>{" Erreur de commande :",
                                                    "      - " + text::fixed("C2", 32) +
                                                        " non presente dans zones actives de la phase"}))
      << run.console();
  // The same effort is accepted once BB is active, which shows that the refusal above came from
  // the zones alone.
  LoadingsRun active(section + soll + " PHAS 'AB' ZONE AA BB FIN_ZONE" + effort_p + " FIN_ETAT FIN_SOLL FIN_");
  EXPECT_FALSE(active.lire()) << active.console();
}

// FIN_EFFO arrives while TENS is still open. The sub-block accepts no closing word but its own,
// and the run stops instead of returning an error.
TEST(Tensions, WrongEndWordStops) {
  LoadingsRun run(jeu_tensions("TENS PREC C1 POIN 12 TENS 1100 NON_ FIN_EFFO"));
  EXPECT_RUN_STOP(run.lire(), EXIT_STOP_CODE_1);
  EXPECT_NE(run.console().find("FIN_EFFOIncorrect dans ce contexte - Attendu : FIN_TENS"), std::string::npos);
}

}  // namespace
}  // namespace kvo::testing
