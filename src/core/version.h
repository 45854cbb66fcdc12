// The program's version text, given by the build from the project's version.
#pragma once

#include <string_view>

namespace kvo {

inline constexpr std::string_view KVO_VERSION = KVO_VERSION_TEXT;

}  // namespace kvo
