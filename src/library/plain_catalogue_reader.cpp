/*
 * Reads the catalogue in one pass with a single cursor, at_, that moves forward over text_.
 * Document reads the outer object, Items the array, Entry each object and Member each known value,
 * all built on the small token readers at the end. A false from any of these steps that is not
 * followed by another attempt ends the whole read as std::nullopt, so half-filled results are
 * dropped.
 */
#include "library/plain_catalogue_reader.h"

#include <iterator>
#include <limits>

#include "services/c_utils.h"

namespace {

// The order must match kKeys in FieldOf and the strings table in Member, and each value is also a
// bit number in Entry's seen mask.
enum Field { kName, kColour, kGrey, kCategory, kWithUrl, kUrl, kChallenge, kTime, kTitle };

int FieldOf(std::string_view key) {
  static constexpr std::string_view kKeys[] = {"itemName", "colorImageUrl", "grayImageUrl", "category", "withUrl",
                                               "url",      "challenge",     "time",         "title"};
  for (size_t k = 0; k < std::size(kKeys); ++k) {
    if (key == kKeys[k]) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace

std::optional<PlainCatalogueReader::Read> PlainCatalogueReader::Document() {
  Read read;
  bool sawItems = false;
  if (!Take('{')) return std::nullopt;
  if (!Take('}')) {
    do {
      std::string_view key;
      if (!String(key) || !Take(':')) return std::nullopt;
      if (key == "items") {
        // A second "items" is refused, as is a text with none, checked at the end.
        if (sawItems || !Items(read)) return std::nullopt;
        sawItems = true;
      } else if (!SkipScalar()) {
        return std::nullopt;
      }
    } while (Take(','));
    if (!Take('}')) return std::nullopt;
  }
  // Only white space may follow the closing brace.
  SkipSpace();
  if (!sawItems || at_ != text_.size()) return std::nullopt;
  return read;
}

bool PlainCatalogueReader::Items(Read& read) {
  if (!Take('[')) return false;
  if (Take(']')) return true;
  // Counts dropped entries too, so the index is the place in the array: if the second of three
  // names is unusable, items gets two entries and the problem is noted under index 1.
  size_t index = 0;
  do {
    LItem item;
    if (!Entry(item)) return false;
    if (std::string why = CUtils::PictureNameProblem(item.itemName); !why.empty()) {
      read.unusableNames.emplace_back(index, std::move(why));
    } else {
      read.items.push_back(std::move(item));
    }
    ++index;
  } while (Take(','));
  return Take(']');
}

bool PlainCatalogueReader::Entry(LItem& item) {
  if (!Take('{')) return false;
  if (Take('}')) return true;
  unsigned seen = 0;
  do {
    std::string_view key;
    if (!String(key) || !Take(':')) return false;
    const int field = FieldOf(key);
    if (field < 0) {
      if (!SkipScalar()) return false;
      // In a do-while, continue goes to the condition, so the comma is still taken before the next
      // member.
      continue;
    }
    if (seen & (1u << field)) return false;  // of a member given twice, the last would count
    seen |= 1u << field;
    // A null leaves the member at its default but still marks it as seen.
    if (Literal("null")) continue;
    if (!Member(item, field)) return false;
  } while (Take(','));
  return Take('}');
}

bool PlainCatalogueReader::Member(LItem& item, int field) {
  switch (field) {
    case kWithUrl:
      return Bool(item.withUrl);
    case kChallenge:
      return Bool(item.challenge);
    case kTime:
      return Int(item.time);
    default: {
      // The null slots belong to the fields handled by the cases above, so they are not reached.
      std::string* const strings[] = {
          &item.itemName, &item.colorImageUrl, &item.grayImageUrl, &item.category, nullptr, &item.url, nullptr,
          nullptr,        &item.title};
      std::string_view text;
      if (!String(text)) return false;
      strings[field]->assign(text);
      return true;
    }
  }
}

void PlainCatalogueReader::SkipSpace() {
  while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
    ++at_;
}

// On failure the cursor has passed white space only, so the caller can try another token from
// there.
bool PlainCatalogueReader::Take(char c) {
  SkipSpace();
  if (at_ >= text_.size() || text_[at_] != c) return false;
  ++at_;
  return true;
}

bool PlainCatalogueReader::Literal(std::string_view word) {
  SkipSpace();
  // What follows the word is not looked at here: "nullx" passes and then fails when the caller
  // wants a comma or a brace.
  if (text_.substr(at_, word.size()) != word) return false;
  at_ += word.size();
  return true;
}

bool PlainCatalogueReader::Bool(bool& value) {
  if (Literal("true")) {
    value = true;
  } else if (Literal("false")) {
    value = false;
  } else {
    return false;
  }
  return true;
}

bool PlainCatalogueReader::Int(int& value) {
  constexpr size_t kMostDigits = 10;  // INT_MAX has ten
  SkipSpace();
  const bool negative = at_ < text_.size() && text_[at_] == '-';
  const size_t first = at_ + (negative ? 1 : 0);
  auto digit = [&](size_t k) { return k < text_.size() && text_[k] >= '0' && text_[k] <= '9'; };
  size_t end = first;
  // Ten digits overflow an int but not a long long, so the range can be checked after the sign is
  // applied: 2147483648 is refused, -2147483648 is read.
  long long magnitude = 0;
  while (digit(end) && end - first < kMostDigits) magnitude = magnitude * 10 + (text_[end++] - '0');
  // JSON has no leading zeros; anything after the digits but a separator is
  // more digits, a fraction or an exponent.
  if (end == first || (text_[first] == '0' && end - first > 1) || digit(end)) return false;
  if (end < text_.size() && (text_[end] == '.' || text_[end] == 'e' || text_[end] == 'E')) return false;
  const long long number = negative ? -magnitude : magnitude;
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(number);
  at_ = end;
  return true;
}

bool PlainCatalogueReader::String(std::string_view& value) {
  if (!Take('"')) return false;
  // An escaped quote would end the text too early here, but its backslash then lies inside the
  // range and the check below refuses it.
  const size_t end = text_.find('"', at_);
  if (end == std::string_view::npos) return false;
  // Checked as a whole rather than byte by byte with an exit: most texts are
  // of the plain form, and the loop without one runs several bytes a step.
  bool plain = true;
  for (size_t k = at_; k < end; ++k) {
    const auto c = static_cast<unsigned char>(text_[k]);
    plain &= c >= 0x20 && c < 0x7F && c != '\\';
  }
  if (!plain) return false;
  // This is a view into text_, not a copy; Member copies it into the item.
  value = text_.substr(at_, end - at_);
  at_ = end + 1;
  return true;
}

bool PlainCatalogueReader::SkipScalar() {
  std::string_view text;
  bool flag = false;
  int number = 0;
  SkipSpace();
  if (at_ < text_.size() && text_[at_] == '"') return String(text);
  // Int's limits hold for unknown members too, so a fraction there, like an object or array, sends
  // the whole text to the general reader.
  return Literal("null") || Bool(flag) || Int(number);
}
