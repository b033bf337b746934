/*
 * Tests the screen-saver export path from the picture choice to the bytes on disk.
 * ConfigPictureModel keeps one picture in slot 0 of a config engine. runExportCommand asks for
 * that picture, then for a save file and filter, then writes with the same engine. The runtime
 * target it writes for is stored in the Profile and offered first on the next run. RecordingSteps
 * overrides the dialog and write steps to record what reaches them. RecordingReport records what
 * the write worker reports.
 */
#include "studio/shell/export_command.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/profile.h"
#include "studio/shell/project_io.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"

namespace {

// A null bitmap gives an empty CSize, so a missing picture can be compared with an expected size.
CSize pictureSize(HBITMAP picture) {
  return picture ? CSize(picture->width(), picture->height()) : CSize();
}

// Copies four bytes at `at` in host byte order; memcpy avoids an unaligned read. The caller must
// keep at + 4 within the vector.
std::uint32_t u32At(const std::vector<BYTE>& bytes, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

TEST(StudioConfigPicture, HoldsOnePictureAndKeepsItWhenAChoiceFails) {
  const std::string dir = studio_test::scratchDir("config-picture");
  const auto defaultPicture = studio_test::solidBmp(40, 11, 0x336699);
  studio_test::writeFile(dir + "/wide.BMP", studio_test::solidBmp(30, 6, 0xFF0000));
  studio_test::writeFile(dir + "/tall.png", studio_test::solidPng(5, 25, 0x00FF00));
  studio_test::writeFile(dir + "/broken.png", {'n', 'o', 't'});
  studio_test::writeFile(dir + "/broken.bmp", {'B', 'M', 0, 1});
  studio_test::writeFile(dir + "/picture.gif", studio_test::solidBmp(8, 8, 0));

  const auto engine = studio::makeConfigEngine();
  studio::ConfigPictureModel model(*engine, defaultPicture);
  EXPECT_EQ(model.picture(), nullptr);
  model.OnInitDialog();
  EXPECT_EQ(pictureSize(model.picture()), CSize(40, 11));

  const struct {
    const char* file;
    bool changed;
    CSize size;
  } steps[] =
      {
          {"wide.BMP", true, {30, 6}},    {"tall.png", true, {5, 25}},
          {"broken.png", false, {5, 25}}, {"broken.bmp", false, {5, 25}},
          {"picture.gif", true, {8, 8}},  // the content decides, not the name
          {"missing.jpg", false, {8, 8}}, {"", false, {8, 8}},
      };
  // The steps run in order on one model, so each expected size carries over from the last success:
  // both broken files and the missing file keep whichever picture was chosen last.
  for (const auto& step : steps) {
    // An empty file name gives an empty path, the same as choosing nothing.
    const std::string path = *step.file ? dir + "/" + step.file : std::string();
    EXPECT_EQ(model.OnChoose(path), step.changed) << step.file;
    EXPECT_EQ(pictureSize(model.picture()), step.size) << step.file;
    // A file that cannot be read is named; an empty choice says nothing.
    EXPECT_EQ(model.failureMessage().empty(), step.changed || !*step.file) << step.file;
    if (!model.failureMessage().empty()) {
      // rfind with a start of 0 matches only at position 0, so this checks that the message begins
      // with the file's name.
      EXPECT_EQ(model.failureMessage().rfind(step.file, 0), 0u) << model.failureMessage();
    }
  }
  // Only slot 0 is ever used.
  for (int slot = 1; slot < memberdata::kSlots; ++slot) {
    // ASSERT stops the loop at the first slot that holds a member.
    ASSERT_EQ(engine->cast->GetMember(slot), nullptr);
  }
}

// Records the engine given to the picture dialog and what the write step receives, so tests can
// check the order of steps and that both steps share one engine.
class RecordingSteps : public studio::ExportSteps {
public:
  bool runConfigPictureDialog(CTavEngine& configEngine) override {
    dialogEngine = &configEngine;
    studio::ConfigPictureModel model(configEngine, picture);
    // OnInitDialog puts the picture into slot 0 of the config engine, where runExportProgress
    // reads it back as configSize.
    model.OnInitDialog();  // closed at once
    return pictureAccepted;
  }
  bool runExportProgress(const std::string& path, CTavEngine& configEngine, RuntimeTarget target,
                         std::string& error) override {
    exportedTo = path;
    exportedFor = target;
    configSize = pictureSize(configEngine.cast->GetMember(0));
    sameEngine = &configEngine == dialogEngine;
    // The error is set even when the write succeeds, so the command must report it only when false
    // is returned.
    error = "disk full";
    return succeed;
  }

  std::vector<unsigned char> picture = studio_test::solidBmp(40, 11, 0x336699);
  CTavEngine* dialogEngine = nullptr;
  std::string exportedTo;
  std::optional<RuntimeTarget> exportedFor;
  CSize configSize;
  bool sameEngine = false;
  bool succeed = true;
  bool pictureAccepted = true;
};

TEST(StudioExportCommand, TheSaveDialogStartsWithTheProjectsName) {
  const struct {
    const char* project;
    const char* suggested;
  } cases[] = {{"/x/夜空.nap", "夜空.scr"}, {"", "無題.scr"}, {"/x/a.b.nap", "a.b.scr"}};
  for (const auto& c : cases) {
    studio_test::FakePrompts prompts;
    RecordingSteps steps;
    studio::Profile profile;
    // The command is expected to return false, so only the suggested name is checked.
    EXPECT_FALSE(studio::runExportCommand(prompts, steps, profile, c.project));
    EXPECT_EQ(prompts.lastSuggested, c.suggested) << c.project;
  }
}

TEST(StudioExportCommand, AsksForThePictureThenTheFileAndWritesWithTheSameConfigEngine) {
  for (const char* chosen : {"", "/somewhere/saver.scr"}) {
    studio_test::FakePrompts prompts;
    prompts.savePath = chosen;
    RecordingSteps steps;
    studio::Profile profile;
    // It returns true only when a file was chosen. The empty path is the cancelled case.
    EXPECT_EQ(studio::runExportCommand(prompts, steps, profile), *chosen != '\0');
    EXPECT_NE(steps.dialogEngine, nullptr);
    EXPECT_EQ(
        prompts.lastFilter,
        "Windows 用スクリーンセーバー (*.scr)|*.scr|Linux 用スクリーンセーバー (*.scr)|*.scr||");
    EXPECT_EQ(steps.exportedTo, chosen);  // cancelled: nothing written
    if (*chosen) {
      EXPECT_TRUE(steps.sameEngine);
      EXPECT_EQ(steps.configSize, CSize(40, 11));
      // The end is told, naming the file.
      ASSERT_EQ(prompts.messages.size(), 1u);
      EXPECT_NE(prompts.messages[0].text.find(chosen), std::string::npos);
      EXPECT_EQ(prompts.messages[0].icon, studio::MessageIcon::Information);
    } else {
      EXPECT_TRUE(prompts.messages.empty());
    }
  }
  {
    // Backing out of the picture dialog ends the command before the file chooser.
    studio_test::FakePrompts prompts;
    prompts.savePath = "/somewhere/saver.scr";
    RecordingSteps steps;
    steps.pictureAccepted = false;
    studio::Profile profile;
    EXPECT_FALSE(studio::runExportCommand(prompts, steps, profile));
    // An empty filter shows that the file chooser was never opened.
    EXPECT_TRUE(prompts.lastFilter.empty());
    EXPECT_TRUE(steps.exportedTo.empty());
  }
  // A failed write is reported with its reason.
  studio_test::FakePrompts prompts;
  prompts.savePath = "/somewhere/saver.scr";
  RecordingSteps steps;
  steps.succeed = false;
  studio::Profile profile;
  EXPECT_FALSE(studio::runExportCommand(prompts, steps, profile));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].text.find("disk full"), std::string::npos);
}

// The runs share one Profile, so each run's offered filter is the target remembered by the run
// before. It starts at Linux, so filter 1 is offered first. Choosing 0 then stores windows. A run
// with no chosen filter writes the offered one. A run with no path leaves windows stored. Choosing
// 7 keeps linux.
TEST(StudioExportCommand, TheFileFilterChoosesTheRuntimeAndTheNextExportOffersItFirst) {
  // Filter 0 is Windows, 1 Linux; a run without a file changes nothing.
  const struct {
    const char* savePath;
    std::optional<int> chosen;
    int offered;
    std::optional<RuntimeTarget> written;
    const char* remembered;
  } runs[] = {
      {"/a.scr", 0, 1, RuntimeTarget::Windows, "windows"},
      {"/b.scr", std::nullopt, 0, RuntimeTarget::Windows, "windows"},
      {"", 1, 0, std::nullopt, "windows"},
      {"/c.scr", 1, 0, RuntimeTarget::Linux, "linux"},
      {"/d.scr", 7, 1, RuntimeTarget::Linux, "linux"},  // an unknown filter keeps the last kind
      {"/e.scr", 0, 1, RuntimeTarget::Windows, "windows"},
  };
  studio::Profile profile;
  // A new Profile starts with Linux.
  EXPECT_EQ(studio::rememberedRuntimeTarget(profile), RuntimeTarget::Linux);
  for (const auto& run : runs) {
    studio_test::FakePrompts prompts;
    prompts.savePath = run.savePath;
    prompts.chosenFilter = run.chosen;
    RecordingSteps steps;
    EXPECT_EQ(studio::runExportCommand(prompts, steps, profile), run.written.has_value())
        << run.savePath;
    EXPECT_EQ(prompts.offeredFilter, run.offered) << run.savePath;
    EXPECT_EQ(steps.exportedFor, run.written) << run.savePath;
    EXPECT_NE(profile.serialize().find(std::string("ScreenSaverFor=") + run.remembered),
              std::string::npos)
        << run.savePath;
  }
  EXPECT_EQ(studio::rememberedRuntimeTarget(profile), RuntimeTarget::Windows);
}

// Records each caption, status id and watch switch that the worker sends. Appended members are
// ignored.
class RecordingReport : public studio::ProgressReport {
public:
  void setCaption(const std::string& caption) override { captions.push_back(caption); }
  void selectStatus(int status) override { statuses.push_back(status); }
  void appendMember(int) override {}
  void watchMemberProgress(bool on) override { watches.push_back(on); }
  std::vector<std::string> captions;
  std::vector<int> statuses;
  std::vector<bool> watches;
};

TEST(StudioExportCommand, WorkerWritesTheRuntimeThenTheBlockWithTheConfigPicture) {
  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc(clipboard, prompts);
  doc.OnNewDocument();
  const auto member = studio_test::solidBmp(9, 4, 0x123456);
  ASSERT_EQ(doc.engine()->cast->SetMember(2, member.data(), member.size(), 0), 1);
  const auto configEngine = studio::makeConfigEngine();
  const auto picture = studio_test::solidBmp(40, 11, 0x336699);
  studio::ConfigPictureModel(*configEngine, picture).OnInitDialog();
  // A runtime of 1234 bytes fixes where the block starts. Its eight-byte marker ends at 1242, the
  // length word ends at 1246, and the tagged records start there.
  const std::vector<BYTE> runtime(1234, 0xCC);

  RecordingReport report;
  std::atomic<int> progress{0};
  CMemFile file;
  ASSERT_TRUE(studio::runWriteWorker(
      studio::ProgressMode::Export, report, progress, [&](const codec::ContainerHooks& hooks) {
        return codec::writeScreenSaver(*doc.engine(), *doc.settings(), *configEngine->cast, runtime,
                                       file, hooks);
      }));
  EXPECT_EQ(
      report.captions,
      std::vector<std::string>{"現在スクリーンセーバーを作成しています。しばらくお待ちください。"});
  // The status ids must come in exactly this order.
  EXPECT_EQ(report.statuses, (std::vector<int>{10, 20, 11, 12, 13, 14, 15, 16, 17, 18}));
  // Watching member progress is switched on once and off once.
  EXPECT_EQ(report.watches, (std::vector<bool>{true, false}));
  EXPECT_EQ(progress.load(), 3);  // member number of the last bitmap record

  const std::vector<BYTE>& bytes = file.bytes();
  ASSERT_GT(bytes.size(), runtime.size() + 12);
  EXPECT_TRUE(std::equal(runtime.begin(), runtime.end(), bytes.begin()));
  EXPECT_EQ(std::string(bytes.begin() + 1234, bytes.begin() + 1242), "VODA_S21");
  // The length word covers the whole block, marker and length word included.
  EXPECT_EQ(u32At(bytes, 1242), bytes.size() - runtime.size());
  std::vector<std::string> tags;
  // Each record is a 4-byte tag, a 4-byte length and its payload. A record of length 20 at 1246
  // puts the next one at 1274.
  for (std::size_t at = 1246; at + 8 <= bytes.size(); at += 8 + u32At(bytes, at + 4)) {
    tags.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"P_DT", "CONG", "SCHE", "GRP_", "BMPZ", "WAVM", "TX_D",
                                            "BM_S", "TX_S", "LBL_"}));

  // The runtime's reader finds the picture in "CONG".
  CMemFile block(std::vector<BYTE>(bytes.begin() + 1234, bytes.end()));
  memberdata shown;
  // The reader is given only the block, starting at its marker.
  ASSERT_TRUE(codec::readConfigPicture(shown, block));
  EXPECT_EQ(pictureSize(shown.GetMember(0)), CSize(40, 11));
}

}  // namespace
