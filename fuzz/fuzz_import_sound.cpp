// Sound files (MP3, OGG Vorbis, Opus, FLAC; WAVE passes) decoded to WAVE.

#include <cstddef>
#include <cstdint>

#include "engine/codec/import/sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sound_import::decodeSound(data, size);
  return 0;
}
