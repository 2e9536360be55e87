// tessera_store: the demo web store on loopback.
//
//   TESSERA_STORE_KEY=... tessera_store [--port N] [--content DIR] [--delay-ms N]
//       [--web DIR] [--bind ADDRESS] [--status CODE] [--truncate] [--broken-json]
//       [--image-fault none|404|html|truncated|not-square] [--loading-number N]
//
// With --web it serves the web build in DIR (build-web/) at "/" and the
// catalogue to that page. It listens on loopback only unless --bind names
// another address (0.0.0.0: every network the machine is on).
// It also serves /loading.json, the document that picks the loading clip:
// {"number": 1}, or N with --loading-number.
// Prints "port N" on its first line once it listens; stops on SIGINT/SIGTERM.
// The key comes from the environment only, so it never shows in a process list.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "store/demo_store.h"

namespace {

using tessera::store::DemoStore;
using tessera::store::StoreFaults;

int Usage(const std::string& problem) {
  std::cerr << "tessera_store: " << problem << "\n"
            << "usage: TESSERA_STORE_KEY=KEY tessera_store [--port N] [--content DIR] [--delay-ms N]\n"
            << "       [--web DIR] [--bind ADDRESS] [--status CODE] [--truncate] [--broken-json]\n"
            << "       [--image-fault none|404|html|truncated|not-square] [--loading-number N]\n";
  return 2;
}

bool ParseInt(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string content = std::string(TESSERA_SOURCE_DIR) + "/assets/store";
  std::string web;
  std::string bind = "127.0.0.1";
  StoreFaults faults;
  std::string loadingDocument = DemoStore::kDefaultLoadingDocument;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--truncate") {
      faults.truncateCatalogue = true;
      continue;
    }
    if (flag == "--broken-json") {
      faults.brokenJson = true;
      continue;
    }
    if (i + 1 >= argc) return Usage("unknown option or missing value: " + std::string(flag));
    const char* value = argv[++i];
    int number = 0;
    bool valid = true;
    if (flag == "--port") {
      valid = ParseInt(value, 0, 65535, port);
    } else if (flag == "--content") {
      content = value;
    } else if (flag == "--web") {
      web = value;
    } else if (flag == "--bind") {
      bind = value;
    } else if (flag == "--delay-ms") {
      valid = ParseInt(value, 0, 600000, number);
      faults.delay = std::chrono::milliseconds(number);
    } else if (flag == "--status") {
      valid = ParseInt(value, 100, 599, faults.catalogueStatus);
    } else if (flag == "--loading-number") {
      valid = ParseInt(value, 0, 1000, number);
      loadingDocument = "{\"number\": " + std::to_string(number) + "}\n";
    } else if (flag == "--image-fault") {
      const auto fault = tessera::store::ParseImageFault(value);
      valid = fault.has_value();
      faults.imageFault = fault.value_or(faults.imageFault);
    } else {
      return Usage("unknown option: " + std::string(flag));
    }
    if (!valid) return Usage("bad value for " + std::string(flag) + ": " + value);
  }
  const char* key = std::getenv("TESSERA_STORE_KEY");
  if (!key || !*key) return Usage("TESSERA_STORE_KEY is not set");

  // Block the stop signals before any thread starts, so that they all inherit
  // the mask and the signal reaches sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  DemoStore store(content, key);
  store.SetFaults(faults);
  store.SetLoadingDocument(loadingDocument);
  store.SetBindAddress(bind);
  if (!web.empty()) store.SetWebFolder(web);
  if (!store.Start(port)) return 1;
  std::printf("port %d\n", store.Port());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  store.Stop();
  return 0;
}
