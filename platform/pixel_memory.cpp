#include "platform/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kLineAlignment = 64;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t roundUp(std::size_t size, std::size_t to) { return (size + to - 1) / to * to; }

}  // namespace

void* allocatePixelMemory(std::size_t size) {
  if (size == 0) size = 1;
  const bool huge = size >= kHugePage;
  const std::size_t alignment = huge ? kHugePage : kLineAlignment;
  // Whole lines also keep vector loops from touching memory of their own.
  if (size > SIZE_MAX - alignment) return nullptr;
  const std::size_t allocated = roundUp(size, alignment);
  void* memory = std::aligned_alloc(alignment, allocated);
  if (!memory) return nullptr;
#if defined(MADV_HUGEPAGE)
  // Only a hint: without huge pages the memory works the same.
  if (huge) madvise(memory, allocated, MADV_HUGEPAGE);
#endif
  std::memset(memory, 0, allocated);
  return memory;
}

void freePixelMemory(void* memory) { std::free(memory); }

}  // namespace platform
