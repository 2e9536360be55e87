#include <gtest/gtest.h>

#include <optional>

#include "platform/device/advertising_id.h"
#include "platform/device/device.h"
#include "platform/device/gallery_picker.h"
#include "platform/device/local_notifications.h"
#include "platform/device/share_sheet.h"
#include "platform/device/url_opener.h"
#include "platform/device/vibration.h"
#include "support/data_log_capture.h"
#include "test_device_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A build without the desktop services, running with a window as a player
// would: every service records what was asked, as a headless run does, and
// no program is ever started.
class StubFormsTest : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running, but TearDown still follows, so it has to work
  // without the lines below the skip.
  void SetUp() override {
    if (Device::desktopServices()) GTEST_SKIP() << "built with the desktop services";
    UrlOpener::ClearRequests();
    ShareSheet::ClearRequests();
    Vibration::ResetRequests();
    for (const char* program : {"xdg-open", "zenity", "kdialog"}) programs_.Add(program);
  }
  void TearDown() override {
    if (GalleryPicker::waiting()) GalleryPicker::Answer("");
    engine_.RunFrame();
    // The reminder test's clock reads a local variable of that test; removing it keeps the static
    // service from calling it in later tests.
    LocalNotifications::SetClock(nullptr);
  }

  // Covers the same three names that SetUp adds. A new program has to go in both places, or its
  // launch goes unnoticed.
  bool AnyProgramRan() const {
    return programs_.Ran("xdg-open") || programs_.Ran("zenity") || programs_.Ran("kdialog");
  }

  tests::FakePrograms programs_;
  tests::ScratchFolder folder_;
  // The last member, so the engine is destroyed before the folder and before PATH is restored.
  Engine engine_{EngineOptions{.headless = false, .virtualClock = true}};
};

TEST_F(StubFormsTest, AddressesAndSharedImagesAreRecordedAndLogged) {
  tests::LogCapture log;
  EXPECT_TRUE(UrlOpener::Open("https://example.org/store"));
  const fs::path image = folder_ / "work.png";
  std::ofstream(image) << "png";
  EXPECT_TRUE(ShareSheet::Share(image.string(), "s", "m"));
  EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));  // the checks stay in front of every form
  engine_.RunFrames(5);

  EXPECT_EQ(UrlOpener::requests(), std::vector<std::string>{"https://example.org/store"});
  ASSERT_EQ(ShareSheet::requests().size(), 1u);
  EXPECT_EQ(ShareSheet::requests()[0].imagePath, image.string());
  EXPECT_TRUE(log.text().find("Would open https://example.org/store") != std::string::npos);
  EXPECT_FALSE(AnyProgramRan());
}

// Without a dialog the request stays open for as many frames as it takes, and the log tells the
// player how to answer. Answer then takes the same route as it does for a dropped file.
TEST_F(StubFormsTest, ThePickerWaitsForADroppedFileWithoutADialog) {
  tests::LogCapture log;
  std::optional<std::string> picked;
  GalleryPicker::Request([&](const std::string& path) { picked = path; });
  engine_.RunFrames(5);
  EXPECT_TRUE(GalleryPicker::waiting());
  EXPECT_TRUE(log.text().find("drop a picture on the window") != std::string::npos);
  GalleryPicker::Answer("/photos/cat.jpg");
  engine_.RunFrame();
  EXPECT_EQ(picked, "/photos/cat.jpg");
  EXPECT_FALSE(AnyProgramRan());
}

TEST_F(StubFormsTest, NoGalleryAndNoPicturesFolderLeaveTheGameScreenTheSamplePhotos) {
  // A home with a Pictures folder in it, which only a desktop form would read.
  const fs::path home = folder_ / "home";
  fs::create_directories(home / "Pictures");
  const char* oldHome = getenv("HOME");
  // Copied because setenv may invalidate the pointer; afterwards `oldHome` only tells whether HOME
  // was set at all.
  const std::string saved = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  // The folder does exist under this HOME, so an empty path shows that it was not looked up.
  EXPECT_EQ(GalleryPicker::PicturesFolder(), fs::path());
  if (oldHome) setenv("HOME", saved.c_str(), 1);
  EXPECT_FALSE(GalleryPicker::HasSystemGallery());
  EXPECT_FALSE(GalleryPicker::HasFileDialog());

  int screenShown = 0;
  GalleryPicker::onRequest = [&] { ++screenShown; };
  // The callback captures nothing, so TearDown can still answer this open request after the test's
  // locals are gone.
  GalleryPicker::Request([](const std::string&) {});
  // The hook is static and refers to `screenShown`, so it is removed before that variable goes out
  // of scope.
  GalleryPicker::onRequest = nullptr;
  EXPECT_EQ(screenShown, 1) << "the game's picker screen stands in for a gallery";
}

TEST_F(StubFormsTest, VibrationCountsTheAdvertisingIdFailsAndRemindersAreLogged) {
  Vibration::Vibrate();
  EXPECT_EQ(Vibration::requests(), 1);

  std::optional<std::string> error;
  AdvertisingId::Request([&](const std::string&, bool, const std::string& e) { error = e; });
  engine_.RunFrame();
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->empty());

  double now = 1000;
  LocalNotifications::SetClock([&] { return now; });
  LocalNotifications::SetStoreFile(folder_ / "notifications.json");
  LocalNotification reminder;
  reminder.id = 7;
  reminder.title = "Your picture waits";
  LocalNotifications::Schedule(reminder, 60);
  EXPECT_TRUE(fs::exists(folder_ / "notifications.json"));
  // Due at 1000 + 60 = 1060, and the clock now reads 1061.
  now += 61;
  tests::LogCapture log;
  // No recording sink exists here, yet the reminder counts as shown; it goes to the log instead.
  EXPECT_EQ(LocalNotifications::ShowDue(), 1);
  EXPECT_TRUE(log.text().find("Reminder: Your picture waits") != std::string::npos);
  // Cancels while the store is still attached, then detaches it, so that neither the list nor the
  // path reaches another test.
  LocalNotifications::CancelAll();
  LocalNotifications::SetStoreFile({});
}

}  // namespace
}  // namespace engine
