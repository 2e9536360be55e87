#pragma once

namespace engine {

// What the last rendered frame cost, for tests and benchmarks.
struct RenderStats {
  int drawCalls = 0;  // DrawTriangles calls that reached SDL
  int triangles = 0;
  int renderablesDrawn = 0;   // summed over the cameras
  int renderablesCulled = 0;  // outside a camera's view
  int cachedTextures = 0;     // uploaded textures kept after the frame
};

}  // namespace engine
