/*
 * Stores flags and name lists in preference form, and loads pictures through a cache of local
 * files. LoadPicture ties the cache together: it checks the file name, tries the local file, and
 * only then goes to the network, writing a good download back as PNG for the next call. The name
 * check has to come first, as GetLocalPath adds none of its own.
 */
#include "services/c_utils.h"

#include "platform/core/log.h"
#include "platform/images/image_codec.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/web/http_client.h"
#include "platform/web/network.h"
#include "services/saved_state.h"

using engine::PlayerPrefs;

void CUtils::SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool CUtils::GetBool(const std::string& key, bool defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::vector<std::string> CUtils::BuildListFromString(std::string_view values, char split) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= values.size()) {
    // Without a further separator find gives npos, which min turns into the end of the text; start
    // then passes size() and the loop ends. "a||b" gives a and b, because the empty piece has end
    // equal to start.
    const size_t end = std::min(values.find(split, start), values.size());
    if (end > start) items.emplace_back(values.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::string CUtils::BuildStringFromCollection(const std::vector<std::string>& values, char split) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += split;
    text += values[i];
  }
  return text;
}

namespace {

bool HasUnsafeCharacters(std::string_view name) {
  // A lone dot is refused only as the whole name, but two dots anywhere: "a.b" passes, "a..b" does
  // not.
  if (name == "." || name.find("..") != std::string_view::npos) return true;
  // Unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and fall below 0x20.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '|' || c == ':') return true;
  }
  return false;
}

}  // namespace

std::string CUtils::PictureNameProblem(std::string_view name) {
  if (name.empty()) return "it is empty";
  if (name.size() > kMaxPictureNameBytes) {
    return "it is longer than " + std::to_string(kMaxPictureNameBytes) + " bytes";
  }
  if (HasUnsafeCharacters(name)) return "it holds characters a file name must not have";
  // The drawing image is name + ".png"; these names would make it a file of another picture.
  if (name.starts_with(saved_state::kColorImagePrefix))
    return "its drawing would overwrite the colour image of another picture";
  if (name.starts_with(saved_state::kGrayImagePrefix))
    return "its drawing would overwrite the grey image of another picture";
  if (saved_state::DrawingImageFile(name) == saved_state::kShareFileName)
    return "its drawing would overwrite the share image";
  return {};
}

bool CUtils::IsSafeFileName(std::string_view fileName) {
  return !fileName.empty() && fileName.size() <= kMaxFileNameBytes && !HasUnsafeCharacters(fileName);
}

std::string CUtils::GetLocalPath(const std::string& fileName) { return engine::DataFolder::PathFor(fileName).string(); }

bool CUtils::LoadFromLocal(const PictureCallback& callback, const std::string& localPath) {
  if (!engine::DataFolder::Exists(localPath)) return false;
  auto picture = engine::ImageCodec::DecodeFile(localPath);
  if (!picture) {
    // A broken cache file is treated as missing, so the picture is fetched again.
    engine::Log::Warning("cached picture is not a readable image: " + localPath);
    return false;
  }
  callback(std::make_shared<engine::Texture>(std::move(*picture)));
  return true;
}

// Strings and callback come by value, since a coroutine keeps its parameters across the wait and
// references could dangle by then.
engine::Routine CUtils::LoadPicture(std::string url, std::string fileName, PictureCallback callback, bool urgent) {
  if (!IsSafeFileName(fileName)) {
    engine::Log::Warning("picture file name refused: not a safe file name");
    co_return;
  }
  const std::string localPath = GetLocalPath(fileName);
  if (LoadFromLocal(callback, localPath)) co_return;
  if (!engine::Network::IsReachable()) {
    engine::Log::Info("picture not downloaded: no network");
    co_return;
  }

  auto request = engine::HttpClient::Shared().GetTexture(url, {}, engine::HttpOptions{.urgent = urgent});
  co_await engine::UntilDone(*request);
  if (!request->ok() || !request->texture()) {
    // The file was not usable before the wait, but it may have been written during it.
    LoadFromLocal(callback, localPath);
    co_return;
  }
  auto picture = std::make_shared<engine::Texture>(*request->texture());
  // The callback gets the picture before the slower encoding and writing. Both use the same
  // texture, so a change the callback makes to it would reach the cached file.
  callback(picture);
  engine::DataFolder::WriteAll(localPath, engine::ImageCodec::EncodePng(*picture));
}
