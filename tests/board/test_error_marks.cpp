// Every colour the game ships reads at a glance on the board. A wrongly
// painted cell: each colour of the built-in pictures marks the cell whose
// unpainted look is nearest to it (the hardest case), and in the drawn
// frame, zoomed out and zoomed in, the mark stands out from the cell
// unpainted and from the cell painted in that colour, and shows as a frame. A painted cell: in
// the drawn frame it never looks as it did unpainted (a light grey's grey
// is the colour itself), with the lines between the cells and without.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "board/error_mark_look.h"
#include "board/picture_pair.h"
#include "board_fixture.h"
#include "platform/images/image_codec.h"

namespace board_test {
namespace {

struct Shipped {
  Color32 colour, grey;
};

// Every colour of the built-in pictures, once, with the grey its picture gives it.
std::vector<Shipped> ShippedColours() {
  std::vector<Shipped> found;
  std::set<uint32_t> seen;
  const std::filesystem::path pictures = std::filesystem::path(TESSERA_SOURCE_DIR) / "assets" / "pictures";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(pictures / "color")) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    auto colour = ImageCodec::DecodeFile(file);
    auto grey = ImageCodec::DecodeFile(pictures / "gray" / file.filename());
    if (!colour || !grey || grey->width() != colour->width() || grey->height() != colour->height()) continue;
    for (int y = 0; y < colour->height(); ++y) {
      for (int x = 0; x < colour->width(); ++x) {
        const Color32 c = colour->GetPixel32(x, y);
        const uint32_t packed = (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
        if (PicturePair::MakesCell(c) && seen.insert(packed).second) found.push_back({c, grey->GetPixel32(x, y)});
      }
    }
  }
  return found;
}

float Grey(Color32 c) { return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255; }
int Apart(Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

class ErrorMarkTest : public BoardTest {
 protected:
  // One cell of each colour, column by column, so colour i is number i + 1:
  // a square block of them in the middle of a picture `picture` cells a
  // side (at least the block's).
  void OpenAll(const std::vector<Shipped>& colours, int picture = 0) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(colours.size()))));
    picture = std::max(picture, side);
    const int from = (picture - side) / 2;
    Texture colour(picture, picture), grey(picture, picture);
    colour.Fill({0, 0, 0, 0});
    grey.Fill({0, 0, 0, 0});
    for (size_t i = 0; i < colours.size(); ++i) {
      const int x = from + static_cast<int>(i) / side, y = from + static_cast<int>(i) % side;
      colour.SetPixel32(x, y, colours[i].colour);
      grey.SetPixel32(x, y, colours[i].grey);
    }
    StateOfGame::coloredSprite = std::make_shared<Texture>(colour);
    StateOfGame::noColoredSprite = std::make_shared<Texture>(grey);
    StateOfGame::libObjName = "shipped" + std::to_string(picture);
    cameraObject_->SetActive(true);
    boardObject_->SetActive(true);
    Frame();
  }

  // Of a cell's pixels inside its edge: the share that differ from `from`
  // by at least `least` in the channel that differs most.
  float ShareApart(const Texture& frame, const Tab* tab, Color32 from, float least) const {
    return ShareWhere(frame, tab, [&](Color32 p, int, int) { return Apart(p, from) >= least * 255; });
  }
  // The same between two frames, pixel by pixel.
  float ShareChanged(const Texture& before, const Texture& after, const Tab* tab, float least) const {
    return ShareWhere(after, tab,
                      [&](Color32 p, int x, int y) { return Apart(p, before.GetPixel32(x, y)) >= least * 255; });
  }
  // Of a cell's pixels inside its edge: the share for which `holds`.
  template <class Holds>
  float ShareWhere(const Texture& frame, const Tab* tab, Holds holds) const {
    const Vec2 c = ScreenOf(tab);
    const float half = mCam_->WorldToScreenPoint({Tab::scale * 0.5f, 0}).x - mCam_->WorldToScreenPoint({0, 0}).x;
    const int h = static_cast<int>(half) - 1;
    int apart = 0, all = 0;
    for (int dy = -h; dy < h; ++dy) {
      for (int dx = -h; dx < h; ++dx) {
        const int x = static_cast<int>(c.x) + dx, y = static_cast<int>(c.y) + dy;
        if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) return -1;  // not wholly on screen
        ++all;
        apart += holds(frame.GetPixel32(x, y), x, y);
      }
    }
    return all ? static_cast<float>(apart) / all : -1;
  }
};

TEST_F(ErrorMarkTest, OnEveryShippedColourAMarkStandsOutFromTheCellUnpaintedAndPainted) {
  const std::vector<Shipped> colours = ShippedColours();
  ASSERT_GT(colours.size(), 100u);
  canvas_->SetActive(false);  // the board alone
  OpenAll(colours);
  ASSERT_EQ(side_->tabs.size(), colours.size());

  // Each colour on the cell that looks most like it unpainted, one mark a cell.
  std::vector<std::pair<Tab*, Color32>> marks;
  std::vector<bool> taken(side_->tabs.size(), false);
  for (size_t w = 0; w < colours.size(); ++w) {
    Tab* best = nullptr;
    float nearest = 2;
    for (Tab* tab : side_->tabs) {
      if (taken[tab->indx] || tab->nmb == static_cast<int>(w) + 1) continue;
      const float d = std::abs(Grey(Color32::From(tab->tab_noColor())) - Grey(colours[w].colour));
      if (d < nearest) nearest = d, best = tab;
    }
    if (!best) break;
    taken[best->indx] = true;
    Select(static_cast<int>(w) + 1);
    best->Draw();
    ASSERT_TRUE(best->failedIs);
    marks.push_back({best, colours[w].colour});
  }
  Select(side_->tabs.front()->nmb);  // one highlighted cell, left out below

  for (const float zoom : {0.f, 1.f}) {
    slider_->SetValue(zoom);
    Wait(0.5);
    const Texture frame = Render();
    int looked = 0, unclear = 0, solid = 0;
    for (const auto& [tab, wrong] : marks) {
      if (tab->nmb == StateOfGame::selectId) continue;
      const float fromUnpainted = ShareApart(frame, tab, CoverColour(tab), 0.15f);
      const float fromPainted = ShareApart(frame, tab, wrong, 0.15f);
      if (fromUnpainted < 0 || fromPainted < 0) continue;  // off screen
      ++looked;
      // A frame, not one even colour that could pass for a painted cell.
      const Vec2 middle = ScreenOf(tab);
      const Color32 inside = frame.GetPixel32(static_cast<int>(middle.x), static_cast<int>(middle.y));
      if (ShareApart(frame, tab, inside, 0.05f) < 0.3f && ++solid <= 5)
        ADD_FAILURE() << "zoom " << zoom << ": the mark in " << int(wrong.r) << "," << int(wrong.g) << ","
                      << int(wrong.b) << " shows no frame";
      if (fromUnpainted < 0.3f || fromPainted < 0.3f) {
        if (++unclear <= 10)
          ADD_FAILURE() << "zoom " << zoom << ": a mark in " << int(wrong.r) << "," << int(wrong.g) << ","
                        << int(wrong.b) << " on a cell of " << int(tab->colour32().r) << "," << int(tab->colour32().g)
                        << "," << int(tab->colour32().b) << ": " << fromUnpainted << " apart from unpainted, "
                        << fromPainted << " from painted";
      }
    }
    EXPECT_GT(looked, 20) << "zoom " << zoom;
    EXPECT_EQ(unclear, 0) << "of " << looked << " marks at zoom " << zoom;
    EXPECT_EQ(solid, 0) << "of " << looked << " marks at zoom " << zoom;
  }
}

// Each shipped colour on a cell with the grey its picture gives it, drawn
// unpainted (the first number's cell highlighted) and then painted, at the
// whole view and closer in: in a picture of few cells, whose cells are
// large enough for the lines between them, and in one whose cells are a
// few pixels, drawn without lines.
TEST_F(ErrorMarkTest, OnEveryShippedColourAPaintedCellNeverLooksAsItDidUnpainted) {
  std::vector<Shipped> colours = ShippedColours();
  ASSERT_GT(colours.size(), 100u);
  // One cell stays unpainted, so the picture is never finished.
  Shipped open{{1, 2, 3, 255}, {1, 2, 3, 255}};
  while (std::any_of(colours.begin(), colours.end(), [&](const Shipped& s) { return s.colour == open.colour; }))
    ++open.colour.b;
  colours.push_back(open);
  canvas_->SetActive(false);  // the board alone
  for (const int picture : {0, 120}) {
    OpenAll(colours, picture);
    ASSERT_EQ(side_->tabs.size(), colours.size());
    const std::vector<float> zooms{0.f, 0.5f, 1.f};
    std::vector<Texture> unpainted;
    for (const float zoom : zooms) {
      slider_->SetValue(zoom);
      Wait(0.5);
      unpainted.push_back(Render());
    }
    slider_->SetValue(0);
    Wait(0.5);
    for (Tab* tab : side_->tabs) {
      if (tab->nmb == static_cast<int>(colours.size())) continue;
      Select(tab->nmb);
      tab->Draw();
      ASSERT_TRUE(tab->drawedIs);
    }
    for (size_t z = 0; z < zooms.size(); ++z) {
      slider_->SetValue(zooms[z]);
      Wait(2);  // the touch effects gone
      const Texture painted = Render();
      const std::string at = "picture " + std::to_string(side_->scaleSize) + ", zoom " + std::to_string(zooms[z]);
      int looked = 0, alike = 0;
      for (const Tab* tab : side_->tabs) {
        if (!tab->drawedIs) continue;
        const float changed = ShareChanged(unpainted[z], painted, tab, 0.1f);
        if (changed < 0) continue;  // off screen
        ++looked;
        if (changed < 0.6f && ++alike <= 10)
          ADD_FAILURE() << at << ": a cell of " << int(tab->colour32().r) << "," << int(tab->colour32().g) << ","
                        << int(tab->colour32().b) << " changed in " << changed << " of its pixels when painted";
      }
      if (z == 0)
        EXPECT_EQ(looked, static_cast<int>(colours.size()) - 1) << "the whole picture in view, " << at;
      else
        EXPECT_GT(looked, 3) << at;
      EXPECT_EQ(alike, 0) << "of " << looked << " cells, " << at;
    }
    controller_->OnMainBackClick();
    scene_.Ready();
    Frame();
  }
}

}  // namespace
}  // namespace board_test
