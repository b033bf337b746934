// The project settings dialog opened by its command: what it shows, that OK
// stores through its rules and resizes the stage, and the colour chooser.

#include <gtest/gtest.h>

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "dialog_fixture.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/widgets/project_settings_dialog.h"
#include "widget_fixture.h"

namespace {

using widget_test::buttonWithText;

// Finds a child by type and object name, so these tests depend on the object names the dialog
// gives its widgets.
template <class T>
T* child(QDialog* dialog, const char* name) {
  return dialog->findChild<T*>(QLatin1String(name));
}

class ProjectSettingsCommand : public widget_test::AppTest {
protected:
  // Opens the dialog through its command and runs check on it while it is open.
  void runCommand(const std::function<void(ProjectSettingsDialog*)>& check) {
    // The poller is armed before the trigger because the command blocks in the dialog's exec();
    // check then runs inside that modal loop.
    widget_test::onNextModal<ProjectSettingsDialog>(check);
    app->mainFrame()->action(command::kProjectSettings)->trigger();
  }
  // Returns the document's live settings, so values written before runCommand are what the dialog
  // opens with.
  ProjectSettings& settings() { return *app->document().settings(); }
};

TEST_F(ProjectSettingsCommand, OpensOnTheFixedSizeWithItsTexts) {
  // seen shows the callback ran; without it a dialog that never opened would pass every check
  // silently.
  bool seen = false;
  runCommand([&](ProjectSettingsDialog* dialog) {
    seen = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("プロジェクト設定"));
    QStringList groups;
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) groups << group->title();
    EXPECT_EQ(groups,
              (QStringList{QStringLiteral("表示画面サイズ"), QStringLiteral("背景の設定"),
                           QStringLiteral("プロジェクトの長さ"), QStringLiteral("再生の速度")}));
    auto* fixed = child<QRadioButton>(dialog, "fixedSize");
    EXPECT_EQ(fixed->text(), QStringLiteral("定型サイズ"));
    EXPECT_TRUE(fixed->isChecked());
    auto* sizes = child<QComboBox>(dialog, "fixedSizes");
    EXPECT_EQ(sizes->count(), 9);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("640 * 480"));
    EXPECT_TRUE(sizes->isEnabled());
    EXPECT_FALSE(child<QWidget>(dialog, "freeWidth")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dialog, "centred")->isChecked());
    EXPECT_EQ(child<QRadioButton>(dialog, "fitted")->text(),
              QStringLiteral("画面サイズに合わせて表示"));
    EXPECT_EQ(child<QLineEdit>(dialog, "length")->text(), QStringLiteral("1000"));
    EXPECT_EQ(child<QSlider>(dialog, "speed")->value(), 1);
    ASSERT_NE(buttonWithText(dialog, QStringLiteral("ｷｬﾝｾﾙ")), nullptr);
    // Choosing the free size moves the input to the edits.
    child<QRadioButton>(dialog, "freeSize")->click();
    EXPECT_FALSE(sizes->isEnabled());
    EXPECT_TRUE(child<QWidget>(dialog, "freeWidth")->isEnabled());
    // Cancel must leave the document unmodified, which the check after runCommand confirms.
    buttonWithText(dialog, QStringLiteral("ｷｬﾝｾﾙ"))->click();
  });
  EXPECT_TRUE(seen);
  EXPECT_FALSE(app->document().IsModified());
}

TEST_F(ProjectSettingsCommand, OkStoresInRangeValuesAndResizesTheStage) {
  // 700 × 500 matches none of the fixed sizes, so the dialog opens on the free size with no combo
  // entry selected (index -1).
  settings().width = 700;
  settings().height = 500;
  runCommand([this](ProjectSettingsDialog* dialog) {
    EXPECT_TRUE(child<QRadioButton>(dialog, "freeSize")->isChecked());
    EXPECT_EQ(child<QComboBox>(dialog, "fixedSizes")->currentIndex(), -1);
    auto* width = child<RangeSpinBox>(dialog, "freeWidth");
    auto* height = child<RangeSpinBox>(dialog, "freeHeight");
    EXPECT_EQ(width->text(), QStringLiteral("700"));
    // 1601 is above the width range; the stored width still being 700 after OK shows such a typed
    // value is not taken.
    width->setTypedText(QStringLiteral("1601"));
    height->setTypedText(QStringLiteral("600"));
    // The arrows stop at the ends of the range.
    height->stepBy(1000);
    EXPECT_EQ(height->value(), 1200);
    // The height is typed back to 600 so OK stores the typed value rather than the one the arrows
    // reached.
    height->setTypedText(QStringLiteral("600"));
    child<QLineEdit>(dialog, "length")->setText(QStringLiteral("20000"));
    child<QRadioButton>(dialog, "tiled")->click();
    child<QSlider>(dialog, "speed")->setValue(7);
    // A length out of its range is refused with a message; the dialog stays.
    QString refusal;
    // The refusal comes up as its own modal box while this callback is running, so a second poller
    // is armed before OK is clicked.
    widget_test::onNextModal<QMessageBox>([&refusal](QMessageBox* box) {
      refusal = box->text();
      box->accept();
    });
    buttonWithText(dialog, QStringLiteral("OK"))->click();
    EXPECT_EQ(refusal, QStringLiteral("フレーム数には 1000 から 10000 までの値を入力してください。"));
    EXPECT_TRUE(dialog->isVisible());
    // A refused OK leaves the stored length at its earlier 1000.
    EXPECT_EQ(settings().length, 1000);
    child<QLineEdit>(dialog, "length")->setText(QStringLiteral("5000"));
    buttonWithText(dialog, QStringLiteral("OK"))->click();
  });
  EXPECT_EQ(settings().width, 700);
  EXPECT_EQ(settings().height, 600);
  EXPECT_EQ(settings().length, 5000);
  EXPECT_EQ(settings().backMode, 2);
  EXPECT_EQ(settings().speed, 7);
  // The stage follows the stored height: a stored 600 gives StageSize.cy 600.
  EXPECT_EQ(app->document().StageSize.cy, 600);
  EXPECT_TRUE(app->document().IsModified());
}

TEST_F(ProjectSettingsCommand, TheColourChooserStartsAtBlack) {
  // The settings hold white, yet the chooser is expected to open on black, which is checked after
  // the dialog closes.
  settings().backColor = 0x00FFFFFF;
  QColor startedAt;
  runCommand([&](ProjectSettingsDialog* dialog) {
    EXPECT_EQ(dialog->workingColor(), 0x00FFFFFFu);
    widget_test::onNextModal<QColorDialog>([&](QColorDialog* chooser) {
      startedAt = chooser->currentColor();
      chooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
      chooser->accept();
    });
    child<QPushButton>(dialog, "backColor")->click();
    // The working colour keeps red in the low byte: QColor 0x12, 0x34, 0x56 becomes 0x00563412.
    EXPECT_EQ(dialog->workingColor(), 0x00563412u);
    buttonWithText(dialog, QStringLiteral("OK"))->click();
  });
  EXPECT_EQ(startedAt, QColor(Qt::black));
  EXPECT_EQ(settings().backColor, 0x00563412);
}

}  // namespace
