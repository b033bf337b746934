/*
 * Tests closeApplication, which asks about unsaved changes through DocumentFiles. Only when
 * closing goes ahead does it run the window steps store, tools and end, in that order.
 * RecordingWindows logs the steps, and DirectSerializer saves on the calling thread.
 */
#include "studio/shell/app_closing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "studio/shell/document_files.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/project_io.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/direct_serializer.h"
#include "studio/studio_fixture.h"

namespace {

class RecordingWindows : public studio::ClosingWindows {
public:
  void storePlacement() override { steps.push_back("store"); }
  void closeToolWindows() override { steps.push_back("tools"); }
  void endProgram() override { steps.push_back("end"); }
  std::vector<std::string> steps;
};

// The full closing order, compared whole, so a missing or reordered step fails.
const std::vector<std::string> kWholeSequence{"store", "tools", "end"};

class StudioClosing : public ::testing::Test {
protected:
  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  studio_test::DirectSerializer serializer;
  studio::Profile profile;
  studio::RecentFileList recent;
  studio::DocumentFiles files{doc, serializer, prompts, profile, recent};
  RecordingWindows windows;
};

}  // namespace

TEST_F(StudioClosing, AnUnchangedProjectClosesWithoutAQuestion) {
  EXPECT_TRUE(studio::closeApplication(files, windows));
  EXPECT_TRUE(prompts.askedFor.empty());
  EXPECT_EQ(windows.steps, kWholeSequence);
}

// Each answer is given to the question about the untitled project. Cancel keeps the program open
// with no window step; Discard and Save close with every step. The document is marked modified
// again on each pass, and savePath gives Save somewhere to write, since the project has no path.
TEST_F(StudioClosing, AModifiedProjectAsksFirst) {
  const struct {
    studio::SaveAnswer answer;
    bool closes;
  } cases[] = {
      {studio::SaveAnswer::Cancel, false},
      {studio::SaveAnswer::Discard, true},
      {studio::SaveAnswer::Save, true},
  };
  const std::string dir = studio_test::scratchDir("closing");
  for (const auto& c : cases) {
    RecordingWindows seen;
    doc.SetModifiedFlag();
    prompts.answer = c.answer;
    prompts.askedFor.clear();
    prompts.savePath = dir + "/closing.nap";
    EXPECT_EQ(studio::closeApplication(files, seen), c.closes);
    EXPECT_EQ(prompts.askedFor, std::vector<std::string>{"無題"});
    EXPECT_EQ(seen.steps, c.closes ? kWholeSequence : std::vector<std::string>{});
  }
  // The last answer saved the project before closing.
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(studio_test::readFile(dir + "/closing.nap").empty());
}

// The save path's folder does not exist, so the save fails; closing stops before any window step
// and the changes stay marked.
TEST_F(StudioClosing, AFailedSaveKeepsTheProgramOpen) {
  doc.SetModifiedFlag();
  prompts.answer = studio::SaveAnswer::Save;
  prompts.savePath = "/nonexistent-folder/x.nap";
  EXPECT_FALSE(studio::closeApplication(files, windows));
  EXPECT_TRUE(windows.steps.empty());
  EXPECT_TRUE(doc.IsModified());
}
