// The EC2 properties of a concrete, against EN 1992-1-1 Table 3.1, 3.1.2,
// Annex B and EN 1992-2 Annex B worked by hand.
#include "materials/concrete_properties.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/not_given.h"
#include "core/stop.h"
#include "materials/concrete_test_support.h"
#include "support/capture.h"

namespace kvo::testing {
namespace {

// The marker for a value not given. As a study age it means the long term; for an input that a
// formula needs, it leads to a stop with a message.
constexpr double kNonDonneConcreteProperties = HUGE_NON_RENSEIGNE<double>;

// A concrete of class N, RH 70, h0 250 mm, loaded at 28 days, studied in the
// long term, short-term weight 0.25.
KVO_BETON_EC beton(double fck, std::int32_t type_beton = BETON_ORDINAIRE, std::int32_t ciment = CIMENT_N) {
  KVO_BETON_EC b;
  b.SET_RESISTANCE_CARACTERISTIQUE_28J(fck);
  b.SET_TYPE_CIMENT(ciment);
  b.SET_TYPE_BETON(type_beton);
  b.SET_HUMIDITE_RELATIVE(70.0);
  b.SET_RAYON_MOYEN(0.25);
  b.SET_AGE_CHARGEMENT(28.0);
  b.SET_AGE_FIN_CURE(0.0);
  b.SET_AGE_ETUDE(kNonDonneConcreteProperties);
  b.SET_PONDERATION_LOIS_CT_LT(0.25);
  return b;
}


TEST(ConcreteProperties, Table31AtThreeStrengths) {
  // Values of Table 3.1 in the comments.
  const KVO_BETON_EC c30 = beton(30.0);
  EXPECT_EQ(c30.RESISTANCE_MOYENNE_COMPRESSION_28J(), 38.0);
  EXPECT_TRUE(Proche(c30.RESISTANCE_MOYENNE_TRACTION_28J(), 2.896468));  // 2.9
  EXPECT_TRUE(Proche(c30.MODULE_ELASTIQUE_28J(), 32836.57));              // 33 GPa
  EXPECT_EQ(c30.DEGRE_PARABOLE(), 2.0);
  EXPECT_EQ(c30.DEFORMATION_PIC_2(), double(0.002f));
  EXPECT_EQ(c30.DEFORMATION_RUPTURE_2(), double(0.0035f));
  EXPECT_EQ(c30.DEFORMATION_RUPTURE_3(), double(0.0035f));
  EXPECT_EQ(c30.DEFORMATION_PIC_3(), double(0.00175f));

  // fck 50 already takes the high-strength formulas, fctm still the power law.
  const KVO_BETON_EC c50 = beton(50.0);
  // At fck 50 the term ((90 - 50) / 100)^4 is 0.0256, so the exponent is 1.4 + 23.4 x 0.0256 =
  // 1.99904 and not the 2.0 of the lower classes. The tensile strength is still 0.3 x 50^(2/3).
  EXPECT_TRUE(Proche(c50.DEGRE_PARABOLE(), 1.99904));
  EXPECT_TRUE(Proche(c50.DEFORMATION_RUPTURE_2(), 3.49600e-3));
  EXPECT_TRUE(Proche(c50.RESISTANCE_MOYENNE_TRACTION_28J(), 4.07163));

  const KVO_BETON_EC c60 = beton(60.0);
  // Above 50 the logarithmic formula takes over: 2.12 x ln(1 + 68 / 10) = 4.35474. The exponent
  // below uses 0.3^4 = 0.0081, which gives 1.4 + 23.4 x 0.0081 = 1.58954.
  EXPECT_TRUE(Proche(c60.RESISTANCE_MOYENNE_TRACTION_28J(), 4.35474));  // 4.4
  EXPECT_TRUE(Proche(c60.MODULE_ELASTIQUE_28J(), 39099.87));            // 39
  EXPECT_TRUE(Proche(c60.DEGRE_PARABOLE(), 1.589540));                  // 1.6
  EXPECT_TRUE(Proche(c60.DEFORMATION_PIC_2(), 2.28802e-3));             // 2.3
  EXPECT_TRUE(Proche(c60.DEFORMATION_RUPTURE_2(), 2.88350e-3));         // 2.9
  EXPECT_TRUE(Proche(c60.DEFORMATION_PIC_3(), 1.88750e-3));             // 1.9
}

TEST(ConcreteProperties, TopClassesKeepTheParabolaWithinTheBuildersRange) {
  // Near C90/105 the single-precision formulas give an exponent below 1.4
  // and a peak strain above the ultimate one; Table 3.1 gives 1.4 and 2.6.
  struct Cas {
    double fck;
    double n;
    double eps_c2;
    double eps_cu2;
  };
  // At 89 the term 0.01^4 = 1e-8 lifts the exponent just over 1.4, and the formulas apply as they
  // are. At 90, 1.4f lies slightly below 1.4 and the peak strain would be 2 + 0.085 x 40^0.53 =
  // 2.6005 per mille, above the ultimate 2.6; the exponent is then held at 1.4 and the peak
  // brought down to the ultimate strain.
  const std::vector<Cas> cas = {
      {89.0, double(1.4f) + double(23.4f) * 1e-8, 2.592493e-3, (double(2.6f) + 35e-8) / 1000.0},
      {90.0, 1.4, double(2.6f) / 1000.0, double(2.6f) / 1000.0},
  };
  for (const Cas& c : cas) {
    const KVO_BETON_EC b = beton(c.fck);
    EXPECT_TRUE(Proche(b.DEGRE_PARABOLE(), c.n, 1e-12)) << c.fck;
    EXPECT_GE(b.DEGRE_PARABOLE(), 1.4) << c.fck;
    EXPECT_TRUE(Proche(b.DEFORMATION_PIC_2(), c.eps_c2, 2e-6)) << c.fck;
    EXPECT_TRUE(Proche(b.DEFORMATION_RUPTURE_2(), c.eps_cu2, 1e-12)) << c.fck;
    EXPECT_LE(b.DEFORMATION_PIC_2(), b.DEFORMATION_RUPTURE_2()) << c.fck;
  }
}

TEST(ConcreteProperties, StudyAgeSetsBetaCc) {
  KVO_BETON_EC b = beton(30.0);
  b.SET_AGE_ETUDE(28.0);
  EXPECT_DOUBLE_EQ(b.CALCUL_BETA_CC(28.0), 1.0);
  EXPECT_DOUBLE_EQ(b.RESISTANCE_CARACTERISTIQUE_AGE_ETUDE(), 30.0);
  EXPECT_DOUBLE_EQ(b.MODULE_ELASTIQUE_AGE_ETUDE(), b.MODULE_ELASTIQUE_28J());
  EXPECT_DOUBLE_EQ(b.RESISTANCE_MOYENNE_TRACTION_AGE_ETUDE(), b.RESISTANCE_MOYENNE_TRACTION_28J());

  // Long term, class N: exp(0.25); class R and S: exp(0.2), exp(0.38).
  b.SET_AGE_ETUDE(kNonDonneConcreteProperties);
  EXPECT_DOUBLE_EQ(b.CALCUL_BETA_CC(kNonDonneConcreteProperties), std::exp(0.25));
  // Ageing enters through powers of beta_cc: exp(0.25)^0.3 = 1.07788 for the modulus and
  // exp(0.25)^(2/3) = 1.18136 for the tensile strength. The characteristic strength does not rise
  // beyond its value at 28 days.
  EXPECT_TRUE(Proche(b.MODULE_ELASTIQUE_AGE_ETUDE(), 35394.02));
  EXPECT_TRUE(Proche(b.RESISTANCE_MOYENNE_TRACTION_AGE_ETUDE(), 3.421773));
  EXPECT_DOUBLE_EQ(b.RESISTANCE_CARACTERISTIQUE_AGE_ETUDE(), 30.0);
  EXPECT_TRUE(Proche(beton(30.0, BETON_ORDINAIRE, CIMENT_R).CALCUL_BETA_CC(kNonDonneConcreteProperties), std::exp(0.2)));
  EXPECT_TRUE(Proche(beton(30.0, BETON_ORDINAIRE, CIMENT_S).CALCUL_BETA_CC(kNonDonneConcreteProperties), std::exp(0.38)));

  // At 7 days, class N: beta_cc = exp(0.25 (1 - 2)) and fck(t) = fcm(t) - 8.
  b.SET_AGE_ETUDE(7.0);
  // sqrt(28 / 7) = 2, then 38 x 0.7788 - 8 = 21.59.
  EXPECT_TRUE(Proche(b.RESISTANCE_CARACTERISTIQUE_AGE_ETUDE(), 38.0 * std::exp(-0.25) - 8.0));
}

TEST(ConcreteProperties, InvalidInputsStopTheRun) {
  struct Cas {
    std::string message;
    double age_etude;
    std::int32_t ciment;
  };
  // A study age of 2 days is refused by the strength itself. In the second case the age is valid,
  // so the call gets as far as the ageing factor, which refuses the cement code.
  const std::vector<Cas> cas = {
      {"Resistance_caracteristique_Age_etude : Date etude materiau incorrecte", 2.0, CIMENT_N},
      {"Calcul_beta_cc : Type de ciment non valide", 28.0, 4},
  };
  for (const Cas& c : cas) {
    CapturedRun run;
    KVO_BETON_EC b = beton(30.0, BETON_ORDINAIRE, c.ciment);
    b.SET_AGE_ETUDE(c.age_etude);
    EXPECT_RUN_STOP(b.RESISTANCE_CARACTERISTIQUE_AGE_ETUDE(), EXIT_STOP_CODE_1);
    EXPECT_NE(run.console().find(c.message), std::string::npos) << run.console();
  }
}

TEST(ConcreteProperties, CreepOfOrdinaryConcrete) {
  // C30, RH 70, h0 250 mm, class N, t0 28, t infinite (Annex B.1):
  // phi_RH 1.425933, beta(fcm) 2.725320, beta(t0) 0.488450, phi 1.8982.
  KVO_BETON_EC b = beton(30.0);
  const double phi = 1.425933 * 2.725320 * 0.488450;
  EXPECT_TRUE(Proche(phi, 1.8982, 1e-4));
  EXPECT_TRUE(Proche(b.COEFFICIENT_FLUAGE(), 5.50540e-5));
  // The method returns a compliance, phi over 1.05 Ecm, and not phi itself: 1.89818 / (1.05 x
  // 32836.57) = 5.5054e-5.
  EXPECT_TRUE(Proche(b.COEFFICIENT_FLUAGE(), phi / (double(1.05f) * 32836.57)));
  // Weighted modulus w E + (1 - w) E / (1 + C E).
  const double e = 35394.02;
  const double c = 5.50540e-5;
  // 1 + c e = 2.94858, so the sum is 8848.5 + 9002.8 = 17851.3. The weight w is the 0.25 set in
  // beton.
  EXPECT_TRUE(Proche(b.MODULE_PONDERE_AGE_ETUDE(), 0.25 * e + 0.75 * e / (1.0 + c * e)));
  EXPECT_TRUE(Proche(b.MODULE_PONDERE_AGE_ETUDE(), 17851.31));
  // Studied when loaded: no creep.
  b.SET_AGE_ETUDE(28.0);
  // Study age and loading age are equal, so the load has had no duration; the result is exactly
  // zero and the deferred modulus falls back on that at 28 days.
  EXPECT_EQ(b.COEFFICIENT_FLUAGE(), 0.0);
  EXPECT_DOUBLE_EQ(b.MODULE_ELASTIQUE_DIFFERE_AGE_ETUDE(), b.MODULE_ELASTIQUE_28J());
}

TEST(ConcreteProperties, CreepOfHighPerformanceConcrete) {
  // EN 1992-2 Annex B, fck 60, class R, RH 70, h0 250 mm, t0 28, t infinite:
  // without silica fume phi = 1.4 + 3200 (eps_cd(inf) - eps_cd(28)).
  struct Cas {
    std::int32_t type;
    double phi;
  };
  for (const Cas& c : {Cas{BHP_SANS_FUMEE_SILICE, 1.4 + 0.521019}, Cas{BHP_AVEC_FUMEE_SILICE, 0.911858}}) {
    const KVO_BETON_EC b = beton(60.0, c.type, CIMENT_R);
    // The compliance is multiplied back by 1.05 times the Ecm of fck 60 to compare phi. The
    // concrete is of class R because class N stops this calculation.
    EXPECT_TRUE(Proche(b.COEFFICIENT_FLUAGE() * double(1.05f) * 39099.87, c.phi)) << c.type;
  }
}

TEST(ConcreteProperties, HighPerformanceCreepChecksCementAndHumidity) {
  struct Cas {
    std::int32_t ciment;
    double humidite;
    std::string message;
  };
  // Each row breaks one condition and keeps the other valid, so the message tells which check
  // stopped the run.
  const std::vector<Cas> cas = {
      {CIMENT_N, 70.0, "Coefficient_fluage_BHP :Le type de ciment recommande pour les BHP est la classe R"},
      {CIMENT_R, 80.5, "Coefficient_fluage_BHP :La valeur d'humidite relative max pour le cas des BHP est 80"},
  };
  for (const Cas& c : cas) {
    CapturedRun run;
    KVO_BETON_EC b = beton(60.0, BHP_SANS_FUMEE_SILICE, c.ciment);
    b.SET_HUMIDITE_RELATIVE(c.humidite);
    EXPECT_RUN_STOP(b.COEFFICIENT_FLUAGE(), EXIT_STOP_CODE_1);
    EXPECT_NE(run.console().find(c.message), std::string::npos) << run.console();
  }
  KVO_BETON_EC b = beton(60.0, BHP_SANS_FUMEE_SILICE, CIMENT_R);
  // 80 is still accepted: the limit is inclusive, and 80.5 above is refused.
  b.SET_HUMIDITE_RELATIVE(80.0);
  EXPECT_GT(b.COEFFICIENT_FLUAGE(), 0.0);
}

TEST(ConcreteProperties, ShrinkageOfOrdinaryConcrete) {
  // C30, class N, RH 70, h0 250 mm, long term: kh 0.80 (Table 3.3) x
  // eps_cd,0 362.1e-6 (B.2) + eps_ca 2.5 (30 - 10) 1e-6.
  const KVO_BETON_EC b = beton(30.0);
  // 289.7e-6 of drying plus 50e-6 of autogenous shrinkage, 339.7e-6 in all, with an absolute
  // tolerance of 0.1e-6 in keeping with the rounding of 362.1.
  EXPECT_NEAR(b.DEFORMATION_RETRAIT(), 0.80 * 362.1e-6 + 50e-6, 0.1e-6);
  EXPECT_EQ(b.DEFORMATION_RETRAIT(), b.DEFORMATION_RETRAIT_BETON_NORMAL());
}

TEST(ConcreteProperties, ShrinkageOfHighPerformanceConcrete) {
  // fck 60, long term: autogenous (60 - 20) 2.8e-6; drying K (72 exp(-0.046
  // fck) + 75 - RH) 1e-6 with K = 30 - 0.21 fck = 17.4.
  const KVO_BETON_EC b = beton(60.0, BHP_SANS_FUMEE_SILICE, CIMENT_R);
  const double endogene = 40.0 * 2.8e-6;
  // 17.4 x (72 x 0.06329 + 5) = 166.3, and with 112 of autogenous shrinkage the total is 278.3e-6;
  // the 5 is 75 - 70.
  const double dessiccation = 17.4 * (72.0 * std::exp(-0.046 * 60.0) + 5.0) * 1e-6;
  EXPECT_TRUE(Proche(b.RETRAIT_ENDOGENE_BHP(kNonDonneConcreteProperties), endogene, 1e-9));
  EXPECT_TRUE(Proche(b.DEFORMATION_RETRAIT(), endogene + dessiccation, 1e-5));
  // At 90 days: (fck - 20)(2.8 - 1.1 exp(-90/96)) 1e-6.
  EXPECT_TRUE(Proche(b.RETRAIT_ENDOGENE_BHP(90.0), 40.0 * (2.8 - 1.1 * std::exp(-90.0 / 96.0)) * 1e-6, 1e-9));
}

}  // namespace
}  // namespace kvo::testing

namespace kvo::testing {
namespace {

TEST(ConcreteProperties, InputsNotGivenStopWithTheOperationsMessage) {
  using Appel = double (*)(KVO_BETON_EC&);
  struct Cas {
    std::string message;
    Appel appel;
  };
  // Each lambda spoils one input of a valid C30 and calls an operation that needs it. The lambdas
  // capture nothing, which is what lets them convert to the plain function pointer Appel.
  const std::vector<Cas> cas = {
      {"Resistance_moyenne_compression_28j :Resistance caracteristique e 28j non renseignee",
       [](KVO_BETON_EC& b) {
         b.SET_RESISTANCE_CARACTERISTIQUE_28J(kNonDonneConcreteProperties);
         return b.RESISTANCE_MOYENNE_COMPRESSION_28J();
       }},
      {"Degre_parabole : Resistance caracteristique e 28j non renseignee",
       [](KVO_BETON_EC& b) {
         b.SET_RESISTANCE_CARACTERISTIQUE_28J(kNonDonneConcreteProperties);
         return b.DEGRE_PARABOLE();
       }},
      {"Module_pondere_Age_etude : Facteur de ponderation non renseignee",
       [](KVO_BETON_EC& b) {
         b.SET_PONDERATION_LOIS_CT_LT(kNonDonneConcreteProperties);
         return b.MODULE_PONDERE_AGE_ETUDE();
       }},
      {"Coefficient_fluage :Type de beton non valide",
       [](KVO_BETON_EC& b) {
         b.SET_TYPE_BETON(4);
         return b.COEFFICIENT_FLUAGE();
       }},
      {"Coefficient_fluage_beton_normal :Date de chargement incorrecte",
       [](KVO_BETON_EC& b) {
         // The call goes to COEFFICIENT_FLUAGE, and the message bears the name of the
         // ordinary-concrete routine chosen from the type.
         b.SET_AGE_CHARGEMENT(2.0);
         return b.COEFFICIENT_FLUAGE();
       }},
      {"Coefficient_fluage_beton_normal :Rayon moyen non renseigne",
       [](KVO_BETON_EC& b) {
         // A radius of zero counts as not given.
         b.SET_RAYON_MOYEN(0.0);
         return b.COEFFICIENT_FLUAGE();
       }},
      {"Module_elastique_differe_Age_etude : Date de chargement incorrecte",
       [](KVO_BETON_EC& b) {
         b.SET_AGE_CHARGEMENT(1.0);
         return b.MODULE_ELASTIQUE_DIFFERE_AGE_ETUDE();
       }},
      {"Retrait_dessication_BHP : Erreur materiau : Date de fin de cure non renseignee",
       [](KVO_BETON_EC& b) {
         // Called directly, because the concrete is an ordinary one and DEFORMATION_RETRAIT would
         // take the other formula.
         b.SET_AGE_FIN_CURE(kNonDonneConcreteProperties);
         return b.RETRAIT_DESSICATION_BHP(kNonDonneConcreteProperties, false);
       }},
  };
  for (const Cas& c : cas) {
    CapturedRun run;
    KVO_BETON_EC b = beton(30.0);
    EXPECT_RUN_STOP(c.appel(b), EXIT_STOP_CODE_1);
    EXPECT_NE(run.console().find(c.message), std::string::npos) << c.message << "\n" << run.console();
  }
}

}  // namespace
}  // namespace kvo::testing
