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
std::uintptr_t roundDown(std::uintptr_t address, std::size_t to) { return address / to * to; }

bool isHuge(std::size_t size) { return size >= kHugePage; }

// A mapping of its own, aligned to huge pages. The kernel hands it out
// zeroed, so it is not cleared again.
void* mapHugeBlock(std::size_t size) {
  if (size > SIZE_MAX - 2 * kHugePage) return nullptr;
  const std::size_t length = roundUp(size, kHugePage);
  void* mapped =
      mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  // Only the aligned part is kept.
  const auto address = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = roundUp(address, kHugePage);
  if (aligned > address) munmap(mapped, aligned - address);
  const std::uintptr_t end = aligned + length;
  const std::uintptr_t mappedEnd = address + length + kHugePage;
  if (mappedEnd > end) munmap(reinterpret_cast<void*>(end), mappedEnd - end);
  void* memory = reinterpret_cast<void*>(aligned);
  adviseHugePages(memory, length);
  return memory;
}

}  // namespace

void adviseHugePages(void* data, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  if (!data || size > UINTPTR_MAX - address) return;
  const std::uintptr_t first = roundUp(address, kHugePage);
  const std::uintptr_t last = roundDown(address + size, kHugePage);
  // Without huge pages the memory works the same.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

void* allocatePixelMemory(std::size_t size) {
  if (size == 0) size = 1;
  if (isHuge(size)) return mapHugeBlock(size);
  // Whole lines also keep vector loops from touching memory of their own.
  const std::size_t allocated = roundUp(size, kLineAlignment);
  void* memory = std::aligned_alloc(kLineAlignment, allocated);
  if (memory) std::memset(memory, 0, allocated);
  return memory;
}

void freePixelMemory(void* memory, std::size_t size) {
  if (!memory) return;
  if (isHuge(size)) {
    munmap(memory, roundUp(size, kHugePage));
  } else {
    std::free(memory);
  }
}

}  // namespace platform
