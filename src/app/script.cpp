/*
 * Turns the text of a play script into a list of steps, or into the first error with its line
 * number. Parse takes one line at a time, cuts the comment and reads the verb. A few verbs have
 * their own branch; the others are looked up in a table that gives the step's kind and its
 * arguments in order. Numbers pass through ReadNumber, which checks their range before they are
 * converted into the step's smaller types. A bad line ends the parse, and the steps read before it
 * are not returned.
 */
#include "app/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <map>
#include <sstream>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/local_date.h"

namespace {

using engine::bounds::kScriptCoordinate;
using engine::bounds::kScriptSeconds;

// What one argument may be. Numbers outside [low, high] are refused, so no
// value is ever wrapped or clamped on its way into a step.
struct Argument {
  // Whole is read as a double like Number and then must have no fraction. Path takes the rest of
  // the line and leaves the bounds unused.
  enum class Type { Number, Whole, Path } type;
  double low = 0, high = 0;
};

// The range is symmetric about zero, so a script may name points outside the window, to the left
// of it or above it.
constexpr Argument kX{Argument::Type::Number, -kScriptCoordinate, kScriptCoordinate};
constexpr Argument kY = kX;
constexpr Argument kDistance{Argument::Type::Number, 0, kScriptCoordinate};
constexpr Argument kSeconds{Argument::Type::Number, 0, kScriptSeconds};
constexpr Argument kFrames{Argument::Type::Whole, 0, engine::bounds::kScriptFrames};
// A Number rather than a Whole: a fraction of a wheel step is accepted here and rounded when the
// step is filled.
constexpr Argument kSteps{Argument::Type::Number, -engine::bounds::kScriptWheelSteps,
                          engine::bounds::kScriptWheelSteps};
constexpr Argument kPath{Argument::Type::Path};

// The arguments stand in the order they are written on the line. Parse fills the step by position,
// so reordering them here means changing its switch too.
struct Form {
  ScriptStep::Kind kind;
  std::vector<Argument> arguments;
};

// The names `key` takes: the back key, the desktop's shortcuts and ctrl+q.
const std::map<std::string, engine::Key>& KeyNames() {
  using engine::Key;
  // ctrl+q is not in this map because it sets a flag on the step instead of an engine key; Parse
  // handles it by itself.
  static const std::map<std::string, Key> names = {
      {"back", Key::Back},        {"b", Key::B},          {"n", Key::N},           {"h", Key::H},
      {"escape", Key::Escape},    {"plus", Key::ZoomIn},  {"minus", Key::ZoomOut}, {"left", Key::Left},
      {"right", Key::Right},      {"up", Key::Up},        {"down", Key::Down},     {"1", Key::Number1},
      {"2", Key::Number2},        {"3", Key::Number3},    {"4", Key::Number4},     {"5", Key::Number5},
      {"6", Key::Number6},        {"7", Key::Number7},    {"8", Key::Number8},     {"9", Key::Number9},
      {"[", Key::PreviousNumber}, {"]", Key::NextNumber}, {"help", Key::Help},     {"find", Key::Find},
      {"erase", Key::Erase}};
  return names;
}

const std::map<std::string, Form>& Forms() {
  using K = ScriptStep::Kind;
  // A path has to be the last argument of its verb, since reading it uses up the line.
  static const std::map<std::string, Form> forms = {
      {"wait", {K::Wait, {kSeconds}}},
      {"frames", {K::Frames, {kFrames}}},
      {"tap", {K::Tap, {kX, kY}}},
      {"down", {K::Down, {kX, kY}}},
      {"move", {K::Move, {kX, kY}}},
      {"up", {K::Up, {}}},
      {"drag", {K::Drag, {kX, kY, kX, kY, kSeconds}}},
      {"pinch", {K::Pinch, {kX, kY, kDistance, kDistance, kSeconds}}},
      {"wheel", {K::Wheel, {kX, kY, kSteps}}},
      {"pause", {K::Pause, {}}},
      {"resume", {K::Resume, {}}},
      {"screenshot", {K::Screenshot, {kPath}}},
      {"pick", {K::Pick, {kPath}}},
      {"quit", {K::Quit, {}}},
  };
  return forms;
}

std::string Printed(double value) {
  std::ostringstream text;
  // Twelve digits keep large bounds readable in messages: 1000000 prints as such, where the
  // stream's default of six digits would give 1e+06.
  text << std::setprecision(12) << value;
  return text.str();
}

// The whole word as a number, or the reason it is not one in range.
std::optional<double> ReadNumber(const std::string& word, const Argument& argument, std::string& why) {
  double value = 0;
  // from_chars does not accept a leading plus, so it is stepped over and "+5" reads as 5.
  const char* first = word.data() + (word.starts_with('+') ? 1 : 0);
  const auto [end, ec] = std::from_chars(first, word.data() + word.size(), value);
  const std::string range = "from " + Printed(argument.low) + " to " + Printed(argument.high);
  const bool whole = argument.type == Argument::Type::Whole;
  // The number must reach the end of the word, so "12px" is refused. An overflow such as 1e999 is
  // let through here to get the range message below.
  if (end != word.data() + word.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
    why = std::string(whole ? "a whole number " : "a number ") + range + ", not '" + word + "'";
    return std::nullopt;
  }
  // from_chars also reads "nan" and "inf". Both comparisons are false for a NaN, so without the
  // isfinite test it would pass as in range.
  if (ec == std::errc::result_out_of_range || !std::isfinite(value) || value < argument.low || value > argument.high) {
    why = "a number " + range + ", not " + word;
    return std::nullopt;
  }
  // The value is tested, not the spelling: "3.0" counts as whole and "3.5" does not.
  if (whole && value != std::floor(value)) {
    why = "a whole number " + range + ", not " + word;
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<Script> Script::Parse(std::string_view text, std::string& error) {
  Script script;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before anything is skipped, so blank and comment lines count too and the number in
    // an error matches the script's text.
    ++number;
    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    // Measured before the comment is cut, so a long comment can also make a line too long.
    if (line.size() > engine::bounds::kScriptLineBytes) {
      return fail("longer than " + std::to_string(engine::bounds::kScriptLineBytes) + " bytes");
    }
    // The cut comes before the verb is known and so holds for texts and paths as well: "type a#b"
    // types only "a".
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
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
    if (verb == "type") {
      // Everything after the verb, as typed on a keyboard into the focused field.
      step.kind = ScriptStep::Kind::Type;
      // Spaces inside the text are kept while those around it go: "type  red  fox " gives "red
      // fox". The trimming also drops the carriage return of a Windows line ending.
      std::getline(words >> std::ws, step.name);
      while (!step.name.empty() && std::isspace(static_cast<unsigned char>(step.name.back()))) step.name.pop_back();
      if (step.name.empty()) return fail("type needs the text to type");
      script.steps.push_back(step);
      continue;
    }
    if (verb == "today") {
      // The game's calendar day from now on, as the device would report it.
      step.kind = ScriptStep::Kind::Today;
      std::string date, extra;
      words >> date;
      const std::optional<int> day = engine::LocalDate::Parse(date);
      if (!day) return fail("today wants a date YYYY-MM-DD, not '" + date + "'");
      if (words >> extra) return fail("unexpected '" + extra + "'");
      step.count = *day;
      script.steps.push_back(step);
      continue;
    }
    if (verb == "key" || verb == "network") {
      std::string what;
      // With no word after the verb this stays empty, matches no name and ends as an unknown step.
      words >> what;
      if (verb == "key" && KeyNames().count(what)) {
        step.kind = ScriptStep::Kind::Key;
        step.key = KeyNames().at(what);
      } else if (verb == "key" && what == "ctrl+q") {
        step.kind = ScriptStep::Kind::Key;
        step.quitKey = true;
      } else if (verb == "network" && what == "off")
        step.kind = ScriptStep::Kind::NetworkOff;
      else if (verb == "network" && what == "on")
        step.kind = ScriptStep::Kind::NetworkOn;
      else
        return fail("unknown step '" + verb + " " + what + "'");
    } else {
      auto form = Forms().find(verb);
      if (form == Forms().end()) return fail("unknown step '" + verb + "'");
      step.kind = form->second.kind;
      const std::vector<Argument>& arguments = form->second.arguments;
      std::vector<double> numbers;
      for (const Argument& argument : arguments) {
        if (argument.type == Argument::Type::Path) {
          // Read to the end of the line, so a path may contain spaces. It adds nothing to the
          // numbers, whose indexes count numeric arguments only.
          std::getline(words >> std::ws, step.path);
          while (!step.path.empty() && std::isspace(static_cast<unsigned char>(step.path.back()))) step.path.pop_back();
          if (step.path.empty()) return fail(verb + " needs a file");
          continue;
        }
        std::string word;
        if (!(words >> word)) return fail(verb + " needs " + std::to_string(arguments.size()) + " numbers");
        std::string why;
        const auto value = ReadNumber(word, argument, why);
        if (!value) return fail(verb + " wants " + why);
        numbers.push_back(*value);
      }
      std::string extra;
      // Catches surplus words, as in "tap 1 2 3" or "up 5".
      if (words >> extra) return fail("unexpected '" + extra + "'");
      auto at = [&](size_t i) { return i < numbers.size() ? static_cast<float>(numbers[i]) : 0.f; };
      switch (step.kind) {
        case ScriptStep::Kind::Wait:
          step.seconds = at(0);
          break;
        case ScriptStep::Kind::Frames:
          step.count = static_cast<int>(numbers[0]);
          break;  // whole and in range
        case ScriptStep::Kind::Tap:
        case ScriptStep::Kind::Down:
        case ScriptStep::Kind::Move:
          step.x = at(0), step.y = at(1);
          break;
        case ScriptStep::Kind::Drag:
          step.x = at(0), step.y = at(1), step.x2 = at(2), step.y2 = at(3), step.seconds = at(4);
          break;
        case ScriptStep::Kind::Pinch:
          step.x = at(0), step.y = at(1), step.from = at(2), step.to = at(3), step.seconds = at(4);
          break;
        case ScriptStep::Kind::Wheel:
          // lround rounds halves away from zero: 2.5 becomes 3, -2.5 becomes -3, and 0.4 becomes
          // 0.
          step.x = at(0), step.y = at(1), step.count = static_cast<int>(std::lround(numbers[2]));
          break;
        // The kinds that land here have no numbers to store: their path is already set, or they
        // take no arguments.
        default:
          break;
      }
    }
    script.steps.push_back(step);
  }
  return script;
}
