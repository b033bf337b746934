#pragma once
// The stage picture the window shows, kept apart from the one the timer
// thread draws into: a tick hands over the rectangles it drew, and the main
// thread presents from this copy, so no frame is ever shown half drawn.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "saver/frame_presenter.h"

namespace saver {

class ShownPicture {
public:
  // On the drawing thread: copies the areas (stage pixels) of `drawn` over;
  // they wait for the next present. Waits while a present reads the copy.
  void publish(const Bitmap& drawn, const std::vector<CRect>& areas);

  // The whole picture at the next present (the window was exposed or resized).
  void invalidate();

  using Show = std::function<bool(const Bitmap& picture, const StageDamage& damage)>;
  // Runs show with the copy and what changed since the last show, when
  // anything did. Returns show's answer, or true when there was nothing.
  bool present(const Show& show);

private:
  // Beyond this many waiting areas one box around them all is sent.
  static constexpr std::size_t kMostAreas = 16;

  std::mutex m_mutex;
  std::unique_ptr<Bitmap> m_picture;  // null until the first publish
  StageDamage m_pending;              // everything at first
  bool m_changed = false;
};

}  // namespace saver
