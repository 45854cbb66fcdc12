#include "report/html_escape.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace kvo {
namespace {

std::string escaped(std::string_view s, std::size_t n) {
  std::string t(s);
  UTL_03_CARACTERE_INTERDIT_HTML(t, n);
  return t;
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

TEST(HtmlEscape, EveryOccurrenceIsEscaped) {
  // A raw "<" left in markup would break the note, so there is no cap on
  // the number of occurrences replaced.
  const std::string in(501, '<');
  const std::string out = escape_html(in);
  EXPECT_EQ(out.find('<'), std::string::npos);
  EXPECT_EQ(out.size(), 501u * 5u);
}

}  // namespace
}  // namespace kvo
