/*
 * Checks that AvWriter sends all of a project's sound through its sound converter and that a
 * converter failure ends the export with an error. The fixture builds a project with a sound at
 * frame 0 and plans 60 ticks; write() wraps the real resampler in a counting converter that fails
 * on one chosen call, then opens the writer, writes each tick as a grey picture and finishes,
 * returning the first error.
 */
#include "video/av_writer.h"

#include <gtest/gtest.h>

#include "video/sound_track.h"
#include "video_fixture.h"

namespace {

using namespace video_test;

// Converts as FFmpeg's resampler does until a given call, which fails.
class FailingConverter final : public video::SoundConverter {
public:
  // calls is held by reference, so the count lives in the caller's int, which must outlive the
  // converter.
  FailingConverter(std::unique_ptr<video::SoundConverter> real, int failingCall, int& calls)
      : m_real(std::move(real)), m_failingCall(failingCall), m_calls(calls) {}
  bool convert(const std::int16_t* samples, int count, AVFrame& frame) override {
    // The count rises before the check, so the first call is 1 and a failingCall of 0 never fails.
    if (++m_calls == m_failingCall) return false;
    return m_real->convert(samples, count, frame);
  }

private:
  std::unique_ptr<video::SoundConverter> m_real;
  int m_failingCall;
  int& m_calls;
};

class AvWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    buildProject(m_engine);
    addSound(m_engine, 0);
    m_ticks = video::followPlayback(m_engine, 1, 60);
  }

  // Writes every tick as a gray picture; the first failure's message, or empty.
  std::string write(const std::string& name, int failingCall, int& calls) {
    video::SoundTrack sound(m_engine, m_ticks);
    video::AvWriter writer([&](const AVCodecContext& encoder) {
      return std::make_unique<FailingConverter>(video::makeResampler(encoder), failingCall, calls);
    });
    const int width = m_engine.settings->width, height = m_engine.settings->height;
    // A 4:2:0 picture is width × height bytes of luma plus two quarter-size chroma planes, hence ×
    // 3 / 2; 128 in every byte gives grey.
    const std::vector<std::uint8_t> planes(std::size_t(width) * height * 3 / 2, 128);
    std::string error;
    if (!writer.open(m_folder.file(name), video::VideoFormat::Mp4, width, height,
                     video::tickPeriodMs(m_engine), &sound, error)) {
      return error;
    }
    for (std::size_t tick = 0; tick < m_ticks.size(); ++tick) {
      if (!writer.writePicture(planes.data(), std::int64_t(tick), error)) return error;
    }
    if (!writer.finish(error)) return error;
    return {};
  }

  CTavEngine m_engine;
  std::vector<video::PlaybackTick> m_ticks;
  TemporaryFolder m_folder;
};

TEST_F(AvWriterTest, TheWholeSoundIsConvertedWhenNothingFails) {
  int calls = 0;
  ASSERT_EQ(write("whole.mp4", 0, calls), "");
  // Every block of the track went through the converter: 60 ticks of 33 ms
  // in blocks of the encoder's 1024 sample frames.
  const std::int64_t frames = video::SoundTrack(m_engine, m_ticks).frames();
  // Rounded-up division: each call converts one block of 1024 sample frames, and a partial last
  // block is one call more.
  EXPECT_EQ(calls, (frames + 1023) / 1024);
  EXPECT_TRUE(decodeFile(m_folder.file("whole.mp4")).hasSound);
}

TEST_F(AvWriterTest, AFailingSoundConverterFailsTheExportInsteadOfCuttingTheSound) {
  for (int failingCall : {1, 5, 62}) {
    int calls = 0;
    const std::string error = write("cut.mp4", failingCall, calls);
    EXPECT_NE(error.find("sound could not be converted"), std::string::npos)
        << "failing call " << failingCall << ": " << error;
    // The count stopping at the failing call shows the export ends at the first failure.
    EXPECT_EQ(calls, failingCall);
  }
}

}  // namespace
