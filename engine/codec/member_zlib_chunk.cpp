// "BMPZ": every bitmap member as a zlib stream of its BMP file image. Members
// are compressed on two threads; records are written in slot order, so the
// bytes are those of a one-thread save.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/byte_io.h"
#include "engine/codec/zlib_stream.h"

namespace {

// How far the helper thread may run ahead of the writer, to bound memory.
constexpr std::size_t kAhead = 3;

std::vector<BYTE> compressMember(const memberdata::b_data2& record) {
  CMemFile image;
  memberdata::BMPWrite(&image, record.source, record.palette, 0);
  return codec::deflateAll(image.bytes().data(), image.bytes().size());
}

// Hands out the members to compress and collects the streams in order.
class CompressionQueue {
public:
  explicit CompressionQueue(std::vector<const memberdata::b_data2*> members)
      : m_members(std::move(members)), m_streams(m_members.size()) {}

  // Compresses members until none is left (or the writer is too far behind).
  void work() {
    while (true) {
      std::size_t index;
      {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_next >= m_members.size() || m_next < m_written + kAhead; });
        if (m_next >= m_members.size()) return;
        index = m_next++;
      }
      std::vector<BYTE> stream = compressMember(*m_members[index]);
      std::lock_guard lock(m_mutex);
      m_streams[index] = std::move(stream);
      m_changed.notify_all();
    }
  }

  // The stream of member index, compressing on this thread while waiting.
  std::vector<BYTE> take(std::size_t index) {
    std::unique_lock lock(m_mutex);
    while (!m_streams[index]) {
      if (m_next < m_members.size() && m_next < m_written + kAhead) {
        const std::size_t mine = m_next++;
        lock.unlock();
        std::vector<BYTE> stream = compressMember(*m_members[mine]);
        lock.lock();
        m_streams[mine] = std::move(stream);
        m_changed.notify_all();
      } else {
        m_changed.wait(lock);
      }
    }
    std::vector<BYTE> stream = std::move(*m_streams[index]);
    m_streams[index].reset();
    m_written = index + 1;
    m_changed.notify_all();
    return stream;
  }

private:
  std::vector<const memberdata::b_data2*> m_members;
  std::vector<std::optional<std::vector<BYTE>>> m_streams;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::size_t m_next = 0;
  std::size_t m_written = 0;
};

}  // namespace

long memberdata::MemberWriteZlib(CFile* file, std::atomic<int>* progress) {
  std::vector<const b_data2*> members;
  std::vector<int> numbers;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (m_slots[slot].text || !m_slots[slot].source) continue;
    members.push_back(&m_slots[slot]);
    numbers.push_back(slot + 1);
  }
  CompressionQueue queue(std::move(members));
  std::thread helper;
  if (numbers.size() > 1 && std::thread::hardware_concurrency() > 1) {
    helper = std::thread([&] { queue.work(); });
  }
  long total = 0;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::vector<BYTE> stream = queue.take(i);
    codec::writeU16(file, std::uint16_t(numbers[i]));
    codec::writeU32(file, std::uint32_t(stream.size()));
    file->Write(stream.data(), UINT(stream.size()));
    total += long(6 + stream.size());
    if (progress) progress->store(numbers[i]);
  }
  if (helper.joinable()) helper.join();
  return total;
}
