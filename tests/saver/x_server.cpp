/*
 * Runs a private Xvfb through SaverProcess, connects to it, and reads back window pixels, retrying
 * until an expected colour appears.
 */
#include "x_server.h"

#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace saver_test {

bool XServer::start(const std::string& folder, const std::vector<std::string>& screenArgs,
                    std::string& reason) {
  if (::access("/usr/bin/Xvfb", X_OK) != 0) {
    reason = "needs Xvfb";
    return false;
  }
  // Tests run side by side: a wide range keeps two of them off one server.
  char name[16];
  // 1000 + pid % 30000 gives displays :1000 to :30999; for example, pid 45678 gives :16678.
  std::snprintf(name, sizeof name, ":%d", 1000 + ::getpid() % 30000);
  m_name = name;
  std::vector<std::string> args = {m_name};
  args.insert(args.end(), screenArgs.begin(), screenArgs.end());
  args.insert(args.end(), {"-nolisten", "tcp"});
  m_server = std::make_unique<SaverProcess>("/usr/bin/Xvfb", args, folder);
  // Up to 100 tries 50 ms apart, about 5 s in all, for the server to accept connections.
  for (int i = 0; i < 100 && !m_display; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    m_display = XOpenDisplay(m_name.c_str());
  }
  if (!m_display) reason = "Xvfb did not start";
  return m_display != nullptr;
}

XServer::~XServer() {
  if (m_display) XCloseDisplay(m_display);
  // The display is closed before SIGTERM; the SaverProcess destructor then kills and reaps the
  // server.
  if (m_server) m_server->signal(SIGTERM);
}

unsigned long XServer::pixel(Window window, int x, int y) const {
  XImage* image = XGetImage(m_display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  // A failed read returns ~0, which no 24-bit value equals, so shows keeps waiting.
  const unsigned long value = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : ~0UL;
  if (image) XDestroyImage(image);
  return value;
}

bool XServer::shows(Window window, int x, int y, unsigned long expected) const {
  // Up to 100 reads 30 ms apart, about 3 s in all.
  for (int i = 0; i < 100; ++i) {
    if (pixel(window, x, y) == expected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

}  // namespace saver_test
