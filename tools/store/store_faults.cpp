/*
 * Turns an option's text into an image fault by exact, case-sensitive comparison, so "HTML" gives
 * no value while "html" does.
 */
#include "store/store_faults.h"

namespace tessera::store {

std::optional<ImageFault> ParseImageFault(std::string_view name) {
  if (name == "none") return ImageFault::None;
  if (name == "404") return ImageFault::NotFound;
  if (name == "html") return ImageFault::Html;
  if (name == "truncated") return ImageFault::Truncated;
  if (name == "not-square") return ImageFault::NotSquare;
  return std::nullopt;
}

}  // namespace tessera::store
