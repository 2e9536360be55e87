// Play scripts: any text. An accepted script holds only steps whose numbers
// are within their bounds; a refused one says which line is wrong.
#include <cmath>

#include "app/script.h"
#include "fuzz_support.h"
#include "platform/core/bounds.h"

namespace {

using engine::bounds::kScriptCoordinate;

// Both ends are included, and NaN or infinity fails whatever the bounds are.
bool Within(float value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string error;
  const auto script = Script::Parse(fuzz::Text(data, size), error);
  if (!script) {
    // rfind with position 0 can match only at the start, so the message has to begin with this
    // text.
    fuzz::Check(error.rfind("script line ", 0) == 0, "a refusal that names no line");
    return 0;
  }
  // Starting from 0 and asking for a strict rise means lines count from 1 and no line yields two
  // steps.
  int line = 0;
  for (const ScriptStep& step : script->steps) {
    fuzz::Check(step.line > line, "steps out of line order");
    line = step.line;
    // These ranges are checked for every kind of step, so fields that a kind does not use must
    // hold values in range as well.
    fuzz::Check(Within(step.x, -kScriptCoordinate, kScriptCoordinate) &&
                    Within(step.y, -kScriptCoordinate, kScriptCoordinate) &&
                    Within(step.x2, -kScriptCoordinate, kScriptCoordinate) &&
                    Within(step.y2, -kScriptCoordinate, kScriptCoordinate),
                "a coordinate out of range");
    fuzz::Check(Within(step.from, 0, kScriptCoordinate) && Within(step.to, 0, kScriptCoordinate),
                "a pinch distance out of range");
    fuzz::Check(Within(step.seconds, 0, engine::bounds::kScriptSeconds), "a time out of range");
    if (step.kind == ScriptStep::Kind::Frames) {
      fuzz::Check(step.count >= 0 && step.count <= engine::bounds::kScriptFrames, "a frame count out of range");
    } else if (step.kind == ScriptStep::Kind::Wheel) {
      // Wheel steps may be negative, so their size is bounded, while a frame count must not fall
      // below 0.
      fuzz::Check(std::abs(step.count) <= engine::bounds::kScriptWheelSteps, "wheel steps out of range");
    }
    if (step.kind == ScriptStep::Kind::Screenshot || step.kind == ScriptStep::Kind::Pick) {
      fuzz::Check(!step.path.empty(), "a file step without a file");
    }
  }
  return 0;
}
