#pragma once
#include <filesystem>

namespace engine {

// A clip a video player can play: the file, opened only when it plays.
struct VideoClip {
  std::filesystem::path file;
};

}  // namespace engine
