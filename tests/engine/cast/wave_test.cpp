/*
 * Checks the sound slot CWave using small in-memory WAVE blocks built by the fixture and by local
 * helpers that append RIFF tags, 32-bit sizes and PCM format fields. Info is tested for the format
 * and millisecond duration it reads. It is also tested for leaving untouched any output it cannot
 * read while still answering 1. Open, Close, Save, names and the loop flag are tested as slot
 * state. The WavePlayTest fixture selects SDL's dummy audio driver and records every request the
 * shared SoundPlayer receives, so that playing, stopping and the stop that follows freeing,
 * replacing or exchanging a block can be observed without a sound device.
 */
#include "engine/cast/wave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sound.h"
#include "platform/wave_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// ASSERT_EQ inside this helper returns only from the helper, so the calling test records the
// failure and goes on.
void open(CWave& wave, const Bytes& bytes) {
  ASSERT_EQ(wave.Open(reinterpret_cast<const char*>(bytes.data()), long(bytes.size())), 1);
}

// Each field starts at -1 so a test can tell which outputs Info wrote: any left at -1 were
// untouched, and result stays -1 when Open itself refused the bytes.
struct InfoResult {
  int result = -1;
  int channels = -1;
  int rate = -1;
  int bits = -1;
  int ms = -1;
};

// Opens a fresh slot on the bytes and asks Info for all four values. Open does not judge the
// contents: the tests expect Info, not Open, to answer 0 for blocks that are not WAVE.
InfoResult info(const Bytes& bytes) {
  CWave wave;
  InfoResult r;
  if (wave.Open(reinterpret_cast<const char*>(bytes.data()), long(bytes.size())) != 1) return r;
  r.result = wave.Info(&r.channels, &r.rate, &r.bits, &r.ms);
  return r;
}

// The declared size can differ from the number of zero bytes that follow it, so chunks that claim
// more than they hold can be built.
void putChunk(Bytes& out, const std::string& tag, std::uint32_t size, std::uint32_t present) {
  wavefixture::putTag(out, tag);
  wavefixture::put32(out, size);
  out.insert(out.end(), present, 0);
}

// The RIFF size field is written as 0, and Info still answers 1 for blocks built on this header.
Bytes riffHeader() {
  Bytes out;
  wavefixture::putTag(out, "RIFF");
  wavefixture::put32(out, 0);
  wavefixture::putTag(out, "WAVE");
  return out;
}

// The 16 PCM fields of a "fmt " chunk.
Bytes formatChunk(int channels, std::uint32_t rate, std::uint32_t bytesPerSecond, int bits,
                  std::uint32_t declaredSize = 16) {
  Bytes out;
  wavefixture::putTag(out, "fmt ");
  // declaredSize changes only the size field and the same 16 field bytes follow, so 12 claims
  // fewer bytes than the fields and 400 claims more than exist.
  wavefixture::put32(out, declaredSize);
  wavefixture::put16(out, 1);
  wavefixture::put16(out, unsigned(channels));
  wavefixture::put32(out, rate);
  wavefixture::put32(out, bytesPerSecond);
  // Block align is the bytes per frame, e.g. 2 channels × 16 bits / 8 = 4.
  wavefixture::put16(out, unsigned(channels * bits / 8));
  wavefixture::put16(out, unsigned(bits));
  return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(WaveInfoTest, ReadsTheFormatAndDuration) {
  struct Case {
    int channels;
    std::uint32_t rate;
    int bits;
    std::uint32_t dataBytes;
    int ms;
  };
  // Duration is data bytes × 1000 / bytes per second, truncated. For example, 22050 Hz × 2
  // channels × 2 bytes gives 88200 per second, and 1234 × 1000 / 88200 = 13.99 becomes 13. The
  // last case has 5,292,000 data bytes, whose product with 1000 exceeds 2^32.
  const Case cases[] = {
      {1, 8000, 8, 4000, 500},
      {2, 44100, 16, 44100 * 4, 1000},
      {2, 22050, 16, 1234, 13},  // truncates
      // Past 4 GB of data × 1000: still the right duration.
      {2, 44100, 16, 44100 * 4 * 30, 30000},
  };
  for (const Case& c : cases) {
    InfoResult r = info(wavefixture::pcmWave(c.channels, c.rate, c.bits, c.dataBytes));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.channels, c.channels);
    EXPECT_EQ(r.rate, int(c.rate));
    EXPECT_EQ(r.bits, c.bits);
    EXPECT_EQ(r.ms, c.ms) << c.dataBytes;
  }
}

TEST(WaveInfoTest, SkipsOtherChunksWithoutPadding) {
  // The empty part adds nothing. The LIST chunk declares and holds 3 bytes with no pad byte after
  // it, so the data chunk starts 11 bytes after the LIST tag. Its 2000 bytes at 8000 per second
  // give 250 ms.
  Bytes bytes = concat({riffHeader(), formatChunk(1, 8000, 8000, 8), {}});
  putChunk(bytes, "LIST", 3, 3);  // odd size, no pad byte
  putChunk(bytes, "data", 2000, 2000);
  InfoResult r = info(bytes);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.ms, 250);
}

TEST(WaveInfoTest, RefusesWhatIsNotAWave) {
  Bytes notWave = wavefixture::pcmWave(1, 8000, 8, 100);
  // Offset 8 holds the form type after the RIFF tag and size, so this keeps a valid RIFF but names
  // it AVI. The second block stops one byte short of the 12-byte header.
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  const Bytes tooShort = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'};
  for (const Bytes& bytes : {notWave, tooShort}) {
    InfoResult r = info(bytes);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.channels, -1);
    EXPECT_EQ(r.ms, -1);
  }

  // A slot that was never opened also answers 0 and writes nothing.
  CWave empty;
  int a = -1, b = -1, c = -1, d = -1;
  EXPECT_EQ(empty.Info(&a, &b, &c, &d), 0);
}

// Blocks that are WAVE but give no duration: the outputs that cannot be
// read stay as they were.
TEST(WaveInfoTest, LeavesUnknownValuesUnchanged) {
  const Bytes fmt = formatChunk(1, 8000, 8000, 8);
  Bytes data;
  putChunk(data, "data", 4000, 4000);
  Bytes dataFirst = concat({riffHeader(), data, fmt});
  Bytes zeroRate = concat({riffHeader(), formatChunk(1, 8000, 0, 8), data});
  Bytes fmtTooShort = concat({riffHeader(), formatChunk(1, 8000, 8000, 8, 12), data});
  Bytes fmtPastEnd = concat({riffHeader(), formatChunk(1, 8000, 8000, 8, 400)});
  Bytes dataPastEnd = concat({riffHeader(), fmt});
  // Declares 4000 data bytes but holds only 100.
  putChunk(dataPastEnd, "data", 4000, 100);
  Bytes headerCut = concat({riffHeader(), fmt});
  // Only 5 of the 8 chunk-header bytes follow the format chunk.
  headerCut.insert(headerCut.end(), {'d', 'a', 't', 'a', 0xA0});

  struct Case {
    const char* name;
    Bytes bytes;
    bool formatRead;
  };
  // Every case still answers 1 and leaves ms at -1; formatRead says whether channels and rate were
  // filled. A fmt chunk placed after the data chunk is not read. A zero byte rate leaves the
  // format read but gives no duration. A declared fmt size of 12, or of 400 with only 16 bytes
  // present, leaves the format unread.
  const Case cases[] = {
      {"only the header", riffHeader(), false},
      {"data before fmt", dataFirst, false},
      {"zero byte rate", zeroRate, true},
      {"fmt shorter than its fields", fmtTooShort, false},
      {"fmt running past the end", fmtPastEnd, false},
      {"data running past the end", dataPastEnd, true},
      {"chunk header cut off", headerCut, true},
  };
  for (const Case& c : cases) {
    InfoResult r = info(c.bytes);
    EXPECT_EQ(r.result, 1) << c.name;
    EXPECT_EQ(r.ms, -1) << c.name;
    EXPECT_EQ(r.channels, c.formatRead ? 1 : -1) << c.name;
    EXPECT_EQ(r.rate, c.formatRead ? 8000 : -1) << c.name;
  }
}

TEST(WaveSlotTest, OpenCopiesAndReplacesBlockAndName) {
  CWave wave;
  // A new slot is empty: Get gives 0, the size is 0 and there is no block.
  EXPECT_EQ(wave.Get(), 0);
  EXPECT_EQ(wave.Size(), 0);
  EXPECT_EQ(wave.Data(), nullptr);

  Bytes first = wavefixture::pcmWave(1, 8000, 8, 100);
  open(wave, first);
  wave.SetWavName("ドア");
  // Changing the source after Open must not reach the slot, whose first byte stays 'R'.
  first[0] = 'X';  // the slot holds its own copy
  EXPECT_EQ(wave.Get(), 1);
  EXPECT_EQ(wave.Size(), long(first.size()));
  EXPECT_EQ(wave.Data()[0], 'R');
  EXPECT_STREQ(wave.GetWavName(), "ドア");

  const Bytes second = wavefixture::pcmWave(2, 8000, 16, 10);
  open(wave, second);
  EXPECT_EQ(wave.Size(), long(second.size()));
  EXPECT_EQ(Bytes(wave.Data(), wave.Data() + wave.Size()), second);
  // Opening again replaces the block and drops the name set for the old one.
  EXPECT_EQ(wave.GetWavName(), nullptr);

  // From the slot's own bytes.
  open(wave, Bytes(wave.Data(), wave.Data() + wave.Size()));
  EXPECT_EQ(Bytes(wave.Data(), wave.Data() + wave.Size()), second);
}

TEST(WaveSlotTest, OpenOfABadSizeLeavesTheSlotEmpty) {
  CWave wave;
  open(wave, wavefixture::pcmWave(1, 8000, 8, 10));
  // A negative size or a null pointer is refused with 0, and the block loaded before is gone as
  // well.
  EXPECT_EQ(wave.Open("abc", -1), 0);
  EXPECT_EQ(wave.Get(), 0);
  EXPECT_EQ(wave.Open(nullptr, 5), 0);
  EXPECT_EQ(wave.Get(), 0);
}

TEST(WaveSlotTest, CloseKeepsTheLoopFlag) {
  CWave wave;
  // The loop flag is set before any block exists and survives both Open and Close.
  wave.SetFlag(1);
  open(wave, wavefixture::pcmWave(1, 8000, 8, 10));
  wave.SetWavName("loop");
  wave.Close();
  EXPECT_EQ(wave.Get(), 0);
  EXPECT_EQ(wave.Size(), 0);
  EXPECT_EQ(wave.GetFlag(), 1);
  // Closing a loaded slot clears its name.
  EXPECT_EQ(wave.GetWavName(), nullptr);

  // An empty slot keeps the name it has.
  wave.SetWavName("kept");
  wave.Close();
  EXPECT_STREQ(wave.GetWavName(), "kept");
  wave.SetWavName(nullptr);
  EXPECT_EQ(wave.GetWavName(), nullptr);
}

TEST(WaveSlotTest, SaveWritesTheWholeBlock) {
  const Bytes bytes = wavefixture::pcmWave(1, 8000, 8, 333);
  CWave wave;
  CMemFile file;
  // An empty slot writes nothing and returns 0. A loaded one returns the count written, which is
  // the whole block as opened.
  EXPECT_EQ(wave.Save(&file), 0);
  EXPECT_EQ(file.GetLength(), 0);
  open(wave, bytes);
  EXPECT_EQ(wave.Save(&file), long(bytes.size()));
  EXPECT_EQ(file.bytes(), bytes);
}

class WavePlayTest : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Appends each request the shared player receives, so tests can count them: one per Play, and
    // one with null data per stop.
    player().setObserver(
        [this](const platform::SoundRequest& request) { m_requests.push_back(request); });
  }
  void TearDown() override {
    // Stops any sound a test left running and removes the observer, whose lambda holds this
    // fixture, before the fixture is destroyed.
    player().stop();
    player().setObserver(nullptr);
  }
  static platform::SoundPlayer& player() { return platform::SoundPlayer::instance(); }

  std::vector<platform::SoundRequest> m_requests;
};

TEST_F(WavePlayTest, PlaysItsBlockWithItsLoopFlag) {
  CWave wave;
  open(wave, wavefixture::pcmWave(1, 8000, 8, 8000));
  // For both flag values, Play hands the player the slot's own block pointer with the loop flag as
  // a bool, and Stop sends a second request with null data.
  for (int loop : {0, 1}) {
    m_requests.clear();
    wave.SetFlag(loop);
    EXPECT_EQ(wave.Play(), 1);
    EXPECT_TRUE(player().isPlaying());
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].data, wave.Data());
    EXPECT_EQ(m_requests[0].size, std::size_t(wave.Size()));
    EXPECT_EQ(m_requests[0].loop, loop == 1);
    wave.Stop();
    EXPECT_FALSE(player().isPlaying());
    ASSERT_EQ(m_requests.size(), 2u);
    EXPECT_EQ(m_requests[1].data, nullptr);
  }
}

TEST_F(WavePlayTest, ABlockThatCannotBeDecodedPlaysNothing) {
  CWave good, bad, empty;
  open(good, wavefixture::pcmWave(1, 8000, 8, 8000));
  // 200 bytes of 0x11 open without complaint; only Play finds them undecodable.
  open(bad, Bytes(200, 0x11));
  ASSERT_EQ(good.Play(), 1);
  // A refused Play still stops the sound another slot started, and so does Play on an empty slot.
  EXPECT_EQ(bad.Play(), 0);
  EXPECT_FALSE(player().isPlaying());
  ASSERT_EQ(good.Play(), 1);
  EXPECT_EQ(empty.Play(), 0);
  EXPECT_FALSE(player().isPlaying());
}

TEST_F(WavePlayTest, FreeingOrReplacingTheBlockStopsItsSound) {
  const Bytes bytes = wavefixture::pcmWave(1, 8000, 8, 8000);
  CWave other;
  open(other, bytes);

  struct Case {
    const char* name;
    // Captureless lambdas convert to this plain function pointer.
    void (*release)(CWave& wave, const Bytes& bytes);
  };
  const Case cases[] = {
      {"close", [](CWave& wave, const Bytes&) { wave.Close(); }},
      {"open", [](CWave& wave, const Bytes& b) { open(wave, b); }},
  };
  for (const Case& c : cases) {
    CWave wave;
    open(wave, bytes);
    wave.SetFlag(1);
    ASSERT_EQ(wave.Play(), 1);
    // Another slot going away leaves the sound alone.
    other.Close();
    open(other, bytes);
    EXPECT_TRUE(player().isPlaying()) << c.name;
    // Close, or Open on the playing slot, replaces the block the player is reading, and the sound
    // stops.
    c.release(wave, bytes);
    EXPECT_FALSE(player().isPlaying()) << c.name;
  }

  auto wave = std::make_unique<CWave>();
  open(*wave, bytes);
  wave->SetFlag(1);
  ASSERT_EQ(wave->Play(), 1);
  // Destroying a slot that is playing stops its sound too.
  wave.reset();
  EXPECT_FALSE(player().isPlaying());
}

TEST_F(WavePlayTest, ExchangeMovesEverythingAndTheSoundPlaysOn) {
  const Bytes bytes = wavefixture::pcmWave(1, 8000, 8, 8000);
  CWave slot;
  open(slot, bytes);
  slot.SetWavName("鐘");
  slot.SetFlag(1);
  const unsigned char* block = slot.Data();
  ASSERT_EQ(slot.Play(), 1);

  CWave kept;
  kept.SetWavName("name only");
  // Exchange swaps block, size, flag and name both ways. slot takes kept's empty state with flag
  // 0, and kept receives the very block pointer that is playing, its size and flag 1.
  slot.Exchange(kept);
  EXPECT_EQ(std::tuple(slot.Get(), slot.GetFlag()), std::tuple(0, 0));
  EXPECT_STREQ(slot.GetWavName(), "name only");
  EXPECT_EQ(std::tuple(kept.Data(), kept.Size(), kept.GetFlag()),
            std::tuple(block, long(bytes.size()), 1));
  EXPECT_STREQ(kept.GetWavName(), "鐘");
  // The block was not copied: its sound goes on until its new holder frees it.
  EXPECT_TRUE(player().isPlaying());
  kept.Close();
  EXPECT_FALSE(player().isPlaying());
}

}  // namespace
