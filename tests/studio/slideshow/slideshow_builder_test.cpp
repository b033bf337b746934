/*
 * Tests building a slideshow into a document. Each picture becomes a cast member placed fitted and
 * centred on the first score track, optional music becomes a repeating wave started by a label at
 * frame 0, and bad input is refused with a reason. The fixture writes solid-colour PNGs into a
 * per-test scratch directory, composes single frames to read the stage's centre pixel, and
 * serialises the project so saves can be compared byte for byte.
 */
#include "studio/slideshow/slideshow_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/render/playback_step.h"
#include "engine/render/stage_composer.h"
#include "engine/score/framedata.h"
#include "engine/score/labeldata.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/wave_fixture.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"

namespace {

namespace fs = std::filesystem;

class SlideshowBuilderTest : public ::testing::Test {
protected:
  // Each test gets its own scratch directory named after it, and TearDown deletes it with
  // everything the test wrote.
  void SetUp() override {
    m_dir = studio_test::scratchDir(std::string("slideshow-") +
                                    testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // Writes a solid rgb PNG of the given size as photo<index>.png in the scratch directory and
  // returns its path; reusing an index overwrites the file.
  std::string picture(int index, int width, int height, std::uint32_t rgb) {
    const std::string path =
        (fs::path(m_dir) / ("photo" + std::to_string(index) + ".png")).string();
    studio_test::writeFile(path, studio_test::solidPng(width, height, rgb));
    return path;
  }

  // The stage's centre pixel at a frame, as playback composes it.
  std::uint32_t centreAt(int frame) {
    CTavEngine& engine = *doc.engine();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    std::unique_ptr<Bitmap> canvas(
        Bitmap::create(engine.settings->width, engine.settings->height, 32));
    dc.SelectObject(canvas.get());
    StageFrame request;
    request.frame = frame;
    composeStageFrame(engine, &dc, request);
    const std::uint32_t pixel =
        dc.GetPixel(engine.settings->width / 2, engine.settings->height / 2);
    // The canvas is selected out of the DC before the unique_ptr deletes it at the end of the
    // function.
    dc.SelectObject(HBITMAP(nullptr));
    // GetPixel answers 0x00BBGGRR.
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
  }

  // The project as a save writes it.
  std::vector<BYTE> saved() {
    CMemFile file;
    EXPECT_TRUE(codec::writeProject(*doc.engine(), *doc.settings(), file));
    // Detach hands back the bytes written, so two calls can be compared as whole saves.
    return file.Detach();
  }

  std::string m_dir;
  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
};

TEST_F(SlideshowBuilderTest, EveryPictureIsShownFittedAndTheShowLoopsBackToTheFirst) {
  slideshow::SlideshowRequest request;
  request.width = 160;
  request.height = 120;
  request.seconds = 1;
  request.changeSeconds = 0.33;  // 10 frames
  const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
  request.pictures = {picture(0, 64, 32, colours[0]), picture(1, 30, 60, colours[1]),
                      picture(2, 400, 300, colours[2])};
  const auto outcome = slideshow::buildSlideshow(doc, request);
  ASSERT_TRUE(outcome.built) << outcome.error;
  EXPECT_EQ(outcome.speed, 1);
  // One second is 30 frames at speed 1, so three pictures take 90 frames.
  EXPECT_EQ(outcome.frames, 90);
  CTavEngine& engine = *doc.engine();
  EXPECT_EQ(engine.settings->length, 1000);  // the shortest a project can be
  EXPECT_EQ(engine.settings->width, 160);

  // Fitted and centred, all on the first track.
  for (const auto& [frame, width, height] :
       {std::tuple(0, 160, 80), std::tuple(30, 60, 120), std::tuple(60, 160, 120)}) {
    // Picture i starts at frame 30 * i as member i + 1, centred at (80, 60): 64 x 32 grows to 160
    // x 80, 30 x 60 to 60 x 120, and 400 x 300 shrinks to 160 x 120.
    const itemdata cell = engine.score->Get(1, frame);
    EXPECT_EQ(std::tuple(cell.member, cell.x, cell.y, cell.width, cell.height),
              std::tuple(frame / 30 + 1, 80, 60, width, height));
  }
  for (int frame = 0; frame < 90; ++frame) EXPECT_EQ(engine.score->Get(2, frame).member, 0);
  // Frame 30 * i + 5 lies in each picture's hold, which runs 20 frames before the 10-frame change.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(centreAt(30 * i + 5), colours[i]) << i;
  // The last frame shows the first picture again, and playback goes on at 0.
  EXPECT_EQ(centreAt(89), colours[0]);
  EXPECT_EQ(playbackStep(engine, 89), 0);
  // In the middle of a change both pictures are seen.
  const std::uint32_t mixed = centreAt(25);
  EXPECT_GT(mixed >> 16 & 0xFF, 0x20u);
  EXPECT_GT(mixed >> 8 & 0xFF, 0x20u);
}

TEST_F(SlideshowBuilderTest, MusicIsRegisteredAndStartsAtTheFirstFrame) {
  const std::string music = (fs::path(m_dir) / "song.wav").string();
  studio_test::writeFile(music, wavefixture::pcmWave(2, 22050, 16, 4000));
  slideshow::SlideshowRequest request;
  request.pictures = {picture(0, 40, 30, 0x808080), picture(1, 40, 30, 0x404040)};
  request.music = music;
  const auto outcome = slideshow::buildSlideshow(doc, request);
  ASSERT_TRUE(outcome.built) << outcome.error;
  memberdata& cast = *doc.engine()->cast;
  ASSERT_TRUE(cast.wave[0].Get());
  EXPECT_EQ(cast.wave[0].GetFlag(), 1);  // repeats while the show runs
  EXPECT_STREQ(cast.wave[0].GetWavName(), "song.wav");
  // Label 0 at frame 0 names sound 1, so the music starts with the show.
  const labeldata label = doc.engine()->score->LabelGet(0);
  EXPECT_EQ(label.frame, 0);
  EXPECT_EQ(label.sound, 1);
}

TEST_F(SlideshowBuilderTest, WhatCannotBeMadeIsRefusedWithTheReason) {
  slideshow::SlideshowRequest tooMany;
  // 101 copies of one valid picture exceed the limit the message states.
  tooMany.pictures.assign(101, picture(0, 8, 8, 0));
  auto outcome = slideshow::buildSlideshow(doc, tooMany);
  EXPECT_FALSE(outcome.built);
  EXPECT_NE(outcome.error.find("100 pictures fit"), std::string::npos) << outcome.error;

  slideshow::SlideshowRequest unreadable;
  // The first picture is readable, so the refusal must name the missing second file.
  unreadable.pictures = {picture(0, 8, 8, 0), (fs::path(m_dir) / "missing.png").string()};
  outcome = slideshow::buildSlideshow(doc, unreadable);
  EXPECT_FALSE(outcome.built);
  EXPECT_NE(outcome.error.find("missing.png"), std::string::npos) << outcome.error;

  slideshow::SlideshowRequest badMusic;
  badMusic.pictures = {picture(0, 8, 8, 0)};
  // A PNG given as music is refused with a message about the music.
  badMusic.music = picture(1, 8, 8, 0);
  outcome = slideshow::buildSlideshow(doc, badMusic);
  EXPECT_FALSE(outcome.built);
  EXPECT_NE(outcome.error.find("music"), std::string::npos) << outcome.error;
}

TEST_F(SlideshowBuilderTest, EachPictureThatCannotBeReadCarriesItsReason) {
  const std::vector<BYTE> png = studio_test::solidPng(40, 30, 0x445566);
  const std::string cut = (fs::path(m_dir) / "cut.png").string();
  // Dropping the last 20 bytes leaves a PNG that ends early.
  studio_test::writeFile(cut, std::vector<BYTE>(png.begin(), png.end() - 20));
  std::vector<BYTE> wide = studio_test::solidBmp(6, 3, 0x112233);
  // Bytes 18 and 19 are the low half of the little-endian BMP width field.
  wide[18] = 0x20;  // 20000 pixels wide
  wide[19] = 0x4E;
  const std::string huge = (fs::path(m_dir) / "wide.bmp").string();
  studio_test::writeFile(huge, wide);
  const std::string notes = (fs::path(m_dir) / "notes.png").string();
  studio_test::writeFile(notes, {'n', 'o', 't', 'e', 's'});
  const struct {
    std::string file;
    codec::PictureFailure failure;
  } cases[] = {
      {cut, codec::PictureFailure::Truncated},
      {huge, codec::PictureFailure::TooLarge},
      {notes, codec::PictureFailure::UnknownKind},
      {(fs::path(m_dir) / "missing.png").string(), codec::PictureFailure::NoFile},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.file);
    slideshow::SlideshowRequest request;
    // A readable first picture makes the failing file the second one, which the outcome must
    // report along with its kind of failure.
    request.pictures = {picture(0, 8, 8, 0), each.file};
    const auto outcome = slideshow::buildSlideshow(doc, request);
    EXPECT_FALSE(outcome.built);
    EXPECT_EQ(outcome.failedPicture, each.file);
    EXPECT_EQ(outcome.pictureFailure, each.failure);
  }
}

TEST_F(SlideshowBuilderTest, AShowIsOneStepAndOneThatFailsLeavesNothing) {
  const std::vector<BYTE> before = saved();
  const std::string music = (fs::path(m_dir) / "song.wav").string();
  studio_test::writeFile(music, wavefixture::pcmWave(1, 8000, 16, 4000));
  slideshow::SlideshowRequest request;
  request.width = 320;
  request.height = 240;
  request.music = music;
  // The second picture is missing, so the build fails even though size and music are valid.
  request.pictures = {picture(0, 40, 30, 0xFF0000), (fs::path(m_dir) / "missing.png").string()};
  ASSERT_FALSE(slideshow::buildSlideshow(doc, request).built);
  EXPECT_EQ(saved(), before);
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.IsModified());

  // With both pictures readable the same request builds, as one history entry under the slideshow
  // undo name.
  request.pictures.back() = picture(1, 40, 30, 0x00FF00);
  ASSERT_TRUE(slideshow::buildSlideshow(doc, request).built);
  const std::vector<BYTE> after = saved();
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.history().size(), 1u);
  EXPECT_EQ(doc.UndoName(), "スライドショーの作成");

  // Undo restores the original save, the unmodified state and the 640 x 480 stage; Redo brings
  // back the built save and its 320 x 240 stage.
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(saved(), before);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.StageSize, CSize(640, 480));
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(saved(), after);
  EXPECT_EQ(doc.StageSize, CSize(320, 240));
}

}  // namespace
