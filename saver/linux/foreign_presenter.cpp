/*
 * Presents saver frames into an X11 window from outside the program, which X11Window::open picks
 * from an optional window id. Each present keeps a private 32-bit frame the size of the window,
 * lets FrameDrawing paint the changed parts of the stage into it, and sends only the rectangles it
 * reports through X11Window::put.
 */
#include <memory>

#include "saver/frame_drawing.h"
#include "saver/frame_presenter.h"
#include "saver/linux/x11_window.h"

namespace saver {

namespace {

// Draws into a window-size frame and sends the changed rectangles of it.
class ForeignPresenter : public FramePresenter {
public:
  // The presenter takes ownership of the window, which is deleted with it.
  explicit ForeignPresenter(X11Window* window) : m_window(window) {}

  CSize clientSize() override {
    int width = 0, height = 0;
    // A window whose size cannot be read counts as zero by zero, which makes present fail.
    if (!m_window->size(width, height)) return CSize(0, 0);
    return CSize(width, height);
  }

  bool lostPicture() override { return m_window->lostPicture(); }

  bool present(const Bitmap& picture, const StagePlacement& placement,
               const StageDamage& damage) override {
    const CSize size = clientSize();
    if (size.cx <= 0 || size.cy <= 0) return false;
    // A new or resized frame holds nothing yet, so it is drawn with a default StageDamage, the
    // whole stage, instead of the caller's damage.
    const bool fresh = !m_frame || m_frame->width() != size.cx || m_frame->height() != size.cy;
    if (fresh) {
      m_frame.reset(Bitmap::create(size.cx, size.cy, 32));
      if (!m_frame) return false;
    }
    const FrameBuffer frame{m_frame->bits(), size.cx, size.cy, m_frame->stride()};
    for (const CRect& r :
         m_drawing.draw(picture, placement, fresh ? StageDamage{} : damage, frame)) {
      // A failed put stops the frame at once and present returns false.
      if (!m_window->put(frame.bits, frame.stride, r.left, r.top, r.Width(), r.Height()))
        return false;
    }
    return true;
  }

private:
  std::unique_ptr<X11Window> m_window;
  FrameDrawing m_drawing;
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
