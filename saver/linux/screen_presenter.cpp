#include <SDL.h>

#include <memory>

#include "saver/frame_drawing.h"
#include "saver/frame_presenter.h"

namespace saver {

namespace {

// The window's own surface: the changed parts are scaled into it and only
// their rectangles are sent. A surface whose pixels are not 0x00RRGGBB gets a
// frame of that kind beside it, blitted over with conversion.
class ScreenPresenter : public FramePresenter {
public:
  explicit ScreenPresenter(SDL_Window* window) : m_window(window) {}
  ~ScreenPresenter() override {
    if (m_frameSurface) SDL_FreeSurface(m_frameSurface);
    SDL_DestroyWindow(m_window);
  }

  CSize clientSize() override {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return CSize(width, height);
  }

  // SDL reports exposure and resizing as window events.
  bool lostPicture() override { return false; }

  bool present(const Bitmap& picture, const StagePlacement& placement,
               const StageDamage& damage) override {
    SDL_Surface* screen = SDL_GetWindowSurface(m_window);
    if (!screen) return false;
    const bool direct = screen->format->format == SDL_PIXELFORMAT_RGB888;
    bool fresh = screen != m_screen;
    if (!direct) {
      fresh = !matchFrame(screen) || fresh;
      if (!m_frameSurface) return false;
    }
    m_screen = screen;
    const StageDamage everything;
    std::vector<CRect> written;
    if (direct) {
      if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
      written = m_drawing.draw(
          picture, placement, fresh ? everything : damage,
          {static_cast<std::uint8_t*>(screen->pixels), screen->w, screen->h, screen->pitch});
      if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    } else {
      written =
          m_drawing.draw(picture, placement, fresh ? everything : damage,
                         {m_frame->bits(), m_frame->width(), m_frame->height(), m_frame->stride()});
    }
    if (written.empty()) return true;
    std::vector<SDL_Rect> rects;
    for (const CRect& r : written) {
      rects.push_back({r.left, r.top, r.Width(), r.Height()});
      if (!direct) SDL_BlitSurface(m_frameSurface, &rects.back(), screen, &rects.back());
    }
    return SDL_UpdateWindowSurfaceRects(m_window, rects.data(), int(rects.size())) == 0;
  }

private:
  // A 0x00RRGGBB frame of the surface's size; true when the one there is.
  bool matchFrame(SDL_Surface* screen) {
    if (m_frame && m_frame->width() == screen->w && m_frame->height() == screen->h) return true;
    if (m_frameSurface) SDL_FreeSurface(m_frameSurface);
    m_frameSurface = nullptr;
    m_frame.reset(Bitmap::create(screen->w, screen->h, 32));
    if (m_frame)
      m_frameSurface =
          SDL_CreateRGBSurfaceWithFormatFrom(m_frame->bits(), m_frame->width(), m_frame->height(),
                                             32, m_frame->stride(), SDL_PIXELFORMAT_RGB888);
    if (m_frameSurface) SDL_SetSurfaceBlendMode(m_frameSurface, SDL_BLENDMODE_NONE);
    return false;
  }

  SDL_Window* m_window;
  SDL_Surface* m_screen = nullptr;  // the surface drawn into last
  FrameDrawing m_drawing;
  std::unique_ptr<Bitmap> m_frame;
  SDL_Surface* m_frameSurface = nullptr;
};

}  // namespace

std::unique_ptr<FramePresenter> createWindowPresenter(SDL_Window* window) {
  return std::make_unique<ScreenPresenter>(window);
}

}  // namespace saver
