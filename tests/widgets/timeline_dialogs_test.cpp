// The frame function and effect dialogs: their texts, and that OK and
// Cancel reach the score through their rules.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <cstring>

#include "dialog_fixture.h"
#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "platform/encoding.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"
#include "studio/timeline/widgets/effect_dialog.h"
#include "studio/timeline/widgets/frame_function_dialog.h"
#include "studio/timeline/widgets/timeline_dialogs.h"
#include "widget_fixture.h"

namespace {

using widget_test::buttonWithText;

// A plain test without a started application; the document is built on a memory clipboard and fake
// prompts, and score() reaches its engine's frame data.
class TimelineDialogs : public ::testing::Test {
protected:
  void SetUp() override { widget_test::application(); }
  framedata& score() { return *doc.engine()->score; }
  // Stores a label at frame with the given name and sound index; -1 means no sound.
  void setLabel(int frame, const char* name, int sound = -1) {
    labeldata record;
    record.frame = frame;
    // The score keeps names as CP932, so the UTF-8 test text is converted first.
    const std::string bytes = platform::utf8ToCp932(name);
    std::memcpy(record.name, bytes.data(), bytes.size());
    record.sound = sound;
    score().LabelSet(&record);
  }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
};

TEST_F(TimelineDialogs, FrameFunctionOpensOnTheSoundTabAndOkStoresTheTypedName) {
  CWave& wave = doc.engine()->cast->wave[3];
  // Opening the wave from four bytes is enough for slot 3 to count as a loaded, named sound.
  ASSERT_EQ(wave.Open("RIFF", 4), 1);
  wave.SetWavName("chime");
  // A label with sound 4 is expected to preselect the wave in slot 3, "chime".
  setLabel(9, "", 4);

  FrameFunctionDialog dialog(doc, 9, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("フレームファンクション"));
  auto* tabs = dialog.findChild<QTabBar*>(QStringLiteral("tabs"));
  auto* prompt = dialog.findChild<QLabel*>(QStringLiteral("prompt"));
  auto* sounds = dialog.findChild<QComboBox*>(QStringLiteral("sounds"));
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("name"));
  ASSERT_TRUE(tabs && prompt && sounds && name);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("ラベル設定"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("ジャンプ指定"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("音声の再生"));
  // A label that has a sound opens the dialog on the third tab.
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_EQ(prompt->text(), QStringLiteral("音声の選択"));
  EXPECT_TRUE(sounds->isVisible());
  // Each tab shows only its own control: the sound list here, and the name edit on the label tab.
  EXPECT_FALSE(name->isVisible());
  EXPECT_EQ(sounds->itemText(0), QStringLiteral("無音"));
  EXPECT_EQ(sounds->currentText(), QStringLiteral("chime"));
  ASSERT_NE(buttonWithText(&dialog, QStringLiteral("削除")), nullptr);

  tabs->setCurrentIndex(1);
  EXPECT_EQ(prompt->text(), QStringLiteral("ジャンプ先の選択"));
  tabs->setCurrentIndex(0);
  EXPECT_EQ(prompt->text(), QStringLiteral("ラベルの入力"));
  EXPECT_TRUE(name->isVisible());
  name->setText(QStringLiteral("オープニング"));
  buttonWithText(&dialog, QStringLiteral("OK"))->click();

  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const labeldata stored = score().LabelGet(9);
  EXPECT_EQ(platform::cp932ToUtf8(stored.name), "オープニング");
  // Saving from the label tab stores the typed name and clears the sound, so the earlier 4 becomes
  // -1.
  EXPECT_EQ(stored.sound, -1);
}

TEST_F(TimelineDialogs, SixJumpTargetsShowTheLimitAndKeepTheDialogOpen) {
  // Six labels named A to F, at frames 10, 20, up to 60.
  for (int i = 0; i < 6; ++i) setLabel(10 * (i + 1), std::string(1, char('A' + i)).c_str());
  // The dialog is opened at frame 5, which has no label of its own yet.
  FrameFunctionDialog dialog(doc, 5, nullptr);
  dialog.show();
  auto* tabs = dialog.findChild<QTabBar*>(QStringLiteral("tabs"));
  auto* jumps = dialog.findChild<QListWidget*>(QStringLiteral("jumps"));
  ASSERT_TRUE(tabs && jumps);
  tabs->setCurrentIndex(1);
  ASSERT_EQ(jumps->count(), 6);
  EXPECT_EQ(jumps->item(5)->text(), QStringLiteral("F"));
  jumps->selectAll();

  QString shown;
  // The limit message is modal, so its text is read and the box is closed from the hook.
  widget_test::onNextModal<QMessageBox>([&](QMessageBox* box) {
    shown = box->text();
    box->accept();
  });
  buttonWithText(&dialog, QStringLiteral("OK"))->click();
  EXPECT_EQ(shown,
            QStringLiteral("ジャンプ分岐は5個までしかできません。\n5個までにしてください。"));
  EXPECT_TRUE(dialog.isVisible());
  // The refused OK writes nothing, so frame 5's first jump is still -1.
  EXPECT_EQ(score().LabelGet(5).jump[0], -1);

  // Deselecting A at frame 10 leaves five targets, 20 through 60, which fill jump[0] to jump[4].
  jumps->item(0)->setSelected(false);
  buttonWithText(&dialog, QStringLiteral("OK"))->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(score().LabelGet(5).jump[0], 20);
  EXPECT_EQ(score().LabelGet(5).jump[4], 60);
}

TEST_F(TimelineDialogs, FrameFunctionCancelAndDeleteThroughTheEntryPoint) {
  setLabel(4, "keep");
  widget_test::onNextModal<FrameFunctionDialog>([](FrameFunctionDialog* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("lost"));
    buttonWithText(dialog, QStringLiteral("ｷｬﾝｾﾙ"))->click();
  });
  // Cancel returns false and leaves the name "keep" as it was, even though "lost" was typed.
  EXPECT_FALSE(runFrameFunctionDialog(nullptr, doc, 4));
  EXPECT_STREQ(score().LabelGet(4).name, "keep");

  widget_test::onNextModal<FrameFunctionDialog>(
      [](FrameFunctionDialog* dialog) { buttonWithText(dialog, QStringLiteral("削除"))->click(); });
  // Delete counts as a change: the entry point returns true and the only label is gone.
  EXPECT_TRUE(runFrameFunctionDialog(nullptr, doc, 4));
  EXPECT_EQ(score().LabelGetNum(), 0);
}

TEST_F(TimelineDialogs, EffectDialogListsTheEntriesAndRunsTheSample) {
  // 12 preselects the entry shown as "クロック".
  EffectDialog dialog(12, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("エフェクト設定"));
  auto* effects = dialog.findChild<QComboBox*>(QStringLiteral("effects"));
  ASSERT_NE(effects, nullptr);
  ASSERT_EQ(effects->count(), 26);
  EXPECT_EQ(effects->itemText(0), QStringLiteral("無し"));
  EXPECT_EQ(effects->itemText(6), QStringLiteral("ブラインド（現れる）"));
  EXPECT_EQ(effects->itemText(25), QStringLiteral("RGBクロスブレンド"));
  EXPECT_EQ(effects->currentText(), QStringLiteral("クロック"));

  // The sample shows the first built-in picture before its first tick, then moves.
  const Bitmap* picture = dialog.sample().picture();
  ASSERT_NE(picture, nullptr);
  const std::vector<BYTE> first(picture->bits(), picture->bits() + picture->imageSize());
  // The first picture is not all zero bytes, so the later comparison can see it change.
  EXPECT_NE(std::count(first.begin(), first.end(), BYTE(0)), std::ptrdiff_t(first.size()));
  // Waits up to two seconds for at least three ticks of the sample's timer.
  QTRY_VERIFY_WITH_TIMEOUT(dialog.sample().tick() >= 3, 2000);
  EXPECT_FALSE(std::equal(first.begin(), first.end(), picture->bits()));

  effects->setCurrentIndex(20);
  EXPECT_EQ(dialog.sample().entry(), 20);
  // Choosing another entry restarts the sample at tick 0.
  EXPECT_EQ(dialog.sample().tick(), 0);
}

TEST_F(TimelineDialogs, EffectEntryPointGivesTheChoiceOnOkAndNothingOnCancel) {
  const struct {
    int preselected;
    int chosen;
    const char* button;
    int result;
  } cases[] = {{3, 17, "OK", 17}, {3, 17, "ｷｬﾝｾﾙ", -1}, {40, -1, "OK", 0}, {25, -1, "OK", 25}};
  for (const auto& c : cases) {
    widget_test::onNextModal<EffectDialog>([&](EffectDialog* dialog) {
      if (c.chosen >= 0) {
        dialog->findChild<QComboBox*>(QStringLiteral("effects"))->setCurrentIndex(c.chosen);
      }
      buttonWithText(dialog, QString::fromUtf8(c.button))->click();
    });
    // Streams the preselected entry so a failing case can be told apart.
    EXPECT_EQ(runEffectDialog(nullptr, c.preselected), c.result) << c.preselected;
  }
}

}  // namespace
