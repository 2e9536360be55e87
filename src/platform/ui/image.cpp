/*
 * Turns a sprite or plain colour into the triangles of a canvas graphic. The setters record mesh
 * inputs and mark the mesh dirty, and BuildMesh then picks one of four shapes: a plain quad, a
 * nine-slice grid, a cropped bar or a radial fan. They all take their texture coordinates from
 * SpriteUv, which measures v from the top while positions run upwards, so each builder flips one
 * against the other.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/images/texture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// The point at fraction (fx, fy) of `r`, mapped into the uv rect.
Vec2 UvAt(const Rect& uv, float fx, float fy) { return {uv.x + uv.width * fx, uv.y + uv.height * (1 - fy)}; }

}  // namespace

void Image::SetType(Type type) { Change(type_, type); }
void Image::SetFillMethod(FillMethod method) { Change(fillMethod_, method); }
void Image::SetFillOrigin(FillOrigin origin) { Change(fillOrigin_, origin); }
void Image::SetFillClockwise(bool clockwise) { Change(fillClockwise_, clockwise); }
void Image::SetPreserveAspect(bool preserve) { Change(preserveAspect_, preserve); }
void Image::SetFillCenter(bool fill) { Change(fillCenter_, fill); }
void Image::SetBorderScale(float scale) { Change(borderScale_, scale); }
// Clamping comes before the comparison, so setting 1.5 on an already full image causes no rebuild.
void Image::SetFillAmount(float amount) { Change(fillAmount_, mathf::Clamp01(amount)); }
void Image::SetFillTrack(Color color) { Change(fillTrack_, color); }

void Image::SetSprite(Sprite sprite) {
  // Sprites are not compared, so each call marks the mesh dirty, even with the same sprite.
  sprite_ = std::move(sprite);
  SetDirty();
}

const Texture* Image::texture() const { return sprite_.texture.get(); }

void Image::SetNativeSize() {
  if (!hasSprite() || !rectTransform()) return;
  const Rect uv = SpriteUv();
  // A sprite 200 pixels wide at 50 pixels per unit becomes 400 units wide. The lower bound keeps a
  // zero pixelsPerUnit from dividing by zero.
  const float units = kReferencePixelsPerUnit / std::max(sprite_.pixelsPerUnit, 1e-3f);
  rectTransform()->sizeDelta = {uv.width * sprite_.texture->width() * units,
                                uv.height * sprite_.texture->height() * units};
}

Rect Image::SpriteUv() const {
  if (!hasSprite() || sprite_.texture->empty()) return {0, 0, 1, 1};
  const float w = static_cast<float>(sprite_.texture->width()), h = static_cast<float>(sprite_.texture->height());
  // A pixelRect without a positive width and height stands for the whole texture.
  const Rect px = sprite_.pixelRect.width > 0 && sprite_.pixelRect.height > 0 ? sprite_.pixelRect : Rect{0, 0, w, h};
  // pixelRect counts y from the bottom, so its upper edge gives the first v: in a texture 100
  // high, y 20 and height 30 give v 0.5 and height 0.3.
  return {px.x / w, 1 - px.yMax() / h, px.width / w, px.height / h};
}

Rect Image::AspectFitted(const Rect& rect) const {
  if (!preserveAspect_ || !hasSprite() || sprite_.texture->empty()) return rect;
  const Rect uv = SpriteUv();
  const float spriteAspect =
      (uv.width * sprite_.texture->width()) / std::max(uv.height * sprite_.texture->height(), 1e-6f);
  if (rect.height <= 0 || spriteAspect <= 0) return rect;
  // Shrinks the side that is too long and centres the result: a square sprite in a 200 by 100 rect
  // becomes 100 by 100, moved 50 to the right.
  if (rect.width / rect.height > spriteAspect) {
    const float w = rect.height * spriteAspect;
    return {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
  }
  const float h = rect.width / spriteAspect;
  return {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
}

void Image::BuildMesh(UiMesh& mesh, const Rect& rect, float) {
  // Slicing uses the full rect and ignores preserveAspect. A Sliced image whose sprite is missing
  // or not sliced falls through to the plain quad.
  if (type_ == Type::Sliced && hasSprite() && sprite_.sliced()) return BuildSliced(mesh, rect);
  const Rect r = AspectFitted(rect);
  if (type_ == Type::Filled) {
    // The track goes in before the fill so that the fill lies over it, and before the zero check
    // so that an empty bar still shows its track. It takes the tint but not the image's own
    // colour.
    if (fillTrack_.a > 0) mesh.AddQuad(r, SpriteUv(), fillTrack_ * tint());
    if (fillAmount_ <= 0) return;
    if (fillMethod_ == FillMethod::Radial360) return BuildRadial(mesh, r);
    return BuildBar(mesh, r);
  }
  mesh.AddQuad(r, SpriteUv(), vertexColor());
}

void Image::BuildSliced(UiMesh& mesh, const Rect& rect) const {
  const Rect uv = SpriteUv();
  const float tw = static_cast<float>(sprite_.texture->width()), th = static_cast<float>(sprite_.texture->height());
  const float units = kReferencePixelsPerUnit / std::max(sprite_.pixelsPerUnit, 1e-3f) * borderScale_;
  float left = sprite_.borderLeft * units, right = sprite_.borderRight * units;
  float bottom = sprite_.borderBottom * units, top = sprite_.borderTop * units;
  // A rect smaller than its borders shrinks the corners rather than folding them.
  if (left + right > rect.width && left + right > 0) {
    // With borders of 20 and 40 in a rect 30 wide, k is 0.5 and the corners become 10 and 20,
    // leaving a middle of no width.
    const float k = rect.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    const float k = rect.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
  const float ys[4] = {rect.y, rect.y + bottom, rect.yMax() - top, rect.yMax()};
  // The uv cuts use the unscaled borders, so shrunken or enlarged corners still show the whole
  // border of the sprite.
  const float us[4] = {uv.x, uv.x + sprite_.borderLeft / tw, uv.xMax() - sprite_.borderRight / tw, uv.xMax()};
  // ys runs from bottom to top while v grows downwards, so this list starts at yMax.
  const float vs[4] = {uv.yMax(), uv.yMax() - sprite_.borderBottom / th, uv.y + sprite_.borderTop / th, uv.y};
  const Color c = vertexColor();
  const int first = static_cast<int>(mesh.vertices.size());
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) mesh.AddVertex({xs[col], ys[row]}, {us[col], vs[row]}, c);
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter_) continue;
      // a is the cell's lower-left vertex, a + 4 the one above it and a + 1 the one to its right,
      // as each row holds four vertices.
      const int a = first + row * 4 + col;
      mesh.AddTriangle(a, a + 4, a + 5);
      mesh.AddTriangle(a, a + 5, a + 1);
    }
  }
}

void Image::BuildBar(UiMesh& mesh, const Rect& r) const {
  // The quad and its uv are cropped by the same fraction, so the sprite is uncovered rather than
  // squeezed. A quarter fill from the end of a 200 wide rect starts at x 150, is 50 wide and shows
  // fractions 0.75 to 1.
  const Rect uv = SpriteUv();
  const bool fromEnd = fillOrigin_ == FillOrigin::End;
  Rect part = r;
  float f0 = 0, f1 = 1, g0 = 0, g1 = 1;  // fractions along x (f) and y (g)
  if (fillMethod_ == FillMethod::Horizontal) {
    part.width = r.width * fillAmount_;
    if (fromEnd) part.x = r.xMax() - part.width;
    f0 = fromEnd ? 1 - fillAmount_ : 0;
    f1 = fromEnd ? 1 : fillAmount_;
  } else {
    part.height = r.height * fillAmount_;
    if (fromEnd) part.y = r.yMax() - part.height;
    g0 = fromEnd ? 1 - fillAmount_ : 0;
    g1 = fromEnd ? 1 : fillAmount_;
  }
  const Vec2 topLeft = UvAt(uv, f0, g1), bottomRight = UvAt(uv, f1, g0);
  mesh.AddQuad(part, {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}, vertexColor());
}

// A fan from the centre to points on the edge. The angles are measured in
// the rect squashed to a square, so a share of the sweep is the same share
// of the area whatever the rect's shape. The edge between neighbouring points
// is straight because every corner in the sweep is one of them.
void Image::BuildRadial(UiMesh& mesh, const Rect& r) const {
  if (r.width <= 0 || r.height <= 0) return;
  const Rect uv = SpriteUv();
  const float sweep = fillAmount_ * 360.f;
  const float direction = fillClockwise_ ? -1.f : 1.f;
  auto edgePoint = [&](float travelled) {  // in the unit square centred on 0
    const float a = (90.f + direction * travelled) * mathf::kPi / 180.f;
    const float dx = std::cos(a), dy = std::sin(a);
    // Stretches the direction until its larger component is 0.5, which puts the point on the
    // square's edge. Travelling 45 degrees clockwise from the top gives the corner (0.5, 0.5).
    const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return Vec2{dx * t, dy * t};
  };
  std::vector<float> stops{0.f, sweep};
  for (float corner : {45.f, 135.f, 225.f, 315.f}) {
    // The strict comparison avoids a second point where the sweep ends exactly on a corner. Half a
    // fill sweeps 180 degrees and has stops 0, 45, 135 and 180, which make three triangles.
    if (corner < sweep) stops.push_back(corner);
  }
  std::sort(stops.begin(), stops.end());
  const Color color = vertexColor();
  const auto add = [&](Vec2 unit) {
    mesh.AddVertex({r.x + (unit.x + 0.5f) * r.width, r.y + (unit.y + 0.5f) * r.height},
                   UvAt(uv, unit.x + 0.5f, unit.y + 0.5f), color);
  };
  // The centre goes in first, so stop i has index centre + i + 1 and each stop after the first
  // closes a triangle with the one before it.
  const int centre = static_cast<int>(mesh.vertices.size());
  add({0, 0});
  for (size_t i = 0; i < stops.size(); ++i) {
    add(edgePoint(stops[i]));
    if (i > 0) mesh.AddTriangle(centre, centre + static_cast<int>(i), centre + static_cast<int>(i) + 1);
  }
}

}  // namespace engine
