#include "report/html_escape.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "report/note_writer.h"

namespace kvo {
namespace {

std::string escaped(std::string_view s, std::size_t n) {
  std::string t(s);
  UTL_03_CARACTERE_INTERDIT_HTML(t, n);
  return t;
}

// The escaping as it was first written, one replace_all pass per character
// of the table: the reference that the one-pass escaping must match on every
// input, cuts included.
namespace reference {

constexpr char32_t kTable[] = {
    0x26, 0xA1, 0xBF, 0x2018, 0x2019, 0xAB, 0xBB, 0xA2, 0xA9, 0xF7, 0x3E, 0x3C, 0xB5, 0xB7, 0xB6, 0xB1,
    0xA3, 0xAE, 0xA7, 0xA5, 0xE1, 0xE0, 0xE2, 0xE5, 0xE3, 0xE4, 0xE6, 0xE7, 0xE9, 0xE8, 0xEA, 0xEB,
    0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF8, 0xF5, 0xF6, 0xDF, 0xFA, 0xF9, 0xFB, 0xFC,
    0xFF, 0xB4, 0x60, 0xC1, 0xC0, 0xC2, 0xC5, 0xC3, 0xC4, 0xC6, 0xC7, 0xC9, 0xC8, 0xCA, 0xCB, 0xCD,
    0xCC, 0xCE, 0xCF, 0xD1, 0xD3, 0xD2, 0xD4, 0xD8, 0xD5, 0xD6, 0xDA, 0xD9, 0xDB, 0xDC, 0x22, 0x27,
};

std::u32string replacement(char32_t c) {
  std::string r;
  switch (c) {
    case 0xA5: r = "&#9989;"; break;
    case 0xBF: r = "&#10060;"; break;
    case 0x2018:
    case 0x2019:
    case 0xB4: r.clear(); break;
    // A code point that no reference may name is written as U+FFFD.
    default: r = "&#" + fmt::edit_i(text::is_unwritable(c) ? char32_t{0xFFFD} : c, 0) + ";"; break;
  }
  return std::u32string(r.begin(), r.end());
}

std::u32string decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t c = b;
    std::size_t extra = 0;
    if (b >= 0xF0) {
      c = b & 0x07u;
      extra = 3;
    } else if (b >= 0xE0) {
      c = b & 0x0Fu;
      extra = 2;
    } else if (b >= 0xC0) {
      c = b & 0x1Fu;
      extra = 1;
    } else if (b >= 0x80) {
      c = 0xFFFD;
    }
    ++i;
    for (std::size_t k = 0; k < extra && i < s.size(); ++k, ++i)
      c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
    out.push_back(c);
  }
  return out;
}

void replace_all(std::u32string& t, std::size_t n, char32_t c, const std::u32string& r) {
  const std::size_t len = r.size();
  std::size_t s = 0;
  while (true) {
    const std::size_t p = t.find(c, s);
    if (p == std::u32string::npos) return;
    if (p + len > n) {
      for (std::size_t k = p; k < n; ++k) t[k] = U' ';
      return;
    }
    if (len == 0) {
      t.erase(p, 1);
      t.push_back(U' ');
      s = p;
    } else {
      t.replace(p, 1, r);
      t.resize(n);
      s = p + len;
    }
  }
}

void escape(std::string& texte, std::size_t n) {
  std::u32string t = decode(text::cut(texte, n));
  t.resize(n, U' ');
  for (char32_t c : kTable) replace_all(t, n, c, replacement(c));
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] >= 0x80) {
      const char32_t c = t[i];
      replace_all(t, n, c, replacement(c));
    }
  }
  for (char32_t& c : t)
    if ((c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || c == 0x7F) c = U' ';
  texte.assign(t.begin(), t.end());
}

std::string escape_whole(std::string_view texte) {
  const std::size_t n = text::length(texte) * 10 + 1;
  std::string work(texte);
  escape(work, n);
  return std::string(text::trim_right(work));
}

// The reference's result without a character reference that its cut left
// incomplete: such a reference is dropped whole and replaced by blanks.
std::string whole_references(std::string s) {
  const std::size_t et = s.rfind('&');
  if (et != std::string::npos && s.find(';', et) == std::string::npos) {
    s.replace(et, std::string::npos, s.size() - et, ' ');
  }
  return s;
}

}  // namespace reference

std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Random caller texts mixing plain ASCII, the characters of the table (the
// removed ones included), other characters of every UTF-8 length, invalid
// byte sequences, control characters and blanks.
class RandomTexts {
 public:
  explicit RandomTexts(unsigned seed) : gen_(seed) {}

  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen_); }

  std::string piece() {
    switch (below(8)) {
      case 0:
      case 1: return std::string(1, static_cast<char>(0x20 + below(0x5F)));  // printable ASCII
      case 2: return std::string(1 + below(4), ' ');
      case 3:
      case 4: return utf8(reference::kTable[below(std::size(reference::kTable))]);
      case 5: {  // another character, of any UTF-8 length
        const char32_t bornes[] = {0x80, 0x800, 0x10000, 0x110000};
        const std::size_t k = below(4);
        const char32_t bas = k == 0 ? 0x80 : bornes[k - 1];
        char32_t c = static_cast<char32_t>(bas + below(bornes[k] - bas));
        if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
        return utf8(c);
      }
      case 6: {  // invalid sequences
        const char* invalides[] = {"\x80", "\xBF\xBF", "\xC3", "\xE2\x80", "\xF0\x9F", ("\xC3" "A"),
                                   "\xE9t\xE9", "\xC0\xBC", "\xC0\xA6", "\xF8\x88\x80\x80\x80", "\xFF", "\xFE\xFE",
                                   "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC1\x80"};
        return invalides[below(std::size(invalides))];
      }
      default: {  // control characters, tab, line feed and carriage return included
        const std::size_t k = below(34);
        return std::string(1, k == 33 ? '\x7F' : k == 32 ? '\0' : static_cast<char>(k));
      }
    }
  }

  std::string text(std::size_t pieces) {
    std::string s;
    for (std::size_t k = 0; k < pieces; ++k) s += piece();
    return s;
  }

 private:
  std::mt19937 gen_;
};

TEST(HtmlEscape, MatchesTheReferenceOnRandomTexts) {
  RandomTexts r(20240611);
  for (int essai = 0; essai < 6000; ++essai) {
    const std::string in = r.text(r.below(120));
    const std::size_t longueur = text::length(in);
    // Widths around the text's own length and around its escaped length,
    // where the replacements overflow and the text is cut.
    const std::size_t echappe = reference::escape_whole(in).size();
    const std::size_t largeurs[] = {r.below(12), longueur + r.below(8), echappe > 6 ? echappe - r.below(7) : 1,
                                    echappe + r.below(3), 80, r.below(echappe + 2)};
    for (const std::size_t n : largeurs) {
      std::string attendu = in;
      reference::escape(attendu, n);
      attendu = reference::whole_references(attendu);
      std::string obtenu = in;
      UTL_03_CARACTERE_INTERDIT_HTML(obtenu, n);
      ASSERT_EQ(obtenu, attendu) << "n = " << n << ", texte = " << testing::PrintToString(in);
    }
    ASSERT_EQ(escape_html(in), reference::escape_whole(in)) << testing::PrintToString(in);
  }
}

TEST(HtmlEscape, MatchesTheReferenceOnCrowdedTexts) {
  // Texts made only of characters that change, in widths just short of
  // their escaped length: every replacement competes for the last places.
  RandomTexts r(7);
  for (int essai = 0; essai < 4000; ++essai) {
    std::string in;
    const std::size_t pieces = 1 + r.below(30);
    for (std::size_t k = 0; k < pieces; ++k) {
      in += r.below(3) == 0 ? r.piece() : utf8(reference::kTable[r.below(std::size(reference::kTable))]);
    }
    const std::size_t echappe = reference::escape_whole(in).size();
    for (std::size_t n = echappe > 12 ? echappe - 12 : 0; n <= echappe + 1; ++n) {
      std::string attendu = in;
      reference::escape(attendu, n);
      attendu = reference::whole_references(attendu);
      std::string obtenu = in;
      UTL_03_CARACTERE_INTERDIT_HTML(obtenu, n);
      ASSERT_EQ(obtenu, attendu) << "n = " << n << ", texte = " << testing::PrintToString(in);
    }
  }
}

TEST(HtmlEscape, CellCutAt80MatchesTheReference) {
  // The note's tables escape each cell in a 500-character work text, then
  // keep 80 characters without a partial character reference.
  RandomTexts r(80);
  for (int essai = 0; essai < 3000; ++essai) {
    const std::string cellule = r.text(r.below(100));
    std::string attendu = text::fixed(cellule, 500);
    reference::escape(attendu, 500);
    attendu = reference::whole_references(attendu);
    std::string obtenu = text::fixed(cellule, 500);
    UTL_03_CARACTERE_INTERDIT_HTML(obtenu, 500);
    ASSERT_EQ(note::couper_sans_entite(obtenu, 80), note::couper_sans_entite(attendu, 80))
        << testing::PrintToString(cellule);
  }
}

TEST(HtmlEscape, TableCases) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a < b & c", "a &#60; b &#38; c"},
      {"Résultat", "R&#233;sultat"},
      {"Béton armé", "B&#233;ton arm&#233;"},
      {"¥¿", "&#9989;&#10060;"},
      {"l’effort", "leffort"},
      {"&#233;", "&#38;#233;"},
      {"\"x\" 'y' `z`", "&#34;x&#34; &#39;y&#39; &#96;z&#96;"},
      {"Ø ß Ü", "&#216; &#223; &#220;"},
      // Outside the table, non-ASCII characters still become references so
      // that the note stays pure ASCII.
      {"10°C m²", "10&#176;C m&#178;"},
      {"plain text; #1", "plain text; #1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escape_html(c.in), c.out) << c.in;
    EXPECT_TRUE(text::is_ascii(escape_html(c.in)));
  }
}

// Whatever the text, no reference names a code point that HTML and XML
// refuse: C1 controls, non-characters, surrogates and values past U+10FFFF
// (brought by malformed sequences) all become the replacement character.
TEST(HtmlEscape, UnwritableCodePointsBecomeTheReplacementCharacter) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"A\xEF\xBF\xBE" "B", "A&#65533;B"},                   // U+FFFE
      {"A\xEF\xBF\xBF" "B", "A&#65533;B"},                   // U+FFFF
      {"\xEF\xB7\x90\xEF\xB7\xAF", "&#65533;&#65533;"},      // U+FDD0, U+FDEF
      {"\xF0\x9F\xBF\xBF", "&#65533;"},                      // U+1FFFF
      {"\xC2\x85\xC2\x80\xC2\x9F", "&#65533;&#65533;&#65533;"},  // C1 controls
      {"\xED\xA0\x80", "&#65533;"},                          // a surrogate, decoded whole
      {"\xF7\xBF\xBF\xBF", "&#65533;"},                      // past U+10FFFF
      // Characters that XML allows keep their own reference.
      {"\xC2\xA0\xEF\xBF\xBD\xEF\xB7\xB0\xF4\x8F\xBF\xBD", "&#160;&#65533;&#65008;&#1114109;"},
  };
  for (const auto& c : cases) EXPECT_EQ(escape_html(c.in), c.out) << testing::PrintToString(c.in);
  // In a fixed-width field the longer reference counts as it is written.
  EXPECT_EQ(escaped("AB\xC2\x85" "CD", 12), "AB&#65533;CD");
  EXPECT_EQ(escaped("AB\xC2\x85" "CD", 9), "AB       ");
}

TEST(HtmlEscape, ControlCharactersBecomeBlanks) {
  // A NUL, a bell or DEL in a title would make the drawing unreadable as XML.
  EXPECT_EQ(escaped(std::string("a\0b\x07" "c\x7F", 6) + "\td", 8), "a b c \td");
}

TEST(HtmlEscape, KeepsTheFixedWidth) {
  // A removed character closes the text up and one more blank pads its end.
  EXPECT_EQ(escaped("l’effort", 10), "leffort   ");
  EXPECT_EQ(escaped("      ", 6), "      ");
  // Characters pushed past the width are lost.
  EXPECT_EQ(escaped("<abc", 6), "&#60;a");
}

TEST(HtmlEscape, ReplacementThatCannotFitCutsTheText) {
  std::string t(298, 'x');
  t += "é";  // character 299, then a blank at 300
  const std::string out = escaped(t, 300);
  EXPECT_EQ(text::length(out), 300u);
  EXPECT_EQ(out.substr(0, 298), std::string(298, 'x'));
  EXPECT_EQ(out.substr(298), "  ");
}

TEST(HtmlEscape, OverflowFollowsTheOrderOfTheTable) {
  // When the references overflow the width, each character of the table
  // takes its turn over the whole text, in the table's order: what an early
  // turn pushes past n stays lost even when a later removal frees room.
  struct Case {
    const char* in;
    std::size_t n;
    const char* out;
  } cases[] = {
      // "<" (before "é" in the table) fits, then "é" pushes half of it out:
      // the half reference goes whole, the markup stays well-formed.
      {"é<", 8, "&#233;  "},
      // "&" pushes "ab" out before the quotes are removed.
      {"&’’’’’’ab", 9, "&#38;    "},
      {"&’’’’’’<", 11, "&#38;      "},
      // "<" cannot fit before the acute accents are removed: cut there.
      {"´´´<", 7, "       "},
      // "<" pushes "a" out, then the accent is removed.
      {"<´ab", 6, "&#60; "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escaped(c.in, c.n), c.out) << c.in;
    std::string ref = c.in;
    reference::escape(ref, c.n);
    EXPECT_EQ(reference::whole_references(ref), c.out) << c.in;
  }
}

TEST(HtmlEscape, EveryOccurrenceIsEscaped) {
  // A raw "<" left in markup would break the note, so there is no cap on
  // the number of occurrences replaced.
  const std::string in(501, '<');
  const std::string out = escape_html(in);
  EXPECT_EQ(out.find('<'), std::string::npos);
  EXPECT_EQ(out.size(), 501u * 5u);
}

TEST(HtmlEscape, FieldAppendedInPlaceMatchesTheWorkText) {
  // The field escaped in place must give what the escaping of the text
  // padded to n gives, without its trailing blanks, whatever the text holds
  // before it: here a "&" of earlier markup that has no ";" after it.
  RandomTexts r(4242);
  const std::string avant = "<TD>x &";
  for (int essai = 0; essai < 6000; ++essai) {
    const std::string in = r.text(r.below(140));
    const std::size_t longueur = text::length(in);
    const std::size_t largeurs[] = {r.below(10), longueur, longueur + 1 + r.below(6), r.below(longueur + 2), 80, 500};
    for (const std::size_t n : largeurs) {
      std::string attendu = text::fixed(in, n);
      reference::escape(attendu, n);
      attendu = std::string(text::trim_right(reference::whole_references(attendu)));
      std::string obtenu = avant;
      append_escaped_field(in, n, obtenu);
      ASSERT_EQ(obtenu, avant + attendu) << "n = " << n << ", texte = " << testing::PrintToString(in);
    }
  }
}

TEST(HtmlEscape, FieldCases) {
  struct Case {
    std::string in;
    std::size_t n;
    std::string out;
  } cases[] = {
      {"", 10, ""},
      {"     ", 10, ""},
      {"abc  ", 3, "abc"},
      // A text of exactly its width, and one cut at it.
      {"abcdef", 6, "abcdef"},
      {"abcdefgh", 6, "abcdef"},
      // Every special character of a line, escaped in one scan.
      {"<tag attr='x'>\"q\" & z", 60, "&#60;tag attr=&#39;x&#39;&#62;&#34;q&#34; &#38; z"},
      {"a & b", 9, "a &#38; b"},
      // The reference of "&" would end past the width: it goes whole.
      {"a & b", 5, "a"},
      // A plain run that reaches the width, then a reference that cannot fit.
      {"abcd<", 5, "abcd"},
      // A long line: only its first n characters count, and references that
      // fill the width keep the whole ones (100 of 5 characters in 500).
      {std::string(2000, 'x') + "<", 500, std::string(500, 'x')},
      {std::string(600, '<'), 500, [] {
         std::string s;
         for (int k = 0; k < 100; ++k) s += "&#60;";
         return s;
       }()},
      // A lead byte cut from its character at the text's end takes the
      // blanks of the padding, as the padded work text does: U+00E0.
      {"a\xC3", 10, "a&#224;"},
  };
  for (const auto& c : cases) {
    std::string out = "|";
    append_escaped_field(c.in, c.n, out);
    EXPECT_EQ(out, "|" + c.out) << testing::PrintToString(c.in) << " n = " << c.n;
  }
}

TEST(HtmlEscape, EscapedFieldCutWithoutBreakingAReference) {
  struct Case {
    const char* escaped;
    std::size_t n;
    const char* out;
  } cases[] = {
      {"abc &#233;", 10, "abc &#233;"},
      // The cut would split "&#233;": it goes whole, with the blank before it.
      {"abc &#233;", 8, "abc"},
      {"abc &#233;x", 10, "abc &#233;"},
      {"ab   ", 80, "ab"},
      {"", 5, ""},
  };
  for (const auto& c : cases) {
    // What out holds before the field, an "&" without ";" included, stays.
    std::string out = "<TD>&";
    out += c.escaped;
    cut_escaped_field(out, 5, c.n);
    EXPECT_EQ(out, std::string("<TD>&") + c.out) << c.escaped << " n = " << c.n;
  }
}

}  // namespace

}  // namespace kvo
