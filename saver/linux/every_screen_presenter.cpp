#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "saver/frame_presenter.h"

namespace saver {

namespace {

// One full-screen window per monitor, each placing the stage for its size.
class EveryScreenPresenter : public FramePresenter {
public:
  EveryScreenPresenter(std::vector<std::unique_ptr<FramePresenter>> screens, DisplayMode mode,
                       bool primaryOnly)
      : m_screens(std::move(screens)), m_mode(mode), m_primaryOnly(primaryOnly) {
    std::memset(m_black->bits(), 0, m_black->imageSize());
  }

  CSize clientSize() override { return m_screens.front()->clientSize(); }

  bool lostPicture() override {
    bool lost = false;
    for (auto& screen : m_screens) lost = screen->lostPicture() || lost;
    return lost;
  }

  bool present(const Bitmap& picture, const StagePlacement& placement,
               const StageDamage& damage) override {
    if (!presentOnEvery(picture, placement, damage)) {
      // The saver ends; the user should learn why.
      std::fprintf(stderr, "tavrin_screensaver: %s\n", SDL_GetError());
      return false;
    }
    return true;
  }

private:
  bool presentOnEvery(const Bitmap& picture, const StagePlacement& placement,
                      const StageDamage& damage) {
    if (!m_screens.front()->present(picture, placement, damage)) return false;
    const CSize stage(picture.width(), picture.height());
    for (std::size_t i = 1; i < m_screens.size(); ++i) {
      FramePresenter& screen = *m_screens[i];
      const CSize size = screen.clientSize();
      // A black pixel stretched over the screen leaves it black; it needs
      // drawing again only when the screen lost its picture.
      if (m_primaryOnly && !damage.everything) continue;
      const bool shown =
          m_primaryOnly ? screen.present(*m_black,
                                         placeStage(DisplayMode::Stretched, size, CSize(1, 1)),
                                         StageDamage{})
                        : screen.present(picture, placeStage(m_mode, size, stage), damage);
      if (!shown) return false;
    }
    return true;
  }

  std::vector<std::unique_ptr<FramePresenter>> m_screens;
  DisplayMode m_mode;
  bool m_primaryOnly;
  std::unique_ptr<Bitmap> m_black{Bitmap::create(1, 1, 32)};
};

SDL_Window* createFullScreenWindow(int display) {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(display, &bounds) != 0) return nullptr;
  // Monitors of separate X screens all start at (0, 0): the position names
  // the monitor instead.
  const int position = int(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  SDL_Window* window = SDL_CreateWindow(
      "tavrin_screensaver", position, position, bounds.w, bounds.h,
      SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
  if (window) SDL_RaiseWindow(window);
  return window;
}

}  // namespace

std::unique_ptr<FramePresenter> createScreenPresenter(DisplayMode mode, bool primaryOnly,
                                                      std::string& error) {
  // Wayland gives SDL no window surface of its own: SDL keeps it in a GL
  // texture (Mesa's software one where there is no GPU), which the hint
  // set for X11 would forbid.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
  const int displays = SDL_GetNumVideoDisplays();
  std::vector<std::unique_ptr<FramePresenter>> screens;
  // SDL lists the primary monitor first.
  for (int display = 0; display < displays; ++display) {
    SDL_Window* window = createFullScreenWindow(display);
    if (!window) {
      error = SDL_GetError();
      return nullptr;
    }
    screens.push_back(createWindowPresenter(window));
  }
  if (screens.empty()) {
    error = displays < 0 ? SDL_GetError() : "no monitor found";
    return nullptr;
  }
  return std::make_unique<EveryScreenPresenter>(std::move(screens), mode, primaryOnly);
}

}  // namespace saver
