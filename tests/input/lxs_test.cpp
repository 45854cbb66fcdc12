/*
 * Checks the decoding, classing and formatting of single terms at the edges of what they accept.
 * The decoders take a text and hand back a value and an error flag, with no reader set up. The
 * formatting and dequoting calls instead work on the current term in the shared reader state, so
 * their test builds a ReaderRun first.
 */
#include "input/lxs.h"

#include <gtest/gtest.h>

#include <string>

#include "input/term_text.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

TEST(Decoders, Integers) {
  struct Cas {
    const char* texte;
    bool accepte;
    std::int32_t valeur;
  };
  // The bound is on the magnitude: -2147483648 is refused although it fits 32 bits. Leading zeros
  // don't count against it.
  for (const Cas& c : {Cas{"2147483647", true, 2147483647}, Cas{"2147483648", false, 0}, Cas{"-2147483648", false, 0},
                       Cas{"+7", true, 7}, Cas{"+", false, 0}, Cas{"-", false, 0}, Cas{"1 2", false, 0},
                       Cas{"0000000000012", true, 12}}) {
    std::int32_t v = 0;
    bool erreur = false;
    LXS_DECODAGE_ENTIER(c.texte, v, erreur);
    EXPECT_EQ(!erreur, c.accepte) << c.texte;
    if (c.accepte) {
      EXPECT_EQ(v, c.valeur) << c.texte;
    }
  }
}

TEST(Decoders, Reals) {
  struct Cas {
    const char* texte;
    bool accepte;
    float valeur;
  };
  // The limits are tighter than those of a float: 1E26 is refused, though a float reaches about
  // 3.4E38. The 18 digits refused here pass in double precision below.
  for (const Cas& c : {Cas{"1.5E3+", false, 0}, Cas{"1E", false, 0}, Cas{"1E+", false, 0}, Cas{"E5", false, 0},
                       Cas{"1.2.3", false, 0}, Cas{"5.", true, 5.0f}, Cas{".5", true, 0.5f}, Cas{".", false, 0},
                       Cas{"1E25", true, 1e25f}, Cas{"1E26", false, 0}, Cas{"1.5D3", true, 1500.0f},
                       Cas{"123456789012345678", false, 0}, Cas{"99999999999999E25", false, 0}}) {
    float v = 0;
    bool erreur = false;
    LXS_DECODAGE_REEL_S(c.texte, v, erreur);
    EXPECT_EQ(!erreur, c.accepte) << c.texte;
    if (c.accepte) {
      EXPECT_EQ(v, c.valeur) << c.texte;
    }
  }
  double d = 0;
  // Starts true, so the first decoding must clear the flag itself.
  bool erreur = true;
  LXS_DECODAGE_REEL_D("123456789012345678", d, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_DOUBLE_EQ(d, 123456789012345678.0);
  LXS_DECODAGE_REEL_D("1D286", d, erreur);
  EXPECT_FALSE(erreur);
  LXS_DECODAGE_REEL_D("1D287", d, erreur);
  EXPECT_TRUE(erreur);
}

TEST(Characters, CaseAndNames) {
  EXPECT_EQ(LXS_C_MAJUSCULE(static_cast<char>(233)), static_cast<char>(233));
  EXPECT_EQ(LXS_C_MAJUSCULE('q'), 'Q');
  EXPECT_TRUE(LXS_NOM_OK("A_1"));
  EXPECT_TRUE(LXS_NOM_OK("FIN_"));
  EXPECT_FALSE(LXS_NOM_OK("A__1"));
  EXPECT_FALSE(LXS_NOM_OK("_A"));
  EXPECT_FALSE(LXS_NOM_OK("1A"));
  int type = 0;
  bool erreur = false;
  // Here 12D5 is one term of type 3, whereas LEXEME cuts it in two.
  for (auto [texte, attendu] : {std::pair{"-12", 1}, {"1.E5", 2}, {"12D5", 3}, {"AB_C", 4}}) {
    LXS_QUEL_TERME(texte, type, erreur);
    EXPECT_FALSE(erreur) << texte;
    EXPECT_EQ(type, attendu) << texte;
  }
  // The lower-case exponent is an error here, though LEXEME takes 1e-3 as a real.
  LXS_QUEL_TERME("1e5", type, erreur);
  EXPECT_TRUE(erreur);
}

TEST(TermTexts, FormattingDequotingAndJoining) {
  testing::ReaderRun run("");
  ReaderState& r = reader();
  // Fills all three value fields, so that the type alone decides which one is formatted.
  auto formater = [&](int type, double v) {
    r.AND_VAR_TYPE = type;
    r.AND_VAR_ENTIER = static_cast<std::int32_t>(v);
    r.AND_VAR_REEL = static_cast<float>(v);
    r.AND_VAR_REEL_D = v;
    AND_FORMATER_TERME();
    return std::string(texte_terme());
  };
  EXPECT_EQ(formater(TYPE_REEL, 1.0), "1.000");
  EXPECT_EQ(formater(TYPE_REEL, 0.0), "0.000");
  EXPECT_EQ(formater(TYPE_REEL, 100.0), "100.000");
  EXPECT_EQ(formater(TYPE_REEL, 12.345), "12.34500");
  EXPECT_EQ(formater(TYPE_REEL, 1234567.0), "1234567.");
  EXPECT_EQ(formater(TYPE_ENTIER, -5), "-5");
  EXPECT_EQ(formater(TYPE_REEL_D, 2.5), "0.25000000000000D+01");
  auto dequoter = [&](const std::string& t) {
    fixer_texte_terme(t);
    AND_DEQUOTER_CHAINE_DONNEE();
    return std::string(texte_terme());
  };
  // An empty string becomes one blank. Only a doubled copy of the enclosing quote is reduced, so
  // a''b between double quotes stays as it is.
  EXPECT_EQ(dequoter("''"), " ");
  EXPECT_EQ(dequoter("'a''b'"), "a'b");
  EXPECT_EQ(dequoter("\"a''b\""), "a''b");
  EXPECT_EQ(AND_CONCATENER_CHAINE_C_ENTIER("'N'", 12), "'N12'");
  EXPECT_EQ(AND_CONCATENER_CHAINES_COTEES("'AB'", "'CD'"), "'ABCD'");
}

}  // namespace
}  // namespace kvo
