#include "report/html_escape.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/format.h"
#include "core/text.h"

namespace kvo {

namespace {

// The characters escaped, in the order of their ranks. Each text is escaped
// in one pass, but where the replacements overflow the width n, the result
// is the one of replacing each of these characters in turn through the whole
// text ("&" first), then each other non-ASCII character in the order of its
// first occurrence: a replacement that cannot fit cuts the text where it
// stands, and what a replacement pushes past n is lost.
constexpr char32_t kTable[] = {
    0x26, 0xA1, 0xBF, 0x2018, 0x2019, 0xAB, 0xBB, 0xA2, 0xA9, 0xF7, 0x3E, 0x3C, 0xB5, 0xB7, 0xB6, 0xB1,
    0xA3, 0xAE, 0xA7, 0xA5, 0xE1, 0xE0, 0xE2, 0xE5, 0xE3, 0xE4, 0xE6, 0xE7, 0xE9, 0xE8, 0xEA, 0xEB,
    0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF8, 0xF5, 0xF6, 0xDF, 0xFA, 0xF9, 0xFB, 0xFC,
    0xFF, 0xB4, 0x60, 0xC1, 0xC0, 0xC2, 0xC5, 0xC3, 0xC4, 0xC6, 0xC7, 0xC9, 0xC8, 0xCA, 0xCB, 0xCD,
    0xCC, 0xCE, 0xCF, 0xD1, 0xD3, 0xD2, 0xD4, 0xD8, 0xD5, 0xD6, 0xDA, 0xD9, 0xDB, 0xDC, 0x22, 0x27,
};
constexpr int kRangs = static_cast<int>(std::size(kTable));

// Ranks of the table where a text stops growing: the typographic quotes (3
// and 4) and the acute accent (49) are removed, every other replacement is
// longer than its character.
constexpr int kDernierRangAvantGuillemets = 2;
constexpr int kDernierRangAvantAccent = 48;

constexpr int kInchange = -1;    // a character kept as it stands (or a blank for a control character)
constexpr int kHorsTable = kRangs;  // another non-ASCII character: ranked after the table

// The escaped form of one character, with its rank.
struct Forme {
  std::array<char, 12> texte{};  // "&#2097151;" at most
  std::uint8_t taille = 0;
  int rang = kInchange;

  std::string_view vue() const { return {texte.data(), taille}; }
  // What the replacement adds to the length of the text.
  int croissance() const { return rang == kInchange ? 0 : taille - 1; }
};

Forme reference(char32_t c, int rang) {
  std::string r;
  switch (c) {
    case 0xA5: r = "&#9989;"; break;   // justified mark: white heavy check mark
    case 0xBF: r = "&#10060;"; break;  // not justified mark: cross mark
    case 0x2018:
    case 0x2019:
    case 0xB4: break;                  // typographic quotes and acute accent are removed
    default: r = "&#" + fmt::edit_i(c, 0) + ";"; break;
  }
  Forme f;
  f.taille = static_cast<std::uint8_t>(r.size());
  std::copy(r.begin(), r.end(), f.texte.begin());
  f.rang = rang;
  return f;
}

// The forms of the table's characters, and the rank of every character
// below U+0100 (kInchange when it is not in the table), built once.
struct Tables {
  std::array<Forme, kRangs> formes;
  std::array<int, 0x100> rang_latin;
  std::array<char, 0x80> ascii;  // an ASCII character kept as it stands: itself or a blank; 0 when escaped

  Tables() {
    rang_latin.fill(kInchange);
    for (int r = 0; r < kRangs; ++r) {
      formes[r] = reference(kTable[r], r);
      if (kTable[r] < 0x100) rang_latin[kTable[r]] = r;
    }
    for (char32_t c = 0; c < 0x80; ++c) {
      // Control characters cannot stand in HTML or XML text, not even as
      // references: they become blanks (tab, line feed and carriage return stay).
      const bool controle = (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || c == 0x7F;
      ascii[c] = rang_latin[c] != kInchange ? '\0' : controle ? ' ' : static_cast<char>(c);
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

Forme forme(const Tables& t, char32_t c) {
  const int r = c < 0x100 ? t.rang_latin[c] : c == 0x2018 ? 3 : c == 0x2019 ? 4 : kInchange;
  if (r != kInchange) return t.formes[r];
  // A code point that HTML and XML refuse even as a reference (a C1 control,
  // a surrogate, a non-character, a value past U+10FFFF) is written as the
  // replacement character: the text that brings one is no UTF-8 the run
  // writes, and the note must stay well-formed whatever it is given.
  if (c >= 0x80) return reference(text::is_unwritable(c) ? char32_t{0xFFFD} : c, kHorsTable);
  Forme f;
  f.texte[0] = t.ascii[c];
  f.taille = 1;
  return f;
}

// Decodes the character starting at byte i of s, which ends at byte fin, and
// returns the byte after it. A lead byte takes the bytes its form announces
// whatever they are; a stray continuation byte stands for U+FFFD.
std::size_t decoder(std::string_view s, std::size_t i, std::size_t fin, char32_t& c) {
  const auto b = static_cast<unsigned char>(s[i]);
  c = b;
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
  for (std::size_t k = 0; k < extra && i < fin; ++k, ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
  return i;
}

// Growth of the text before the character k, by rank of replacement; the
// other non-ASCII characters take the ranks after the table in the order of
// their first occurrence. Returns the rank of the character k.
int croissances_avant(std::string_view s, std::size_t fin, std::size_t k, std::vector<std::int64_t>& par_rang) {
  std::unordered_map<char32_t, int> rang_hors_table;
  par_rang.assign(kRangs, 0);
  std::size_t i = 0;
  for (std::size_t j = 0;; ++j) {
    char32_t c = 0;
    i = decoder(s, i, fin, c);
    const Forme f = forme(tables(), c);
    int r = f.rang;
    if (r == kHorsTable) {
      const auto [it, nouveau] = rang_hors_table.try_emplace(c, static_cast<int>(par_rang.size()));
      if (nouveau) par_rang.push_back(0);
      r = it->second;
    }
    if (j == k) return r;
    if (r != kInchange) par_rang[r] += f.croissance();
  }
}

// The part of the reference of character k that is still in the text of n
// characters, when the text has overflowed from it on. Before its turn the
// character must stay within n, at its turn its reference must fit, and
// every later replacement before it pushes the reference further out.
std::string_view reste_coupe(std::string_view s, std::size_t fin, std::size_t k, const Forme& f, std::size_t n) {
  std::vector<std::int64_t> par_rang;
  const int rang = croissances_avant(s, fin, k, par_rang);
  const auto debut = static_cast<std::int64_t>(k);
  const auto largeur = static_cast<std::int64_t>(n);
  std::int64_t cumul = 0;
  std::int64_t plus_grand_avant = 0;
  for (int r = 0; r < rang; ++r) plus_grand_avant = std::max(plus_grand_avant, cumul += par_rang[r]);
  cumul += par_rang[rang];
  if (debut + plus_grand_avant + 1 > largeur || debut + cumul + f.taille > largeur) return {};
  std::int64_t plus_grand_apres = cumul;
  for (std::size_t r = rang + 1; r < par_rang.size(); ++r) plus_grand_apres = std::max(plus_grand_apres, cumul += par_rang[r]);
  const std::int64_t reste = largeur - debut - plus_grand_apres;
  return reste > 0 ? f.vue().substr(0, static_cast<std::size_t>(reste)) : std::string_view{};
}

// Appends to out the escaped form of the first n characters of texte, as a
// text of n characters without the blanks that pad it.
void echapper_champ(std::string_view texte, std::size_t n, std::string& out) {
  const Tables& t = tables();
  const std::size_t fin = text::byte_offset(texte, n);
  // The blanks that end the first n characters stay blanks, cut or not.
  const std::size_t utile = text::trim_right(texte.substr(0, fin)).size();
  const auto largeur = static_cast<std::int64_t>(n);
  // Growth of the text up to the current character at the three moments
  // where it can be largest: after the table's first three characters, before
  // the acute accent is removed, and at the end.
  std::int64_t apres_debut = 0;
  std::int64_t avant_accent = 0;
  std::int64_t finale = 0;
  std::int64_t plus_grande = 0;
  std::size_t i = 0;
  for (std::int64_t k = 0; k < largeur && i < utile; ++k) {
    const auto b = static_cast<unsigned char>(texte[i]);
    if (b < 0x80 && t.ascii[b] == static_cast<char>(b)) {
      // The common case: a run of ASCII characters kept as they stand, which
      // adds no growth, copied in one piece up to the room left.
      std::size_t j = i + 1;
      while (j < utile) {
        const auto d = static_cast<unsigned char>(texte[j]);
        if (d >= 0x80 || t.ascii[d] != static_cast<char>(d)) break;
        ++j;
      }
      const std::int64_t place = largeur - plus_grande - k;
      const auto run = static_cast<std::int64_t>(j - i);
      if (place < run) {
        if (place > 0) out.append(texte.substr(i, static_cast<std::size_t>(place)));
        return;
      }
      out.append(texte.substr(i, j - i));
      i = j;
      k += run - 1;
      continue;
    }
    if (b < 0x80 && t.ascii[b] != '\0') {
      // A control character: a blank, which adds no growth.
      if (k + 1 + plus_grande > largeur) return;
      out += t.ascii[b];
      ++i;
      continue;
    }
    char32_t c = 0;
    i = decoder(texte, i, fin, c);
    const Forme f = forme(t, c);
    const int d = f.croissance();
    if (f.rang != kInchange) {
      finale += d;
      if (f.rang <= kDernierRangAvantAccent) avant_accent += d;
      if (f.rang <= kDernierRangAvantGuillemets) apres_debut += d;
      plus_grande = std::max({apres_debut, avant_accent, finale});
    }
    if (k + 1 + plus_grande > largeur) {
      // The text overflowed at this character at some turn: the ones after
      // it are lost, and of its reference only what stayed within n.
      if (f.taille > 1) out += reste_coupe(texte, fin, static_cast<std::size_t>(k), f, n);
      return;
    }
    out += f.vue();
  }
}

}  // namespace

void UTL_03_CARACTERE_INTERDIT_HTML(std::string& texte, std::size_t n) {
  std::string out;
  out.reserve(n);
  echapper_champ(texte, n, out);
  // A reference cut by the width would break the markup: it goes whole. Every
  // "&" of the result starts a reference, since "&" itself is escaped.
  const std::size_t et = out.rfind('&');
  if (et != std::string::npos && out.find(';', et) == std::string::npos) out.resize(et);
  out.resize(n, ' ');  // pure ASCII now: n characters are n bytes
  texte = std::move(out);
}

namespace {

// True when one of the last three bytes of the text is a lead byte that
// announces more bytes than follow it: padded with blanks, the text would
// lend it blanks. Any such byte counts, even one that an earlier lead byte
// takes as its own, since the padded form is always right.
bool fin_incomplete(std::string_view texte) {
  for (std::size_t k = 1; k <= 3 && k <= texte.size(); ++k) {
    const auto b = static_cast<unsigned char>(texte[texte.size() - k]);
    const std::size_t suite = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (suite > k - 1) return true;
  }
  return false;
}

}  // namespace

void append_escaped_field(std::string_view texte, std::size_t n, std::string& out) {
  const std::size_t debut = out.size();
  const std::string_view champ = texte.substr(0, text::byte_offset(texte, n));
  if (fin_incomplete(champ)) {
    echapper_champ(text::fixed(champ, n), n, out);
  } else {
    echapper_champ(champ, n, out);
  }
  cut_escaped_field(out, debut, n);
}

void cut_escaped_field(std::string& out, std::size_t debut, std::size_t n) {
  if (out.size() - debut > n) out.resize(debut + n);
  // Only the field's own text is looked at: what out held before stays.
  // Every "&" of an escaped text starts a reference, since "&" itself is
  // escaped.
  const std::string_view champ = std::string_view(out).substr(debut);
  const std::size_t et = champ.rfind('&');
  if (et != std::string_view::npos && champ.find(';', et) == std::string_view::npos) out.resize(debut + et);
  std::size_t fin = out.size();
  while (fin > debut && out[fin - 1] == ' ') --fin;
  out.resize(fin);
}

std::string escape_html(std::string_view texte) {
  // Each character grows at most to "&#1114111;" (10 characters); each byte
  // at most to 8 characters, "&#65533;" for a stray continuation byte.
  const std::size_t n = text::length(texte) * 10 + 1;
  std::string out;
  out.reserve(std::min(n, texte.size() * 8));
  echapper_champ(texte, n, out);
  out.resize(text::trim_right(out).size());
  return out;
}

}  // namespace kvo
