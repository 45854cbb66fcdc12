// The number formatter as it was written before its allocation-free rewrite:
// heap-allocated texts and the C library's printf. Kept for the tests only,
// as the reference that the formatter must match character for character.
// One rule was added to both since: a value that rounds to zero in its edit
// is written without its minus sign.
#include "core/format_reference.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/stop.h"

namespace kvo::fmt_reference {

namespace {

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

// Right-aligns body in w characters, or stars when it does not fit; w = 0
// keeps body as it is.
std::string fit(const std::string& body, int w) {
  if (w == 0) return body;
  if (static_cast<int>(body.size()) > w) return stars(w);
  return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

// Texts of the values that have no decimal form.
bool special(double value, int w, std::string& out) {
  if (std::isnan(value)) {
    out = fit("NaN", w);
    return true;
  }
  if (std::isinf(value)) {
    const bool neg = value < 0;
    std::string body = neg ? "-Infinity" : "Infinity";
    if (w != 0 && static_cast<int>(body.size()) > w) body = neg ? "-Inf" : "Inf";
    out = fit(body, w);
    return true;
  }
  return false;
}

// Digits of |value| rounded to n significant digits (n >= 1) and the decimal
// exponent e such that |value| = 0.d1d2...dn * 10**e. Zero gives n zeros, e 0.
void significant(double value, int n, std::string& digits, int& e) {
  const double mag = std::fabs(value);
  if (mag == 0.0) {
    digits.assign(static_cast<std::size_t>(n), '0');
    e = 0;
    return;
  }
  // Correctly rounded as printf's %.*e, without its cost: the trace of the
  // equilibrium searches writes millions of numbers.
  char buf[64];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, n - 1);
  // buf holds d.ddddde[+-]xx
  digits.clear();
  const char* p = buf;
  for (; p != r.ptr && *p != 'e'; ++p)
    if (*p != '.') digits.push_back(*p);
  int exposant = 0;
  if (p != r.ptr) {
    ++p;
    const bool negatif = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    std::from_chars(p, r.ptr, exposant);
    if (negatif) exposant = -exposant;
  }
  e = exposant + 1;
}

}  // namespace

std::string edit_i(std::int64_t value, int w) { return fit(std::to_string(value), w); }

std::string edit_f(double value, int w, int d) {
  std::string out;
  // An infinity has no fixed-point form that fits any field.
  if (std::isinf(value) && w != 0) return stars(w);
  if (special(value, w, out)) return out;
  if (d < 0) d = 0;
  char small[512];
  std::string body;
  const double mag = std::fabs(value);
  // Magnitudes beyond 1e60 cannot fit any field the system uses.
  if (mag < 1e60) {
    const std::to_chars_result r = std::to_chars(small, small + sizeof small, mag, std::chars_format::fixed, d);
    // A count of decimals beyond the buffer cannot fit any field either.
    body = r.ec == std::errc{} ? std::string(small, r.ptr) : std::string(80, '9');
    // The point is written even without decimals.
    if (r.ec == std::errc{} && d == 0) body += '.';
  } else {
    body = std::string(80, '9');
  }
  // The zero before the point is dropped when the field has no room for it
  // (and always in the minimal field F0.d).
  const bool optional_zero = body.size() > 1 && body[0] == '0' && body[1] == '.';
  // A value that rounds to zero in the field is written without its sign.
  const bool neg = std::signbit(value) && body.find_first_of("123456789") != std::string::npos;
  const std::size_t needed = body.size() + (neg ? 1u : 0u);
  const bool drop_zero = optional_zero && (w == 0 ? d > 0 : static_cast<int>(needed) > w);
  std::string full(neg ? "-" : "");
  full.append(body, drop_zero ? 1 : 0, std::string::npos);
  return fit(full, w);
}

std::string edit_e(double value, int w, int d) {
  std::string out;
  if (special(value, w, out)) return out;
  if (d < 1) d = 1;
  std::string digits;
  int e = 0;
  significant(value, d, digits, e);
  std::string exponent;
  const int ae = std::abs(e);
  char buf[16];
  if (ae <= 99) {
    std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', ae);
  } else if (ae <= 999) {
    std::snprintf(buf, sizeof buf, "%c%03d", e < 0 ? '-' : '+', ae);
  } else {
    return stars(w);
  }
  exponent = buf;
  // Zero (of either sign) is written without a sign.
  const std::string sign = std::signbit(value) && value != 0.0 ? "-" : "";
  std::string full = sign + "0." + digits + exponent;
  if (w != 0 && static_cast<int>(full.size()) > w) full = sign + "." + digits + exponent;
  return fit(full, w);
}

std::string edit_g(double value, int w, int d) {
  std::string out;
  if (special(value, w, out)) return out;
  if (d < 1) d = 1;
  const int fw = w == 0 ? 0 : w - 4;
  if (value == 0.0) return edit_f(value, fw, d - 1) + "    ";
  std::string digits;
  int e = 0;
  significant(value, d, digits, e);
  if (e >= 0 && e <= d) {
    if (fw < 0) return stars(w);
    return edit_f(value, fw, d - e) + "    ";
  }
  return edit_e(value, w, d);
}

namespace {

struct Descriptor {
  char kind = 0;  // 'I', 'F', 'E', 'G', 'A', 'X', '\'' (literal)
  int w = -1;     // -1: not given
  int d = 0;
  std::string literal;
};

[[noreturn]] void bad_format(std::string_view format_text, const std::string& why) {
  stop_without_code("format \"" + std::string(format_text) + "\": " + why);
}

std::vector<Descriptor> parse(std::string_view f) {
  std::vector<Descriptor> out;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < f.size() && f[i] == ' ') ++i;
  };
  auto number = [&](int& n) {
    skip_blanks();
    if (i >= f.size() || !std::isdigit(static_cast<unsigned char>(f[i]))) return false;
    n = 0;
    while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) n = n * 10 + (f[i++] - '0');
    return true;
  };
  skip_blanks();
  if (i >= f.size() || f[i] != '(') bad_format(f, "missing opening parenthesis");
  ++i;
  while (true) {
    skip_blanks();
    if (i >= f.size()) bad_format(f, "missing closing parenthesis");
    if (f[i] == ')') break;
    if (f[i] == '\'' || f[i] == '"') {
      const char q = f[i++];
      Descriptor lit{'\'', -1, 0, {}};
      while (true) {
        if (i >= f.size()) bad_format(f, "unclosed literal");
        if (f[i] == q) {
          if (i + 1 < f.size() && f[i + 1] == q) {
            lit.literal.push_back(q);
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        lit.literal.push_back(f[i++]);
      }
      out.push_back(lit);
    } else {
      int repeat = 1;
      const bool has_repeat = number(repeat);
      skip_blanks();
      if (i >= f.size()) bad_format(f, "descriptor expected");
      const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(f[i++])));
      Descriptor dsc;
      dsc.kind = k;
      if (k == 'X') {
        dsc.w = has_repeat ? repeat : 1;
        repeat = 1;
      } else if (k == 'A') {
        int w = 0;
        if (number(w)) dsc.w = w;
      } else if (k == 'I' || k == 'F' || k == 'E' || k == 'G') {
        if (!number(dsc.w)) bad_format(f, "field width expected");
        skip_blanks();
        if (i < f.size() && f[i] == '.') {
          ++i;
          if (!number(dsc.d)) bad_format(f, "decimals expected");
        } else if (k != 'I') {
          bad_format(f, "decimals expected");
        }
      } else {
        bad_format(f, std::string("unknown descriptor ") + k);
      }
      for (int r = 0; r < repeat; ++r) out.push_back(dsc);
    }
    skip_blanks();
    if (i < f.size() && f[i] == ',') ++i;
  }
  return out;
}

std::string apply(const Descriptor& dsc, const Value& v, std::string_view f) {
  if (dsc.kind == 'A') {
    const auto* s = std::get_if<std::string_view>(&v);
    if (s == nullptr) bad_format(f, "text expected for A");
    if (dsc.w < 0) return std::string(*s);
    const auto w = static_cast<std::size_t>(dsc.w);
    if (s->size() >= w) return std::string(s->substr(0, w));
    return std::string(w - s->size(), ' ') + std::string(*s);
  }
  if (std::holds_alternative<std::string_view>(v)) bad_format(f, "number expected");
  if (dsc.kind == 'I') {
    const auto* n = std::get_if<std::int64_t>(&v);
    if (n == nullptr) bad_format(f, "integer expected for I");
    return edit_i(*n, dsc.w);
  }
  const double x = std::holds_alternative<double>(v) ? std::get<double>(v)
                                                      : static_cast<double>(std::get<std::int64_t>(v));
  switch (dsc.kind) {
    case 'F': return edit_f(x, dsc.w, dsc.d);
    case 'E': return edit_e(x, dsc.w, dsc.d);
    default: return edit_g(x, dsc.w, dsc.d);
  }
}

}  // namespace

std::string format(std::string_view format_text, std::initializer_list<Value> values) {
  const std::vector<Descriptor> items = parse(format_text);
  bool consumes = false;
  for (const auto& d : items) consumes = consumes || (d.kind != 'X' && d.kind != '\'');
  if (!consumes && values.size() > 0) bad_format(format_text, "no descriptor for the values");
  std::string out;
  auto it = values.begin();
  std::size_t k = 0;
  while (true) {
    if (k == items.size()) {
      if (it == values.end()) break;
      // More values than descriptors: the format starts again on a new record.
      out.push_back('\n');
      k = 0;
    }
    const Descriptor& d = items[k];
    if (d.kind == 'X') {
      out.append(static_cast<std::size_t>(d.w), ' ');
    } else if (d.kind == '\'') {
      out += d.literal;
    } else {
      if (it == values.end()) break;
      out += apply(d, *it++, format_text);
    }
    ++k;
  }
  return out;
}

namespace {

std::string list_real(double value, int digits, int lead, int trail) {
  std::string body;
  if (!special(value, 0, body)) {
    std::string ds;
    int e = 0;
    significant(value, digits, ds, e);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0) {
      body = sign + "0." + std::string(static_cast<std::size_t>(digits - 1), '0');
    } else if (e >= 0 && e < digits) {
      body = edit_f(value, 0, digits - e);
      if (body.size() > 1 && body[0] == '.') body = "0" + body;
      if (body.size() > 2 && body[0] == '-' && body[1] == '.') body = "-0" + body.substr(1);
    } else {
      // One digit before the point, the exponent with its sign and three digits.
      char buf[16];
      std::snprintf(buf, sizeof buf, "E%c%03d", e - 1 < 0 ? '-' : '+', std::abs(e - 1));
      body = sign + ds.substr(0, 1) + "." + ds.substr(1) + buf;
      trail = 0;
    }
  }
  return std::string(static_cast<std::size_t>(lead), ' ') + body +
         std::string(static_cast<std::size_t>(trail), ' ');
}

}  // namespace

std::string list_int(std::int64_t value) { return edit_i(value, 12); }

std::string list_double(double value) { return list_real(value, 17, std::signbit(value) ? 2 : 3, 5); }

std::string list_float(float value) { return list_real(value, 9, std::signbit(value) ? 2 : 3, 4); }

}  // namespace kvo::fmt_reference
