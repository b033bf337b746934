/*
 * Shows composed pictures in an SDL window through the window's surface. present() fills the
 * placement's black bands, then copies the picture into the target rectangle and updates the
 * window. The copy is a plain blit at 1:1, smoothStretch() when the placement is fitted and the
 * surface is RGB888, and otherwise SDL's scaled blit. wrap() keeps an SDL surface over the
 * picture's own pixels and makes it again only when those pixels move. The presenter destroys the
 * window it was given.
 */
#include <SDL.h>

#include "saver/frame_presenter.h"
#include "saver/smooth_stretch.h"

namespace saver {

namespace {

// The window's own surface: SDL blits (and stretches, nearest-neighbour) the
// picture into it and shows it with one update.
class ScreenPresenter : public FramePresenter {
public:
  explicit ScreenPresenter(SDL_Window* window) : m_window(window) {}
  ~ScreenPresenter() override {
    if (m_source) SDL_FreeSurface(m_source);
    // The source surface only views the picture's pixels, so freeing it leaves them alone.
    SDL_DestroyWindow(m_window);
  }

  CSize clientSize() override {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return CSize(width, height);
  }

  bool present(const Bitmap& picture, const StagePlacement& placement) override {
    SDL_Surface* screen = SDL_GetWindowSurface(m_window);
    if (!screen || !wrap(picture)) return false;
    for (const CRect& band : placement.black) {
      SDL_Rect rect{band.left, band.top, band.Width(), band.Height()};
      SDL_FillRect(screen, &rect, SDL_MapRGB(screen->format, 0, 0, 0));
    }
    SDL_Rect target{placement.target.left, placement.target.top, placement.target.Width(),
                    placement.target.Height()};
    // Equal sizes, such as a 640x480 picture in a 640x480 target, need no scaling.
    if (target.w == picture.width() && target.h == picture.height())
      SDL_BlitSurface(m_source, nullptr, screen, &target);
    else if (!placement.fitted || !drawSmoothly(picture, screen, placement.target))
      SDL_BlitScaled(m_source, nullptr, screen, &target);
    return SDL_UpdateWindowSurface(m_window) == 0;
  }

private:
  // False when the window's pixels are not of the picture's kind.
  static bool drawSmoothly(const Bitmap& picture, SDL_Surface* screen, const CRect& target) {
    if (screen->format->format != SDL_PIXELFORMAT_RGB888) return false;
    // The surface is locked only when SDL says it must be. A failed lock also falls back.
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
    smoothStretch(picture,
                  {static_cast<std::uint8_t*>(screen->pixels), screen->w, screen->h, screen->pitch},
                  target);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    return true;
  }

  // An SDL view of the picture's pixels (0x00RRGGBB), made once.
  bool wrap(const Bitmap& picture) {
    // The surface is kept while the picture's pixel address stays the same. A picture whose pixels
    // moved is wrapped again.
    if (m_source && m_source->pixels == picture.bits()) return true;
    if (m_source) SDL_FreeSurface(m_source);
    m_source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<BYTE*>(picture.bits()),
                                                  picture.width(), picture.height(), 32,
                                                  picture.stride(), SDL_PIXELFORMAT_RGB888);
    // Blending is turned off so the blit copies pixels as they are.
    if (m_source) SDL_SetSurfaceBlendMode(m_source, SDL_BLENDMODE_NONE);
    return m_source != nullptr;
  }

  SDL_Window* m_window;
  SDL_Surface* m_source = nullptr;
};

}  // namespace

std::unique_ptr<FramePresenter> createWindowPresenter(SDL_Window* window) {
  return std::make_unique<ScreenPresenter>(window);
}

}  // namespace saver
