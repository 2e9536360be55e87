/*
 * Turns a picture folder's metadata file into a checked list of entries. Load gets the text
 * through PlainFile::Read, parses it and hands the list items in file order to ReadEntry, which
 * validates one object and fills one PictureMetadata. The first fault ends the load, so a caller
 * gets the full list or nothing.
 */
#include "store/picture_metadata.h"

#include <limits>
#include <set>

#include "platform/core/json.h"
#include "store/plain_file.h"

namespace tessera::store {
namespace {

using engine::Json;

// A metadata file is a hand-written list; anything this large is a wrong file.
constexpr std::uintmax_t kMaxMetadataBytes = 4 << 20;

bool ReadEntry(const Json& entry, PictureMetadata& picture, std::string& problem) {
  if (!entry.is_object()) {
    problem = "is not an object";
    return false;
  }
  // A key that passes reaches the continue; a branch that sets `problem` falls through to the
  // return false. A new key must also be exempted in the last branch, or it is refused as unknown.
  for (const auto& [key, value] : entry.items()) {
    const bool text = key == "name" || key == "category" || key == "link";
    if (text && !value.is_string()) {
      problem = "\"" + key + "\" is not a text";
    } else if (key == "challenge" && !value.is_boolean()) {
      problem = "\"challenge\" is not true or false";
    } else if (key == "time" && !(value.is_number_integer() && value.get<long long>() >= 0 &&
                                  value.get<long long>() <= std::numeric_limits<int>::max())) {
      // Reached for -1, 1.5 and 2147483648; the upper bound keeps the value within the int that
      // receives it.
      problem = "\"time\" is not a whole number of seconds";
    } else if (!text && key != "challenge" && key != "time") {
      // A misspelt key would otherwise publish a picture on the wrong page.
      problem = "has the unknown key \"" + key + "\"";
    } else {
      continue;
    }
    return false;
  }
  // Types were checked above, so a default here stands only for an absent key.
  picture.name = entry.value("name", "");
  picture.category = entry.value("category", "");
  picture.challenge = entry.value("challenge", false);
  picture.time = entry.value("time", 0);
  picture.link = entry.value("link", "");
  if (picture.name.empty()) {
    problem = "has no \"name\"";
    return false;
  }
  if (!picture.link.empty() && picture.link.rfind("https://", 0) != 0 && picture.link.rfind("http://", 0) != 0) {
    problem = "\"link\" is not an http or https address";
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<PictureMetadata>> PictureMetadata::Load(const std::filesystem::path& file,
                                                                  std::string& problem) {
  std::error_code error;
  // symlink_status looks at the link itself, so a dangling link counts as present and is refused
  // by Read instead of passing for a missing file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return std::vector<PictureMetadata>{};
  std::string why;
  const auto text = PlainFile::Read(file, kMaxMetadataBytes, why);
  if (!text) {
    problem = file.string() + ": " + why;
    return std::nullopt;
  }
  // With exceptions off, malformed text yields a discarded value, which the next test catches.
  const Json document = Json::parse(*text, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("pictures") ||
      !document["pictures"].is_array()) {
    problem = file.string() + ": not a JSON object with a \"pictures\" list";
    return std::nullopt;
  }
  std::vector<PictureMetadata> pictures;
  std::set<std::string> seen;
  const Json& entries = document["pictures"];
  for (size_t i = 0; i < entries.size(); ++i) {
    PictureMetadata picture;
    std::string fault;
    if (!ReadEntry(entries[i], picture, fault)) {
      problem = file.string() + ": entry " + std::to_string(i + 1) + " " + fault;
      return std::nullopt;
    }
    // The set keeps its own copy of the name, so moving the picture afterwards is fine.
    if (!seen.insert(picture.name).second) {
      problem = file.string() + ": entry " + std::to_string(i + 1) + " names \"" + picture.name + "\" a second time";
      return std::nullopt;
    }
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

}  // namespace tessera::store
