#include "report/html_escape.h"

#include <string>
#include <vector>

#include "core/format.h"
#include "core/text.h"

namespace kvo {

namespace {

// The characters escaped, in processing order ("&" first, so that the "&" of
// the references inserted later are never escaped again).
constexpr char32_t kTable[] = {
    0x26, 0xA1, 0xBF, 0x2018, 0x2019, 0xAB, 0xBB, 0xA2, 0xA9, 0xF7, 0x3E, 0x3C, 0xB5, 0xB7, 0xB6, 0xB1,
    0xA3, 0xAE, 0xA7, 0xA5, 0xE1, 0xE0, 0xE2, 0xE5, 0xE3, 0xE4, 0xE6, 0xE7, 0xE9, 0xE8, 0xEA, 0xEB,
    0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF8, 0xF5, 0xF6, 0xDF, 0xFA, 0xF9, 0xFB, 0xFC,
    0xFF, 0xB4, 0x60, 0xC1, 0xC0, 0xC2, 0xC5, 0xC3, 0xC4, 0xC6, 0xC7, 0xC9, 0xC8, 0xCA, 0xCB, 0xCD,
    0xCC, 0xCE, 0xCF, 0xD1, 0xD3, 0xD2, 0xD4, 0xD8, 0xD5, 0xD6, 0xDA, 0xD9, 0xDB, 0xDC, 0x22, 0x27,
};

// Replacement of one character: "&#" code ";", except the marks and the
// removed characters.
std::u32string replacement(char32_t c) {
  std::string r;
  switch (c) {
    case 0xA5: r = "&#9989;"; break;   // justified mark: white heavy check mark
    case 0xBF: r = "&#10060;"; break;  // not justified mark: cross mark
    case 0x2018:
    case 0x2019:
    case 0xB4: r.clear(); break;       // typographic quotes and acute accent are removed
    default: r = "&#" + fmt::edit_i(c, 0) + ";"; break;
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
      c = 0xFFFD;  // a stray continuation byte
    }
    ++i;
    for (std::size_t k = 0; k < extra && i < s.size(); ++k, ++i)
      c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
    out.push_back(c);
  }
  return out;
}

// Replaces every occurrence of c in the n-character text t by r, in place.
void replace_all(std::u32string& t, std::size_t n, char32_t c, const std::u32string& r) {
  const std::size_t len = r.size();
  std::size_t s = 0;
  while (true) {
    const std::size_t p = t.find(c, s);
    if (p == std::u32string::npos) return;
    if (p + len > n) {
      // The replacement cannot fit before the end: the text is cut here.
      for (std::size_t k = p; k < n; ++k) t[k] = U' ';
      return;
    }
    if (len == 0) {
      t.erase(p, 1);
      t.push_back(U' ');
      s = p;
    } else {
      t.replace(p, 1, r);
      t.resize(n);  // what the shift pushed past n is lost
      s = p + len;
    }
  }
}

}  // namespace

void UTL_03_CARACTERE_INTERDIT_HTML(std::string& texte, std::size_t n) {
  std::u32string t = decode(text::cut(texte, n));
  t.resize(n, U' ');
  for (char32_t c : kTable) replace_all(t, n, c, replacement(c));
  // Any other non-ASCII character: its code point as a reference.
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] >= 0x80) {
      const char32_t c = t[i];
      replace_all(t, n, c, replacement(c));
    }
  }
  // Control characters cannot stand in HTML or XML text, not even as
  // references: they become blanks (tab, line feed and carriage return stay).
  for (char32_t& c : t)
    if ((c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || c == 0x7F) c = U' ';
  texte.assign(t.begin(), t.end());  // pure ASCII now
}

std::string escape_html(std::string_view texte) {
  // Each character grows at most to "&#1114111;" (10 characters).
  const std::size_t n = text::length(texte) * 10 + 1;
  std::string work(texte);
  UTL_03_CARACTERE_INTERDIT_HTML(work, n);
  return std::string(text::trim_right(work));
}

}  // namespace kvo
