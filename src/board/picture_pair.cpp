/*
 * Decides whether a colour image and a grey image can become a board, and words the reason when
 * they cannot.
 */
#include "board/picture_pair.h"

#include "platform/core/bounds.h"
#include "platform/images/texture.h"

namespace {

std::string SizeOf(const engine::Texture& image) {
  return std::to_string(image.width()) + "x" + std::to_string(image.height());
}

// Stops at the first pixel that makes a cell, so the whole image is read just when nothing before
// its last pixel qualifies.
bool HasCell(const engine::Texture& image) {
  const uint8_t* rgba = image.TopDownRgba();
  const size_t pixels = static_cast<size_t>(image.width()) * image.height();
  for (size_t p = 0; p < pixels; ++p, rgba += 4) {
    if (PicturePair::MakesCell({rgba[0], rgba[1], rgba[2], rgba[3]})) return true;
  }
  return false;
}

}  // namespace

// The order of the tests matters: missing images are ruled out before their sizes are read, and
// the pixel scan comes last because it is the costly one. The reason is written on failure alone;
// on success the caller's string keeps what it held.
bool PicturePair::IsPlayable(const engine::Texture* color, const engine::Texture* gray, std::string& reason) {
  if (!color || color->empty()) {
    reason = "the colour image is missing";
  } else if (!gray || gray->empty()) {
    reason = "the grey image is missing";
  } else if (color->width() != color->height()) {
    reason = "the colour image is not square (" + SizeOf(*color) + ")";
  } else if (gray->width() != color->width() || gray->height() != color->height()) {
    reason = "the images differ in size (" + SizeOf(*color) + " and " + SizeOf(*gray) + ")";
  } else if (color->width() > engine::bounds::kBoardSide) {
    // Larger than any picture the game makes or ships: seconds and hundreds of megabytes of cells.
    reason = "the images are " + std::to_string(color->width()) + " a side, over the board's " +
             std::to_string(engine::bounds::kBoardSide);
  } else if (!HasCell(*color)) {
    reason = "the colour image has no coloured pixel (only transparent or white ones)";
  } else {
    return true;
  }
  return false;
}
