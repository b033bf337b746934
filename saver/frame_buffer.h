#pragma once
// A window-size frame the stage is scaled into, in plain types so that the
// Windows side can share it without the engine's headers.

#include <cstdint>

namespace saver {

// A 32-bit frame buffer of 0x00RRGGBB pixels, rows top-down.
struct FrameBuffer {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

}  // namespace saver
