#pragma once
// An X server of the test's own (Xvfb) and a connection to it, for tests that
// look at what the runtime drew.

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

#include "saver_runner.h"

namespace saver_test {

class XServer {
public:
  // Extra Xvfb arguments after the display name; false when Xvfb is missing
  // (reason says why) or did not start.
  bool start(const std::string& folder, const std::vector<std::string>& screenArgs,
             std::string& reason);
  ~XServer();

  Display* display() const { return m_display; }
  const std::string& name() const { return m_name; }
  // The pixel of `window` at (x, y) as 0xRRGGBB, or ~0 when it cannot be read.
  unsigned long pixel(Window window, int x, int y) const;
  // Waits until the window shows `expected` at (x, y), as frames arrive.
  bool shows(Window window, int x, int y, unsigned long expected) const;

private:
  std::unique_ptr<SaverProcess> m_server;
  std::string m_name;
  Display* m_display = nullptr;
};

}  // namespace saver_test
