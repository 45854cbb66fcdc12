/*
 * Holds the one protocol state, built on first use, and registers at load a reset that assigns
 * default values over it.
 */
#include "protocol/protocol_context.h"

#include "core/run_context.h"

namespace kvo {

namespace {
ProtocolContext& state() {
  static ProtocolContext context;
  return context;
}
}  // namespace

ProtocolContext& protocol() { return state(); }

void reset_protocol() { state() = ProtocolContext{}; }

namespace {
const bool protocol_context_registered = register_run_context("protocol", &reset_protocol);
}  // namespace

}  // namespace kvo
