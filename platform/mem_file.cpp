#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/file.h"

// The memory file, the same on every platform.

CMemFile::CMemFile(const void* data, std::size_t size)
    : m_bytes(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size) {}

UINT CMemFile::Read(void* buffer, UINT count) {
  if (m_position >= m_bytes.size()) return 0;
  std::size_t n = std::min<std::size_t>(count, m_bytes.size() - m_position);
  if (n == 0) return 0;  // buffer may be null for an empty read
  std::memcpy(buffer, m_bytes.data() + m_position, n);
  m_position += n;
  return UINT(n);
}

bool CMemFile::Write(const void* buffer, UINT count) {
  std::size_t end = m_position + count;
  try {
    // A seek past the end leaves a gap that reads back as zeros.
    if (end > m_bytes.size()) m_bytes.resize(end, 0);
  } catch (const std::bad_alloc&) {
    setFailed();
    return false;
  } catch (const std::length_error&) {
    setFailed();
    return false;
  }
  if (count > 0) std::memcpy(m_bytes.data() + m_position, buffer, count);
  m_position = end;
  return true;
}

std::int64_t CMemFile::Seek(std::int64_t offset, SeekPosition from) {
  std::int64_t base = from == begin     ? 0
                      : from == current ? std::int64_t(m_position)
                                        : std::int64_t(m_bytes.size());
  if (offset < -base) return -1;
  m_position = std::size_t(base + offset);
  return std::int64_t(m_position);
}

std::vector<BYTE> CMemFile::Detach() {
  std::vector<BYTE> bytes = std::move(m_bytes);
  m_bytes.clear();
  m_position = 0;
  return bytes;
}
