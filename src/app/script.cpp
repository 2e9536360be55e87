#include "app/script.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace {

struct Form {
  ScriptStep::Kind kind;
  const char* arguments;  // one letter per argument: n number, i integer, p path
};

const std::map<std::string, Form>& Forms() {
  using K = ScriptStep::Kind;
  static const std::map<std::string, Form> forms = {
      {"wait", {K::Wait, "n"}},         {"frames", {K::Frames, "i"}},
      {"tap", {K::Tap, "nn"}},          {"down", {K::Down, "nn"}},
      {"move", {K::Move, "nn"}},        {"up", {K::Up, ""}},
      {"drag", {K::Drag, "nnnnn"}},     {"pinch", {K::Pinch, "nnnnn"}},
      {"wheel", {K::Wheel, "nnn"}},     {"pause", {K::Pause, ""}},
      {"resume", {K::Resume, ""}},      {"screenshot", {K::Screenshot, "p"}},
      {"pick", {K::Pick, "p"}},         {"quit", {K::Quit, ""}},
  };
  return forms;
}

}  // namespace

std::optional<Script> Script::Parse(std::string_view text, std::string& error) {
  Script script;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    ScriptStep step;
    step.line = number;
    if (verb == "press") {
      // Button object names are single words: the name is the one word after the verb.
      step.kind = ScriptStep::Kind::Press;
      std::string extra;
      if (!(words >> step.name)) return fail("press needs the name of a button");
      if (words >> extra) return fail("unexpected '" + extra + "'");
      script.steps.push_back(step);
      continue;
    }
    if (verb == "key" || verb == "network") {
      std::string what;
      words >> what;
      if (verb == "key" && what == "back") step.kind = ScriptStep::Kind::KeyBack;
      else if (verb == "network" && what == "off") step.kind = ScriptStep::Kind::NetworkOff;
      else if (verb == "network" && what == "on") step.kind = ScriptStep::Kind::NetworkOn;
      else return fail("unknown step '" + verb + " " + what + "'");
    } else {
      auto form = Forms().find(verb);
      if (form == Forms().end()) return fail("unknown step '" + verb + "'");
      step.kind = form->second.kind;
      std::vector<float> numbers;
      for (const char* a = form->second.arguments; *a; ++a) {
        if (*a == 'p') {
          std::getline(words >> std::ws, step.path);
          while (!step.path.empty() && std::isspace(static_cast<unsigned char>(step.path.back()))) step.path.pop_back();
          if (step.path.empty()) return fail(verb + " needs a file");
          continue;
        }
        float v = 0;
        if (!(words >> v) || !std::isfinite(v)) return fail(verb + " needs " + std::to_string(std::strlen(form->second.arguments)) + " numbers");
        if (*a == 'i' && (v < 0 || v != std::floor(v))) return fail(verb + " needs a whole number");
        numbers.push_back(v);
      }
      std::string extra;
      if (words >> extra) return fail("unexpected '" + extra + "'");
      auto at = [&](size_t i) { return i < numbers.size() ? numbers[i] : 0.f; };
      switch (step.kind) {
        case ScriptStep::Kind::Wait: step.seconds = at(0); break;
        case ScriptStep::Kind::Frames: step.count = static_cast<int>(at(0)); break;
        case ScriptStep::Kind::Tap:
        case ScriptStep::Kind::Down:
        case ScriptStep::Kind::Move: step.x = at(0), step.y = at(1); break;
        case ScriptStep::Kind::Drag:
          step.x = at(0), step.y = at(1), step.x2 = at(2), step.y2 = at(3), step.seconds = at(4);
          break;
        case ScriptStep::Kind::Pinch:
          step.x = at(0), step.y = at(1), step.from = at(2), step.to = at(3), step.seconds = at(4);
          break;
        case ScriptStep::Kind::Wheel: step.x = at(0), step.y = at(1), step.count = static_cast<int>(std::lround(at(2))); break;
        default: break;
      }
      if (step.seconds < 0) return fail("a time cannot be negative");
    }
    script.steps.push_back(step);
  }
  return script;
}
