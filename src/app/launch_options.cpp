/*
 * Turns the words of the command line into a LaunchOptions, or into a message saying what was
 * wrong. Parse goes through the words once, from left to right; an option that needs a value takes
 * the following word and moves the shared index past it. The first mistake ends the parse with
 * nothing returned, so a caller never sees half-read options. When an option is repeated, the last
 * one counts.
 */
#include "app/launch_options.h"

#include <charconv>

#include "platform/core/bounds.h"

namespace {

// True only when the whole text is one number that fits an int: "12px" stops early and fails, as
// do an empty text, a leading space and a plus sign.
bool ParseInt(const std::string& text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails on its second
// half. On failure the width and height may already be overwritten; the caller has to drop them,
// as Parse does.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width >= 64 && height >= 64 &&
         width <= 8192 && height <= 8192;
}

}  // namespace

const char* LaunchOptions::Usage() {
  return "usage: tessera [--data-dir DIR] [--size WxH] [--headless] [--script FILE]\n"
         "               [--open NAME] [--frames N] [--screenshot FILE] [--config FILE]\n"
         "               [--mobile] [--offline] [--intro] [--stats]\n";
}

// The program's own name must not be among `args`: it would be refused as an unknown option.
// `error` is written only on failure.
std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next word whatever it looks like, even one that starts with dashes, and advances
    // `i` so the loop does not read it again as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--mobile") {
      options.mobile = true;
    } else if (arg == "--offline") {
      options.offline = true;
    } else if (arg == "--intro") {
      options.intro = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--script") {
      if (!value(options.scriptPath)) return std::nullopt;
    } else if (arg == "--open") {
      if (!value(options.openName)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshotPath)) return std::nullopt;
    } else if (arg == "--config") {
      if (!value(options.configPath)) return std::nullopt;
    } else if (arg == "--size") {
      if (!value(text)) return std::nullopt;
      if (!ParseSize(text, options.width, options.height)) {
        error = "--size wants WIDTHxHEIGHT between 64 and 8192, not " + text;
        return std::nullopt;
      }
      // The defaults already fill width and height, so only this flag tells a requested 540x960
      // from no request.
      options.sizeGiven = true;
    } else if (arg == "--frames") {
      if (!value(text)) return std::nullopt;
      // Read into a local first, so `options.frames` stays empty unless a valid number was given;
      // 0 is valid and differs from not given.
      int frames = 0;
      if (!ParseInt(text, frames) || frames < 0 || frames > engine::bounds::kScriptFrames) {
        error = "--frames wants a whole number from 0 to " + std::to_string(engine::bounds::kScriptFrames) + ", not " +
                text;
        return std::nullopt;
      }
      options.frames = frames;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return options;
}
