#include "platform/rendering/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/images/image_codec.h"
#include "platform/loop/time.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/window.h"
#include "platform/rendering/world_renderable.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"

namespace engine {
namespace {

// Adding a half before the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, and 1
// becomes 255. Values outside 0 to 1 are clamped first, so the cast cannot overflow.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Rect ToSdlRect(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

SDL_ScaleMode ScaleModeFor(FilterMode filter) {
  return filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

}  // namespace

// A target that cannot be made does not fail the construction; DrawFrame asks for it again each
// time.
SdlRenderer::SdlRenderer(Window& window) : window_(window) { EnsureTarget(); }

SdlRenderer::~SdlRenderer() { DestroyTarget(); }

// Headless, the target follows the window's size: a resize makes a new
// surface, and with it a new software renderer and new texture uploads.
bool SdlRenderer::EnsureTarget() {
  if (!window_.ok()) return false;
  const int width = window_.pixelWidth(), height = window_.pixelHeight();
  // A window's renderer follows the window's size by itself.
  const bool current =
      window_.headless() ? surface_ && surface_->w == width && surface_->h == height : renderer_ != nullptr;
  if (current) return true;
  if (width == failedWidth_ && height == failedHeight_) return false;
  DestroyTarget();
  // Without batching every draw call is a flush, which costs the software
  // renderer a quarter of a big board's frame.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (window_.headless()) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    renderer_ = SDL_CreateRenderer(window_.sdlWindow(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A machine without a usable GPU still gets a picture.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_.sdlWindow(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error("No renderer for a " + std::to_string(width) + "x" + std::to_string(height) +
               " target: " + SDL_GetError());
    failedWidth_ = width;
    failedHeight_ = height;
    DestroyTarget();
    return false;
  }
  failedWidth_ = failedHeight_ = 0;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  softwareSampling_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  maxTextureWidth_ = info.max_texture_width;  // 0: no bound (the software renderer)
  maxTextureHeight_ = info.max_texture_height;
  if (!window_.headless()) Log::Info(std::string("Drawing with SDL's ") + info.name + " renderer");
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

// Goes from dependent to owner: textures belong to the renderer, and the software renderer draws
// into the surface. The pointers are set to null so that a second call, or a new EnsureTarget,
// starts from nothing.
void SdlRenderer::DestroyTarget() {
  for (auto& [texture, entry] : textures_) {
    if (entry.handle) SDL_DestroyTexture(entry.handle);
  }
  textures_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

bool SdlRenderer::Render() {
  if (!NeedsDrawing()) return false;
  DrawFrame();
  if (renderer_ && !window_.headless()) SDL_RenderPresent(renderer_);
  return true;
}

bool SdlRenderer::NeedsDrawing() { return window_.headless() || FrameChanged(); }

bool SdlRenderer::FrameChanged() {
  if (!EnsureTarget()) return false;
  signature_.Reset();
  signing_ = true;
  DrawFrame();
  signing_ = false;
  const bool exposed = window_.TakeExposed();
  const bool changed = !shown_ || exposed || signature_.value() != shownSignature_;
  // Drawn next, so the target holds it then.
  shownSignature_ = signature_.value();
  shown_ = true;
  return changed;
}

void SdlRenderer::DrawFrame() {
  if (!EnsureTarget()) return;
  stats_ = {};
  SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
  const ClipRect whole{0, 0, outputWidth_, outputHeight_};
  if (signing_) {
    signature_.Add((static_cast<uint64_t>(outputWidth_) << 32) | static_cast<uint32_t>(outputHeight_));
  } else {
    ++framesDrawn_;
    lastDrawnEngineFrame_ = Time::frameCount();
    ResetClip(whole);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }

  std::vector<WorldRenderable*> renderables = WorldRenderable::All();
  std::stable_sort(renderables.begin(), renderables.end(), [](const WorldRenderable* a, const WorldRenderable* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (Camera* camera : Camera::allCameras()) DrawCamera(*camera, renderables);

  for (OverlayPass* pass : OverlayPass::Sorted()) {
    ResetClip(whole);
    pass->DrawOverlay(*this);
  }
  if (signing_) return;
  DropUnusedTextures();
  stats_.cachedTextures = static_cast<int>(textures_.size());
}

void SdlRenderer::DrawCamera(const Camera& camera, const std::vector<WorldRenderable*>& renderables) {
  const ClipRect viewport = ToClipRect(camera.pixelRect());
  ResetClip(viewport);
  if (viewport.empty()) return;
  if (camera.clearBackground && signing_) {
    const Color32 background = Color32::From(camera.backgroundColor);
    signature_.AddBytes(&viewport, sizeof viewport);
    signature_.AddBytes(&background, sizeof background);
  } else if (camera.clearBackground) {
    // The window has nothing behind it, so the background is always opaque.
    const Color32 background = Color32::From(camera.backgroundColor);
    const SDL_Rect area = ToSdlRect(viewport.left, viewport.top, viewport.right, viewport.bottom);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  const Rect view = camera.visibleWorldRect();
  for (WorldRenderable* renderable : renderables) {
    if (!renderable->isActiveAndEnabled() || !camera.Sees(renderable->gameObject()->layer)) continue;
    if (!renderable->WorldBounds().Overlaps(view)) {
      ++stats_.renderablesCulled;
      continue;
    }
    ++stats_.renderablesDrawn;
    renderable->Draw(*this, camera);
    if (clips_.size() > 1) ResetClip(viewport);  // a renderable that forgot a PopClip does not clip the next
  }
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                                std::span<const int> indices) {
  indices = indices.first(indices.size() - indices.size() % 3);
  if (!renderer_ || CurrentClip().empty() || vertices.empty() || indices.empty()) return;
  if (signing_) {
    SignTexture(texture);
    signature_.AddBytes(vertices.data(), vertices.size_bytes());
    signature_.AddBytes(indices.data(), indices.size_bytes());
    return;
  }
  SDL_Texture* handle = nullptr;
  if (texture) {
    handle = TextureFor(*texture);
    if (!handle) return;
    if (vertices.size() == 4 && indices.size() == 6 && CopyLargeQuad(*texture, handle, vertices)) return;
  }
  if (!handle && softwareSampling_ && FillOpaqueRect(vertices, indices)) return;
  bool failed;
  if (handle && softwareSampling_) {
    failed = !ExpandForSoftwareSampling(*texture, vertices, indices) ||
             SDL_RenderGeometry(renderer_, handle, vertexBuffer_.data(), static_cast<int>(vertexBuffer_.size()),
                                nullptr, 0) != 0;
  } else {
    vertexBuffer_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) vertexBuffer_[i] = ToSdlVertex(vertices[i], vertices[i].uv);
    failed = SDL_RenderGeometry(renderer_, handle, vertexBuffer_.data(), static_cast<int>(vertexBuffer_.size()),
                                indices.data(), static_cast<int>(indices.size())) != 0;
  }
  if (failed) {
    if (!geometryFailureLogged_) Log::Error(std::string("Triangles could not be drawn: ") + SDL_GetError());
    geometryFailureLogged_ = true;
    return;
  }
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(indices.size() / 3);
}

void SdlRenderer::DrawTexturedRect(const Texture* texture, const Rect& r, Color tint) {
  if (!renderer_ || !texture || CurrentClip().empty()) return;
  if (r.width <= 0 || r.height <= 0) return DrawContext::DrawTexturedRect(texture, r, tint);  // a mirrored rectangle
  if (signing_) {
    SignTexture(texture);
    signature_.AddBytes(&r, sizeof r);
    signature_.AddBytes(&tint, sizeof tint);
    return;
  }
  SDL_Texture* handle = TextureFor(*texture);
  if (!handle) return;
  SDL_SetTextureColorMod(handle, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(handle, ToByte(tint.a));
  // The source leaves out the software renderer's padding row and column.
  const SDL_Rect source{0, 0, texture->width(), texture->height()};
  const SDL_FRect target{r.x, static_cast<float>(outputHeight_) - r.yMax(), r.width, r.height};
  const bool failed = SDL_RenderCopyF(renderer_, handle, &source, &target) != 0;
  SDL_SetTextureColorMod(handle, 255, 255, 255);
  SDL_SetTextureAlphaMod(handle, 255);
  if (failed) {
    if (!geometryFailureLogged_) Log::Error(std::string("An image could not be drawn: ") + SDL_GetError());
    geometryFailureLogged_ = true;
    return;
  }
  ++stats_.drawCalls;
  stats_.triangles += 2;
}

// Accepts a quad only after every check has passed, and draws nothing before that. A false result
// therefore leaves the picture and the statistics as they were, and DrawTriangles can still draw
// the quad the usual way.
bool SdlRenderer::FillOpaqueRect(std::span<const DrawVertex> vertices, std::span<const int> indices) {
  if (vertices.size() != 4 || indices.size() != 6) return false;
  // Colours are compared as bytes, after conversion, so float colours that differ by less than a
  // visible step still count as one.
  const SDL_Color colour = ToSdlVertex(vertices[0], {}).color;
  if (colour.a != 255) return false;
  float left = vertices[0].position.x, right = left, bottom = vertices[0].position.y, top = bottom;
  for (const DrawVertex& v : vertices) {
    const SDL_Color c = ToSdlVertex(v, {}).color;
    if (c.r != colour.r || c.g != colour.g || c.b != colour.b || c.a != colour.a) return false;
    // Whole coordinates make the casts to int below exact; a fractional edge is left to the
    // general path.
    if (v.position.x != std::floor(v.position.x) || v.position.y != std::floor(v.position.y)) return false;
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    bottom = std::min(bottom, v.position.y);
    top = std::max(top, v.position.y);
  }
  if (!(left < right && bottom < top)) return false;
  // The four corners, once each; the two triangles share one diagonal.
  int corner[4];
  bool seen[4] = {};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = vertices[i].position;
    if ((p.x != left && p.x != right) || (p.y != bottom && p.y != top)) return false;
    // Numbers the corner by its position: 1 is added for right and 2 for top. So 0 is bottom left,
    // 1 bottom right, 2 top left and 3 top right, whatever order the vertices came in.
    corner[i] = (p.x == right ? 1 : 0) + (p.y == top ? 2 : 0);
    if (seen[corner[i]]) return false;
    seen[corner[i]] = true;
  }
  int uses[4] = {};
  for (int k = 0; k < 6; ++k) {
    if (indices[k] < 0 || indices[k] > 3) return false;
    // Compares neighbours within a triangle; the test after the loop compares its first and last
    // index. Together they ensure three different corners per triangle.
    if (k % 3 != 0 && indices[k] == indices[k - 1]) return false;
    ++uses[corner[indices[k]]];
  }
  if (indices[0] == indices[2] || indices[3] == indices[5]) return false;
  // Shared corners are used twice: they must be opposite (0 and 3, or 1 and 2).
  const bool diagonal = (uses[0] == 2 && uses[3] == 2 && uses[1] == 1 && uses[2] == 1) ||
                        (uses[1] == 2 && uses[2] == 2 && uses[0] == 1 && uses[3] == 1);
  if (!diagonal) return false;
  const SDL_Rect area{static_cast<int>(left), outputHeight_ - static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(top - bottom)};
  // Opaque, so blending would give the colour itself.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  const bool filled = SDL_RenderFillRect(renderer_, &area) == 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!filled) return false;
  ++stats_.drawCalls;
  stats_.triangles += 2;
  return true;
}

// The single place where vertices change from bottom-up to top-down y. The texture coordinates
// come as a parameter because the software path replaces them.
SDL_Vertex SdlRenderer::ToSdlVertex(const DrawVertex& v, Vec2 uv) const {
  return {{v.position.x, static_cast<float>(outputHeight_) - v.position.y},
          {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
          {uv.x, uv.y}};
}

// SDL 2.26's software triangle blitter turns texture coordinates into whole
// texels and pulls each triangle's largest ones in by one texel, so a
// texture's last row and column never show and the rest is stretched over
// them. Software textures are therefore uploaded with one repeated extra row
// and column, and each triangle gets its own corners with the largest texel
// coordinates pushed out by one to cancel the pull.
bool SdlRenderer::ExpandForSoftwareSampling(const Texture& texture, std::span<const DrawVertex> vertices,
                                            std::span<const int> indices) {
  const int w = texture.width(), h = texture.height();
  const int vertexCount = static_cast<int>(vertices.size());
  auto texel = [](float coordinate, int size) {
    // The small addition keeps a product that rounding left just short of a whole texel, such as
    // 7.9999, from dropping to 7. The upper limit is size, not size - 1, because a right or top
    // edge lies one past the last texel.
    return std::clamp(static_cast<int>(std::floor(coordinate * size + 1e-3f)), 0, size);
  };
  vertexBuffer_.resize(indices.size());
  for (size_t first = 0; first < indices.size(); first += 3) {
    int x[3], y[3];
    for (int k = 0; k < 3; ++k) {
      const int index = indices[first + k];
      // One bad index gives up the whole call, including triangles already expanded. The text set
      // here reaches the log through SDL_GetError in DrawTriangles.
      if (index < 0 || index >= vertexCount) {
        SDL_SetError("a triangle names vertex %d of %d", index, vertexCount);
        return false;
      }
      x[k] = texel(vertices[index].uv.x, w);
      y[k] = texel(vertices[index].uv.y, h);
    }
    const auto [minX, maxX] = std::minmax({x[0], x[1], x[2]});
    const auto [minY, maxY] = std::minmax({y[0], y[1], y[2]});
    for (int k = 0; k < 3; ++k) {
      // In a 16 texel wide texture, a triangle spanning texels 4 to 8 keeps 4 and pushes 8 to 9,
      // giving 4.25 / 17 and 9.25 / 17; the divisor counts the extra column. A triangle whose
      // corners share one coordinate has no largest side, so nothing is pushed.
      const int pushedX = x[k] + (maxX > minX && x[k] == maxX), pushedY = y[k] + (maxY > minY && y[k] == maxY);
      // A quarter texel in, so SDL's truncation lands on the intended texel.
      const Vec2 uv{std::min(1.f, (pushedX + 0.25f) / (w + 1)), std::min(1.f, (pushedY + 0.25f) / (h + 1))};
      vertexBuffer_[first + k] = ToSdlVertex(vertices[indices[first + k]], uv);
    }
  }
  return true;
}

// SDL 2.26's software triangle blitter multiplies texel coordinates by the
// triangle's area in 32-bit integers: a texture some thousands of texels long
// drawn a few hundred pixels across overflows them and reads far outside the
// texture (a panorama behind the creator's frame). Every renderer would also
// fill what the clip hides for nothing. A textured rectangle reaching well
// past the clip is therefore copied as the part of it that shows, its edges
// moved out to whole texels so what shows is sampled as before. Anything but
// a rectangle with its texture laid straight and upright is drawn as it is.
bool SdlRenderer::CopyLargeQuad(const Texture& texture, SDL_Texture* handle, std::span<const DrawVertex> vertices) {
  constexpr float kReach = 256;  // pixels past the clip before a rectangle is copied instead
  float left = vertices[0].position.x, right = left, bottom = vertices[0].position.y, top = bottom;
  for (const DrawVertex& v : vertices) {
    left = std::min(left, v.position.x), right = std::max(right, v.position.x);
    bottom = std::min(bottom, v.position.y), top = std::max(top, v.position.y);
  }
  const ClipRect clip = CurrentClip();
  const float clipLeft = static_cast<float>(clip.left), clipRight = static_cast<float>(clip.right);
  const float clipBottom = static_cast<float>(outputHeight_ - clip.bottom),
              clipTop = static_cast<float>(outputHeight_ - clip.top);
  if (left >= clipLeft - kReach && right <= clipRight + kReach && bottom >= clipBottom - kReach &&
      top <= clipTop + kReach)
    return false;
  if (!(left < right && bottom < top)) return false;
  // Each corner once, in one colour, u rising with x alone and v (texel rows
  // from the top) falling with y alone.
  float uLeft = 0, uRight = 0, vBottom = 0, vTop = 0;
  int corners = 0;
  for (const DrawVertex& v : vertices) {
    const bool atRight = v.position.x == right, atTop = v.position.y == top;
    if ((!atRight && v.position.x != left) || (!atTop && v.position.y != bottom)) return false;
    if (!(v.color == vertices[0].color)) return false;
    corners |= 1 << ((atRight ? 1 : 0) + (atTop ? 2 : 0));
    (atRight ? uRight : uLeft) = v.uv.x;
    (atTop ? vTop : vBottom) = v.uv.y;
  }
  if (corners != 15 || !(uLeft < uRight && vTop < vBottom)) return false;
  for (const DrawVertex& v : vertices) {
    if (v.uv.x != (v.position.x == right ? uRight : uLeft) || v.uv.y != (v.position.y == top ? vTop : vBottom))
      return false;
  }
  // One axis: the texels [first, last) covering what of [low, high] shows in
  // [clipLow, clipHigh], and where they lie; false when none shows.
  struct Span {
    int first, last;
    float low, high;
  };
  auto visible = [](float low, float high, float clipLow, float clipHigh, float t0, float t1, int size, bool flipped,
                    Span& out) {
    const float from = std::max(low, clipLow), to = std::min(high, clipHigh);
    if (from >= to) return false;
    auto texelAt = [&](float p) {
      const float f = (p - low) / (high - low);
      return (flipped ? t1 - f * (t1 - t0) : t0 + f * (t1 - t0)) * size;
    };
    auto placeOf = [&](float texel) {
      const float f = (texel / size - t0) / (t1 - t0);
      return flipped ? high - f * (high - low) : low + f * (high - low);
    };
    const float a = texelAt(flipped ? to : from), b = texelAt(flipped ? from : to);
    out.first = std::clamp(static_cast<int>(std::floor(a)), 0, size - 1);
    out.last = std::clamp(static_cast<int>(std::ceil(b)), out.first + 1, size);
    const float p0 = placeOf(static_cast<float>(out.first)), p1 = placeOf(static_cast<float>(out.last));
    out.low = std::min(p0, p1), out.high = std::max(p0, p1);
    return true;
  };
  Span x{}, y{};
  const CachedTexture& uploaded = textures_.at(&texture);  // TextureFor made it
  if (!visible(left, right, clipLeft, clipRight, uLeft, uRight, uploaded.uploadedWidth, false, x) ||
      !visible(bottom, top, clipBottom, clipTop, vTop, vBottom, uploaded.uploadedHeight, true, y))
    return true;  // nothing of it shows
  const SDL_Rect source{x.first, y.first, x.last - x.first, y.last - y.first};
  const SDL_FRect target{x.low, static_cast<float>(outputHeight_) - y.high, x.high - x.low, y.high - y.low};
  const SDL_Color tint = ToSdlVertex(vertices[0], {}).color;
  SDL_SetTextureColorMod(handle, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(handle, tint.a);
  const bool failed = SDL_RenderCopyF(renderer_, handle, &source, &target) != 0;
  SDL_SetTextureColorMod(handle, 255, 255, 255);
  SDL_SetTextureAlphaMod(handle, 255);
  if (failed) {
    if (!geometryFailureLogged_) Log::Error(std::string("An image could not be drawn: ") + SDL_GetError());
    geometryFailureLogged_ = true;
    return true;
  }
  ++stats_.drawCalls;
  stats_.triangles += 2;
  return true;
}

// Rounds the edges and not the size, so two rectangles that share an edge still meet on the same
// pixel without a gap or overlap. The flip turns the rectangle's upper edge, yMax, into the
// smaller SDL value, top.
SdlRenderer::ClipRect SdlRenderer::ToClipRect(const Rect& r) const {
  return {static_cast<int>(std::lround(r.x)), outputHeight_ - static_cast<int>(std::lround(r.yMax())),
          static_cast<int>(std::lround(r.xMax())), outputHeight_ - static_cast<int>(std::lround(r.y))};
}

// Throws away everything pushed and leaves one base entry, cut to the output. Code that draws
// afterwards can rely on the stack not being empty.
void SdlRenderer::ResetClip(const ClipRect& base) {
  clips_.assign(1, ClipRect{std::max(base.left, 0), std::max(base.top, 0), std::min(base.right, outputWidth_),
                            std::min(base.bottom, outputHeight_)});
  ApplyClip();
}

SdlRenderer::ClipRect SdlRenderer::CurrentClip() const {
  return clips_.empty() ? ClipRect{0, 0, outputWidth_, outputHeight_} : clips_.back();
}

void SdlRenderer::PushClip(const Rect& screenRect) {
  const ClipRect wanted = ToClipRect(screenRect), current = CurrentClip();
  // Each entry is already the intersection with the one below, so PopClip needs no recalculation.
  // Rectangles that do not meet give an empty entry, and anything pushed on top of it stays empty
  // too.
  clips_.push_back({std::max(wanted.left, current.left), std::max(wanted.top, current.top),
                    std::min(wanted.right, current.right), std::min(wanted.bottom, current.bottom)});
  ApplyClip();
}

void SdlRenderer::PopClip() {
  // The base entry is never removed, so one PopClip too many keeps the camera's or pass's own
  // clip.
  if (clips_.size() > 1) clips_.pop_back();
  ApplyClip();
}

void SdlRenderer::SignTexture(const Texture* texture) {
  signature_.AddPointer(texture);
  if (texture) signature_.Add(texture->version() * 2 + (texture->filter == FilterMode::Point));
}

void SdlRenderer::ApplyClip() {
  const ClipRect c = CurrentClip();
  if (!renderer_) return;
  if (c.empty()) return;  // nothing is drawn under an empty clip anyway
  if (signing_) return signature_.AddBytes(&c, sizeof c);
  const SDL_Rect rect = ToSdlRect(c.left, c.top, c.right, c.bottom);
  SDL_RenderSetClipRect(renderer_, &rect);
}

// Keyed by the texture's address; its version is unique across all textures,
// so a new texture at a freed address never passes for the old upload.
SDL_Texture* SdlRenderer::TextureFor(const Texture& texture) {
  if (texture.empty()) return nullptr;
  auto [it, added] = textures_.try_emplace(&texture);
  CachedTexture& entry = it->second;
  entry.lastUsedFrame = framesDrawn_;
  if (added || entry.version != texture.version()) {
    const bool uploaded = !added && entry.handle && entry.version == texture.changedFrom() &&
                                  entry.width == texture.width() && entry.height == texture.height() &&
                                  entry.uploadedWidth == texture.width() && entry.uploadedHeight == texture.height()
                              ? UploadRegion(texture, entry)
                              : Upload(texture, entry);
    texture.ForgetChangedRegion();
    if (!uploaded) return nullptr;
  }
  if (entry.handle && entry.filter != texture.filter) {
    SDL_SetTextureScaleMode(entry.handle, ScaleModeFor(texture.filter));
    entry.filter = texture.filter;
  }
  return entry.handle;
}

bool SdlRenderer::Upload(const Texture& texture, CachedTexture& entry) {
  entry.version = texture.version();  // a failed upload is not retried until the texture changes
  if (entry.handle && (entry.width != texture.width() || entry.height != texture.height())) {
    SDL_DestroyTexture(entry.handle);
    entry.handle = nullptr;
  }
  // Past the largest texture the GPU takes (a panorama behind the creator's
  // frame), a copy at that size: texture coordinates are fractions, so it is
  // drawn in the same place, only with fewer texels along its long side.
  const Texture* source = &texture;
  Texture fitted;
  if ((maxTextureWidth_ > 0 && texture.width() > maxTextureWidth_) ||
      (maxTextureHeight_ > 0 && texture.height() > maxTextureHeight_)) {
    const int w = maxTextureWidth_ > 0 ? std::min(texture.width(), maxTextureWidth_) : texture.width();
    const int h = maxTextureHeight_ > 0 ? std::min(texture.height(), maxTextureHeight_) : texture.height();
    Log::Info("A " + std::to_string(texture.width()) + "x" + std::to_string(texture.height()) +
              " texture is past what the renderer takes; drawn from a " + std::to_string(w) + "x" + std::to_string(h) +
              " copy");
    fitted = texture.Resized(w, h);
    source = &fitted;
  }
  const int padding = softwareSampling_ ? 1 : 0;
  if (!entry.handle) {
    entry.handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     source->width() + padding, source->height() + padding);
    if (!entry.handle) {
      Log::Error("A " + std::to_string(texture.width()) + "x" + std::to_string(texture.height()) +
                 " texture could not be uploaded: " + SDL_GetError());
      return false;
    }
    entry.width = texture.width();
    entry.height = texture.height();
    SDL_SetTextureBlendMode(entry.handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.handle, ScaleModeFor(texture.filter));
    entry.filter = texture.filter;
  }
  entry.uploadedWidth = source->width();
  entry.uploadedHeight = source->height();
  const uint8_t* pixels = source->TopDownRgba();
  int pitch = source->width() * 4;
  if (padding) {
    PadForSoftwareSampling(*source);
    pixels = paddedPixels_.data();
    pitch = (source->width() + 1) * 4;
  }
  const bool updated = SDL_UpdateTexture(entry.handle, nullptr, pixels, pitch) == 0;
  // SDL keeps its own copy: a staging copy the size of a board's texture is
  // not kept beside it until the next upload.
  if (paddedPixels_.capacity() > kKeptStagingBytes) std::vector<uint8_t>().swap(paddedPixels_);
  if (!updated) {
    Log::Error(std::string("A texture could not be updated: ") + SDL_GetError());
    return false;
  }
  return true;
}

// Only the texels changed since the upload: a board's texture changes a
// cell at a time. With the software renderer's padding, a change on the
// last column or row is repeated into the padding too.
bool SdlRenderer::UploadRegion(const Texture& texture, CachedTexture& entry) {
  entry.version = texture.version();
  const Texture::Region& region = texture.changedRegion();
  // The version has moved on but no texels did, so the existing upload already matches.
  if (region.empty()) return true;
  const int w = texture.width(), h = texture.height();
  const int padding = softwareSampling_ ? 1 : 0;
  // In a 16 texel wide texture, a change reaching right = 16 is widened to 17 to cover the padding
  // column; one ending at 15 is not.
  const int right = region.right + (padding && region.right == w),
            bottom = region.bottom + (padding && region.bottom == h);
  const int columns = right - region.left;
  const size_t rowBytes = static_cast<size_t>(columns) * 4;
  paddedPixels_.resize(rowBytes * (bottom - region.top));
  for (int row = region.top; row < bottom; ++row) {
    // The padding row, when included, is read from the last real row, since row h does not exist
    // in the source.
    const uint8_t* source = texture.TopDownRgba() + (static_cast<size_t>(std::min(row, h - 1)) * w + region.left) * 4;
    uint8_t* target = paddedPixels_.data() + (row - region.top) * rowBytes;
    const size_t inside = static_cast<size_t>(std::min(right, w) - region.left) * 4;
    std::copy(source, source + inside, target);
    // Only true when the padding column is included: the last four bytes just copied, one texel,
    // are written once more.
    if (inside < rowBytes) std::copy(source + inside - 4, source + inside, target + inside);
  }
  const SDL_Rect rect{region.left, region.top, columns, bottom - region.top};
  if (SDL_UpdateTexture(entry.handle, &rect, paddedPixels_.data(), static_cast<int>(rowBytes)) != 0) {
    Log::Error(std::string("A texture could not be updated: ") + SDL_GetError());
    return false;
  }
  return true;
}

// The texture with its last column and row repeated once more.
void SdlRenderer::PadForSoftwareSampling(const Texture& texture) {
  const size_t rowBytes = static_cast<size_t>(texture.width()) * 4, paddedRowBytes = rowBytes + 4;
  // A 16 by 16 texture has rows of 64 bytes; padded, it becomes 17 rows of 68 bytes, 1156 in all.
  paddedPixels_.resize(paddedRowBytes * (texture.height() + 1));
  for (int row = 0; row <= texture.height(); ++row) {
    const uint8_t* source = texture.TopDownRgba() + std::min(row, texture.height() - 1) * rowBytes;
    uint8_t* target = paddedPixels_.data() + row * paddedRowBytes;
    std::copy(source, source + rowBytes, target);
    std::copy(source + rowBytes - 4, source + rowBytes, target + rowBytes);
  }
}

void SdlRenderer::DropUnusedTextures() {
  std::erase_if(textures_, [this](const auto& item) {
    const CachedTexture& entry = item.second;
    // An entry last used in frame 10 is kept in frame 129 and dropped in frame 130. Only the entry
    // is read, never the texture behind the key, which may be gone by then. A texture used again
    // later is simply uploaded anew.
    if (framesDrawn_ - entry.lastUsedFrame < kUnusedTextureFrames) return false;
    if (entry.handle) SDL_DestroyTexture(entry.handle);
    return true;
  });
}

Texture SdlRenderer::ReadPixels() {
  // A window's back buffer is undefined after it was shown, so it is drawn again.
  if (!window_.headless() || lastDrawnEngineFrame_ != Time::frameCount()) DrawFrame();
  // DrawFrame leaves no renderer behind when the target could not be made.
  if (!renderer_) return {};
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    Log::Error(std::string("The frame could not be read back: ") + SDL_GetError());
    return {};
  }
  return Texture::FromTopDownRgba(width, height, std::move(rgba));
}

bool SdlRenderer::Screenshot(const std::filesystem::path& path) {
  const Texture frame = ReadPixels();
  if (frame.empty()) {
    Log::Error("No screenshot " + path.string() + ": there is no frame to take");
    return false;
  }
  const std::vector<uint8_t> png = ImageCodec::EncodePng(frame);
  // An empty encoding counts as a failure, and then no file is written.
  return !png.empty() && DataFolder::WriteAll(path, png);
}

}  // namespace engine
