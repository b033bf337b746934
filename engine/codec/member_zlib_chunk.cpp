// "BMPZ": every bitmap member as a zlib stream of its BMP file image. Members
// are compressed on two threads; records are written in slot order, so the
// bytes are those of a one-thread save.

#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/bmp_layout.h"
#include "engine/codec/buffer_pool.h"
#include "engine/codec/byte_io.h"
#include "engine/codec/ordered_work.h"
#include "engine/codec/zlib_stream.h"

namespace {

// A member's stream at the front of a buffer the save reuses.
struct MemberStream {
  std::vector<BYTE> buffer;
  std::size_t size = 0;
};

// The zlib stream of the member's BMP file image, deflated from the
// picture's own rows.
void compressMember(const memberdata::b_data2& record, MemberStream& out) {
  const std::vector<BYTE> headers = codec::bmpHeaderBytes(record.source, record.palette, 0);
  const Bitmap& picture = *record.source;
  std::vector<codec::BytePiece> pieces{{headers.data(), headers.size()}};
  for (int y = picture.height() - 1; y >= 0; --y)
    pieces.push_back({picture.row(y), std::size_t(picture.stride())});
  out.size = codec::deflatePieces(pieces, out.buffer);
}

}  // namespace

long memberdata::MemberWriteZlib(CFile* file, std::atomic<int>* progress) {
  std::vector<const b_data2*> members;
  std::vector<int> numbers;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (m_slots[slot].text || !m_slots[slot].source) continue;
    members.push_back(&m_slots[slot]);
    numbers.push_back(slot + 1);
  }
  codec::BufferPool buffers;
  codec::OrderedWork<MemberStream> streams(members.size(), [&](std::size_t i) {
    MemberStream stream;
    stream.buffer = buffers.take();
    compressMember(*members[i], stream);
    return stream;
  });
  long total = 0;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    MemberStream stream = streams.take(i);
    codec::writeU16(file, std::uint16_t(numbers[i]));
    codec::writeU32(file, std::uint32_t(stream.size));
    file->Write(stream.buffer.data(), UINT(stream.size));
    total += long(6 + stream.size);
    if (progress) progress->store(numbers[i]);
    buffers.give(std::move(stream.buffer));
  }
  return total;
}
