#pragma once
// Puts a composed stage picture into a window, once per tick: a full-screen
// window of our own, or a window another program owns (the XScreenSaver
// window, a preview area).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "saver/stage_placement.h"

struct SDL_Window;

namespace saver {

// What changed in the stage picture since the window last showed it.
struct StageDamage {
  // The first frame, or the window was exposed or resized: all of it, the
  // black bands too.
  bool everything = true;
  std::vector<CRect> areas;  // stage pixels
};

class FramePresenter {
public:
  virtual ~FramePresenter() = default;
  // Asked before every frame, so a window that is resized is followed.
  virtual CSize clientSize() = 0;
  // True when the window lost what it showed (uncovered or resized) in a way
  // no event of the session tells; the session then presents all of it.
  virtual bool lostPicture() = 0;
  // Shows the damaged parts of the picture. False when the window is gone.
  virtual bool present(const Bitmap& picture, const StagePlacement& placement,
                       const StageDamage& damage) = 0;
};

// A borderless window covering the whole screen (SDL video must be up).
std::unique_ptr<FramePresenter> createScreenPresenter(std::string& error);
// An SDL window of ours, which the presenter then owns.
std::unique_ptr<FramePresenter> createWindowPresenter(SDL_Window* window);

// The X window `window`, or the screen's root window when none is given.
// Null (and error set) when the window does not exist.
std::unique_ptr<FramePresenter> createForeignPresenter(std::optional<unsigned long> window,
                                                       std::string& error);

}  // namespace saver
