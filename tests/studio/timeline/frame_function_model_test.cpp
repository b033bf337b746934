// The frame function dialog's rules: which tab opens, what the lists hold and
// what OK and "削除" do to a frame's record.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "platform/encoding.h"
#include "studio/shell/clipboard.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"
#include "studio/timeline/frame_function_model.h"

using studio::FrameFunctionModel;
using studio::FrameFunctionTab;

namespace {

// A label in test terms: a UTF-8 name, jump targets as frame numbers with unused slots dropped,
// and a sound number where -1 means none.
struct Record {
  std::string name;  // UTF-8
  std::vector<int> jumps;
  int sound = -1;
};

class FrameFunction : public ::testing::Test {
protected:
  framedata& score() { return *doc.engine()->score; }

  // Converts the name to CP932 and fills jump slots in order from slot 0; the store must report 1.
  void setLabel(int frame, const Record& r) {
    labeldata record;
    record.frame = frame;
    const std::string bytes = platform::utf8ToCp932(r.name);
    std::memcpy(record.name, bytes.data(), bytes.size());
    for (std::size_t i = 0; i < r.jumps.size(); ++i) record.jump[i] = r.jumps[i];
    record.sound = r.sound;
    ASSERT_EQ(score().LabelSet(&record), 1);
  }
  // A four-byte stub starting with RIFF, given a name, is enough for the slot to count as filled
  // in the dialog's sound list.
  void addSound(int slot, const char* name) {
    const char bytes[] = "RIFF";
    CWave& wave = doc.engine()->cast->wave[slot];
    ASSERT_EQ(wave.Open(bytes, 4), 1);
    wave.SetWavName(name);
  }
  // Converts the name back to UTF-8 and keeps only jump slots other than -1, in slot order.
  Record labelAt(int frame) {
    const labeldata record = score().LabelGet(frame);
    Record r{platform::cp932ToUtf8(record.name), {}, record.sound};
    for (int jump : record.jump) {
      if (jump != -1) r.jumps.push_back(jump);
    }
    return r;
  }
  // Named labels at 3 ("A") and 12 ("B"), a jump-only label at 7 that is no target.
  void threeLabels() {
    setLabel(3, {"A", {}, -1});
    setLabel(7, {"", {3}, -1});
    setLabel(12, {"B", {}, -1});
  }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  // Declared after the clipboard and prompts it takes, so both are built first.
  CTavrinexDoc doc{clipboard, prompts};
};

TEST_F(FrameFunction, OpensOnTheTabOfTheLabelsKind) {
  const struct {
    Record label;
    FrameFunctionTab tab;
  } cases[] = {
      {{"", {}, -1}, FrameFunctionTab::Label},      {{"start", {}, -1}, FrameFunctionTab::Label},
      {{"start", {3}, 2}, FrameFunctionTab::Label}, {{"", {3, 12}, -1}, FrameFunctionTab::Jump},
      {{"", {3}, 2}, FrameFunctionTab::Jump},       {{"", {}, 2}, FrameFunctionTab::Sound},
  };
  // A name means the Label tab even with jumps and a sound; jumps without a name mean Jump; a
  // sound alone means Sound; a frame with no record opens on Label.
  for (const auto& c : cases) {
    // Erases frame 20 first so no case's record carries into the next.
    score().LabelErase(20);
    // An all-empty case stores nothing, which leaves frame 20 without any record.
    if (!c.label.name.empty() || !c.label.jumps.empty() || c.label.sound != -1) {
      setLabel(20, c.label);
    }
    FrameFunctionModel model(doc, 20);
    EXPECT_EQ(model.tab, c.tab) << c.label.name << " sound " << c.label.sound;
    EXPECT_EQ(model.name, c.label.name);
  }
  EXPECT_STREQ(studio::framePromptText(FrameFunctionTab::Label), "ラベルの入力");
  EXPECT_STREQ(studio::framePromptText(FrameFunctionTab::Jump), "ジャンプ先の選択");
  EXPECT_STREQ(studio::framePromptText(FrameFunctionTab::Sound), "音声の選択");
}

TEST_F(FrameFunction, ListsNamedLabelsAsTargetsAndFilledSoundSlots) {
  threeLabels();
  setLabel(20, {"", {12, 7}, -1});
  addSound(4, "\x83\x58\x83\x5e\x81\x5b\x83\x67");  // "スタート" in CP932
  addSound(1, "bell");
  FrameFunctionModel model(doc, 20);

  ASSERT_EQ(model.jumps.size(), 2u);  // the nameless label at 7 is no target
  EXPECT_EQ(model.jumps[0].frame, 3);
  EXPECT_EQ(model.jumps[0].name, "A");
  EXPECT_FALSE(model.jumps[0].selected);
  EXPECT_EQ(model.jumps[1].frame, 12);
  EXPECT_TRUE(model.jumps[1].selected);

  // Silence comes first at slot -1, then the filled slots in slot order rather than the order they
  // were added: 1 before 4.
  ASSERT_EQ(model.sounds.size(), 3u);
  EXPECT_EQ(model.sounds[0].slot, -1);
  EXPECT_EQ(model.sounds[0].name, "無音");
  EXPECT_EQ(model.sounds[1].slot, 1);
  EXPECT_EQ(model.sounds[2].slot, 4);
  EXPECT_EQ(model.sounds[2].name, "スタート");
  // Frame 20 has no sound, so the choice is the silence entry at index 0.
  EXPECT_EQ(model.soundChoice, 0);

  setLabel(21, {"", {}, 5});
  // A label's sound number is one above the wave slot: sound 5 names slot 4, the third list entry,
  // index 2.
  EXPECT_EQ(FrameFunctionModel(doc, 21).soundChoice, 2);
}

TEST_F(FrameFunction, OkReplacesTheWholeRecordWithOneOfTheTabsKind) {
  threeLabels();
  addSound(0, "one");
  addSound(2, "three");
  const Record full{"old", {3, 12}, 1};
  const struct {
    const char* what;
    FrameFunctionTab tab;
    std::string name;
    std::vector<bool> targets;
    int soundChoice;
    Record expected;
  } cases[] = {
      {"naming clears jumps and sound",
       FrameFunctionTab::Label,
       "新しい",
       {},
       2,
       {"新しい", {}, -1}},
      {"jumps clear name and sound",
       FrameFunctionTab::Jump,
       "x",
       {true, true},
       2,
       {"", {3, 12}, -1}},
      {"one jump", FrameFunctionTab::Jump, "", {false, true}, 0, {"", {12}, -1}},
      {"sound clears name and jumps", FrameFunctionTab::Sound, "x", {true}, 2, {"", {}, 3}},
      {"silence", FrameFunctionTab::Sound, "", {}, 0, {"", {}, -1}},
      {"no sound chosen", FrameFunctionTab::Sound, "", {}, -1, {"", {}, -1}},
  };
  // Each case starts from the full record, and only the chosen tab's field is stored: the Jump
  // case typed name x yet keeps just frames 3 and 12, and the Sound case's choice 2 is slot 2,
  // stored as 3.
  for (const auto& c : cases) {
    setLabel(20, full);
    FrameFunctionModel model(doc, 20);
    model.tab = c.tab;
    model.name = c.name;
    // The model preselects the label's own jumps, so every selection is cleared before the case's
    // are applied; targets index the list of named labels, 3 then 12.
    for (auto& target : model.jumps) target.selected = false;
    for (std::size_t i = 0; i < c.targets.size(); ++i) model.jumps[i].selected = c.targets[i];
    model.soundChoice = c.soundChoice;
    doc.SetModifiedFlag(false);
    clipboard.empty();

    const FrameFunctionModel::Outcome outcome = model.ok();
    EXPECT_TRUE(outcome.closes) << c.what;
    const Record stored = labelAt(20);
    EXPECT_EQ(stored.name, c.expected.name) << c.what;
    EXPECT_EQ(stored.jumps, c.expected.jumps) << c.what;
    EXPECT_EQ(stored.sound, c.expected.sound) << c.what;
    EXPECT_EQ(score().LabelGet(20).frame, 20) << c.what;
    EXPECT_EQ(doc.UndoName(), "フレームファンクション") << c.what;
    EXPECT_TRUE(doc.IsModified()) << c.what;
    // One undo brings back the full record, so OK makes a single undo step.
    EXPECT_TRUE(doc.Undo()) << c.what;
    EXPECT_EQ(labelAt(20).name, full.name) << c.what;
    EXPECT_EQ(labelAt(20).jumps, full.jumps) << c.what;
  }
}

TEST_F(FrameFunction, SixJumpTargetsAreRefusedWithTheMessageFiveAreTaken) {
  const int frames[] = {10, 20, 30, 40, 50, 60};
  for (int i = 0; i < 6; ++i) setLabel(frames[i], {std::string(1, char('A' + i)), {}, -1});
  // Frame 5 holds only sound 2, which a refused OK must leave in place.
  setLabel(5, {"", {}, 2});
  FrameFunctionModel model(doc, 5);
  model.tab = FrameFunctionTab::Jump;
  for (auto& target : model.jumps) target.selected = true;
  clipboard.empty();

  // Six selected targets are more than five; OK keeps the dialog open with the message and writes
  // nothing, not even an undo step.
  const FrameFunctionModel::Outcome refused = model.ok();
  EXPECT_FALSE(refused.closes);
  EXPECT_EQ(refused.message, "ジャンプ分岐は5個までしかできません。\n5個までにしてください。");
  EXPECT_EQ(labelAt(5).sound, 2);
  EXPECT_TRUE(labelAt(5).jumps.empty());
  EXPECT_FALSE(doc.CanUndo());

  // Dropping frame 30, the third target, leaves five; the accepted OK stores them in list order
  // and clears the sound, since the tab is Jump.
  model.jumps[2].selected = false;
  EXPECT_TRUE(model.ok().closes);
  EXPECT_EQ(labelAt(5).jumps, (std::vector<int>{10, 20, 40, 50, 60}));
  EXPECT_EQ(labelAt(5).sound, -1);
}

TEST_F(FrameFunction, NamesAreCutTo31BytesWithoutSplittingACharacter) {
  const struct {
    std::string typed;
    std::string stored;
  } cases[] = {
      // 30 ASCII bytes, then "あ" over bytes 31 and 32, then more.
      {std::string(30, 'a') + "あいう" + "1234", std::string(30, 'a')},
      {std::string(29, 'a') + "あいう" + "1234", std::string(29, 'a') + "あ"},
      {std::string(40, 'b'), std::string(31, 'b')},
      {"ラベル", "ラベル"},
  };
  for (const auto& c : cases) {
    // Keeps at most 31 CP932 bytes and drops a two-byte character whole if it would cross byte 31:
    // after 30 a's the first kana is lost, after 29 a's it fits.
    EXPECT_EQ(platform::cp932ToUtf8(studio::labelNameBytes(c.typed)), c.stored) << c.typed;
    FrameFunctionModel model(doc, 8);
    model.tab = FrameFunctionTab::Label;
    model.name = c.typed;
    model.ok();
    EXPECT_EQ(labelAt(8).name, c.stored);
    EXPECT_LE(std::strlen(score().LabelGet(8).name), 31u);
  }
}

TEST_F(FrameFunction, AnEmptyNameAndDeleteEraseTheFrameRecord) {
  threeLabels();
  FrameFunctionModel cleared(doc, 3);
  cleared.name.clear();
  // OK with an empty name on the Label tab removes frame 3's record instead of storing a nameless
  // one.
  EXPECT_TRUE(cleared.ok().closes);
  EXPECT_EQ(score().LabelGetNum(), 1);
  EXPECT_FALSE(score().LabelGet(3).hasName());

  // Erasing the jump-only record at 7 gets its own undo step name and leaves frame 12's label
  // alone.
  FrameFunctionModel(doc, 7).erase();
  EXPECT_EQ(score().LabelGet(7).jump[0], -1);
  EXPECT_EQ(doc.UndoName(), "フレームファンクションの削除");
  EXPECT_EQ(score().LabelGet(12).frame, 12);  // others untouched
}

}  // namespace
