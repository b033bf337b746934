// Sound files decoded to the 16-bit PCM WAVE the project stores.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstring>

#include "engine/cast/wave.h"
#include "engine/codec/import/sound_file.h"
#include "format_fixtures.h"

namespace {

using sound_import::SoundStatus;

// Each case has libsndfile write a short file, which must be recognised and then decoded into a
// WAVE that CWave accepts with the case's channel count and rate and with 16-bit samples.
TEST(SoundImport, EachFormatDecodesToWaveAtItsRate) {
  struct Case {
    const char* name;
    int format;
    int channels;
    int rate;
    int frames;
    int slack;  // lossy coders may add or trim a little at the ends
  } cases[] = {
      {"FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100, 22050, 0},
      {"OGG Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 11025, 0},
      {"Opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 2, 48000, 24000, 0},
      {"MP3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 44100, 44100, 2400},
  };
  for (const Case& c : cases) {
    const std::vector<BYTE> file = format_fixture::sound(c.format, c.channels, c.rate, c.frames);
    // ASSERT ends the whole test at the first format the fixture could not make, and the case name
    // shows which one it was.
    ASSERT_FALSE(file.empty()) << c.name;
    ASSERT_TRUE(sound_import::looksLikeSound(file.data(), file.size())) << c.name;
    const sound_import::SoundFile sound = sound_import::decodeSound(file.data(), file.size());
    ASSERT_EQ(sound.status, SoundStatus::Ok) << c.name;
    CWave wave;
    ASSERT_TRUE(
        wave.Open(reinterpret_cast<const char*>(sound.wave.data()), long(sound.wave.size())));
    int channels = 0, rate = 0, bits = 0, milliseconds = 0;
    ASSERT_EQ(wave.Info(&channels, &rate, &bits, &milliseconds), 1) << c.name;
    EXPECT_EQ(channels, c.channels) << c.name;
    EXPECT_EQ(rate, c.rate) << c.name;
    EXPECT_EQ(bits, 16) << c.name;
    // The frame count comes from the byte size: drop a 44-byte header and divide by 2 bytes a
    // sample times the channels, so FLAC's 22050 stereo frames need 44 + 22050 × 4 = 88244 bytes.
    const int frames = int(sound.wave.size() - 44) / (2 * c.channels);
    EXPECT_NEAR(frames, c.frames, c.slack) << c.name;
    // The length is allowed one millisecond for integer rounding plus the slack turned into time;
    // MP3 gets 2400 × 1000 / 44100 = 54, so 1000 ms ± 55.
    EXPECT_NEAR(milliseconds, c.frames * 1000 / c.rate, c.slack * 1000 / c.rate + 1) << c.name;
  }
}

// An unsigned 8-bit WAVE comes back byte for byte and is not converted to 16 bits.
TEST(SoundImport, WaveFilesStayAsTheyAre) {
  const std::vector<BYTE> file =
      format_fixture::sound(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000, 400);
  const sound_import::SoundFile sound = sound_import::decodeSound(file.data(), file.size());
  ASSERT_EQ(sound.status, SoundStatus::Ok);
  EXPECT_EQ(sound.wave, file);
}

TEST(SoundImport, BrokenSoundsAreRefused) {
  // WAVE too: it stays as it is, but only once it has been read through.
  const int formats[] = {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                         SF_FORMAT_OGG | SF_FORMAT_OPUS, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III,
                         SF_FORMAT_WAV | SF_FORMAT_PCM_16};
  for (int format : formats) {
    const std::vector<BYTE> file = format_fixture::sound(format, 1, 48000, 4800);
    // Only the first 12 bytes of each file are kept, which is enough of a start to name the format
    // but leaves nothing to decode.
    std::vector<BYTE> cut(file.begin(), file.begin() + 12);
    EXPECT_NE(sound_import::decodeSound(cut.data(), cut.size()).status, SoundStatus::Ok)
        << std::hex << format;
  }
  // A WAVE of its headers alone, and one whose format chunk is noise.
  const std::vector<BYTE> wave =
      format_fixture::sound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 400);
  // The 44 header bytes promise 400 samples of 16 bits that are not there.
  const std::vector<BYTE> headers(wave.begin(), wave.begin() + 44);
  EXPECT_NE(sound_import::decodeSound(headers.data(), headers.size()).status, SoundStatus::Ok);
  std::vector<BYTE> noise = wave;
  // In this canonical layout bytes 20 to 35 are the body of the format chunk, and each one becomes
  // the low byte of i × 37.
  for (std::size_t i = 20; i < 36; ++i) noise[i] = BYTE(i * 37);
  EXPECT_NE(sound_import::decodeSound(noise.data(), noise.size()).status, SoundStatus::Ok);
  // The undamaged file passes, so the refusals above come from the damage alone.
  ASSERT_EQ(sound_import::decodeSound(wave.data(), wave.size()).status, SoundStatus::Ok);

  const std::vector<BYTE> text(100, 'x');
  EXPECT_FALSE(sound_import::looksLikeSound(text.data(), text.size()));
  EXPECT_NE(sound_import::decodeSound(text.data(), text.size()).status, SoundStatus::Ok);
  // No bytes at all, given as a null pointer and a zero size, is refused too.
  EXPECT_NE(sound_import::decodeSound(nullptr, 0).status, SoundStatus::Ok);
}

// The expected figure follows from 16-bit output: 44100 × 2 channels × 2 bytes is 176400 bytes a
// second, and 256 × 1048576 / 176400 is about 1522 seconds, which is about 25 minutes.
TEST(SoundImport, TheLimitIsSaidInMinutesOfTheFilesRate) {
  sound_import::SoundFile sound;
  sound.rate = 44100;
  sound.channels = 2;
  EXPECT_NE(sound_import::limitText(sound).find("256 MB"), std::string::npos);
  EXPECT_NE(sound_import::limitText(sound).find("約 25 分"), std::string::npos);
}

}  // namespace
