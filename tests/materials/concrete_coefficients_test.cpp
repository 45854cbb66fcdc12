// The default coefficients and the completed strains of concrete
// situations, for the design situations and the material's options.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/not_given.h"
#include "materials/concrete_test_support.h"

namespace kvo::testing {
namespace {

// Marker of a value never filled in. It is stored unchanged, so an exact comparison is correct.
constexpr double kNonDonne = HUGE_NON_RENSEIGNE<double>;

// Reads the five situations completed by default for B30, where the data give no coefficient.
TEST(ConcreteCoefficients, PartialFactorsAndQuasiPermanentLimits) {
  MaterialsRun run(std::string(kBetonC30) + "FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  struct Cas {
    std::string label;
    double gamma_c;
    double equivalence;
    double quas_comp;
  };
  // The coefficients are single-precision constants widened to double. 0.6f widened is not equal
  // to 0.6, so the exact comparisons below need the same conversion.
  const double k_c = double(0.6f);  // fatigue in compression by default
  // The equivalence is 200000 divided by the concrete modulus: about 6.09 with 32836.57 and 11.20
  // with the lower long-term modulus 17851.31. Accident and seismic situations have none. Only the
  // two service situations lower the quasi-permanent limit to 0.45.
  const std::vector<Cas> cas = {
      {"EXPLOITATION_SERVICE", 1.5, 200000.0 / 32836.57, double(0.45f)},
      {"EXPLOITATION_INFINIE", 1.5, 200000.0 / 17851.31, double(0.45f)},
      {"CONSTRUCTION", 1.5, 200000.0 / 32836.57, k_c},
      {"ACCIDENT", double(1.2f), kNonDonne, k_c},
      {"SEISME", double(1.3f), kNonDonne, k_c},
  };
  for (const Cas& c : cas) {
    const KVO_SITUATION_BETON_EC& s = situation_beton("B30", c.label);
    EXPECT_EQ(s.coef_elu_partiel, c.gamma_c) << c.label;
    // The marker is compared exactly; the tolerance is kept for real ratios.
    if (c.equivalence == kNonDonne)
      EXPECT_EQ(s.coef_equivalence, kNonDonne) << c.label;
    else
      EXPECT_TRUE(Proche(s.coef_equivalence, c.equivalence)) << c.label;
    EXPECT_EQ(s.coef_els_quas_comp, c.quas_comp) << c.label;
    EXPECT_EQ(s.coef_els_cara_comp, k_c) << c.label;
    EXPECT_EQ(s.alpha, 1.0) << c.label;
    EXPECT_EQ(s.coef_els_quas_trac, kNonDonne) << c.label;  // reinforced concrete
  }
}

// With fatigue switched off, exposure decides: X0 and XC4 give 1.0 and XS2 gives 0.6. A pile
// section halves the latter to 0.3. FATI COMP NON is enough for this, as traction plays no part in
// the compression factor.
TEST(ConcreteCoefficients, CompressionFactorFollowsExposureAndSection) {
  struct Cas {
    std::string options;
    double k_c;
  };
  const std::vector<Cas> cas = {
      {"FATI TOUS NON EXPO XS2", double(0.6f)},
      {"FATI TOUS NON EXPO X0", 1.0},
      {"FATI TOUS NON EXPO XS2 SECT PIEU", double(0.3f)},
      {"FATI COMP NON EXPO XC4", 1.0},
  };
  for (const Cas& c : cas) {
    reset_all();
    MaterialsRun run("MATE BETO B TITR 'x' FCK 30 PREC NON " + c.options + " FIN_MATE FIN_");
    ASSERT_FALSE(run.blocks()) << run.console();
    EXPECT_EQ(situation_beton("B", "CONSTRUCTION").coef_els_cara_comp, c.k_c) << c.options;
  }
}

TEST(ConcreteCoefficients, PrestressedTensionAndCoatingCoefficients) {
  struct Cas {
    std::string options;
    std::string label;
    double freq_trac, quas_trac, freq_enro, quas_enro, cara_trac;
  };
  const double n = kNonDonne;
  const double k07 = double(0.7f);
  // The columns follow the order of the fields in Cas. Construction has no frequent values, and
  // the accident case has neither frequent nor quasi-permanent ones. For the coating in service
  // without fatigue, XC1 gives 1.0 for both, XC3 loses the quasi-permanent value and XD2 loses
  // both.
  const std::vector<Cas> cas = {
      // fatigue in tension (default): k_t = 0.
      {"EXPO XC3", "EXPLOITATION_SERVICE", 0.0, 0.0, 0.0, 0.0, 1.0},
      {"EXPO XC3", "CONSTRUCTION", n, k07, n, 0.0, 1.0},
      {"FATI TOUS NON EXPO XC3", "EXPLOITATION_INFINIE", 1.0, 1.0, 1.0, 0.0, 1.0},
      {"FATI TOUS NON EXPO XC1", "EXPLOITATION_SERVICE", 1.0, 1.0, 1.0, 1.0, 1.0},
      {"FATI TOUS NON EXPO XC1", "CONSTRUCTION", n, k07, n, k07, 1.0},
      {"FATI TOUS NON EXPO XD2", "EXPLOITATION_SERVICE", 1.0, 1.0, 0.0, 0.0, 1.0},
      {"EXPO XC1", "ACCIDENT", n, n, n, n, 1.0},
  };
  for (const Cas& c : cas) {
    reset_all();
    MaterialsRun run("MATE BETO B TITR 'x' FCK 35 PREC OUI " + c.options + " FIN_MATE FIN_");
    ASSERT_FALSE(run.blocks()) << run.console();
    const KVO_SITUATION_BETON_EC& s = situation_beton("B", c.label);
    const std::string cas_vu = c.options + " " + c.label;
    EXPECT_EQ(s.coef_els_freq_trac, c.freq_trac) << cas_vu;
    EXPECT_EQ(s.coef_els_quas_trac, c.quas_trac) << cas_vu;
    EXPECT_EQ(s.coef_els_freq_enro, c.freq_enro) << cas_vu;
    EXPECT_EQ(s.coef_els_quas_enro, c.quas_enro) << cas_vu;
    EXPECT_EQ(s.coef_els_cara_trac, c.cara_trac) << cas_vu;
    EXPECT_EQ(s.coef_els_cara_enro, kNonDonne) << cas_vu;
  }
  // Reads the material left by the last case, as reset_all runs only at the start of each pass.
  EXPECT_EQ(materiau_beton("B").GET_TYPE_MATERIAU(), BETON_PRECONTRAINT);
}

// Without a strain in the data, rupture is 1.1 times the peak: 1.1 x 0.00175 = 0.001925 for the
// bilinear law and 1.1 x 0.002 = 0.0022 for the parabola. The third case gives 0.003, which is
// kept while the peak is still completed.
TEST(ConcreteCoefficients, StrainsOfTheUltimateLaw) {
  struct Cas {
    std::string situ;
    double pic;
    double rupture;
  };
  // Kept as a float and widened before the product, because the results are compared exactly and a
  // double 1.1 would differ in the last digits.
  const float f11 = 1.1f;
  const std::vector<Cas> cas = {
      {"ELU BILI", double(0.00175f), double(f11) * double(0.00175f)},
      {"ELU PARA", double(0.002f), double(f11) * double(0.002f)},
      // A strain of the data stays.
      {"ELU BILI PARA DEFO ELU BILI RUPT 0.003 FIN_PARA", double(0.00175f), double(0.003f)},
  };
  for (const Cas& c : cas) {
    reset_all();
    MaterialsRun run("MATE BETO B TITR 'x' FCK 30 PREC NON SECT CAIS SITU CONS TITR 'c' " + c.situ +
                     " FIN_SITU FIN_MATE FIN_");
    ASSERT_FALSE(run.blocks()) << run.console();
    const KVO_SITUATION_BETON_EC& s = situation_beton("B", "CONSTRUCTION");
    EXPECT_EQ(s.defo_elu_bili_pic, c.pic) << c.situ;
    EXPECT_EQ(s.defo_elu_rupt, c.rupture) << c.situ;
    // A linear serviceability law needs no strain.
    EXPECT_EQ(s.defo_els_para_pic, kNonDonne) << c.situ;
  }
}

}  // namespace
}  // namespace kvo::testing
