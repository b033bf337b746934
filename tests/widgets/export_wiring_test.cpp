#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/render/render_fixture.h"
#include "saver/embed/runtime_image.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/widgets/config_picture_dialog.h"
#include "studio/shell/widgets/mainframe.h"
#include "widget_fixture.h"

namespace {

std::vector<BYTE> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Answers the modal dialogs of one command as they open, in order.
void answerDialogs(std::vector<std::function<bool(QWidget*)>> answers) {
  auto* poll = new QTimer;
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, answers, next = std::size_t(0)]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && next < answers.size() && answers[next](modal)) ++next;
    if (next == answers.size()) poll->deleteLater();
  });
  poll->start();
}

bool closeConfigPictureAtOnce(QWidget* modal) {
  auto* dialog = qobject_cast<ConfigPictureDialog*>(modal);
  if (dialog) dialog->okButton()->click();
  return dialog != nullptr;
}

std::function<bool(QWidget*)> saveAs(const std::string& path) {
  return [path](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) return false;
    dialog->selectFile(QString::fromStdString(path));
    QMetaObject::invokeMethod(dialog, "accept");
    return true;
  };
}

class StudioExportWiring : public widget_test::AppTest {};

TEST_F(StudioExportWiring, MenuExportWritesTheRuntimeThenTheBlockAndMatchesTheTool) {
  // A project with one moving member, saved under a Japanese name.
  const std::string project = dir + "/作品.nap";
  {
    CTavEngine engine;
    render_test::putMember(*engine.cast, 0, render_test::makePicture(30, 20, 0x00FF8800));
    render_test::storeCell(*engine.score, 1, render_test::cellOf(1, 0, 100, 100, 30, 20, 1));
    render_test::storeCell(*engine.score, 1, render_test::cellOf(1, 30, 400, 200, 30, 20));
    SafeSaveFile out(project);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(codec::writeProject(engine, *engine.settings, out.file()));
    ASSERT_TRUE(out.commit());
  }
  ASSERT_TRUE(app->files().openDocument(project));

  const std::string fromMenu = dir + "/menu.scr";
  answerDialogs({closeConfigPictureAtOnce, saveAs(fromMenu)});
  app->mainFrame()->action(command::kExportScreenSaver)->trigger();

  const std::vector<BYTE> bytes = readAll(fromMenu);
  const std::vector<unsigned char>& runtime = runtimeImage();
  ASSERT_GT(bytes.size(), runtime.size() + 12);
  EXPECT_TRUE(std::equal(runtime.begin(), runtime.end(), bytes.begin()));
  EXPECT_EQ(std::memcmp(bytes.data() + runtime.size(), "VODA_S21", 8), 0);
  std::uint32_t length;
  std::memcpy(&length, bytes.data() + runtime.size() + 8, 4);
  EXPECT_EQ(length, bytes.size() - runtime.size());
  struct stat info {};
  ASSERT_EQ(::stat(fromMenu.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);

  // Closed at once, the dialog leaves the default picture in "CONG".
  CMemFile block(std::vector<BYTE>(bytes.begin() + long(runtime.size()), bytes.end()));
  memberdata shown;
  ASSERT_TRUE(codec::readConfigPicture(shown, block));
  ASSERT_NE(shown.GetMember(0), nullptr);
  EXPECT_EQ(shown.GetMemberSize(0), CSize(400, 110));

  // The command line writes the same bytes.
  const std::string fromTool = dir + "/tool.scr";
  const std::string command = std::string(TAVRIN_BIN_DIR) + "/tavrin-tool export '" + project +
                              "' --out '" + fromTool + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readAll(fromTool), bytes);

  // The exported program runs on its own data until it is told to stop.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    ::execl(fromTool.c_str(), fromTool.c_str(), "/s", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the screen saver ended by itself";
  ::kill(child, SIGTERM);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

class ChosenFile : public studio::UserPrompts {
public:
  explicit ChosenFile(std::string path) : m_path(std::move(path)) {}
  void message(const std::string&, studio::MessageIcon) override {}
  std::string chooseFileToOpen(const std::string& filter) override {
    asked = filter;
    return m_path;
  }
  std::string chooseFileToSave(const std::string&, const std::string&,
                               const std::string&) override {
    return {};
  }
  studio::SaveAnswer askToSave(const std::string&) override { return studio::SaveAnswer::Cancel; }
  std::string asked;

private:
  std::string m_path;
};

TEST_F(StudioExportWiring, ChoosingAPngShowsItScaledOverTheWholeArea) {
  const std::string png = dir + "/緑.png";
  QImage green(8, 4, QImage::Format_RGB32);
  green.fill(QColor(0, 200, 0));
  ASSERT_TRUE(green.save(QString::fromStdString(png)));
  ChosenFile prompts(png);
  const auto engine = studio::makeConfigEngine();
  ConfigPictureDialog dialog(*engine, prompts, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("スクリーンセーバーのコンフィグ画面設定"));
  EXPECT_EQ(dialog.chooseButton()->text(), QStringLiteral("選択"));
  ASSERT_NE(engine->cast->GetMember(0), nullptr);
  EXPECT_EQ(engine->cast->GetMemberSize(0), CSize(400, 110));

  dialog.chooseButton()->click();
  EXPECT_EQ(prompts.asked, "画像イメージ (*.bmp;*.jpg;*.png)|*.bmp; *.jpg; *.png||");
  EXPECT_EQ(engine->cast->GetMemberSize(0), CSize(8, 4));
  const QImage shown = dialog.grab().toImage();
  for (QPoint at : {QPoint(2, 2), QPoint(200, 55), QPoint(397, 107)}) {
    EXPECT_EQ(QColor(shown.pixel(at)), QColor(0, 200, 0)) << at.x() << "," << at.y();
  }
}

}  // namespace
