// Runs a fuzz target over files and folders of inputs once each, without
// libFuzzer: the regression test `./check` runs over every committed corpus.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Defined by the fuzz target that is linked with this main.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// It is global because a signal handler receives nothing but the signal number.
std::string current;  // the input being run, named if it crashes

void NameTheInput(int signal) {
  std::fprintf(stderr, "fuzz replay: the input %s failed\n", current.c_str());
  // The default action is restored first, so the raised signal ends the process with its original
  // cause instead of coming back here.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

std::vector<fs::path> InputsIn(const fs::path& path) {
  std::vector<fs::path> inputs;
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
  } else if (fs::is_regular_file(path)) {
    inputs.push_back(path);
  }
  // Directory iteration has no set order; sorting makes runs repeatable.
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, NameTheInput);
  size_t ran = 0;
  for (int i = 1; i < argc; ++i) {
    const auto inputs = InputsIn(argv[i]);
    // An empty or mistyped corpus path fails the run instead of passing with nothing tested.
    if (inputs.empty()) {
      std::fprintf(stderr, "fuzz replay: no inputs in %s\n", argv[i]);
      return 1;
    }
    for (const fs::path& input : inputs) {
      current = input.string();
      std::ifstream file(input, std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      // The result is not needed: a broken property aborts, and SIGABRT leads to NameTheInput.
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++ran;
    }
  }
  // Reached with zero only when no arguments were given, since an argument without inputs has
  // already returned.
  if (ran == 0) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...\n", argv[0]);
    return 1;
  }
  std::printf("fuzz replay: %zu inputs, every property held\n", ran);
  return 0;
}
