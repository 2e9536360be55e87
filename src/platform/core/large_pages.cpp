/*
 * Asks Linux to back the whole 2 MB pages inside a block with huge pages.
 */
#include "platform/core/large_pages.h"

#include <cstdint>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace engine {

void LargePages::Prefer(void* data, size_t bytes) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  // Only the large pages lying wholly inside the block.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kLargePage - 1);
  // A block from 3 MB to 9 MB gives 4 MB to 8 MB; one holding no whole page is left alone.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace engine
