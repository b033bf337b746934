// The one stage composition shared by the stage view, the preview, the
// runtime and the command-line tool.

#include <gtest/gtest.h>

#include <vector>

#include "composition_fixture.h"
#include "engine/cast/member_test_pictures.h"
#include "engine/render/stage_composer.h"

using namespace render_test;

namespace {

constexpr COLORREF kBackColor = RGB(0x11, 0x22, 0x33);  // 0x00BBGGRR
constexpr DWORD kBackPixel = 0x00112233;                // the same colour as a pixel

// A score with a bit of everything: masked and mirrored cells, a group, a
// simple effect, a transition and a background member.
void fillScore(Stage& stage) {
  stage.engine.settings->backColor = std::int32_t(kBackColor);
  stage.engine.settings->backMode = 2;
  // A background cell is seen only at its own frame.
  for (int frame = 0; frame <= 8; ++frame) {
    itemdata background = cellOf(2, frame, 0, 0, 0, 0);
    stage.engine.score->BGSet(&background);
  }
  stage.engine.score->setGroupTable(0, {GroupEntry{3, 0, 40, 20}});
  itemdata group = cellOf(0, 0, 300, 200, 1500, 1000, 0, 1);
  group.group = 1;
  stage.put(5, group);
  stage.put(1, cellOf(3, 0, 120, 80, 41, 23, 0, 2));
  stage.put(2, cellOf(1, 0, 200, 150, 60, 40, 8 + 1));
  stage.put(2, cellOf(1, 8, 260, 190, 30, 20));
  stage.put(3, cellOf(3, 0, 420, 300, 100, 60, 20 * 256 + 1));
  stage.put(3, cellOf(1, 8, 420, 300, 100, 60));
  stage.put(50, cellOf(3, 0, 630, 470, 80, 40, 0, 3));
}

}  // namespace

TEST(StageComposer, AtStageSizeItIsBackgroundThenDraw) {
  for (int frame : {0, 3, 4, 8}) {
    SCOPED_TRACE(frame);
    Stage stage;
    fillScore(stage);
    Canvas composed(640, 480, kGrey);
    StageFrame request;
    request.frame = frame;
    composeStageFrame(stage.engine, &composed.dc, request);

    Canvas expected(640, 480, kBackPixel);
    stage.engine.BackDraw(&expected.dc, 1, CRect(0, 0, 640, 480), 100, 2);
    stage.engine.Draw(&expected.dc, CRect(0, 0, 640, 480), frame);
    EXPECT_TRUE(samePixels(*composed.picture, *expected.picture));
  }
}

TEST(StageComposer, ZoomAndOriginPlaceTheStageInsideAMargin) {
  Stage stage;
  stage.engine.settings->backColor = std::int32_t(kBackColor);
  stage.put(1, cellOf(1, 0, 101, 101, 51, 51));
  // A cell wholly left of the stage is still drawn, in the margin.
  stage.put(2, cellOf(2, 0, -100, 20, 20, 20));
  Canvas canvas(1120, 1040, kGrey);
  StageFrame request;
  request.originX = 400;
  request.originY = 400;
  request.zoomPercent = 50;
  composeStageFrame(stage.engine, &canvas.dc, request);
  // Stage 320 by 240 at (400, 400); the cell at 50 + 400 with width 25.
  EXPECT_EQ(spanOf(canvas, kBackPixel, 400), std::make_pair(400, 719));
  EXPECT_EQ(rowsOf(canvas, kBackPixel, 700), std::make_pair(400, 639));
  EXPECT_EQ(spanOf(canvas, kRed, 450), std::make_pair(438, 462));
  EXPECT_EQ(rowsOf(canvas, kRed, 450), std::make_pair(438, 462));
  EXPECT_EQ(spanOf(canvas, kGreen, 410), std::make_pair(345, 354));
  EXPECT_EQ(canvas.at(399, 400), kGrey);
}

TEST(StageComposer, ZoomedRectanglesFollowTheirOwnFormula) {
  // left = x * z / 100 - (w * z) / 200, right = x * z / 100 + (w * z) / 100 - (w * z) / 200.
  struct Case {
    int x, width, zoom, left, right;
  };
  for (const Case& c : {Case{101, 51, 50, 38, 63}, Case{101, 51, 75, 56, 94},
                        Case{33, 7, 125, 37, 45}, Case{10, 9, 200, 11, 29}}) {
    SCOPED_TRACE(c.zoom);
    Stage stage;
    stage.put(1, cellOf(1, 0, c.x, c.x, c.width, c.width));
    Canvas canvas(1300, 1000, kGrey);
    StageFrame request;
    request.zoomPercent = c.zoom;
    composeStageFrame(stage.engine, &canvas.dc, request);
    const int middle = (c.left + c.right) / 2;
    EXPECT_EQ(spanOf(canvas, kRed, middle), std::make_pair(c.left, c.right - 1));
    EXPECT_EQ(rowsOf(canvas, kRed, middle), std::make_pair(c.left, c.right - 1));
  }
}

TEST(StageComposer, BackgroundMemberInTheSettingsMode) {
  Stage stage;
  itemdata background = cellOf(3, 0, 0, 0, 0, 0);
  stage.engine.score->BGSet(&background);
  // Given settings win over the engine's own: a 40 by 20 stage, fitted.
  ProjectSettings settings;
  settings.width = 40;
  settings.height = 20;
  settings.backColor = std::int32_t(kBackColor);
  settings.backMode = 3;
  Canvas canvas(60, 30, kGrey);
  StageFrame request;
  request.originX = 10;
  request.originY = 5;
  request.settings = &settings;
  composeStageFrame(stage.engine, &canvas.dc, request);
  // The member is opaque here: its transparent column is its own black.
  EXPECT_EQ(canvas.at(10, 5), codedPixel(0, 0));
  EXPECT_EQ(canvas.at(49, 24), 0u);
  EXPECT_EQ(canvas.at(39, 24), codedPixel(2, 1));
  EXPECT_EQ(canvas.at(9, 5), kGrey);
  EXPECT_EQ(canvas.at(50, 5), kGrey);
}

TEST(StageComposer, EmptyFrameIsTheBackColour) {
  Stage stage;
  stage.engine.settings->backColor = std::int32_t(kBackColor);
  Canvas canvas(640, 480, kGrey);
  StageFrame request;
  request.frame = 12;
  composeStageFrame(stage.engine, &canvas.dc, request);
  EXPECT_EQ(spanOf(canvas, kBackPixel, 0), std::make_pair(0, 639));
  EXPECT_EQ(rowsOf(canvas, kBackPixel, 639), std::make_pair(0, 479));
}

TEST(StageComposer, OneBitMembersShowTheirOwnColours) {
  // Yellow on the left half, blue on the right, as a two-colour PNG imports.
  const RGBQUAD colors[2] = {{0, 255, 255, 0}, {255, 0, 0, 0}};
  // Plain, and through the masked path of a transparent colour it lacks.
  for (COLORREF transparent : {COLORREF(0xFFFFFFFF), COLORREF(0)}) {
    SCOPED_TRACE(transparent);
    Stage stage;
    HBITMAP picture = Bitmap::create(8, 4, 1, colors, 2);
    for (int y = 0; y < 4; ++y) picture->row(y)[0] = 0x0F;
    memberdata::b_data2& record = stage.engine.cast->slotRecord(9);
    record.source = picture;
    record.display = picture;
    ASSERT_EQ(stage.engine.cast->SetMemberInfo(9, 0, transparent), 1);
    stage.put(1, cellOf(10, 0, 20, 20, 8, 4));
    Canvas composed(40, 40, kGrey);
    composeStageFrame(stage.engine, &composed.dc, StageFrame{});
    const DWORD yellow = 0x00FFFF00, blue = 0x000000FF;
    EXPECT_EQ(composed.at(17, 19), yellow);
    EXPECT_EQ(composed.at(22, 19), blue);
  }
}

TEST(StageComposer, IndexedMembersKeepTheirDepthAndShowTheirOwnColours) {
  const RGBQUAD yellow{0, 255, 255, 0}, blue{255, 0, 0, 0}, black{0, 0, 0, 0};
  const RGBQUAD grey{80, 80, 80, 0};
  struct Case {
    int bpp;
    // The left half shows entry `left`, the right half entry `right`.
    std::vector<RGBQUAD> colors;
    DWORD left, right;
    COLORREF transparent;
    DWORD shownLeft, shownRight;
  };
  const DWORD yellowPixel = 0x00FFFF00, bluePixel = 0x000000FF;
  const COLORREF none = 0xFFFFFFFF;
  std::vector<RGBQUAD> sixteen(16, grey), many(256, grey);
  sixteen[0] = many[0] = black;
  sixteen[5] = many[200] = yellow;
  sixteen[11] = many[37] = blue;
  const Case cases[] = {
      // As a two-colour BMP or PNG imports: drawn plainly, then through a mask.
      {1, {yellow, blue}, 0, 1, none, yellowPixel, bluePixel},
      {1, {yellow, black}, 0, 1, RGB(0, 0, 0), yellowPixel, kBackPixel},
      {4, sixteen, 5, 11, none, yellowPixel, bluePixel},
      {4, sixteen, 5, 11, RGB(0, 0, 255), yellowPixel, kBackPixel},
      {8, many, 200, 37, none, yellowPixel, bluePixel},
      {8, many, 200, 37, RGB(0, 0, 255), yellowPixel, kBackPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " bits, transparent " << std::hex << c.transparent);
    Stage stage;
    stage.engine.settings->backColor = std::int32_t(kBackColor);
    std::vector<DWORD> pixels;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) pixels.push_back(x < 4 ? c.left : c.right);
    }
    ASSERT_EQ(member_test::importPicture(*stage.engine.cast, 9, 8, 4, c.bpp, pixels, c.colors), 1);
    ASSERT_EQ(stage.engine.cast->SetMemberInfo(9, 0, c.transparent), 1);
    EXPECT_EQ(stage.engine.cast->GetMemberBitsPixel(9), c.bpp);
    stage.put(1, cellOf(10, 0, 20, 20, 8, 4));
    Canvas composed(40, 40, kGrey);
    composeStageFrame(stage.engine, &composed.dc, StageFrame{});
    EXPECT_EQ(composed.at(17, 19), c.shownLeft);
    EXPECT_EQ(composed.at(22, 19), c.shownRight);
  }
}
