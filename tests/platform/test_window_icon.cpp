#include <gtest/gtest.h>

#include "platform/rendering/window.h"
#include "platform/storage/assets.h"
#include "support/data_log_capture.h"

namespace engine {
namespace {

// A real window (the tests' video driver is SDL's offscreen one).
TEST(WindowIcon, TheWindowShowsTheGamesIconAndABrokenOneCostsOneLine) {
  {
    Window window(WindowOptions{.iconPath = Assets::Path("ui/app_icon.png").string()});
    ASSERT_TRUE(window.ok());
    EXPECT_TRUE(window.hasIcon());
  }
  tests::LogCapture log;
  Window window(WindowOptions{.iconPath = Assets::Path("sounds/win.ogg").string()});
  EXPECT_TRUE(window.ok());
  EXPECT_FALSE(window.hasIcon());
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
}

}  // namespace
}  // namespace engine
