/*
 * Lets the browser page ask where named buttons are, by passing the question to a finder function
 * the game installs.
 */
#include "platform/loop/page_probe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

// Created on first use, so it exists however early SetButtonFinder is called.
PageProbe::ButtonFinder& Finder() {
  static PageProbe::ButtonFinder finder;
  return finder;
}

}  // namespace

void PageProbe::SetButtonFinder(ButtonFinder finder) { Finder() = std::move(finder); }

#ifdef __EMSCRIPTEN__
// The centres as JSON, [[x, y], ...]; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_find_buttons(const char* name) {
  static std::string answer;
  answer = "[";
  // With no finder set, the answer is an empty list.
  for (const Vec2& centre : Finder() ? Finder()(name) : std::vector<Vec2>{}) {
    if (answer.size() > 1) answer += ",";
    answer += "[" + std::to_string(centre.x) + "," + std::to_string(centre.y) + "]";
  }
  answer += "]";
  return answer.c_str();
}
#endif

}  // namespace engine
