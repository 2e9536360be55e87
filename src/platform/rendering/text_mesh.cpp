/*
 * Draws text as glyph quads around the object's position. Draw turns the world size into screen
 * pixels, rounds that to a bucket, fetches a layout for the bucket and scales its quads by the
 * small remaining difference. The layout cache, the index list and the vertex buffer are statics
 * shared by all labels without a lock, so labels must be drawn from one thread.
 */
#include "platform/rendering/text_mesh.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/rendering/camera.h"
#include "platform/rendering/draw_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/font.h"

namespace engine {
namespace {

struct LayoutKey {
  std::string text;
  int pixelSize;
  bool bold;
  bool operator==(const LayoutKey&) const = default;
};

struct LayoutKeyHash {
  size_t operator()(const LayoutKey& k) const {
    return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.pixelSize) * 2654435761u) ^ (k.bold ? 0x9e37 : 0);
  }
};

// Labels keep their own reference, so the cache may be emptied whenever it
// grows too large (old zoom levels) without breaking anything drawn.
constexpr size_t kMaxCachedLayouts = 8192;

std::shared_ptr<const TextLayout> SharedLayout(const std::string& text, int pixelSize, bool bold) {
  static std::unordered_map<LayoutKey, std::shared_ptr<const TextLayout>, LayoutKeyHash> cache;
  Font* font = Font::Default(bold);
  if (!font) return nullptr;
  LayoutKey key{text, pixelSize, bold};
  auto it = cache.find(key);
  // A layout from another atlas generation is not reused; it is laid out again and replaced under
  // the same key.
  if (it != cache.end() && it->second->atlasGeneration == font->AtlasGeneration(pixelSize)) return it->second;
  if (cache.size() >= kMaxCachedLayouts) cache.clear();
  TextLayoutSettings settings;
  settings.pixelSize = pixelSize;
  settings.alignment = TextAnchor::MiddleCenter;
  auto layout = std::make_shared<const TextLayout>(font->Layout(text, settings));
  cache[std::move(key)] = layout;
  return layout;
}

const std::vector<int>& QuadIndices(size_t quads) {
  static std::vector<int> indices;
  // The list only grows, as the indices of a quad do not depend on how many follow: quad 1 is
  // always 4, 5, 6, 4, 6, 7.
  for (size_t q = indices.size() / 6; q < quads; ++q) {
    const int v = static_cast<int>(q * 4);
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  return indices;
}

}  // namespace

void TextMesh::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Makes the next Draw fetch a layout for the new text; until then WorldBounds falls back to its
  // guess.
  layout_.reset();
}

int TextMesh::BucketFor(int pixelSize) {
  constexpr int kExactUpTo = 32;
  constexpr double kStep = 1.1;  // above that, sizes 10% apart share a layout
  if (pixelSize <= kExactUpTo) return pixelSize;
  // For 40 pixels, log(1.25) / log(1.1) is about 2.34, rounded to 2 steps, and 32 * 1.21 gives a
  // bucket of 39.
  const double steps = std::round(std::log(pixelSize / static_cast<double>(kExactUpTo)) / std::log(kStep));
  return std::min(Font::kMaxPixelSize, static_cast<int>(std::lround(kExactUpTo * std::pow(kStep, steps))));
}

float TextMesh::worldSize() const { return size * std::abs(transform().lossyScale().y); }

Rect TextMesh::WorldBounds() const {
  const Vec2 c = transform().position().xy();
  const float s = worldSize();
  // Before the first layout, a generous guess from the byte count.
  Vec2 extent{s * 0.7f * static_cast<float>(text_.size()), s * 1.2f};
  // Converts layout pixels to world units: a label 0.5 units high laid out at 20 pixels has 0.025
  // units per pixel, so 60 pixels become 1.5 units.
  if (layout_ && layoutPixelSize_ > 0) extent = layout_->size * (s / layoutPixelSize_);
  return {c.x - extent.x / 2, c.y - extent.y / 2, extent.x, extent.y};
}

void TextMesh::Draw(DrawContext& context, const Camera& camera) {
  if (text_.empty()) return;
  // The orthographic size is half the view's height in world units: 960 pixels at size 5 make 96
  // pixels per unit.
  const float pixelsPerUnit = camera.pixelRect().height / (2 * camera.orthographicSize);
  const float pixels = worldSize() * pixelsPerUnit;
  if (pixels < kMinPixelSize) return;
  const int bucket = BucketFor(static_cast<int>(std::lround(pixels)));
  Font* font = Font::Default(bold);
  if (!font) return;
  if (!layout_ || layoutPixelSize_ != bucket || layout_->atlasGeneration != font->AtlasGeneration(bucket)) {
    layout_ = SharedLayout(text_, bucket, bold);
    layoutPixelSize_ = bucket;
  }
  if (!layout_ || layout_->quads.empty()) return;

  const float k = pixels / bucket;
  Vec2 centre = camera.WorldToScreenPoint(transform().position().xy());
  // Within one percent of the layout's own size the centre snaps to whole pixels, which keeps
  // glyphs crisp; at other scales it moves freely.
  if (std::abs(k - 1) < 0.01f) centre = {std::round(centre.x), std::round(centre.y)};
  static std::vector<DrawVertex> vertices;
  vertices.clear();
  for (const GlyphQuad& q : layout_->quads) {
    const Rect& p = q.position;
    const float x0 = centre.x + p.x * k, y0 = centre.y + p.y * k;
    const float x1 = centre.x + p.xMax() * k, y1 = centre.y + p.yMax() * k;
    vertices.push_back({{x0, y0}, color, {q.uv.x, q.uv.yMax()}});
    vertices.push_back({{x0, y1}, color, {q.uv.x, q.uv.y}});
    vertices.push_back({{x1, y1}, color, {q.uv.xMax(), q.uv.y}});
    vertices.push_back({{x1, y0}, color, {q.uv.xMax(), q.uv.yMax()}});
  }
  const auto& indices = QuadIndices(layout_->quads.size());
  // The shared index list may be longer than this label needs, so the span stops at its own quads.
  context.DrawTriangles(layout_->atlas, vertices, std::span<const int>(indices.data(), layout_->quads.size() * 6));
}

}  // namespace engine
