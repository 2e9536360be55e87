#pragma once
#include <cstddef>

namespace engine {

// Memory a caller is about to write whole, tens of megabytes of it (a large
// picture's cell records): backed by large pages where the system offers
// them, it costs a few hundred page faults instead of thousands. Elsewhere
// asking changes nothing.
class LargePages {
 public:
  static void Prefer(void* data, size_t bytes);
};

}  // namespace engine
