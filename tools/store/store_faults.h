#pragma once
#include <chrono>
#include <optional>
#include <string_view>

namespace tessera::store {

// How every image request fails, when it is told to.
enum class ImageFault {
  None,
  NotFound,   // 404
  Html,       // 200 with an HTML page instead of a PNG
  Truncated,  // 200 with the first half of the PNG
  NotSquare,  // 200 with a valid PNG that is wider than it is tall
};

// "none", "404", "html", "truncated", "not-square"; nothing for anything else.
std::optional<ImageFault> ParseImageFault(std::string_view name);

// Failures the demo store produces on purpose, so that clients can be tested
// against each of them. The default is a store that works.
struct StoreFaults {
  std::chrono::milliseconds delay{0};  // every answer waits this long first
  int catalogueStatus = 0;             // not 0: the catalogue answers with this status
  bool truncateCatalogue = false;      // the connection closes halfway through the catalogue
  bool brokenJson = false;             // a complete answer whose body is not valid JSON
  ImageFault imageFault = ImageFault::None;
};

}  // namespace tessera::store
