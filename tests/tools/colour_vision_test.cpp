// Every built-in picture under simulated colour-vision deficiencies: with
// symbols on, any two numbers of a palette differ by their shape or by their
// colour as a protanope, deuteranope or tritanope sees it. The simulation is
// Machado, Oliveira and Fernandes (2009) at full severity, on linear RGB.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "board/picture_pair.h"
#include "picture_checks.h"
#include "rgba_image.h"
#include "services/built_in_pictures.h"
#include "services/number_symbols.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
struct Deficiency {
  const char* name;
  Matrix m;
};
const Deficiency kDeficiencies[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Colours closer than this in CIELAB (ΔE*ab) count as the same to the eye.
constexpr double kSameColour = 10;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

struct Lab {
  double l, a, b;
};

Lab FromLinear(std::array<double, 3> rgb) {
  for (double& c : rgb) c = std::clamp(c, 0.0, 1.0);
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

Lab Seen(engine::Color32 c, const Matrix* m) {
  std::array<double, 3> rgb{Linear(c.r / 255.0), Linear(c.g / 255.0), Linear(c.b / 255.0)};
  if (m) {
    const std::array<double, 3> in = rgb;
    for (int i = 0; i < 3; ++i) rgb[i] = (*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2];
  }
  return FromLinear(rgb);
}

double Distance(Lab p, Lab q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// The palette as the board numbers it: cells' colours by first appearance.
std::vector<engine::Color32> Palette(const RgbaImage& image) {
  std::vector<engine::Color32> colours;
  for (const engine::Color32& c : image.pixels) {
    if (!PicturePair::MakesCell(c)) continue;
    const auto same = [&](const engine::Color32& k) { return k.r == c.r && k.g == c.g && k.b == c.b && k.a == c.a; };
    if (std::find_if(colours.begin(), colours.end(), same) == colours.end()) colours.push_back(c);
  }
  return colours;
}

TEST(ColourVision, WithSymbolsEveryPairOfEveryBuiltInPaletteDiffersByShapeOrSimulatedColour) {
  int pictures = 0, pairs = 0;
  int confusable[3] = {};  // pairs told apart only by their shapes, per deficiency
  for (const auto& picture : tessera::BuiltInPictures::Load(AssetsUnderTest())) {
    const auto image = RgbaImage::FromFile(picture.colorPath);
    ASSERT_TRUE(image) << picture.name;
    const std::vector<engine::Color32> palette = Palette(*image);
    ++pictures;
    for (size_t i = 0; i < palette.size(); ++i) {
      for (size_t j = i + 1; j < palette.size(); ++j) {
        ++pairs;
        const bool shapesDiffer =
            NumberSymbols::For(static_cast<int>(i) + 1) != NumberSymbols::For(static_cast<int>(j) + 1);
        for (int d = 0; d < 3; ++d) {
          const double seen = Distance(Seen(palette[i], &kDeficiencies[d].m), Seen(palette[j], &kDeficiencies[d].m));
          if (seen >= kSameColour) continue;
          ++confusable[d];
          EXPECT_TRUE(shapesDiffer) << picture.name << ": numbers " << i + 1 << " and " << j + 1 << " look alike with "
                                    << kDeficiencies[d].name;
        }
      }
    }
  }
  EXPECT_EQ(pictures, 264);
  // The simulation must find the pairs the symbols are for, or it simulates nothing.
  for (int d = 0; d < 3; ++d) {
    EXPECT_GT(confusable[d], 0) << kDeficiencies[d].name;
    std::printf("%s: %d of %d pairs are told apart by their shapes only\n", kDeficiencies[d].name, confusable[d],
                pairs);
  }
}

TEST(ColourVision, TheSimulationKeepsGreysAndFoldsRedAndGreenForRedGreenDeficiencies) {
  const engine::Color32 red{200, 40, 40, 255}, green{60, 140, 30, 255}, grey{128, 128, 128, 255};
  for (const Deficiency& d : kDeficiencies) EXPECT_LT(Distance(Seen(grey, &d.m), Seen(grey, nullptr)), 1) << d.name;
  EXPECT_GT(Distance(Seen(red, nullptr), Seen(green, nullptr)), 60);
  EXPECT_LT(Distance(Seen(red, &kDeficiencies[1].m), Seen(green, &kDeficiencies[1].m)), 25);
}

}  // namespace
