/*
 * Turns sound file bytes into a RIFF WAVE image, with libsndfile reading from memory. A WAVE file
 * is read to its end once to prove it decodes, then kept byte for byte. Any other format is
 * decoded to 16-bit samples, at most two channels, appended after 44 bytes of room whose header is
 * written once the data size is known. Both paths stop at kMaxWaveBytes with TooLong;
 * readSoundFile bounds the file before reading it, and limitText words that bound.
 */
#include "engine/codec/import/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/codec/size_limits.h"
#include "engine/codec/whole_file.h"

namespace sound_import {

namespace {

// The canonical PCM WAVE header: RIFF, fmt and data chunk headers with a 16-byte fmt body.
constexpr std::size_t kHeaderBytes = 44;
constexpr sf_count_t kFramesPerRead = 4096;

struct MemorySource {
  const BYTE* data;
  sf_count_t size;
  sf_count_t at = 0;
};

// These callbacks let sf_open_virtual read the bytes in memory; at is the read position, kept
// between 0 and size by seekIn.
sf_count_t lengthOf(void* user) { return static_cast<MemorySource*>(user)->size; }
sf_count_t seekIn(sf_count_t offset, int whence, void* user) {
  auto* source = static_cast<MemorySource*>(user);
  // whence picks the base: SEEK_CUR the position, SEEK_END the size, anything else the start.
  const sf_count_t base = whence == SEEK_CUR ? source->at : whence == SEEK_END ? source->size : 0;
  const sf_count_t target = base + offset;
  if (target < 0 || target > source->size) return -1;
  source->at = target;
  return target;
}
sf_count_t readFrom(void* out, sf_count_t count, void* user) {
  auto* source = static_cast<MemorySource*>(user);
  // At most the bytes left are copied, so a read at the end returns 0.
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, source->size - source->at));
  std::memcpy(out, source->data + source->at, std::size_t(n));
  source->at += n;
  return n;
}
// Writing is refused, as the bytes are opened only for reading.
sf_count_t refuseWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t tellIn(void* user) { return static_cast<MemorySource*>(user)->at; }

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

bool startsWith(const BYTE* data, std::size_t size, const char* magic, std::size_t length,
                std::size_t at = 0) {
  return size >= at + length && std::memcmp(data + at, magic, length) == 0;
}

bool isWave(const BYTE* data, std::size_t size) {
  return startsWith(data, size, "RIFF", 4) && startsWith(data, size, "WAVE", 4, 8);
}

void putLe(std::vector<BYTE>& out, std::size_t at, std::uint32_t value, int bytes) {
  // Little-endian: 0x1234 in 2 bytes writes 0x34, then 0x12.
  for (int i = 0; i < bytes; ++i) out[at + std::size_t(i)] = BYTE(value >> (8 * i));
}

// wave must already hold the 44 header bytes followed by every sample, since the data size is
// taken from its length.
void writeHeader(std::vector<BYTE>& wave, int channels, int rate) {
  const std::uint32_t dataBytes = std::uint32_t(wave.size() - kHeaderBytes);
  std::memcpy(wave.data(), "RIFF", 4);
  // The RIFF size counts everything after its own field: 36 more header bytes plus the data.
  putLe(wave, 4, dataBytes + 36, 4);
  std::memcpy(wave.data() + 8, "WAVEfmt ", 8);
  putLe(wave, 16, 16, 4);
  putLe(wave, 20, 1, 2);  // PCM
  putLe(wave, 22, std::uint32_t(channels), 2);
  putLe(wave, 24, std::uint32_t(rate), 4);
  // Byte rate and block align at two bytes per sample: 44100 Hz stereo gives 176400 and 4.
  putLe(wave, 28, std::uint32_t(rate * channels * 2), 4);
  putLe(wave, 32, std::uint32_t(channels * 2), 2);
  putLe(wave, 34, 16, 2);
  std::memcpy(wave.data() + 36, "data", 4);
  putLe(wave, 40, dataBytes, 4);
}

using SoundHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

// The library's reader over the bytes, or null when they are no sound it
// reads at a usable rate.
SoundHandle openSound(MemorySource& source, SF_INFO& info) {
  SF_VIRTUAL_IO io{lengthOf, seekIn, readFrom, refuseWrite, tellIn};
  SoundHandle file(sf_open_virtual(&io, SFM_READ, &info, &source));
  // A sound with no channels, no rate or a rate above 384000 Hz is refused.
  if (!file || info.channels < 1 || info.samplerate < 1 || info.samplerate > 384000) return nullptr;
  return file;
}

// A WAVE file stays as it is, but is read through once as the other formats
// are: it must hold at least one sample and decode to its end.
bool waveDecodes(const BYTE* data, std::size_t size) {
  MemorySource source{data, sf_count_t(size)};
  SF_INFO info{};
  SoundHandle file = openSound(source, info);
  if (!file || info.frames < 1) return false;
  // The block holds every channel of kFramesPerRead frames, since sf_readf_short reads whole
  // frames.
  std::vector<short> block(std::size_t(kFramesPerRead) * std::size_t(info.channels));
  sf_count_t total = 0;
  sf_count_t frames = 0;
  while ((frames = sf_readf_short(file.get(), block.data(), kFramesPerRead)) > 0) total += frames;
  // A read error at any point, even after some samples, fails the file.
  return total > 0 && sf_error(file.get()) == SF_ERR_NO_ERROR;
}

}  // namespace

bool looksLikeSound(const BYTE* data, std::size_t size) {
  if (!data) return false;
  // MP3 is recognized by an ID3 tag or by the eleven set bits of a frame sync: 0xFF, then the top
  // three bits of the next byte.
  return isWave(data, size) || startsWith(data, size, "OggS", 4) ||
         startsWith(data, size, "fLaC", 4) || startsWith(data, size, "ID3", 3) ||
         (size >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0);
}

SoundFile decodeSound(const BYTE* data, std::size_t size) {
  SoundFile sound;
  if (!data || size == 0) return sound;
  if (isWave(data, size)) {
    // A WAVE file is registered as it is, as it always was.
    if (size > size_limits::kMaxWaveBytes) {
      sound.status = SoundStatus::TooLong;
      return sound;
    }
    if (!waveDecodes(data, size)) return sound;
    sound.wave.assign(data, data + size);
    sound.status = SoundStatus::Ok;
    return sound;
  }
  MemorySource source{data, sf_count_t(size)};
  SF_INFO info{};
  SoundHandle file = openSound(source, info);
  if (!file) return sound;
  // Sounds with more channels are cut down to the first two.
  sound.channels = std::min(info.channels, 2);
  sound.rate = info.samplerate;
  // Integer samples at full scale: float sources are not wrapped around.
  sf_command(file.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

  // The block follows the file's channels, frameBytes the kept ones: a 6-channel file reads 6
  // shorts per frame but stores 4 bytes.
  std::vector<short> block(std::size_t(kFramesPerRead) * std::size_t(info.channels));
  std::vector<BYTE>& wave = sound.wave;
  // Room for the header is kept at the front and filled by writeHeader once the data length is
  // known.
  wave.resize(kHeaderBytes);
  const std::size_t frameBytes = std::size_t(sound.channels) * 2;
  while (true) {
    const sf_count_t frames = sf_readf_short(file.get(), block.data(), kFramesPerRead);
    if (frames <= 0) break;
    // The limit is tested before each block is appended, so wave never grows past kMaxWaveBytes;
    // 4096 stereo frames add 16384 bytes.
    if (wave.size() + std::size_t(frames) * frameBytes > size_limits::kMaxWaveBytes) {
      sound.wave.clear();
      sound.status = SoundStatus::TooLong;
      return sound;
    }
    const std::size_t at = wave.size();
    wave.resize(at + std::size_t(frames) * frameBytes);
    BYTE* out = wave.data() + at;
    for (sf_count_t f = 0; f < frames; ++f) {
      // More than two channels: the front left and right are kept.
      const short* in = block.data() + std::size_t(f) * std::size_t(info.channels);
      for (int c = 0; c < sound.channels; ++c, out += 2) {
        // Samples are stored low byte first, as 16-bit PCM requires.
        out[0] = BYTE(std::uint16_t(in[c]) & 0xFF);
        out[1] = BYTE(std::uint16_t(in[c]) >> 8);
      }
    }
  }
  // No samples at all leaves the status Unreadable.
  if (wave.size() == kHeaderBytes) {
    wave.clear();
    return sound;
  }
  writeHeader(wave, sound.channels, sound.rate);
  sound.status = SoundStatus::Ok;
  return sound;
}

SoundFile readSoundFile(const std::string& path) {
  std::vector<BYTE> bytes;
  SoundFile failed;
  std::error_code error;
  // Compressed music is far smaller than its WAVE; the same bound serves both.
  if (std::filesystem::file_size(path, error) > size_limits::kMaxWaveBytes && !error) {
    failed.status = SoundStatus::TooLong;
    return failed;
  }
  if (!codec::readWholeFile(path, size_limits::kMaxWaveBytes, &bytes)) return failed;
  return decodeSound(bytes.data(), bytes.size());
}

std::string limitText(const SoundFile& sound) {
  // Shifting by 20 gives whole megabytes, rounded down.
  std::string text = std::to_string(size_limits::kMaxWaveBytes >> 20) + " MB";
  if (sound.rate > 0 && sound.channels > 0) {
    // Seconds that fit after the header at two bytes per sample per channel, shown as whole
    // minutes; 44100 Hz stereo uses 176400 bytes a second.
    const std::size_t seconds = (size_limits::kMaxWaveBytes - kHeaderBytes) /
                                (std::size_t(sound.rate) * std::size_t(sound.channels) * 2);
    text += "（" + std::to_string(sound.rate) + " Hz " +
            (sound.channels == 2 ? "ステレオ" : "モノラル") + "で約 " +
            std::to_string(seconds / 60) + " 分）";
  }
  return text;
}

}  // namespace sound_import
