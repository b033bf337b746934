/*
 * Holds one sound as a private copy of a RIFF WAVE file image and hands it to the platform sound
 * player, which plays straight from the held bytes. Open replaces the block, and Close stops any
 * playback of that block before freeing it and clearing the name; the destructor closes. As a
 * result, a block is not freed by Close or the destructor while the player uses it. Info walks the
 * RIFF chunks of the copy to report format and duration, and Save streams the bytes out.
 * m_hasData, not the vector's emptiness, marks a filled slot, so opening 0 bytes still fills it.
 */
#include "engine/cast/wave.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/sound.h"

namespace {

// Assembles the bytes least significant first; p must have two readable bytes.
std::uint32_t readLe16(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

// Two 16-bit halves, low half first; e.g. bytes 10 00 00 00 give 16.
std::uint32_t readLe32(const unsigned char* p) { return readLe16(p) | readLe16(p + 2) << 16; }

constexpr std::size_t kFormatFields = 16;  // the PCM part of a "fmt " chunk

}  // namespace

CWave::~CWave() { Close(); }

int CWave::Open(const char* data, long size) {
  // Copy first: the bytes may come from this very slot.
  std::vector<unsigned char> copy;
  // A negative size, or a null pointer with a nonzero size, is refused before any copy; a null
  // pointer with size 0 copies nothing and counts as success.
  bool allocated = size >= 0 && (data != nullptr || size == 0);
  if (allocated) {
    try {
      copy.assign(data, data + size);
    } catch (const std::bad_alloc&) {
      allocated = false;
    } catch (const std::length_error&) {
      allocated = false;
    }
  }
  // Close runs after the copy and also on failure, so a failed Open leaves the slot empty rather
  // than holding the old sound.
  Close();
  if (!allocated) return 0;
  m_data = std::move(copy);
  m_hasData = true;
  return 1;
}

void CWave::Close() {
  if (!m_hasData) return;
  // Nothing may go on playing from a block that is about to go away.
  platform::SoundPlayer::instance().stopIfPlaying(m_data.data());
  // Assigning an empty vector releases the storage; the name is dropped too.
  m_data = {};
  m_hasData = false;
  m_name = {};
  m_hasName = false;
}

int CWave::Play() {
  auto& player = platform::SoundPlayer::instance();
  // An empty slot still stops whatever the player is playing, and reports 0.
  if (!m_hasData) {
    player.stop();
    return 0;
  }
  // The player gets a pointer into m_data, so the block must outlive playback; Close and the
  // destructor stop it first.
  return player.play(m_data.data(), m_data.size(), m_loop != 0) ? 1 : 0;
}

void CWave::Stop() { platform::SoundPlayer::instance().stop(); }

int CWave::Get() const { return m_hasData ? 1 : 0; }

long CWave::Save(CFile* file) const {
  if (!m_hasData || file == nullptr) return 0;
  // Written in pieces that fit the file interface's count.
  constexpr std::size_t kPiece = 1u << 30;
  // Pieces of at most 1 GiB, e.g. a 2.5 GiB block goes out as 1, 1 and 0.5 GiB; the loop ends at
  // the first failed write, and the result is Size() either way.
  for (std::size_t done = 0; done < m_data.size(); done += kPiece) {
    std::size_t n = std::min(kPiece, m_data.size() - done);
    if (!file->Write(m_data.data() + done, UINT(n))) break;
  }
  return Size();
}

void CWave::SetFlag(int loop) { m_loop = loop; }

int CWave::GetFlag() const { return m_loop; }

int CWave::Info(int* channels, int* samplesPerSecond, int* bitsPerSample, int* milliseconds) const {
  if (!m_hasData) return 0;
  const unsigned char* p = m_data.data();
  const std::size_t size = m_data.size();
  // Only bytes 8 to 11 are checked; the first chunk starts at offset 12.
  if (size < 12 || std::memcmp(p + 8, "WAVE", 4) != 0) return 0;

  // Only chunks that lie wholly inside the block are read.
  bool haveFormat = false;
  std::uint32_t bytesPerSecond = 0;
  std::size_t position = 12;
  // position never passes size, because a chunk is only stepped over after it was found to fit, so
  // the subtraction cannot wrap.
  while (size - position >= 8) {
    const unsigned char* chunk = p + position;
    const std::uint32_t chunkSize = readLe32(chunk + 4);
    // Compared this way so that position + 8 + chunkSize cannot overflow.
    if (chunkSize > size - position - 8) break;
    const unsigned char* body = chunk + 8;
    // Only the first 16 bytes of a longer fmt chunk are read; a later fmt chunk overwrites an
    // earlier one's values.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= kFormatFields) {
      *channels = int(readLe16(body + 2));
      *samplesPerSecond = int(readLe32(body + 4));
      bytesPerSecond = readLe32(body + 8);
      *bitsPerSample = int(readLe16(body + 14));
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // E.g. a 441000-byte data chunk at 176400 bytes per second gives 441000 * 1000 / 176400 =
      // 2500 ms; without a preceding fmt chunk, or with a rate of 0, milliseconds is left
      // untouched.
      if (haveFormat && bytesPerSecond != 0) {
        // In 64 bits: a sound over about 4 MB would overflow 32.
        std::uint64_t ms = std::uint64_t(chunkSize) * 1000 / bytesPerSecond;
        *milliseconds = int(std::min<std::uint64_t>(ms, INT_MAX));
      }
      // The walk ends at the first data chunk; chunks after it are never read.
      break;
    }
    position += 8 + std::size_t(chunkSize);
  }
  // 1 even when no fmt or data chunk was found; outputs not found keep the caller's values.
  return 1;
}

long CWave::Size() const { return m_hasData ? long(m_data.size()) : 0; }

// The pointer refers into m_name and lasts until the next SetWavName or Close.
const char* CWave::GetWavName() const { return m_hasName ? m_name.data() : nullptr; }

void CWave::SetWavName(const char* name) {
  if (name == nullptr) {
    m_name = {};
    m_hasName = false;
    return;
  }
  // The terminator is copied too, so m_name.data() is a C string.
  m_name.assign(name, name + std::strlen(name) + 1);
  m_hasName = true;
}

const unsigned char* CWave::Data() const { return m_hasData ? m_data.data() : nullptr; }

// Vectors swap their storage, so pointers already given to the player keep pointing at the same
// bytes, now owned by the other slot.
void CWave::Exchange(CWave& other) noexcept {
  m_data.swap(other.m_data);
  std::swap(m_hasData, other.m_hasData);
  m_name.swap(other.m_name);
  std::swap(m_hasName, other.m_hasName);
  std::swap(m_loop, other.m_loop);
}
