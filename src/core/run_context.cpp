#include "core/run_context.h"

#include <utility>

namespace kvo {

namespace {

struct RegisteredContext {
  std::string name;
  void (*reset)();
};

// Built on first use, so that registrations from any file's static
// initialisation find it whatever the order of initialisation.
std::vector<RegisteredContext>& registry() {
  static std::vector<RegisteredContext> contexts;
  return contexts;
}

}  // namespace

bool register_run_context(std::string_view name, void (*reset)()) {
  for (const RegisteredContext& context : registry()) {
    if (context.name == name) return true;
  }
  if (reset != nullptr) registry().push_back({std::string(name), reset});
  return true;
}

void reset_all() {
  for (const RegisteredContext& context : registry()) context.reset();
}

std::vector<std::string> registered_run_contexts() {
  std::vector<std::string> names;
  names.reserve(registry().size());
  for (const RegisteredContext& context : registry()) names.push_back(context.name);
  return names;
}

}  // namespace kvo
