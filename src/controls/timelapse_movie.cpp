/*
 * Builds an animated PNG of a picture being painted, from its cells in painting order. Encode
 * picks a pixel size per cell, asks PaintedIn how far each frame has got, and has Frame redraw the
 * whole board at that point.
 */
#include "controls/timelapse_movie.h"

#include <algorithm>
#include <string>

#include "board/tab.h"
#include "board/unpainted_look.h"
#include "platform/images/apng_writer.h"
#include "platform/storage/data_folder.h"
#include "services/saved_state.h"
#include "services/theme.h"

// Spreads the cells evenly from none in the first frame to all in the last: 10 cells over 5 frames
// give 0, 2, 5, 7, 10. The product is 64-bit so that large boards cannot overflow it.
int TimelapseMovie::PaintedIn(int frame, int frames, int cells) {
  if (frames <= 1) return cells;
  return static_cast<int>(static_cast<int64_t>(cells) * frame / (frames - 1));
}

engine::Texture TimelapseMovie::Frame(const std::vector<Tab*>& order, int painted, int side, int pixelsPerCell) {
  const int k = std::max(1, pixelsPerCell);
  engine::Texture image(side * k, side * k);
  // Where the picture has no cell the film shows the game's background, not
  // a clear pixel that many viewers show black.
  image.Fill(engine::Color32::From(tessera::theme::kBackground));
  for (int i = 0; i < static_cast<int>(order.size()); ++i) {
    const Tab& tab = *order[i];
    const engine::Color32 look = i < painted ? tab.colour32() : UnpaintedLook::Of(tab, 0);
    for (int dy = 0; dy < k; ++dy) {
      for (int dx = 0; dx < k; ++dx) image.SetPixel32(tab.x * k + dx, tab.y * k + dy, look);
    }
  }
  return image;
}

std::vector<uint8_t> TimelapseMovie::Encode(const std::vector<Tab*>& order, int side) {
  if (order.empty() || side <= 0) return {};
  // A board wider than the target divides to 0, so one pixel per cell is the floor.
  const int k = std::max(1, kTargetPixels / side);
  engine::ApngWriter writer;
  const int cells = static_cast<int>(order.size());
  for (int f = 0; f < kFrames; ++f) {
    const int delay = f + 1 == kFrames ? kLastFrameMs : kFrameMs;
    // One failed frame drops the whole film, and the caller gets an empty result.
    if (!writer.AddFrame(Frame(order, PaintedIn(f, kFrames, cells), side, k), delay)) return {};
  }
  return writer.Finish();
}

std::filesystem::path TimelapseMovie::PathFor(std::string_view picture) {
  // The share image's own folder: sharing and the timelapse end up together.
  const std::filesystem::path shared = engine::DataFolder::PathFor(saved_state::kShareFileName);
  return shared.parent_path() / "timelapses" / (std::string(picture) + saved_state::kImageExtension);
}
