#include <windows.h>

#include <malloc.h>
#include <cstdint>
#include <cstring>

#include "platform/pixel_memory.h"

namespace platform {

namespace {

constexpr std::size_t kLineAlignment = 64;
// Blocks this large come straight from the system, zeroed and page aligned.
constexpr std::size_t kLargeBlock = std::size_t(2) << 20;

std::size_t roundUp(std::size_t size, std::size_t to) { return (size + to - 1) / to * to; }

}  // namespace

void adviseHugePages(void*, std::size_t) {
  // Large pages need a privilege ordinary users lack; nothing to ask for.
}

void* allocatePixelMemory(std::size_t size) {
  if (size == 0) size = 1;
  if (size >= kLargeBlock)
    return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (size > SIZE_MAX - kLineAlignment) return nullptr;
  // Whole lines also keep vector loops from touching memory of their own.
  const std::size_t allocated = roundUp(size, kLineAlignment);
  void* memory = _aligned_malloc(allocated, kLineAlignment);
  if (memory) std::memset(memory, 0, allocated);
  return memory;
}

void freePixelMemory(void* memory, std::size_t size) {
  if (!memory) return;
  if (size == 0) size = 1;
  if (size >= kLargeBlock)
    VirtualFree(memory, 0, MEM_RELEASE);
  else
    _aligned_free(memory);
}

}  // namespace platform
