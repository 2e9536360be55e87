/*
 * Encodes both images to PNG in memory, writes the colour file, then the grey one, and touches the
 * preferences last. Each step needs the one before it, so a failure leaves the counter and the
 * list as they were, and the next attempt tries the same number again.
 */
#include "creator/creation_store.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "services/c_utils.h"
#include "services/saved_state.h"

using engine::DataFolder;
using engine::PlayerPrefs;

std::optional<std::string> CreationStore::Save(const engine::Texture& colour, const engine::Texture& grey) {
  const int number = PlayerPrefs::GetInt(saved_state::kLastCreateItemKey, 0) + 1;
  const std::string name = "c" + std::to_string(number);
  const auto colourPath = DataFolder::PathFor(saved_state::ColorImageFile(name));
  const auto greyPath = DataFolder::PathFor(saved_state::GrayImageFile(name));
  const std::vector<uint8_t> colourPng = engine::ImageCodec::EncodePng(colour);
  const std::vector<uint8_t> greyPng = engine::ImageCodec::EncodePng(grey);
  // Both encodings are checked before the first write, an empty result counting as failure: a grey
  // image that cannot be encoded leaves no colour file behind.
  const bool colourWritten = !colourPng.empty() && !greyPng.empty() && DataFolder::WriteAll(colourPath, colourPng);
  const bool greyWritten = colourWritten && DataFolder::WriteAll(greyPath, greyPng);
  if (!greyWritten) {
    // Nothing names this picture yet, so the file it did get goes too.
    if (colourWritten) DataFolder::Delete(colourPath);
    engine::Log::Error("The new picture " + name + " could not be saved; nothing was created");
    return std::nullopt;
  }
  PlayerPrefs::SetInt(saved_state::kLastCreateItemKey, number);
  std::vector<std::string> creations = CUtils::BuildListFromString(PlayerPrefs::GetString(saved_state::kCreationsKey));
  creations.push_back(name);
  PlayerPrefs::SetString(saved_state::kCreationsKey, CUtils::BuildStringFromCollection(creations));
  PlayerPrefs::Save();
  return name;
}
