// "BMPZ": every bitmap member as a zlib stream of its BMP file image. Members
// are compressed on two threads; records are written in slot order, so the
// bytes are those of a one-thread save.

#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/byte_io.h"
#include "engine/codec/ordered_work.h"
#include "engine/codec/zlib_stream.h"

namespace {

std::vector<BYTE> compressMember(const memberdata::b_data2& record) {
  CMemFile image;
  memberdata::BMPWrite(&image, record.source, record.palette, 0);
  return codec::deflateAll(image.bytes().data(), image.bytes().size());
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
  codec::OrderedWork<std::vector<BYTE>> streams(
      members.size(), [&](std::size_t i) { return compressMember(*members[i]); });
  long total = 0;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::vector<BYTE> stream = streams.take(i);
    codec::writeU16(file, std::uint16_t(numbers[i]));
    codec::writeU32(file, std::uint32_t(stream.size()));
    file->Write(stream.data(), UINT(stream.size()));
    total += long(6 + stream.size());
    if (progress) progress->store(numbers[i]);
  }
  return total;
}
