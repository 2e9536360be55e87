/*
 * Covers stored flags, name lists, picture name rules, delayed calls and the download of pictures
 * into a cache folder. The shared fixture points the data folder and the preferences at a scratch
 * folder and runs an engine on a virtual clock. The picture tests add a loopback web server with
 * one route for each kind of answer, run the download as a routine on the owner component, and
 * then look at the callback count, the request count, the files and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/images/image_codec.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "services/c_utils.h"
#include "services/timer.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"
#include "support/loopback_server.h"

using namespace engine;

namespace {

// Has no behaviour of its own: timers and routines need a component to belong to.
class Owner : public Component {};

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::SetRoot(folder.path());
    store = PrefStore::Open(folder / "prefs.sqlite");
    // PlayerPrefs gets a plain pointer while the fixture keeps ownership, so TearDown must take it
    // back before the store is destroyed.
    PlayerPrefs::Use(store.get());
  }
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  // Members are destroyed in reverse order, so the store goes before the folder that holds its
  // database file. The owner comes last because creating it needs the engine.
  tests::ScratchFolder folder;
  std::unique_ptr<PrefStore> store;
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
};

TEST_F(ServicesTest, FlagsReadTrueOnlyForOne) {
  struct Case {
    const char* key;
    int stored;
    bool hasValue;
    bool defaultValue;
    bool expected;
  };
  // The default counts only for a missing key: a stored 2 reads as false even where the default is
  // true.
  const Case cases[] = {
      {"one", 1, true, false, true},    {"zero", 0, true, true, false},      {"two", 2, true, true, false},
      {"two_b", 2, true, false, false}, {"missing_t", 0, false, true, true}, {"missing_f", 0, false, false, false},
  };
  for (const Case& c : cases) {
    if (c.hasValue) PlayerPrefs::SetInt(c.key, c.stored);
    EXPECT_EQ(CUtils::GetBool(c.key, c.defaultValue), c.expected) << c.key;
  }
  CUtils::SetBool("flag", true);
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 1);
  CUtils::SetBool("flag", false);
  EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 0);
}

TEST(NameLists, SplitAndJoin) {
  using List = std::vector<std::string>;
  EXPECT_EQ(CUtils::BuildListFromString("a|b|c"), (List{"a", "b", "c"}));
  // Empty pieces are dropped wherever they occur, so splitting and joining again gives "a|b", not
  // the original text.
  EXPECT_EQ(CUtils::BuildListFromString("|a||b|"), (List{"a", "b"}));
  EXPECT_EQ(CUtils::BuildListFromString(""), List{});
  EXPECT_EQ(CUtils::BuildListFromString("|"), List{});
  EXPECT_EQ(CUtils::BuildStringFromCollection({"a", "b", "c"}), "a|b|c");
  EXPECT_EQ(CUtils::BuildStringFromCollection({"solo"}), "solo");
  EXPECT_EQ(CUtils::BuildStringFromCollection({}), "");
}

TEST(PictureNames, UnsafeNamesAreRefused) {
  const std::string longest(CUtils::kMaxPictureNameBytes, 'a');
  // The reserved words are refused only in certain places: "colorImage" without its underscore,
  // the prefix in mid-name and "screenshot2" are all allowed.
  for (const std::string& good :
       {std::string("fox"), std::string("c12"), std::string("a-b_c"), std::string("colorImage"),
        std::string("my_colorImage_fox"), std::string("screenshot2"), longest}) {
    EXPECT_TRUE(CUtils::IsSafePictureName(good)) << good;
  }
  // Its longest file name, "colorImage_" + name + ".png", still fits the limit.
  EXPECT_EQ(("colorImage_" + longest + ".png").size(), CUtils::kMaxFileNameBytes);
  for (const std::string& bad :
       {std::string(""), std::string("../x"), std::string("a/b"), std::string("a\\b"), std::string(".."),
        std::string("a|b"), std::string("a\nb"), std::string("x\x01"), longest + "a", std::string(128, 'a'),
        // Their drawing would be another picture's cached image, or the share image.
        std::string("colorImage_fox"), std::string("grayImage_fox"), std::string("screenshot")}) {
    // Both functions must agree: a refused name also has a problem text to show.
    EXPECT_FALSE(CUtils::IsSafePictureName(bad)) << bad;
    EXPECT_FALSE(CUtils::PictureNameProblem(bad).empty()) << bad;
  }
  EXPECT_TRUE(CUtils::IsSafeFileName("colorImage_fox.png"));
  // The prefix and the ending add 11 + 4 = 15 bytes, so one more letter in the name puts the file
  // name one byte over the limit.
  EXPECT_FALSE(CUtils::IsSafeFileName("colorImage_" + longest + "a.png"));
}

TEST_F(ServicesTest, TimerRunsOnTheNextFrameNotDuringTheCall) {
  int runs = 0;
  // Even a delay of 0 waits for a frame, so a caller can finish its own work before the callback
  // runs.
  Timer::Schedule(owner, 0, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  eng.RunFrame();
  EXPECT_EQ(runs, 1);
  eng.RunFrames(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(ServicesTest, TimerWaitsGameTimeAndDiesWithItsOwner) {
  int runs = 0;
  Timer::Schedule(owner, 2.0f, [&] { ++runs; });
  // Stops short of the two seconds; the next step brings the total to 2.1.
  eng.RunFor(1.9);
  EXPECT_EQ(runs, 0);
  eng.RunFor(0.2);
  EXPECT_EQ(runs, 1);
  Timer::Schedule(owner, 0, [&] { ++runs; });
  // Switching the owner off drops the pending call, and switching it on again before the next
  // frame doesn't bring it back. The count stays at the 1 from the first timer.
  owner->gameObject()->SetActive(false);
  owner->gameObject()->SetActive(true);
  eng.RunFrames(2);
  EXPECT_EQ(runs, 1);
}

// A tiny two-colour picture as PNG bytes.
std::string PngBody() {
  Texture t(4, 4);
  t.Fill({255, 0, 0, 255});
  // The blue pixel is off centre, so a picture decoded upside down fails: in four rows, row 2
  // would land on row 1.
  t.SetPixel32(1, 2, {0, 0, 255, 255});
  auto bytes = ImageCodec::EncodePng(t);
  return std::string(bytes.begin(), bytes.end());
}

class LoadPictureTest : public ServicesTest {
 protected:
  void SetUp() override {
    // The base goes first, because the cache folder must be in place before a picture is loaded.
    ServicesTest::SetUp();
    server.server().Get("/pic.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(PngBody(), "image/png");
    });
    server.server().Get("/missing.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = 404;
    });
    server.server().Get("/page.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("<html>not a picture</html>", "text/html");
    });
    server.server().Get("/late.png", [this](const httplib::Request&, httplib::Response& res) {
      // Another writer caches the picture while this download fails.
      ++hits;
      // Written while the request is being answered, so the cache was still empty when the
      // download began. The 500 that follows leaves this file as the only source of the picture.
      DataFolder::WriteAll(DataFolder::PathFor("late.png"), PngBody());
      res.status = 500;
    });
    ASSERT_TRUE(server.Start());
  }

  // Runs LoadPicture to its end; answers how many images reached the callback.
  int Load(const std::string& url, const std::string& fileName) {
    int delivered = 0;
    // A failed assertion leaves just the callback, before the count goes up, so a null picture is
    // not counted as delivered.
    owner->StartRoutine(CUtils::LoadPicture(url, fileName, [&](std::shared_ptr<Texture> t) {
      ASSERT_TRUE(t);
      EXPECT_EQ(t->width(), 4);
      EXPECT_EQ(t->GetPixel32(1, 2), (Color32{0, 0, 255, 255}));
      ++delivered;
    }));
    // The virtual clock doesn't wait for the network, so the short sleep gives the server real
    // time to answer. The cap of 600 frames keeps a stuck routine from hanging the test; the check
    // after the loop reports it.
    for (int i = 0; i < 600 && eng.routines().running() > 0; ++i) {
      eng.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(eng.routines().running(), 0u);
    return delivered;
  }

  tests::LoopbackServer server;
  // Atomic because the server's handlers count on another thread than the one that reads it.
  std::atomic<int> hits{0};
};

TEST_F(LoadPictureTest, DownloadsOnceThenServesTheCache) {
  const auto cached = folder / "colorImage_fox.png";
  EXPECT_EQ(Load(server.Url("/pic.png"), "colorImage_fox.png"), 1);
  EXPECT_EQ(hits, 1);
  ASSERT_TRUE(std::filesystem::exists(cached));
  EXPECT_TRUE(ImageCodec::DecodeFile(cached).has_value());
  const auto writtenAt = std::filesystem::last_write_time(cached);
  // Moved back an hour so that a rewrite would show even where file times are coarse. The time is
  // read back afterwards because the file system may round it.
  std::filesystem::last_write_time(cached, writtenAt - std::chrono::hours(1));
  const auto backdated = std::filesystem::last_write_time(cached);

  EXPECT_EQ(Load(server.Url("/pic.png"), "colorImage_fox.png"), 1);
  EXPECT_EQ(hits, 1);                                              // the server was not asked again
  EXPECT_EQ(std::filesystem::last_write_time(cached), backdated);  // nor the file rewritten
}

TEST_F(LoadPictureTest, FailuresWriteNothingAndLogOneLine) {
  struct Case {
    std::string url;
    const char* file;
  };
  // Three ways to fail: an error status, a good status with a body that is no picture, and a port
  // where nothing listens.
  const Case cases[] = {
      {server.Url("/missing.png"), "a.png"},
      {server.Url("/page.png"), "b.png"},
      {"http://127.0.0.1:" + std::to_string(tests::LoopbackServer::ClosedPort()) + "/x.png", "c.png"},
  };
  for (const Case& c : cases) {
    tests::LogCapture log;
    EXPECT_EQ(Load(c.url, c.file), 0) << c.url;
    EXPECT_FALSE(std::filesystem::exists(folder / c.file)) << c.url;
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
  }
}

TEST_F(LoadPictureTest, AFailedDownloadFallsBackToTheCacheOnce) {
  EXPECT_EQ(Load(server.Url("/late.png"), "late.png"), 1);
  // One request only: the fallback reads the cache and doesn't ask the server again.
  EXPECT_EQ(hits, 1);
}

TEST_F(LoadPictureTest, ABrokenCacheFileIsFetchedAgain) {
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // load starts.
  std::ofstream(folder / "fox.png") << "not a png";
  EXPECT_EQ(Load(server.Url("/pic.png"), "fox.png"), 1);
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(ImageCodec::DecodeFile(folder / "fox.png").has_value());
}

TEST_F(LoadPictureTest, AnUnsafeFileNameTouchesNothing) {
  tests::LogCapture log;
  EXPECT_EQ(Load(server.Url("/pic.png"), "../escape.png"), 0);
  // The name is checked before the request, not just before the write.
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escape.png"));
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
