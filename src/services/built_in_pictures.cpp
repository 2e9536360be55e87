/*
 * Turns the picture manifest under the assets folder into a sorted list of checked entries. Load
 * has ReadManifest measure, read and parse the file, then goes through the entries one by one, so
 * a bad entry costs only itself while an unusable manifest gives an empty list. Names are checked
 * before they are built into image paths; whether the image files exist is not looked at.
 */
#include "services/built_in_pictures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace tessera {
namespace {

using engine::Log;
using nlohmann::json;

// The manifest is a few tens of kilobytes; anything far bigger is not ours.
constexpr std::uintmax_t kMaxManifestBytes = 4 << 20;
// Callers size arrays by the highest index, so an absurd one must not pass.
constexpr int kMaxIndex = 65535;

// Names become parts of file paths, so only [a-z0-9_] gets through.
bool IsSafeName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Each failure is logged here, so Load can simply return an empty list. The size is checked before
// the text is read into memory.
std::optional<json> ReadManifest(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    Log::Error("Built-in pictures: cannot read " + file.string() + ": " + error.message());
    return std::nullopt;
  }
  if (size > kMaxManifestBytes) {
    Log::Error("Built-in pictures: " + file.string() + " is too large (" + std::to_string(size) + " bytes)");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions off, bad JSON comes back as a discarded value, which also covers a file that
  // turned out empty or did not open. contains() must come before the [] lookup, which would add a
  // missing member.
  json document = json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("pictures") ||
      !document["pictures"].is_array()) {
    Log::Error("Built-in pictures: " + file.string() + " is not a picture manifest");
    return std::nullopt;
  }
  return document;
}

}  // namespace

std::vector<BuiltInPicture> BuiltInPictures::Load(const std::filesystem::path& assetsRoot) {
  const auto folder = assetsRoot / "pictures";
  const auto document = ReadManifest(folder / "manifest.json");
  if (!document) return {};

  std::vector<BuiltInPicture> pictures;
  std::set<int> indices;
  for (const json& entry : (*document)["pictures"]) {
    // value() throws on anything but an object, so other entries become null here and fail the
    // name check.
    const json name = entry.is_object() ? entry.value("name", json()) : json();
    const json index = entry.is_object() ? entry.value("index", json()) : json();
    if (!name.is_string() || !IsSafeName(name.get<std::string>())) {
      Log::Warning("Built-in pictures: skipped an entry whose name is not a safe file name: " +
                   entry.dump().substr(0, 80));
      continue;
    }
    // The insert comes last, so an index is taken only by an entry that passed the other checks;
    // of two good entries with index 7, the first in the file stays.
    if (!index.is_number_integer() || index.get<long long>() < 0 || index.get<long long>() > kMaxIndex ||
        !indices.insert(index.get<int>()).second) {
      Log::Warning("Built-in pictures: skipped \"" + name.get<std::string>() +
                   "\", its index is missing, out of range or taken");
      continue;
    }
    BuiltInPicture picture;
    picture.index = index.get<int>();
    picture.name = name.get<std::string>();
    // Only a literal true counts: 1 or "true" gives false.
    picture.challenge = entry.value("challenge", json(false)) == json(true);
    if (const json title = entry.value("title", json()); title.is_string()) picture.title = title.get<std::string>();
    picture.colorPath = folder / "color" / (picture.name + ".png");
    picture.grayPath = folder / "gray" / (picture.name + ".png");
    pictures.push_back(std::move(picture));
  }
  std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  return pictures;
}

}  // namespace tessera
