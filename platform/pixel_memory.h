#pragma once
// Memory for large pixel and file buffers. Big blocks ask the kernel for
// huge pages, so filling a stage-sized picture takes a few page faults
// instead of thousands.

#include <cstddef>

namespace platform {

// Zeroed memory of at least size bytes, aligned to 64; null when there is no
// memory. Free it with freePixelMemory and the same size.
void* allocatePixelMemory(std::size_t size);
void freePixelMemory(void* memory, std::size_t size);

// Asks for huge pages for the whole huge pages within [data, data + size):
// for memory of another allocator that is not touched yet, such as a large
// vector's fresh reserve. Only a hint.
void adviseHugePages(void* data, std::size_t size);

}  // namespace platform
