#pragma once
// Memory for large pixel and file buffers. Big blocks ask the kernel for
// huge pages, so filling a stage-sized picture takes a few page faults
// instead of thousands.

#include <cstddef>

namespace platform {

// Zeroed memory of at least size bytes, aligned to 64; null when there is no
// memory. Free it with freePixelMemory.
void* allocatePixelMemory(std::size_t size);
void freePixelMemory(void* memory);

}  // namespace platform
