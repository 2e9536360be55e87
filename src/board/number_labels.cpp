#include "board/number_labels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/tab.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/text_mesh.h"

using engine::Vec2;

void NumberLabels::Clear() {
  tabs_ = nullptr;
  cellAt_ = nullptr;
  side_ = 0;
}

engine::Rect NumberLabels::WorldBounds() const {
  const Vec2 origin = transform().position().xy();
  const float extent = side_ * Tab::scale * transform().lossyScale().x;
  return {origin.x, origin.y, extent, extent};
}

const engine::TextLayout& NumberLabels::LayoutOf(engine::Font& font, int number) {
  if (number >= static_cast<int>(layouts_.size())) layouts_.resize(number + 1);
  std::optional<engine::TextLayout>& layout = layouts_[number];
  if (!layout || layout->atlasGeneration != font.AtlasGeneration(layoutPixelSize_)) {
    engine::TextLayoutSettings settings;
    settings.pixelSize = layoutPixelSize_;
    settings.alignment = engine::TextAnchor::MiddleCenter;
    layout = font.Layout(std::to_string(number), settings);
  }
  return *layout;
}

bool NumberLabels::Collect(const engine::Camera& camera) {
  placed_.clear();
  const engine::Rect view = camera.visibleWorldRect();
  const Vec2 low = transform().InverseTransformPoint({view.x, view.y});
  const Vec2 high = transform().InverseTransformPoint({view.xMax(), view.yMax()});
  const int x0 = std::max(0, static_cast<int>(std::floor(low.x / Tab::scale)));
  const int y0 = std::max(0, static_cast<int>(std::floor(low.y / Tab::scale)));
  const int x1 = std::min(side_ - 1, static_cast<int>(std::floor(high.x / Tab::scale)));
  const int y1 = std::min(side_ - 1, static_cast<int>(std::floor(high.y / Tab::scale)));
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      const int index = (*cellAt_)[static_cast<size_t>(x) * side_ + y];
      if (index < 0) continue;
      const Tab* tab = (*tabs_)[index];
      if (tab->drawedIs || !tab->meshRenderer.enabled) continue;
      const Vec2 centre = transform().TransformPoint({(x + 0.5f) * Tab::scale, (y + 0.5f) * Tab::scale});
      placed_.push_back({camera.WorldToScreenPoint(centre), tab->textId.text});
    }
  }
  return !placed_.empty();
}

void NumberLabels::Draw(engine::DrawContext& context, const engine::Camera& camera) {
  if (!tabs_ || !cellAt_ || side_ == 0) return;
  const float pixelsPerUnit = camera.pixelRect().height / (2 * camera.orthographicSize);
  const float pixels = size * std::abs(transform().lossyScale().y) * pixelsPerUnit;
  if (pixels < kMinPixelSize) return;
  engine::Font* font = engine::Font::Default(bold);
  if (!font || !Collect(camera)) return;

  const int bucket = engine::TextMesh::BucketFor(static_cast<int>(std::lround(pixels)));
  if (bucket != layoutPixelSize_) {
    layouts_.clear();
    layoutPixelSize_ = bucket;
  }
  // Laying out a number the atlas has not seen may grow it and move the
  // glyphs of numbers laid out before, so lay out until nothing moves.
  uint64_t generation;
  do {
    generation = font->AtlasGeneration(bucket);
    for (const Placed& label : placed_) LayoutOf(*font, label.number);
  } while (generation != font->AtlasGeneration(bucket));

  const float k = pixels / bucket;
  vertices_.clear();
  indices_.clear();
  const engine::Texture* atlas = nullptr;
  for (const Placed& label : placed_) {
    const engine::TextLayout& layout = *layouts_[label.number];
    atlas = layout.atlas;
    for (const engine::GlyphQuad& q : layout.quads) {
      const engine::Rect& p = q.position;
      const float xa = label.centre.x + p.x * k, ya = label.centre.y + p.y * k;
      const float xb = label.centre.x + p.xMax() * k, yb = label.centre.y + p.yMax() * k;
      const int v = static_cast<int>(vertices_.size());
      vertices_.push_back({{xa, ya}, color, {q.uv.x, q.uv.yMax()}});
      vertices_.push_back({{xa, yb}, color, {q.uv.x, q.uv.y}});
      vertices_.push_back({{xb, yb}, color, {q.uv.xMax(), q.uv.y}});
      vertices_.push_back({{xb, ya}, color, {q.uv.xMax(), q.uv.yMax()}});
      indices_.insert(indices_.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
  }
  if (atlas && !indices_.empty()) context.DrawTriangles(atlas, vertices_, indices_);
}
