// A strict well-formedness check of the HTML note for the whole-run fuzz
// target: ASCII only, every element closed in order (the void elements
// apart), every attribute value quoted or a plain word, every '&' a character reference,
// comments and the document type closed, nothing left open at the end.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace kvo::fuzz {

// The match is exact, so the name must already be in lower case: "br" is found, "BR" is not.
// html_fault passes every name through lower first.
inline bool void_element(std::string_view name) {
  static constexpr std::string_view kVoid[] = {"area", "base", "br",   "col",   "embed",  "hr",  "img",
                                               "input", "link", "meta", "param", "source", "track", "wbr"};
  for (std::string_view v : kVoid)
    if (name == v) return true;
  return false;
}

// The length stays the same, so an offset found in the lowered copy holds in the source text too;
// the search for a script's end tag relies on this.
inline std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Empty when the note is well-formed, otherwise what is wrong and where.
inline std::string html_fault(std::string_view t) {
  // A stack of the lower-case names still waiting for their end tag, innermost last.
  std::vector<std::string> open;
  const auto at = [&](std::size_t i, const std::string& why) { return why + " at byte " + std::to_string(i); };
  const auto name_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':'; };
  std::size_t i = 0;
  while (i < t.size()) {
    // Unsigned, because where char is signed a byte of 128 or more would be negative and pass for
    // a control character.
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c >= 128) return at(i, "non-ASCII byte");
    if (c < 32 && c != '\n' && c != '\t' && c != '\r') return at(i, "control character");
    if (c == '&') {
      std::size_t j = i + 1;
      if (j < t.size() && t[j] == '#') {
        ++j;
        const bool hex = j < t.size() && (t[j] == 'x' || t[j] == 'X');
        if (hex) ++j;
        const std::size_t digits = j;
        while (j < t.size() && (hex ? std::isxdigit(static_cast<unsigned char>(t[j])) : std::isdigit(static_cast<unsigned char>(t[j])))) ++j;
        // At least one digit is required, so "&#;" and "&#x;" are both refused.
        if (j == digits) return at(i, "bad character reference");
      } else {
        const std::size_t letters = j;
        while (j < t.size() && std::isalnum(static_cast<unsigned char>(t[j]))) ++j;
        if (j == letters) return at(i, "bare '&'");
      }
      if (j >= t.size() || t[j] != ';') return at(i, "character reference without ';'");
      i = j + 1;
      continue;
    }
    if (c != '<') {
      ++i;
      continue;
    }
    // Tested before the general "<!" case, which stops at the first '>' and would cut short a
    // comment such as "<!-- a > b -->".
    if (t.compare(i, 4, "<!--") == 0) {
      const std::size_t e = t.find("-->", i + 4);
      if (e == std::string_view::npos) return at(i, "comment not closed");
      i = e + 3;
      continue;
    }
    if (t.compare(i, 2, "<?") == 0) {
      const std::size_t e = t.find("?>", i + 2);
      if (e == std::string_view::npos) return at(i, "declaration not closed");
      i = e + 2;
      continue;
    }
    if (t.compare(i, 2, "<!") == 0) {
      const std::size_t e = t.find('>', i);
      if (e == std::string_view::npos) return at(i, "declaration not closed");
      i = e + 1;
      continue;
    }
    const bool closing = i + 1 < t.size() && t[i + 1] == '/';
    std::size_t j = i + (closing ? 2 : 1);
    const std::size_t name_start = j;
    while (j < t.size() && name_char(t[j])) ++j;
    if (j == name_start) return at(i, "'<' that starts no tag");
    const std::string name = lower(t.substr(name_start, j - name_start));
    if (closing) {
      while (j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) ++j;
      if (j >= t.size() || t[j] != '>') return at(i, "bad end tag");
      // Only the innermost element may close: in "<b><i></b>" the stack ends with i when </b>
      // comes, which is a fault. Void elements are never pushed, so "</br>" is one as well.
      if (open.empty() || open.back() != name)
        return at(i, "end tag </" + name + "> while " + (open.empty() ? std::string("nothing") : "<" + open.back() + ">") + " is open");
      open.pop_back();
      i = j + 1;
      continue;
    }
    // Attributes: name, or name=value with the value quoted.
    bool self_closed = false;
    // Each pass reads one attribute. Both ways out leave j on the '>', the self-closing one by
    // stepping over the '/'.
    for (;;) {
      while (j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) ++j;
      if (j >= t.size()) return at(i, "tag not closed");
      if (t[j] == '>') break;
      if (t[j] == '/' && j + 1 < t.size() && t[j + 1] == '>') {
        self_closed = true;
        ++j;
        break;
      }
      const std::size_t an = j;
      while (j < t.size() && (name_char(t[j]) || t[j] == '_' || t[j] == '.')) ++j;
      if (j == an) return at(j, "bad attribute in <" + name + ">");
      // k looks past blanks for an '=' while j stays at the end of the name, so an attribute
      // without a value is accepted and the next pass goes on from there.
      std::size_t k = j;
      while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
      if (k < t.size() && t[k] == '=') {
        j = k + 1;
        while (j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) ++j;
        if (j >= t.size()) return at(i, "tag not closed");
        if (t[j] != '"' && t[j] != '\'') {
          // An unquoted value: up to a blank or the end of the tag.
          const std::size_t v = j;
          // A '/' belongs to the unquoted value: in "<a href=x/>" the value is "x/" and the
          // element stays open.
          while (j < t.size() && !std::isspace(static_cast<unsigned char>(t[j])) && t[j] != '>') {
            if (t[j] == '"' || t[j] == '\'' || t[j] == '<' || t[j] == '=' || t[j] == '`')
              return at(j, "bad unquoted attribute value in <" + name + ">");
            ++j;
          }
          if (j == v) return at(j, "empty attribute value in <" + name + ">");
          continue;
        }
        const char q = t[j];
        // Only the quote that opened the value ends it; the other kind may stand inside.
        const std::size_t e = t.find(q, j + 1);
        if (e == std::string_view::npos) return at(j, "attribute value not closed");
        if (t.substr(j + 1, e - j - 1).find('<') != std::string_view::npos) return at(j, "'<' in an attribute value");
        j = e + 1;
      }
    }
    i = j + 1;
    // Neither form waits for an end tag, so nothing is pushed; "/>" counts for any name, not just
    // the void ones.
    if (self_closed || void_element(name)) continue;
    // Script and style text may hold bare '<' and '&', so it is skipped unread. i lands on the
    // "</" itself and the name is pushed, leaving the next pass to check the end tag and pop it.
    if (name == "script" || name == "style") {
      const std::size_t e = lower(t.substr(i)).find("</" + name);
      if (e == std::string::npos) return at(i, "<" + name + "> not closed");
      i += e;
      open.push_back(name);
      continue;
    }
    open.push_back(name);
  }
  // Only the innermost open element is named: "<p><b>" reports <b>.
  if (!open.empty()) return "<" + open.back() + "> not closed at the end";
  return {};
}

}  // namespace kvo::fuzz
