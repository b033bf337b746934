#pragma once
// The stage view's off-screen picture: stage plus margins, 32 bits per pixel,
// repainted by the engine's stage composition.

#include "platform/bitmap.h"
#include "platform/wintypes.h"

class CTavrinexDoc;

namespace studio {

inline constexpr COLORREF kMarginColor = RGB(64, 64, 64);

class StageBuffer {
public:
  StageBuffer() = default;
  ~StageBuffer();
  StageBuffer(const StageBuffer&) = delete;
  StageBuffer& operator=(const StageBuffer&) = delete;

  // Drops the old picture and makes one of the size in device pixels, ratio
  // of them to each pixel of the view; false when that failed (the buffer is
  // then absent).
  bool recreate(CSize size, double ratio = 1.0);
  void release();
  HBITMAP picture() const { return m_picture; }
  CSize size() const;
  double ratio() const { return m_ratio; }

private:
  HBITMAP m_picture = nullptr;
  double m_ratio = 1.0;
};

// The zoom the stage is drawn at: 100 while full-screen playback shows.
int renderZoom(const CTavrinexDoc& doc);
bool fullScreenShowing(const CTavrinexDoc& doc);

// Repaints the picture for the document's current frame: dark-grey margin,
// then the stage at the margin with its background and cells. At a device
// ratio above 1 margin and zoom are scaled by it, so the members are drawn
// from their full pictures at the screen's own resolution.
void renderStageBuffer(CTavrinexDoc& doc, HBITMAP picture, int zoom, double ratio = 1.0);

// Where the stage goes in a full-screen window, as the runtime places it by
// default ("画面に合わせる"): as large as the window allows with its own
// aspect, centred, with black bands beside or above and below.
struct FullScreenLayout {
  CRect stage;     // destination of the stage, which is scaled smoothly to it
  CRect bands[4];  // above, left, right, below
};
FullScreenLayout fullScreenLayout(CSize window, CSize stage);
// The stage pixel under a point of the full-screen window.
CPoint fullScreenToStage(const FullScreenLayout& layout, CSize stage, CPoint point);

}  // namespace studio
