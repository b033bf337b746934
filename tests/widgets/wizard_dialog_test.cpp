// The wizard's dialogs: the script list runs the chosen script, the step
// dialog's buttons, edit box and member picture.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>

#include "dialog_fixture.h"
#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"
#include "studio/wizard/widgets/script_list_dialog.h"
#include "studio/wizard/widgets/step_dialog.h"
#include "widget_fixture.h"

namespace {

// The button of that text in any dialog of the step or list.
QPushButton* buttonNamed(QWidget* dialog, const QString& text) {
  // qobject_cast gives nullptr when the widget is not a dialog.
  return widget_test::buttonWithText(qobject_cast<QDialog*>(dialog), text);
}

// Returns the first label whose text contains "(", the one that shows a value such as "トラック(1)";
// empty when there is none.
QString shownLabel(QWidget* dialog) {
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->text().contains(QStringLiteral("("))) return label->text();
  }
  return {};
}

// The document is built on a memory clipboard and fake prompts; statement is reused by each stepOf
// call.
class WizardDialogs : public ::testing::Test {
protected:
  void SetUp() override { widget_test::application(); }
  // Runs action on the next modal dialog once it is shown.
  void onNextDialog(std::function<void(QDialog*)> action) {
    widget_test::onNextModal<QDialog>(std::move(action));
  }
  // Sets the statement's items and builds a step of kind over them; by default the only item is
  // the caption.
  wizard::StepModel stepOf(wizard::StepKind kind, std::vector<std::string> items = {"caption"}) {
    statement.items = std::move(items);
    return wizard::StepModel(doc, kind, statement);
  }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  wizard::Statement statement;
};

TEST_F(WizardDialogs, AnEmptyListClosesOnOkWithoutRunning) {
  ScriptListDialog dialog(nullptr, doc, {});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("タイムライン自動作成ウィザード"));
  EXPECT_EQ(dialog.findChild<QListWidget*>()->count(), 0);
  // The hook is set before exec, since exec does not return until the dialog is closed.
  onNextDialog([](QDialog* shown) { buttonNamed(shown, QStringLiteral("OK"))->click(); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_FALSE(dialog.outcome().ran);
}

TEST_F(WizardDialogs, OkRunsTheChosenScriptThroughItsSteps) {
  const std::string dir = studio_test::scratchDir("wizard-dialog-run");
  auto bmp = studio_test::solidBmp(10, 10, 0xFF0000);
  doc.engine()->cast->SetMember(0, bmp.data(), bmp.size(), 0);
  // "トラック選択" and a description whose CP932 ends in "[" (ー).
  const std::string text =
      "<TRACK>(t)[\x83\x67\x83\x89\x83\x62\x83\x4e\x91\x49\x91\xf0][\x83\x8b\x81\x5b\x83\x8b]"
      " <TIMELINE>[t][0][0][5][5]";
  // The script has a track step whose value t feeds the TIMELINE command.
  studio_test::writeFile(dir + "/one.pst", std::vector<std::uint8_t>(text.begin(), text.end()));
  // zero.pst is never written; only the second entry is chosen and run.
  ScriptListDialog dialog(nullptr, doc, {{"zero", dir + "/zero.pst"}, {"one", dir + "/one.pst"}});
  auto* list = dialog.findChild<QListWidget*>();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("one"));
  list->setCurrentRow(1);

  QString caption, description, label;
  // Two nested hooks: OK on the list runs the script, whose step dialog then opens as the next
  // modal.
  onNextDialog([&](QDialog* shown) {
    onNextDialog([&](QDialog* step) {
      caption = step->windowTitle();
      buttonNamed(step, QStringLiteral(">"))->click();
      buttonNamed(step, QStringLiteral(">"))->click();
      // Two steps right and one left leave the value one higher than at the start; it is shown
      // from 1, as "トラック(2)".
      buttonNamed(step, QStringLiteral("<"))->click();
      label = shownLabel(step);
      for (QLabel* l : step->findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("ルール")) description = l->text();
      }
      buttonNamed(step, QStringLiteral("OK"))->click();
    });
    buttonNamed(shown, QStringLiteral("OK"))->click();
  });
  dialog.exec();
  EXPECT_EQ(caption, QStringLiteral("トラック選択"));
  EXPECT_EQ(description, QStringLiteral("ルール"));
  EXPECT_EQ(label, QStringLiteral("トラック(2)"));
  EXPECT_TRUE(dialog.outcome().changedScore);
  // The timeline command placed cast index 0, stored as member 1, on score track 2.
  EXPECT_EQ(doc.engine()->score->Get(2, 0).member, 1);
  std::filesystem::remove_all(dir);
}

TEST_F(WizardDialogs, TrackAndMemberButtonsStopAtTheirEnds) {
  doc.SelectedTrack = 0;
  wizard::StepModel track = stepOf(wizard::StepKind::Track);
  StepDialog trackDialog(nullptr, doc, track);
  // A track step has no edit box, only the buttons.
  EXPECT_EQ(trackDialog.findChild<QLineEdit*>(), nullptr);
  // At track 0 "<" stays at 0, shown as "トラック(1)".
  buttonNamed(&trackDialog, QStringLiteral("<"))->click();
  EXPECT_EQ(track.value(), 0);
  EXPECT_EQ(shownLabel(&trackDialog), QStringLiteral("トラック(1)"));

  // A 24-bit member: its 32-bit picture has zero top bytes, as a photo's has.
  auto bmp = studio_test::solidBmp(40, 20, 0x0000FF);
  doc.engine()->cast->SetMember(99, bmp.data(), bmp.size(), 0);
  // Stops early if the loaded member is not the 24-bit case the picture checks rely on.
  ASSERT_EQ(doc.engine()->cast->GetMember(99)->bitsPerPixel(), 24);
  doc.SelectedMember = 99;
  wizard::StepModel member = stepOf(wizard::StepKind::Member);
  StepDialog memberDialog(nullptr, doc, member);
  buttonNamed(&memberDialog, QStringLiteral(">"))->click();
  // 99 is the top end: ">" stays there, and the label shows it counted from 1, as 100.
  EXPECT_EQ(member.value(), 99);
  EXPECT_EQ(shownLabel(&memberDialog), QStringLiteral("メンバー(100)"));
  // The picture: 250 wide, 125 high, centred in the 250 by 200 box.
  QLabel* picture = nullptr;
  for (QLabel* l : memberDialog.findChildren<QLabel*>()) {
    if (l->accessibleName() == QStringLiteral("メンバーの絵")) picture = l;
  }
  ASSERT_NE(picture, nullptr);
  const QImage shown = picture->pixmap().toImage();
  ASSERT_EQ(shown.size(), QSize(250, 200));
  EXPECT_EQ(QColor(shown.pixel(125, 100)), QColor(0, 0, 255));
  EXPECT_EQ(qAlpha(shown.pixel(125, 100)), 255);  // shown, not see-through
  EXPECT_EQ(QColor(shown.pixel(0, 38)), QColor(0, 0, 255));
  const QColor background = memberDialog.palette().color(QPalette::Window);
  // The 125-high picture leaves (200 - 125) / 2 = 37.5 rows above it, so row 36 is background and
  // row 38 is picture.
  EXPECT_EQ(QColor(shown.pixel(125, 36)), background);
  // Member 99 is empty: nothing drawn.
  buttonNamed(&memberDialog, QStringLiteral("<"))->click();
  // After "<" the value is 98, a slot with no picture, so the centre shows only the background.
  EXPECT_EQ(QColor(picture->pixmap().toImage().pixel(125, 100)), background);
}

TEST_F(WizardDialogs, TypedFramesBeyondTheLengthUseTheLastFrame) {
  doc.settings()->length = 1000;
  doc.CurrentFrame = 12;
  wizard::StepModel frame = stepOf(wizard::StepKind::Frame, {"frame", "text"});
  StepDialog dialog(nullptr, doc, frame);
  dialog.show();
  auto* edit = dialog.findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("12"));
  // The edit starts with the current frame, fully selected so that typing replaces it.
  EXPECT_EQ(edit->selectedText(), QStringLiteral("12"));
  QTest::keyClicks(edit, "123456");
  EXPECT_EQ(edit->text(), QStringLiteral("123456"));
  // 123456 is past the 1000-frame length, so the value becomes the last frame, 999.
  EXPECT_EQ(frame.value(), 999);
  buttonNamed(&dialog, QStringLiteral(">"))->click();
  // ">" at the last frame stays at 999 and rewrites the edit with that value.
  EXPECT_EQ(edit->text(), QStringLiteral("999"));
  buttonNamed(&dialog, QStringLiteral("OK"))->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(frame.value(), 999);
  // Escape and "ｷｬﾝｾﾙ" cancel the run.
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  dialog.show();
  buttonNamed(&dialog, QStringLiteral("ｷｬﾝｾﾙ"))->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  wizard::StepModel number = stepOf(wizard::StepKind::Number, {"n", "d", "-40"});
  StepDialog numberDialog(nullptr, doc, number);
  // The third item, "-40", is the number's starting value.
  EXPECT_EQ(numberDialog.findChild<QLineEdit*>()->text(), QStringLiteral("-40"));
  buttonNamed(&numberDialog, QStringLiteral("<"))->click();
  // The buttons step numbers by one, and below zero too: -40 becomes -41.
  EXPECT_EQ(numberDialog.findChild<QLineEdit*>()->text(), QStringLiteral("-41"));
}

}  // namespace
