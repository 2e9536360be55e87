#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/device/desktop/desktop_notifier.h"
#include "platform/device/local_notifications.h"
#include "support/data_log_capture.h"

namespace engine {
namespace {

// Every test process runs without a session bus, as a server or CI does: the
// desktop service gives up with one line and the game goes on.
TEST(DesktopNotifier, WithoutASessionBusLogsOneLineForAnyNumberOfReminders) {
  const char* savedAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::string address = savedAddress ? savedAddress : "", runtime = savedRuntime ? savedRuntime : "";
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::setenv("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir", 1);
  tests::LogCapture log;
  {
    DesktopNotifier notifier("");
    LocalNotification n;
    n.title = "Come for the rabbit!";
    for (int i = 0; i < 3; ++i) notifier.Show(n);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (log.lines().empty() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // room for a wrong second line
  }
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
  EXPECT_NE(log.text().find("no session bus"), std::string::npos) << log.text();
  if (savedAddress) ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  if (savedRuntime)
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace engine
