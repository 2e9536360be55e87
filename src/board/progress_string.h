#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A picture's saved progress: one character per cell index, 1 painted and
// 0 unpainted. Reading takes any character other than 0 as painted.
class ProgressString {
 public:
  static std::vector<uint8_t> Parse(std::string_view text);
  static std::string Format(const std::vector<uint8_t>& statuses);
};
