/*
 * Keeps the stage view's off-screen bitmap, fills it, and places the stage in a full-screen
 * window. StageBuffer owns one 32-bit bitmap in device pixels along with the ratio it was made
 * for. renderStageBuffer paints the margin colour, then has the engine compose the current frame
 * at the scaled margin and zoom.
 */
#include "studio/stage/stage_renderer.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/stage_composer.h"
#include "engine/render/tavengine.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/stage/stage_geometry.h"

namespace studio {

StageBuffer::~StageBuffer() { release(); }

void StageBuffer::release() {
  // Nulling after the delete lets release run again, from recreate or the destructor, without
  // freeing twice.
  if (m_picture) DeleteObject(m_picture);
  m_picture = nullptr;
}

bool StageBuffer::recreate(CSize size, double ratio) {
  release();
  m_ratio = ratio;
  if (size.cx <= 0 || size.cy <= 0) return false;
  m_picture = CTavEngine::CreateScreenBuf(nullptr, size.cx, size.cy, 32);
  return m_picture != nullptr;
}

CSize StageBuffer::size() const {
  return m_picture ? CSize(m_picture->width(), m_picture->height()) : CSize();
}

bool fullScreenShowing(const CTavrinexDoc& doc) {
  return doc.IsFullScreen && doc.FullScreenWindow && doc.FullScreenWindow->isVisible();
}

int renderZoom(const CTavrinexDoc& doc) {
  return fullScreenShowing(doc) && doc.IsPlaying ? 100 : doc.ZoomPercent;
}

void renderStageBuffer(CTavrinexDoc& doc, HBITMAP picture, int zoom, double ratio) {
  CTavEngine* engine = doc.engine();
  if (!picture || !engine) return;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HBITMAP previous = dc.SelectObject(picture);
  dc.SetStretchBltMode(COLORONCOLOR);
  dc.FillSolidRect(0, 0, picture->width(), picture->height(), kMarginColor);
  StageFrame request;
  request.frame = doc.CurrentFrame;
  request.originX = deviceLength(doc.StageMargin.cx, ratio);
  request.originY = deviceLength(doc.StageMargin.cy, ratio);
  // Example: ratio 2 turns zoom 100 into 200 and margin 400 into 800, matching a buffer sized by
  // deviceBufferSize.
  request.zoomPercent = deviceLength(zoom, ratio);
  composeStageFrame(*engine, &dc, request);
  // The previous bitmap goes back into the DC before it is deleted, so the picture is not left
  // selected into a freed DC.
  dc.SelectObject(previous);
  dc.DeleteDC();
}

FullScreenLayout fullScreenLayout(CSize window, CSize stage) {
  CSize shown = stage;
  if (stage.cx > 0 && stage.cy > 0) {
    // Full width when the height that gives fits, else full height.
    const std::int64_t heightAtFullWidth = std::int64_t(stage.cy) * window.cx / stage.cx;
    // Example: window 1920 x 1080, stage 640 x 480: full width would need 1440 rows, so the stage
    // takes full height, shown 1440 x 1080 at x0 240; the top and bottom bands are then empty.
    if (heightAtFullWidth <= window.cy) {
      shown = CSize(window.cx, int(heightAtFullWidth));
    } else {
      shown = CSize(int(std::int64_t(stage.cx) * window.cy / stage.cy), window.cy);
    }
  }
  const int x0 = (window.cx - shown.cx) / 2;
  const int y0 = (window.cy - shown.cy) / 2;
  FullScreenLayout layout;
  layout.stage = CRect(x0, y0, x0 + shown.cx, y0 + shown.cy);
  layout.bands[0] = CRect(0, 0, window.cx, y0);
  layout.bands[1] = CRect(0, 0, x0, window.cy);
  layout.bands[2] = CRect(x0 + shown.cx, 0, window.cx, window.cy);
  layout.bands[3] = CRect(0, y0 + shown.cy, window.cx, window.cy);
  return layout;
}

CPoint fullScreenToStage(const FullScreenLayout& layout, CSize stage, CPoint point) {
  // A width or height below 1 becomes 1, so an empty layout does not divide by zero; points in the
  // bands map outside 0 .. stage size.
  const int width = std::max(1, int(layout.stage.Width()));
  const int height = std::max(1, int(layout.stage.Height()));
  return CPoint(int(std::int64_t(point.x - layout.stage.left) * stage.cx / width),
                int(std::int64_t(point.y - layout.stage.top) * stage.cy / height));
}

}  // namespace studio
