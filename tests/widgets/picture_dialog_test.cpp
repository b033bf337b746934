// The picture import dialog's "元のサイズで読み込む" check box: what the
// user ticks comes back with the file and is remembered in the settings.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QTimer>
#include <fstream>

#include "studio/shell/import_settings.h"
#include "studio/shell/profile.h"
#include "studio/shell/widgets/qt_prompts.h"
#include "widget_fixture.h"

namespace {

// Answers the dialog once it is up: the box's state, then ticks it as asked
// and chooses the file.
void answerDialog(const QString& file, bool tick, bool* shownChecked) {
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QCheckBox* box = nullptr;
    for (QCheckBox* found : dialog->findChildren<QCheckBox*>()) {
      if (found->text() == QString::fromUtf8("元のサイズで読み込む")) box = found;
    }
    ASSERT_NE(box, nullptr);
    *shownChecked = box->isChecked();
    box->setChecked(tick);
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it
  });
}

TEST(PictureDialog, KeepSizeBoxIsReturnedAndRemembered) {
  widget_test::application();
  const std::string dir = widget_test::scratchDir("picture-dialog");
  const QString file = QString::fromStdString(dir + "/photo.png");
  { std::ofstream(dir + "/photo.png") << "x"; }
  studio::Profile profile;
  QtPrompts prompts;
  prompts.setProfile(&profile);

  bool shown = true;
  bool keepSize = false;
  answerDialog(file, true, &shown);
  EXPECT_EQ(prompts.choosePictureToOpen("画像イメージ (*.png)|*.png||", &keepSize),
            file.toStdString());
  EXPECT_FALSE(shown);  // unticked the first time
  EXPECT_TRUE(keepSize);
  EXPECT_TRUE(studio::loadKeepPictureSize(profile));

  answerDialog(file, false, &shown);
  prompts.choosePictureToOpen("画像イメージ (*.png)|*.png||", &keepSize);
  EXPECT_TRUE(shown);  // as it was left
  EXPECT_FALSE(keepSize);
  EXPECT_FALSE(studio::loadKeepPictureSize(profile));
}

}  // namespace
