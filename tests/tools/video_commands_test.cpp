// tavrin-tool playback and video on a project the test writes.

#include <gtest/gtest.h>

#include <sstream>

#include "tools/project_file.h"
#include "tools/tool_run.h"
#include "video/playback_plan.h"
#include "video/video_fixture.h"

namespace {

using tool_test::tool;
using namespace video_test;

// buildProject fills the engine and SetUp saves it as p.nap. The engine is kept, so the tests can
// compare the tool with followPlayback on the same data.
class VideoCommands : public testing::Test {
protected:
  void SetUp() override {
    buildProject(m_engine);
    std::string error;
    ASSERT_TRUE(tool::saveProjectFile(m_project, m_engine, error)) << error;
  }
  // m_folder must stay declared before m_project, whose initializer uses it, because members are
  // built in declaration order.
  TemporaryFolder m_folder;
  std::string m_project = m_folder.file("p.nap");
  CTavEngine m_engine;
};

TEST_F(VideoCommands, PlaybackPrintsTheFramesTheVideoShows) {
  // playback prints one frame number per tick. The expected text comes from followPlayback with
  // the same seed 77 and 150 ticks, so the tool and the library must agree tick for tick.
  const auto result = tool({"playback", m_project, "--seed", "77", "--ticks", "150"});
  ASSERT_EQ(result.code, 0) << result.err;
  std::ostringstream expected;
  for (const auto& tick : video::followPlayback(m_engine, 77, 150)) expected << tick.frame << "\n";
  EXPECT_EQ(result.out, expected.str());
}

TEST_F(VideoCommands, VideoWritesTheFileAndNamesTheSeedItTook) {
  const std::string gif = m_folder.file("v.gif");
  auto result = tool({"video", m_project, "--out", gif, "--frames", "0:9", "--size", "48x32"});
  ASSERT_EQ(result.code, 0) << result.err;
  // rfind at position 0 tests whether the output starts with the text: without --seed the tool
  // picks a seed and prints it, while with --seed 3 below it prints nothing.
  EXPECT_EQ(result.out.rfind("seed: ", 0), 0u);
  const Decoded decoded = decodeFile(gif);
  // 0:9 includes both ends, giving ten frames; --seconds 1 below gives 30 frames.
  ASSERT_EQ(decoded.frames.size(), 10u);
  EXPECT_EQ(decoded.frames[0].width, 48);

  result =
      tool({"video", m_project, "--out", m_folder.file("v.mp4"), "--seconds", "1", "--seed", "3"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(decodeFile(m_folder.file("v.mp4")).frames.size(), 30u);

  const std::string low = m_folder.file("low.gif");
  result = tool({"video", m_project, "--out", low, "--frames", "0:9", "--gif-quality", "1"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(decodeFile(low).frames.size(), 10u);
}

TEST_F(VideoCommands, RefusesWhatItCannotDo) {
  struct Case {
    std::vector<std::string> words;
    int code;
  };
  // A bad line exits 2: an unknown ending, no --out, --seconds together with --frames, zero length
  // or size, a negative seed, a GIF quality outside 1 to 100 or not a number, or a GIF quality for
  // MP4. A missing project or output folder exits 1.
  const Case cases[] = {
      {{"video", m_project, "--out", m_folder.file("v.avi")}, 2},
      {{"video", m_project}, 2},
      {{"video", m_project, "--out", m_folder.file("v.gif"), "--seconds", "1", "--frames", "0:1"},
       2},
      {{"video", m_project, "--out", m_folder.file("v.gif"), "--seconds", "0"}, 2},
      {{"video", m_project, "--out", m_folder.file("v.gif"), "--size", "0x10"}, 2},
      {{"video", m_project, "--out", m_folder.file("v.gif"), "--seed", "-1"}, 2},
      {{"video", m_project, "--out", m_folder.file("v.gif"), "--gif-quality", "0"}, 2},
      {{"video", m_project, "--out", m_folder.file("v.gif"), "--gif-quality", "101"}, 2},
      {{"video", m_project, "--out", m_folder.file("v.gif"), "--gif-quality", "abc"}, 2},
      {{"video", m_project, "--out", m_folder.file("v.mp4"), "--gif-quality", "50"}, 2},
      {{"video", m_folder.file("none.nap"), "--out", m_folder.file("v.gif")}, 1},
      {{"video", m_project, "--out", m_folder.file("no/v.gif")}, 1},
      {{"playback", m_project, "--ticks", "5"}, 2},
      {{"playback", m_project, "--seed", "1", "--ticks", "0"}, 2},
  };
  // Every refusal must print a reason, and afterwards only p.nap may remain in the folder, so no
  // refused run leaves a partial file behind.
  for (const Case& c : cases) {
    const auto result = tool(c.words);
    EXPECT_EQ(result.code, c.code) << c.words.back();
    EXPECT_FALSE(result.err.empty());
  }
  // Only the project is left in the folder.
  EXPECT_EQ(m_folder.entries(), 1u);
}

}  // namespace
