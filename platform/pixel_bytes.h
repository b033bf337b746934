#pragma once
// A byte vector in pixel memory: one of 2 MB or more lies wholly in huge
// pages, where a plain vector's block starts wherever the allocator puts it
// and keeps its first and last part in ordinary pages, whose first touch
// costs several times as much.

#include <cstddef>
#include <new>
#include <vector>

#include "platform/pixel_memory.h"
#include "platform/wintypes.h"

namespace platform {

template <class T>
struct PixelAllocator {
  using value_type = T;

  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* memory = allocatePixelMemory(count * sizeof(T));
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t count) noexcept {
    freePixelMemory(memory, count * sizeof(T));
  }

  template <class U>
  bool operator==(const PixelAllocator<U>&) const noexcept {
    return true;
  }
};

using PixelBytes = std::vector<BYTE, PixelAllocator<BYTE>>;

}  // namespace platform
