/*
 * Converts saved progress between text and one status byte per cell, so any nonzero status is
 * written back as 1.
 */
#include "board/progress_string.h"

std::vector<uint8_t> ProgressString::Parse(std::string_view text) {
  std::vector<uint8_t> statuses;
  statuses.reserve(text.size());
  for (char c : text) statuses.push_back(c == '0' ? 0 : 1);
  return statuses;
}

std::string ProgressString::Format(const std::vector<uint8_t>& statuses) {
  std::string text;
  text.reserve(statuses.size());
  for (uint8_t status : statuses) text.push_back(status ? '1' : '0');
  return text;
}
