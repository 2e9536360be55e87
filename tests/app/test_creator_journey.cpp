// The picture creator through the binary: the creations tab, the creator
// button, a real photo picked, zoom, drag and the slider, create; the board
// opens the new picture; it is painted and left, and after a restart it is
// in the creations and the works. The screenshots are kept in
// build/screenshots for a reviewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_run.h"
#include "app/library_places.h"
#include "app/picture_cells.h"
#include "platform/images/image_codec.h"
#include "support/data_scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace at = library_places;
using game_run::Play;
using game_run::Screenshots;
using game_run::Stored;

constexpr const char* kNoStore = "http://127.0.0.1:9/catalogue.json";  // nothing answers there
constexpr engine::Vec2 kCreationTile{270, 320};                        // the second cell, after the creator button
constexpr engine::Vec2 kFirstWork{90, 320};
constexpr engine::Vec2 kSliderSmall{60, 686};
constexpr engine::Vec2 kSliderLarge{290, 686};

std::optional<engine::Texture> Shot(const fs::path& path) { return engine::ImageCodec::DecodeFile(path); }

// Far from the pale background of the tabs: a picture is drawn there.
bool ShowsAPicture(const engine::Texture& shot, engine::Vec2 centre) {
  int coloured = 0;
  for (int dy = -40; dy <= 40; dy += 10) {
    for (int dx = -40; dx <= 40; dx += 10) {
      const engine::Color32 c = shot.GetPixel32(static_cast<int>(centre.x) + dx, 960 - static_cast<int>(centre.y) - dy);
      coloured += std::abs(c.r - 0xF4) + std::abs(c.g - 0xF1) + std::abs(c.b - 0xFB) > 60;
    }
  }
  return coloured > 20;
}

TEST(CreatorJourney, APhotoBecomesAPictureThatIsPaintedAndKeptAcrossARestart) {
  tests::ScratchFolder folder;
  const auto config = game_run::ConfigFor(folder.path(), kNoStore);
  const fs::path photo = fs::path(TESSERA_SOURCE_DIR) / "tests/photos/chelsea.png";
  const fs::path picker = Screenshots() / "creator_picker.png", framed = Screenshots() / "creator_framed.png",
                 small = Screenshots() / "creator_small_grid.png", large = Screenshots() / "creator_large_grid.png",
                 board = Screenshots() / "creator_new_picture_board.png";
  auto first =
      Play(folder,
           at::AcceptPrivacy() + at::Tap(at::kCreateTab) + "wait 0.5\npress makeButton\nwait 0.5\nscreenshot " +
               picker.string() + "\npick " + photo.string() + "\nwait 0.5\nscreenshot " + framed.string() +
               "\npress zoomInBttn\nwait 0.2\npress zoomInBttn\nwait 0.2\npress zoomOutBttn\nwait 0.2\n"
               "drag 200 420 150 380 0.4\nwait 0.3\n" +
               at::Tap(kSliderSmall) + "wait 0.3\nscreenshot " + small.string() + "\n" + at::Tap(kSliderLarge) +
               "wait 0.3\nscreenshot " + large.string() + "\npress setButton\nwait 1\nscreenshot " + board.string() +
               "\nquit\n",
           config);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("Image path: " + photo.string()), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("Created the picture c1"), std::string::npos) << first.output;
  EXPECT_EQ(Stored(folder, "mycreate_items").value_or(""), "c1");
  EXPECT_EQ(Stored(folder, "last_create_item").value_or(""), "1");
  ASSERT_TRUE(fs::exists(folder / "data" / "colorImage_c1.png"));
  ASSERT_TRUE(fs::exists(folder / "data" / "grayImage_c1.png"));

  // The large grid is the frame's own size at a zoom of 1.2: 167 cells a side.
  const auto colour = engine::ImageCodec::DecodeFile(folder / "data" / "colorImage_c1.png");
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->width(), 167);
  auto boardShot = Shot(board);
  ASSERT_TRUE(boardShot);
  EXPECT_EQ(boardShot->GetPixel32(270, 960 - 10).r, 255) << "the board's white top bar shows";

  // Opened again from the creations tab, one cell painted, and left.
  const picture_cells::Picture cells = picture_cells::FromImage(*colour);
  ASSERT_FALSE(cells.cells.empty());
  // A later start asks for no privacy acceptance.
  auto second = Play(folder,
                     std::string("wait 0.3\n") + at::Tap(at::kCreateTab) + "wait 0.5\n" + at::Tap(kCreationTile) +
                         "wait 0.6\ntap " + picture_cells::OnBoard(cells, cells.FirstOf(1)) + "\nwait 0.3\n" +
                         at::Tap(at::kBoardBack) + "wait 0.6\nquit\n",
                     config);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Stored(folder, "item_status_c1").value_or(""), "painting") << second.output;
  EXPECT_EQ(Stored(folder, "mywork_items").value_or(""), "c1");

  // After a restart: in the creations and in the works.
  const fs::path creations = Screenshots() / "creator_creations_after_restart.png",
                 works = Screenshots() / "creator_works_after_restart.png";
  auto third = Play(folder,
                    std::string("wait 0.3\n") + at::Tap(at::kCreateTab) + "wait 0.6\nscreenshot " + creations.string() +
                        "\n" + at::Tap(at::kWorksTab) + "wait 0.6\nscreenshot " + works.string() + "\nquit\n",
                    config);
  ASSERT_EQ(third.exitCode, 0) << third.output;
  auto creationsShot = Shot(creations), worksShot = Shot(works);
  ASSERT_TRUE(creationsShot && worksShot);
  EXPECT_TRUE(ShowsAPicture(*creationsShot, kCreationTile)) << "the creations tab lists c1";
  EXPECT_TRUE(ShowsAPicture(*worksShot, kFirstWork)) << "the works tab lists c1";
}

TEST(CreatorJourney, AFileThatIsNotAPhotoLeavesTheCreationsAsTheyWere) {
  tests::ScratchFolder folder;
  const fs::path notPhoto = folder / "notes.png";
  std::ofstream(notPhoto) << "shopping list";
  auto run = Play(folder,
                  at::AcceptPrivacy() + at::Tap(at::kCreateTab) + "wait 0.5\npress makeButton\nwait 0.5\npick " +
                      notPhoto.string() + "\nwait 0.5\nquit\n",
                  game_run::ConfigFor(folder.path(), kNoStore));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Couldn't load texture from " + notPhoto.string()), std::string::npos) << run.output;
  EXPECT_EQ(Stored(folder, "mycreate_items").value_or(""), "");
}

// Panoramas and tall strips as far as the photo bounds go, on the software
// renderer headless runs use: each is framed, zoomed all the way in, moved
// and created, and the frame shows the photo at every step.
TEST(CreatorJourney, PanoramasAndTallStripsAreFramedAndCreatedAtEveryZoom) {
  const struct {
    int width, height;
  } sizes[] = {{1333, 200}, {4000, 300}, {10000, 200}, {3, 500}, {20, 1000}, {200, 4000}, {1, 10000}, {10000, 1}};
  const engine::Color32 red{220, 40, 40, 255}, blue{40, 40, 220, 255};
  for (const auto& size : sizes) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(name);
    tests::ScratchFolder folder;
    // Red with a blue band every tenth of the long side.
    engine::Texture strip(size.width, size.height);
    const bool wide = size.width > size.height;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const int along = wide ? x : y, length = wide ? size.width : size.height;
        strip.SetPixel32(x, y, along % std::max(length / 10, 1) == 0 ? blue : red);
      }
    }
    const fs::path photo = folder / (name + ".png");
    const auto png = engine::ImageCodec::EncodePng(strip);
    std::ofstream(photo, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const fs::path framed = folder / "framed.png", zoomed = folder / "zoomed.png";
    std::string zoomIn;
    for (int i = 0; i < 10; ++i) zoomIn += "press zoomInBttn\nwait 0.1\n";
    auto run = Play(folder,
                    at::AcceptPrivacy() + at::Tap(at::kCreateTab) + "wait 0.5\npress makeButton\nwait 0.5\npick " +
                        photo.string() + "\nwait 0.5\nscreenshot " + framed.string() + "\n" + zoomIn +
                        "drag 200 420 120 340 0.4\nwait 0.3\nscreenshot " + zoomed.string() +
                        "\npress setButton\nwait 1\nquit\n",
                    game_run::ConfigFor(folder.path(), kNoStore));
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    EXPECT_NE(run.output.find("Created the picture c1"), std::string::npos) << run.output.substr(0, 4000);
    EXPECT_TRUE(fs::exists(folder / "data" / "colorImage_c1.png"));
    fs::copy_file(zoomed, Screenshots() / ("creator_strip_" + name + ".png"), fs::copy_options::overwrite_existing);
    for (const fs::path& shot : {framed, zoomed}) {
      auto picture = Shot(shot);
      ASSERT_TRUE(picture) << shot;
      int photo = 0;  // pixels in the photo's red or blue, one in 16
      for (int y = 0; y < picture->height(); y += 4) {
        for (int x = 0; x < picture->width(); x += 4) {
          const engine::Color32 c = picture->GetPixel32(x, y);
          photo += c.g < 80 && std::abs(c.r - c.b) > 120;
        }
      }
      EXPECT_GT(photo, 7000) << shot.filename() << ": the frame shows the photo";
    }
  }
}

}  // namespace
