// The compressed chunk writers of the engine's interface: payloads packed by
// the pair compressor, or by the run coder where that comes out smaller. No
// reader of the system takes them.

#include "engine/cast/memberdata.h"
#include "engine/codec/byte_io.h"
#include "engine/codec/pair_codec.h"
#include "engine/codec/run_codec.h"
#include "engine/score/framedata.h"

namespace {

long writeBytes(CFile* file, const std::vector<BYTE>& bytes) {
  file->Write(bytes.data(), UINT(bytes.size()));
  return long(bytes.size());
}

// The pair container of what the writer produces.
template <class Write>
long writePairContainer(CFile* file, Write write) {
  CMemFile payload;
  write(&payload);
  return writeBytes(file, codec::pairCompress(payload.bytes().data(), payload.bytes().size()));
}

// The smaller of the pair and the run containers; 4-bit pictures run as 8.
std::vector<BYTE> smallerContainer(const std::vector<BYTE>& data, int bitsPerPixel) {
  std::vector<BYTE> pair = codec::pairCompress(data.data(), data.size());
  const int mode = bitsPerPixel == 4 ? 8 : bitsPerPixel;
  std::optional<std::vector<BYTE>> runs = codec::runEncode(data.data(), data.size(), mode);
  return runs && runs->size() < pair.size() ? std::move(*runs) : std::move(pair);
}

long writeRecord(CFile* file, std::uint16_t number, const std::vector<BYTE>& container) {
  codec::writeU16(file, number);
  codec::writeU32(file, std::uint32_t(container.size()));
  return 6 + writeBytes(file, container);
}

}  // namespace

std::int64_t framedata::FrameCompressWrite1(CFile* file) {
  return writePairContainer(file, [&](CFile* payload) { FrameWrite(payload); });
}

std::int64_t framedata::GroupCompressWrite(CFile* file) {
  return writePairContainer(file, [&](CFile* payload) { GroupWrite(payload); });
}

long memberdata::MemberStatusCompressWrite(CFile* file) {
  return writePairContainer(file, [&](CFile* payload) { MemberStatusWrite(payload); });
}

long memberdata::MemberCompressWrite1(CFile* file) {
  long total = 0;
  for (const bool masks : {false, true}) {
    for (int slot = 0; slot < kSlots; ++slot) {
      const b_data2& record = m_slots[slot];
      const HBITMAP picture = masks ? record.mask : record.display;
      if (!picture) continue;
      CMemFile image;
      BMPWrite(&image, picture, record.palette, 0);
      const std::uint16_t number = std::uint16_t(slot + (masks ? 101 : 1));
      total += writeRecord(file, number, smallerContainer(image.bytes(), GetMemberBitsPixel(slot)));
    }
  }
  return total;
}

long memberdata::WaveCompressWrite(CFile* file) {
  long total = 0;
  for (int slot = 0; slot < kSounds; ++slot) {
    if (!wave[slot].Get()) continue;
    CMemFile data;
    codec::writeI32(&data, wave[slot].GetFlag());
    codec::writeU32(&data, std::uint32_t(wave[slot].Size()));
    wave[slot].Save(&data);
    total += writeRecord(file, std::uint16_t(slot),
                         smallerContainer(data.bytes(), GetMemberBitsPixel(slot)));
  }
  return total;
}
