#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/rendering/draw_context.h"
#include "platform/rendering/frame_signature.h"
#include "platform/rendering/render_stats.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Camera;
class Window;
class WorldRenderable;

// Draws the frame with SDL_Renderer: every camera in increasing depth (its
// viewport cleared, then the renderables it sees in sorting order), then the
// overlay passes (UI canvases). In a window it uses the GPU with vsync;
// headless it draws in software into an offscreen surface of the window's
// size. Textures are uploaded once and again only when their version changes.
// In a window a frame is drawn and presented only when what it would hand
// SDL differs from the frame on screen (FrameChanged): a screen at rest
// costs the walk of its scene and nothing of the GPU.
// Hand it to the engine with SetRenderer; the window must outlive it.
class SdlRenderer : public FrameRenderer, public DrawContext {
 public:
  explicit SdlRenderer(Window& window);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool Render() override;
  // Whether the frame the scene would draw now differs from the last one
  // drawn, or the window lost what it showed: the scene is walked as for
  // drawing, with every draw call fingerprinted instead of sent to SDL.
  bool FrameChanged();

  void DrawTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                     std::span<const int> indices) override;
  void DrawTexturedRect(const Texture* texture, const Rect& screenRect, Color tint) override;
  void PushClip(const Rect& screenRect) override;
  void PopClip() override;

  // The picture of the current frame, bottom row first like every Texture.
  // Headless, a frame the engine already drew is read as it is; otherwise the
  // frame is drawn now. Empty when there is nothing to draw into.
  Texture ReadPixels() override;
  // Writes ReadPixels() as a PNG; false (with a log line) when that fails.
  bool Screenshot(const std::filesystem::path& path) override;

  const RenderStats& lastFrameStats() const { return stats_; }
  // Frames drawn until an unused texture's upload is freed.
  static constexpr uint64_t kUnusedTextureFrames = 120;

 private:
  // Integer clip rectangle in SDL's top-left pixel coordinates.
  struct ClipRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
  };
  struct CachedTexture {
    SDL_Texture* handle = nullptr;  // null when the upload failed
    uint64_t version = 0;
    int width = 0, height = 0;                  // of the texture
    int uploadedWidth = 0, uploadedHeight = 0;  // of the copy the renderer holds, smaller past its bound
    FilterMode filter = FilterMode::Point;
    uint64_t lastUsedFrame = 0;
  };

  bool EnsureTarget();
  void DestroyTarget();
  void DrawFrame();
  // Headless the frame was asked for; in a window only a changed one is drawn.
  bool NeedsDrawing();
  void DrawCamera(const Camera& camera, const std::vector<WorldRenderable*>& renderables);
  ClipRect ToClipRect(const Rect& screenRect) const;
  ClipRect CurrentClip() const;
  void ResetClip(const ClipRect& base);
  void ApplyClip();
  SDL_Vertex ToSdlVertex(const DrawVertex& vertex, Vec2 uv) const;
  // An opaque one-colour rectangle on whole pixels, as two triangles, filled
  // directly: SDL's software renderer blends each untextured triangle
  // through a scratch surface, many times slower, for the same pixels.
  bool FillOpaqueRect(std::span<const DrawVertex> vertices, std::span<const int> indices);
  bool ExpandForSoftwareSampling(const Texture& texture, std::span<const DrawVertex> vertices,
                                 std::span<const int> indices);
  void SignTexture(const Texture* texture);
  // A textured rectangle reaching far past the clip, drawn as a copy of the
  // texels that show; false when it is no such rectangle.
  bool CopyLargeQuad(const Texture& texture, SDL_Texture* handle, std::span<const DrawVertex> vertices);
  SDL_Texture* TextureFor(const Texture& texture);
  bool Upload(const Texture& texture, CachedTexture& entry);
  bool UploadRegion(const Texture& texture, CachedTexture& entry);
  void PadForSoftwareSampling(const Texture& texture);
  void DropUnusedTextures();

  Window& window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the headless target
  int outputWidth_ = 0, outputHeight_ = 0;
  int failedWidth_ = 0, failedHeight_ = 0;
  int maxTextureWidth_ = 0,
      maxTextureHeight_ = 0;  // the renderer's bound; 0 for none  // a target size that could not be made, not retried
  std::unordered_map<const Texture*, CachedTexture> textures_;
  std::vector<ClipRect> clips_;
  bool softwareSampling_ = false;  // SDL's software renderer, whose texture sampling is corrected
  std::vector<SDL_Vertex> vertexBuffer_;
  std::vector<uint8_t> paddedPixels_;
  // Staging kept between uploads at most: a few glyph atlases' worth.
  static constexpr size_t kKeptStagingBytes = 64 * 1024;
  RenderStats stats_;
  uint64_t framesDrawn_ = 0;
  uint64_t lastDrawnEngineFrame_ = UINT64_MAX;
  bool geometryFailureLogged_ = false;
  bool signing_ = false;  // draw calls go to signature_, not to SDL
  FrameSignature signature_;
  uint64_t shownSignature_ = 0;
  bool shown_ = false;  // shownSignature_ is what the target holds
};

}  // namespace engine
