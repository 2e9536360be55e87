/*
 * Finds the folder of shipped files once, then resolves relative names against it and loads images
 * from it. LoadSprite goes through LoadTexture, so sprites of the same image share one texture.
 */
#include "platform/storage/assets.h"

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/core/log.h"
#include "platform/images/image_codec.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path FindRoot() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("TESSERA_ASSETS"); env && *env) return env;
  if (char* base = SDL_GetBasePath()) {
    fs::path beside = fs::path(base) / "assets";
    SDL_free(base);
    // With an error code a failed check does not throw, and the search goes on to the source tree.
    std::error_code error;
    if (fs::is_directory(beside, error)) return beside;
  }
  return fs::path(TESSERA_SOURCE_DIR) / "assets";
}

}  // namespace

const fs::path& Assets::Root() {
  static const fs::path root = FindRoot();
  return root;
}

fs::path Assets::Path(std::string_view relative) { return Root() / fs::path(relative); }

std::shared_ptr<const Texture> Assets::LoadTexture(std::string_view relative) {
  // The cache holds a reference of its own, so a texture stays loaded after its last user lets go.
  // The transparent comparison looks up a string_view without building a string.
  static std::map<std::string, std::shared_ptr<const Texture>, std::less<>> cache;
  if (auto it = cache.find(relative); it != cache.end()) return it->second;
  auto decoded = ImageCodec::DecodeFile(Path(relative));
  if (!decoded) {
    // Failures are not cached: the next call tries the file again.
    Log::Warning("missing game image: " + std::string(relative));
    return nullptr;
  }
  auto texture = std::make_shared<const Texture>(std::move(*decoded));
  cache.emplace(std::string(relative), texture);
  return texture;
}

Sprite Assets::LoadSprite(std::string_view relative, float slice) {
  Sprite sprite;
  sprite.texture = LoadTexture(relative);
  sprite.borderLeft = sprite.borderBottom = sprite.borderRight = sprite.borderTop = slice;
  return sprite;
}

}  // namespace engine
