#include "core/stop.h"

namespace kvo {

void stop_with_code_1(const std::string& why) { throw RunStop(EXIT_STOP_CODE_1, why); }

void stop_with_code_10(const std::string& why) { throw RunStop(EXIT_STOP_CODE_10, why); }

void stop_without_code(const std::string& why) { throw RunStop(EXIT_ABNORMAL, why); }

}  // namespace kvo
