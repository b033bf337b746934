// "動画として書き出す...": the file menu's item opens the dialog, OK stores
// the fields in the model, and the progress window follows the job and
// cancels it.

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "dialog_fixture.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/widgets/video_export_dialog.h"
#include "video/video_fixture.h"
#include "widget_fixture.h"

namespace {

using widget_test::buttonWithText;

// Finds the child of type T with that object name; nullptr if there is none.
template <class T>
T* child(QDialog* dialog, const char* name) {
  return dialog->findChild<T*>(QLatin1String(name));
}

// AppTest alone, for the test that needs the main frame's menus.
class VideoExportWiring : public widget_test::AppTest {};

TEST_F(VideoExportWiring, TheFileMenuOpensTheDialog) {
  // The first menu-bar entry is taken to be the File menu.
  QMenu* file = app->mainFrame()->menuBar()->actions().first()->menu();
  QStringList texts;
  for (QAction* action : file->actions()) texts << action->text();
  const int saver = int(texts.indexOf(QStringLiteral("スクリーンセーバーの作成...")));
  ASSERT_GE(saver, 0);
  // The export item must follow the screensaver item directly.
  EXPECT_EQ(texts.value(saver + 1), QStringLiteral("動画として書き出す..."));

  // A project is built first so the dialog has a stage to take its width from.
  video_test::buildProject(*app->document().engine());
  bool seen = false;
  widget_test::onNextModal<VideoExportDialog>([&](VideoExportDialog* dialog) {
    seen = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("動画として書き出す"));
    QStringList groups;
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) groups << group->title();
    EXPECT_EQ(groups, (QStringList{QStringLiteral("形式"), QStringLiteral("長さ"),
                                   QStringLiteral("画像と乱数")}));
    // The dialog opens on MP4 and one pass, with the seconds edit off and the width set to the
    // stage width.
    EXPECT_TRUE(child<QRadioButton>(dialog, "mp4")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dialog, "onePass")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(dialog, "secondsText")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(dialog, "width")->text(), QString::number(video_test::kStageWidth));
    buttonWithText(dialog, QStringLiteral("ｷｬﾝｾﾙ"))->click();
  });
  // Triggering the action runs the dialog modally; seen shows that the hook ran.
  app->mainFrame()->action(command::kExportVideo)->trigger();
  EXPECT_TRUE(seen);
}

TEST(VideoExportDialogWiring, OkStoresTheFieldsAndTheLengthChoiceEnablesItsEdits) {
  widget_test::application();
  CTavEngine engine;
  video_test::buildProject(engine);
  studio::VideoExportModel model(engine);
  VideoExportDialog dialog(model, nullptr);
  // The GIF quality box stays off until GIF is chosen, and starts at the default value.
  EXPECT_FALSE(child<QSpinBox>(&dialog, "gifQuality")->isEnabled());
  EXPECT_EQ(child<QSpinBox>(&dialog, "gifQuality")->value(), video::kDefaultGifQuality);
  child<QRadioButton>(&dialog, "gif")->click();
  EXPECT_TRUE(child<QSpinBox>(&dialog, "gifQuality")->isEnabled());
  child<QSpinBox>(&dialog, "gifQuality")->setValue(70);
  // Choosing frames turns on the frame edits and turns off the seconds edit.
  child<QRadioButton>(&dialog, "frames")->click();
  EXPECT_TRUE(child<QLineEdit>(&dialog, "firstFrame")->isEnabled());
  EXPECT_FALSE(child<QLineEdit>(&dialog, "secondsText")->isEnabled());
  child<QLineEdit>(&dialog, "firstFrame")->setText(QStringLiteral("3"));
  child<QLineEdit>(&dialog, "lastFrame")->setText(QStringLiteral("8"));
  // The spaces around the seed are trimmed when it is stored, so the model gets "42".
  child<QLineEdit>(&dialog, "seed")->setText(QStringLiteral(" 42 "));
  child<QLineEdit>(&dialog, "width")->setText(QStringLiteral("48"));
  buttonWithText(&dialog, QStringLiteral("OK"))->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(model.format, video::VideoFormat::Gif);
  EXPECT_EQ(model.gifQuality, 70);
  EXPECT_EQ(model.length, studio::VideoLength::Frames);
  // Frame, seed and width fields are kept in the model as text.
  EXPECT_EQ(model.firstText, "3");
  EXPECT_EQ(model.lastText, "8");
  EXPECT_EQ(model.seedText, "42");
  EXPECT_EQ(model.widthText, "48");
}

TEST(VideoExportDialogWiring, TheProgressWindowClosesWhenDoneAndCancelStopsTheJob) {
  widget_test::application();
  CTavEngine engine;
  video_test::buildProject(engine);
  video_test::TemporaryFolder folder;
  for (const bool cancel : {false, true}) {
    video::PlanRequest plan;
    // The cancelled run asks for 60 seconds so it is still working when Cancel is clicked at 100
    // ms; the other asks for 1.
    plan.seconds = cancel ? 60 : 1;
    video::ExportRequest request;
    request.path = folder.file(cancel ? "c.webm" : "d.gif");
    std::string message;
    auto job = studio::VideoExportJob::start(engine, plan, request, message);
    // When start fails, message holds the reason, which is printed with the assertion.
    ASSERT_TRUE(job) << message;
    VideoExportProgress progress(*job, nullptr);
    if (cancel)
      QTimer::singleShot(100, &progress,
                         [&] { buttonWithText(&progress, QStringLiteral("ｷｬﾝｾﾙ"))->click(); });
    progress.exec();
    // Waits for the worker to finish before its result is read.
    job->wait();
    EXPECT_EQ(job->result().outcome,
              cancel ? video::ExportOutcome::Cancelled : video::ExportOutcome::Written);
    // A cancelled export leaves no file at the path; a finished one does.
    EXPECT_EQ(std::filesystem::exists(request.path), !cancel);
  }
}

}  // namespace
