/*
 * Turns the numbers in view into batches of textured glyph quads, anew on each Draw. Collect
 * gathers the centres and numbers into placed_, Fit gives each entry a layout and a scale, and
 * Draw then writes the quads out atlas by atlas. The layouts are cached between draws, while
 * placed_ and the vertex buffers are refilled each time. Draw does nothing until Configure has
 * supplied the cells, nor after Clear.
 */
#include "board/number_labels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/cell_index.h"
#include "board/tab.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/text_mesh.h"
#include "platform/scene/game_object.h"

using engine::Vec2;

void NumberLabels::Clear() {
  tabs_ = nullptr;
  cellAt_ = nullptr;
  side_ = 0;
}

engine::Rect NumberLabels::WorldBounds() const {
  const Vec2 origin = transform().position().xy();
  // The object's position is the board's lower corner, and the x scale serves both sides, so the
  // board has to be scaled evenly.
  const float extent = side_ * Tab::scale * transform().lossyScale().x;
  return {origin.x, origin.y, extent, extent};
}

const engine::TextLayout& NumberLabels::LayoutOf(engine::Font& font, std::vector<Laid>& cache, int number,
                                                 int pixelSize) {
  Laid& laid = cache[number];
  // A layout's quads point into the atlas as it was when they were made, so a new generation makes
  // them stale even at the same size.
  if (!laid.layout || laid.pixelSize != pixelSize || laid.layout->atlasGeneration != font.AtlasGeneration(pixelSize)) {
    engine::TextLayoutSettings settings;
    settings.pixelSize = pixelSize;
    settings.alignment = engine::TextAnchor::MiddleCenter;
    laid.layout = font.Layout(std::to_string(number), settings);
    laid.pixelSize = pixelSize;
  }
  return *laid.layout;
}

bool NumberLabels::Collect(const engine::Camera& camera) {
  placed_.clear();
  const engine::Rect view = camera.visibleWorldRect();
  const Vec2 low = transform().InverseTransformPoint({view.x, view.y});
  const Vec2 high = transform().InverseTransformPoint({view.xMax(), view.yMax()});
  // Cells partly in view count too: edges at -2.3 and 7.6 cells give columns 0 to 7. With the
  // board wholly out of view the upper bound falls below the lower one and the loops do not run.
  const int x0 = std::max(0, static_cast<int>(std::floor(low.x / Tab::scale)));
  const int y0 = std::max(0, static_cast<int>(std::floor(low.y / Tab::scale)));
  const int x1 = std::min(side_ - 1, static_cast<int>(std::floor(high.x / Tab::scale)));
  const int y1 = std::min(side_ - 1, static_cast<int>(std::floor(high.y / Tab::scale)));
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      const int index = cellAt_->At(x, y);
      if (index < 0) continue;
      const Tab* tab = (*tabs_)[index];
      // Read afresh on each draw, so a painted cell loses its number without anyone telling this
      // renderer.
      if (tab->drawedIs || !tab->meshRenderer.enabled) continue;
      const Vec2 centre = transform().TransformPoint({(x + 0.5f) * Tab::scale, (y + 0.5f) * Tab::scale});
      placed_.push_back({camera.WorldToScreenPoint(centre), tab->textId.text});
    }
  }
  return !placed_.empty();
}

void NumberLabels::Fit(engine::Font& font, float pixels, float widest) {
  // Sized once, so the layouts the labels point at stay where they are.
  int largest = 0;
  // Numbers index the caches directly: a largest number of 12 needs 13 entries.
  for (const Placed& label : placed_) largest = std::max(largest, label.number);
  for (std::vector<Laid>* cache : {&layouts_, &fitted_}) {
    if (largest >= static_cast<int>(cache->size())) cache->resize(largest + 1);
  }
  // Glyphs are laid out at a bucket size and the scale makes up the difference: 24 pixels from a
  // bucket of 32 would be drawn at 0.75.
  const int bucket = engine::TextMesh::BucketFor(static_cast<int>(std::lround(pixels)));
  for (Placed& label : placed_) {
    label.layout = &LayoutOf(font, layouts_, label.number, bucket);
    label.pixelSize = bucket;
    label.scale = pixels / bucket;
    const float width = label.layout->size.x * label.scale;
    if (width <= widest) continue;
    // Laid out at its own smaller size, so its glyphs are as sharp as the others.
    const float smaller = pixels * widest / width;
    const int fitted = std::max(1, engine::TextMesh::BucketFor(static_cast<int>(smaller)));
    label.layout = &LayoutOf(font, fitted_, label.number, fitted);
    label.pixelSize = fitted;
    // Widths need not shrink exactly with the pixel size, so the second term holds the label to
    // the widest allowed. The floor of 1 keeps an empty layout from dividing by zero.
    label.scale = std::min(smaller / fitted, widest / std::max(label.layout->size.x, 1.f));
  }
}

void NumberLabels::Draw(engine::DrawContext& context, const engine::Camera& camera) {
  if (!tabs_ || !cellAt_ || side_ == 0) return;
  // orthographicSize is half the view's height: 1000 pixels at size 5 make 100 pixels a unit, so
  // 0.055 units come to 5.5 pixels at scale 1. At size 10 they come to 2.75, and nothing is drawn.
  const float pixelsPerUnit = camera.pixelRect().height / (2 * camera.orthographicSize);
  const float pixels = size * std::abs(transform().lossyScale().y) * pixelsPerUnit;
  if (pixels < kMinPixelSize) return;
  engine::Font* font = engine::Font::Default(bold);
  if (!font || !Collect(camera)) return;

  const float widest = kFitWidth * Tab::scale * std::abs(transform().lossyScale().x) * pixelsPerUnit;
  // Laying out a number the atlas has not seen may grow it and move the
  // glyphs of numbers laid out before, so lay out until nothing moves.
  for (bool moved = true; moved;) {
    Fit(*font, pixels, widest);
    // Generations are kept per pixel size, so each label is checked at the size it ended up with,
    // fitted or not.
    moved = std::any_of(placed_.begin(), placed_.end(), [font](const Placed& label) {
      return label.layout->atlasGeneration != font->AtlasGeneration(label.pixelSize);
    });
  }

  // One batch per atlas: the labels' size, and the smaller sizes of long numbers.
  atlases_.clear();
  for (const Placed& label : placed_) {
    if (label.layout->atlas && std::find(atlases_.begin(), atlases_.end(), label.layout->atlas) == atlases_.end()) {
      atlases_.push_back(label.layout->atlas);
    }
  }
  for (const engine::Texture* atlas : atlases_) {
    vertices_.clear();
    indices_.clear();
    for (const Placed& label : placed_) {
      if (label.layout->atlas != atlas) continue;
      const float k = label.scale;
      for (const engine::GlyphQuad& q : label.layout->quads) {
        const engine::Rect& p = q.position;
        const float xa = label.centre.x + p.x * k, ya = label.centre.y + p.y * k;
        const float xb = label.centre.x + p.xMax() * k, yb = label.centre.y + p.yMax() * k;
        const int v = static_cast<int>(vertices_.size());
        // Corners go round from (xa, ya), and the two triangles share the diagonal v to v + 2. The
        // edge at the lower y takes uv.yMax(), since v runs against y here; swapping them would
        // turn the digits upside down.
        vertices_.push_back({{xa, ya}, color, {q.uv.x, q.uv.yMax()}});
        vertices_.push_back({{xa, yb}, color, {q.uv.x, q.uv.y}});
        vertices_.push_back({{xb, yb}, color, {q.uv.xMax(), q.uv.y}});
        vertices_.push_back({{xb, ya}, color, {q.uv.xMax(), q.uv.yMax()}});
        indices_.insert(indices_.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
      }
    }
    if (!indices_.empty()) context.DrawTriangles(atlas, vertices_, indices_);
  }
}
