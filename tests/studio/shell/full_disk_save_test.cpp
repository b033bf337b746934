// A save that cannot be finished, on a small disk of its own: a full disk and
// a read-only folder give a clear message and leave the old file byte for
// byte as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/cast/memberdata.h"
#include "studio/shell/document_files.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/project_io.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/direct_serializer.h"
#include "studio/studio_fixture.h"

namespace {

// A picture no compression makes smaller than the small disk.
std::vector<std::uint8_t> noiseBmp(int side) {
  auto bmp = studio_test::solidBmp(side, side, 0);
  std::mt19937 random(7);
  for (std::size_t i = 54; i < bmp.size(); ++i) bmp[i] = std::uint8_t(random());
  return bmp;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return bool(out);
}

// A mount namespace of our own, so the small disk is seen by this process only.
bool enterPrivateMounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (!writeText("/proc/self/setgroups", "deny") ||
        !writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs in a child process; returns what went wrong, empty when all held.
std::string saveOnASmallDisk(const std::string& folder, bool* onTmpfs) {
  *onTmpfs =
      enterPrivateMounts() && ::mount("tavrin-test", folder.c_str(), "tmpfs", 0, "size=128k") == 0;
  if (!*onTmpfs) {
    // Without a disk of our own, a file size limit gives the same failure.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{128 * 1024, 128 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no way to fill a disk";
  }
  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  studio_test::DirectSerializer serializer;
  studio::Profile profile;
  studio::RecentFileList recent;
  studio::DocumentFiles files{doc, serializer, prompts, profile, recent};
  const std::string path = folder + "/作品.nap";
  prompts.savePath = path;
  doc.SetModifiedFlag();
  if (!files.saveAs()) return "the small project was not saved";
  const auto before = studio_test::readFile(path);

  const auto noise = noiseBmp(256);
  if (doc.engine()->cast->SetMember(0, noise.data(), noise.size(), 0) != 1) return "no member";
  doc.SetModifiedFlag();
  if (files.save()) return "the save onto a full disk succeeded";
  if (prompts.messages.size() != 1) return "not one message";
  const std::string full = prompts.messages[0].text;
  if (full.find("作品.nap を保存できませんでした。") != 0 ||
      full.find("ディスクの空き容量が足りません。") == std::string::npos ||
      full.find("元のファイルは変更されていません。") == std::string::npos) {
    return "unclear message: " + full;
  }
  if (studio_test::readFile(path) != before) return "the old file changed on a full disk";
  if (!doc.IsModified()) return "the failed save marked the project saved";

  if (*onTmpfs) {
    // The project's lock is a file open for writing: let go of it first.
    prompts.answer = studio::SaveAnswer::Discard;
    if (!files.newDocument()) return "no new project";
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      return std::string("no read-only remount: ") + std::strerror(errno);
    }
    if (!files.openDocument(path)) return "the project did not open from a read-only folder";
    doc.SetModifiedFlag();
    if (files.save()) return "the save into a read-only folder succeeded";
    const std::string readOnly = prompts.messages.back().text;
    if (readOnly.find("このフォルダーには書き込めません。") == std::string::npos) {
      return "unclear message: " + readOnly;
    }
    if (studio_test::readFile(path) != before) return "the old file changed when read-only";
  }
  return {};
}

TEST(FullDiskSave, TheOldFileStaysWholeAndTheMessageSaysWhy) {
  const std::string folder = studio_test::scratchDir("FullDiskSave");
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    bool onTmpfs = false;
    const std::string problem = saveOnASmallDisk(folder, &onTmpfs);
    const std::string text = (onTmpfs ? "tmpfs\n" : "file size limit\n") + problem;
    [[maybe_unused]] ssize_t written = ::write(report[1], text.data(), text.size());
    ::_exit(problem.empty() ? 0 : 1);
  }
  ::close(report[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(report[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), 0) << text;
  std::cout << "small disk: " << text.substr(0, text.find('\n')) << "\n";
}

}  // namespace
