/*
 * Answers reachability from a single process-wide atomic, so it can be set and read on different
 * threads; without an override the answer is yes.
 */
#include "platform/web/network.h"

#include <atomic>

namespace engine {
namespace {

enum class Override { None, Reachable, Unreachable };

std::atomic<Override>& Current() {
  static std::atomic<Override> value{Override::None};
  return value;
}

}  // namespace

bool Network::IsReachable() { return Current() != Override::Unreachable; }

void Network::SetOverride(std::optional<bool> reachable) {
  Current() = !reachable ? Override::None : *reachable ? Override::Reachable : Override::Unreachable;
}

}  // namespace engine
