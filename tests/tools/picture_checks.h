#pragma once
#include <filesystem>
#include <string>

#include "rgba_image.h"

// What the board needs of a picture pair, as one verdict per pair: empty when
// the pair is fine, else what is wrong. Square, equal sizes, alpha 0 or 255
// only, at least one cell (a pixel neither transparent nor opaque white), at
// most kMaxColors colours, and a grey image that is the colour image's luma
// with the same alpha.
inline constexpr int kMaxColors = 20;
std::string PairProblems(const RgbaImage& color, const RgbaImage& gray);
int CountColors(const RgbaImage& image);

// The assets folder the checks read: the repository's, or the freshly made one
// that TESSERA_ASSETS_UNDER_TEST names (the asset tools' test sets it when the
// installed tools are not the recorded ones and the bytes cannot be compared).
std::filesystem::path AssetsUnderTest();
