// tessera_publish: what it publishes reads back through the game's own
// catalogue parser, and what the game would refuse never reaches the server.
#include "store/catalogue_publisher.h"

#include <fstream>
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "library/l_item.h"
#include "platform/images/image_codec.h"
#include "support/data_scratch_folder.h"
#include "support/fifo_and_device_files.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::ImageCodec;
using engine::Texture;
using tessera::store::CataloguePublisher;

// The expected image addresses are this base, slash included, followed by images/, the kind and
// the escaped file name.
constexpr const char* kBase = "https://pictures.example.com/tessera/";

// A square picture with one coloured cell (or none) on white.
Texture Picture(int side, Color32 cell = {200, 40, 40, 255}) {
  // A white cell makes the whole picture white, which is how the "blank" case gets an image
  // without colour.
  Texture picture(side, side);
  picture.Fill({255, 255, 255, 255});
  picture.SetPixel32(0, 0, cell);
  return picture;
}

// Creates missing parent folders, so a test can plant files in any order. The temporary stream
// closes at the end of its statement, so the bytes are on file before a publisher reads them.
void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void WritePng(const fs::path& file, const Texture& picture) {
  const auto png = ImageCodec::EncodePng(picture);
  WriteFile(file, std::string(png.begin(), png.end()));
}

// A file that cannot be opened reads as an empty string, so comparing it with real image bytes
// fails instead of throwing.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Source pictures and the published site are sibling folders in one scratch folder, fresh for each
// test. A test plants files with the helpers, calls Publish(), then checks both the returned
// result and what was written to the site.
class CataloguePublisherTest : public ::testing::Test {
 protected:
  fs::path Pictures() const { return folder_ / "pictures"; }
  fs::path Out() const { return folder_ / "site"; }

  void AddPair(const std::string& name, const Texture& color, const Texture& gray) {
    WritePng(Pictures() / "color" / (name + ".png"), color);
    WritePng(Pictures() / "gray" / (name + ".png"), gray);
  }
  // The gray picture has the same side as the coloured one and a 90-gray cell, so the pair matches
  // in size and neither image is blank.
  void AddPair(const std::string& name, int side = 8) {
    AddPair(name, Picture(side), Picture(side, {90, 90, 90, 255}));
  }

  // Builds a new publisher on each call, so a test can change the source files and publish again
  // without carrying over state from the earlier run.
  CataloguePublisher::Result Publish() { return CataloguePublisher(Pictures(), kBase).Publish(Out()); }

  LItems Published() {
    auto catalogue = LItems::Parse(ReadFile(Out() / "catalogue.json"));
    // ASSERT_TRUE cannot be used in a function that returns a value. A catalogue that does not
    // parse is recorded as a failure and the test goes on with an empty list.
    EXPECT_TRUE(catalogue.has_value());
    return catalogue.value_or(LItems{});
  }

  // Answers an empty string when the name was not refused. Searching that for a reason fragment
  // gives npos, so the EXPECT_NE checks below also fail when a refusal is absent.
  static std::string ReasonFor(const CataloguePublisher::Result& result, const std::string& name) {
    for (const auto& refusal : result.refused) {
      if (refusal.name == name) return refusal.reason;
    }
    return "";
  }

  tests::ScratchFolder folder_;
};

TEST_F(CataloguePublisherTest, MetadataOrdersThePicturesAndCarriesCategoryChallengeTimeAndLink) {
  AddPair("owl");
  AddPair("fox cub");
  AddPair("clock");
  AddPair("shop");
  // The order here, clock, shop, fox cub, differs from both the order of adding and the alphabet,
  // so the order of the result can only come from this file. The owl is left out on purpose to
  // test a picture without a description.
  WriteFile(Pictures() / "pictures.json", R"({"pictures": [
      {"name": "clock", "category": "cha", "challenge": true, "time": 90},
      {"name": "shop", "category": "pop", "link": "https://example.com/shop"},
      {"name": "fox cub", "category": "nat"}]})");

  const auto result = Publish();
  ASSERT_TRUE(result.written);
  EXPECT_TRUE(result.refused.empty());
  const LItems catalogue = Published();
  // Fatal, because the lines below index items 0 to 3.
  ASSERT_EQ(catalogue.items.size(), 4u);
  // Described pictures in the file's order, then the rest by name.
  EXPECT_EQ(catalogue.items[0].itemName, "clock");
  EXPECT_EQ(catalogue.items[1].itemName, "shop");
  EXPECT_EQ(catalogue.items[2].itemName, "fox cub");
  EXPECT_EQ(catalogue.items[3].itemName, "owl");

  const LItem& clock = catalogue.items[0];
  EXPECT_EQ(clock.category, "cha");
  EXPECT_TRUE(clock.challenge);
  EXPECT_EQ(clock.time, 90);
  EXPECT_FALSE(clock.withUrl);
  EXPECT_EQ(clock.colorImageUrl, "https://pictures.example.com/tessera/images/color/clock.png");
  EXPECT_EQ(clock.grayImageUrl, "https://pictures.example.com/tessera/images/gray/clock.png");

  EXPECT_TRUE(catalogue.items[1].withUrl);
  EXPECT_EQ(catalogue.items[1].url, "https://example.com/shop");
  // A name with a space becomes a valid address and still names its own file.
  EXPECT_EQ(catalogue.items[2].colorImageUrl, "https://pictures.example.com/tessera/images/color/fox%20cub.png");
  EXPECT_EQ(catalogue.items[3].category, "") << "an undescribed picture goes to the new page";

  // The images are the source bytes, unchanged.
  for (const char* kind : {"color", "gray"}) {
    EXPECT_EQ(ReadFile(Out() / "images" / kind / "fox cub.png"), ReadFile(Pictures() / kind / "fox cub.png"));
  }
}

// Each bad pair breaks a different rule and must be refused for that one, while the good pairs
// beside it are still published.
TEST_F(CataloguePublisherTest, PairsTheBoardWouldRefuseAreLeftOutWithTheirReason) {
  struct Case {
    std::string name;
    Texture color, gray;
    std::string reason;
  };
  Texture transparent(8, 8);
  std::vector<Case> cases;
  // The two images agree in size, so only the shape is at fault; in the next case both are square
  // and only the sizes, 8 and 6, differ.
  cases.push_back({"wide", Texture(8, 4), Texture(8, 4), "not square"});
  cases.push_back({"mismatched", Picture(8), Picture(6), "differ in size"});
  cases.push_back({"blank", Picture(8, {255, 255, 255, 255}), Picture(8), "no coloured pixel"});
  cases.push_back({"clear", transparent, transparent, "no coloured pixel"});
  // 1025 is one pixel over the limit; "largest" below sits exactly on 1024 and must pass, which
  // pins the boundary from both sides.
  cases.push_back({"huge", Picture(1025), Picture(1025), "over the board's 1024"});
  for (const Case& c : cases) AddPair(c.name, c.color, c.gray);
  AddPair("largest", 1024);
  AddPair("fine");

  const auto result = Publish();
  ASSERT_TRUE(result.written);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(ReasonFor(result, c.name).find(c.reason), std::string::npos) << ReasonFor(result, c.name);
    EXPECT_FALSE(fs::exists(Out() / "images" / "color" / (c.name + ".png")));
  }
  // Added as largest, then fine, but expected by name, since no metadata sets an order.
  EXPECT_EQ(result.published, (std::vector<std::string>{"fine", "largest"}));
  EXPECT_EQ(Published().items.size(), 2u);
}

TEST_F(CataloguePublisherTest, FilesThatAreNotTwoPngImagesAreRefused) {
  AddPair("fine");
  WritePng(Pictures() / "color" / "lonely.png", Picture(8));
  // The gray partner is a good PNG, so the refusal can only come from the SVG text under a .png
  // name.
  WriteFile(Pictures() / "color" / "svg.png", "<svg xmlns='http://www.w3.org/2000/svg' width='9000' height='9000'/>");
  WritePng(Pictures() / "gray" / "svg.png", Picture(8));
  const auto png = ImageCodec::EncodePng(Picture(8));
  // Half of a real PNG still begins with the PNG signature, so it gets past the "not a PNG" check
  // and must fail in decoding.
  WriteFile(Pictures() / "color" / "cut.png", std::string(png.begin(), png.begin() + png.size() / 2));
  WritePng(Pictures() / "gray" / "cut.png", Picture(8));

  const auto result = Publish();
  EXPECT_NE(ReasonFor(result, "lonely").find("gray/lonely.png is missing"), std::string::npos);
  EXPECT_NE(ReasonFor(result, "svg").find("not a PNG"), std::string::npos);
  EXPECT_NE(ReasonFor(result, "cut").find("does not decode"), std::string::npos) << ReasonFor(result, "cut");
  EXPECT_EQ(result.published, std::vector<std::string>{"fine"});
}

// Someone who may write into the picture folder or the site plants links:
// the publisher neither writes through them nor publishes what they point at.
TEST_F(CataloguePublisherTest, LinksAndSpecialFilesAreNeitherFollowedNorPublished) {
  AddPair("fine");
  AddPair("second");
  const fs::path victim = folder_ / "victim.txt", secret = folder_ / "secret.png";
  WriteFile(victim, "keep me");
  WritePng(secret, Picture(8));
  for (const char* kind : {"color", "gray"}) fs::create_directories(Out() / "images" / kind);
  // Links stand at both kinds of place a write could land: the .partial names and, for the gray
  // image of "second", the final name. All lead to the victim file, whose text would change if one
  // were written through.
  fs::create_symlink(victim, Out() / "images" / "color" / "fine.png.partial");
  fs::create_symlink(victim, Out() / "images" / "gray" / "second.png");
  fs::create_symlink(victim, Out() / "catalogue.json.partial");
  fs::create_symlink(secret, Pictures() / "color" / "linked.png");
  // The partner of each bad file is a real picture, so the link and the FIFO are the only reasons
  // to refuse these pairs.
  WritePng(Pictures() / "gray" / "linked.png", Picture(8, {90, 90, 90, 255}));
  WritePng(Pictures() / "color" / "fifo.png", Picture(8));
  tests::MakeFifo(Pictures() / "gray" / "fifo.png");

  CataloguePublisher::Result result;
  // Opening the FIFO for reading would block, so publishing runs under a 20 second limit. The
  // helper waits for the body to end even after a timeout, so the captured result outlives the
  // thread that writes it.
  ASSERT_TRUE(tests::FinishesWithin([&] { result = Publish(); }, 20, {Pictures() / "gray" / "fifo.png"}));
  EXPECT_TRUE(result.written);
  EXPECT_EQ(ReadFile(victim), "keep me") << "nothing was written through a link";
  EXPECT_EQ(result.published, (std::vector<std::string>{"fine", "second"}));
  EXPECT_NE(ReasonFor(result, "linked").find("is a link"), std::string::npos) << ReasonFor(result, "linked");
  EXPECT_NE(ReasonFor(result, "fifo").find("not a regular file"), std::string::npos) << ReasonFor(result, "fifo");
  for (const fs::path& file :
       {Out() / "images" / "color" / "fine.png", Out() / "images" / "gray" / "second.png", Out() / "catalogue.json"}) {
    // symlink_status looks at the entry itself; following it would let a link to the regular
    // victim file pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(Out() / "images" / "color" / "fine.png.partial")));
  EXPECT_EQ(Published().items.size(), 2u);

  // The FIFO goes first because the next Publish() runs without a time limit.
  fs::remove(Pictures() / "gray" / "fifo.png");
  fs::create_symlink(victim, Pictures() / "pictures.json");
  EXPECT_NE(ReasonFor(Publish(), "pictures.json").find("is a link"), std::string::npos);
}

TEST_F(CataloguePublisherTest, NamesTheGameRefusesAreNeverPublished) {
  AddPair("fine");
  AddPair("a|b");                  // the list separator of stored names
  // With .png added the file name has 133 characters, which common file systems accept, so the
  // refusal comes from the name rule and not from a failed write.
  AddPair(std::string(129, 'n'));  // longer than a picture name may be
  AddPair("tab\tname");
  const auto result = Publish();
  ASSERT_TRUE(result.written);
  EXPECT_EQ(result.published, std::vector<std::string>{"fine"});
  for (const std::string& name : std::vector<std::string>{"a|b", std::string(129, 'n'), "tab\tname"}) {
    EXPECT_NE(ReasonFor(result, name).find("picture name"), std::string::npos) << name;
  }
}

TEST_F(CataloguePublisherTest, ABrokenMetadataFilePublishesNothing) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // Each entry pairs a metadata text with a fragment its reason must contain. The link case needs
  // the j delimiter because its text contains a parenthesis followed by a quote, which would end a
  // plain raw string early.
  const Case cases[] = {
      {"{\"pictures\": [", "not a JSON object"},
      {R"({"pictures": [{"name": "fine", "categroy": "pop"}]})", "unknown key \"categroy\""},
      {R"({"pictures": [{"name": "fine", "time": -5}]})", "\"time\""},
      {R"({"pictures": [{"name": "fine", "challenge": "yes"}]})", "\"challenge\""},
      {R"j({"pictures": [{"name": "fine", "link": "javascript:alert(1)"}]})j", "\"link\""},
      {R"({"pictures": [{"name": "fine"}, {"name": "fine"}]})", "a second time"},
  };
  // A good pair is present throughout, so the metadata alone can be what stops publishing.
  AddPair("fine");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Overwrites the text of the case before. The site folder is shared by all cases, so a
    // catalogue written by one would also fail those after it.
    WriteFile(Pictures() / "pictures.json", c.text);
    const auto result = Publish();
    EXPECT_FALSE(result.written);
    EXPECT_NE(ReasonFor(result, "pictures.json").find(c.fault), std::string::npos)
        << ReasonFor(result, "pictures.json");
    EXPECT_FALSE(fs::exists(Out() / "catalogue.json"));
  }
}

TEST_F(CataloguePublisherTest, AFolderWithoutPicturesPublishesNothing) {
  // Only color/ is created, and it is empty. The refusal is filed under the folder's own path, as
  // there is no picture to name.
  fs::create_directories(Pictures() / "color");
  const auto result = Publish();
  EXPECT_FALSE(result.written);
  EXPECT_NE(ReasonFor(result, Pictures().string()).find("no color/ and gray/"), std::string::npos);
  EXPECT_FALSE(fs::exists(Out() / "catalogue.json"));
}

TEST_F(CataloguePublisherTest, APictureDescribedButMissingIsReportedAndTheRestPublished) {
  AddPair("fine");
  // "ghost" has a description but no files, and "fine" has files but no description: the first is
  // reported, the second still published. Unlike a broken metadata file, this does not stop the
  // catalogue.
  WriteFile(Pictures() / "pictures.json", R"({"pictures": [{"name": "ghost", "category": "pop"}]})");
  const auto result = Publish();
  ASSERT_TRUE(result.written);
  EXPECT_NE(ReasonFor(result, "ghost").find("has no images"), std::string::npos);
  EXPECT_EQ(result.published, std::vector<std::string>{"fine"});
}

}  // namespace
