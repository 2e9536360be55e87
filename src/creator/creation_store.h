#pragma once
#include <optional>
#include <string>

namespace engine {
class Texture;
}

// Stores a new picture of the player's own: its colour and grey images as
// picture files under the next free name ("c1", "c2", ...), then the counter
// and the creations list. The files are written first, each atomically, so
// the list never names a picture without files; when a file cannot be
// written nothing is counted or listed and the files of the failed attempt
// are removed. A name once given is never given again.
class CreationStore {
 public:
  // The new picture's name, or nothing (logged) when its files could not be written.
  static std::optional<std::string> Save(const engine::Texture& colour, const engine::Texture& grey);
};
