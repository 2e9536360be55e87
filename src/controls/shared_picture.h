#pragma once
#include "platform/images/texture.h"

// The image a player shares: the finished picture alone on the game's
// background, the size of the screen, centred and as large as it fits.
// Pixel art stays crisp: a picture smaller than the screen grows by a whole
// number of pixels per cell; only one larger than the screen shrinks.
class SharedPicture {
 public:
  static engine::Texture Compose(const engine::Texture& picture, int width, int height, engine::Color32 background);
  // Screen pixels per picture pixel: whole when the picture fits.
  static float ScaleFor(int pictureWidth, int pictureHeight, int width, int height);
};
