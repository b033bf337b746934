#include "saver/linux/x11_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>

namespace saver {

namespace {

// Errors about a window that vanished are expected (its owner may close it at
// any time): they are noted, not fatal.
bool g_xFailed = false;
int noteXError(Display*, XErrorEvent*) {
  g_xFailed = true;
  return 0;
}

}  // namespace

struct X11Window::Impl {
  Display* display;
  Window window;
  Visual* visual;
  int depth;
  GC gc;
};

X11Window* X11Window::open(std::optional<unsigned long> id, std::string& error) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    error = "cannot open the X display";
    return nullptr;
  }
  XSetErrorHandler(noteXError);
  const Window target = id ? Window(*id) : DefaultRootWindow(display);
  XWindowAttributes attributes;
  g_xFailed = false;
  const Status found = XGetWindowAttributes(display, target, &attributes);
  XSync(display, False);
  if (!found || g_xFailed) {
    char text[64];
    std::snprintf(text, sizeof text, "window 0x%lx does not exist", target);
    error = text;
  } else if (attributes.depth < 24 || attributes.visual->red_mask != 0xFF0000 ||
             attributes.visual->blue_mask != 0xFF) {
    error = "the window's pixels are not 24-bit true colour";
  } else {
    GC gc = XCreateGC(display, target, 0, nullptr);
    // Told when the window is uncovered or resized: a still picture is not
    // sent again by itself.
    XSelectInput(display, target, ExposureMask | StructureNotifyMask);
    return new X11Window(new Impl{display, target, attributes.visual, attributes.depth, gc});
  }
  XCloseDisplay(display);
  return nullptr;
}

X11Window::~X11Window() {
  XFreeGC(m_impl->display, m_impl->gc);
  XCloseDisplay(m_impl->display);
  delete m_impl;
}

bool X11Window::size(int& width, int& height) {
  XWindowAttributes attributes;
  if (g_xFailed || !XGetWindowAttributes(m_impl->display, m_impl->window, &attributes))
    return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

bool X11Window::put(const std::uint8_t* pixels, int stride, int x, int y, int width, int height) {
  // An image of the rows down to the area's last one, sent from its corner.
  XImage* image = XCreateImage(m_impl->display, m_impl->visual, unsigned(m_impl->depth), ZPixmap, 0,
                               const_cast<char*>(reinterpret_cast<const char*>(pixels)),
                               unsigned(x + width), unsigned(y + height), 32, stride);
  if (!image) return false;
  XPutImage(m_impl->display, m_impl->window, m_impl->gc, image, x, y, x, y, unsigned(width),
            unsigned(height));
  image->data = nullptr;  // the pixels are the caller's
  XDestroyImage(image);
  XSync(m_impl->display, False);
  return !g_xFailed;
}

bool X11Window::lostPicture() {
  bool lost = false;
  while (XPending(m_impl->display) > 0) {
    XEvent event;
    XNextEvent(m_impl->display, &event);
    if (event.type == Expose || event.type == ConfigureNotify) lost = true;
  }
  return lost;
}

}  // namespace saver
