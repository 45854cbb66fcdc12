// The laws of a concrete in the engine, read back, against the EC2 diagrams
// worked by hand: C30, class N, RH 70, h0 250 mm, Ecm 32836.57, fctm
// 2.896468, creep compliance 5.50540e-5 in the long term.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stop.h"
#include "engine/store/status.h"
#include "materials/concrete_test_support.h"
#include "protocol/protocol_context.h"
#include "support/capture.h"

namespace kvo::testing {
namespace {

// Both values follow from fck 30: 22000 x (38 / 10)^0.3 for the modulus and 0.3 x 30^(2/3) for the
// tensile strength, in MPa.
constexpr double kEcmConcreteLaws = 32836.57;
constexpr double kFctm = 2.896468;
// Creep stretch factors of the long term: weight 0.25, and 0 (return to
// state zero).
constexpr double kFluagePondere = 1.982713;
// Ratio of the aged modulus to the modulus with creep: 35394.02 / 17851.31 = 1.982713 with weight
// 0.25, and 1 + 5.50540e-5 x 35394.02 = 2.94858 with weight 0.
constexpr double kFluageRetour = 2.948584;

// The options live in the shared protocol, so this has to be called before the MaterialsRun that
// reads the data under them.
void option_retour_etat_0() {
  protocol().GLO_OPTION_PONDERATION = false;
  protocol().GLO_OPTION_RETOUR_ETAT_0 = true;
  protocol().GLO_COEF_PONDERATION_DEFAUT = 0.0;
}

TEST(ConcreteLaws, DefaultConcreteHasItsLimitStatesInOrder) {
  MaterialsRun run(std::string(kBetonC30) + "FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  const KVO_MATERIAU_BETON_EC& m = materiau_beton("B30");
  EXPECT_EQ(m.GET_TYPE_MATERIAU(), BETON_ARME);
  struct Cas {
    std::string label;
    std::vector<std::int32_t> etats;
  };
  // The rows follow the numbering of the situations, not that of their codes: SEISME with 5011
  // comes before ACCIDENT with 4011. CONSTRUCTION leaves out 3005 and 3008, and the last two
  // situations hold a single state.
  const std::vector<Cas> cas = {
      {"EXPLOITATION_SERVICE", {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010}},
      {"EXPLOITATION_INFINIE", {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010}},
      {"CONSTRUCTION", {3001, 3002, 3003, 3004, 3006, 3007, 3009, 3010}},
      {"SEISME", {5011}},
      {"ACCIDENT", {4011}},
  };
  for (std::size_t i = 0; i < cas.size(); ++i) {
    KVO_SITUATION_BETON_EC& s = situation_beton("B30", cas[i].label);
    // Situation numbers start at 1 while i starts at 0, so SEISME at index 3 must answer 4.
    EXPECT_EQ(s.GET_NUMERO_ORDRE_SITUATION(), static_cast<std::int32_t>(i + 1)) << cas[i].label;
    EXPECT_EQ(text::trim_right(s.GET_TITRE_SITUATION()), cas[i].label);
    std::vector<std::int32_t> etats;
    // Positions run from 1 to the count included. Comparing the full list afterwards catches a
    // missing, an extra and a misplaced state alike.
    for (std::int32_t p = 1; p <= s.NB_ETAT_LIMITE_SITUATION(); ++p)
      etats.push_back(s.GET_ETAT_LIMITE_SITUATION(p).m_le_numero_sc2);
    EXPECT_EQ(etats, cas[i].etats) << cas[i].label;
  }
}

TEST(ConcreteLaws, ServiceLawsOfTheDefaultConcrete) {
  MaterialsRun run(std::string(kBetonC30) + "FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  // Ultimate parabola-rectangle, f = 30 / 1.5 = 20 at 28 days.
  EXPECT_TRUE(Proche(contrainte(1010, 0.001), 15.0));
  // Beyond the peak strain 0.002 the law stays on its plateau. Below it the parabola applies, as
  // at 0.001: 20 x (1 - (1 - 0.5)^2) = 15.
  EXPECT_TRUE(Proche(contrainte(1010, 0.003), 20.0));
  // The rupture strain is held in single precision, hence the exact comparison with 0.0035f
  // widened to double; the literal 0.0035 would not be equal.
  EXPECT_EQ(bornes(1010).haute, double(0.0035f));
  EXPECT_EQ(bornes(1010).basse, ENGINE_NON_DONNE);
  // Cracked quasi-permanent line, E = Ecm, bound 0.45 fck / E.
  EXPECT_TRUE(Proche(contrainte(1004, 1e-4), 3.28366));
  // A cracked section carries no tension: the stress is exactly zero for a negative strain, and
  // the law has no lower bound either.
  EXPECT_EQ(contrainte(1004, -1e-4), 0.0);
  EXPECT_TRUE(Proche(bornes(1004).haute, 13.5 / kEcmConcreteLaws));
  EXPECT_EQ(bornes(1004).basse, ENGINE_NON_DONNE);
  // Uncracked: tension down to fctm.
  EXPECT_TRUE(Proche(bornes(1007).basse, -kFctm / kEcmConcreteLaws));
  EXPECT_TRUE(Proche(contrainte(1007, -1e-5), -kEcmConcreteLaws * 1e-5));
  // Characteristic combination with fatigue on: 0.6 fck.
  EXPECT_TRUE(Proche(bornes(1006).haute, 18.0 / kEcmConcreteLaws));
  EXPECT_TRUE(Proche(situation_beton("B30", "EXPLOITATION_SERVICE").coef_equivalence, 6.09077));
}

TEST(ConcreteLaws, LongTermLawsAreStretchedByCreep) {
  MaterialsRun run(std::string(kBetonC30) + "FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  const KVO_SITUATION_BETON_EC& infinie = situation_beton("B30", "EXPLOITATION_INFINIE");
  // Weighted modulus 17851.31 and coefficient 200000 / 17851.31.
  EXPECT_TRUE(Proche(infinie.coef_equivalence, 11.2037, 5e-6));
  EXPECT_TRUE(Proche(contrainte(2004, 1e-4), 1.785131));
  EXPECT_TRUE(Proche(infinie.deformation_pivot_c, 3.96543e-3));
  // Creep multiplies strains and leaves stresses alone: the peak moves to 0.002 x 1.982713 =
  // 3.96543e-3 and the rupture to 0.0035 x 1.982713 = 6.93950e-3, while the stress at the moved
  // peak is still 20.
  EXPECT_TRUE(Proche(infinie.deformation_pivot_c, double(0.002f) * kFluagePondere));
  EXPECT_TRUE(Proche(bornes(2010).haute, 6.93950e-3));
  EXPECT_TRUE(Proche(contrainte(2010, infinie.deformation_pivot_c), 20.0));
  EXPECT_TRUE(Proche(infinie.coefficient_fluage, 1.8982, 1e-4));
  // Accidental: gamma_c 1.2 in single precision, long term by default.
  EXPECT_TRUE(Proche(contrainte(4011, 0.006), 24.999999, 1e-7));
  // Same stretch as the long-term ultimate law, which places the strain 0.006 between the moved
  // peak and the moved rupture, on the plateau at 30 / 1.2.
  EXPECT_TRUE(Proche(bornes(4011).haute, double(0.0035f) * kFluagePondere));
}

TEST(ConcreteLaws, ReturnToStateZeroStudiesAccidentsAtTwentyEightDays) {
  option_retour_etat_0();
  MaterialsRun run(std::string(kBetonC30) + "FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  EXPECT_EQ(situation_beton("B30", "ACCIDENT").age_etude, 28.0);
  // At 28 days there is no creep, so the bound is the unstretched 0.0035f, compared exactly.
  EXPECT_EQ(bornes(4011).haute, double(0.0035f));
  // The long-term situation stays stretched, and with weight 0 the factor rises from 1.98 to 2.95.
  EXPECT_TRUE(Proche(situation_beton("B30", "EXPLOITATION_INFINIE").deformation_pivot_c,
                     double(0.002f) * kFluageRetour));
  EXPECT_EQ(situation_beton("B30", "EXPLOITATION_SERVICE").ponderation_lois_CT_LT, 0.0);
}

TEST(ConcreteLaws, ServiceParabolaIsBoundedAtItsStressLimit) {
  MaterialsRun run(
      "MATE BETO B30 TITR 'x' FCK 30 PREC NON\n"
      "  SITU EXPL SERV TITR 'Service' ELS PARA FIN_SITU\n"
      "FIN_MATE FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  // 0.45 fck reached where 1 - (1 - e/0.002)^2 = 0.45.
  EXPECT_TRUE(Proche(bornes(1004).haute, 0.002 * (1.0 - std::sqrt(0.55))));
  EXPECT_TRUE(Proche(bornes(1004).haute, 5.167603e-4));
  // No partial factor enters at service: 30 x (1 - 0.5^2) = 22.5. The strain 0.001 lies past the
  // bound of 5.17e-4 and the law still gives its stress, since the bound is kept apart from the
  // curve.
  EXPECT_TRUE(Proche(contrainte(1004, 0.001), 22.5));
  const KVO_SITUATION_BETON_EC& s = situation_beton("B30", "EXPLOITATION_SERVICE");
  EXPECT_EQ(s.defo_els_para_pic, double(0.002f));
  EXPECT_EQ(s.defo_els_para_rupt, double(0.0035f));
}

TEST(ConcreteLaws, HighStrengthUsesTheDegreeNParabola) {
  MaterialsRun run("MATE BETO B60 TITR 'x' FCK 60 PREC NON FIN_MATE FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  // f = 40, eps_c2 2.28802e-3, n 1.589540: the spline passes through the
  // curve at 0.2 and 0.9 of eps_c2.
  const double ec2 = 2.28802e-3;
  const double n = 1.589540;
  // With r = 0.2 the expected stress is 40 x (1 - 0.8^1.58954) = 11.94.
  for (const double r : {0.2, 0.9})
    EXPECT_TRUE(Proche(contrainte(1010, r * ec2), 40.0 * (1.0 - std::pow(1.0 - r, n)), 1e-5)) << r;
  EXPECT_TRUE(Proche(contrainte(1010, 0.0028), 40.0));
  EXPECT_TRUE(Proche(bornes(1010).haute, 2.88350e-3));
}

TEST(ConcreteLaws, EquivalentLinearLawTakesItsModulusFromTheCoefficient) {
  MaterialsRun run(
      "MATE BETO B30 TITR 'x' FCK 30 PREC NON\n"
      "  SITU EXPL INFI TITR 'Long terme' ELS EQUI 15 FIN_SITU\n"
      "FIN_MATE FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  // The coefficient given in the data fixes the modulus at 200000 / 15 = 13333.33, without creep
  // stretch although the situation is the long-term one.
  EXPECT_TRUE(Proche(contrainte(2004, 1e-4), 200000.0 / 15.0 * 1e-4));
  EXPECT_EQ(situation_beton("B30", "EXPLOITATION_INFINIE").coef_equivalence, 15.0);
}

}  // namespace
}  // namespace kvo::testing

namespace kvo::testing {
namespace {

// Behaviour codes and codes of the design situation that no data can give
// stop the run with the routine's message.
TEST(ConcreteLaws, ImpossibleCasesStopTheRun) {
  using Appel = void (*)(KVO_SITUATION_BETON_EC&, bool&);
  struct Cas {
    std::string message;
    Appel appel;
  };
  // The number that ends a message need not be the code passed: 7 and 4 both end in 3. The spacing
  // of the texts, leading blanks included, is part of what is searched for.
  const std::vector<Cas> cas = {
      {"Kvo_Creer_Loi_beton_lineaire_EC_ELS : Type de comportement du beton non prevu 1",
       [](KVO_SITUATION_BETON_EC& s, bool& e) { s.KVO_CREER_LOI_BETON_LINEAIRE_EC_ELS(1, 1, 0.5, 0.5, true, "ELS_QP", e); }},
      {"Kvo_Creer_Loi_beton_lineaire_EC_ELS : Type de comportement du beton non prevu 3",
       [](KVO_SITUATION_BETON_EC& s, bool& e) { s.KVO_CREER_LOI_BETON_LINEAIRE_EC_ELS(1, 7, 0.5, 0.5, true, "ELS_QP", e); }},
      {"Kvo_Creer_Loi_beton_parabole_EC_ELS : Type de comportement du beton non prevu 2",
       [](KVO_SITUATION_BETON_EC& s, bool& e) { s.KVO_CREER_LOI_BETON_PARABOLE_EC_ELS(1, 2, 0.5, "ELS_QP", e); }},
      {"Kvo_Creer_Loi_beton_parabole_EC_ELU :Type de comportement du beton non prevu 1",
       [](KVO_SITUATION_BETON_EC& s, bool& e) { s.KVO_CREER_LOI_BETON_PARABOLE_EC_ELU(1, 1, 1.5, "ELU_DURABLE", e); }},
      {"Kvo_Creer_Loi_beton_bilineaire_EC_ELU : Type de comportement du beton non prevu 3",
       [](KVO_SITUATION_BETON_EC& s, bool& e) { s.KVO_CREER_LOI_BETON_BILINEAIRE_EC_ELU(1, 4, 1.5, "ELU_DURABLE", e); }},
      {" Kvo_Creer_Lois_beton_ELU_EC:  Cas impossible",
       [](KVO_SITUATION_BETON_EC& s, bool& e) {
         s.type_loi_elu = 1;
         s.KVO_CREER_LOIS_BETON_ELU_EC(e);
       }},
      {" Kvo_Creer_Lois_beton_ELS_EC:  Cas impossible",
       [](KVO_SITUATION_BETON_EC& s, bool& e) {
         s.type_loi_els = 2;
         s.KVO_CREER_LOIS_BETON_ELS_EC(e);
       }},
      {" Kvo_Creer_Lois_beton_lineaires_EC_ELS_fissuree:  Cas impossible",
       [](KVO_SITUATION_BETON_EC& s, bool& e) {
         // The builder of the cracked service laws has no case for an accidental situation, which
         // is what stops it.
         s.SET_TYPE_SITUATION_PROJET(ACCIDENT);
         s.KVO_CREER_LOIS_BETON_LINEAIRES_EC_ELS_FISSUREE(1, 3, e);
       }},
  };
  for (const Cas& c : cas) {
    // A case may change the situation and ends in a stop, so each one starts from a fresh read of
    // the same data.
    reset_all();
    MaterialsRun run(std::string(kBetonC30) + "FIN_");
    ASSERT_FALSE(run.blocks()) << run.console();
    // The bilinear law needs its rupture above its peak to reach its code.
    KVO_SITUATION_BETON_EC& s = situation_beton("B30", "EXPLOITATION_SERVICE");
    bool erreur = false;
    EXPECT_RUN_STOP(c.appel(s, erreur), EXIT_STOP_CODE_1);
    EXPECT_NE(run.console().find(c.message), std::string::npos) << c.message << "\n" << run.console();
  }
}

}  // namespace
}  // namespace kvo::testing
