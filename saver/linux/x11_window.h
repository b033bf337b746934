#pragma once
// A window that another program owns, reached through Xlib. Kept apart from
// the platform's picture types, whose names Xlib's headers also use.

#include <cstdint>
#include <optional>
#include <string>

namespace saver {

class X11Window {
public:
  // The window `id`, or the screen's root window; null with error set when
  // the display cannot be opened, the window does not exist or its pixels
  // are not 24-bit true colour.
  static X11Window* open(std::optional<unsigned long> id, std::string& error);
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  // False when the window is gone.
  bool size(int& width, int& height);
  // True when the window was uncovered or resized since asked last.
  bool lostPicture();
  // Sends the area (x, y, width, height) of 0x00RRGGBB rows that cover the
  // window from its top-left corner.
  bool put(const std::uint8_t* pixels, int stride, int x, int y, int width, int height);

private:
  struct Impl;
  explicit X11Window(Impl* impl) : m_impl(impl) {}
  Impl* m_impl;
};

}  // namespace saver
