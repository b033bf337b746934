#pragma once
// The running show as the Windows side sees it, in plain types: the engine's
// records share names with the system's own header, so the window code and
// the playback meet only here.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace saver::win32 {

// A 32-bit picture of 0x00RRGGBB pixels, rows top-down.
struct FramePixels {
  const unsigned char* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

struct ShowOptions {
  bool preview = false;  // the preview always shows the stage as with default settings
  int fullscreen = 2;    // the "fullscreen" setting: 0 centred, 1 stretched, 2 fitted
  bool mouseEnds = false;
};

class ShowDriver {
public:
  // Loads the data block at offset of the program at exePath; valid() is
  // false when there is none, and the show is then black.
  ShowDriver(const std::string& exePath, std::uint32_t offset, const ShowOptions& options);
  ~ShowDriver();
  ShowDriver(const ShowDriver&) = delete;
  ShowDriver& operator=(const ShowDriver&) = delete;

  bool valid() const;
  int framePeriodMs() const;

  // On the timer thread: composes the current frame and steps to the next.
  // Returns a web link the frame asks to open.
  std::optional<std::string> tick();

  // The frame for one window of width x height: the stage placed by the
  // setting on a shown monitor, black on the others.
  FramePixels frame(int window, int width, int height, bool shown);

  // Input in a window's client coordinates; each returns true when the show ends.
  bool onMotion(int x, int y);
  bool onButton(int window, int x, int y, bool left);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace saver::win32
