// The catalogue document from the web store: any bytes at all. An accepted
// document holds only entries whose names can be picture names, and writing
// the entries back out and reading them again gives the same entries.
#include "fuzz_support.h"
#include "library/l_item.h"
#include "platform/core/json.h"
#include "services/c_utils.h"

namespace {

engine::Json Written(const LItems& catalogue) {
  engine::Json items = engine::Json::array();
  for (const LItem& item : catalogue.items) {
    items.push_back({{"itemName", item.itemName},
                     {"colorImageUrl", item.colorImageUrl},
                     {"grayImageUrl", item.grayImageUrl},
                     {"category", item.category},
                     {"withUrl", item.withUrl},
                     {"url", item.url},
                     {"challenge", item.challenge},
                     {"time", item.time}});
  }
  return {{"items", items}};
}

bool Same(const LItem& a, const LItem& b) {
  return a.itemName == b.itemName && a.colorImageUrl == b.colorImageUrl && a.grayImageUrl == b.grayImageUrl &&
         a.category == b.category && a.withUrl == b.withUrl && a.url == b.url && a.challenge == b.challenge &&
         a.time == b.time;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto catalogue = LItems::Parse(fuzz::Text(data, size));
  if (!catalogue) return 0;
  fuzz::Check(size <= LItems::kMaxDocumentBytes, "a document over the size bound was accepted");
  for (const LItem& item : catalogue->items) {
    fuzz::Check(CUtils::IsSafePictureName(item.itemName), "an entry with an unusable name was kept");
  }
  // Strings from the document may hold invalid UTF-8; the writer refuses
  // those, and such a document cannot be written back the same anyway.
  std::string text;
  try {
    text = Written(*catalogue).dump();
  } catch (const engine::Json::exception&) {
    return 0;
  }
  if (text.size() > LItems::kMaxDocumentBytes) return 0;
  const auto again = LItems::Parse(text);
  fuzz::Check(again.has_value(), "a catalogue written back out was refused");
  fuzz::Check(again->items.size() == catalogue->items.size(), "a catalogue written back out lost entries");
  for (size_t i = 0; i < again->items.size(); ++i) {
    fuzz::Check(Same(again->items[i], catalogue->items[i]), "an entry changed when written back out");
  }
  return 0;
}
