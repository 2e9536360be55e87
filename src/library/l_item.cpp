/*
 * Turns the catalogue's JSON text into a list of entries whose names have passed the picture name
 * check. Parse tests the size, tries PlainCatalogueReader on the whole text and otherwise hands
 * over to ParseDocument, which reads each element through ReadEntry and ReadMember. A document
 * without an item list gives nothing at all, while a bad entry is dropped alone and logged by its
 * index.
 */
#include "library/l_item.h"

#include <limits>
#include <type_traits>

#include "library/plain_catalogue_reader.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "services/c_utils.h"

namespace {

using engine::Json;

constexpr const char* kUnusableName = "its picture name cannot be used: ";

// The index, not the name: a bad name is not fit for the log either.
void LogDropped(size_t index, const std::string& problem) {
  engine::Log::Warning("Catalogue entry " + std::to_string(index) + " dropped: " + problem);
}

// Reads one optional member into `field`. An absent or null member keeps the
// empty value; a member of another type makes the entry unusable.
template <class T>
bool ReadMember(const Json& entry, const char* key, T& field, std::string& problem) {
  const auto member = entry.find(key);
  if (member == entry.end() || member->is_null()) return true;
  bool fits = false;
  if constexpr (std::is_same_v<T, std::string>) {
    fits = member->is_string();
  } else if constexpr (std::is_same_v<T, bool>) {
    fits = member->is_boolean();
  } else {
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<int>::max());
    // The range is tested in the wide type first, because reading straight into an int would cut a
    // large value short. 2147483647 fits and 2147483648 does not; a number out of range is
    // reported as a wrong type, and so is a fraction.
    fits = member->is_number_unsigned()
               ? member->template get<unsigned long long>() <= kMax
               : member->is_number_integer() && member->template get<long long>() >= std::numeric_limits<int>::min();
  }
  if (!fits) {
    problem = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
  field = member->template get<T>();
  return true;
}

std::optional<LItem> ReadEntry(const Json& entry, std::string& problem) {
  if (!entry.is_object()) {
    problem = "not an object";
    return std::nullopt;
  }
  LItem item;
  // The chain stops at the first member that does not fit, so the logged problem names the first
  // one in this order, not in the document's.
  const bool shaped =
      ReadMember(entry, "itemName", item.itemName, problem) &&
      ReadMember(entry, "colorImageUrl", item.colorImageUrl, problem) &&
      ReadMember(entry, "grayImageUrl", item.grayImageUrl, problem) &&
      ReadMember(entry, "category", item.category, problem) && ReadMember(entry, "withUrl", item.withUrl, problem) &&
      ReadMember(entry, "url", item.url, problem) && ReadMember(entry, "challenge", item.challenge, problem) &&
      ReadMember(entry, "time", item.time, problem) && ReadMember(entry, "title", item.title, problem);
  if (!shaped) return std::nullopt;
  // The name becomes part of file names and preference keys.
  if (const std::string why = CUtils::PictureNameProblem(item.itemName); !why.empty()) {
    problem = kUnusableName + why;
    return std::nullopt;
  }
  return item;
}

}  // namespace

std::optional<LItems> LItems::Parse(std::string_view text) {
  if (text.size() > kMaxDocumentBytes) {
    engine::Log::Warning("Catalogue refused: " + std::to_string(text.size()) + " bytes is over the limit of " +
                         std::to_string(kMaxDocumentBytes));
    return std::nullopt;
  }
  if (auto plain = PlainCatalogueReader::Whole(text)) {
    // Logged with the same wording ReadEntry uses, so a dropped name reads the same in the log
    // whichever route parsed the text.
    for (const auto& [index, why] : plain->unusableNames) LogDropped(index, kUnusableName + why);
    return LItems{std::move(plain->items)};
  }
  return ParseDocument(text);
}

std::optional<LItems> LItems::ParseDocument(std::string_view text) {
  const auto document = engine::ParseJson(text, "catalogue");
  if (!document) return std::nullopt;
  // The order matters: the list is looked up only once the document is known to be an object that
  // has the key.
  if (!document->is_object() || !document->contains("items") || !(*document)["items"].is_array()) {
    engine::Log::Warning("Catalogue refused: no \"items\" list");
    return std::nullopt;
  }
  LItems catalogue;
  const Json& entries = (*document)["items"];
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string problem;
    if (auto item = ReadEntry(entries[i], problem)) {
      catalogue.items.push_back(std::move(*item));
    } else {
      // The index is the place in the document, not in the result: with entry 0 dropped, entry 1
      // becomes items[0] but would still be logged as 1.
      LogDropped(i, problem);
    }
  }
  return catalogue;
}
