// The cast's chunk payloads ("BMP_", "BM_S", "TX_D", "TX_S", "WAVM") and the
// member clipboard blob. "BMPZ" is in member_zlib_chunk.cpp.

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/cast/memberdata.h"
#include "engine/codec/byte_io.h"

namespace {

constexpr std::size_t kFontBlock = 92;  // the font record and 32 zero bytes
// One 4-byte value per slot; the status chunk holds three such arrays back to back.
constexpr std::size_t kStatusArray = 4 * memberdata::kSlots;

// A slot with text is never written as a bitmap member, even when it has a source.
bool isBitmapMember(const memberdata::b_data2& slot) { return !slot.text && slot.source; }

// Length, LOGFONTA, reserved bytes, colour, then the text without terminator; readTextBlock reads
// the font and reserved bytes together as one kFontBlock.
void writeTextBlock(CFile* file, const TextRecord& text) {
  codec::writeU32(file, std::uint32_t(text.text.size()));
  file->Write(&text.font, sizeof(LOGFONTA));
  file->Write(text.reserved, sizeof(text.reserved));
  codec::writeU32(file, text.color1);
  file->Write(text.text.data(), UINT(text.text.size()));
}

void writeTextSettings(CFile* file, const TextRecord& text) {
  // Seven values whose order readTextSettings relies on: gradient, shadow, outline and alignment,
  // then colours 2 to 4.
  for (std::uint32_t value :
       {std::uint32_t(text.gradient), std::uint32_t(text.shadow), std::uint32_t(text.outline),
        std::uint32_t(text.alignment), text.color2, text.color3, text.color4}) {
    codec::writeU32(file, value);
  }
}

// One slot's block, or (slot -1) a length-prefixed record per slot, 0 for
// slots without text.
template <class Slots, class WriteBlock>
long writeTextRecords(CFile* file, const Slots& slots, int slot, WriteBlock writeBlock) {
  // A single slot is written bare, with no length prefix; 0 when the slot is out of range or has
  // no text.
  if (slot >= 0) {
    if (!memberdata::validSlot(slot) || !slots[slot].text) return 0;
    const std::int64_t start = file->GetPosition();
    writeBlock(file, *slots[slot].text);
    return long(file->GetPosition() - start);
  }
  long total = 0;
  for (const auto& record : slots) {
    // An empty slot still gets a 0 length, so readers can count slots by position.
    if (!record.text) {
      codec::writeU32(file, 0);
      total += 4;
      continue;
    }
    codec::LengthField length(file);
    writeBlock(file, *record.text);
    // 4 for the length field plus the block it measures.
    total += 4 + long(length.fill());
  }
  return total;
}

}  // namespace

long memberdata::MemberWrite(CFile* file) {
  long total = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    const b_data2& record = m_slots[slot];
    if (!isBitmapMember(record)) continue;
    // Each BMP file image is preceded by its slot number, stored one-based.
    codec::writeU16(file, std::uint16_t(slot + 1));
    total += 2 + BMPWrite(file, record.source, record.palette, 0);
  }
  return total;
}

long memberdata::MemberStatusWrite(CFile* file) {
  // Three arrays of kSlots values: all rotations, then all transparent colours, then all label
  // jumps.
  for (int slot = 0; slot < kSlots; ++slot) codec::writeI32(file, m_slots[slot].rotation);
  for (int slot = 0; slot < kSlots; ++slot) codec::writeU32(file, m_slots[slot].transparent);
  for (int slot = 0; slot < kSlots; ++slot) codec::writeI32(file, m_slots[slot].labelJump);
  return long(3 * kStatusArray);
}

void memberdata::MemberStatusRead(std::size_t length, const unsigned char* data) {
  if (!data) return;
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::size_t at = 4 * std::size_t(slot);
    // Each value is read only if it lies wholly inside length, so a short chunk sets what it holds
    // and leaves other fields alone; e.g. a length of 4 * kSlots sets only the rotations.
    if (at + 4 <= length) m_slots[slot].rotation = codec::loadI32(data + at);
    if (kStatusArray + at + 4 <= length) {
      m_slots[slot].transparent = codec::loadU32(data + kStatusArray + at);
    }
    if (2 * kStatusArray + at + 4 <= length) {
      m_slots[slot].labelJump = codec::loadI32(data + 2 * kStatusArray + at);
    }
  }
}

long memberdata::TxtWrite(CFile* file, int slot) {
  return writeTextRecords(file, m_slots, slot, writeTextBlock);
}

namespace {

// Reads one text block into the slot; false when the bytes run out.
bool readTextBlock(memberdata& cast, int slot, codec::ByteReader& reader) {
  std::uint32_t size;
  const unsigned char* font;
  std::uint32_t color;
  const unsigned char* text;
  if (!reader.u32(size) || !reader.take(kFontBlock, font) || !reader.u32(color) ||
      !reader.take(size, text)) {
    return false;
  }
  // Built with an explicit size, so the text may hold any bytes; c_str then ends it at the first
  // zero byte.
  const std::string value(reinterpret_cast<const char*>(text), size);
  cast.SetTextValue(slot, value.c_str());
  LOGFONTA logFont;
  std::memcpy(&logFont, font, sizeof(logFont));
  // Forces a terminator into the face name read from the data.
  logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  cast.SetTextFont(slot, &logFont);
  cast.SetTextColor(slot, color);
  return true;
}

bool readTextSettings(memberdata& cast, int slot, codec::ByteReader& reader) {
  std::uint32_t v[7];
  for (std::uint32_t& value : v) {
    if (!reader.u32(value)) return false;
  }
  // Colour 1 is kept as it is; only colours 2 to 4 come from the record.
  cast.SetTextColor2(slot, cast.GetTextColor(slot), v[4], v[5], v[6]);
  cast.SetTextInfo(slot, int(v[0]), int(v[1]), int(v[2]));
  cast.SetTextPos(slot, int(v[3]));
  return true;
}

}  // namespace

void memberdata::TxtRead(std::size_t length, const unsigned char* data, int slot) {
  codec::ByteReader reader(data, length);
  if (slot >= 0) {
    // A single slot's block has no length prefix; the text bitmap is rebuilt only after a whole
    // block was read.
    if (validSlot(slot) && readTextBlock(*this, slot, reader)) MakeTextBitmap(slot, nullptr, -1);
    return;
  }
  for (int each = 0; each < kSlots; ++each) {
    std::uint32_t size;
    // Reading stops at the first record cut short; earlier slots keep what was read. The prefix
    // only tells empty from filled, and unlike the single-slot path no text bitmap is made here.
    if (!reader.u32(size)) return;
    if (size != 0 && !readTextBlock(*this, each, reader)) return;
  }
}

long memberdata::TextStatusWrite(CFile* file, int slot) {
  return writeTextRecords(file, m_slots, slot, writeTextSettings);
}

void memberdata::TextStatusRead(std::size_t length, const unsigned char* data, int slot) {
  codec::ByteReader reader(data, length);
  if (slot >= 0) {
    // As in TxtRead: a bare record, and the text bitmap is rebuilt only after all seven values
    // were read.
    if (validSlot(slot) && readTextSettings(*this, slot, reader)) MakeTextBitmap2(slot);
    return;
  }
  for (int each = 0; each < kSlots; ++each) {
    std::uint32_t size;
    if (!reader.u32(size)) return;
    if (size != 0 && !readTextSettings(*this, each, reader)) return;
  }
}

long memberdata::WaveWrite(CFile* file) {
  long total = 0;
  for (int slot = 0; slot < kSounds; ++slot) {
    const CWave& sound = wave[slot];
    // Empty sound slots are skipped, so each record carries its own slot number.
    if (!sound.Get()) continue;
    const char* name = sound.GetWavName();
    const std::uint32_t nameLength = name ? std::uint32_t(std::strlen(name)) : 0;
    // Record: 16-bit slot, loop flag, name length, name without terminator, sound size, sound
    // bytes.
    codec::writeU16(file, std::uint16_t(slot));
    codec::writeI32(file, sound.GetFlag());
    codec::writeU32(file, nameLength);
    file->Write(name, nameLength);
    codec::writeU32(file, std::uint32_t(sound.Size()));
    sound.Save(file);
    // 14 bytes of fixed fields plus the name and the sound.
    total += long(2 + 4 + 4 + nameLength + 4 + sound.Size());
  }
  return total;
}

void memberdata::WaveRead(const unsigned char* data, std::size_t length) {
  codec::ByteReader reader(data, length);
  // Records are read until the bytes end or one is cut short; a record whose slot is kSounds or
  // more is stepped over whole.
  while (!reader.atEnd()) {
    std::uint16_t slot;
    std::int32_t loop;
    std::uint32_t nameLength;
    std::uint32_t size;
    const unsigned char* name;
    const unsigned char* sound;
    if (!reader.u16(slot) || !reader.i32(loop) || !reader.u32(nameLength) ||
        !reader.take(nameLength, name) || !reader.u32(size) || !reader.take(size, sound)) {
      return;
    }
    if (slot >= kSounds) continue;
    wave[slot].SetFlag(loop);
    // Opening over a filled slot drops its name, so the name comes after.
    wave[slot].Open(reinterpret_cast<const char*>(sound), long(size));
    // A name of length 0 still sets an empty name rather than none.
    const std::string nameText(reinterpret_cast<const char*>(name), nameLength);
    wave[slot].SetWavName(nameText.c_str());
  }
}

long memberdata::OutputMember(int slot, CFile* file) {
  if (!validSlot(slot)) return 0;
  const b_data2& record = m_slots[slot];
  const std::int64_t start = file->GetPosition();
  codec::writeU32(file, 0);  // the total, once known
  // A 32-byte header of eight values; InputMember reads rotation, transparent colour and label
  // jump back from offsets 16, 20 and 24.
  for (std::int32_t value : {0, 0, 0, 0, record.rotation, std::int32_t(record.transparent),
                             record.labelJump, 0}) {
    codec::writeI32(file, value);
  }
  {
    codec::LengthField bitmap(file);
    // A packed DIB, without file header; a slot with no picture leaves a zero-length section.
    if (record.source) BMPWrite(file, record.source, record.palette, 1);
    bitmap.fill();
  }
  {
    codec::LengthField text(file);
    if (record.text) writeTextBlock(file, *record.text);
    text.fill();
  }
  {
    codec::LengthField settings(file);
    if (record.text) writeTextSettings(file, *record.text);
    settings.fill();
  }
  const std::int64_t end = file->GetPosition();
  file->Seek(start, CFile::begin);
  // The total counts the whole record, its own 4 bytes included.
  codec::writeU32(file, std::uint32_t(end - start));
  file->Seek(end, CFile::begin);
  return long(end - start);
}

void memberdata::InputMember(int slot, const unsigned char* data, std::size_t length) {
  if (!validSlot(slot)) return;
  // A null buffer empties the slot.
  if (!data) {
    DelMember(slot);
    return;
  }
  codec::ByteReader reader(data, length);
  std::uint32_t total;
  const unsigned char* header;
  std::uint32_t bitmapSize;
  const unsigned char* bitmap;
  // The leading total is read but not used; each section is bounded by its own length.
  if (!reader.u32(total) || !reader.take(32, header) || !reader.u32(bitmapSize) ||
      !reader.take(bitmapSize, bitmap)) {
    return;
  }
  const int rotation = codec::loadI32(header + 16);
  const COLORREF transparent = codec::loadU32(header + 20);
  const int labelJump = codec::loadI32(header + 24);
  // Rotation and transparent colour are applied only when the picture loads.
  if (bitmapSize != 0 && SetMember(slot, bitmap, bitmapSize, 1)) {
    SetMemberInfo(slot, rotation, transparent);
  }
  std::uint32_t textSize;
  const unsigned char* text;
  // A record cut short after the bitmap still keeps the bitmap and gets its label jump.
  if (reader.u32(textSize) && reader.take(textSize, text)) {
    // A bare block, read through TxtRead's single-slot path, which also rebuilds the text bitmap.
    if (textSize != 0) TxtRead(textSize, text, slot);
    std::uint32_t settingsSize;
    const unsigned char* settings;
    if (reader.u32(settingsSize) && reader.take(settingsSize, settings) && settingsSize != 0) {
      TextStatusRead(settingsSize, settings, slot);
    }
  }
  // Set last, however many sections loaded.
  SetLabeldata(slot, labelJump);
}
