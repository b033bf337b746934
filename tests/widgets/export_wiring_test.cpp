/*
 * Tests the screen-saver export end to end. The menu's command runs with scripted file choosers
 * (ChosenFile) while answerDialogs clicks through the modal dialogs that block inside the command.
 * The written file is checked as the runtime image followed by a tagged, length-carrying data
 * block, and it must match byte for byte what the command-line tool writes. The exported program
 * and the bare runtime are then spawned under SDL's dummy drivers and stopped with SIGTERM.
 * Further tests check that the chosen file kind selects the runtime and is offered again next
 * time, and that the config-picture dialog shows a chosen PNG stretched over its whole area.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/render/render_fixture.h"
#include "saver/embed/runtime_image.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/export_command.h"
#include "studio/shell/widgets/config_picture_dialog.h"
#include "studio/shell/widgets/export_screen_saver.h"
#include "studio/shell/widgets/mainframe.h"
#include "widget_fixture.h"

namespace {

std::vector<BYTE> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector, because the stream iterator starts at its
  // end.
  return {std::istreambuf_iterator<char>(in), {}};
}

// Answers the modal dialogs of one command as they open, in order.
void answerDialogs(std::vector<std::function<bool(QWidget*)>> answers) {
  auto* poll = new QTimer;
  poll->setInterval(20);
  // `next` counts the dialogs answered so far. An answer returns false when the active modal
  // window is not its kind, so the same answer is tried again on the next tick. The timer deletes
  // itself after the last answer; with an empty list it does so on the first tick.
  QObject::connect(poll, &QTimer::timeout, [poll, answers, next = std::size_t(0)]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && next < answers.size() && answers[next](modal)) ++next;
    if (next == answers.size()) poll->deleteLater();
  });
  poll->start();
}

bool closeConfigPictureAtOnce(QWidget* modal) {
  auto* dialog = qobject_cast<ConfigPictureDialog*>(modal);
  // Clicking OK at once keeps the dialog's default picture in the export.
  if (dialog) dialog->okButton()->click();
  return dialog != nullptr;
}

// Answers the file choosers with fixed paths.
class ChosenFile : public studio::UserPrompts {
public:
  ChosenFile(std::string open, std::string save)
      : m_open(std::move(open)), m_save(std::move(save)) {}
  void message(const std::string&, studio::MessageIcon) override {}
  std::string chooseFileToOpen(const std::string& filter) override {
    askedToOpen = filter;
    return m_open;
  }
  std::string chooseFileToSave(const std::string& filter, const std::string&,
                               const std::string&) override {
    askedToSave = filter;
    return m_save;
  }
  std::string chooseFileOfKindToSave(const std::string& filter, const std::string& extension,
                                     const std::string& suggested, int* filterIndex) override {
    // The caller must pass a non-null index. The offered index is recorded first and then replaced
    // by `kind` when one is set; for example, offered 1 with kind 0 makes the command write the
    // Windows runtime.
    offeredKind = *filterIndex;
    if (kind) *filterIndex = *kind;
    // Delegating records askedToSave and returns the same fixed save path as a plain save.
    return chooseFileToSave(filter, extension, suggested);
  }
  // Every question about unsaved changes is answered Cancel.
  studio::SaveAnswer askToSave(const std::string&) override { return studio::SaveAnswer::Cancel; }
  std::string askedToOpen;
  std::string askedToSave;
  int offeredKind = -1;
  std::optional<int> kind;  // none: the kind offered is kept

private:
  std::string m_open;
  std::string m_save;
};

struct SaverRun {
  bool stillRunning = false;
  int exitStatus = -1;
  std::string complaint;  // what it wrote to its error output
};

// Starts a screen saver with "/s" on the dummy drivers, lets it play a moment,
// then ends it the way a desktop does.
SaverRun runSaverBriefly(const std::string& program, const std::string& dir) {
  const std::string errors = dir + "/saver-errors.txt";
  std::vector<std::string> environment;
  const std::vector<std::string> settings = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                             "XDG_CONFIG_HOME=" + dir};
  // Copies the inherited environment without any entry whose name matches one of the settings.
  // Names are compared up to and including '=': "SDL_VIDEODRIVER=x11" shares the prefix
  // "SDL_VIDEODRIVER=" and is dropped, so each setting appears only once.
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const std::string& setting : settings) {
      replaced = replaced ||
                 text.compare(0, setting.find('=') + 1, setting, 0, setting.find('=') + 1) == 0;
    }
    if (!replaced) environment.push_back(text);
  }
  environment.insert(environment.end(), settings.begin(), settings.end());
  std::vector<char*> envp;
  // envp points into the strings of `environment`, which must not change until the spawn has
  // returned.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string name = program, mode = "/s";
  // argv[0] is the program path and argv[1] is the "/s" mode.
  char* argv[] = {name.data(), mode.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard error (descriptor 2) goes to a file that is truncated on each run, so
  // `complaint` holds only this run's output.
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  SaverRun result;
  // A failed spawn reports a program that is not running, exit status -1 and no complaint.
  if (spawned != 0) return result;

  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child is still alive after the 800 ms.
  result.stillRunning = ::waitpid(child, &status, WNOHANG) == 0;
  if (result.stillRunning) {
    ::kill(child, SIGTERM);
    // It must end promptly; a runtime that does not is killed and reported.
    for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; waited += 50) {
      if (waited > 5000) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // The status is only set for a normal exit. A child ended by a signal keeps -1, so an expected 0
  // means the runtime handled SIGTERM and exited by itself.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  const std::vector<BYTE> text = readAll(errors);
  result.complaint.assign(text.begin(), text.end());
  return result;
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
    // The project is written through open, write and commit; each step must succeed before the
    // file is opened in the studio.
    SafeSaveFile out(project);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(codec::writeProject(engine, *engine.settings, out.file()));
    ASSERT_TRUE(out.commit());
  }
  ASSERT_TRUE(app->files().openDocument(project));

  // The menu entry runs the export command; the file chooser answers with a
  // path of the test's own, the config-picture dialog is closed at once.
  QAction* entry = app->mainFrame()->action(command::kExportScreenSaver);
  EXPECT_TRUE(entry->isEnabled());
  EXPECT_EQ(entry->text(), QStringLiteral("スクリーンセーバーの作成..."));
  const std::string fromMenu = dir + "/menu.scr";
  // The open path is empty because this command only saves.
  ChosenFile prompts({}, fromMenu);
  QtExportSteps steps(app->document(), prompts, app->mainFrame());
  // This must be armed before the command runs, because the dialog's exec() blocks until the timer
  // answers it.
  answerDialogs({closeConfigPictureAtOnce});
  ASSERT_TRUE(studio::runExportCommand(prompts, steps, app->profile()));
  EXPECT_EQ(prompts.askedToSave, studio::kScreenSaverFilter);

  const std::vector<BYTE> bytes = readAll(fromMenu);
  const std::vector<unsigned char>& runtime = runtimeImage();
  // The block needs the 8-byte tag and the 4-byte length, plus at least one byte of data after
  // them.
  ASSERT_GT(bytes.size(), runtime.size() + 12);
  EXPECT_TRUE(std::equal(runtime.begin(), runtime.end(), bytes.begin()));
  EXPECT_EQ(std::memcmp(bytes.data() + runtime.size(), "VODA_S21", 8), 0);
  std::uint32_t length;
  // memcpy reads the length in host byte order without an unaligned access. The length counts the
  // whole block, tag and length field included.
  std::memcpy(&length, bytes.data() + runtime.size() + 8, 4);
  EXPECT_EQ(length, bytes.size() - runtime.size());
  struct stat info {};
  ASSERT_EQ(::stat(fromMenu.c_str(), &info), 0);
  // The exported file must carry 0755 permissions, so it can be started directly.
  EXPECT_EQ(info.st_mode & 0777, 0755u);

  // Closed at once, the dialog leaves the default picture in "CONG".
  CMemFile block(std::vector<BYTE>(bytes.begin() + long(runtime.size()), bytes.end()));
  memberdata shown;
  ASSERT_TRUE(codec::readConfigPicture(shown, block));
  ASSERT_NE(shown.GetMember(0), nullptr);
  // 400×110 is the size of the default config picture.
  EXPECT_EQ(shown.GetMemberSize(0), CSize(400, 110));

  // The command line writes the same bytes.
  const std::string fromTool = dir + "/tool.scr";
  // The paths are single-quoted for the shell. The project name holds non-ASCII characters.
  const std::string command = std::string(TAVRIN_BIN_DIR) + "/tavrin-tool export '" + project +
                              "' --out '" + fromTool + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readAll(fromTool), bytes);

  // The exported program runs on its own data until it is told to stop; the
  // bare runtime, with no data behind it, complains.
  const std::string bare = dir + "/bare.scr";
  {
    std::ofstream out(bare, std::ios::binary);
    out.write(reinterpret_cast<const char*>(runtime.data()), std::streamsize(runtime.size()));
  }
  ::chmod(bare.c_str(), 0755);
  // The tool's output equals the menu's, so running it also covers the menu export.
  for (const std::string& program : {fromTool, bare}) {
    const SaverRun run = runSaverBriefly(program, dir);
    EXPECT_TRUE(run.stillRunning) << program;
    EXPECT_EQ(run.exitStatus, 0) << program;
    // Both programs must keep running and then exit 0 on SIGTERM. Only the bare runtime may write
    // the complaint text to its error output.
    EXPECT_EQ(run.complaint.find("不正") != std::string::npos, program == bare) << run.complaint;
  }
}

TEST_F(StudioExportWiring, TheChosenKindOfFileWritesThatSystemsRuntimeAndIsOfferedNextTime) {
  // Filter 0 is Windows, 1 Linux.
  const struct {
    int offered;
    int chosen;
    const char* start;  // the program format's own mark
    RuntimeTarget target;
  } runs[] = {
      {1, 0, "MZ", RuntimeTarget::Windows},
      {0, 0, "MZ", RuntimeTarget::Windows},
      {0, 1,
       "\x7f"
       "ELF",
       RuntimeTarget::Linux},
      {1, 1,
       "\x7f"
       "ELF",
       RuntimeTarget::Linux},
  };
  int count = 0;
  for (const auto& run : runs) {
    const std::string path = dir + "/kind" + std::to_string(++count) + ".scr";
    ChosenFile prompts({}, path);
    prompts.kind = run.chosen;
    QtExportSteps steps(app->document(), prompts, app->mainFrame());
    answerDialogs({closeConfigPictureAtOnce});
    ASSERT_TRUE(studio::runExportCommand(prompts, steps, app->profile())) << path;
    EXPECT_EQ(prompts.offeredKind, run.offered) << path;
    const std::vector<BYTE> bytes = readAll(path);
    const std::vector<unsigned char>& runtime = runtimeImage(run.target);
    ASSERT_GT(bytes.size(), runtime.size() + 12) << path;
    // Only the first strlen(start) bytes of the file are compared with the mark.
    EXPECT_EQ(std::memcmp(bytes.data(), run.start, std::strlen(run.start)), 0) << path;
    EXPECT_TRUE(std::equal(runtime.begin(), runtime.end(), bytes.begin())) << path;
    EXPECT_EQ(std::memcmp(bytes.data() + runtime.size(), "VODA_S21", 8), 0) << path;
    // After each export the profile remembers the chosen target.
    EXPECT_EQ(studio::rememberedRuntimeTarget(app->profile()), run.target) << path;
  }
}

TEST_F(StudioExportWiring, ChoosingAPngShowsItScaledOverTheWholeArea) {
  const std::string png = dir + "/緑.png";
  QImage green(8, 4, QImage::Format_RGB32);
  green.fill(QColor(0, 200, 0));
  ASSERT_TRUE(green.save(QString::fromStdString(png)));
  ChosenFile prompts(png, {});
  const auto engine = studio::makeConfigEngine();
  ConfigPictureDialog dialog(*engine, prompts, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("スクリーンセーバーのコンフィグ画面設定"));
  EXPECT_EQ(dialog.chooseButton()->text(), QStringLiteral("選択"));
  ASSERT_NE(engine->cast->GetMember(0), nullptr);
  // Before anything is chosen, the config engine's slot 0 holds the 400×110 default picture.
  EXPECT_EQ(engine->cast->GetMemberSize(0), CSize(400, 110));

  dialog.chooseButton()->click();
  EXPECT_EQ(prompts.askedToOpen, studio::kPictureFilter);
  // The member keeps the PNG's own 8×4 size; only the display stretches it.
  EXPECT_EQ(engine->cast->GetMemberSize(0), CSize(8, 4));
  const QImage shown = dialog.grab().toImage();
  // The three points lie near the top-left, the middle and the bottom-right of the 400×110 area.
  // All three being green shows the 8×4 picture stretched over the whole area.
  for (QPoint at : {QPoint(2, 2), QPoint(200, 55), QPoint(397, 107)}) {
    EXPECT_EQ(QColor(shown.pixel(at)), QColor(0, 200, 0)) << at.x() << "," << at.y();
  }
}

}  // namespace
