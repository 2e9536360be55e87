#pragma once
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/images/texture.h"

// What the screens share: the colour selection and the picture handed to the
// board. Plain static fields; everything runs on the main thread.
struct StateOfGame {
  static inline bool continDraw = false;  // a drag is painting
  static inline int selectId = 1;         // selected colour number, from 1
  static inline engine::Color selectCol{0, 0, 0, 0};
  // The picture the board opens next: the writer sets all three together.
  static inline std::shared_ptr<engine::Texture> coloredSprite;
  static inline std::shared_ptr<engine::Texture> noColoredSprite;
  static inline std::string libObjName;

  // Back to the state of a fresh start (tests, a new game session).
  static void Reset() {
    continDraw = false;
    selectId = 1;
    selectCol = {0, 0, 0, 0};
    coloredSprite.reset();
    noColoredSprite.reset();
    libObjName.clear();
  }
};
