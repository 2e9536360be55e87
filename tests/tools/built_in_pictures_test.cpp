/*
 * Checks the loader of the built-in pictures from two sides. The BuiltInPictures tests load the
 * shipped assets and hold the manifest against the page table and the image pairs against the
 * board checks. The BrokenManifest tests write damaged manifests into a temporary folder and look
 * at both the entries that survive and the number of log lines, so that bad input is seen to be
 * skipped and reported.
 */
#include "services/built_in_pictures.h"

#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "picture_checks.h"
#include "support/data_log_capture.h"

namespace {

using tessera::BuiltInPicture;
using tessera::BuiltInPictures;

const std::filesystem::path kAssets = AssetsUnderTest();

// The built-in table: every page and its inclusive index ranges.
struct PageRanges {
  const char* page;
  std::vector<std::pair<int, int>> ranges;
};
// Together the ranges cover 0 to 263 with no gap or overlap, which makes the 264 pictures the
// first test asks for. A change here has to keep that sum and the challenge range 257 to 263 used
// further down.
const std::vector<PageRanges> kPages = {
    {"popular", {{0, 47}, {213, 239}}},
    {"new", {{48, 60}, {188, 212}}},
    {"nature", {{61, 77}}},
    {"food", {{78, 83}}},
    {"animals", {{84, 110}}},
    {"world", {{111, 126}}},
    {"halloween", {{127, 141}}},
    {"easy", {{142, 156}}},
    {"new year", {{157, 187}}},
    {"bonus", {{240, 256}}},
    {"challenge", {{257, 263}}},
};

TEST(BuiltInPictures, ShippedManifestFillsEveryPageOfTheTable) {
  const auto pictures = BuiltInPictures::Load(kAssets);
  ASSERT_EQ(pictures.size(), 264u);
  std::set<std::string> names;
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Position and index must agree, so the list is sorted and its indices run from 0 without a
    // gap.
    EXPECT_EQ(pictures[i].index, static_cast<int>(i));
    EXPECT_TRUE(names.insert(pictures[i].name).second) << "repeated name " << pictures[i].name;
    EXPECT_EQ(pictures[i].colorPath.stem(), pictures[i].name);
    EXPECT_TRUE(std::filesystem::is_regular_file(pictures[i].colorPath)) << pictures[i].colorPath;
    EXPECT_TRUE(std::filesystem::is_regular_file(pictures[i].grayPath)) << pictures[i].grayPath;
  }
  for (const auto& page : kPages) {
    int count = 0;
    for (const auto& [first, last] : page.ranges) {
      // The comparison adds 1 for a picture inside the range and 0 for one outside.
      for (const auto& picture : pictures) count += picture.index >= first && picture.index <= last;
    }
    // The food page, 78 to 83, has exactly 6 pictures, so losing one of them fails here.
    EXPECT_GE(count, 6) << page.page;
  }
}

TEST(BuiltInPictures, ExactlyTheChallengeRangeIsFlagged) {
  for (const auto& picture : BuiltInPictures::Load(kAssets)) {
    // Comparing the two truth values catches both a flag missing inside the range and one set
    // outside it.
    EXPECT_EQ(picture.challenge, picture.index >= 257 && picture.index <= 263) << picture.name;
  }
}

TEST(BuiltInPictures, EveryPairPassesTheBoardChecks) {
  // Counts pictures by width. The map keeps its keys in order, so the first and last keys are the
  // smallest and largest width.
  std::map<int, int> sizes;
  for (const auto& picture : BuiltInPictures::Load(kAssets)) {
    const auto color = RgbaImage::FromFile(picture.colorPath);
    const auto gray = RgbaImage::FromFile(picture.grayPath);
    // An assertion rather than an expectation, because both images are dereferenced next.
    ASSERT_TRUE(color && gray) << picture.name;
    EXPECT_EQ(PairProblems(*color, *gray), "") << picture.name;
    EXPECT_GE(CountColors(*color), 3) << picture.name;
    ++sizes[color->width];
  }
  // From easy 16 px pictures up to a few of 100 px.
  EXPECT_EQ(sizes.begin()->first, 16);
  EXPECT_EQ(sizes.rbegin()->first, 100);
}

// The store's pictures are served as they lie; the store test checks them
// as served, this one wherever the picture tool made them.
TEST(BuiltInPictures, EveryStorePairPassesTheBoardChecks) {
  const auto colors = kAssets / "store" / "images" / "color";
  int pairs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(colors)) {
    const auto color = RgbaImage::FromFile(entry.path());
    // The gray half has the same file name in the sibling folder, so a colour picture without one
    // fails the assertion below.
    const auto gray = RgbaImage::FromFile(kAssets / "store" / "images" / "gray" / entry.path().filename());
    ASSERT_TRUE(color && gray) << entry.path();
    EXPECT_EQ(PairProblems(*color, *gray), "") << entry.path();
    ++pairs;
  }
  // An empty folder would pass the loop without a single check.
  EXPECT_GT(pairs, 0);
}

class BrokenManifest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the running test, so the tests of this fixture do not share files.
    // What an interrupted run left behind is removed first.
    root_ = std::filesystem::temp_directory_path() /
            ("tessera_manifest_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "pictures");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // The temporary stream is closed at the end of the statement, so Load() finds the whole text on
  // file. Opening it truncates the file, which lets one test write several manifests in turn.
  void Write(const std::string& text) { std::ofstream(root_ / "pictures" / "manifest.json", std::ios::binary) << text; }

  std::filesystem::path root_;
};

TEST_F(BrokenManifest, UnreadableManifestsGiveOneLogLineAndNoEntries) {
  // The last case is valid JSON followed by 5 << 20 = 5,242,880 spaces, which JSON allows, so only
  // its size can be the reason for the log line.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "{\"pictures\": [ {\"index\": 0, "},
      {"an array", "[{\"index\": 0, \"name\": \"fox\"}]"},
      {"no picture list", "{\"items\": []}"},
      {"pictures not a list", "{\"pictures\": {\"index\": 0}}"},
      {"empty file", ""},
      {"too large", "{\"pictures\": []}" + std::string(5 << 20, ' ')},
  };
  for (const auto& [label, text] : cases) {
    Write(text);
    // Made anew for each case, so the count below belongs to one Load() alone.
    tests::LogCapture log;
    EXPECT_TRUE(BuiltInPictures::Load(root_).empty()) << label;
    EXPECT_EQ(log.lines().size(), 1u) << label;
  }
}

TEST_F(BrokenManifest, MissingManifestGivesOneLogLineAndNoEntries) {
  tests::LogCapture log;
  EXPECT_TRUE(BuiltInPictures::Load(root_ / "nowhere").empty());
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(BrokenManifest, BadEntriesAreSkippedAndTheRestSortedByIndex) {
  // The two good entries stand as 7 before 0, so the result shows the sorting. Index 7 comes
  // twice, and the first entry to claim it is kept.
  Write(R"({"pictures": [
    {"index": 7, "name": "owl", "challenge": true},
    {"index": 1, "name": "../../etc/passwd"},
    {"index": 2, "name": "Fox"},
    {"index": 3, "name": "fox.png"},
    {"index": 4, "name": ""},
    {"index": 5, "name": 12},
    {"index": 6},
    {"name": "noindex"},
    {"index": -1, "name": "negative"},
    {"index": 1000000000, "name": "huge"},
    {"index": 2.5, "name": "fraction"},
    {"index": 7, "name": "second_owl"},
    "just text",
    {"index": 0, "name": "fox_2", "challenge": "yes"}
  ]})");
  tests::LogCapture log;
  const auto pictures = BuiltInPictures::Load(root_);
  // The entries are read by position below, so a wrong count must end the test here.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].index, 0);
  EXPECT_EQ(pictures[0].name, "fox_2");
  EXPECT_FALSE(pictures[0].challenge);  // only a real true counts
  EXPECT_EQ(pictures[1].index, 7);
  EXPECT_EQ(pictures[1].name, "owl");
  EXPECT_TRUE(pictures[1].challenge);
  EXPECT_EQ(pictures[1].colorPath, root_ / "pictures" / "color" / "owl.png");
  EXPECT_EQ(pictures[1].grayPath, root_ / "pictures" / "gray" / "owl.png");
  // Two of the fourteen entries are kept, so this is one line for each of the 12 skipped. The odd
  // challenge value of fox_2 counts as false and adds no line.
  EXPECT_EQ(log.lines().size(), 12u);
}

}  // namespace
