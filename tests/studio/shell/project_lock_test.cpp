/*
 * Exercises ProjectLock, which claims a project by writing a hidden lock file beside it that names
 * the user, machine and process. A second claimant is refused until release, a lock left by a
 * killed process is taken over, and a symlink at the lock path is refused without touching its
 * target. The lock text parser and the question shown for an already open project are checked too.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "studio/shell/project_lock.h"
#include "studio/studio_fixture.h"

namespace {

namespace fs = std::filesystem;

class ProjectLocking : public ::testing::Test {
protected:
  void SetUp() override {
    dir = studio_test::scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    project = dir + "/春の作品.nap";
  }
  std::string dir;
  std::string project;
};

TEST_F(ProjectLocking, TheLockNamesUserMachineAndProcessAndRefusesASecondEditor) {
  studio::ProjectLock first;
  ASSERT_EQ(first.claim(project), studio::ProjectLock::Claim::Taken);
  // The lock sits in the project's folder and is named with a dot, the project's file name and
  // ".lock", so "春の作品.nap" gives ".春の作品.nap.lock".
  EXPECT_EQ(studio::projectLockPath(project), dir + "/.春の作品.nap.lock");
  const auto owner = studio::parseLockOwner(studio::readLockText(studio::projectLockPath(project)));
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->process, long(::getpid()));
  EXPECT_EQ(owner->user, studio::currentLockOwner().user);
  EXPECT_EQ(owner->machine, studio::currentLockOwner().machine);

  studio::ProjectLock second;
  // Both locks belong to this one live process, yet the second is refused, so the refusal does not
  // depend on the owner's process being gone.
  EXPECT_EQ(second.claim(project), studio::ProjectLock::Claim::HeldByOther);
  first.release();
  EXPECT_FALSE(fs::exists(studio::projectLockPath(project)));
  EXPECT_EQ(second.claim(project), studio::ProjectLock::Claim::Taken);
  // Taking another project lets go of the first.
  EXPECT_EQ(second.claim(dir + "/other.nap"), studio::ProjectLock::Claim::Taken);
  EXPECT_FALSE(fs::exists(studio::projectLockPath(project)));
}

TEST_F(ProjectLocking, ALockOfAKilledProgramIsTakenOver) {
  // The child claims the lock and ends itself with SIGKILL, so nothing releases it and the file
  // stays behind; exit code 3 or 4 would not count as signalled, and the check below would then
  // fail.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    studio::ProjectLock lock;
    if (lock.claim(project) != studio::ProjectLock::Claim::Taken) ::_exit(3);
    ::kill(::getpid(), SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The dead program's lock is still there, naming it.
  const auto before =
      studio::parseLockOwner(studio::readLockText(studio::projectLockPath(project)));
  ASSERT_TRUE(before);
  EXPECT_EQ(before->process, long(child));

  studio::ProjectLock lock;
  EXPECT_EQ(lock.claim(project), studio::ProjectLock::Claim::Taken);
  const auto after = studio::parseLockOwner(studio::readLockText(studio::projectLockPath(project)));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->process, long(::getpid()));
}

TEST_F(ProjectLocking, ALinkInPlaceOfTheLockIsNeverFollowed) {
  const std::string victim = dir + "/victim.txt";
  studio_test::writeFile(victim, {'k', 'e', 'e', 'p'});
  fs::create_symlink(victim, studio::projectLockPath(project));
  studio::ProjectLock lock;
  // Unlockable is the outcome when the lock path is a link; comparing the victim's bytes
  // afterwards shows nothing was written through it.
  EXPECT_EQ(lock.claim(project), studio::ProjectLock::Claim::Unlockable);
  EXPECT_EQ(studio_test::readFile(victim), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
}

TEST(LockOwnerText, OnlyAWholeLockOfOursIsRead) {
  const studio::LockOwner owner{"hanako", "studio-pc", 4242};
  const auto read = studio::parseLockOwner(studio::lockOwnerText(owner));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->user, "hanako");
  EXPECT_EQ(read->machine, "studio-pc");
  EXPECT_EQ(read->process, 4242);

  // Each text is refused: empty, no process line, a non-numeric, zero or overlong process number,
  // an empty user, a control character, a line with no key, and an unknown extra key.
  for (const char* text :
       {"", "user=a\nmachine=b\n", "user=a\nmachine=b\nprocess=x1\n",
        "user=a\nmachine=b\nprocess=0\n", "user=\nmachine=b\nprocess=1\n",
        "user=a\nmachine=b\x07\nprocess=1\n", "garbage\n",
        "user=a\nmachine=b\nprocess=99999999999\n", "user=a\nmachine=b\nprocess=1\ncolour=red\n"}) {
    EXPECT_FALSE(studio::parseLockOwner(text)) << text;
  }
  // A 300-character user name is refused as well.
  EXPECT_FALSE(
      studio::parseLockOwner("user=" + std::string(300, 'a') + "\nmachine=b\nprocess=1\n"));
}

TEST(LockOwnerText, TheQuestionNamesTheOwnerWhenKnown) {
  const std::string known =
      studio::lockedProjectQuestion("a.nap", studio::LockOwner{"hanako", "studio-pc", 42});
  EXPECT_EQ(known,
            "a.nap は他のタヴリンで開かれています。\n(ユーザー: hanako、コンピューター: "
            "studio-pc、プロセス: 42)\n読み取り専用で開きますか?");
  EXPECT_EQ(studio::lockedProjectQuestion("a.nap", std::nullopt),
            "a.nap は他のタヴリンで開かれています。\n読み取り専用で開きますか?");
}

}  // namespace
