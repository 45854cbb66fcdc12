#include "core/format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "core/format_digits.h"
#include "core/stop.h"

namespace kvo::fmt {

namespace {

using digits::Body;
using digits::SIG_MAX;
using digits::fixed_body;
using digits::put_exponent3;
using digits::significant;

void append_stars(std::string& out, int w) { out.append(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

// Right-aligns body in w characters, or stars when it does not fit; w = 0
// keeps body as it is.
void append_fit(std::string& out, std::string_view body, int w) {
  if (w == 0) {
    out.append(body);
  } else if (static_cast<int>(body.size()) > w) {
    append_stars(out, w);
  } else {
    out.append(static_cast<std::size_t>(w) - body.size(), ' ');
    out.append(body);
  }
}

// Texts of the values that have no decimal form, fitted in w.
bool append_special(std::string& out, double value, int w) {
  if (std::isnan(value)) {
    append_fit(out, "NaN", w);
    return true;
  }
  if (std::isinf(value)) {
    const bool neg = value < 0;
    std::string_view body = neg ? "-Infinity" : "Infinity";
    if (w != 0 && static_cast<int>(body.size()) > w) body = neg ? "-Inf" : "Inf";
    append_fit(out, body, w);
    return true;
  }
  return false;
}

}  // namespace

void append_i(std::string& out, std::int64_t value, int w) {
  char buf[24];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  append_fit(out, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), w);
}

void append_f(std::string& out, double value, int w, int d) {
  // An infinity has no fixed-point form that fits any field.
  if (std::isinf(value) && w != 0) {
    append_stars(out, w);
    return;
  }
  if (append_special(out, value, w)) return;
  if (d < 0) d = 0;
  // The sign, when there is one, goes just before the body.
  Body full;
  full.n = 1;
  fixed_body(std::fabs(value), d, full);
  const std::string_view body = full.view(1);
  // The zero before the point is dropped when the field has no room for it
  // (and always in the minimal field F0.d).
  const bool optional_zero = body.size() > 1 && body[0] == '0' && body[1] == '.';
  // A value that rounds to zero in the field is written without its sign.
  const bool neg = std::signbit(value) && body.find_first_of("123456789") != std::string_view::npos;
  const std::size_t needed = body.size() + (neg ? 1u : 0u);
  const bool drop_zero = optional_zero && (w == 0 ? d > 0 : static_cast<int>(needed) > w);
  int from = drop_zero ? 2 : 1;
  if (neg) full.c[--from] = '-';
  append_fit(out, full.view(from), w);
}

void append_e(std::string& out, double value, int w, int d) {
  if (append_special(out, value, w)) return;
  if (d < 1) d = 1;
  if (d > SIG_MAX) {
    append_stars(out, w);
    return;
  }
  char digits[SIG_MAX];
  int e = 0;
  significant(value, d, digits, e);
  const int ae = std::abs(e);
  if (ae > 999) {
    append_stars(out, w);
    return;
  }
  Body full;
  // Zero (of either sign) is written without a sign.
  if (std::signbit(value) && value != 0.0) full.put('-');
  const int zero_at = full.n;
  full.put("0.");
  full.put(std::string_view(digits, static_cast<std::size_t>(d)));
  if (ae <= 99) {
    full.put('E');
    full.put(e < 0 ? '-' : '+');
    full.put(static_cast<char>('0' + ae / 10));
    full.put(static_cast<char>('0' + ae % 10));
  } else {
    full.put(e < 0 ? '-' : '+');
    full.n = static_cast<int>(put_exponent3(full.c + full.n, ae) - full.c);
  }
  if (w != 0 && full.n > w) {
    // No room for the zero before the point.
    std::memmove(full.c + zero_at, full.c + zero_at + 1, static_cast<std::size_t>(full.n - zero_at - 1));
    --full.n;
  }
  append_fit(out, full.view(), w);
}

void append_g(std::string& out, double value, int w, int d) {
  if (append_special(out, value, w)) return;
  if (d < 1) d = 1;
  const int fw = w == 0 ? 0 : w - 4;
  if (value == 0.0) {
    append_f(out, value, fw, d - 1);
    out.append("    ");
    return;
  }
  if (d > SIG_MAX) {
    append_stars(out, w);
    return;
  }
  char digits[SIG_MAX];
  int e = 0;
  significant(value, d, digits, e);
  if (e >= 0 && e <= d) {
    if (fw < 0) {
      append_stars(out, w);
      return;
    }
    append_f(out, value, fw, d - e);
    out.append("    ");
    return;
  }
  append_e(out, value, w, d);
}

double without_noise(double value, double scale) {
  if (!(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(value)) return value;
  return std::fabs(value) <= NOISE_LEVEL * scale ? 0.0 : value;
}

std::string edit_i(std::int64_t value, int w) {
  std::string out;
  append_i(out, value, w);
  return out;
}

std::string edit_f(double value, int w, int d) {
  std::string out;
  append_f(out, value, w, d);
  return out;
}

std::string edit_e(double value, int w, int d) {
  std::string out;
  append_e(out, value, w, d);
  return out;
}

std::string edit_g(double value, int w, int d) {
  std::string out;
  append_g(out, value, w, d);
  return out;
}

namespace {

// One descriptor of a format text; a literal keeps its text between the
// quotes as written (doubled quotes included).
struct Descriptor {
  char kind = 0;  // 'I', 'F', 'E', 'G', 'A', 'X', '\'' (literal)
  int w = -1;     // -1: not given
  int d = 0;
  int repeat = 1;
  char quote = 0;
  std::string_view literal;
};

[[noreturn]] void bad_format(std::string_view format_text, const std::string& why) {
  stop_without_code("format \"" + std::string(format_text) + "\": " + why);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads a format text one descriptor at a time, from just after its opening
// parenthesis; a malformed format stops the run.
class FormatReader {
 public:
  explicit FormatReader(std::string_view f) : f_(f) {
    skip_blanks();
    if (i_ >= f_.size() || f_[i_] != '(') bad_format(f_, "missing opening parenthesis");
    start_ = ++i_;
  }

  // Back to the first descriptor.
  void restart() { i_ = start_; }

  // The next descriptor; false at the closing parenthesis.
  bool next(Descriptor& dsc) {
    skip_blanks();
    if (i_ >= f_.size()) bad_format(f_, "missing closing parenthesis");
    if (f_[i_] == ')') return false;
    dsc = Descriptor{};
    if (f_[i_] == '\'' || f_[i_] == '"') {
      read_literal(dsc);
    } else {
      read_edit(dsc);
    }
    skip_blanks();
    if (i_ < f_.size() && f_[i_] == ',') ++i_;
    return true;
  }

 private:
  void skip_blanks() {
    while (i_ < f_.size() && f_[i_] == ' ') ++i_;
  }

  bool number(int& n) {
    skip_blanks();
    if (i_ >= f_.size() || !is_digit(f_[i_])) return false;
    n = 0;
    while (i_ < f_.size() && is_digit(f_[i_])) n = n * 10 + (f_[i_++] - '0');
    return true;
  }

  void read_literal(Descriptor& dsc) {
    const char q = f_[i_++];
    const std::size_t from = i_;
    while (true) {
      if (i_ >= f_.size()) bad_format(f_, "unclosed literal");
      if (f_[i_] == q) {
        if (i_ + 1 < f_.size() && f_[i_ + 1] == q) {
          i_ += 2;
          continue;
        }
        break;
      }
      ++i_;
    }
    dsc.kind = '\'';
    dsc.quote = q;
    dsc.literal = f_.substr(from, i_ - from);
    ++i_;
  }

  void read_edit(Descriptor& dsc) {
    int repeat = 1;
    const bool has_repeat = number(repeat);
    skip_blanks();
    if (i_ >= f_.size()) bad_format(f_, "descriptor expected");
    const char k = upper(f_[i_++]);
    dsc.kind = k;
    if (k == 'X') {
      dsc.w = has_repeat ? repeat : 1;
      repeat = 1;
    } else if (k == 'A') {
      int w = 0;
      if (number(w)) dsc.w = w;
    } else if (k == 'I' || k == 'F' || k == 'E' || k == 'G') {
      if (!number(dsc.w)) bad_format(f_, "field width expected");
      skip_blanks();
      if (i_ < f_.size() && f_[i_] == '.') {
        ++i_;
        if (!number(dsc.d)) bad_format(f_, "decimals expected");
      } else if (k != 'I') {
        bad_format(f_, "decimals expected");
      }
    } else {
      bad_format(f_, std::string("unknown descriptor ") + k);
    }
    dsc.repeat = repeat;
  }

  std::string_view f_;
  std::size_t i_ = 0;
  std::size_t start_ = 0;
};

void append_literal(std::string& out, const Descriptor& dsc) {
  const std::string_view s = dsc.literal;
  for (std::size_t i = 0; i < s.size(); ++i) {
    out.push_back(s[i]);
    // A doubled quote stands for one.
    if (s[i] == dsc.quote) ++i;
  }
}

void apply(std::string& out, const Descriptor& dsc, const Value& v, std::string_view f) {
  if (dsc.kind == 'A') {
    const auto* s = std::get_if<std::string_view>(&v);
    if (s == nullptr) bad_format(f, "text expected for A");
    if (dsc.w < 0) {
      out.append(*s);
      return;
    }
    const auto w = static_cast<std::size_t>(dsc.w);
    if (s->size() >= w) {
      out.append(s->substr(0, w));
    } else {
      out.append(w - s->size(), ' ');
      out.append(*s);
    }
    return;
  }
  if (std::holds_alternative<std::string_view>(v)) bad_format(f, "number expected");
  if (dsc.kind == 'I') {
    const auto* n = std::get_if<std::int64_t>(&v);
    if (n == nullptr) bad_format(f, "integer expected for I");
    append_i(out, *n, dsc.w);
    return;
  }
  const double x = std::holds_alternative<double>(v) ? std::get<double>(v)
                                                      : static_cast<double>(std::get<std::int64_t>(v));
  switch (dsc.kind) {
    case 'F': append_f(out, x, dsc.w, dsc.d); break;
    case 'E': append_e(out, x, dsc.w, dsc.d); break;
    default: append_g(out, x, dsc.w, dsc.d); break;
  }
}

}  // namespace

void append_format(std::string& out, std::string_view format_text, std::initializer_list<Value> values) {
  FormatReader reader(format_text);
  // The whole format is checked before anything is written; the
  // descriptors of a short format are kept from that reading, so that the
  // writing does not read the format again.
  constexpr std::size_t kGardes = 16;
  std::array<Descriptor, kGardes> gardes;
  std::size_t nombre = 0;
  bool consumes = false;
  Descriptor d;
  while (reader.next(d)) {
    consumes = consumes || (d.kind != 'X' && d.kind != '\'');
    if (nombre <= kGardes) {
      if (nombre < kGardes) gardes[nombre] = d;
      ++nombre;
    }
  }
  if (!consumes && values.size() > 0) bad_format(format_text, "no descriptor for the values");
  auto it = values.begin();
  // Writes one descriptor; false when the values are all written.
  const auto ecrire = [&](const Descriptor& dsc) {
    for (int r = 0; r < dsc.repeat; ++r) {
      if (dsc.kind == 'X') {
        out.append(static_cast<std::size_t>(dsc.w), ' ');
      } else if (dsc.kind == '\'') {
        append_literal(out, dsc);
      } else {
        if (it == values.end()) return false;
        apply(out, dsc, *it++, format_text);
      }
    }
    return true;
  };
  while (true) {
    if (nombre <= kGardes) {
      for (std::size_t k = 0; k < nombre; ++k)
        if (!ecrire(gardes[k])) return;
    } else {
      reader.restart();
      while (reader.next(d))
        if (!ecrire(d)) return;
    }
    if (it == values.end()) return;
    // More values than descriptors: the format starts again on a new record.
    out.push_back('\n');
  }
}

std::string format(std::string_view format_text, std::initializer_list<Value> values) {
  std::string out;
  append_format(out, format_text, values);
  return out;
}

std::string format_int(std::string_view format_text, std::int64_t value) { return format(format_text, {value}); }

std::string format_real(std::string_view format_text, double value) { return format(format_text, {value}); }

namespace {

// A list-directed real: lead blanks, then the fixed form with `digits`
// significant digits for magnitudes from 0.1 to below 10**digits, the
// exponent form otherwise (without trail), then trail blanks.
char* write_list_real(char* out, double value, int digits, int lead, int trail) {
  char* p = out;
  std::memset(p, ' ', static_cast<std::size_t>(lead));
  p += lead;
  const auto put = [&p](std::string_view s) {
    std::memcpy(p, s.data(), s.size());
    p += s.size();
  };
  if (std::isnan(value)) {
    put("NaN");
  } else if (std::isinf(value)) {
    put(value < 0 ? "-Infinity" : "Infinity");
  } else {
    if (std::signbit(value)) *p++ = '-';
    if (value == 0.0) {
      put("0.");
      std::memset(p, '0', static_cast<std::size_t>(digits - 1));
      p += digits - 1;
    } else {
      char ds[20];
      int e = 0;
      significant(value, digits, ds, e);
      if (e >= 0 && e < digits) {
        if (e == 0) *p++ = '0';
        put(std::string_view(ds, static_cast<std::size_t>(e)));
        *p++ = '.';
        put(std::string_view(ds + e, static_cast<std::size_t>(digits - e)));
      } else {
        // One digit before the point, the exponent with its sign and three digits.
        *p++ = ds[0];
        *p++ = '.';
        put(std::string_view(ds + 1, static_cast<std::size_t>(digits - 1)));
        *p++ = 'E';
        *p++ = e - 1 < 0 ? '-' : '+';
        p = put_exponent3(p, std::abs(e - 1));
        trail = 0;
      }
    }
  }
  std::memset(p, ' ', static_cast<std::size_t>(trail));
  return p + trail;
}

}  // namespace

char* write_list_int(char* out, std::int64_t value) {
  char buf[24];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  const auto n = static_cast<int>(r.ptr - buf);
  constexpr int w = 12;
  if (n > w) {
    std::memset(out, '*', w);
  } else {
    std::memset(out, ' ', static_cast<std::size_t>(w - n));
    std::memcpy(out + (w - n), buf, static_cast<std::size_t>(n));
  }
  return out + w;
}

char* write_list_double(char* out, double value) {
  return write_list_real(out, value, 17, std::signbit(value) ? 2 : 3, 5);
}

char* write_list_float(char* out, float value) { return write_list_real(out, value, 9, std::signbit(value) ? 2 : 3, 4); }

Item list_int(std::int64_t value) {
  Item item;
  item.size_ = static_cast<std::size_t>(write_list_int(item.text_, value) - item.text_);
  return item;
}

Item list_double(double value) {
  Item item;
  item.size_ = static_cast<std::size_t>(write_list_double(item.text_, value) - item.text_);
  return item;
}

Item list_float(float value) {
  Item item;
  item.size_ = static_cast<std::size_t>(write_list_float(item.text_, value) - item.text_);
  return item;
}

std::string operator+(const std::string& a, const Item& b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a);
  out.append(b.view());
  return out;
}

std::string operator+(std::string&& a, const Item& b) {
  a.append(b.view());
  return a;
}

std::string operator+(const char* a, const Item& b) { return std::string(a) + b; }

std::string operator+(const Item& a, const std::string& b) {
  std::string out(a.view());
  out.append(b);
  return out;
}

std::string operator+(const Item& a, const char* b) {
  std::string out(a.view());
  out.append(b);
  return out;
}

std::string operator+(const Item& a, const Item& b) {
  std::string out(a.view());
  out.append(b.view());
  return out;
}

std::ostream& operator<<(std::ostream& os, const Item& item) { return os << item.view(); }

}  // namespace kvo::fmt
