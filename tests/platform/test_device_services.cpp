/*
 * Exercises the device services as a game calls them: opening web addresses, sharing images,
 * picking a picture, the advertising id and vibration. The fixture starts with a headless engine,
 * where requests are recorded but no program runs; UseDesktop swaps in one that does start
 * programs, which FakePrograms replaces with shell scripts on PATH. Answers from the picker and
 * the advertising id are delivered by engine frames, so tests call RunFrame or RunFramesUntil
 * before they look. The request lists are static and are cleared for each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/device/advertising_id.h"
#include "platform/device/device.h"
#include "platform/device/gallery_picker.h"
#include "platform/device/pictures_folder.h"
#include "platform/device/share_sheet.h"
#include "platform/device/url_opener.h"
#include "platform/device/vibration.h"
#include "support/data_log_capture.h"
#include "test_device_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Desktop and headless runs, with stand-ins for the desktop's programs.
class DeviceServicesTest : public ::testing::Test {
 protected:
  DeviceServicesTest() {
    UrlOpener::ClearRequests();
    ShareSheet::ClearRequests();
    programs_.Add("xdg-open");
  }
  // A picker request left open would otherwise meet the next test's Request or Answer. The frame
  // is needed because Answer only queues the reply.
  ~DeviceServicesTest() override {
    if (GalleryPicker::waiting()) GalleryPicker::Answer("");  // nothing waits into the next test
    engine_->RunFrame();
  }

  // False, with the test skipped, in a build without the desktop's forms.
  bool UseDesktop() {
    if (!Device::desktopServices()) {
      // GTEST_SKIP returns from the function it stands in and so needs one returning void; the
      // lambda gives it that. It does not end the test body, which is why callers must return when
      // UseDesktop gives false.
      [] { GTEST_SKIP() << "built without the desktop services"; }();
      return false;
    }
    // The old engine is destroyed first; a plain assignment would build the second one while the
    // first is still alive.
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineOptions{.headless = false, .virtualClock = true});
    return true;
  }

  tests::FakePrograms programs_;
  tests::ScratchFolder folder_;
  // Declared last and so destroyed first: the engine is gone before the scratch folder is removed
  // and PATH is put back.
  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>(EngineOptions{.headless = true, .virtualClock = true});
};

// The check looks at the start of the address. The scheme may be in any case and spaces further on
// are allowed, but a missing host, a leading space, a single slash, another scheme or a line break
// is refused. Each refusal logs one line.
TEST_F(DeviceServicesTest, OnlyWebAddressesAreOpened) {
  const char* accepted[] = {"https://example.org/a?b=c&d", "HTTP://Example.org", "http://x/a b"};
  const std::string refused[] = {
      "",           "http://",    "file:///etc/passwd", "javascript:alert(1)", "ftp://x", "market://details?id=x",
      "-https://x", " https://x", "https:/x",           "https://x\nrm -rf /"};
  for (const char* url : accepted) EXPECT_TRUE(UrlOpener::Open(url)) << url;
  for (const std::string& url : refused) {
    tests::LogCapture log;
    EXPECT_FALSE(UrlOpener::Open(url)) << url;
    EXPECT_EQ(log.lines().size(), 1u) << url;
  }
  // The list holds the accepted addresses in call order and unchanged, with upper case and spaces
  // kept, and none of the refused ones.
  EXPECT_EQ(UrlOpener::requests(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
  engine_->RunFrame();
  EXPECT_FALSE(programs_.Ran("xdg-open"));  // headless opens nothing
}

TEST_F(DeviceServicesTest, OnTheDesktopTheBrowserGetsTheAddressAsOneArgument) {
  if (!UseDesktop()) return;
  const std::string url = "https://example.org/a b;c'd\"e$(id)";
  ASSERT_TRUE(UrlOpener::Open(url));
  ASSERT_TRUE(tests::RunFramesUntil(*engine_, [&] { return programs_.Ran("xdg-open"); }));
  // The script's redirection creates the args file before printf fills it, so Ran can be true
  // while the file is still empty. Hence a second wait, this time for the content.
  EXPECT_TRUE(tests::RunFramesUntil(*engine_, [&] { return programs_.ArgumentsOf("xdg-open") == url + "\n"; }));
}

TEST_F(DeviceServicesTest, SharingRecordsTheImageWithItsTexts) {
  const fs::path image = folder_ / "screenshot.png";
  std::ofstream(image) << "png";
  EXPECT_TRUE(ShareSheet::Share(image.string(), "My picture", "Look what I coloured"));
  tests::LogCapture log;
  // A missing file and an empty path each give false and one log line, and neither adds a record.
  EXPECT_FALSE(ShareSheet::Share((folder_ / "missing.png").string(), "s", "m"));
  EXPECT_FALSE(ShareSheet::Share("", "s", "m"));
  EXPECT_EQ(log.lines().size(), 2u);
  ASSERT_EQ(ShareSheet::requests().size(), 1u);
  EXPECT_EQ(ShareSheet::requests()[0].imagePath, image.string());
  EXPECT_EQ(ShareSheet::requests()[0].subject, "My picture");
  EXPECT_EQ(ShareSheet::requests()[0].message, "Look what I coloured");
}

// The Pictures folder of the desktop user, for the length of a test.
class PicturesAt {
 public:
  // Keeps the old value as a string of its own, because setenv may invalidate the pointer getenv
  // returned.
  explicit PicturesAt(const fs::path& folder) {
    if (const char* was = getenv("XDG_PICTURES_DIR")) old_ = was;
    setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
  }
  ~PicturesAt() {
    if (old_)
      setenv("XDG_PICTURES_DIR", old_->c_str(), 1);
    else
      unsetenv("XDG_PICTURES_DIR");
  }

 private:
  // Empty when the variable was not set, which differs from set to nothing; the destructor then
  // removes it instead of writing an empty value.
  std::optional<std::string> old_;
};

TEST_F(DeviceServicesTest, OnTheDesktopSharingKeepsNumberedCopiesInPicturesAndOpensTheFolder) {
  if (!UseDesktop()) return;
  fs::create_directories(folder_ / "Pictures");
  PicturesAt pictures(folder_ / "Pictures");
  const fs::path old = fs::current_path();
  // The relative name is resolved against the working directory, which belongs to the whole
  // process. The results are stored in variables so that the directory is restored before an
  // ASSERT can leave the test.
  fs::current_path(folder_.path());
  std::ofstream("-picture.png") << "png";  // would read as an option if passed as given
  const bool first = ShareSheet::Share("-picture.png", "s", "m", "fox");
  const bool second = ShareSheet::Share("-picture.png", "s", "m", "fox");
  const bool oddName = ShareSheet::Share("-picture.png", "s", "m", "../fox");
  fs::current_path(old);
  ASSERT_TRUE(first && second && oddName);

  const fs::path kept = folder_ / "Pictures" / "Tessera";
  ASSERT_EQ(ShareSheet::requests().size(), 3u);
  // The same name twice gives fox.png and then fox-2.png. "../fox" would lead out of the folder,
  // so it is not used and that copy becomes picture.png.
  EXPECT_EQ(ShareSheet::requests()[0].savedTo, (kept / "fox.png").string());
  EXPECT_EQ(ShareSheet::requests()[1].savedTo, (kept / "fox-2.png").string()) << "never over the first";
  EXPECT_EQ(ShareSheet::requests()[2].savedTo, (kept / "picture.png").string()) << "a name that is no file name";
  EXPECT_FALSE(ShareSheet::requests()[0].inDataFolder);
  EXPECT_EQ(tests::ReadFile(kept / "fox-2.png"), "png");
  ASSERT_TRUE(tests::RunFramesUntil(*engine_, [&] { return !programs_.ArgumentsOf("xdg-open").empty(); }));
  EXPECT_EQ(programs_.ArgumentsOf("xdg-open"), kept.string() + "\n");
}

TEST_F(DeviceServicesTest, WithoutAPicturesFolderTheCopyStaysBesideTheImage) {
  if (!UseDesktop()) return;
  // Names a folder that does not exist. The share must fall back to the image's own folder, flag
  // that with `inDataFolder`, and not create the missing one.
  PicturesAt pictures(folder_ / "no such folder");
  const fs::path image = folder_ / "data" / "screenshot.png";
  fs::create_directories(image.parent_path());
  std::ofstream(image) << "png";
  ASSERT_TRUE(ShareSheet::Share(image.string(), "s", "m", "fox"));
  ASSERT_EQ(ShareSheet::requests().size(), 1u);
  EXPECT_EQ(ShareSheet::requests()[0].savedTo, (folder_ / "data" / "fox.png").string());
  EXPECT_TRUE(ShareSheet::requests()[0].inDataFolder);
  EXPECT_FALSE(fs::exists(folder_ / "no such folder"));
}

TEST_F(DeviceServicesTest, WithoutAnOpenerTheShareIsStillKept) {
  if (!UseDesktop()) return;
  fs::create_directories(folder_ / "Pictures");
  PicturesAt pictures(folder_ / "Pictures");
  const fs::path image = folder_ / "screenshot.png";
  std::ofstream(image) << "png";
  // FakePrograms has already set PATH, so getenv does not return null here. The value is copied
  // because the setenv below may invalidate it.
  const std::string path = getenv("PATH");
  setenv("PATH", (folder_ / "empty").c_str(), 1);  // no xdg-open anywhere
  const bool shared = ShareSheet::Share(image.string(), "s", "m", "fox");
  // PATH is restored before the expectations, so a failing one cannot leave later tests without
  // their programs.
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(shared);
  EXPECT_TRUE(fs::exists(folder_ / "Pictures" / "Tessera" / "fox.png"));
  EXPECT_FALSE(programs_.Ran("xdg-open"));
}

// The text has the form of a user-dirs file and the home folder is passed in, so the result does
// not depend on the machine. $HOME is expanded, indented lines count, and a trailing slash is
// dropped: "$HOME/" gives /home/ann, which as a path is not equal to /home/ann/.
TEST(PicturesFolderTest, TheUserDirsLineNamesTheFolder) {
  struct Case {
    const char* text;
    std::optional<fs::path> folder;
  };
  const Case cases[] = {
      {"# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", fs::path("/home/ann/Bilder")},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/pics\"\n", fs::path("/srv/pics")},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", fs::path("/home/ann")},
      {"XDG_PICTURES_DIR=\"pics\"\n", std::nullopt},  // relative: not a place
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PicturesFolder::FromUserDirs(c.text, "/home/ann"), c.folder) << c.text;
  }
}

TEST_F(DeviceServicesTest, APickedPathArrivesOnALaterFrame) {
  std::optional<std::string> picked;
  GalleryPicker::Request([&](const std::string& path) { picked = path; });
  EXPECT_TRUE(GalleryPicker::waiting());
  GalleryPicker::Answer("/photos/cat.jpg");
  // Still empty: Answer does not call back from inside itself but leaves delivery to the next
  // frame.
  EXPECT_FALSE(picked);
  engine_->RunFrame();
  EXPECT_EQ(picked, "/photos/cat.jpg");
  EXPECT_FALSE(GalleryPicker::waiting());

  tests::LogCapture log;
  GalleryPicker::Answer("/photos/dog.jpg");  // nobody asks now
  engine_->RunFrame();
  EXPECT_EQ(picked, "/photos/cat.jpg");
  EXPECT_EQ(log.lines().size(), 1u);
}

// The older request is not forgotten: its callback gets an empty path, the same answer as a
// cancelled dialog, and it comes before the newer one's.
TEST_F(DeviceServicesTest, ANewRequestCancelsTheOneWaiting) {
  std::vector<std::string> answers;
  GalleryPicker::Request([&](const std::string& path) { answers.push_back("first:" + path); });
  GalleryPicker::Request([&](const std::string& path) { answers.push_back("second:" + path); });
  GalleryPicker::Answer("/photos/cat.jpg");
  engine_->RunFrame();
  EXPECT_EQ(answers, (std::vector<std::string>{"first:", "second:/photos/cat.jpg"}));
}

TEST_F(DeviceServicesTest, HeadlessNeverOpensADialog) {
  programs_.Add("zenity", "echo /photos/from_dialog.png");
  std::optional<std::string> picked;
  GalleryPicker::Request([&](const std::string& path) { picked = path; });
  engine_->RunFrames(30);
  EXPECT_FALSE(programs_.Ran("zenity"));
  EXPECT_FALSE(picked);
  GalleryPicker::Answer("");  // delivered while `picked` still lives
  engine_->RunFrames(1);
}

struct DialogCase {
  const char* name;
  const char* dialogEnd;  // what the stand-in does after recording its arguments
  const char* expected;
};

// The dialog's output line becomes the path without its line break, with the space inside it kept.
// A failing exit status arrives as an empty path, so the callback runs in both cases.
TEST_F(DeviceServicesTest, OnTheDesktopTheFileDialogAnswers) {
  const DialogCase cases[] = {
      {"picked", "echo '/photos/a b.png'", "/photos/a b.png"},
      {"cancelled", "exit 1", ""},
  };
  if (!UseDesktop()) return;
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    programs_.Add("zenity", c.dialogEnd);
    std::optional<std::string> picked;
    GalleryPicker::Request([&](const std::string& path) { picked = path; });
    // Waits for the answer and not for Ran, since the args file of the first case is still there
    // in the second.
    ASSERT_TRUE(tests::RunFramesUntil(*engine_, [&] { return picked.has_value(); }));
    EXPECT_EQ(*picked, c.expected);
    EXPECT_NE(programs_.ArgumentsOf("zenity").find("--file-selection\n"), std::string::npos);
  }
}

// Once a request has been answered, a dialog that finishes later must not answer it again.
TEST_F(DeviceServicesTest, ADroppedFileWinsOverTheDialogStillOpen) {
  if (!UseDesktop()) return;
  const fs::path closed = folder_ / "dialog_closed";
  // The script prints its path after 0.2 s and only then creates the marker file, so the marker
  // proves that the late answer has been written.
  programs_.Add("zenity", "sleep 0.2; echo /photos/late.png; touch '" + closed.string() + "'");
  std::vector<std::string> answers;
  GalleryPicker::Request([&](const std::string& path) { answers.push_back(path); });
  GalleryPicker::Answer("/photos/dropped.png");
  ASSERT_TRUE(tests::RunFramesUntil(*engine_, [&] { return fs::exists(closed); }));
  // The dialog's answer is on its way now; give it time to arrive and be ignored.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  // The result is ignored because the condition only waits out 300 ms of real time; the engine's
  // own clock is virtual and says nothing about the child process.
  tests::RunFramesUntil(*engine_, [&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(answers, std::vector<std::string>{"/photos/dropped.png"});
}

TEST_F(DeviceServicesTest, TheAdvertisingIdAnswersLaterWithAnError) {
  std::optional<std::string> error;
  // `tracking` and `id` start with values opposite to the expected ones, so a callback that leaves
  // them alone fails the test.
  bool tracking = true;
  std::string id = "unset";
  AdvertisingId::Request([&](const std::string& i, bool t, const std::string& e) { id = i, tracking = t, error = e; });
  EXPECT_FALSE(error);
  engine_->RunFrame();
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->empty());
  EXPECT_EQ(id, "");
  EXPECT_FALSE(tracking);
}

TEST_F(DeviceServicesTest, VibrationCountsRequests) {
  // The counter is static and the fixture does not reset it, so an earlier test could have left a
  // count behind.
  Vibration::ResetRequests();
  Vibration::Vibrate();
  Vibration::Vibrate();
  EXPECT_EQ(Vibration::requests(), 2);
}

}  // namespace
}  // namespace engine
