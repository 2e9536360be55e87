/*
 * Turns the command line into launch options and runs the game; help as the first argument exits
 * with 0, a parse error prints its reason and exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(LaunchOptions::Usage(), stdout);
    return 0;
  }
  std::string error;
  auto options = LaunchOptions::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "tessera: %s\n%s", error.c_str(), LaunchOptions::Usage());
    return 2;
  }
  return GameApp(std::move(*options)).Run();
}
