#pragma once
// Runs exported screen savers made by the tests as separate processes. Uses
// no platform or engine headers, so tests that need Xlib can include it.

#include <sys/types.h>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CTavEngine;

namespace saver_test {

// A folder of its own for the running test, removed with the object.
struct TestFolder {
  TestFolder();
  ~TestFolder();
  std::string path;
};

// The patched runtime followed by the block of the project `build` makes.
void makeSaverFile(const std::string& path, const std::function<void(CTavEngine&)>& build,
                   const std::vector<std::string>& links = {});

// A stage of width x height in backColor (COLORREF) with a member of
// `memberColor` (COLORREF) covering its top-left quarter, and when given a
// text member (UTF-8, in a Japanese face) in its bottom-right quarter.
void makeQuarterSaverFile(const std::string& path, int width, int height, std::uint32_t backColor,
                          std::uint32_t memberColor, const std::string& text = "");

// What a program printed on its standard output; empty when it could not run.
std::string outputOf(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder);

class SaverProcess {
public:
  // Dummy SDL drivers unless env says otherwise; stderr goes to a file.
  SaverProcess(const std::string& program, const std::vector<std::string>& args,
               const std::string& folder, const std::map<std::string, std::string>& env = {},
               const std::string& stdoutPath = "/dev/null");
  ~SaverProcess();

  // True when the process ended within ms; status is its exit code, or
  // 128 + signal.
  bool waitExit(int ms, int& status);
  void signal(int number);
  pid_t pid() const { return m_pid; }
  std::string errors() const;

private:
  pid_t m_pid = -1;
  std::string m_stderrPath;
};

}  // namespace saver_test
