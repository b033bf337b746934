// Undo and redo through the document's history: every kind of edit a user
// can make, compared through the bytes a save writes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/score/framedata.h"
#include "platform/file.h"
#include "platform/font_face.h"
#include "platform/wave_fixture.h"
#include "studio/castedit/cast_commands.h"
#include "studio/castedit/image_member_model.h"
#include "studio/castedit/sound_registration.h"
#include "studio/castedit/text_member_model.h"
#include "studio/shell/edit.h"
#include "studio/shell/member_step.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/project_settings_model.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/stage/stage_editing.h"
#include "studio/studio_fixture.h"
#include "studio/timeline/frame_function_model.h"
#include "studio/timeline/timeline_commands.h"
#include "studio/timeline/timeline_drop.h"
#include "studio/timeline/timeline_edits.h"
#include "studio/timeline/timeline_mouse.h"
#include "studio/wizard/script_files.h"

namespace {

namespace tc = studio::timeline_command;
using Bytes = std::vector<BYTE>;

// Answers the effect choice with 3 and turns down the wizard, so timeline commands run without a
// dialog.
class QuietHost : public studio::TimelineHost {
public:
  int chooseEffect(int) override { return 3; }
  void editFrameFunction(int) override {}
  bool runWizard() override { return false; }
  void forwardToMainWindow(int) override {}
};

// Accepts every wizard step, so a script runs unattended.
class NoSteps : public wizard::StepPrompt {
public:
  bool ask(wizard::StepModel&) override { return true; }
};

// A small saved project: two pictures, a linked pair and a lone cell, a
// label and a sound.
struct Project {
  explicit Project(const std::string& name) : dir(studio_test::scratchDir(name)) {
    // The view is added so each undo or redo can be seen to send a hint.
    doc.addView(&view);
    const auto red = studio_test::solidBmp(30, 20, 0xC02010);
    const auto blue = studio_test::solidBmp(16, 12, 0x1020C0);
    // Slot 0 (member 1) is a 30x20 red picture and slot 1 (member 2) a 16x12 blue one.
    cast().SetMember(0, red.data(), red.size(), 0);
    cast().SetMember(1, blue.data(), blue.size(), 0);
    // Frames 10 and 14 on track 1 make the linked pair, which row 0 selects; the lone cell sits on
    // track 2 at frame 0.
    storeCell(1, 10, 1, kLinkStraight);
    storeCell(1, 14, 2);
    storeCell(2, 0, 1);
    labeldata record;
    record.name[0] = 'A';
    record.frame = 5;
    score().LabelSet(&record);
    const auto wave = wavefixture::pcmWave(1, 8000, 8, 400);
    cast().wave[0].Open(reinterpret_cast<const char*>(wave.data()), long(wave.size()));
    cast().wave[0].SetWavName("bell.wav");
    // Clearing the flag makes this set-up the saved state that undo returns to.
    doc.SetModifiedFlag(false);
  }
  // The view is declared after the document and so is destroyed first; removing it here keeps the
  // document from holding it after that.
  ~Project() { doc.removeView(&view); }

  framedata& score() { return *doc.engine()->score; }
  memberdata& cast() { return *doc.engine()->cast; }
  void storeCell(int track, int frame, int member, int flags = 0) {
    // x is 100 plus the frame, y is 80 and the size is 30x20; the lone cell at frame 0 starts at x
    // 100.
    itemdata cell = storedCell(member, frame, 100 + frame, 80, 30, 20, flags);
    score().Set(track, &cell);
  }
  void select(int row, int start, int end) {
    doc.SelectedTrack = row;
    doc.SelectionStart = start;
    doc.SelectionEnd = end;
    // The current frame follows the selection's start, as the commands expect.
    doc.CurrentFrame = start;
  }
  void command(int row, int start, int end, int id) {
    select(row, start, end);
    studio::runTimelineCommand(doc, host, id);
  }
  // What a save writes: score, groups, labels, cast, sounds and settings.
  Bytes saved() {
    // Writes to memory only, so two states can be compared by their bytes.
    CMemFile file;
    EXPECT_TRUE(codec::writeProject(*doc.engine(), *doc.settings(), file, {}));
    return file.Detach();
  }
  std::string bmpFile(const std::string& name, int width, std::uint32_t rgb) {
    const std::string path = dir + "/" + name;
    studio_test::writeFile(path, studio_test::solidBmp(width, 10, rgb));
    return path;
  }

  std::string dir;
  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  studio_test::RecordingView view;
  QuietHost host;
};

struct EditKind {
  const char* step;                       // the name the edit menu shows
  std::function<void(Project&)> prepare;  // not recorded
  std::function<void(Project&)> act;
};

void nothing(Project&) {}

// Built once and shared by both tests; each act must change the saved bytes and make exactly one
// step shown under its name.
const std::vector<EditKind>& editKinds() {
  static const std::vector<EditKind> kinds = {
      // The score: cells, links, groups, effects, moves, inserts and deletes.
      {"メンバーの配置", nothing, [](Project& p) { p.doc.PlaceMember(0, 20, 1, 50, 60); }},
      {"貼り付け",
       [](Project& p) {
         // Copies the linked pair on row 0, then selects row 3 at frame 30 as the place to paste.
         p.select(0, 10, 14);
         p.doc.CopyCells();
         p.select(3, 30, 30);
       },
       [](Project& p) { studio::stagePaste(p.doc); }},
      {"削除", [](Project& p) { p.select(0, 10, 10); },
       [](Project& p) { studio::stageDelete(p.doc); }},
      {"切り取り", [](Project& p) { p.select(0, 10, 14); },
       [](Project& p) { studio::stageCut(p.doc); }},
      {"セルのサイズ変更", [](Project& p) { p.select(0, 10, 10); },
       [](Project& p) {
         studio::applyTrackedRect(p.doc, CRect(410, 420, 450, 470), CPoint(0, 0));
       }},
      {"セルの移動", [](Project& p) { p.select(1, 0, 0); },
       [](Project& p) { studio::nudgeSelection(p.doc, 3, -2); }},
      {"上下反転", [](Project& p) { p.select(0, 14, 14); },
       [](Project& p) { studio::flipCurrentCell(p.doc, true); }},
      {"左右反転", [](Project& p) { p.select(0, 14, 14); },
       [](Project& p) { studio::flipCurrentCell(p.doc, false); }},
      {"連結化", nothing, [](Project& p) { p.command(0, 10, 14, tc::kLinkCurve); }},
      {"連結解除", nothing, [](Project& p) { p.command(0, 10, 14, tc::kUnlink); }},
      {"グループ化", nothing, [](Project& p) { p.command(0, 10, 14, tc::kGroupStraight); }},
      {"グループ解除", [](Project& p) { p.command(0, 10, 14, tc::kGroupStraight); },
       [](Project& p) { p.command(0, 10, 14, tc::kUngroup); }},
      {"エフェクト効果", nothing, [](Project& p) { p.command(0, 10, 14, tc::kEffect); }},
      {"フレーム挿入", nothing, [](Project& p) { p.command(0, 11, 12, tc::kInsertFrames); }},
      {"フレーム削除", nothing, [](Project& p) { p.command(0, 11, 12, tc::kDeleteFrames); }},
      {"トラック挿入", nothing, [](Project& p) { p.command(0, 0, 0, tc::kInsertTrack); }},
      {"トラック削除", nothing, [](Project& p) { p.command(0, 0, 0, tc::kDeleteTrack); }},
      {"削除", nothing, [](Project& p) { p.command(0, 10, 14, tc::kDelete); }},
      {"メンバーの配置", nothing,
       [](Project& p) {
         studio::dropMember(p.doc, {studio::TimelineZone::TrackRows, 40, 4}, 1);
       }},
      {"メンバーの配置", [](Project& p) { p.select(5, 7, 7); },
       [](Project& p) { studio::dropMemberOnStage(p.doc, CPoint(12, 34)); }},
      // Labels and frame functions.
      {"フレームファンクション", nothing,
       [](Project& p) {
         // Frame 5 holds label A, and the dialog renames it.
         studio::FrameFunctionModel model(p.doc, 5);
         model.tab = studio::FrameFunctionTab::Label;
         model.name = "はじまり";
         model.ok();
       }},
      {"フレームファンクションの削除", nothing,
       [](Project& p) { studio::FrameFunctionModel(p.doc, 5).erase(); }},
      // The cast.
      {"画像の読みこみ", [](Project& p) { p.doc.SelectedMember = 4; },
       [](Project& p) { p.doc.ImportImageFile(p.bmpFile("new.bmp", 9, 0x00FF00)); }},
      {"画像の読みこみ", nothing,
       [](Project& p) {
         // Two files dropped at once still make one step.
         studio::importDroppedFiles(
             p.doc, 0, {p.bmpFile("a.bmp", 5, 0x111111), p.bmpFile("b.bmp", 6, 0x222222)});
       }},
      {"メンバーの貼り付け",
       [](Project& p) {
         // Copies slot 0 and selects slot 1 to paste over.
         p.doc.SelectedMember = 0;
         p.doc.CopyMember();
         p.doc.SelectedMember = 1;
       },
       [](Project& p) { studio::pasteIntoSelectedSlot(p.doc); }},
      {"メンバーの削除", [](Project& p) { p.doc.SelectedMember = 1; },
       [](Project& p) { studio::deleteSelectedMember(p.doc); }},
      {"メンバーの切り取り", [](Project& p) { p.doc.SelectedMember = 0; },
       [](Project& p) { studio::cutSelectedMember(p.doc); }},
      {"メンバーの回転", nothing,
       [](Project& p) {
         studio::ImageMemberModel model(p.doc, 0);
         model.setRotation(45);
         model.ok();
       }},
      {"テキストの入力", nothing,
       [](Project& p) {
         studio::TextMemberModel model(p.doc, 6, installedFontFamilies(),
                                       studio::TextFontChoice{"IPAGothic", 9});
         model.text = "あいう";
         model.ok();
       }},
      // Sounds: the dialog's whole visit is one step, taken on OK.
      {"音声データの登録", nothing,
       [](Project& p) {
         studio::SoundRegistration sounds(p.doc, p.prompts);
         const std::string path = p.dir + "/tone.wav";
         studio_test::writeFile(path, wavefixture::pcmWave(2, 22050, 16, 300));
         sounds.addFile(path);
         // The add and the remove happen in one visit to the dialog, and commit makes them one
         // step.
         sounds.remove(1);
         sounds.commit();
       }},
      // Project settings.
      {"プロジェクト設定", nothing,
       [](Project& p) {
         // Length 2500, speed 4 and a new background colour go in through the dialog's model.
         studio::ProjectSettingsModel model(*p.doc.settings());
         model.lengthText = "2500";
         model.speed = 4;
         model.color = 0x00123456;
         studio::applyProjectSettings(p.doc, model);
       }},
      // A whole wizard run.
      {"自動作成", nothing,
       [](Project& p) {
         const std::string text =
             "<LOOP>(i)[4] <TIMELINE>[6][f][1][5][5] <CALC>(f)[f][+][2] <_LOOP>";
         // The script is written to a file in the project's directory and run there.
         const wizard::ScriptEntry script{"four", p.dir + "/four.pst"};
         studio_test::writeFile(script.path, std::vector<std::uint8_t>(text.begin(), text.end()));
         NoSteps prompt;
         wizard::runScript(p.doc, script, prompt);
       }},
  };
  return kinds;
}

TEST(EditHistory, EveryKindOfEditIsOneStepUndoneAndRedoneToTheSameBytes) {
  for (const EditKind& kind : editKinds()) {
    SCOPED_TRACE(kind.step);
    // Every kind starts from a fresh project.
    Project p("history-kinds");
    kind.prepare(p);
    const std::size_t stepsBefore = p.doc.history().size();
    const Bytes before = p.saved();
    p.view.hints.clear();
    kind.act(p);
    const Bytes after = p.saved();
    // A kind that changed nothing would make the undo checks prove nothing.
    ASSERT_NE(before, after);
    EXPECT_EQ(p.doc.history().size(), stepsBefore + 1);
    EXPECT_EQ(p.doc.UndoName(), kind.step);
    EXPECT_TRUE(p.doc.IsModified());
    // The undo data is not kept on the clipboard.
    EXPECT_FALSE(p.clipboard.has("USER_CF_FRAME_UNDO"));

    // Two rounds show that undo and redo can be repeated and land on the same bytes each time.
    for (int round = 0; round < 2; ++round) {
      p.view.hints.clear();
      ASSERT_TRUE(p.doc.Undo());
      EXPECT_EQ(p.saved(), before);
      EXPECT_EQ(p.doc.RedoName(), kind.step);
      // Each undo sends exactly one hint to the view.
      ASSERT_EQ(p.view.hints.size(), 1u);
      ASSERT_TRUE(p.doc.Redo());
      EXPECT_EQ(p.saved(), after);
      EXPECT_FALSE(p.doc.CanRedo());
    }
  }
}

TEST(EditHistory, ManyStepsOfEveryKindUndoAndRedoInOrder) {
  Project p("history-deep");
  // Each kind again and again on one project, as far as each still changes it.
  std::vector<Bytes> states{p.saved()};
  // A state is kept only when the call added a step; prepares count too, since some of them make
  // steps.
  auto recordIfStep = [&](const std::function<void(Project&)>& edit) {
    const std::size_t steps = p.doc.history().size();
    edit(p);
    if (p.doc.history().size() != steps) states.push_back(p.saved());
  };
  // Stops after 12 rounds or once more than 120 states are kept, whichever comes first.
  for (int round = 0; states.size() <= 120 && round < 12; ++round) {
    for (const EditKind& kind : editKinds()) {
      recordIfStep(kind.prepare);
      recordIfStep(kind.act);
    }
  }
  // Every kept state but the first is one step, so undoing steps back through them in order.
  ASSERT_GE(states.size(), 100u);
  ASSERT_EQ(p.doc.history().size(), states.size() - 1);
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(p.doc.Undo());
    ASSERT_EQ(p.saved(), states[i - 1]) << i;
  }
  EXPECT_FALSE(p.doc.CanUndo());
  // Undoing every step reaches the saved state set in the constructor.
  EXPECT_FALSE(p.doc.IsModified());
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(p.doc.Redo());
    ASSERT_EQ(p.saved(), states[i]) << i;
  }
}

// Eight turns of one member, each state as a save writes it.
std::vector<Bytes> turnEightTimes(Project& p) {
  std::vector<Bytes> states{p.saved()};
  // Turns to 10, 20 and on to 80 degrees, eight steps; states[0] is the state before the first
  // turn.
  for (int degrees = 10; degrees <= 80; degrees += 10) {
    studio::ImageMemberModel model(p.doc, 0);
    model.setRotation(degrees);
    model.ok();
    states.push_back(p.saved());
  }
  return states;
}

TEST(EditHistory, TheCapsDropTheOldestStepsFirst) {
  std::size_t unbounded = 0;
  {
    Project p("history-caps");
    turnEightTimes(p);
    ASSERT_EQ(p.doc.history().size(), 8u);
    // The memory eight steps take with no limits gives the budgets used below.
    unbounded = p.doc.history().bytes();
  }
  const studio::EditHistory::Limits limits[] = {
      {5, unbounded},         // by the number of steps
      {1000, unbounded / 2},  // by memory
      {1000, 1},              // the newest step always stays
  };
  for (const auto& limit : limits) {
    Project p("history-caps");
    p.doc.setHistoryLimits(limit);
    const std::vector<Bytes> states = turnEightTimes(p);
    const std::size_t kept = p.doc.history().size();
    EXPECT_GE(kept, 1u);
    EXPECT_LT(kept, 8u);
    EXPECT_LE(kept, limit.steps);
    // Only the newest step may go past the memory budget, which is why the check needs more than
    // one kept step.
    if (kept > 1) {
      EXPECT_LE(p.doc.history().bytes(), limit.bytes);
    }
    for (std::size_t undone = 1; undone <= kept; ++undone) {
      ASSERT_TRUE(p.doc.Undo());
      // With five kept steps, the first undo gives states[7] and the fifth gives states[3].
      EXPECT_EQ(p.saved(), states[states.size() - 1 - undone]);
    }
    // Once the kept steps run out, undo fails.
    EXPECT_FALSE(p.doc.Undo());
    // The saved state went with the dropped steps.
    EXPECT_TRUE(p.doc.IsModified());
  }
}

TEST(EditHistory, AMemberStepKeepsThatMemberOnly) {
  Project p("history-one-member");
  const auto big = studio_test::solidBmp(400, 300, 0x808080);
  p.cast().SetMember(9, big.data(), big.size(), 0);
  studio::ImageMemberModel model(p.doc, 1);
  model.setRotation(90);
  model.ok();
  ASSERT_EQ(p.doc.history().size(), 1u);
  // The step of slot 1 holds less than the 400x300 picture in slot 9 would take, and more than the
  // 16x12 picture it changed.
  EXPECT_LT(p.doc.history().bytes(), std::size_t(400 * 300 * 3));
  EXPECT_GT(p.doc.history().bytes(), std::size_t(16 * 12 * 3));
}

TEST(EditHistory, ASoundStepHoldsOnlyWhatTheSlotsItChangedHeld) {
  Project p("history-sounds");
  // Long sounds in other slots, which the dialog leaves alone.
  const auto longSound = wavefixture::pcmWave(2, 44100, 16, 50000);
  // Slots 1 to 4 get long sounds that the step must not copy.
  for (int slot = 1; slot <= 4; ++slot) {
    p.cast().wave[slot].Open(reinterpret_cast<const char*>(longSound.data()),
                             long(longSound.size()));
  }
  const std::size_t bell = std::size_t(p.cast().wave[0].Size());
  const std::string path = p.dir + "/tone.wav";
  const auto tone = wavefixture::pcmWave(1, 8000, 8, 20000);
  studio_test::writeFile(path, tone);
  const Bytes before = p.saved();

  studio::SoundRegistration sounds(p.doc, p.prompts);
  ASSERT_TRUE(sounds.remove(1));  // bell.wav in slot 0
  ASSERT_EQ(sounds.addFile(path), studio::SoundAdd::Added);
  sounds.commit();
  const Bytes after = p.saved();
  ASSERT_EQ(p.doc.history().size(), 1u);
  // The bell in slot 0 is removed and the new file takes that slot.
  EXPECT_STREQ(p.cast().wave[0].GetWavName(), "tone.wav");
  // The slot's sound from before, and no copy of the one it holds now.
  EXPECT_GE(p.doc.history().bytes(), bell);
  // The step holds the bell it replaced, but less than the bell and the new tone together.
  EXPECT_LT(p.doc.history().bytes(), bell + tone.size());

  ASSERT_TRUE(p.doc.Undo());
  EXPECT_EQ(p.saved(), before);
  ASSERT_TRUE(p.doc.Redo());
  EXPECT_EQ(p.saved(), after);
}

TEST(EditHistory, TheModifiedFlagFollowsTheSavedPoint) {
  Project p("history-saved");
  EXPECT_FALSE(p.doc.IsModified());
  p.select(1, 0, 0);
  studio::nudgeSelection(p.doc, 1, 0);
  EXPECT_TRUE(p.doc.IsModified());
  // The saved point is now after the first nudge.
  p.doc.SetModifiedFlag(false);  // saved here
  studio::nudgeSelection(p.doc, 1, 0);
  EXPECT_TRUE(p.doc.IsModified());
  p.doc.Undo();
  EXPECT_FALSE(p.doc.IsModified());
  p.doc.Undo();
  // Undoing past the saved point marks the project modified again.
  EXPECT_TRUE(p.doc.IsModified());
  p.doc.Redo();
  EXPECT_FALSE(p.doc.IsModified());
  p.doc.Undo();
  // A new edit drops the way back to the saved state.
  studio::nudgeSelection(p.doc, 0, 5);
  EXPECT_FALSE(p.doc.CanRedo());
  p.doc.Undo();
  EXPECT_TRUE(p.doc.IsModified());
  // Only the new nudge is left, and undoing it does not reach the saved state.
  EXPECT_EQ(p.doc.history().size(), 1u);
}

TEST(EditHistory, ANewEditDropsTheRedoSteps) {
  Project p("history-redo");
  p.select(1, 0, 0);
  for (int i = 0; i < 3; ++i) studio::nudgeSelection(p.doc, 1, 0);
  p.doc.Undo();
  p.doc.Undo();
  EXPECT_TRUE(p.doc.CanRedo());
  studio::flipCurrentCell(p.doc, true);
  EXPECT_FALSE(p.doc.CanRedo());
  EXPECT_EQ(p.doc.RedoName(), "");
  // The first nudge and the flip are left, and the flip is the newest.
  EXPECT_EQ(p.doc.history().size(), 2u);
  EXPECT_EQ(p.doc.UndoName(), "上下反転");
}

TEST(EditHistory, NewAndOpenStartAnEmptyHistory) {
  Project p("history-new");
  p.select(1, 0, 0);
  studio::nudgeSelection(p.doc, 1, 0);
  ASSERT_TRUE(p.doc.CanUndo());
  p.doc.OnNewDocument();
  // A new document starts with no steps and not modified.
  EXPECT_FALSE(p.doc.CanUndo());
  EXPECT_FALSE(p.doc.IsModified());
  EXPECT_EQ(p.doc.UndoName(), "");
}

TEST(EditHistory, OneGestureIsOneStep) {
  Project p("history-gesture");
  const Bytes start = p.saved();
  // A held arrow key: its presses share a gesture.
  p.select(1, 0, 0);
  // The twelve presses share one gesture number, so they make one step.
  const std::uint64_t held = p.doc.newGesture();
  for (int i = 0; i < 12; ++i) studio::nudgeSelection(p.doc, 1, 1, held);
  // The lone cell on track 2 moves from x 100 by 1 twelve times, to 112.
  EXPECT_EQ(p.score().Get(2, 0).x, 112);
  EXPECT_EQ(p.doc.history().size(), 1u);
  // A tracker drag ends in one change.
  p.select(0, 10, 10);
  studio::applyTrackedRect(p.doc, CRect(500, 500, 530, 520), CPoint(0, 0));
  EXPECT_EQ(p.doc.history().size(), 2u);
  // A cell drag in the timeline: press, moves and release.
  studio::TimelineMouse mouse;
  studio::TimelineLayout layout;
  layout.client = CSize(625, 400);
  p.select(0, 14, 14);
  mouse.press(p.doc, {studio::TimelineZone::TrackRows, 14, 0}, false);
  for (int frame = 15; frame <= 18; ++frame) {
    // Each move is to the centre of the next frame's column, one frame at a time from 15 to 18.
    const CPoint centre(layout.columnLeft(frame) + layout.columnWidth / 2,
                        2 * layout.rowHeight + layout.rowHeight / 2);
    mouse.move(p.doc, layout, centre, true);
  }
  mouse.release(p.doc, {studio::TimelineZone::TrackRows, 18, 0});
  // Member 2, the blue cell, now sits on track 1 at frame 18.
  EXPECT_EQ(p.score().Get(1, 18).member, 2);
  EXPECT_EQ(p.doc.history().size(), 3u);
  EXPECT_EQ(p.doc.UndoName(), "セルの移動");

  p.doc.Undo();
  EXPECT_EQ(p.score().Get(1, 14).member, 2);
  // The undo also brings the current frame back to 14, where the drag began.
  EXPECT_EQ(p.doc.CurrentFrame, 14);
  p.doc.Undo();
  p.doc.Undo();
  // Undoing all three steps gives back the starting bytes.
  EXPECT_EQ(p.saved(), start);
}

TEST(EditHistory, CancelPutsBackWhatTheOpenEditChanged) {
  Project p("history-cancel");
  const Bytes start = p.saved();
  {
    studio::Edit edit(p.doc, "自動作成");
    // Member 1 is kept in the edit before it is deleted, so cancel can put it back.
    studio::keepMember(edit, 1);
    p.cast().DelMember(1);
    p.doc.PlaceMember(3, 50, 0, 1, 1);
    // Cancel also removes the cell placed inside the edit.
    edit.cancel();
    EXPECT_EQ(p.saved(), start);
  }
  // A cancelled edit leaves no step and no change to the modified flag.
  EXPECT_FALSE(p.doc.CanUndo());
  EXPECT_FALSE(p.doc.IsModified());
}

TEST(EditHistory, UndoAndRedoAreRefusedWhileAnEditIsOpen) {
  Project p("history-open");
  p.select(1, 0, 0);
  studio::nudgeSelection(p.doc, 1, 0);
  studio::Edit edit(p.doc, "セルの移動");
  // While an edit is open, undo is refused and shows no name, even though a step is there.
  EXPECT_FALSE(p.doc.CanUndo());
  EXPECT_FALSE(p.doc.Undo());
  EXPECT_EQ(p.doc.UndoName(), "");
}

}  // namespace
