/*
 * Shrinks a picture's palette in place by handing rare colours, then near-identical ones, to
 * another colour of the same picture, judged by CIEDE2000 distance. Fold counts the cells of each
 * distinct colour, works out every pair's distance once, and merges one colour at a time. Merges
 * touch only the owner table and the counts; the pixels are rewritten in one last pass. Background
 * pixels are neither counted nor changed, and no new colour is ever mixed.
 */
#include "creator/colour_folding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "creator/color_merge.h"

using engine::Color32;

namespace {

struct Lab {
  double l, a, b;
};

// Undoes the sRGB curve: 0 gives 0 and 255 gives 1, with a straight piece near black.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab ToLab(Color32 c) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  // Each row is divided by its own sum, so white comes out as 1, 1, 1, which is lightness 100 with
  // no tint.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  constexpr double kEdge = 6.0 / 29;
  // The two branches meet at the edge, where both give 6/29.
  auto f = [](double t) { return t > kEdge * kEdge * kEdge ? std::cbrt(t) : t / (3 * kEdge * kEdge) + 4.0 / 29; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Sharma, Wu and Dalal (2005), kL = kC = kH = 1.
double Ciede2000(const Lab& p, const Lab& q) {
  const double cMean = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
  const double c7 = std::pow(cMean, 7);
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
  const double a1 = p.a * (1 + g), a2 = q.a * (1 + g);
  const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
  // A grey has no hue, so it gets 0; other hues are brought into 0 to 360.
  const double h1 = c1 == 0 ? 0 : std::fmod(Degrees(std::atan2(p.b, a1)) + 360, 360);
  const double h2 = c2 == 0 ? 0 : std::fmod(Degrees(std::atan2(q.b, a2)) + 360, 360);
  const double dl = q.l - p.l, dc = c2 - c1;
  double dh = 0;
  if (c1 * c2 != 0) {
    // Takes the short way round the circle: from hue 350 to 10 is -340, which becomes 20.
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dhBig = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
  const double lMean = (p.l + q.l) / 2, cpMean = (c1 + c2) / 2;
  double hMean = h1 + h2;
  if (c1 * c2 != 0) {
    // The mean also goes the short way: 350 and 10 give 0, not 180. When either colour is grey,
    // the plain sum above is simply the other one's hue.
    if (std::abs(h1 - h2) <= 180)
      hMean = (h1 + h2) / 2;
    else
      hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cp7 = std::pow(cpMean, 7);
  const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
  // Matters mostly for blues: dTheta peaks at a mean hue of 275 and fades quickly on both sides.
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;
  return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dhBig / sh, 2) +
                   rt * (dc / sc) * (dhBig / sh));
}

// Alpha is part of the key, so equal colours with different alpha are counted apart, though their
// distance is 0.
uint32_t Packed(Color32 c) {
  return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

}  // namespace

double ColourFolding::DeltaE(Color32 a, Color32 b) { return Ciede2000(ToLab(a), ToLab(b)); }

void ColourFolding::Fold(std::span<Color32> pixels) {
  // The colours by first appearance, with their cells.
  std::vector<Color32> colours;
  std::vector<int> cells;
  std::unordered_map<uint32_t, int> index;
  for (const Color32& p : pixels) {
    if (ColorMerge::IsBackground(p)) continue;
    const auto [at, added] = index.try_emplace(Packed(p), static_cast<int>(colours.size()));
    if (added) {
      colours.push_back(p);
      cells.push_back(0);
    }
    ++cells[at->second];
  }
  const int n = static_cast<int>(colours.size());
  if (n < 2) return;
  // The colours never change, only whose they are: every distance once.
  std::vector<Lab> labs(n);
  for (int i = 0; i < n; ++i) labs[i] = ToLab(colours[i]);
  // A full n by n table, mirrored so that a pair can be read in either order. The cast keeps the
  // product out of int range trouble.
  std::vector<float> distance(static_cast<size_t>(n) * n, 0);
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j)
      distance[static_cast<size_t>(i) * n + j] = distance[static_cast<size_t>(j) * n + i] =
          static_cast<float>(Ciede2000(labs[i], labs[j]));
  }
  auto d = [&](int i, int j) { return distance[static_cast<size_t>(i) * n + j]; };
  std::vector<int> owner(n);  // the colour each colour's cells now have
  for (int i = 0; i < n; ++i) owner[i] = i;
  std::vector<bool> alive(n, true);
  int left = n;
  auto fold = [&](int from, int into) {
    // Relabels everything `from` had gathered, so owners never form chains: after A into B and B
    // into C, both A and B point to C.
    for (int& o : owner) {
      if (o == from) o = into;
    }
    cells[into] += cells[from];
    alive[from] = false;
    --left;
  };
  while (left > 1) {
    // The straying colour with the fewest cells (the first on a tie) goes first.
    int stray = -1;
    for (int i = 0; i < n; ++i) {
      if (alive[i] && cells[i] <= kStray && (stray < 0 || cells[i] < cells[stray])) stray = i;
    }
    if (stray >= 0) {
      int nearest = -1;
      for (int j = 0; j < n; ++j) {
        // There is always one to find, since the loop runs only while two or more colours are
        // left.
        if (alive[j] && j != stray && (nearest < 0 || d(stray, j) < d(stray, nearest))) nearest = j;
      }
      fold(stray, nearest);
      // Starts over, because the receiving colour has grown and may no longer count as straying.
      continue;
    }
    int a = -1, b = -1;
    float closest = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
      if (!alive[i]) continue;
      for (int j = i + 1; j < n; ++j) {
        if (alive[j] && d(i, j) < closest) closest = d(i, j), a = i, b = j;
      }
    }
    // Reached only when no straying colour is left, so near pairs are compared with their gathered
    // counts.
    if (closest >= kNear) break;
    // More cells wins; on a tie the colour seen first.
    if (cells[b] > cells[a]) std::swap(a, b);
    fold(b, a);
  }
  for (Color32& p : pixels) {
    if (ColorMerge::IsBackground(p)) continue;
    // The key is read before the pixel is overwritten, so it is still one counted in the first
    // pass. The owner's alpha is copied along with its colour.
    p = colours[owner[index.at(Packed(p))]];
  }
}
