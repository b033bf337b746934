#include "platform/scratch_bytes.h"

#include <algorithm>
#include <utility>

#include "platform/pixel_memory.h"

namespace platform {

ScratchBytes::~ScratchBytes() { release(); }

ScratchBytes::ScratchBytes(ScratchBytes&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, nullptr)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

ScratchBytes& ScratchBytes::operator=(ScratchBytes&& other) noexcept {
  if (this != &other) {
    release();
    m_bytes = std::exchange(other.m_bytes, nullptr);
    m_capacity = std::exchange(other.m_capacity, 0);
  }
  return *this;
}

BYTE* ScratchBytes::reserve(std::size_t size) {
  if (size <= m_capacity && m_bytes) return m_bytes;
  release();
  // Room to grow, so a run of slightly larger jobs does not map anew each
  // time; pages beyond what a job uses are never touched.
  const std::size_t capacity = std::max(size, m_capacity + m_capacity / 2);
  m_bytes = static_cast<BYTE*>(allocatePixelMemory(capacity));
  if (m_bytes) m_capacity = capacity;
  return m_bytes;
}

void ScratchBytes::release() {
  freePixelMemory(m_bytes, m_capacity);
  m_bytes = nullptr;
  m_capacity = 0;
}

}  // namespace platform
