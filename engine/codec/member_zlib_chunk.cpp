// "BMPZ": every bitmap member as a zlib stream of its BMP file image. A member
// that still has the stream it was loaded or last saved with is written with
// it again; the others are compressed on two threads. Records are written in
// slot order, so the bytes are those of a one-thread save.

#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/bmp_layout.h"
#include "engine/codec/buffer_pool.h"
#include "engine/codec/byte_io.h"
#include "engine/codec/ordered_work.h"
#include "engine/codec/whole_deflate.h"

namespace {

// A member's stream: the kept one, or a fresh one at the front of a buffer
// the save reuses.
struct MemberStream {
  const platform::PixelBytes* kept = nullptr;
  std::vector<BYTE> buffer;
  std::size_t size = 0;

  const BYTE* data() const { return kept ? kept->data() : buffer.data(); }
};

// The zlib stream of the member's BMP file image.
void compressMember(const memberdata::b_data2& record, std::vector<BYTE>& joined,
                    MemberStream& out) {
  const std::vector<BYTE> headers = codec::bmpHeaderBytes(record.source, record.palette, 0);
  const Bitmap& picture = *record.source;
  std::vector<codec::BytePiece> pieces{{headers.data(), headers.size()}};
  for (int y = picture.height() - 1; y >= 0; --y)
    pieces.push_back({picture.row(y), std::size_t(picture.stride())});
  out.size = codec::deflateWhole(pieces, joined, out.buffer);
}

}  // namespace

long memberdata::MemberWriteZlib(CFile* file, std::atomic<int>* progress) {
  std::vector<int> slots;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!m_slots[slot].text && m_slots[slot].source) slots.push_back(slot);
  }
  codec::BufferPool<> buffers;  // streams and joined images
  codec::OrderedWork<MemberStream> streams(slots.size(), [&](std::size_t i) {
    MemberStream stream;
    stream.kept = savedStream(slots[i]);
    if (stream.kept) {
      stream.size = stream.kept->size();
      return stream;
    }
    stream.buffer = buffers.take();
    std::vector<BYTE> joined = buffers.take();
    compressMember(m_slots[slots[i]], joined, stream);
    buffers.give(std::move(joined));
    return stream;
  });
  long total = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    MemberStream stream = streams.take(i);
    const int number = slots[i] + 1;
    codec::writeU16(file, std::uint16_t(number));
    codec::writeU32(file, std::uint32_t(stream.size));
    file->Write(stream.data(), UINT(stream.size));
    total += long(6 + stream.size);
    if (progress) progress->store(number);
    if (!stream.kept) {
      // Kept for the next save, unless compressing failed.
      if (stream.size != 0) {
        keepSavedStream(slots[i],
                        platform::PixelBytes(stream.buffer.begin(),
                                             stream.buffer.begin() + std::ptrdiff_t(stream.size)));
      }
      buffers.give(std::move(stream.buffer));
    }
  }
  return total;
}
