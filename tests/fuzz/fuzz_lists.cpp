// The strings the game keeps in its preferences: a picture's progress (one
// character per cell) and name lists joined with '|'. Reading and writing
// them back must be a round trip, whatever was stored.
#include "board/progress_string.h"
#include "fuzz_support.h"
#include "services/c_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view text = fuzz::Text(data, size);

  const std::vector<uint8_t> statuses = ProgressString::Parse(text);
  fuzz::Check(statuses.size() == text.size(), "progress lost or gained cells");
  const std::string progress = ProgressString::Format(statuses);
  for (size_t i = 0; i < text.size(); ++i) {
    fuzz::Check(statuses[i] == (text[i] == '0' ? 0 : 1), "a cell read wrong");
    fuzz::Check(progress[i] == (text[i] == '0' ? '0' : '1'), "a cell written wrong");
  }
  fuzz::Check(ProgressString::Parse(progress) == statuses, "progress did not survive a round trip");

  // The list separator comes from the input too, so every character is tried.
  const char split = size > 0 ? text[0] : '|';
  const std::string_view values = size > 0 ? text.substr(1) : text;
  const std::vector<std::string> items = CUtils::BuildListFromString(values, split);
  for (const std::string& item : items) {
    fuzz::Check(!item.empty(), "an empty item was read");
    fuzz::Check(item.find(split) == std::string::npos, "an item holds the separator");
  }
  const std::string joined = CUtils::BuildStringFromCollection(items, split);
  fuzz::Check(joined.size() <= values.size(), "the list grew when written back");
  fuzz::Check(CUtils::BuildListFromString(joined, split) == items, "a name list did not survive a round trip");
  return 0;
}
