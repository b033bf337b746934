/*
 * Tests the sound registration dialog, which lists a silent row followed by one row per stored
 * wave slot. Adding, removing and playing act only on the dialog's working list. Commit writes
 * that list to the cast's wave slots, and revert puts every slot back. The SoundPlayer observer
 * records each play request, so the tests can see what was played and that closing the dialog
 * stops playback.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/cast/memberdata.h"
#include "platform/encoding.h"
#include "platform/sound.h"
#include "platform/wave_fixture.h"
#include "studio/castedit/sound_registration.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"

namespace {

using studio::SoundAdd;
using studio::SoundRegistration;

class SoundRegistrationDialog : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test writes its wave files into a scratch directory named after the test.
    dir = studio_test::scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    platform::SoundPlayer::instance().setObserver(
        [this](const platform::SoundRequest& request) { requests.push_back(request); });
  }
  // The observer captures this fixture, so it is cleared when the test ends.
  void TearDown() override { platform::SoundPlayer::instance().setObserver(nullptr); }
  // Writes a PCM wave of the given format into the scratch directory and returns its path.
  std::string waveFile(const std::string& name, int channels, std::uint32_t rate, int bits) {
    const std::string path = dir + "/" + name;
    studio_test::writeFile(path, wavefixture::pcmWave(channels, rate, bits, 800));
    return path;
  }
  std::vector<int> rowSlots(const SoundRegistration& dialog) {
    std::vector<int> slots;
    for (const auto& row : dialog.rows()) slots.push_back(row.slot);
    return slots;
  }

  memberdata& cast() { return *doc.engine()->cast; }

  std::string dir;
  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  std::vector<platform::SoundRequest> requests;
};

TEST_F(SoundRegistrationDialog, RowsShowNameAndFormatAfterTheSilentRow) {
  SoundRegistration dialog(doc, prompts);
  // add() asks the prompts for a file using kFileFilter, while addFile skips the prompt.
  prompts.openPath = waveFile("鐘.wav", 1, 8000, 8);
  EXPECT_EQ(dialog.add(), SoundAdd::Added);
  EXPECT_EQ(prompts.lastFilter, SoundRegistration::kFileFilter);
  ASSERT_EQ(dialog.addFile(waveFile("b.wav", 2, 44100, 16)), SoundAdd::Added);
  ASSERT_EQ(dialog.rows().size(), 3u);
  EXPECT_EQ(dialog.rows()[0].name, "無音");
  EXPECT_EQ(dialog.rows()[0].info, "");
  EXPECT_EQ(dialog.rows()[1].name, "鐘.wav");
  EXPECT_EQ(dialog.rows()[1].info, "8000 Hz 8 ビット モノラル");
  EXPECT_EQ(dialog.rows()[2].info, "44100 Hz 16 ビット ステレオ");
  EXPECT_EQ(cast().wave[0].Get(), 0) << "the project changes on OK";
  dialog.commit();
  // Stored in CP932.
  EXPECT_EQ(platform::cp932ToUtf8(cast().wave[0].GetWavName()), "鐘.wav");
  EXPECT_STRNE(cast().wave[0].GetWavName(), "鐘.wav");

  // A dialog opened later lists the same rows.
  SoundRegistration reopened(doc, prompts);
  EXPECT_EQ(rowSlots(reopened), (std::vector<int>{-1, 0, 1}));
}

TEST_F(SoundRegistrationDialog, DeletedSlotIsFilledByTheNextSoundAndRowsKeepTheirSlots) {
  SoundRegistration dialog(doc, prompts);
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
    ASSERT_EQ(dialog.addFile(waveFile(name, 1, 8000, 8)), SoundAdd::Added);
  }
  // Row 0 is the silent row and cannot be removed.
  EXPECT_FALSE(dialog.remove(0));
  ASSERT_TRUE(dialog.remove(2));  // the row of slot 1
  EXPECT_EQ(rowSlots(dialog), (std::vector<int>{-1, 0, 2}));
  // The new sound takes the lowest free slot, 1, and the rows stay in slot order.
  ASSERT_EQ(dialog.addFile(waveFile("d.wav", 2, 22050, 16)), SoundAdd::Added);
  EXPECT_EQ(rowSlots(dialog), (std::vector<int>{-1, 0, 1, 2}));

  requests.clear();
  // Row 3 is slot 2. Playing row 0 sends a request with null data, which stops the sound.
  dialog.play(3);
  ASSERT_EQ(requests.size(), 1u);
  dialog.play(0);  // "無音" stops
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].data, nullptr);

  dialog.commit();
  EXPECT_STREQ(cast().wave[1].GetWavName(), "d.wav");
  // What was played is what the slot now holds, not a copy of it.
  EXPECT_EQ(requests[0].data, cast().wave[2].Data());
}

TEST_F(SoundRegistrationDialog, CancelLeavesEverySlotAsItWas) {
  {
    SoundRegistration first(doc, prompts);
    ASSERT_EQ(first.addFile(waveFile("a.wav", 1, 8000, 8)), SoundAdd::Added);
    ASSERT_EQ(first.addFile(waveFile("b.wav", 2, 22050, 16)), SoundAdd::Added);
    first.commit();
  }
  // A flag set outside the dialog must survive the revert, along with the wave's bytes.
  cast().wave[1].SetFlag(1);
  const std::vector<unsigned char> before(cast().wave[1].Data(),
                                          cast().wave[1].Data() + cast().wave[1].Size());
  SoundRegistration dialog(doc, prompts);
  ASSERT_TRUE(dialog.remove(2));  // b.wav
  ASSERT_EQ(dialog.addFile(waveFile("c.wav", 1, 11025, 8)), SoundAdd::Added);
  ASSERT_EQ(dialog.addFile(waveFile("d.wav", 1, 11025, 8)), SoundAdd::Added);
  EXPECT_TRUE(dialog.changed());
  dialog.revert();
  EXPECT_FALSE(dialog.changed());
  // Only the first commit appears in the history; the reverted changes add no entry.
  EXPECT_EQ(doc.history().size(), 1u);
  EXPECT_EQ(rowSlots(dialog), (std::vector<int>{-1, 0, 1}));
  EXPECT_STREQ(cast().wave[1].GetWavName(), "b.wav");
  EXPECT_EQ(cast().wave[1].GetFlag(), 1);
  ASSERT_EQ(cast().wave[1].Size(), long(before.size()));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), cast().wave[1].Data()));
  EXPECT_EQ(cast().wave[2].Get(), 0);
  EXPECT_EQ(dialog.rows()[2].info, "22050 Hz 16 ビット ステレオ");
}

TEST_F(SoundRegistrationDialog, FiftyFirstSoundIsRefused) {
  const auto bytes = wavefixture::pcmWave(1, 8000, 8, 16);
  // All 50 wave slots are filled directly, so the dialog opens with 51 rows.
  for (CWave& wave : cast().wave)
    wave.Open(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  SoundRegistration dialog(doc, prompts);
  EXPECT_EQ(dialog.rows().size(), 51u);
  prompts.openPath = waveFile("more.wav", 1, 8000, 8);
  // A full cast is reported with one message before any file is asked for.
  EXPECT_EQ(dialog.add(), SoundAdd::Full);
  EXPECT_TRUE(prompts.lastFilter.empty()) << "no file is asked for";
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(dialog.addFile(prompts.openPath), SoundAdd::Full);
  EXPECT_EQ(dialog.rows().size(), 51u);
}

TEST_F(SoundRegistrationDialog, FilesThatAreNotWholeWavesAreRefusedAndChangeNothing) {
  // Each case below spoils one part of this good wave. Byte 16 is the size of the fmt chunk, byte
  // 22 is its channel count, and cutting the file to 36 bytes leaves no data chunk.
  auto good = wavefixture::pcmWave(1, 8000, 8, 400);
  auto truncated = good;
  truncated.resize(good.size() - 100);
  auto notRiff = good;
  notRiff[0] = 'X';
  auto noData = good;
  noData.resize(36);
  auto shortFormat = good;
  shortFormat[16] = 8;  // "fmt " of 8 bytes
  auto zeroChannels = good;
  zeroChannels[22] = 0;
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
  } cases[] = {{"truncated", truncated},   {"not RIFF", notRiff},         {"no data", noData},
               {"short fmt", shortFormat}, {"no channels", zeroChannels}, {"empty", {}}};
  SoundRegistration dialog(doc, prompts);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.messages.clear();
    const std::string path = dir + "/bad.wav";
    studio_test::writeFile(path, c.bytes);
    EXPECT_EQ(dialog.addFile(path), SoundAdd::Unreadable);
    ASSERT_EQ(prompts.messages.size(), 1u);
    // Each refusal shows exactly one message, and that message names the file.
    EXPECT_NE(prompts.messages[0].text.find("bad.wav"), std::string::npos);
  }
  EXPECT_EQ(dialog.addFile(dir + "/missing.wav"), SoundAdd::Unreadable);
  EXPECT_EQ(dialog.rows().size(), 1u);
  // No refused file reaches any wave slot.
  for (const CWave& wave : cast().wave) EXPECT_EQ(wave.Get(), 0);
  EXPECT_TRUE(studio::isReadableWave(good.data(), good.size()));
}

TEST_F(SoundRegistrationDialog, ClosingStopsAnySound) {
  {
    SoundRegistration dialog(doc, prompts);
    ASSERT_EQ(dialog.addFile(waveFile("a.wav", 1, 8000, 8)), SoundAdd::Added);
    dialog.play(1);
    requests.clear();
  }
  // Destroying the dialog sends a stop, which is a request with null data.
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().data, nullptr);
}

}  // namespace
