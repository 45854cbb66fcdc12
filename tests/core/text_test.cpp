#include "core/text.h"

#include <string>
#include <string_view>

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


// Data text as a message quotes it: what every output can hold, cut by
// characters. "R" stands for U+FFFD, the replacement character.
TEST(QuotedData, KeepsWhatTheOutputsHoldAndReplacesTheRest) {
  const std::string R = "\xEF\xBF\xBD";
  struct Cas {
    std::string donnees;
    std::size_t n;
    std::string cite;
  };
  const std::size_t tout = std::string_view::npos;
  const Cas cas[] = {
      {"NUME 4 Y 0 Z 1", tout, "NUME 4 Y 0 Z 1"},
      {"a\tb", tout, "a\tb"},                                   // tab kept
      {std::string("a\0b\x1b[31m\x7f", 9), tout, "a b [31m "},  // C0 and DEL: blanks
      {"b\xC3\xA9ton \xE2\x82\xAC \xF0\x9F\x98\x80", tout, "b\xC3\xA9ton \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"A\xEF\xBF\xBE" "B", tout, "A" + R + "B"},                // U+FFFE
      {"A\xEF\xBF\xBF" "B", tout, "A" + R + "B"},                // U+FFFF
      {"A\xF0\x9F\xBF\xBE", tout, "A" + R},                    // U+1FFFE
      {"A\xF4\x8F\xBF\xBF", tout, "A" + R},                    // U+10FFFF
      {"A\xEF\xB7\x90\xEF\xB7\xAF\xEF\xB7\xB0", tout, "A" + R + R + "\xEF\xB7\xB0"},  // U+FDD0, U+FDEF; U+FDF0 kept
      {"A\xC2\x85" "B\xC2\x80\xC2\x9F\xC2\xA0", tout, "A" + R + "B" + R + R + "\xC2\xA0"},  // C1; U+00A0 kept
      {"A\xE9t\xE9", tout, "A" + R + "t" + R},                    // Windows-1252 bytes
      {"A\xED\xA0\x80", tout, "A" + R + R + R},                  // a surrogate
      {"A\xC0\xAF", tout, "A" + R + R},                           // an overlong form
      {"A\xF4\x90\x80\x80", tout, "A" + R + R + R + R},         // past U+10FFFF
      {"A\xE2\x82", tout, "A" + R + R},                           // cut short
      // The first n characters, each counted once whatever its bytes.
      {"ABCDEFGHIJKLMNOPQRS\xC3\xA9xyz", 20, "ABCDEFGHIJKLMNOPQRS\xC3\xA9"},
      {"ABCDEFGHIJKLMNOPQR\xEF\xBF\xBE\xC2\x85xyz", 20, "ABCDEFGHIJKLMNOPQR" + R + R},
      {"\xE9\xE9\xE9", 2, R + R},
      {"abc", 0, ""},
      {"", 20, ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(quoted_data(c.donnees, c.n), c.cite) << c.donnees;
}

// The code points no output may hold, even as a character reference.
TEST(QuotedData, UnwritableCodePoints) {
  for (const char32_t c : {0x0u, 0x1Bu, 0x7Fu, 0x80u, 0x85u, 0x9Fu, 0xD800u, 0xDFFFu, 0xFDD0u, 0xFDEFu, 0xFFFEu,
                           0xFFFFu, 0x1FFFEu, 0x10FFFFu, 0x110000u})
    EXPECT_TRUE(is_unwritable(c)) << static_cast<unsigned>(c);
  for (const char32_t c : {0x9u, 0xAu, 0xDu, 0x20u, 0x7Eu, 0xA0u, 0xE9u, 0xD7FFu, 0xE000u, 0xFDCFu, 0xFDF0u,
                           0xFFFDu, 0x10000u, 0x1FFFDu, 0x10FFFDu})
    EXPECT_FALSE(is_unwritable(c)) << static_cast<unsigned>(c);
  char32_t code = 0;
  EXPECT_EQ(utf8_character("\xF0\x9F\x98\x80", &code), 4u);
  EXPECT_EQ(code, 0x1F600u);
  EXPECT_EQ(utf8_character("\xE0\x9F\xBF"), 0u);  // overlong
  EXPECT_EQ(utf8_character(""), 0u);
}

}  // namespace
}  // namespace kvo::text
