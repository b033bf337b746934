#pragma once
// The running show as the Windows side sees it, in plain types: the engine's
// records share names with the system's own header, so the window code and
// the playback meet only here.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "saver/frame_buffer.h"

namespace saver::win32 {


struct FrameArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct ShowOptions {
  bool preview = false;  // the preview always shows the stage as with default settings
  int fullscreen = 2;    // the "fullscreen" setting: 0 centred, 1 stretched, 2 fitted
  bool mouseEnds = false;
};

struct TickResult {
  bool changed = false;             // a new picture waits for present()
  std::optional<std::string> link;  // a web link the frame asks to open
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

  // On the timer thread: composes the current frame where it changed, hands
  // it over to the window thread, and steps to the next frame.
  TickResult tick();

  // On the window thread: the windows' frames must be drawn whole at the
  // next present (a frame was made anew or lost what it held).
  void invalidate();

  // On the window thread: brings each window's frame up to date with the
  // newest picture, the stage placed by the setting on a shown monitor,
  // black on the others. Returns per window the frame areas written.
  std::vector<std::vector<FrameArea>> present(const std::vector<FrameBuffer>& frames,
                                              const std::vector<bool>& shown);

  // Input in a window's client coordinates; each returns true when the show ends.
  bool onMotion(int x, int y);
  bool onButton(int window, int x, int y, bool left);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace saver::win32
