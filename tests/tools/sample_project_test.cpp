// The sample project that ships in resources/samples: made again from its
// generator byte for byte, and loadable with what the README promises.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "platform/encoding.h"
#include "tools/commands.h"

namespace {

namespace fs = std::filesystem;

// The shipped sample is found relative to the test data folder given at build time as
// TAVRIN_TEST_DATA.
const fs::path kSample = fs::path(TAVRIN_TEST_DATA) / "../../resources/samples/night_sky.nap";

std::vector<BYTE> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SampleProject, ShippedFileIsWhatTheGeneratorWrites) {
  const fs::path fresh =
      fs::temp_directory_path() / ("tavrin-sample-" + std::to_string(::getpid()) + ".nap");
  std::ostringstream out, err;
  // The sample command writes a fresh copy, which must match the shipped file byte for byte; the
  // failure message gives the command that makes the shipped file again.
  ASSERT_EQ(tool::runTool({"sample", fresh.string()}, out, err), 0) << err.str();
  const std::vector<BYTE> shipped = readAll(kSample);
  // Checked on its own, so a shipped file that cannot be read is reported plainly rather than only
  // as a mismatch.
  EXPECT_FALSE(shipped.empty());
  EXPECT_TRUE(readAll(fresh) == shipped)
      << "run: tavrin-tool sample resources/samples/night_sky.nap";
  fs::remove(fresh);
}

TEST(SampleProject, LoadsWithMotionEffectsLabelsAndJapaneseText) {
  std::vector<BYTE> bytes = readAll(kSample);
  CMemFile file(std::move(bytes));
  CTavEngine engine;
  ASSERT_EQ(codec::readContainer(engine, file, {}), codec::ReadOutcome::Loaded);
  const framedata& score = *engine.score;
  const memberdata& cast = *engine.cast;

  std::set<int> linkKinds, effects, transitions;
  int usedTracks = 0;
  // Tracks 1 to 50 are scanned, and a track whose GetUsedFrame is 0 counts as empty; frames run up
  // to GetUsedFrame inclusive.
  for (int track = 1; track <= 50; ++track) {
    if (score.GetUsedFrame(track) == 0) continue;
    ++usedTracks;
    for (int frame = 0; frame <= int(score.GetUsedFrame(track)); ++frame) {
      const itemdata cell = score.Get(track, frame);
      // Only key cells that show something are counted: in-between cells, and cells with neither a
      // member nor a group, are skipped.
      if (cell.interpolated || (cell.member == 0 && cell.group == 0)) continue;
      // flags hold the link kind in the low two bits, an effect in mask 252 and a transition from
      // bit 8 up; for example 1 | 7 * 256 gives link 1 and transition 7.
      if (cell.flags & 3) linkKinds.insert(cell.flags & 3);
      if (cell.flags & 252) effects.insert(cell.flags & 252);
      if (cell.flags >> 8) transitions.insert(cell.flags >> 8);
      EXPECT_NE(cast.GetMember(cell.member - 1), nullptr) << "track " << track;
    }
  }
  EXPECT_GE(usedTracks, 3);
  EXPECT_EQ(linkKinds, (std::set<int>{1, 2}));  // straight and curved motion
  EXPECT_FALSE(effects.empty());                // a fade
  EXPECT_EQ(transitions.size(), 2u);

  bool randomJump = false;
  // Labels are scanned up to GetUsedFrame(0); any label with both of its first two jump entries
  // set counts as a random jump.
  for (int frame = 0; frame <= int(score.GetUsedFrame(0)); ++frame) {
    const labeldata record = score.LabelGet(frame);
    if (record.jump[0] != -1 && record.jump[1] != -1) randomJump = true;
  }
  EXPECT_TRUE(randomJump);
  EXPECT_GE(score.LabelGetNum(), 1);

  bool japaneseText = false;
  // Cast text is CP932 and is converted to UTF-8 before the comparison; an empty slot gives null
  // and is skipped.
  for (int slot = 0; slot < memberdata::kSlots; ++slot) {
    const char* text = cast.GetText(slot);
    if (text && platform::cp932ToUtf8(text) == "タヴリンへようこそ") japaneseText = true;
  }
  EXPECT_TRUE(japaneseText);
}

}  // namespace
