#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/l_item.h"

// The catalogue as the web store writes it: strings of plain printable ASCII
// without escapes, whole numbers, scalar values, each known member once. Such
// a text is read here in one pass, without building a document first (the
// document costs several allocations per member, and the cached catalogue is
// read at every start). Anything else is left to the general reader:
// std::nullopt means "not of this plain form", never "not a catalogue", and
// the general reader then gives the entries this one would have given.
class PlainCatalogueReader {
 public:
  struct Read {
    std::vector<LItem> items;
    // Index and problem of each entry dropped for its name, for the log.
    std::vector<std::pair<size_t, std::string>> unusableNames;
  };
  static std::optional<Read> Whole(std::string_view text) { return PlainCatalogueReader(text).Document(); }

 private:
  explicit PlainCatalogueReader(std::string_view text) : text_(text) {}

  std::optional<Read> Document();
  bool Items(Read& read);
  // One entry object; false for anything not of the plain form, a member of
  // the wrong type among them.
  bool Entry(LItem& item);
  bool Member(LItem& item, int field);

  void SkipSpace();
  bool Take(char c);
  bool Literal(std::string_view word);
  bool Bool(bool& value);
  // A whole number that fits an int; a fraction, an exponent or a larger
  // number is for the general reader.
  bool Int(int& value);
  bool String(std::string_view& value);
  bool SkipScalar();

  std::string_view text_;
  size_t at_ = 0;
};
