// The exported screen saver on a machine that has none of our libraries: a
// sandbox whose library folder holds only glibc, the C++ runtime and the X11
// client libraries, with no fonts and no fontconfig configuration.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "saver_runner.h"
#include "x_server.h"

namespace {

namespace fs = std::filesystem;
using saver_test::SaverProcess;

constexpr unsigned long kBlue = 0x0000FF, kGreen = 0x00FF00;
constexpr const char kBubblewrap[] = "/usr/bin/bwrap";

// The libraries a program or library loads, as ldd resolves them here.
std::set<std::string> loadedLibraries(const std::string& file, const std::string& folder) {
  std::istringstream lines(saver_test::outputOf("/usr/bin/ldd", {file}, folder));
  std::set<std::string> paths;
  for (std::string line; std::getline(lines, line);) {
    const auto arrow = line.find("=> /");
    if (arrow == std::string::npos) continue;
    const std::string rest = line.substr(arrow + 3);
    paths.insert(rest.substr(0, rest.find(' ')));
  }
  return paths;
}

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

TEST(SandboxTest, PlaysWhereOnlyGlibcTheCppRuntimeAndX11ClientLibrariesAre) {
  saver_test::TestFolder folder;
  if (::access(kBubblewrap, X_OK) != 0) GTEST_SKIP() << "needs bubblewrap";
  {
    SaverProcess probe(kBubblewrap, {"--ro-bind", "/", "/", "true"}, folder.path);
    int status = -1;
    if (!probe.waitExit(10000, status) || status != 0)
      GTEST_SKIP() << "this machine gives bubblewrap no namespaces: " << probe.errors();
  }
  saver_test::XServer x;
  std::string reason;
  if (!x.start(folder.path, {"-screen", "0", "640x480x24"}, reason)) {
    if (reason == "needs Xvfb") GTEST_SKIP() << reason;
    FAIL() << reason;
  }
  const std::string program = folder.path + "/quarter.scr";
  // A 64 x 48 blue stage, its top-left quarter green, a text in its
  // bottom-right quarter that no font inside can draw.
  saver_test::makeQuarterSaverFile(program, 64, 48, 0xFF0000, 0x00FF00, "桜");

  // The saver itself asks for glibc and the C++ runtime and nothing more
  // (a sanitized build adds glibc's thread, clock and loader parts).
  const std::set<std::string> base = loadedLibraries(program, folder.path);
  ASSERT_FALSE(base.empty());
  const std::set<std::string> allowed = {"libc.so.6",     "libm.so.6",  "libstdc++.so.6",
                                         "libgcc_s.so.1", "libdl.so.2", "libpthread.so.0",
                                         "librt.so.1"};
  for (const std::string& library : base)
    EXPECT_EQ(allowed.count(fileName(library)), 1u) << library;

  // The X11 client libraries SDL uses, and what they load.
  const fs::path libraryFolder = fs::path(*base.begin()).parent_path();
  std::set<std::string> libraries = base;
  for (const char* name : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6",
                           "libXfixes.so.3", "libXrandr.so.2", "libXss.so.1"}) {
    const std::string path = (libraryFolder / name).string();
    ASSERT_TRUE(fs::exists(path)) << path;
    libraries.insert(path);
    const std::set<std::string> more = loadedLibraries(path, folder.path);
    libraries.insert(more.begin(), more.end());
  }

  const std::string inside = "/usr/lib/x86_64-linux-gnu";
  std::vector<std::string> args = {"--die-with-parent",
                                   "--unshare-pid",
                                   "--tmpfs",
                                   "/",
                                   "--dir",
                                   inside,
                                   "--dir",
                                   "/usr/lib64",
                                   "--symlink",
                                   "usr/lib",
                                   "/lib",
                                   "--symlink",
                                   "usr/lib64",
                                   "/lib64",
                                   "--ro-bind",
                                   "/lib64/ld-linux-x86-64.so.2",
                                   "/usr/lib64/ld-linux-x86-64.so.2"};
  for (const std::string& library : libraries)
    args.insert(args.end(), {"--ro-bind", library, inside + "/" + fileName(library)});
  // glibc's own converters, for the project's Japanese texts.
  args.insert(args.end(), {"--ro-bind", (libraryFolder / "gconv").string(), inside + "/gconv"});
  args.insert(args.end(), {"--dir", "/tmp", "--ro-bind", "/tmp/.X11-unix", "/tmp/.X11-unix",
                           "--dev", "/dev", "--proc", "/proc", "--dir", "/home", "--setenv", "HOME",
                           "/home", "--ro-bind", program, "/saver.scr", "/saver.scr", "/s"});
  SaverProcess saver(
      kBubblewrap, args, folder.path,
      {{"DISPLAY", x.name()}, {"SDL_VIDEODRIVER", ""}, {"XDG_CONFIG_HOME", "/home/.config"}});
  // Fitted to the 640 x 480 screen: ten times the stage.
  const Window root = DefaultRootWindow(x.display());
  EXPECT_TRUE(x.shows(root, 100, 80, kGreen)) << saver.errors();
  EXPECT_TRUE(x.shows(root, 500, 400, kBlue)) << saver.errors();
  // Without fonts the text cannot be drawn; the rest of the show goes on.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(x.shows(root, 100, 80, kGreen)) << saver.errors();
  int status = -1;
  EXPECT_FALSE(saver.waitExit(0, status)) << saver.errors();
}

}  // namespace
