#include <gtest/gtest.h>

#include <optional>

#include "platform/device/gallery_picker.h"
#include "platform/device/picker_form.h"
#include "platform/loop/engine.h"
#include "support/device_fake_picker_form.h"

namespace engine {
namespace {

struct ScreenCase {
  const char* name;
  bool headless;
  bool systemGallery;
  bool screenShown;   // the game's picker screen is asked for
  bool galleryOpens;  // the platform's picker opens with the request
};

// Which picker a request shows: the system gallery where the platform has
// one (a phone), the game's own screen everywhere else.
TEST(GalleryPickerForms, TheGameScreenShowsOnlyWhereThePlatformHasNoGallery) {
  const ScreenCase cases[] = {
      {"a phone's gallery", false, true, false, true},
      {"a desktop's file dialog", false, false, true, false},
      {"headless, whatever the form", true, true, true, false},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine(EngineOptions{.headless = c.headless, .virtualClock = true});
    tests::FakePickerForm form(c.systemGallery);
    int screenShown = 0;
    GalleryPicker::onRequest = [&] { ++screenShown; };
    std::optional<std::string> picked;
    GalleryPicker::Request([&](const std::string& path) { picked = path; }, "Select a PNG image");
    EXPECT_EQ(screenShown, c.screenShown ? 1 : 0);
    EXPECT_EQ(form.opened.size(), c.galleryOpens ? 1u : 0u);
    EXPECT_EQ(GalleryPicker::HasSystemGallery(), c.galleryOpens);
    if (c.galleryOpens) {
      EXPECT_EQ(form.opened[0], "Select a PNG image");
      form.Choose("/gallery/cat.jpg");
      engine.RunFrame();
      EXPECT_EQ(picked, "/gallery/cat.jpg");
    } else if (!c.headless) {
      // The screen's "Other file" button opens the dialog on the player's word.
      EXPECT_TRUE(GalleryPicker::OpenFileDialog());
      ASSERT_EQ(form.opened.size(), 1u);
      form.Choose("/photos/other.png");
      engine.RunFrame();
      EXPECT_EQ(picked, "/photos/other.png");
    } else {
      EXPECT_FALSE(GalleryPicker::OpenFileDialog()) << "headless opens nothing";
      GalleryPicker::Answer("");
      engine.RunFrame();
      EXPECT_EQ(picked, "");
    }
    EXPECT_FALSE(GalleryPicker::waiting());
    GalleryPicker::onRequest = nullptr;
  }
}

}  // namespace
}  // namespace engine
