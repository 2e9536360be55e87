/*
 * Draws a picture onto a filled image by nearest-pixel sampling. Compose takes its factor from
 * ScaleFor, centres the result, and looks up the source pixel behind each target pixel, so
 * enlarged cells keep hard edges.
 */
#include "controls/shared_picture.h"

#include <algorithm>
#include <cmath>

using engine::Color32;
using engine::Texture;

float SharedPicture::ScaleFor(int pictureWidth, int pictureHeight, int width, int height) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 0;
  const float fits = std::min(static_cast<float>(width) / pictureWidth, static_cast<float>(height) / pictureHeight);
  // A 50 by 50 picture on 1080 by 1920 fits 21.6 times and is drawn at 21, or 1050 pixels wide
  // with 15 left on each side. A factor below 1 is kept, since flooring would give 0.
  return fits >= 1 ? std::floor(fits) : fits;
}

Texture SharedPicture::Compose(const Texture& picture, int width, int height, Color32 background) {
  Texture image(std::max(1, width), std::max(1, height));
  image.Fill(background);
  const float scale = ScaleFor(picture.width(), picture.height(), image.width(), image.height());
  if (scale <= 0) return image;
  const int drawnW = std::max(1, static_cast<int>(picture.width() * scale));
  const int drawnH = std::max(1, static_cast<int>(picture.height() * scale));
  const int left = (image.width() - drawnW) / 2, bottom = (image.height() - drawnH) / 2;
  for (int y = 0; y < drawnH; ++y) {
    // Rounding in the division could land one past the last row.
    const int sourceY = std::min(picture.height() - 1, static_cast<int>(y / scale));
    for (int x = 0; x < drawnW; ++x) {
      const Color32 cell = picture.GetPixel32(std::min(picture.width() - 1, static_cast<int>(x / scale)), sourceY);
      if (cell.a == 0) continue;  // no cell there: the background shows
      const float a = cell.a / 255.f;
      auto mix = [a](uint8_t over, uint8_t under) {
        return static_cast<uint8_t>(std::lround(over * a + under * (1 - a)));
      };
      image.SetPixel32(left + x, bottom + y,
                       {mix(cell.r, background.r), mix(cell.g, background.g), mix(cell.b, background.b), 255});
    }
  }
  return image;
}
