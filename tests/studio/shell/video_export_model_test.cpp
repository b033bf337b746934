/*
 * Tests the video export dialog model and the command that drives it. VideoExportModel opens from
 * an engine's project, and accept turns its text fields into a plan request and an output size, or
 * into a message naming the bad field. runVideoExportCommand goes through the dialog, the save
 * prompt and the progress step, which the tests script through VideoExportSteps and FakePrompts.
 * VideoExportJob renders from its own copy of the project while the caller carries on.
 */
#include "studio/shell/video_export_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "studio/studio_fixture.h"
#include "video/video_fixture.h"

namespace {

using namespace video_test;
using studio_test::FakePrompts;

// The dialog answers from a list of models; the progress window waits or
// cancels at once.
class ScriptedSteps : public studio::VideoExportSteps {
public:
  // Each call takes the first scripted answer and reports OK; with none left it reports cancel, so
  // a test with no answers cancels at the first dialog.
  bool runDialog(studio::VideoExportModel& model) override {
    ++dialogs;
    if (answers.empty()) return false;
    answers.front()(model);
    answers.erase(answers.begin());
    return true;
  }
  void runProgress(studio::VideoExportJob& job) override {
    // Cancelling at once drives the command's cancel path; otherwise this polls every 5 ms until
    // the job reports finished.
    if (cancelAtOnce) {
      job.cancel();
      return;
    }
    while (!job.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::vector<std::function<void(studio::VideoExportModel&)>> answers;
  bool cancelAtOnce = false;
  int dialogs = 0;
};

class VideoExportCommandTest : public ::testing::Test {
protected:
  void SetUp() override { buildProject(m_engine); }
  CTavEngine m_engine;
  TemporaryFolder m_folder;
  FakePrompts m_prompts;
  ScriptedSteps m_steps;
};

TEST(VideoExportModel, OpensWithTheStageAndTheUsedScore) {
  CTavEngine engine;
  buildProject(engine);
  const studio::VideoExportModel model(engine);
  EXPECT_EQ(model.format, video::VideoFormat::Mp4);
  EXPECT_EQ(model.length, studio::VideoLength::OnePass);
  // The frame range defaults to the project's last frame and the size texts to the stage size,
  // while the seed starts blank.
  EXPECT_EQ(model.lastText, std::to_string(kLastFrame));
  EXPECT_EQ(model.widthText, std::to_string(kStageWidth));
  EXPECT_EQ(model.heightText, std::to_string(kStageHeight));
  EXPECT_EQ(model.seedText, "");
}

TEST(VideoExportModel, AcceptTakesFieldsInRangeAndNamesTheWrongOne) {
  CTavEngine engine;
  buildProject(engine);
  struct Case {
    studio::VideoLength length;
    const char* seconds;
    const char* first;
    const char* last;
    const char* seed;
    const char* width;
    bool accepted;
    const char* complaint;
  };
  // "x" marks fields the chosen length must not read. Seconds of 0 or 3601 are refused, and frames
  // need first no greater than last and not negative. The seed 4294967296 is one past the 32-bit
  // unsigned range, and a width of 1 or a blank width is refused.
  const Case cases[] = {
      {studio::VideoLength::OnePass, "x", "x", "x", "7", "320", true, ""},
      {studio::VideoLength::Seconds, "12", "x", "x", "7", "320", true, ""},
      {studio::VideoLength::Seconds, "0", "0", "1", "7", "320", false, "秒数"},
      {studio::VideoLength::Seconds, "3601", "0", "1", "7", "320", false, "秒数"},
      {studio::VideoLength::Frames, "x", "5", "9", "7", "320", true, ""},
      {studio::VideoLength::Frames, "x", "9", "5", "7", "320", false, "フレーム"},
      {studio::VideoLength::Frames, "x", "-1", "5", "7", "320", false, "フレーム"},
      {studio::VideoLength::OnePass, "x", "x", "x", "4294967296", "320", false, "乱数の種"},
      {studio::VideoLength::OnePass, "x", "x", "x", "a", "320", false, "乱数の種"},
      {studio::VideoLength::OnePass, "x", "x", "x", "7", "1", false, "サイズ"},
      {studio::VideoLength::OnePass, "x", "x", "x", "7", "", false, "サイズ"},
  };
  for (const Case& c : cases) {
    studio::VideoExportModel model(engine);
    model.length = c.length;
    model.secondsText = c.seconds;
    model.firstText = c.first;
    model.lastText = c.last;
    model.seedText = c.seed;
    model.widthText = c.width;
    video::PlanRequest plan;
    int width = 0, height = 0;
    std::string message;
    EXPECT_EQ(model.accept(plan, width, height, message), c.accepted)
        << c.seconds << " " << c.first;
    // find("") returns 0, so for accepted cases with an empty complaint this check holds whatever
    // the message is.
    EXPECT_NE(message.find(c.complaint), std::string::npos) << message;
    if (!c.accepted) continue;
    EXPECT_EQ(plan.seed, 7u);
    EXPECT_EQ(width, 320);
    // Height was left at its opening text, so it stays the stage height while the width becomes
    // 320.
    EXPECT_EQ(height, kStageHeight);
    // Only the field that matches the chosen length is filled, and a one-pass plan has neither.
    EXPECT_EQ(plan.seconds.has_value(), c.length == studio::VideoLength::Seconds);
    EXPECT_EQ(plan.frames.has_value(), c.length == studio::VideoLength::Frames);
  }
}

TEST(VideoExportModel, GifQualityIsCheckedOnlyForGif) {
  CTavEngine engine;
  buildProject(engine);
  struct Case {
    video::VideoFormat format;
    int quality;
    bool accepted;
  };
  // GIF accepts quality 1 and 100 and refuses 0 and 101; MP4 accepts 0 because the GIF range is
  // checked only for GIF.
  for (const Case& c :
       {Case{video::VideoFormat::Gif, 1, true}, Case{video::VideoFormat::Gif, 100, true},
        Case{video::VideoFormat::Gif, 0, false}, Case{video::VideoFormat::Gif, 101, false},
        Case{video::VideoFormat::Mp4, 0, true}}) {
    studio::VideoExportModel model(engine);
    EXPECT_EQ(model.gifQuality, video::kDefaultGifQuality);
    model.format = c.format;
    model.gifQuality = c.quality;
    video::PlanRequest plan;
    int width = 0, height = 0;
    std::string message;
    EXPECT_EQ(model.accept(plan, width, height, message), c.accepted) << c.quality;
    EXPECT_EQ(message.find("GIF の画質") != std::string::npos, !c.accepted) << message;
  }
}

TEST(VideoExportModel, SaveDialogNamesAndFilters) {
  EXPECT_EQ(studio::suggestedVideoName("/x/夜空.nap", video::VideoFormat::Gif), "夜空.gif");
  // With no project path, the name falls back to a fixed base name plus the format's extension.
  EXPECT_EQ(studio::suggestedVideoName("", video::VideoFormat::WebM), "無題.webm");
  CTavEngine engine;
  buildProject(engine);
  studio::VideoExportModel model(engine);
  model.format = video::VideoFormat::Gif;
  // The filter is a description and a pattern separated by pipes, ending in a double pipe.
  EXPECT_EQ(model.fileFilter(), "GIF アニメーション (*.gif)|*.gif||");
  EXPECT_EQ(model.extension(), "gif");
}

TEST_F(VideoExportCommandTest, AWrongFieldIsToldAndTheDialogComesBack) {
  // Zero seconds is refused with a warning, and the dialog reopens with the typed text kept. The
  // second answer corrects it and switches to GIF, so the filter, the suggested name and the added
  // extension all follow GIF.
  m_steps.answers.push_back([](studio::VideoExportModel& model) {
    model.length = studio::VideoLength::Seconds;
    model.secondsText = "0";
  });
  m_steps.answers.push_back([](studio::VideoExportModel& model) {
    EXPECT_EQ(model.secondsText, "0");  // what was typed stays
    model.format = video::VideoFormat::Gif;
    model.secondsText = "1";
  });
  m_prompts.savePath = m_folder.file("typed");  // no extension: the format's is added
  EXPECT_TRUE(studio::runVideoExportCommand(m_engine, "p.nap", m_prompts, m_steps));
  ASSERT_EQ(m_prompts.messages.size(), 2u);
  EXPECT_EQ(m_prompts.messages[0].icon, studio::MessageIcon::Warning);
  EXPECT_EQ(m_prompts.lastFilter, "GIF アニメーション (*.gif)|*.gif||");
  EXPECT_EQ(m_prompts.lastSuggested, "p.gif");
  EXPECT_EQ(decodeFile(m_folder.file("typed.gif")).frames.empty(), false);
  // It ends with a message, as the screen saver export does.
  EXPECT_EQ(m_prompts.messages[1].icon, studio::MessageIcon::Information);
  EXPECT_EQ(m_prompts.messages[1].text, "動画を書き出しました。\n" + m_folder.file("typed.gif"));
}

TEST_F(VideoExportCommandTest, TheNextExportStartsWithTheLastFormatAndLength) {
  // remembered carries format, length and seconds into the next command, and it is updated once
  // the dialog is accepted even if the save prompt is then cancelled.
  studio::VideoExportChoice remembered;
  m_steps.answers.push_back([](studio::VideoExportModel& model) {
    EXPECT_EQ(model.format, video::VideoFormat::Mp4);
    model.format = video::VideoFormat::Gif;
    model.length = studio::VideoLength::Seconds;
    model.secondsText = "1";
  });
  m_prompts.savePath = m_folder.file("first.gif");
  EXPECT_TRUE(studio::runVideoExportCommand(m_engine, "p.nap", m_prompts, m_steps, &remembered));
  bool asked = false;
  m_steps.answers.push_back([&asked](studio::VideoExportModel& model) {
    asked = true;
    EXPECT_EQ(model.format, video::VideoFormat::Gif);
    EXPECT_EQ(model.length, studio::VideoLength::Seconds);
    EXPECT_EQ(model.secondsText, "1");
  });
  // Cancelled at the save dialog: the dialog's choice is kept all the same.
  m_prompts.savePath.clear();
  EXPECT_FALSE(studio::runVideoExportCommand(m_engine, "p.nap", m_prompts, m_steps, &remembered));
  EXPECT_TRUE(asked);
  EXPECT_EQ(remembered.format, video::VideoFormat::Gif);
}

TEST_F(VideoExportCommandTest, CancellingAnyStepWritesNothing) {
  EXPECT_FALSE(studio::runVideoExportCommand(m_engine, "p.nap", m_prompts, m_steps));  // the dialog
  m_steps.answers.push_back([](studio::VideoExportModel&) {});
  EXPECT_FALSE(
      studio::runVideoExportCommand(m_engine, "p.nap", m_prompts, m_steps));  // the save dialog
  m_steps.answers.push_back([](studio::VideoExportModel& model) { model.seedText = "3"; });
  m_steps.cancelAtOnce = true;
  m_prompts.savePath = m_folder.file("c.mp4");
  EXPECT_FALSE(
      studio::runVideoExportCommand(m_engine, "p.nap", m_prompts, m_steps));  // the progress window
  // None of the three cancellations shows a message or leaves any file in the folder.
  EXPECT_TRUE(m_prompts.messages.empty());
  EXPECT_EQ(m_folder.entries(), 0u);
}

TEST_F(VideoExportCommandTest, FailuresAreToldInJapanese) {
  m_steps.answers.push_back([](studio::VideoExportModel&) {});
  // A path in a missing folder fails with a Stop message that begins with the failure line. An
  // engine with no project fails as well, with 空 in its message, and neither writes a file.
  m_prompts.savePath = m_folder.file("no/such/folder.mp4");
  EXPECT_FALSE(studio::runVideoExportCommand(m_engine, "p.nap", m_prompts, m_steps));
  ASSERT_EQ(m_prompts.messages.size(), 1u);
  EXPECT_EQ(m_prompts.messages[0].icon, studio::MessageIcon::Stop);
  EXPECT_EQ(m_prompts.messages[0].text.rfind("動画を書き出せませんでした。", 0), 0u);

  CTavEngine empty;
  m_steps.answers.push_back([](studio::VideoExportModel&) {});
  m_prompts.savePath = m_folder.file("e.mp4");
  EXPECT_FALSE(studio::runVideoExportCommand(empty, "p.nap", m_prompts, m_steps));
  ASSERT_EQ(m_prompts.messages.size(), 2u);
  EXPECT_NE(m_prompts.messages[1].text.find("空"), std::string::npos);
  EXPECT_EQ(m_folder.entries(), 0u);
}

TEST_F(VideoExportCommandTest, TheJobWorksOnACopyWhileTheProjectChanges) {
  video::PlanRequest plan;
  plan.seed = 5;
  video::ExportRequest request;
  request.path = m_folder.file("j.gif");
  std::string message;
  // Deleting a frame from m_engine while the job runs does not change the output: its first frame
  // still matches frame 0 of a freshly built project within a mean difference of 1.
  auto job = studio::VideoExportJob::start(m_engine, plan, request, message);
  ASSERT_TRUE(job) << message;
  m_engine.score->DeleteFrame();  // the window's project is emptied meanwhile
  job->wait();
  EXPECT_EQ(job->result().outcome, video::ExportOutcome::Written) << job->result().error;
  EXPECT_EQ(job->percent(), 100);
  CTavEngine original;
  buildProject(original);
  const Decoded decoded = decodeFile(request.path);
  ASSERT_FALSE(decoded.frames.empty());
  EXPECT_LT(meanDifference(decoded.frames[0], composed(original, 0)), 1.0);
}

}  // namespace
