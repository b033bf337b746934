#pragma once
// 32-bit copies of 24-bit members for one stage frame. Drawing a 24-bit
// member into a 32-bit target converts each source row it reads, in every
// piece of every cell; a member that the frame draws often is converted once
// instead. A copy holds the values drawing converts the pixels to (top byte
// 0), so it draws the same pixels.

#include <vector>

#include "platform/bitmap.h"

class WideCopies {
public:
  WideCopies() = default;
  WideCopies(const WideCopies&) = delete;
  WideCopies& operator=(const WideCopies&) = delete;

  // The 32-bit copy of a 24-bit picture, made at its first request in this
  // frame; null when it cannot be made. The pictures are kept per thread for
  // the next frame, so a steady scene does not allocate.
  HBITMAP copyOf(HBITMAP picture);

private:
  struct Made {
    HBITMAP source;
    HBITMAP copy;
  };
  std::vector<Made> m_made;
};
