#pragma once
#include <optional>
#include <string>
#include <vector>

// What the command line asks of one run of the game.
struct LaunchOptions {
  std::string dataDir;  // empty: the platform's own data folder
  int width = 540;
  int height = 960;
  bool sizeGiven = false;  // --size was on the command line
  bool headless = false;
  bool mobile = false;
  bool offline = false;
  // The loading screen plays in a window; headless runs (tests, demos) see
  // it only when asked, so their first taps reach the library.
  bool intro = false;
  bool stats = false;  // print what the run cost at exit (FrameStats)
  std::string scriptPath;
  std::string openName;
  std::optional<int> frames;
  std::string screenshotPath;
  std::string configPath;
  // Not on the command line: the start-up as it was before pictures were
  // decoded as shown, the yardstick a benchmark compares with. Every built-in
  // pair decoded at once (BuiltInLibrary), and every tile of the page on show
  // set up before the first frame (CatalogueSync::tilesWaitForSight off).
  bool decodeAllAtStart = false;
  bool tilesWaitForSight = true;

  // Parses argv; on a mistake returns nothing and sets `error`.
  static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};
