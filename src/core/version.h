// The program's version text.
#pragma once

#include <string_view>

namespace kvo {

inline constexpr std::string_view KVO_VERSION = "7.07";

}  // namespace kvo
