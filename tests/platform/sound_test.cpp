/*
 * Exercises the process-wide sound player by feeding it RIFF WAVE images built by the wave fixture
 * and checking its result, its playing state and what its observer hears. Every test uses one
 * shared instance, so the fixture attaches an observer that records each play and stop request
 * into a per-test vector, and detaches it again afterwards. Requests are matched by the address of
 * the image, not its bytes.
 */
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/wave_fixture.h"

namespace {

using platform::SoundPlayer;
using platform::SoundRequest;
using namespace std::chrono_literals;

// Waits (up to a generous limit) until the player has finished a sound.
bool waitForSilence(const SoundPlayer& player) {
  // 400 polls of 10 ms cap the wait at about four seconds.
  for (int i = 0; i < 400 && player.isPlaying(); ++i) std::this_thread::sleep_for(10ms);
  return !player.isPlaying();
}

class SoundPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Never a real device, also when run outside the test runner.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The observer captures this fixture, which dies after each test while the player lives on, so
    // TearDown must clear it.
    player().setObserver([this](const SoundRequest& request) { m_requests.push_back(request); });
  }
  void TearDown() override {
    // Stops first so a looping sound from one test does not carry into the next.
    player().stop();
    player().setObserver(nullptr);
  }
  static SoundPlayer& player() { return SoundPlayer::instance(); }

  std::vector<SoundRequest> m_requests;
};

TEST_F(SoundPlayerTest, PlaysAndStopsAValidWave) {
  // Two channels of 16 bits give 4 bytes a frame, so 22050 * 4 bytes is 22050 frames, one second
  // at 22050 Hz.
  const auto wave = wavefixture::pcmWave(2, 22050, 16, 22050 * 4);  // one second
  ASSERT_TRUE(player().play(wave.data(), wave.size(), false));
  EXPECT_TRUE(player().isPlaying());
  player().stop();
  EXPECT_FALSE(player().isPlaying());
}

TEST_F(SoundPlayerTest, AShortSoundEndsAndALoopingOneKeepsPlaying) {
  // One 8-bit channel is 1 byte a frame, so 400 bytes at 8000 Hz last 50 ms.
  const auto wave = wavefixture::pcmWave(1, 8000, 8, 400);  // 50 ms
  ASSERT_TRUE(player().play(wave.data(), wave.size(), false));
  EXPECT_TRUE(waitForSilence(player()));

  ASSERT_TRUE(player().play(wave.data(), wave.size(), true));
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(player().isPlaying());
}

// Each bad image is tried while a valid looping sound plays, proving a failed play also stops what
// was playing.
TEST_F(SoundPlayerTest, MalformedImagesFailAndSilenceThePreviousSound) {
  const auto valid = wavefixture::pcmWave(1, 8000, 8, 8000);
  std::vector<unsigned char> notWave = valid;
  // Offset 8 is the first byte of the "WAVE" tag in the fixture's layout.
  notWave[8] = 'X';
  // 30 bytes end inside the format chunk, which runs to offset 36.
  const std::vector<unsigned char> truncated(valid.begin(), valid.begin() + 30);
  std::vector<unsigned char> badFormat = valid;
  // Offset 20 holds the low byte of the format code, which is 1 for PCM.
  badFormat[20] = 0x77;  // unknown encoding
  std::vector<unsigned char> noChannels = valid;
  // Offset 22 holds the low byte of the channel count, leaving zero channels.
  noChannels[22] = 0;
  const std::vector<unsigned char> garbage(300, 0xA5);
  const std::vector<unsigned char> empty;

  const std::vector<unsigned char>* images[] = {&notWave,    &truncated, &badFormat,
                                                &noChannels, &garbage,   &empty};
  for (const auto* image : images) {
    ASSERT_TRUE(player().play(valid.data(), valid.size(), true));
    EXPECT_FALSE(player().play(image->data(), image->size(), false)) << image->size();
    EXPECT_FALSE(player().isPlaying()) << image->size();
  }
}

TEST_F(SoundPlayerTest, ObserverSeesEveryRequest) {
  const auto wave = wavefixture::pcmWave(1, 8000, 8, 800);
  const std::vector<unsigned char> garbage(10, 0);
  player().play(wave.data(), wave.size(), true);
  player().play(garbage.data(), garbage.size(), false);
  player().stop();

  // A play that fails still reaches the observer, and a stop arrives as a request with no data,
  // giving three entries.
  ASSERT_EQ(m_requests.size(), 3u);
  EXPECT_EQ(m_requests[0].data, wave.data());
  EXPECT_EQ(m_requests[0].size, wave.size());
  EXPECT_TRUE(m_requests[0].loop);
  EXPECT_EQ(m_requests[1].data, garbage.data());
  EXPECT_FALSE(m_requests[1].loop);
  EXPECT_EQ(m_requests[2].data, nullptr);
}

// Both images hold the same bytes, so only the address tells them apart.
TEST_F(SoundPlayerTest, StopsOnlyTheImageAskedFor) {
  const auto wave = wavefixture::pcmWave(1, 8000, 8, 8000);
  const auto other = wavefixture::pcmWave(1, 8000, 8, 8000);
  ASSERT_TRUE(player().play(wave.data(), wave.size(), true));
  player().stopIfPlaying(other.data());
  EXPECT_TRUE(player().isPlaying());
  // A stop aimed at another image changes nothing and sends no request.
  EXPECT_EQ(m_requests.size(), 1u);
  player().stopIfPlaying(wave.data());
  EXPECT_FALSE(player().isPlaying());
  ASSERT_EQ(m_requests.size(), 2u);
  EXPECT_EQ(m_requests[1].data, nullptr);
}

}  // namespace
