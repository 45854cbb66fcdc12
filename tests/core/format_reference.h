// The reference formatter of the tests (see format_reference.cpp): the same
// declarations as the product's formatter, with the texts it gave before its
// allocation-free rewrite.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "core/format.h"

namespace kvo::fmt_reference {

using fmt::Value;

std::string edit_i(std::int64_t value, int w);
std::string edit_f(double value, int w, int d);
std::string edit_e(double value, int w, int d);
std::string edit_g(double value, int w, int d);
std::string format(std::string_view format_text, std::initializer_list<Value> values);
std::string list_int(std::int64_t value);
std::string list_double(double value);
std::string list_float(float value);

}  // namespace kvo::fmt_reference
