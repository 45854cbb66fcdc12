#include "core/text.h"

#include <gtest/gtest.h>

namespace kvo::text {
namespace {

TEST(FixedWidthText, CountsCharactersNotBytes) {
  EXPECT_EQ(length("béton"), 5u);
  EXPECT_EQ(fixed("béton", 7), "béton  ");
  EXPECT_EQ(fixed("épaisseur", 3), "épa");
  EXPECT_EQ(cut("àéî", 2), "àé");
  EXPECT_EQ(pad_left("é", 3), "  é");
  EXPECT_EQ(length(fixed("Résistance caractéristique", 32)), 32u);
}

TEST(FixedWidthText, TrimsAndAdjusts) {
  EXPECT_EQ(trim_right("AB  "), "AB");
  EXPECT_EQ(trim_right("   "), "");
  EXPECT_EQ(trim_left("  AB "), "AB ");
  EXPECT_EQ(trim(" A B "), "A B");
  EXPECT_EQ(left_adjust("   12.5"), "12.5   ");
  EXPECT_EQ(left_adjust(""), "");
}

TEST(FixedWidthText, ComparesIgnoringTrailingBlanks) {
  EXPECT_TRUE(same("ZONE1", "ZONE1     "));
  EXPECT_FALSE(same("ZONE1", "zone1"));
  EXPECT_FALSE(same(" ZONE1", "ZONE1"));
  EXPECT_TRUE(same("", "   "));
  // Keywords count on their first 4 letters, end words on 8.
  EXPECT_TRUE(same_prefix("MATERIAU", "MATE", 4));
  EXPECT_TRUE(same_prefix("FIN_MATERIAU", "FIN_MATE", 8));
  EXPECT_FALSE(same_prefix("FIN_SECT", "FIN_MATE", 8));
  EXPECT_FALSE(same_prefix("MA", "MATE", 4));
}

TEST(FixedWidthText, CaseAndAscii) {
  EXPECT_EQ(upper("Fin_é"), "FIN_é");
  EXPECT_EQ(lower("ABC"), "abc");
  EXPECT_TRUE(is_ascii("abc"));
  EXPECT_FALSE(is_ascii("é"));
}


// Padding is dropped eight blanks at a time: every count of blanks around a
// multiple of eight, after text and alone, and a blank inside the text.
TEST(FixedWidthText, TrimsAnyCountOfTrailingBlanks) {
  for (std::size_t blancs = 0; blancs <= 25; ++blancs) {
    for (const std::string corps : {"", "x", "ab cdefgh", "é  é"}) {
      const std::string texte = corps + std::string(blancs, ' ');
      EXPECT_EQ(trim_right(texte), corps) << '"' << texte << '"';
    }
  }
  EXPECT_EQ(trim_right("a\t        "), "a\t");
}

TEST(FixedWidthText, AppendsAFieldToAText) {
  std::string ligne = "| ";
  append_fixed(ligne, "béton", 7);
  append_fixed(ligne, "épaisseur", 3);
  append_fixed(ligne, "", 2);
  append_fixed(ligne, "abc", 0);
  EXPECT_EQ(ligne, "| béton  épa  ");
  // Cut after its 160th character, the text keeps whole characters.
  const std::string long_texte = std::string(159, 'a') + "éé";
  EXPECT_EQ(fixed(long_texte, 160), std::string(159, 'a') + "é");
  EXPECT_EQ(fixed(long_texte, 161), long_texte);
  EXPECT_EQ(fixed(long_texte, 162), long_texte + " ");
}


// Characters of one, two, three and four bytes in every place of the
// eight-byte words that the count goes through.
TEST(FixedWidthText, CountsCharactersAcrossWords) {
  const std::string caracteres[] = {"a", "é", "€", "\xf0\x9f\x99\x82"};
  for (std::size_t nombre = 0; nombre <= 21; ++nombre) {
    for (std::size_t decalage = 0; decalage < 4; ++decalage) {
      std::string texte;
      for (std::size_t k = 0; k < nombre; ++k) texte += caracteres[(k + decalage) % 4];
      EXPECT_EQ(length(texte), nombre) << texte;
      EXPECT_EQ(length(texte + "  "), nombre + 2) << texte;
    }
  }
}

}  // namespace
}  // namespace kvo::text
