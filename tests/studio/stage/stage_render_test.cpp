/*
 * Renders a stage 640 pixels wide holding one red-and-green cell into a StageBuffer and inspects
 * the result pixel by pixel. It checks the grey margin, the blue stage background, the cell's
 * corners and flips, and byte-for-byte agreement with the engine's composeStageFrame at plain and
 * device-ratio zooms. SetUp puts one member in the document's cast, place stores the cell on track
 * 1, and render sizes the buffer before drawing, so tests call place before render. It also checks
 * when full-screen playback forces 100 % and that StageBuffer refuses an empty size.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/render/stage_composer.h"
#include "engine/score/framedata.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/stage/stage_geometry.h"
#include "studio/stage/stage_renderer.h"
#include "studio/studio_fixture.h"

namespace {

// A full-screen window whose visibility the test sets directly, so renderZoom can be checked with
// the window shown and hidden.
class ShownSurface : public studio::FullScreenSurface {
public:
  bool isVisible() const override { return visible; }
  bool visible = false;
};

// Reads the 32-bit pixel at column x of row y. The tests compare it with 0x00RRGGBB values, so
// RGB(64, 64, 64) is 0x404040 and RGB(0, 0, 255) is 0x0000FF.
std::uint32_t pixel(HBITMAP picture, int x, int y) {
  std::uint32_t value;
  std::memcpy(&value, picture->row(y) + 4 * x, 4);
  return value;
}

class StudioStageRender : public ::testing::Test {
protected:
  void SetUp() override {
    // A member red on its left half and green on its right.
    auto bmp = studio_test::solidBmp(40, 20, 0xFF0000);
    for (int y = 0; y < 20; ++y) {
      for (int x = 20; x < 40; ++x) {
        // 54 skips the BMP headers, and 120 is a 40-pixel row of 3 bytes, already a multiple of 4.
        // Bytes go blue, green, red, so this writes pure green. Rows are stored bottom up, which
        // does not matter here because only columns differ.
        std::uint8_t* p = bmp.data() + 54 + y * 120 + x * 3;
        p[0] = 0x00;
        p[1] = 0xFF;
        p[2] = 0x00;
      }
    }
    ASSERT_EQ(doc.engine()->cast->SetMember(0, bmp.data(), bmp.size(), 0), 1);
    doc.engine()->cast->MakeBitmap(0);
    // A blue background tells the stage apart from the grey margin and from both halves of the
    // cell.
    doc.settings()->backColor = RGB(0, 0, 255);
    cell.member = 1;
    cell.x = 100;
    cell.y = 50;
    cell.width = 40;
    cell.height = 20;
  }
  void place(int flip) {
    cell.flip = flip;
    ASSERT_EQ(doc.engine()->score->Set(1, &cell), 1);
  }
  // The buffer is rebuilt on every call because its size depends on the zoom. renderZoom gives
  // ZoomPercent here, since no full-screen window is shown.
  HBITMAP render(int zoom) {
    doc.ZoomPercent = zoom;
    buffer.recreate(studio::stageBufferSize(doc.StageSize, zoom, doc.StageMargin));
    studio::renderStageBuffer(doc, buffer.picture(), studio::renderZoom(doc));
    return buffer.picture();
  }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  studio::StageBuffer buffer;
  itemdata cell;
};

TEST_F(StudioStageRender, MarginStageAndCellWhereTheGeometrySays) {
  place(0);
  for (int zoom : {50, 100, 200}) {
    HBITMAP picture = render(zoom);
    ASSERT_NE(picture, nullptr);
    const CSize size = studio::stageBufferSize(doc.StageSize, zoom, doc.StageMargin);
    ASSERT_EQ(buffer.size(), size);
    // Pixels 0 to 399 are margin and 400 is the first stage pixel; the stage ends 640 * zoom / 100
    // pixels later.
    EXPECT_EQ(pixel(picture, 0, 0), 0x404040u);
    EXPECT_EQ(pixel(picture, 399, 399), 0x404040u);
    EXPECT_EQ(pixel(picture, size.cx - 1, size.cy - 1), 0x404040u);
    EXPECT_EQ(pixel(picture, 400, 400), 0x0000FFu);
    const int stageRight = 400 + 640 * zoom / 100;
    EXPECT_EQ(pixel(picture, stageRight - 1, 400), 0x0000FFu);
    EXPECT_EQ(pixel(picture, stageRight, 400), 0x404040u);

    const CRect r = studio::stageCellRect(cell, zoom, doc.StageMargin);
    // r.right and r.bottom are exclusive, so the cell's last pixel is one before them and the
    // pixels at them show the background.
    EXPECT_EQ(pixel(picture, r.left, r.top), 0xFF0000u) << zoom;
    EXPECT_EQ(pixel(picture, r.right - 1, r.bottom - 1), 0x00FF00u) << zoom;
    EXPECT_EQ(pixel(picture, r.left - 1, r.top), 0x0000FFu) << zoom;
    EXPECT_EQ(pixel(picture, r.right, r.bottom - 1), 0x0000FFu) << zoom;
    EXPECT_EQ(pixel(picture, r.left, r.bottom), 0x0000FFu) << zoom;
  }
}

TEST_F(StudioStageRender, FlippedCellsAreMirrored) {
  struct Case {
    int flip;
    std::uint32_t left;
  } cases[] = {{0, 0xFF0000}, {1, 0x00FF00}, {2, 0xFF0000}, {3, 0x00FF00}};
  for (const Case& c : cases) {
    place(c.flip);
    HBITMAP picture = render(100);
    CRect r = studio::stageCellRect(cell, 100, doc.StageMargin);
    r.NormalizeRect();
    EXPECT_EQ(pixel(picture, r.left, r.top), c.left) << c.flip;
    EXPECT_EQ(pixel(picture, r.right - 1, r.top), c.left ^ 0xFFFF00u) << c.flip;
  }
}

// Fills a fresh 32-bit buffer with the same grey, composes frame 0 through the engine at origin
// (400, 400) and 75 %, and requires the studio picture to match it byte for byte.
TEST_F(StudioStageRender, SameAsTheEngineCompositionOverTheMargin) {
  place(1);
  doc.CurrentFrame = 0;
  HBITMAP picture = render(75);
  HBITMAP expected = CTavEngine::CreateScreenBuf(nullptr, picture->width(), picture->height(), 32);
  ASSERT_NE(expected, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(expected);
  dc.FillSolidRect(0, 0, expected->width(), expected->height(), RGB(64, 64, 64));
  StageFrame request;
  request.originX = 400;
  request.originY = 400;
  request.zoomPercent = 75;
  request.settings = doc.settings();
  composeStageFrame(*doc.engine(), &dc, request);
  EXPECT_EQ(std::memcmp(picture->bits(), expected->bits(), picture->imageSize()), 0);
  // The bitmap is taken out of the DC before it is deleted.
  dc.SelectObject(static_cast<HBITMAP>(nullptr));
  DeleteObject(expected);
}

// Renders into a buffer built for the ratio and compares it with the engine composing on a plain
// buffer of the same size. The engine uses the zoom and margin each scaled by deviceLength: at 100
// % and ratio 2, that is 200 % with an 800-pixel margin.
TEST_F(StudioStageRender, DeviceRatioComposesAsTheZoomTimesTheRatio) {
  place(1);
  struct Case {
    int zoom;
    double ratio;
  } cases[] = {{100, 2.0}, {50, 2.0}, {75, 1.5}};
  for (const Case& c : cases) {
    const CSize margin = doc.StageMargin;
    const CSize size = studio::deviceBufferSize(doc.StageSize, c.zoom, margin, c.ratio);
    studio::StageBuffer sharp;
    ASSERT_TRUE(sharp.recreate(size, c.ratio));
    EXPECT_EQ(sharp.ratio(), c.ratio);
    studio::renderStageBuffer(doc, sharp.picture(), c.zoom, c.ratio);

    // The engine's composition at the zoom and margin times the ratio.
    const int deviceZoom = studio::deviceLength(c.zoom, c.ratio);
    const CSize deviceMargin(studio::deviceLength(margin.cx, c.ratio),
                             studio::deviceLength(margin.cy, c.ratio));
    ASSERT_TRUE(buffer.recreate(size));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(buffer.picture());
    dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(64, 64, 64));
    StageFrame request;
    request.originX = deviceMargin.cx;
    request.originY = deviceMargin.cy;
    request.zoomPercent = deviceZoom;
    request.settings = doc.settings();
    composeStageFrame(*doc.engine(), &dc, request);
    dc.SelectObject(static_cast<HBITMAP>(nullptr));
    EXPECT_EQ(std::memcmp(sharp.picture()->bits(), buffer.picture()->bits(),
                          buffer.picture()->imageSize()),
              0)
        << c.zoom << " " << c.ratio;
    // The mirrored cell lies where the device zoom puts it, green on its left.
    CRect r = studio::stageCellRect(cell, deviceZoom, deviceMargin);
    r.NormalizeRect();
    EXPECT_EQ(pixel(sharp.picture(), r.left, r.top), 0x00FF00u) << c.zoom << " " << c.ratio;
    EXPECT_EQ(pixel(sharp.picture(), r.right - 1, r.top), 0xFF0000u) << c.zoom << " " << c.ratio;
  }
}

// renderZoom gives 100 only while the full-screen window is shown and IsFullScreen and IsPlaying
// are both set; clearing IsPlaying gives back ZoomPercent.
TEST_F(StudioStageRender, FullScreenPlaybackDrawsAtFullSize) {
  ShownSurface surface;
  doc.FullScreenWindow = &surface;
  doc.ZoomPercent = 50;
  EXPECT_EQ(studio::renderZoom(doc), 50);
  doc.IsFullScreen = 1;
  doc.IsPlaying = 1;
  EXPECT_EQ(studio::renderZoom(doc), 50);
  surface.visible = true;
  EXPECT_TRUE(studio::fullScreenShowing(doc));
  EXPECT_EQ(studio::renderZoom(doc), 100);
  doc.IsPlaying = 0;
  EXPECT_EQ(studio::renderZoom(doc), 50);
  // Cleared so the document keeps no pointer to the local surface once the test ends.
  doc.FullScreenWindow = nullptr;
}

TEST(StudioStageBuffer, RefusesEmptySizes) {
  studio::StageBuffer buffer;
  EXPECT_TRUE(buffer.recreate(CSize(10, 5)));
  EXPECT_EQ(buffer.size(), CSize(10, 5));
  EXPECT_EQ(buffer.picture()->bitsPerPixel(), 32);
  // A zero width fails and leaves no picture; the previous 10 by 5 one is gone too.
  EXPECT_FALSE(buffer.recreate(CSize(0, 5)));
  EXPECT_EQ(buffer.picture(), nullptr);
}

}  // namespace
