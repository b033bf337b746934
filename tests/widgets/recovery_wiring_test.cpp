// Recovery in the running program: a SIGTERM keeps the unsaved changes and
// the settings and ends the program; the copy a run left is offered at start
// and restored at its own path.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>
#include <csignal>
#include <filesystem>

#include "dialog_fixture.h"
#include "engine/codec/container.h"
#include "studio/recovery/recovery_copy.h"
#include "studio/recovery/recovery_folder.h"
#include "studio/recovery/widgets/recovery_dialog.h"
#include "studio/shell/profile.h"
#include "studio/studio_fixture.h"
#include "widget_fixture.h"

namespace {

namespace fs = std::filesystem;

class RecoveryWiring : public widget_test::AppTest {
protected:
  // Recovery copies are written under state/tavrin/recovery inside the fixture's directory.
  std::string folder() const { return dir + "/state/tavrin/recovery"; }
  // Only .tavrec files count, so any other file in the folder is ignored.
  std::vector<std::string> copies() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder())) {
      if (entry.path().extension() == ".tavrec") found.push_back(entry.path().string());
    }
    return found;
  }
};

TEST_F(RecoveryWiring, ASigtermKeepsTheChangesAndTheSettingsAndEndsTheProgram) {
  bool ended = false;
  // The hook stands in for ending the process, so the test can see the SIGTERM path reach it.
  app->setEndProgram([&ended] { ended = true; });
  app->document().settings()->width = 800;
  app->document().SetModifiedFlag();
  std::raise(SIGTERM);
  // The program reacts to the signal only once events are processed, so events are pumped for up
  // to 500 rounds of at most 10 ms until the hook runs.
  for (int i = 0; i < 500 && !ended; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(ended);

  const auto found = copies();
  ASSERT_EQ(found.size(), 1u);
  studio::RecoveryCopyHeader header;
  std::vector<BYTE> project;
  std::string why;
  ASSERT_TRUE(studio::RecoveryFolder::readCopy(found[0], &header, &project, &why)) << why;
  // An untitled document leaves an empty project path in the copy's header.
  EXPECT_EQ(header.projectPath, "");
  CTavEngine engine;
  ProjectSettings settings;
  CMemFile file(std::move(project));
  codec::ReadOptions options;
  options.settings = &settings;
  // The payload is a whole project container; reading it with settings attached brings back the
  // width set before the signal.
  ASSERT_EQ(codec::readContainer(engine, file, options), codec::ReadOutcome::Loaded);
  EXPECT_EQ(settings.width, 800);
  // The window's place went into the settings file too.
  studio::Profile written(dir + "/tavrin.ini");
  // -1 is the fallback, so any other value shows the window position was written during shutdown.
  EXPECT_NE(written.getInt("MainWndPos", "w", -1), -1);
}

TEST_F(RecoveryWiring, TheCopyARunLeftIsOfferedAtStartAndRestoredAtItsPath) {
  // A copy as a killed program leaves it: a wider stage, for a project file.
  CTavrinexDoc& doc = app->document();
  // The copy is written with width 960 and the live document set back to 640, so a restored 960
  // can only come from the copy.
  doc.settings()->width = 960;
  CMemFile project;
  ASSERT_TRUE(codec::writeProject(*doc.engine(), *doc.settings(), project));
  doc.settings()->width = 640;
  const std::string path = dir + "/作品.nap";
  studio_test::writeFile(folder() + "/left.tavrec",
                         studio::recoveryCopyBytes({path, 1765000000}, project.bytes()));

  QString listed;
  widget_test::onNextModal<RecoveryDialog>([&listed](RecoveryDialog* dialog) {
    auto* list = dialog->findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    listed = list->topLevelItem(0)->text(0) + "|" + list->topLevelItem(0)->text(1);
    for (const char* text : {"復元", "破棄", "後で"}) {
      EXPECT_NE(widget_test::buttonWithText(dialog, QString::fromUtf8(text)), nullptr) << text;
    }
    widget_test::buttonWithText(dialog, QStringLiteral("復元"))->click();
  });
  // The first frame is hidden and a second app starts on the same settings file, so it finds the
  // copy in the same recovery folder.
  app->mainFrame()->hide();
  app.reset(new CTavrinexApp(dir + "/tavrin.ini"));
  ASSERT_TRUE(app->InitInstance({}, false));
  // Restoring happens from the event loop after InitInstance returns, so events are pumped until
  // the document has a path.
  for (int i = 0; i < 500 && app->document().pathName().empty(); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // The list shows the file name in its first column and the folder in its second.
  EXPECT_EQ(listed, QString::fromStdString("作品.nap|" + dir));
  EXPECT_EQ(app->document().pathName(), path);
  EXPECT_TRUE(app->document().IsModified());
  EXPECT_EQ(app->document().settings()->width, 960);
  EXPECT_TRUE(app->mainFrame()->windowTitle().contains(QStringLiteral("作品.nap")));
  // A restored copy is removed from the recovery folder.
  EXPECT_FALSE(fs::exists(folder() + "/left.tavrec"));
}

}  // namespace
