#pragma once
// A byte buffer for work between reads and decoders, kept and reused across
// jobs. It lives in pixel memory, so a large one takes huge pages: its first
// touch costs a fraction of ordinary pages'. Growing it drops what it held.

#include <cstddef>

#include "platform/wintypes.h"

namespace platform {

class ScratchBytes {
public:
  ScratchBytes() = default;
  ~ScratchBytes();
  ScratchBytes(ScratchBytes&& other) noexcept;
  ScratchBytes& operator=(ScratchBytes&& other) noexcept;
  ScratchBytes(const ScratchBytes&) = delete;
  ScratchBytes& operator=(const ScratchBytes&) = delete;

  // At least size bytes, their contents unspecified; null when there is no
  // memory.
  BYTE* reserve(std::size_t size);
  BYTE* data() { return m_bytes; }
  std::size_t capacity() const { return m_capacity; }

private:
  void release();

  BYTE* m_bytes = nullptr;
  std::size_t m_capacity = 0;
};

}  // namespace platform
