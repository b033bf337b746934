#pragma once
// Sound files as people have them (WAVE, MP3, OGG Vorbis, Opus, FLAC) turned
// into the one kind the project stores: a RIFF WAVE image. WAVE files stay
// as they are; the others are decoded to 16-bit PCM at the file's own rate,
// mono or stereo.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace sound_import {

enum class SoundStatus { Ok, Unreadable, TooLong };

struct SoundFile {
  SoundStatus status = SoundStatus::Unreadable;
  std::vector<BYTE> wave;  // the RIFF WAVE image when Ok
  int channels = 0;        // of the decoded sound (0 for a WAVE kept as it is)
  int rate = 0;
};

// Whether the first bytes look like one of the sound formats above.
bool looksLikeSound(const BYTE* data, std::size_t size);

SoundFile decodeSound(const BYTE* data, std::size_t size);
SoundFile readSoundFile(const std::string& path);

// The limit in words the user understands: bytes and, for a decoded sound,
// the minutes of the file's rate and channels.
std::string limitText(const SoundFile& sound);

}  // namespace sound_import
