#pragma once
// Little-endian integers in and out of files and byte buffers. Readers never
// look past the bytes they were given.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/file.h"

namespace codec {

inline bool writeU16(CFile* file, std::uint16_t value) {
  const BYTE bytes[2] = {BYTE(value), BYTE(value >> 8)};
  return file->Write(bytes, 2);
}

inline bool writeU32(CFile* file, std::uint32_t value) {
  const BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
  return file->Write(bytes, 4);
}

inline bool writeI32(CFile* file, std::int32_t value) {
  return writeU32(file, static_cast<std::uint32_t>(value));
}

inline std::uint16_t loadU16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

inline std::uint32_t loadU32(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

inline std::int32_t loadI32(const unsigned char* p) { return static_cast<std::int32_t>(loadU32(p)); }

inline void storeU32(unsigned char* p, std::uint32_t value) {
  p[0] = BYTE(value);
  p[1] = BYTE(value >> 8);
  p[2] = BYTE(value >> 16);
  p[3] = BYTE(value >> 24);
}

// Walks a byte buffer; every read checks what is left and fails cleanly.
class ByteReader {
public:
  ByteReader(const unsigned char* data, std::size_t size) : m_data(data), m_size(data ? size : 0) {}

  std::size_t position() const { return m_position; }
  std::size_t remaining() const { return m_size - m_position; }
  bool atEnd() const { return m_position >= m_size; }
  const unsigned char* here() const { return m_data + m_position; }

  bool u16(std::uint16_t& out) {
    if (remaining() < 2) return false;
    out = loadU16(here());
    m_position += 2;
    return true;
  }
  bool u32(std::uint32_t& out) {
    if (remaining() < 4) return false;
    out = loadU32(here());
    m_position += 4;
    return true;
  }
  bool i32(std::int32_t& out) {
    std::uint32_t value;
    if (!u32(value)) return false;
    out = static_cast<std::int32_t>(value);
    return true;
  }
  // Points at the next count bytes and steps over them.
  bool take(std::size_t count, const unsigned char*& out) {
    if (remaining() < count) return false;
    out = here();
    m_position += count;
    return true;
  }
  bool skip(std::size_t count) {
    const unsigned char* ignored;
    return take(count, ignored);
  }

private:
  const unsigned char* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
};

// Writes a 32-bit length field now and fills it in once the bytes after it
// are written, leaving the file at their end.
class LengthField {
public:
  explicit LengthField(CFile* file) : m_file(file) {
    m_at = file->GetPosition();
    writeU32(file, 0);
  }
  // The number of bytes written since the field.
  std::int64_t fill() {
    const std::int64_t end = m_file->GetPosition();
    const std::int64_t length = end - m_at - 4;
    m_file->Seek(m_at, CFile::begin);
    writeU32(m_file, static_cast<std::uint32_t>(length));
    m_file->Seek(end, CFile::begin);
    return length;
  }

private:
  CFile* m_file;
  std::int64_t m_at = 0;
};

}  // namespace codec
