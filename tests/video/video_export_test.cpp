/*
 * Exports the flat fixture project and a two-picture photo project to MP4, WebM and GIF, then
 * checks each written file by decoding it back with the fixture's FFmpeg reader. Each test builds
 * a request from followPlayback's ticks for a seed and calls exportVideo. It then compares decoded
 * pictures with the engine's composed frames, decoded timestamps with framePeriodMs, or raw bytes
 * between runs. The write helper keeps the ticks of the latest request in m_ticks, so comparisons
 * against them must come before the next write. Cancelled and failed exports are judged by what
 * they leave in the test's temporary folder.
 */
#include "video/video_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/render/frame_period.h"
#include "video_fixture.h"

namespace {

using namespace video_test;

// Reads a whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VideoExportTest : public ::testing::Test {
protected:
  // Every test starts from the flat 96 x 64 project with random jumps at frames 19 and 39.
  void SetUp() override { buildProject(m_engine); }

  // Exports `ticks` ticks of playback for `seed` into the test folder under `name`; the seed
  // chooses the jumps through followPlayback and is also passed in the request.
  video::ExportResult write(const std::string& name, std::uint32_t seed, int ticks,
                            const video::ExportProgress& progress = nullptr) {
    video::ExportRequest request;
    request.path = m_folder.file(name);
    request.seed = seed;
    request.ticks = video::followPlayback(m_engine, seed, ticks);
    // Overwritten on each call, so checks against m_ticks always refer to the latest write.
    m_ticks = request.ticks;
    return video::exportVideo(m_engine, request, progress);
  }

  CTavEngine m_engine;
  TemporaryFolder m_folder;
  // Ticks of the most recent write; tick i's frame is the score frame the i-th picture must show.
  std::vector<video::PlaybackTick> m_ticks;
};

// Every decoded picture equals the composed frame the playback lists, within
// what the codec may change.
TEST_F(VideoExportTest, EveryPictureIsTheFrameThePlaybackShows) {
  struct Case {
    const char* name;
    const char* codec;
    // Mean difference per channel: 4:2:0 blurs the colour of the members' edges
    // on so small a stage; the GIF holds every colour of the project exactly.
    double tolerance;
  };
  for (const Case& c :
       {Case{"a.mp4", "h264", 3.5}, Case{"a.webm", "vp9", 3.5}, Case{"a.gif", "gif", 1.0}}) {
    SCOPED_TRACE(c.name);
    // Long enough to pass the jump at frame 19 and the wrap.
    const auto result = write(c.name, 4, 70);
    ASSERT_EQ(result.outcome, video::ExportOutcome::Written) << result.error;
    const Decoded decoded = decodeFile(m_folder.file(c.name));
    EXPECT_EQ(decoded.videoCodec, c.codec);
    EXPECT_FALSE(decoded.hasSound);
    ASSERT_FALSE(decoded.frames.empty());
    // A GIF drops pictures that repeat the one before, so it can hold fewer pictures than ticks;
    // the video codecs are held to one picture per tick.
    if (std::string(c.codec) == "gif") {
      // Pictures that change nothing lengthen the one before; each starts on
      // the hundredth of a second its tick starts.
      std::size_t shown = 0;
      for (std::size_t tick = 0; tick < m_ticks.size(); ++tick) {
        // Start of the tick in hundredths of a second, the unit these GIF timestamps are compared
        // in; with 33 ms ticks, tick 3 starts at llround(9.9) = 10.
        const std::int64_t start = std::llround(double(tick) * framePeriodMs(1) / 10.0);
        while (shown + 1 < decoded.pts.size() && decoded.pts[shown + 1] <= start) ++shown;
        // The tick is compared with the last picture starting at or before its start, which is the
        // one on screen during that tick.
        EXPECT_LT(meanDifference(decoded.frames[shown], composed(m_engine, m_ticks[tick].frame)),
                  c.tolerance)
            << "tick " << tick;
      }
    } else {
      ASSERT_EQ(decoded.frames.size(), m_ticks.size());
      for (std::size_t tick = 0; tick < m_ticks.size(); ++tick) {
        EXPECT_LT(meanDifference(decoded.frames[tick], composed(m_engine, m_ticks[tick].frame)),
                  c.tolerance)
            << "tick " << tick;
      }
    }
  }
}

// Seed 11 twice and seed 12 once: equal seeds must give identical bytes, and a different seed must
// change them through the jumps it takes.
TEST_F(VideoExportTest, GifDelaysKeepTheFramePeriodAndBytesRepeatForASeed) {
  ASSERT_EQ(write("a.gif", 11, 60).outcome, video::ExportOutcome::Written);
  ASSERT_EQ(write("b.gif", 11, 60).outcome, video::ExportOutcome::Written);
  ASSERT_EQ(write("c.gif", 12, 60).outcome, video::ExportOutcome::Written);
  const auto a = bytesOf(m_folder.file("a.gif"));
  EXPECT_EQ(a, bytesOf(m_folder.file("b.gif")));
  EXPECT_NE(a, bytesOf(m_folder.file("c.gif")));
  // Every tick changes the picture here: delays of 3 and 4 hundredths that
  // add up to 60 ticks of 33 ms.
  const Decoded decoded = decodeFile(m_folder.file("a.gif"));
  ASSERT_EQ(decoded.pts.size(), 60u);
  for (std::size_t i = 1; i < decoded.pts.size(); ++i) {
    // Each delay is the rounded start of one tick minus that of the tick before: starts 0, 3.3,
    // 6.6 and 9.9 round to 0, 3, 7 and 10, giving delays 3, 4 and 3.
    const std::int64_t delay = decoded.pts[i] - decoded.pts[i - 1];
    EXPECT_TRUE(delay == 3 || delay == 4) << delay;
  }
  EXPECT_EQ(decoded.pts.back(), 195);  // tick 59 starts at 194.7 hundredths
}

TEST_F(VideoExportTest, VideoPicturesFollowTheRuntimesFramePeriod) {
  for (int speed : {1, 3}) {
    // followPlayback and exportVideo read the speed from the engine's settings, so it is set
    // before each write, and the expected gaps come from framePeriodMs(speed).
    m_engine.settings->speed = speed;
    for (const char* name : {"p.mp4", "p.webm"}) {
      SCOPED_TRACE(std::string(name) + " at speed " + std::to_string(speed));
      ASSERT_EQ(write(name, 1, 12).outcome, video::ExportOutcome::Written);
      const Decoded decoded = decodeFile(m_folder.file(name));
      ASSERT_EQ(decoded.pts.size(), 12u);
      for (std::size_t i = 0; i < decoded.pts.size(); ++i) {
        // Offset from the first picture in milliseconds, through the stream's time base; rounding
        // to that base may shift each picture by up to 1 ms.
        const double ms = double(decoded.pts[i] - decoded.pts[0]) * 1000.0 * decoded.timeBase.num /
                          decoded.timeBase.den;
        EXPECT_NEAR(ms, double(i) * framePeriodMs(speed), 1.0) << "picture " << i;
      }
    }
  }
}

// Two photo-like pictures, a sky and a sunset, ten frames each, with a small
// square moving over them: palettes matter here, unlike in the flat project.
void buildPhotoProject(CTavEngine& engine) {
  constexpr int kWidth = 160;
  constexpr int kHeight = 120;
  ProjectSettings& settings = *engine.settings;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.length = 1000;
  settings.speed = 1;
  // Deterministic noise from -2 to 2 per pixel: the hash is taken unsigned, shifted by 3 and
  // reduced mod 5, so neighbouring pixels differ slightly, as in a photo.
  auto grain = [](int x, int y) { return int((unsigned(x * 7919 + y * 104729) >> 3) % 5) - 2; };
  putMember(*engine.cast, 0, makePattern(kWidth, kHeight, [&](int x, int y) {
    const int g = grain(x, y);
    return fromChannels(200 + y * 50 / kHeight, 90 + y * 120 / kHeight + g,
                        40 + y * 150 / kHeight + g);
  }));
  putMember(*engine.cast, 1, makePattern(kWidth, kHeight, [&](int x, int y) {
    // Swapping the arguments gives the second picture a different grain pattern from the first.
    const int g = grain(y, x);
    return fromChannels(30 + x * 130 / kWidth + g, 140 - x * 100 / kWidth + y * 20 / kHeight,
                        250 - x * 120 / kWidth + g);
  }));
  putMember(*engine.cast, 2, makePicture(12, 12, 0xF0E060));
  for (int frame = 0; frame < 20; ++frame) {
    // Track 1 shows the first full-stage picture in frames 0 to 9 and the second in frames 10 to
    // 19.
    storeCell(*engine.score, 1, cellOf(frame < 10 ? 1 : 2, frame, 0, 0, kWidth, kHeight));
    // The 12 x 12 square moves 6 pixels a frame from x = 10 and reaches x = 124 at frame 19, still
    // inside the 160-pixel stage.
    storeCell(*engine.score, 2, cellOf(3, frame, 10 + frame * 6, 50, 12, 12));
  }
}

// The mean PSNR per tick that a quality promises on the photo project: the
// palettes reach the library's quality, the error diffusion costs a little.
TEST_F(VideoExportTest, GifPicturesKeepThePsnrTheQualityPromises) {
  CTavEngine photos;
  buildPhotoProject(photos);
  struct Case {
    int quality;
    double psnr;
  };
  // Each quality must reach its own PSNR floor and also no lower a mean than the quality before
  // it.
  double lastPsnr = 0;
  for (const Case& c : {Case{20, 40.0}, Case{60, 41.0}, Case{90, 45.0}}) {
    SCOPED_TRACE(c.quality);
    video::ExportRequest request;
    request.path = m_folder.file("q.gif");
    // Twenty ticks for the twenty frames that hold cells; each is compared with its own composed
    // frame.
    request.ticks = video::followPlayback(photos, 1, 20);
    request.gifQuality = c.quality;
    ASSERT_EQ(video::exportVideo(photos, request).outcome, video::ExportOutcome::Written);
    const Decoded decoded = decodeFile(request.path);
    ASSERT_EQ(decoded.frames.size(), 20u);
    double sum = 0;
    for (std::size_t tick = 0; tick < 20; ++tick) {
      sum += psnr(decoded.frames[tick], composed(photos, request.ticks[tick].frame));
    }
    const double mean = sum / 20;
    EXPECT_GE(mean, c.psnr);
    EXPECT_GE(mean, lastPsnr);
    lastPsnr = mean;
  }
}

TEST_F(VideoExportTest, GifBytesRepeatForTheSameSeedAndQuality) {
  CTavEngine photos;
  buildPhotoProject(photos);
  auto bytesFor = [&](const char* name, int quality) {
    video::ExportRequest request;
    request.path = m_folder.file(name);
    request.seed = 3;
    request.ticks = video::followPlayback(photos, 3, 20);
    request.gifQuality = quality;
    EXPECT_EQ(video::exportVideo(photos, request).outcome, video::ExportOutcome::Written);
    return bytesOf(request.path);
  };
  // The same seed and quality must reproduce the file byte for byte, and a different quality must
  // change the bytes.
  const auto first = bytesFor("a.gif", 70);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, bytesFor("b.gif", 70));
  EXPECT_NE(first, bytesFor("c.gif", 30));
}

TEST_F(VideoExportTest, TheSoundStreamIsThereWhenFramesStartSounds) {
  // A sound started by the label at frame 2, inside the 30 exported ticks.
  addSound(m_engine, 2);
  // The audio codec each container is expected to carry.
  for (const auto& [name, codec] : {std::pair{"s.mp4", "aac"}, std::pair{"s.webm", "opus"}}) {
    ASSERT_EQ(write(name, 1, 30).outcome, video::ExportOutcome::Written);
    const Decoded decoded = decodeFile(m_folder.file(name));
    EXPECT_TRUE(decoded.hasSound) << name;
    EXPECT_EQ(decoded.soundCodec, codec);
  }
}

TEST_F(VideoExportTest, CancelAndFailureLeaveNothingAndKeepTheOldFile) {
  for (const char* name : {"c.mp4", "c.webm", "c.gif"}) {
    SCOPED_TRACE(name);
    // Each target already holds a three-byte file, which a cancelled export must leave as it was.
    std::ofstream(m_folder.file(name)) << "old";
    int calls = 0;
    // The progress callback returns false on its fifth call, cancelling the export partway
    // through.
    const auto result = write(name, 1, 40, [&](std::int64_t, std::int64_t) { return ++calls < 5; });
    EXPECT_EQ(result.outcome, video::ExportOutcome::Cancelled);
    EXPECT_EQ(bytesOf(m_folder.file(name)), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  }
  EXPECT_EQ(m_folder.entries(), 3u);  // no temporary file is left

  struct Case {
    std::string path;
    const char* message;
  };
  // An unsupported extension is rejected with a message naming the accepted ones; a path into a
  // folder that does not exist fails with "cannot write" for both the video and the GIF writer.
  for (const Case& c : {Case{m_folder.file("x.avi"), ".mp4, .webm or .gif"},
                        Case{m_folder.file("missing/x.mp4"), "cannot write"},
                        Case{m_folder.file("missing/x.gif"), "cannot write"}}) {
    video::ExportRequest request;
    request.path = c.path;
    request.ticks = video::followPlayback(m_engine, 1, 5);
    const auto result = video::exportVideo(m_engine, request);
    EXPECT_EQ(result.outcome, video::ExportOutcome::Failed);
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
  }
  // A request with no ticks fails too, and no failure adds anything beyond the three old files.
  video::ExportRequest none;
  none.path = m_folder.file("n.gif");
  EXPECT_EQ(video::exportVideo(m_engine, none).outcome, video::ExportOutcome::Failed);
  EXPECT_EQ(m_folder.entries(), 3u);
}

TEST_F(VideoExportTest, SizesScaleAndVideoSidesAreEven) {
  video::ExportRequest request;
  request.path = m_folder.file("s.mp4");
  // Odd sides on purpose: the MP4 is rounded up to 48 x 34, while the GIF keeps 47 x 33.
  request.width = 47;
  request.height = 33;
  request.ticks = video::followPlayback(m_engine, 1, 3);
  ASSERT_EQ(video::exportVideo(m_engine, request).outcome, video::ExportOutcome::Written);
  const Decoded video = decodeFile(request.path);
  ASSERT_FALSE(video.frames.empty());
  EXPECT_EQ(video.frames[0].width, 48);
  EXPECT_EQ(video.frames[0].height, 34);
  request.path = m_folder.file("s.gif");
  ASSERT_EQ(video::exportVideo(m_engine, request).outcome, video::ExportOutcome::Written);
  const Decoded gif = decodeFile(request.path);
  ASSERT_FALSE(gif.frames.empty());
  EXPECT_EQ(gif.frames[0].width, 47);
  EXPECT_EQ(gif.frames[0].height, 33);
}

}  // namespace
