/*
 * Builds exported saver files for the tests and runs programs as child processes whose output goes
 * to files. TestFolder gives each test its own scratch folder. makeSaverFile runs a callback on a
 * fresh engine and writes the runtime image followed by the block built from it;
 * makeQuarterSaverFile is one such callback. SaverProcess spawns a program with a composed
 * environment and sends stdout and stderr to files; waitExit polls it, and its destructor kills
 * and reaps a child that is still running. outputOf ties these together for a program expected to
 * exit quickly.
 */
#include "saver_runner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/render/render_fixture.h"
#include "platform/encoding.h"
#include "saver_fixture.h"

extern char** environ;

namespace saver_test {

namespace fs = std::filesystem;

TestFolder::TestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The pid plus the suite and test names keep parallel runs apart, and clearing first removes
  // leftovers from an earlier run that had the same pid.
  path = (fs::temp_directory_path() / ("saver-run-" + std::to_string(::getpid()) + "-" +
                                       info->test_suite_name() + "-" + info->name()))
             .string();
  fs::remove_all(path);
  fs::create_directories(path);
}

TestFolder::~TestFolder() { fs::remove_all(path); }

void makeSaverFile(const std::string& path, const std::function<void(CTavEngine&)>& build,
                   const std::vector<std::string>& links) {
  CTavEngine engine;
  build(engine);
  writeBytes(path, saverFileBytes(engine, readBytes(TAVRIN_RUNTIME_IMAGE), links), true);
}

void makeQuarterSaverFile(const std::string& path, int width, int height, std::uint32_t backColor,
                          std::uint32_t memberColor, const std::string& text) {
  makeSaverFile(path, [&](CTavEngine& engine) {
    engine.settings->width = width;
    engine.settings->height = height;
    engine.settings->backColor = std::int32_t(backColor);
    // Turns a COLORREF (0x00BBGGRR) into a 0x00RRGGBB pixel by swapping the outer bytes, so
    // 0x0000FF becomes 0xFF0000.
    const DWORD pixel =
        (memberColor & 0xFF) << 16 | (memberColor & 0xFF00) | (memberColor >> 16 & 0xFF);
    render_test::putMember(*engine.cast, 0, render_test::makePicture(width / 2, height / 2, pixel));
    // The cell names member 1 for cast slot 0, because member numbers run one above slots.
    render_test::storeCell(*engine.score, 1,
                           render_test::cellOf(1, 0, width / 4, height / 4, width / 2, height / 2));
    if (text.empty()) return;
    engine.cast->SetTextValue(1, platform::utf8ToCp932(text).c_str());
    LOGFONTA font{};
    // A negative LOGFONT height asks for a character height of a quarter of the stage, so a height
    // of 240 gives -60.
    font.lfHeight = -height / 4;
    font.lfCharSet = SHIFTJIS_CHARSET;
    const std::string face = platform::utf8ToCp932("ＭＳ ゴシック");
    std::strncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    engine.cast->SetTextFont(1, &font);
    engine.cast->SetTextColor(1, 0xFFFFFF);
    engine.cast->MakeTextBitmap2(1);
    render_test::storeCell(
        *engine.score, 2,
        render_test::cellOf(2, 0, width * 3 / 4, height * 3 / 4, width / 2, height / 2));
  });
}

std::string outputOf(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder) {
  const std::string path = folder + "/stdout.txt";
  SaverProcess process(program, args, folder, {}, path);
  int status = -1;
  // A failed spawn, a run longer than 10 s or a nonzero exit all give an empty string; on a
  // timeout the destructor kills the child.
  if (!process.waitExit(10000, status) || status != 0) return {};
  const std::vector<BYTE> bytes = readBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

SaverProcess::SaverProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder, const std::map<std::string, std::string>& env,
                           const std::string& stdoutPath)
    : m_stderrPath(folder + "/stderr.txt") {
  // The defaults go in first and emplace never overwrites, so inherited values cannot replace
  // them; only env can, and an empty value there drops the variable.
  std::map<std::string, std::string> variables = {
      {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"XDG_CONFIG_HOME", folder}};
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto equals = entry.find('=');
    if (equals != std::string::npos)
      variables.emplace(entry.substr(0, equals), entry.substr(equals + 1));
  }
  for (const auto& [name, value] : env) variables[name] = value;
  std::vector<std::string> envText;
  for (const auto& [name, value] : variables)
    if (!value.empty()) envText.push_back(name + "=" + value);
  // These pointers aim into envText and argText, which must stay unchanged until posix_spawn
  // returns.
  std::vector<char*> envp;
  for (auto& text : envText) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText = {program};
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& text : argText) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, m_stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // posix_spawn takes a path and does not search for a name; on failure m_pid is -1, so waitExit
  // returns false at once.
  if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
    m_pid = -1;
  posix_spawn_file_actions_destroy(&actions);
}

SaverProcess::~SaverProcess() {
  // Kills and reaps only a child that waitExit has not already reaped.
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
}

// Polls every 5 ms without blocking; the deadline is checked after each poll, so a limit of 0 ms
// still checks once.
bool SaverProcess::waitExit(int ms, int& status) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (m_pid > 0) {
    int raw = 0;
    if (::waitpid(m_pid, &raw, WNOHANG) == m_pid) {
      m_pid = -1;
      // A death by signal reads shell style, so SIGTERM (15) gives 143.
      status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return true;
    }
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void SaverProcess::signal(int number) {
  if (m_pid > 0) ::kill(m_pid, number);
}

std::string SaverProcess::errors() const {
  const std::vector<BYTE> bytes = readBytes(m_stderrPath);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace saver_test
