/*
 * Presents stage pictures into an X window, which may belong to another program. Each frame is
 * composed into a 32-bit bitmap the size of the window and sent whole. The factory opens the given
 * window, or the root window, and the presenter takes ownership of it. The frame bitmap is rebuilt
 * only when the window size changes. On every present the black bands are filled; then the picture
 * is scaled by smoothStretch when the placement is fitted, or by a device-context StretchBlt
 * otherwise.
 */
#include <memory>

#include "platform/dc.h"
#include "saver/frame_presenter.h"
#include "saver/smooth_stretch.h"
#include "saver/x11_window.h"

namespace saver {

namespace {

// Draws into a window-size picture (the platform's nearest-neighbour stretch)
// and sends it with one image per frame.
class ForeignPresenter : public FramePresenter {
public:
  explicit ForeignPresenter(X11Window* window) : m_window(window) {
    m_frameDc.CreateCompatibleDC(nullptr);
    m_frameDc.SetStretchBltMode(COLORONCOLOR);
    m_pictureDc.CreateCompatibleDC(nullptr);
  }
  // m_frame is destroyed before m_frameDc (reverse declaration order), so its bitmap is taken out
  // of the DC first.
  ~ForeignPresenter() override { m_frameDc.SelectObject(HBITMAP(nullptr)); }

  CSize clientSize() override {
    int width = 0, height = 0;
    // A window whose size cannot be read reports 0 x 0, and present treats that as a window that
    // is gone.
    if (!m_window->size(width, height)) return CSize(0, 0);
    return CSize(width, height);
  }

  bool present(const Bitmap& picture, const StagePlacement& placement) override {
    const CSize size = clientSize();
    if (size.cx <= 0 || size.cy <= 0) return false;
    // The old bitmap is deselected before reset frees it, and the new one is selected only if it
    // was created.
    if (!m_frame || m_frame->width() != size.cx || m_frame->height() != size.cy) {
      m_frameDc.SelectObject(HBITMAP(nullptr));
      m_frame.reset(Bitmap::create(size.cx, size.cy, 32));
      if (!m_frame) return false;
      m_frameDc.SelectObject(m_frame.get());
    }
    // The bands are filled on every present, not only after a resize, because the frame is reused
    // from one call to the next.
    for (const CRect& band : placement.black) m_frameDc.FillSolidRect(band, 0);
    if (placement.fitted) {
      smoothStretch(picture, {m_frame->bits(), size.cx, size.cy, m_frame->stride()},
                    placement.target);
      return m_window->put(m_frame->bits(), size.cx, size.cy, m_frame->stride());
    }
    // The picture is selected into its DC only for the blit; const_cast is needed because
    // selection takes a non-const pointer.
    m_pictureDc.SelectObject(const_cast<Bitmap*>(&picture));
    const CRect& t = placement.target;
    m_frameDc.StretchBlt(t.left, t.top, t.Width(), t.Height(), &m_pictureDc, 0, 0, picture.width(),
                         picture.height(), SRCCOPY);
    m_pictureDc.SelectObject(HBITMAP(nullptr));
    return m_window->put(m_frame->bits(), size.cx, size.cy, m_frame->stride());
  }

private:
  std::unique_ptr<X11Window> m_window;
  CDC m_frameDc;
  CDC m_pictureDc;
  std::unique_ptr<Bitmap> m_frame;
};

}  // namespace

std::unique_ptr<FramePresenter> createForeignPresenter(std::optional<unsigned long> window,
                                                       std::string& error) {
  X11Window* target = X11Window::open(window, error);
  if (!target) return nullptr;
  return std::make_unique<ForeignPresenter>(target);
}

}  // namespace saver
