#pragma once
// A 640 by 480 project with a few members for the composition tests.

#include "render_fixture.h"

namespace render_test {

constexpr DWORD kRed = 0x00FF0000;
constexpr DWORD kGreen = 0x0000FF00;
constexpr DWORD kGrey = 0x00404040;

// Member pixels that tell their own column and row.
inline DWORD codedPixel(int x, int y) { return DWORD(0x00800000 | y << 8 | x); }

struct Stage {
  CTavEngine engine;

  // Member 1: red 10 by 10; member 2: green 10 by 10; member 3: a coded 4 by
  // 2 whose last column is transparent. Slot 3 (member 4) stays empty.
  Stage() {
    putMember(*engine.cast, 0, makePicture(10, 10, kRed));
    putMember(*engine.cast, 1, makePicture(10, 10, kGreen));
    putMember(*engine.cast, 2, makePattern(4, 2, codedPixel), [](int x, int) { return x == 3; });
  }
  void put(int track, const itemdata& cell) { storeCell(*engine.score, track, cell); }
};

// The columns of a row (or rows of a column) that show a colour.
inline std::pair<int, int> spanOf(const Bitmap& picture, DWORD color, int y) {
  int first = -1, last = -1;
  for (int x = 0; x < picture.width(); ++x) {
    if (pixelAt(picture, x, y) != color) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

inline std::pair<int, int> rowsOf(const Bitmap& picture, DWORD color, int x) {
  int first = -1, last = -1;
  for (int y = 0; y < picture.height(); ++y) {
    if (pixelAt(picture, x, y) != color) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

inline std::pair<int, int> spanOf(const Canvas& canvas, DWORD color, int y) {
  return spanOf(*canvas.picture, color, y);
}
inline std::pair<int, int> rowsOf(const Canvas& canvas, DWORD color, int x) {
  return rowsOf(*canvas.picture, color, x);
}

}  // namespace render_test
