#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Tab;

// The order in which a picture's cells were painted, kept beside its
// progress string so the finished picture can be replayed as it was made.
// The key holds the steps from one painted cell index to the next, each as
// a few characters of a URL-safe alphabet (five bits a character, the sixth
// bit saying more follows): a drag or a bomb paints neighbours, so most
// steps take one or two characters.
class PaintOrder {
 public:
  // The key of a growing order, kept between saves: a save encodes only the
  // cells painted since the last one, so it costs no more than the
  // progress string's. An order that did not just grow is encoded afresh.
  class Writer {
   public:
    const std::string& KeyFor(const std::vector<Tab*>& painted);
    void Clear();

   private:
    std::string key_;
    size_t count_ = 0;
    const Tab* last_ = nullptr;
    int64_t lastIndex_ = -1;
  };

  static std::string Encode(const std::vector<Tab*>& painted);
  static std::string EncodeIndices(const std::vector<int32_t>& indices);
  // The cell indices a key holds, up to the first character that is no part
  // of a key (a damaged key keeps what came before the damage).
  static std::vector<int32_t> Decode(std::string_view key);

  // The painted cells of `tabs` in painting order: the key's cells that are
  // painted, each once, then every painted cell the key does not name in
  // row order (top row first, left to right). A missing or stale key, or
  // one saved a moment apart from the progress string, therefore never puts
  // an unpainted cell in the replay, and never leaves a painted one out.
  static std::vector<Tab*> Restore(std::string_view key, const std::vector<Tab*>& tabs);
  // The same, given the painted cells of `tabs` in cell order (the board's
  // scan has them), so that opening a picture does not walk every cell again.
  static std::vector<Tab*> Restore(std::string_view key, const std::vector<Tab*>& tabs,
                                   const std::vector<Tab*>& painted);
  // The order a finished picture fills in: as Restore, every cell counted painted.
  static std::vector<Tab*> Finished(std::string_view key, const std::vector<Tab*>& tabs);
  // Every cell in row order: the replay of a picture with no key.
  static std::vector<Tab*> RowOrder(std::vector<Tab*> cells);

 private:
  // `candidates`: the cells of `tabs` that may be painted, in cell order.
  static std::vector<Tab*> Ordered(std::string_view key, const std::vector<Tab*>& tabs,
                                   const std::vector<Tab*>& candidates, bool everyCellPainted);
};
