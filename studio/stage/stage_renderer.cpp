#include "studio/stage/stage_renderer.h"

#include "engine/render/stage_composer.h"
#include "engine/render/tavengine.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {

StageBuffer::~StageBuffer() { release(); }

void StageBuffer::release() {
  if (m_picture) DeleteObject(m_picture);
  m_picture = nullptr;
}

bool StageBuffer::recreate(CSize size) {
  release();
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

void renderStageBuffer(CTavrinexDoc& doc, HBITMAP picture, int zoom) {
  CTavEngine* engine = doc.engine();
  if (!picture || !engine) return;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HBITMAP previous = dc.SelectObject(picture);
  dc.SetStretchBltMode(COLORONCOLOR);
  dc.FillSolidRect(0, 0, picture->width(), picture->height(), kMarginColor);
  StageFrame request;
  request.frame = doc.CurrentFrame;
  request.originX = doc.StageMargin.cx;
  request.originY = doc.StageMargin.cy;
  request.zoomPercent = zoom;
  composeStageFrame(*engine, &dc, request);
  dc.SelectObject(previous);
  dc.DeleteDC();
}

FullScreenLayout fullScreenLayout(CSize window, CSize stage) {
  const int x0 = (window.cx - stage.cx) / 2;
  const int y0 = (window.cy - stage.cy) / 2;
  FullScreenLayout layout;
  layout.stage = CRect(x0, y0, x0 + stage.cx, y0 + stage.cy);
  layout.bands[0] = CRect(0, 0, window.cx, y0);
  layout.bands[1] = CRect(0, 0, x0, window.cy);
  layout.bands[2] = CRect(x0 + stage.cx, 0, window.cx, window.cy);
  layout.bands[3] = CRect(0, y0 + stage.cy, window.cx, window.cy);
  return layout;
}

}  // namespace studio
