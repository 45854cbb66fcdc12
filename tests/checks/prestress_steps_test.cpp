// The steps shared by the prestressed justifications and designs, run on
// the real engine with SBP (strand CAB at z = -0.08, wire FIL at z = 0.1).
//
// Hand values: the strand at 1200 MPa lies at εp = -1200/195000 =
// -6.1538462e-3, the wire at 1000 MPa at -1000/205000 = -4.8780488e-3. Under
// the plane (Ex, Ry, Rz) = (1e-4, -4e-4, 0) a point at z has the strain
// Ex + Ry·z: 1.32e-4 at the strand, 6e-5 at the wire.
#include "checks/prestress_steps.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/prestress_test_support.h"
#include "core/not_given.h"
#include "core/stop.h"
#include "core/text.h"
#include "loadings/combinations.h"
#include "materials/material_lookups.h"
#include "report/note_bullets.h"
#include "support/capture.h"

namespace kvo {
namespace {

using testing::EtatCable;
using testing::JustificationRun;
using testing::lire_cable;

constexpr double kEpsCab = -1200.0 / 195000.0;
constexpr double kEpsFil = -1000.0 / 205000.0;
constexpr double kEpsiCab = 1.32e-4;
constexpr double kEpsiFil = 6e-5;
const std::array<double, 3> kPlan{1e-4, -4e-4, 0.0};
constexpr double NR = HUGE_NON_RENSEIGNE<double>;
// The data give the rhos as single-precision reals.
constexpr double kRho06 = double(0.6f);
constexpr double kRho04 = (double(0.6f) + double(0.2f)) / 2.0;

// One set SP of one ELS_CAR entry whose G + P effort (G empty) tensions the wire and then
// the strand with the words given after each tension.
std::string jeu_prestress_steps(const std::string& fil, const std::string& cab, const std::string& precontrainte = "HYPE") {
  return "SOLL SP SECT SBP TITR 'Service' REPE GEOM PREC " + precontrainte +
         " POST\n"
         " ETAT ELS CARA SITU SERV POND\n"
         "  EFFO G TITR 'G' MY 0.0 FIN_EFFO\n"
         "  EFFO P TITR 'P' N 0.0 TENS PREC FIL POIN 2 TENS 1000 " +
         fil + " PREC CAB POIN 1 TENS 1200 " + cab +
         " FIN_TENS FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n";
}

class PrestressSteps : public testing::NoteFolderTest {
 protected:
  // Reads the data and the set, prepares SBP without cables under ELS_CAR.
  void lire(const std::string& soll, bool coefficient_enrobage = false) {
    run_.reset();
    run_ = std::make_unique<JustificationRun>(soll, dossier_ / "Svg_etude",
                                              testing::materiaux_precontrainte(coefficient_enrobage) +
                                                  testing::kPoutreBP);
    ASSERT_FALSE(run_->blocks()) << run_->console();
    SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
    calcul_ = testing::preparer_sbp();
  }
  KVO_EFFORT effort_p() {
    std::vector<KVO_EFFORT> efforts = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("SBP", "SP", 1);
    EXPECT_EQ(efforts.size(), 1u);
    return efforts.front();
  }
  TensionsEffort tensions() { return lire_tensions_effort("SBP", calcul_.section_number, effort_p(), "longueurs"); }
  // The cables tensioned (HYPE), then returned to state zero under kPlan,
  // ELS_CAR serving both limit states; the mean rho handed.
  double retour_etat_zero_sous_plan() {
    const TensionsEffort t = tensions();
    tendre_cables(calcul_.section_number, calcul_.limit_state_number, false, t);
    return retour_etat_zero(calcul_.section_number, KVO_GET_MATERIAU_NUMERO_SC2("C30P"), calcul_.limit_state_number,
                            calcul_.limit_state_number, t, kPlan);
  }

  std::unique_ptr<JustificationRun> run_;
  SectionCalculation calcul_;
};

TEST_F(PrestressSteps, CableListsFollowTheEntriesAndSortTheMaterials) {
  lire(jeu_prestress_steps("INJE 0.6", "NON_"));
  const std::int32_t t15 = KVO_GET_MATERIAU_NUMERO_SC2("T15");
  const std::int32_t f16 = KVO_GET_MATERIAU_NUMERO_SC2("F16");
  ASSERT_LT(t15, f16);  // the wire comes first in the effort, last once sorted
  const TensionsEffort t = tensions();
  ASSERT_EQ(t.nombre(), 2u);
  EXPECT_EQ(t.LES_TENSIONS, (std::vector<double>{1000.0, 1200.0}));
  EXPECT_EQ(t.LES_CONTRAINTES, (std::vector<double>{-1000.0, -1200.0}));
  EXPECT_EQ(t.LES_RHOS, (std::vector<double>{kRho06, NR}));
  EXPECT_EQ(t.LES_ZONES_CABLES, (std::vector<std::int32_t>{testing::zone_fil(), testing::zone_cab()}));
  ASSERT_EQ(t.LES_NOMS_CABLES.size(), 2u);
  EXPECT_EQ(text::trim_right(t.LES_NOMS_CABLES[0]), "FIL");
  EXPECT_EQ(text::trim_right(t.LES_NOMS_CABLES[1]), "CAB");
  EXPECT_EQ(t.LES_MATERIAUX_CABLES, (std::vector<std::int32_t>{t15, f16}));
}

TEST_F(PrestressSteps, ListsOfDifferentLengthsStopWithTheCallersMessage) {
  lire(jeu_prestress_steps("INJE 0.6", "NON_"));
  TensionsEffort t = tensions();
  t.LES_RHOS.pop_back();
  EXPECT_RUN_STOP(controler_longueurs_tensions(t, "Kvo_Justifier_sollicitations_BP_EC : cas impossible"), 1);
  EXPECT_TRUE(testing::ligne_console(*run_, "Kvo_Justifier_sollicitations_BP_EC : cas impossible")) << run_->console();
  EXPECT_TRUE(testing::ligne_console(*run_, " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"));
}

// Tensioning: (0, εp, 0 or εp, εp) and (εp, 0), the cable on; the total
// prestress leaves the cable without stress through m3 = εp.
TEST_F(PrestressSteps, TensioningGivesEachCableTheStrainOfItsStress) {
  struct Cas {
    const char* precontrainte;
    bool iso_incluse;
  };
  for (const Cas c : {Cas{"HYPE", false}, Cas{"TOTA", true}}) {
    SCOPED_TRACE(c.precontrainte);
    lire(jeu_prestress_steps("INJE 0.6", "NON_", c.precontrainte));
    tendre_cables(calcul_.section_number, calcul_.limit_state_number, c.iso_incluse, tensions());
    for (const auto& [zone, eps] : {std::pair{testing::zone_cab(), kEpsCab}, std::pair{testing::zone_fil(), kEpsFil}}) {
      const EtatCable e = lire_cable(calcul_.section_number, zone);
      EXPECT_TRUE(e.active);
      EXPECT_EQ(e.m1, 0.0);
      EXPECT_NEAR(e.m2, eps, 1e-10);
      EXPECT_NEAR(e.m3, c.iso_incluse ? eps : 0.0, 1e-10);
      EXPECT_NEAR(e.m4, eps, 1e-10);
      EXPECT_NEAR(e.e1, eps, 1e-10);
      EXPECT_EQ(e.e2, 0.0);
    }
    TearDown();
    SetUp();
  }
}

// The weighted injection bonds the cables that have a rho: m1 = rho and
// m2 = εp - εi; a cable declared NON_ stays unbonded.
TEST_F(PrestressSteps, WeightedInjectionBondsTheCablesThatHaveARho) {
  lire(jeu_prestress_steps("INJE 0.6", "NON_"));
  const TensionsEffort t = tensions();
  tendre_cables(calcul_.section_number, calcul_.limit_state_number, false, t);
  injecter_cables_ponderes(calcul_.section_number, t, kPlan);
  const EtatCable fil = lire_cable(calcul_.section_number, testing::zone_fil());
  EXPECT_EQ(fil.m1, kRho06);
  EXPECT_NEAR(fil.m2, kEpsFil - kEpsiFil, 1e-12);
  EXPECT_NEAR(fil.m4, kEpsFil, 1e-12);
  const EtatCable cab = lire_cable(calcul_.section_number, testing::zone_cab());
  EXPECT_EQ(cab.m1, 0.0);
  EXPECT_NEAR(cab.m2, kEpsCab, 1e-12);
}

TEST(PrestressMeanRho, GivenRhosOnlyCountAndNoneGivesZero) {
  struct Cas {
    std::vector<double> rhos;
    double moyen;
  };
  for (const Cas& c : {Cas{{}, 0.0}, Cas{{NR, NR}, 0.0}, Cas{{0.2, 0.6}, 0.4}, Cas{{0.5, NR}, 0.5},
                       Cas{{0.0, NR, 1.0}, 0.5}}) {
    EXPECT_DOUBLE_EQ(rho_moyen(c.rhos), c.moyen) << c.rhos.size();
  }
}

// Return to state zero, both cables bonded with rhos 0.6 and 0.2: each
// material once, both cables take the mean 0.4 (of the single-precision
// rhos); the concrete's stress at the cable in the state zero is Ecm·εi and
// n = Ep/Ecm, so m2 = (-T - n·Ecm·εi)/Ep = -T/Ep - εi, each with its own Ep;
// the share 1 - 0.4 of the law that the concrete's strain does not reach
// keeps the tension: m4 = -T/Ep; m3 stays 0.
TEST_F(PrestressSteps, ReturnToStateZeroGivesTheMeanRhoAndEachMaterialsModulus) {
  lire(jeu_prestress_steps("INJE 0.6", "INJE 0.2"));
  const double rho = retour_etat_zero_sous_plan();
  EXPECT_EQ(rho, kRho04);
  struct Attendu {
    std::int32_t zone;
    double eps_p;
    double eps_i;
  };
  for (const Attendu a : {Attendu{testing::zone_cab(), kEpsCab, kEpsiCab}, Attendu{testing::zone_fil(), kEpsFil, kEpsiFil}}) {
    const EtatCable e = lire_cable(calcul_.section_number, a.zone);
    EXPECT_EQ(e.m1, kRho04);
    EXPECT_NEAR(e.m2, a.eps_p - a.eps_i, 1e-9);
    EXPECT_NEAR(e.m4, a.eps_p, 1e-9);
    EXPECT_NEAR(e.m3, 0.0, 1e-12);
    EXPECT_EQ(e.e2, 0.0);
  }
}

// No rho at all: nothing bonded, 0.0 handed instead of 0/0; both cables
// keep m1 = 0 and their stress (σc = 0 at zero strain).
TEST_F(PrestressSteps, ReturnToStateZeroWithoutRhoHandsZero) {
  lire(jeu_prestress_steps("NON_", "NON_"));
  const double rho = retour_etat_zero_sous_plan();
  EXPECT_EQ(rho, 0.0);
  for (const auto& [zone, eps] : {std::pair{testing::zone_cab(), kEpsCab}, std::pair{testing::zone_fil(), kEpsFil}}) {
    const EtatCable e = lire_cable(calcul_.section_number, zone);
    EXPECT_EQ(e.m1, 0.0);
    EXPECT_NEAR(e.m2, eps, 1e-9);
    EXPECT_NEAR(e.m4, eps, 1e-9);
  }
}

TEST(PrestressModularRatio, RatioOfTheModuli) {
  EXPECT_DOUBLE_EQ(coefficient_equivalence(195000.0, 32836.57), 195000.0 / 32836.57);
}

// A principal modulus zero or not finite makes the ratio undefined: a
// command error and the premature stop, nothing handed to the engine.
TEST(PrestressModularRatio, UndefinedRatioIsACommandError) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Cas {
    double ep;
    double eb;
  };
  for (const Cas c : {Cas{195000.0, 0.0}, Cas{195000.0, -0.0}, Cas{195000.0, inf}, Cas{195000.0, nan},
                      Cas{inf, 32836.57}, Cas{195000.0, 1e-320}}) {
    testing::CapturedRun run;
    EXPECT_RUN_STOP(coefficient_equivalence(c.ep, c.eb), 1);
    EXPECT_TRUE(testing::contient_ligne(run.console(), " Erreur de commande : ")) << c.eb << run.console();
    EXPECT_TRUE(testing::contient_ligne(
        run.console(), "      - Module nul du materiau principal : coefficient d equivalence impossible"));
    EXPECT_TRUE(testing::contient_ligne(run.console(), " ARRET PREMATURE DE KVO"));
    EXPECT_NE(run.error_file().find("coefficient d equivalence impossible"), std::string::npos);
  }
}

// The pairs of the return to state zero for each situation code and mode;
// the entry's engine number (77 here) is kept where the pair is the entry's.
TEST_F(PrestressSteps, ReturnToStateZeroPairsByCodeAndMode) {
  lire(jeu_prestress_steps("INJE 0.6", "NON_"));
  const auto numero = [](const char* situation, const char* etat) {
    return KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("C30P", situation, etat);
  };
  struct Cas {
    const char* situation;
    const char* etat;
    std::int32_t mode;
    const char* situation_p;
    const char* etat_p;
    const char* situation_c;
    const char* etat_c;
  };
  const Cas cas[] = {
      {"EXPLOITATION_SERVICE", "ELS_CAR", 1, nullptr, nullptr, nullptr, nullptr},
      {"EXPLOITATION_SERVICE", "ELS_CAR", 2, nullptr, nullptr, nullptr, nullptr},
      {"EXPLOITATION_INFINIE", "ELS_QP", 1, nullptr, nullptr, "EXPLOITATION_SERVICE", "ELS_QP"},
      {"EXPLOITATION_INFINIE", "ELS_QP", 2, nullptr, nullptr, nullptr, nullptr},
      {"CONSTRUCTION", "ELS_CAR", 1, nullptr, nullptr, nullptr, nullptr},
      {"CONSTRUCTION", "ELS_CAR", 2, nullptr, nullptr, nullptr, nullptr},
      {"ACCIDENT", "ELU_ACCIDENT", 1, "EXPLOITATION_INFINIE", "ELU_DURABLE", nullptr, nullptr},
      {"ACCIDENT", "ELU_ACCIDENT", 2, "EXPLOITATION_INFINIE", "ELU_DURABLE", nullptr, nullptr},
      {"SEISME", "ELU_ACCIDENT", 1, "EXPLOITATION_INFINIE", "ELU_DURABLE", nullptr, nullptr},
      {"SEISME", "ELU_ACCIDENT", 2, "EXPLOITATION_INFINIE", "ELU_DURABLE", nullptr, nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.situation) + " " + c.etat + " " + std::to_string(c.mode));
    const CoupleEtatLimite entree{text::fixed(c.situation, 32), text::fixed(c.etat, 32), 77};
    const CouplesRetourEtatZero couples =
        couples_retour_etat_zero("SBP", "C30P", entree, c.mode, "Justification impossible - ");
    const auto verifier = [&](const CoupleEtatLimite& couple, const char* situation, const char* etat) {
      if (situation == nullptr) {
        EXPECT_EQ(couple.LABEL_SITUATION, entree.LABEL_SITUATION);
        EXPECT_EQ(couple.LABEL_ETAT_LIMITE, entree.LABEL_ETAT_LIMITE);
        EXPECT_EQ(couple.numero_etat_limite, 77);
      } else {
        EXPECT_EQ(couple.LABEL_SITUATION, text::fixed(situation, 32));
        EXPECT_EQ(couple.LABEL_ETAT_LIMITE, text::fixed(etat, 32));
        EXPECT_EQ(couple.numero_etat_limite, numero(situation, etat));
      }
    };
    verifier(couples.precontrainte, c.situation_p, c.etat_p);
    verifier(couples.charge, c.situation_c, c.etat_c);
  }
}

// A derived pair that the strand lacks (service given with its bilinear ELS
// laws only): the command error with the caller's prefix, then the stop.
TEST_F(PrestressSteps, DerivedPairThatAMaterialLacksStopsWithTheCallersPrefix) {
  run_.reset();
  run_ = std::make_unique<JustificationRun>(
      "", dossier_ / "Svg_etude",
      "MATE BETO C30P TITR 'C30/37 BP' FCK 30 PREC OUI FATI TOUS NON FIN_MATE\n"
      "MATE PREC T15 TITR 'Torons' FP01 1640 FPK 1860 SITU EXPL SERV TITR 'S' ELS BILI FIN_SITU FIN_MATE\n"
      "MATE PREC F16 TITR 'Fils' FP01 1500 FPK 1770 TYPE FIL FIN_MATE\n" +
          std::string(testing::kPoutreBP));
  ASSERT_FALSE(run_->blocks()) << run_->console();
  const CoupleEtatLimite entree{text::fixed("EXPLOITATION_INFINIE", 32), text::fixed("ELS_QP_NF", 32), 5};
  EXPECT_RUN_STOP(couples_retour_etat_zero("SBP", "C30P", entree, 1, "Dimensionnement impossible - "), 1);
  EXPECT_TRUE(testing::contient_ligne(run_->console(), " Erreur de commande : ")) << run_->console();
  EXPECT_TRUE(testing::contient_ligne(
      run_->console(), "      - Dimensionnement impossible - EXPLOITATION_SERVICE-ELS_QP_NF: Non defini pour un des materiaux"));
  EXPECT_TRUE(testing::contient_ligne(run_->console(), " ARRET PREMATURE DE KVO"));
  // The identical mode keeps the entry's pair, which the strand defines.
  const CouplesRetourEtatZero couples = couples_retour_etat_zero("SBP", "C30P", entree, 2, "Justification impossible - ");
  EXPECT_EQ(couples.charge.numero_etat_limite, 5);
}

// The permanent state under a user cable law: CU gives 200000·ε under
// ELS_CAR (the prestress law A) and the law B given under ELS_QP (the load
// law). The cable CAB holds two strands of CU, point 1 injected (rho 1.0)
// and point 3 not, both at 1200 MPa: εp = -1200/200000 = -6e-3. With the
// total prestress the strain e3 is εp, where law A gives -1200 MPa, else 0,
// where it gives 0; law B must give that stress back, and be stiff at zero
// strain (its modulus there divides the new reference strains).
class PermanentStateUserLaw : public testing::NoteFolderTest {
 protected:
  struct Cas {
    const char* nom;
    const char* loi_b;     // the ELS_QP law of CU
    const char* precontrainte;
    const char* semelle;   // a contour of CU inside the beam, or empty
    std::vector<std::string> erreurs;  // the command errors, none when it goes through
    double e3;             // then the strain e3 of both strands after the permanent state
  };

  void lancer(const Cas& c) {
    const std::string donnees =
        std::string("MATE BETO C30P TITR 'C30/37 BP' FCK 30 PREC OUI FATI TOUS NON FIN_MATE\n"
                    "MATE SPEC CU TITR 'Cable utilisateur'\n"
                    " SITU EXPL SERV TITR 'S'\n"
                    "  CARA INTE EPSI -1 A1 200000 FIN_INTE FIN_CARA\n"
                    "  QUAS ") +
        c.loi_b +
        " FIN_QUAS\n"
        " FIN_SITU\n"
        "FIN_MATE\n"
        "SECT SBP TITR 'Poutre BP'\n"
        " CONT BETON TITR 'Beton' MATE C30P RECT HAUT 0.5 LARG 0.3 FIN_RECT\n" +
        c.semelle +
        "  PREC CAB TITR 'Cable' MATE CU AIRE 600\n"
        "   POIN NUME 1 Y 0.0 Z -0.08 NUME 3 Y 0.05 Z -0.08 FIN_POIN FIN_PREC\n"
        " FIN_CONT\n"
        "FIN_SECT\n";
    const std::string soll = std::string("SOLL SP SECT SBP TITR 'Service' REPE GEOM PREC ") + c.precontrainte +
                             " POST\n"
                             " ETAT ELS CARA SITU SERV POND\n"
                             "  EFFO G TITR 'G' MY 0.0 FIN_EFFO\n"
                             "  EFFO P TITR 'P' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0\n"
                             "                          PREC CAB POIN 3 TENS 1200 NON_ FIN_TENS FIN_EFFO\n"
                             " FIN_ETAT\n"
                             "FIN_SOLL\n";
    run_ = std::make_unique<JustificationRun>(soll, dossier_ / "Svg_etude", donnees);
    ASSERT_FALSE(run_->blocks()) << run_->console();
    SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
    const SectionCalculation calcul = testing::preparer_sbp();
    const std::int32_t etat_b = KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("CU", "EXPLOITATION_SERVICE", "ELS_QP");
    ASSERT_EQ(KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("CU", "EXPLOITATION_SERVICE", "ELS_CAR"), calcul.limit_state_number);
    ASSERT_EQ(KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("C30P", "EXPLOITATION_SERVICE", "ELS_QP"), etat_b);
    std::vector<KVO_EFFORT> efforts = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP("SBP", "SP", 1);
    ASSERT_EQ(efforts.size(), 1u);
    const TensionsEffort t = lire_tensions_effort("SBP", calcul.section_number, efforts.front(), "longueurs");
    tendre_cables(calcul.section_number, calcul.limit_state_number, std::string(c.precontrainte) == "TOTA", t);
    const auto lancer_retour = [&] {
      retour_etat_zero(calcul.section_number, KVO_GET_MATERIAU_NUMERO_SC2("C30P"), calcul.limit_state_number, etat_b,
                       t, kPlan);
    };
    const std::int32_t points[] = {1, 3};
    if (c.erreurs.empty()) {
      lancer_retour();
      for (const std::int32_t point : points) {
        const EtatCable e = lire_cable(calcul.section_number, KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", point));
        EXPECT_NEAR(e.m3, c.e3, 1e-12) << point;
        EXPECT_EQ(e.m1, point == 1 ? 1.0 : 0.0) << point;
      }
      return;
    }
    EXPECT_RUN_STOP(lancer_retour(), 1);
    for (const std::string& erreur : c.erreurs)
      EXPECT_TRUE(testing::contient_ligne(run_->console(), "      - " + erreur)) << erreur << run_->console();
    EXPECT_TRUE(testing::contient_ligne(run_->console(), " ARRET PREMATURE DE KVO"));
    EXPECT_EQ(run_->console().find("PREVENIR LE GESTIONNAIRE"), std::string::npos) << run_->console();
    EXPECT_EQ(run_->console().find("ERR_"), std::string::npos) << run_->console();
    // Refused before the engine's permanent state: the injected strand keeps
    // the bond of its injection, the other its tension strain e3.
    const EtatCable injecte = lire_cable(calcul.section_number, KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 1));
    EXPECT_EQ(injecte.m1, 1.0);
    const EtatCable libre = lire_cable(calcul.section_number, KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 3));
    EXPECT_EQ(libre.m1, 0.0);
    EXPECT_NEAR(libre.m3, std::string(c.precontrainte) == "TOTA" ? -6e-3 : 0.0, 1e-12);
  }

  std::unique_ptr<JustificationRun> run_;
};

TEST_F(PermanentStateUserLaw, LawBMustGiveTheStressBackAndBeStiffAtZero) {
  // Law B capped at 300 MPa (200000·ε between -1.5 and 1.5 per mille).
  const char* plafonnee =
      "INTE EPSI -1 A0 -300 FIN_INTE INTE EPSI -0.0015 A1 200000 FIN_INTE INTE EPSI 0.0015 A0 300 FIN_INTE";
  // Law B without stress between -1 and 1 per mille, 200000 MPa beyond.
  const char* molle = "INTE EPSI -1 A0 200 A1 200000 FIN_INTE INTE EPSI -0.001 FIN_INTE"
                      " INTE EPSI 0.001 A0 -200 A1 200000 FIN_INTE";
  const std::string tension = "Tension non atteinte par la loi du materiau du cable : CAB - point : ";
  const std::string module = "Module nul a l'origine de la loi du materiau du cable : CAB - point : ";
  const Cas cas[] = {
      // 100000·ε gives -1200 MPa back at -1200/100000 = -0.012.
      {"B plus souple", "INTE EPSI -1 A1 100000 FIN_INTE", "TOTA", "", {}, -0.012},
      // e3 = 0, where law A gives 0 and law B gives 0 at 0 (its root nearest zero).
      {"B plafonnee, hyperstatique", plafonnee, "HYPE", "", {}, 0.0},
      {"B plafonnee, totale", plafonnee, "TOTA", "",
       {tension + "1 - tension : 1200.0 MPa", tension + "3 - tension : 1200.0 MPa"}, 0.0},
      {"B sans raideur a l'origine", molle, "HYPE", "",
       {module + "1 - retour a l'etat 0 impossible", module + "3 - retour a l'etat 0 impossible"}, 0.0},
      // The permanent state acts on every active zone of the material.
      {"contour du materiau du cable", "INTE EPSI -1 A1 100000 FIN_INTE", "HYPE",
       "  CONT SEMELLE TITR 'Semelle' MATE CU RECT HAUT 0.05 LARG 0.05 FIN_RECT FIN_CONT\n",
       {"Materiau de cable utilise par une zone qui n'est pas un cable : SEMELLE - retour a l'etat 0 impossible"}, 0.0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    lancer(c);
    run_.reset();
    TearDown();
    SetUp();
  }
}

// The coating block in its two texts, with all zones justified or one
// failing: a uniform plane of 1e-4 compresses the concrete by 3.28 MPa, above
// the limit 0.1·fctm = 0.29 MPa; a plane of -1e-3 falls below it. A block
// that checked no cable, none being injected or the concrete giving no
// coefficient for the limit state, says that the check was not made and
// leaves the flag as it is, even under a plane that a check would fail.
TEST_F(PrestressSteps, CoatingBlockTextsByMethodAndOutcome) {
  struct Cas {
    TexteEnrobage texte;
    double ex;
    std::vector<double> rhos;
    bool justifie;
    const char* puce;  // the outcome bullet, none when null
    const char* console;
    bool coefficient = true;
  };
  const char* toutes = "==> Zone d'enrobage de precontrainte : Toutes les zones sont justifiees";
  const char* certaines = "==> Zone d'enrobage de precontrainte : Certaines zones ne sont pas justifiees";
  const char* sans_cable = "==> Zone d'enrobage de precontrainte : verification non faite (aucun cable injecte)";
  const char* sans_coefficient =
      "==> Zone d'enrobage de precontrainte : verification non faite (aucun coefficient ENRO pour cet etat limite)";
  const Cas cas[] = {
      {TexteEnrobage::Ponderation, 1e-4, {1.0, NR}, true, "Toutes les zones d'enrobage de precontainte sont justifiees",
       toutes},
      {TexteEnrobage::Ponderation, -1e-3, {1.0, NR}, false, nullptr, certaines},
      {TexteEnrobage::RetourEtatZero, 1e-4, {1.0, NR},
       true, "Résultat : Toutes les zones d'enrobage de precontainte sont justifiees", toutes},
      {TexteEnrobage::RetourEtatZero, -1e-3, {1.0, NR}, false,
       "Résultat : Certaines zones d'enrobage de precontainte ne sont pas justifiees", certaines},
      // No cable with a rho: nothing checked, the title and the bullet that
      // says so.
      {TexteEnrobage::RetourEtatZero, -1e-3, {NR, NR}, true,
       "Résultat : Zone d'enrobage de precontrainte : verification non faite (aucun cable injecte)", sans_cable},
      {TexteEnrobage::Ponderation, -1e-3, {NR, NR}, true,
       "Zone d'enrobage de precontrainte : verification non faite (aucun cable injecte)", sans_cable},
      // No ELS_CAR coefficient: the injected cable is not checked.
      {TexteEnrobage::Ponderation, -1e-3, {1.0, NR}, true,
       "Zone d'enrobage de precontrainte : verification non faite (aucun coefficient ENRO pour cet etat limite)",
       sans_coefficient, false},
      {TexteEnrobage::RetourEtatZero, -1e-3, {1.0, NR}, true,
       "Résultat : Zone d'enrobage de precontrainte : verification non faite (aucun coefficient ENRO pour cet etat "
       "limite)",
       sans_coefficient, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ex);
    lire(jeu_prestress_steps("INJE 1.0", "NON_"), c.coefficient);
    const TensionsEffort t = tensions();
    tendre_cables(calcul_.section_number, calcul_.limit_state_number, false, t);
    const CoupleEtatLimite charge{text::fixed("EXPLOITATION_SERVICE", 32), text::fixed("ELS_CAR", 32),
                                  calcul_.limit_state_number};
    bool justifie = true;
    justifier_zones_enrobage("SBP", calcul_.section_number, charge, t.LES_NOMS_CABLES, t.LES_ZONES_CABLES, c.rhos,
                             {c.ex, 0.0, 0.0}, c.texte, justifie);
    EXPECT_EQ(justifie, c.justifie);
    const std::string& txt = run_->txt();
    EXPECT_NE(txt.find("Justification zone d'enrobage des cables injectes"), std::string::npos);
    EXPECT_EQ(txt.find("Contrainte limite depassee") != std::string::npos, !c.justifie) << txt;
    const std::vector<std::string> items = testing::puces(txt);
    if (c.puce != nullptr) {
      ASSERT_FALSE(items.empty());
      EXPECT_EQ(items.back(), c.puce) << txt;
    } else {
      for (const std::string& item : items) EXPECT_EQ(item.find("zones d'enrobage"), std::string::npos) << item;
    }
    EXPECT_TRUE(testing::ligne_console(*run_, c.console)) << run_->console();
    EXPECT_TRUE(testing::ChecksRun::puces_fermees());
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace kvo
