/*
 * Tests the two images from presence to shape to matching size and reports only the first failure,
 * so the size checks never touch a null texture.
 */
#include "library/picture_pair.h"

#include "platform/texture.h"

namespace {

std::string SizeOf(const engine::Texture& image) {
  return std::to_string(image.width()) + "x" + std::to_string(image.height());
}

}  // namespace

bool PicturePair::IsPlayable(const engine::Texture* color, const engine::Texture* gray, std::string& reason) {
  if (!color || color->empty()) {
    reason = "the colour image is missing";
  } else if (!gray || gray->empty()) {
    reason = "the grey image is missing";
  } else if (color->width() != color->height()) {
    reason = "the colour image is not square (" + SizeOf(*color) + ")";
  } else if (gray->width() != color->width() || gray->height() != color->height()) {
    // The colour image is known to be square here, so equal sizes make the grey one square too.
    reason = "the images differ in size (" + SizeOf(*color) + " and " + SizeOf(*gray) + ")";
  } else {
    // On success reason keeps whatever the caller had in it.
    return true;
  }
  return false;
}
