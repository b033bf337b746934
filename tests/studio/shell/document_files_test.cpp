/*
 * Tests DocumentFiles, which saves, opens and replaces the document's project, asking through the
 * prompts object and keeping the profile's recent-file list. RecordingSerializer runs the real
 * load and save workers on the calling thread, recording the captions, status steps, member
 * numbers and progress switches they report, and can be made to fail or throw. Each test gets its
 * own scratch directory, and fillProject puts a member, a cell and two settings into the document
 * and marks it modified. Answers such as savePath, answer and confirmAnswer are set on the prompts
 * before the call that would ask, and files are checked by their bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/preview/preview_player.h"
#include "studio/shell/document_files.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/project_io.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/video_export_model.h"
#include "studio/studio_fixture.h"
#include "video/video_fixture.h"

namespace {

// Runs the workers directly and records what they report.
class RecordingSerializer : public studio::ProjectSerializer, public studio::ProgressReport {
public:
  // The worker writes any fault it hits into fault, which lastFault then returns to DocumentFiles.
  codec::ReadOutcome load(CTavrinexDoc& doc, CFile& file) override {
    return studio::runLoadWorker(doc, file, *this, &fault);
  }
  bool save(CTavrinexDoc& doc, CFile& file) override {
    // Writing some bytes before failing lets a test check that a partly written save never
    // replaces the file already on disk.
    if (failSaves) {
      file.Write("partial", 7);
      return false;
    }
    // The shared progress counter is handed to the save worker.
    return studio::runSaveWorker(doc, file, *this, progress, &fault);
  }
  studio::WorkerFault lastFault() const override { return fault; }
  void setCaption(const std::string& caption) override { captions.push_back(caption); }
  // Statuses pile up across calls, so a test that wants the third status of one particular run to
  // throw clears the list first.
  void selectStatus(int status) override {
    statuses.push_back(status);
    // A fault hook: the worker throws once it is well into the file.
    if (throwing && statuses.size() == 3) throwing();
  }
  void appendMember(int member) override { members.push_back(member); }
  void watchMemberProgress(bool on) override { watches.push_back(on); }

  bool failSaves = false;
  std::function<void()> throwing;
  // Starts as None and is overwritten by whatever the last load or save reported.
  studio::WorkerFault fault = studio::WorkerFault::None;
  std::atomic<int> progress{0};
  std::vector<std::string> captions;
  std::vector<int> statuses;
  std::vector<int> members;
  std::vector<bool> watches;
};

// Reads four bytes at the offset as a little-endian 32-bit value; bytes 0x10 0x27 0x00 0x00 give
// 10000. The caller must leave at least four bytes from the offset.
std::uint32_t u32At(const std::vector<std::uint8_t>& file, std::size_t at) {
  return std::uint32_t(file[at]) | std::uint32_t(file[at + 1]) << 8 |
         std::uint32_t(file[at + 2]) << 16 | std::uint32_t(file[at + 3]) << 24;
}

// The length field sits after the eight-byte signature, and the save test expects it to equal the
// whole file's size.
std::uint32_t lengthField(const std::vector<std::uint8_t>& file) { return u32At(file, 8); }

class StudioDocumentFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // Naming the directory after the running test keeps each test's files apart.
    dir = studio_test::scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  framedata& score() { return *doc.engine()->score; }
  // Member slot 2 gets a 9x4 picture, which cells call member 3; the cell on track 4 at frame 5
  // has x 50, and the width becomes 800. Marking the document modified makes a later new or open
  // ask first.
  void fillProject() {
    auto bmp = studio_test::solidBmp(9, 4, 0x123456);
    ASSERT_EQ(doc.engine()->cast->SetMember(2, bmp.data(), bmp.size(), 0), 1);
    itemdata cell;
    cell.member = 3;
    cell.frame = 5;
    cell.x = 50;
    cell.width = 9;
    cell.height = 4;
    ASSERT_EQ(score().Set(4, &cell), 1);
    doc.settings()->width = 800;
    doc.settings()->backColor = 0x00FF8040;
    doc.SetModifiedFlag();
  }

  std::string dir;
  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  RecordingSerializer serializer;
  studio::Profile profile;
  studio::RecentFileList recent;
  // Declared last, so the document, serializer, prompts, profile and recent list it is built with
  // already exist.
  studio::DocumentFiles files{doc, serializer, prompts, profile, recent};
};

TEST_F(StudioDocumentFiles, SavingAnEmptyProjectReportsEveryChunkInOrder) {
  // A path without an extension is given, and the save adds .nap.
  prompts.savePath = dir + "/empty";
  ASSERT_TRUE(files.save());
  const std::string path = dir + "/empty.nap";
  EXPECT_EQ(doc.pathName(), path);
  EXPECT_EQ(doc.title(), "empty.nap");
  EXPECT_EQ(serializer.captions,
            std::vector<std::string>{"現在プロジェクトを保存しています。しばらくお待ちください。"});
  // The save reports one status per chunk, from 10 through 18, in this order.
  EXPECT_EQ(serializer.statuses, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
  // Member progress is watched while the members are written and switched off afterwards.
  EXPECT_EQ(serializer.watches, (std::vector<bool>{true, false}));
  const auto bytes = studio_test::readFile(path);
  ASSERT_GE(bytes.size(), 12u);
  // The first eight bytes are the file's signature.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "VODA_P20");
  EXPECT_EQ(lengthField(bytes), bytes.size());
  EXPECT_EQ(recent.paths(), std::vector<std::string>{path});
  // The saved path becomes both the first recent file and the profile's File1 entry.
  EXPECT_EQ(profile.getString("Recent File List", "File1"), path);
}

TEST_F(StudioDocumentFiles, NewStartsAtTheFirstFrameWithNothingSelectedAt100Percent) {
  doc.CurrentFrame = 40;
  doc.SelectedTrack = 7;
  doc.SelectionStart = 30;
  doc.SelectionEnd = 45;
  doc.SelectedMember = 12;
  doc.ZoomPercent = 175;
  // A new document resets every editing field, the zoom included.
  ASSERT_TRUE(files.newDocument());
  EXPECT_EQ(doc.CurrentFrame, 0);
  EXPECT_EQ(doc.SelectedTrack, 0);
  EXPECT_EQ(doc.SelectionStart, 0);
  EXPECT_EQ(doc.SelectionEnd, 0);
  EXPECT_EQ(doc.SelectedMember, 0);
  EXPECT_EQ(doc.ZoomPercent, 100);
}

TEST_F(StudioDocumentFiles, TheModifiedFlagIsToldWhenItChanges) {
  int told = 0;
  doc.setModifiedChanged([&told] { ++told; });
  // The second call does not change the flag, so the callback fires once.
  doc.SetModifiedFlag();
  doc.SetModifiedFlag();
  EXPECT_EQ(told, 1);
  prompts.answer = studio::SaveAnswer::Discard;
  // The discarded project is replaced and the flag clears, which is the second change.
  ASSERT_TRUE(files.newDocument());
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(doc.IsModified());
  // Clears the callback so the document no longer refers to the local counter.
  doc.setModifiedChanged(nullptr);
}

TEST_F(StudioDocumentFiles, OpenThenSaveGivesTheSameBytes) {
  fillProject();
  prompts.savePath = dir + "/first.nap";
  ASSERT_TRUE(files.saveAs());
  EXPECT_FALSE(doc.IsModified());

  ASSERT_TRUE(files.newDocument());
  // A new document is back at the default width of 640 before the saved one is opened.
  EXPECT_EQ(doc.settings()->width, 640);
  ASSERT_TRUE(files.openDocument(dir + "/first.nap"));
  EXPECT_EQ(doc.settings()->width, 800);
  // The stage takes the opened width of 800 and keeps the height of 480.
  EXPECT_EQ(doc.StageSize, CSize(800, 480));
  EXPECT_EQ(score().Get(4, 5).x, 50);
  EXPECT_EQ(doc.engine()->cast->GetMemberSize(2), CSize(9, 4));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(serializer.captions.back(),
            "現在プロジェクトを展開しています。しばらくお待ちください。");

  prompts.savePath = dir + "/second.nap";
  ASSERT_TRUE(files.saveAs());
  // Opening and then saving unchanged writes byte for byte what the first save wrote.
  EXPECT_EQ(studio_test::readFile(dir + "/first.nap"), studio_test::readFile(dir + "/second.nap"));
}

TEST_F(StudioDocumentFiles, AFileThatIsNotAProjectLeavesAnUntitledEmptyProject) {
  fillProject();
  // The flag is cleared so opening does not first ask to save the filled project.
  doc.SetModifiedFlag(false);
  studio_test::writeFile(dir + "/text.nap",
                         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'});
  // Opening a file that is not a project still returns true; it shows a message and leaves an
  // empty, untitled project.
  EXPECT_TRUE(files.openDocument(dir + "/text.nap"));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "このファイルはタヴリンのプロジェクトではありません。");
  EXPECT_EQ(doc.engine()->cast->GetMember(2), nullptr);
  EXPECT_EQ(score().Get(4, 5).member, 0);
  EXPECT_EQ(doc.pathName(), "");
  // The foreign file is not added to the recent list.
  EXPECT_TRUE(recent.paths().empty());
  // Saving now asks for a name instead of overwriting the foreign file.
  prompts.savePath.clear();
  // With no name given, the save is cancelled and the 12-byte file stays as it was.
  EXPECT_FALSE(files.save());
  EXPECT_EQ(studio_test::readFile(dir + "/text.nap").size(), 12u);
}

TEST_F(StudioDocumentFiles, AFailedSaveLeavesThePreviousFileIntact) {
  fillProject();
  prompts.savePath = dir + "/keep.nap";
  ASSERT_TRUE(files.saveAs());
  const auto before = studio_test::readFile(dir + "/keep.nap");
  doc.SetModifiedFlag();
  serializer.failSaves = true;
  // The failing save keeps the modified flag and reports with a Stop message.
  EXPECT_FALSE(files.save());
  EXPECT_EQ(studio_test::readFile(dir + "/keep.nap"), before);
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].icon, studio::MessageIcon::Stop);
  // Nothing but the project and its lock is left in the folder.
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    entries.push_back(entry.path().filename().string());
  }
  std::sort(entries.begin(), entries.end());
  // Only the project and its hidden lock file remain, so the failed save left no other file
  // behind.
  EXPECT_EQ(entries, (std::vector<std::string>{".keep.nap.lock", "keep.nap"}));
}

TEST_F(StudioDocumentFiles, AWorkerThatThrowsGivesAMessageAndKeepsThePreviousFile) {
  // One case per kind of exception, each paired with the fault the worker must report for it.
  const struct {
    const char* name;
    std::function<void()> thrower;
    studio::WorkerFault fault;
  } cases[] = {
      {"memory", [] { throw std::bad_alloc(); }, studio::WorkerFault::OutOfMemory},
      {"other", [] { throw std::runtime_error("broken"); }, studio::WorkerFault::Failed},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string path = dir + "/" + each.name + ".nap";
    // The same fixture serves both cases, so the project is filled again and a first save without
    // the throw writes a good file.
    fillProject();
    serializer.throwing = nullptr;
    prompts.savePath = path;
    ASSERT_TRUE(files.saveAs());
    const auto before = studio_test::readFile(path);
    doc.SetModifiedFlag();
    // Messages and statuses are cleared so the count and the third-status throw both apply to this
    // save alone.
    prompts.messages.clear();
    serializer.statuses.clear();
    serializer.throwing = each.thrower;
    EXPECT_FALSE(files.save());
    EXPECT_EQ(serializer.fault, each.fault);
    EXPECT_EQ(studio_test::readFile(path), before);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, studio::MessageIcon::Stop);
    // The message includes the reason text for the fault.
    EXPECT_NE(prompts.messages[0].text.find(studio::workerFaultReason(each.fault)),
              std::string::npos)
        << prompts.messages[0].text;

    // Reading it back fails the same way and leaves an empty untitled project.
    doc.SetModifiedFlag(false);
    // The load also reports statuses, so clearing them makes its third status throw as well.
    serializer.statuses.clear();
    // The open returns true even though loading failed, and leaves the document without a path and
    // without the member.
    EXPECT_TRUE(files.openDocument(path));
    EXPECT_EQ(serializer.fault, each.fault);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_NE(prompts.messages[1].text.find(studio::workerFaultReason(each.fault)),
              std::string::npos)
        << prompts.messages[1].text;
    EXPECT_TRUE(doc.pathName().empty());
    EXPECT_EQ(doc.engine()->cast->GetMember(2), nullptr);
  }
}

TEST_F(StudioDocumentFiles, AModifiedProjectAsksBeforeItIsReplaced) {
  fillProject();
  // Cancel keeps the project as it was, and newDocument returns false.
  prompts.answer = studio::SaveAnswer::Cancel;
  EXPECT_FALSE(files.newDocument());
  EXPECT_EQ(score().Get(4, 5).x, 50);
  // The question names the project by the untitled title.
  EXPECT_EQ(prompts.askedFor, std::vector<std::string>{"無題"});

  // Save writes the project under savePath before the new one replaces it.
  prompts.answer = studio::SaveAnswer::Save;
  prompts.savePath = dir + "/asked.nap";
  EXPECT_TRUE(files.newDocument());
  EXPECT_TRUE(std::filesystem::exists(dir + "/asked.nap"));
  EXPECT_EQ(score().Get(4, 5).member, 0);

  fillProject();
  // Discard opens the other file without saving the current project.
  prompts.answer = studio::SaveAnswer::Discard;
  EXPECT_TRUE(files.openDocument(dir + "/asked.nap"));
  EXPECT_EQ(score().Get(4, 5).x, 50);
}

// The project file cut in the middle of its compressed members.
std::vector<std::uint8_t> cutInMembers(const std::vector<std::uint8_t>& whole) {
  // Chunks begin at offset 12, after the signature and the length field, and each has a 4-byte
  // tag, a 4-byte length and that many bytes. A chunk of length 100 at offset 12 puts the next one
  // at 120; a member chunk of length 1000 at 120 is cut after 120 + 8 + 500 = 628 bytes.
  for (std::size_t at = 12; at + 8 <= whole.size();) {
    const std::uint32_t length = u32At(whole, at + 4);
    if (std::string(whole.begin() + at, whole.begin() + at + 4) == "BMPZ") {
      return {whole.begin(), whole.begin() + at + 8 + length / 2};
    }
    at += 8 + length;
  }
  // With no member chunk found, the file is returned whole and the test is marked failed.
  ADD_FAILURE() << "no members chunk";
  return whole;
}

TEST_F(StudioDocumentFiles, ADamagedFileWarnsOnceAndTheFirstSaveOverItAsks) {
  fillProject();
  prompts.savePath = dir + "/whole.nap";
  ASSERT_TRUE(files.saveAs());
  const std::string cut = dir + "/cut.nap";
  const auto cutBytes = cutInMembers(studio_test::readFile(dir + "/whole.nap"));
  studio_test::writeFile(cut, cutBytes);

  ASSERT_TRUE(files.openDocument(dir + "/whole.nap"));
  // The whole file opens without any warning.
  EXPECT_TRUE(prompts.messages.empty());
  ASSERT_TRUE(files.openDocument(cut));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].icon, studio::MessageIcon::Warning);
  const std::string& warning = prompts.messages[0].text;
  // The warning begins with the file's name and lists the parts that were damaged.
  EXPECT_EQ(warning.find("cut.nap は壊れています。"), 0u) << warning;
  EXPECT_NE(warning.find("キャストメンバー、サウンド、ラベル"), std::string::npos) << warning;
  // The score comes before the cut, so it is read whole and is not named.
  EXPECT_EQ(warning.find("スコア"), std::string::npos) << warning;
  // What could be read is there; the title names the file as usual.
  EXPECT_EQ(score().Get(4, 5).x, 50);
  EXPECT_EQ(doc.title(), "cut.nap");

  // Declining keeps the damaged file as it was.
  EXPECT_FALSE(files.save());
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0].find("cut.nap は壊れたファイルから"), 0u);
  EXPECT_EQ(studio_test::readFile(cut), cutBytes);

  // Saving under another name never asks, nor do later saves there.
  prompts.savePath = dir + "/rescued.nap";
  // A save under another name, and later saves to that name, raise no question.
  EXPECT_TRUE(files.saveAs());
  EXPECT_TRUE(files.save());
  EXPECT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(studio_test::readFile(cut), cutBytes);

  // Agreeing writes over it once; the file is whole from then on.
  ASSERT_TRUE(files.openDocument(cut));
  // Opening the damaged file again gives its warning again.
  EXPECT_EQ(prompts.messages.size(), 2u);
  prompts.confirmAnswer = true;
  EXPECT_TRUE(files.save());
  EXPECT_TRUE(files.save());
  // After one agreed overwrite the file counts as whole, so the second save asks nothing.
  EXPECT_EQ(prompts.questions.size(), 2u);
  EXPECT_EQ(studio_test::readFile(cut), studio_test::readFile(dir + "/rescued.nap"));
  ASSERT_TRUE(files.openDocument(cut));
  EXPECT_EQ(prompts.messages.size(), 2u);
  // Reopening gives no warning, and the load status reports a complete read.
  EXPECT_TRUE(doc.loadStatus().complete());
}

// A preview host whose timer and full-screen calls do nothing, so the player can be stepped by
// calling OnTimer.
class NoPreviewWindow : public studio::PreviewHost {
public:
  void startFrameTimer(int) override {}
  void stopFrameTimer() override {}
  void showFullScreen() override {}
  void hideFullScreen() override {}
};

// Everything that plays or exports the opened project reads the size, speed
// and length its file brought, not a new project's.
TEST_F(StudioDocumentFiles, AnOpenedProjectPlaysAndExportsWithItsOwnSettings) {
  // Longer than the 1000 frames a new project has.
  constexpr int kLength = 1300;
  const std::string path = dir + "/wide.nap";
  {
    // The project is built straight in an engine and written with the codec, outside the document.
    CTavEngine project;
    *project.settings = ProjectSettings{1024, 768, 0x00102030, 1, 2, kLength};
    render_test::putMember(*project.cast, 0, render_test::makePicture(40, 40, 0xE03020));
    // A member that moves every frame for a while, and the last cell at the
    // last frame.
    for (int frame = 0; frame < 40; ++frame) {
      render_test::storeCell(*project.score, 1,
                             render_test::cellOf(1, frame, 100 + 10 * frame, 300, 40, 40));
    }
    // A cell at frame 1299 makes the score reach the project's last frame.
    render_test::storeCell(*project.score, 1, render_test::cellOf(1, kLength - 1, 0, 0, 40, 40));
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(codec::writeProject(project, *project.settings, file));
  }
  ASSERT_TRUE(files.openDocument(path));

  // The preview goes on past a new project's length and wraps at its own.
  NoPreviewWindow window;
  studio::PreviewPlayer preview(doc, window);
  // From frame 1000 the preview moves on to 1001, past a new project's length, and from frame 1299
  // it wraps to 0.
  for (const auto& [from, to] : {std::pair(1000, 1001), std::pair(kLength - 1, 0)}) {
    doc.CurrentFrame = from;
    preview.OnTimer();
    EXPECT_EQ(doc.CurrentFrame, to) << from;
  }

  // "動画として書き出す" offers the stage's size.
  const studio::VideoExportModel model(*doc.engine());
  EXPECT_EQ(model.widthText, "1024");
  EXPECT_EQ(model.heightText, "768");

  // At speed 2 a second of video holds 15 pictures, each shown 66 ms.
  video::PlanRequest plan;
  plan.seconds = 1;
  plan.seed = 1;
  video::ExportRequest request;
  request.path = dir + "/wide.gif";
  request.width = 128;
  request.height = 96;
  std::string message;
  // On failure start returns nothing and puts the reason in message.
  const auto job = studio::VideoExportJob::start(*doc.engine(), plan, request, message);
  ASSERT_TRUE(job) << message;
  job->wait();
  ASSERT_EQ(job->result().outcome, video::ExportOutcome::Written) << job->result().error;
  const video_test::Decoded decoded = video_test::decodeFile(request.path);
  EXPECT_EQ(decoded.pts.size(), 15u);
  // The 92 matches 924 ms counted in hundredths of a second, rounded down.
  EXPECT_EQ(decoded.pts.back(), 92);  // the 15th picture starts at 14 * 66 ms
}

TEST_F(StudioDocumentFiles, AProjectOpenInAnotherEditorOpensReadOnlyOrNotAtAll) {
  fillProject();
  const std::string path = dir + "/shared.nap";
  prompts.savePath = path;
  ASSERT_TRUE(files.saveAs());
  const auto saved = studio_test::readFile(path);

  // A second editor with its own prompts, profile and recent list shares the clipboard and
  // serializer.
  studio_test::FakePrompts otherPrompts;
  CTavrinexDoc other{clipboard, otherPrompts};
  studio::Profile otherProfile;
  studio::RecentFileList otherRecent;
  studio::DocumentFiles otherFiles{other, serializer, otherPrompts, otherProfile, otherRecent};
  // The first editor still has the file open, so the second asks about opening it read-only; with
  // the default answer it declines and opens nothing.
  EXPECT_FALSE(otherFiles.openDocument(path));
  ASSERT_EQ(otherPrompts.questions.size(), 1u);
  EXPECT_EQ(otherPrompts.questions[0].find("shared.nap は他のタヴリンで開かれています。"), 0u);
  EXPECT_NE(otherPrompts.questions[0].find("読み取り専用で開きますか?"), std::string::npos);
  EXPECT_EQ(other.pathName(), "");

  otherPrompts.confirmAnswer = true;
  ASSERT_TRUE(otherFiles.openDocument(path));
  // A read-only open still loads the project.
  EXPECT_TRUE(otherFiles.readOnly());
  EXPECT_EQ(other.engine()->score->Get(4, 5).x, 50);
  // A save asks for another name instead of writing over the other editor's file.
  other.SetModifiedFlag();
  otherPrompts.savePath.clear();
  // A read-only save asks for a new name, and an empty name cancels it.
  EXPECT_FALSE(otherFiles.save());
  otherPrompts.savePath = path;
  // Choosing the file the other editor holds is refused with a message, and the file keeps its
  // bytes.
  EXPECT_FALSE(otherFiles.saveAs());
  EXPECT_NE(otherPrompts.messages.back().text.find("他のタヴリンで開かれているため"),
            std::string::npos);
  EXPECT_EQ(studio_test::readFile(path), saved);
  otherPrompts.savePath = dir + "/mine.nap";
  EXPECT_TRUE(otherFiles.save());
  // Saving under a name of its own ends the read-only state.
  EXPECT_FALSE(otherFiles.readOnly());

  // Once the first editor lets go, the file opens without a question.
  ASSERT_TRUE(files.newDocument());
  const std::size_t asked = otherPrompts.questions.size();
  ASSERT_TRUE(otherFiles.openDocument(path));
  EXPECT_FALSE(otherFiles.readOnly());
  EXPECT_EQ(otherPrompts.questions.size(), asked);
}

TEST_F(StudioDocumentFiles, ARecentFileThatIsGoneLeavesTheList) {
  prompts.savePath = dir + "/gone.nap";
  ASSERT_TRUE(files.saveAs());
  std::filesystem::remove(dir + "/gone.nap");
  // Opening a recent file that no longer exists fails with one message.
  EXPECT_FALSE(files.openRecent(0));
  EXPECT_TRUE(recent.paths().empty());
  // The entry leaves both the list and the profile.
  EXPECT_EQ(profile.getString("Recent File List", "File1"), "");
  EXPECT_EQ(prompts.messages.size(), 1u);
}

}  // namespace

// Opening keeps each member's stream with it, so Ctrl+S right after opening
// writes the members without compressing them again.
TEST_F(StudioDocumentFiles, OpenedMembersKeepTheirStreams) {
  // After opening, the cast keeps each member's saved stream, and the member in slot 2 has one.
  fillProject();
  prompts.savePath = dir + "/first.nap";
  ASSERT_TRUE(files.saveAs());
  ASSERT_TRUE(files.newDocument());
  ASSERT_TRUE(files.openDocument(dir + "/first.nap"));
  const platform::PixelBytes* stream = doc.engine()->cast->savedStream(2);
  ASSERT_NE(stream, nullptr);
  const auto bytes = studio_test::readFile(dir + "/first.nap");
  // The stream's bytes are found unchanged inside the file that was opened.
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), stream->begin(), stream->end()), bytes.end());
}
