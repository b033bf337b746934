#pragma once
// Byte buffers handed back for reuse between the jobs of a save or a load:
// fresh memory for every member would cost more than compressing some of
// them. Any thread may take and give. Buffer is a movable byte buffer whose
// default is empty.

#include <mutex>
#include <vector>

#include "platform/wintypes.h"

namespace codec {

template <class Buffer = std::vector<BYTE>>
class BufferPool {
public:
  // A buffer given back earlier, or an empty one.
  Buffer take() {
    std::lock_guard lock(m_mutex);
    if (m_spare.empty()) return {};
    Buffer buffer = std::move(m_spare.back());
    m_spare.pop_back();
    return buffer;
  }
  void give(Buffer&& buffer) {
    std::lock_guard lock(m_mutex);
    m_spare.push_back(std::move(buffer));
  }

private:
  std::mutex m_mutex;
  std::vector<Buffer> m_spare;
};

}  // namespace codec
