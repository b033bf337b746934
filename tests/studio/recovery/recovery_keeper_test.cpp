/*
 * Tests recovery keeping end to end with Session objects that share one recovery folder per test.
 * The keeper hands copies of unsaved changes to the writer, and saving or discarding removes them.
 * A later session lists copies left by runs that have ended, and RecoveryOffer restores them. Each
 * look at the disk comes after writer->finish(), so the handed-over write or removal is done by
 * then. One test forks a child and kills it with SIGKILL to leave a copy behind as a crashed
 * program would.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "recovery_fixture.h"
#include "studio/recovery/recovery_offer.h"

namespace {

namespace fs = std::filesystem;

class RecoveryKeeping : public ::testing::Test {
protected:
  // Each test gets its own scratch folder named after the test, so sessions of different tests
  // never see each other's copies or locks.
  void SetUp() override {
    dir = studio_test::scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  std::string folder() const { return dir + "/state/tavrin/recovery"; }
  // Fails the test, giving the reason, if the copy cannot be read; the project bytes are thrown
  // away.
  static studio::RecoveryCopyHeader headerOf(const std::string& file) {
    studio::RecoveryCopyHeader header;
    std::vector<BYTE> project;
    std::string why;
    EXPECT_TRUE(studio::RecoveryFolder::readCopy(file, &header, &project, &why)) << why;
    return header;
  }

  std::string dir;
};

// keep(100) with nothing changed writes no copy. After an edit, the copy is untitled and stamped
// with the time given to keep, and keep does not rewrite it while nothing changes. Saving removes
// the copy, and the next edit's copy carries the saved path.
TEST_F(RecoveryKeeping, OnlyUnsavedChangesAreCopiedAndASaveRemovesTheCopy) {
  recovery_test::Session s(folder());
  ASSERT_TRUE(s.opened);
  const std::string copy = s.folder.ownCopyPath();
  s.keeper->keep(100);
  ASSERT_TRUE(s.writer->finish());
  EXPECT_FALSE(fs::exists(copy));

  s.edit(50);
  s.keeper->keep(200);
  ASSERT_TRUE(s.writer->finish());
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(headerOf(copy).projectPath, "");
  EXPECT_EQ(headerOf(copy).madeAt, 200);
  // Nothing changed since: the copy of 200 still holds the project.
  s.keeper->keep(300);
  ASSERT_TRUE(s.writer->finish());
  EXPECT_EQ(headerOf(copy).madeAt, 200);

  s.prompts.savePath = dir + "/春.nap";
  ASSERT_TRUE(s.files.saveAs());
  ASSERT_TRUE(s.writer->finish());
  EXPECT_FALSE(fs::exists(copy));

  s.edit(60);
  s.keeper->keep(400);
  ASSERT_TRUE(s.writer->finish());
  EXPECT_EQ(headerOf(copy).projectPath, dir + "/春.nap");
  // "いいえ" to saving throws the changes away, and their copy with them.
  s.prompts.answer = studio::SaveAnswer::Discard;
  ASSERT_TRUE(s.files.newDocument());
  ASSERT_TRUE(s.writer->finish());
  EXPECT_FALSE(fs::exists(copy));
}

// Clearing the modified flag counts as being back at the saved project, so the next keep removes
// the copy.
TEST_F(RecoveryKeeping, UndoingBackToTheSavedProjectRemovesTheCopy) {
  recovery_test::Session s(folder());
  s.edit(50);
  s.keeper->keep(100);
  ASSERT_TRUE(s.writer->finish());
  ASSERT_TRUE(fs::exists(s.folder.ownCopyPath()));
  s.doc.SetModifiedFlag(false);
  s.keeper->keep(200);
  ASSERT_TRUE(s.writer->finish());
  EXPECT_FALSE(fs::exists(s.folder.ownCopyPath()));
}

// The first session stays alive, and its lock (its copy path with .lock) is kept. The hand-written
// lock, with no copy beside it, is removed when the second session opens the folder.
TEST_F(RecoveryKeeping, LocksOfKilledRunsWithoutCopiesAreSweptAway) {
  auto running = std::make_unique<recovery_test::Session>(folder());
  const std::string runningLock =
      fs::path(running->folder.ownCopyPath()).replace_extension(".lock").string();
  studio_test::writeFile(folder() + "/1-dead.lock", {'1'});
  recovery_test::Session next(folder());
  EXPECT_FALSE(fs::exists(folder() + "/1-dead.lock"));
  EXPECT_TRUE(fs::exists(runningLock));
}

// No AutoSave Seconds value gives 120; 0 and 30 are taken as they are, and -5 is raised to 0.
TEST_F(RecoveryKeeping, TheIntervalComesFromTheSettings) {
  const struct {
    const char* value;
    int seconds;
  } cases[] = {{nullptr, 120}, {"0", 0}, {"30", 30}, {"-5", 0}};
  for (const auto& c : cases) {
    studio::Profile profile;
    if (c.value) profile.writeString("AutoSave", "Seconds", c.value);
    EXPECT_EQ(studio::recoveryIntervalSeconds(profile), c.seconds) << (c.value ? c.value : "none");
  }
}

// The copy of a program killed outright is offered at the next start and
// restores the project it held, byte for byte, at its own path.
TEST_F(RecoveryKeeping, AKilledProgramLeavesACopyThatRestoresTheSameBytes) {
  const std::string project = dir + "/作品.nap";
  const std::string expected = dir + "/expected.nap";
  // Forking keeps SIGKILL away from the test runner: the child edits, saves and is killed, and the
  // parent checks what it left. Each failing step in the child ends it through _exit with its own
  // code, skipping the runner's exit handlers; the last _exit is reached only if the kill does not
  // end the child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    recovery_test::Session s(folder());
    s.edit(50);
    s.prompts.savePath = project;
    if (!s.opened || !s.files.saveAs()) ::_exit(3);
    s.edit(70);
    // The second edit, x 70, is left unsaved and copied at time 1000.
    s.keeper->keep(1000);
    if (!s.writer->finish()) ::_exit(4);
    // What a save of the edited project would have written.
    CFile out;
    if (!out.Open(expected, CFile::modeWrite | CFile::modeCreate) ||
        !codec::writeProject(*s.doc.engine(), *s.doc.settings(), out)) {
      ::_exit(5);
    }
    out.Close();
    ::kill(::getpid(), SIGKILL);
    ::_exit(6);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // If the child ended without a signal, its exit code tells which step failed.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  // The project file as the child left it, kept to show that restoring does not write it.
  const auto saved = studio_test::readFile(project);

  recovery_test::Session next(folder());
  const auto left = next.folder.leftCopies();
  ASSERT_EQ(left.size(), 1u);
  ASSERT_TRUE(left[0].readable);
  EXPECT_EQ(left[0].header.projectPath, project);
  // recoveryRow splits the copy's path into the file name and its folder for display.
  EXPECT_EQ(studio::recoveryRow(left[0]).project, "作品.nap");
  EXPECT_EQ(studio::recoveryRow(left[0]).folder, dir);

  studio::RecoveryOffer offer(next.folder, next.files, next.doc, next.prompts, *next.keeper);
  // Restored at time 2000 without a message, the document takes the copy's path, is marked
  // modified and holds the child's unsaved x 70.
  ASSERT_EQ(offer.restore(left[0], 2000), studio::RestoreResult::Restored);
  EXPECT_TRUE(next.prompts.messages.empty());
  EXPECT_EQ(next.doc.pathName(), project);
  EXPECT_TRUE(next.doc.IsModified());
  EXPECT_EQ(next.doc.engine()->score->Get(4, 5).x, 70);
  // The project file itself is untouched until the user saves.
  EXPECT_EQ(studio_test::readFile(project), saved);
  // This run's own copy holds the restored changes now; the old one is gone.
  EXPECT_FALSE(fs::exists(left[0].file));
  EXPECT_EQ(headerOf(next.folder.ownCopyPath()).projectPath, project);
  EXPECT_TRUE(next.folder.leftCopies().empty());

  // Saving writes the same bytes as the child's direct writeProject; with the changes saved, the
  // session's own copy is removed.
  ASSERT_TRUE(next.files.save());
  ASSERT_TRUE(next.writer->finish());
  EXPECT_EQ(studio_test::readFile(project), studio_test::readFile(expected));
  EXPECT_FALSE(fs::exists(next.folder.ownCopyPath()));
}

// While the first session runs, its copy is not offered; once that session is destroyed without
// removing the copy, it is. An untitled copy shows as 無題 with no folder and restores as an
// untitled, modified document.
TEST_F(RecoveryKeeping, ARunningProgramsCopyIsNotOfferedAndAnUntitledOneRestoresUntitled) {
  auto running = std::make_unique<recovery_test::Session>(folder());
  running->edit(40);
  running->keeper->keep(500);
  ASSERT_TRUE(running->writer->finish());

  recovery_test::Session next(folder());
  EXPECT_TRUE(next.folder.leftCopies().empty());
  // It ends without removing its copy, as at a logout.
  running.reset();
  const auto left = next.folder.leftCopies();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(studio::recoveryRow(left[0]).project, "無題");
  EXPECT_EQ(studio::recoveryRow(left[0]).folder, "");

  studio::RecoveryOffer offer(next.folder, next.files, next.doc, next.prompts, *next.keeper);
  ASSERT_EQ(offer.restore(left[0], 600), studio::RestoreResult::Restored);
  EXPECT_EQ(next.doc.pathName(), "");
  EXPECT_EQ(next.doc.title(), "無題");
  EXPECT_TRUE(next.doc.IsModified());
  EXPECT_EQ(next.doc.engine()->score->Get(4, 5).x, 40);
}

// Each case writes one file and opens a new session, which lists only that file. The writer
// session still runs, so its copy is not offered, and earlier cases' files were moved into
// damaged/. Junk, and a valid header followed by 40 bytes that are no project, restore nothing;
// the whole copy less its last 30 bytes restores in part.
TEST_F(RecoveryKeeping, ADamagedCopyIsReportedAndKeptAside) {
  recovery_test::Session writer(folder());
  writer.edit(40);
  writer.keeper->keep(500);
  ASSERT_TRUE(writer.writer->finish());
  const auto whole = studio_test::readFile(writer.folder.ownCopyPath());
  // Only a header, with an empty project, for the "not a project" case to build on.
  const std::vector<BYTE> header = studio::recoveryCopyBytes({"/where/壊れた.nap", 500}, {});

  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    bool partly;  // the project reads in part and opens with a warning
  } cases[] = {
      {"not a copy", {'j', 'u', 'n', 'k'}, false},
      {"not a project",
       [&] {
         auto bytes = header;
         bytes.insert(bytes.end(), 40, 'x');
         return bytes;
       }(),
       false},
      {"cut short",
       std::vector<BYTE>(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() - 30)), true},
  };
  for (const auto& c : cases) {
    const std::string file = folder() + "/left-" + c.name + ".tavrec";
    studio_test::writeFile(file, c.bytes);
    recovery_test::Session next(folder());
    auto left = next.folder.leftCopies();
    ASSERT_EQ(left.size(), 1u) << c.name;
    studio::RecoveryOffer offer(next.folder, next.files, next.doc, next.prompts, *next.keeper);
    EXPECT_EQ(offer.restore(left[0], 600),
              c.partly ? studio::RestoreResult::RestoredInPart : studio::RestoreResult::Damaged)
        << c.name << ": " << (next.prompts.messages.empty() ? "" : next.prompts.messages[0].text);
    ASSERT_EQ(next.prompts.messages.size(), 1u) << c.name;
    EXPECT_NE(next.prompts.messages[0].text.find(c.partly ? "壊れて" : "復元できません"),
              std::string::npos)
        << c.name << ": " << next.prompts.messages[0].text;
    // Only a partial restore leaves the document modified.
    EXPECT_EQ(next.doc.IsModified(), c.partly) << c.name;
    // Kept for the user, never offered again.
    EXPECT_FALSE(fs::exists(file)) << c.name;
    EXPECT_EQ(studio_test::readFile(folder() + "/damaged/left-" + c.name + ".tavrec"), c.bytes)
        << c.name;
    EXPECT_TRUE(next.folder.leftCopies().empty()) << c.name;
  }
}

}  // namespace
