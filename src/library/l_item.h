#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bounds.h"

// One picture of the web store's catalogue. The field names are the JSON keys.
struct LItem {
  std::string itemName;
  std::string colorImageUrl;
  std::string grayImageUrl;
  std::string category;  // page code: "pop", "ez", ... ; anything else is page 1
  bool withUrl = false;  // a link tile: a tap opens url instead of a picture
  std::string url;
  bool challenge = false;
  int time = 0;       // challenge limit in seconds; 0 picks the default
  std::string title;  // optional: what the player reads for the picture
};

// The catalogue document: {"items": [entry, ...]} in the order to add them.
struct LItems {
  // Larger documents are refused unread: the cache lives in the preference store.
  static constexpr std::size_t kMaxDocumentBytes = engine::bounds::kCatalogueBytes;

  std::vector<LItem> items;

  // Nothing for a text that is not a catalogue (too large, not JSON, no "items"
  // array), with one log line. Keys an entry lacks keep their empty value; an
  // entry that is not an object, has a key of the wrong type or a name that
  // cannot be a file name is dropped with a log line, and the rest is kept.
  static std::optional<LItems> Parse(std::string_view text);
  // The same read through a whole JSON document, for any text; Parse reads
  // the plain form the web store writes without one (PlainCatalogueReader)
  // and leaves every other text to this.
  static std::optional<LItems> ParseDocument(std::string_view text);
};
