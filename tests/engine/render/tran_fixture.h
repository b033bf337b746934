/*
 * Builds test pictures as row-major vectors of 32-bit pixels, each filled from a function of (x,
 * y), and hands them to the transition routines as BITMAP records whose bmBits points straight
 * into the vector, so a routine writes into the Picture itself. run makes the area (all of B
 * unless one is given) and calls a routine through a member pointer. allRoutines pairs each
 * routine with its number for parameterised tests, and routineName turns that number into the test
 * name. The colour helpers pack red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7,
 * leaving the top byte zero.
 */
#pragma once
// Pictures and the routine table for the transition tests: plain pixel
// buffers handed to the routines as BITMAP records.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/tavengine.h"

namespace tran_test {

struct Picture {
  int width = 0, height = 0;
  std::vector<DWORD> pixels;

  Picture(int w, int h, const std::function<DWORD(int, int)>& f) : width(w), height(h) {
    // The size is computed in std::size_t, so a 1600 x 1200 picture or a larger one never goes
    // through an int multiplication.
    pixels.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[std::size_t(y) * w + x] = f(x, y);
  }
  Picture(int w, int h, DWORD fill) : Picture(w, h, [fill](int, int) { return fill; }) {}

  DWORD at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
  // The non-const overload returns a reference, so a test can change one pixel in place.
  DWORD& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }

  BITMAP bitmap(WORD bitsPerPixel = 32) {
    BITMAP bm;
    bm.bmWidth = width;
    bm.bmHeight = height;
    // The stride stays width * 4 even when bitsPerPixel is 24, so bmBitsPixel is the only field
    // that tells a routine the depth.
    bm.bmWidthBytes = width * 4;
    bm.bmBitsPixel = bitsPerPixel;
    // The pointer stays valid only while pixels is not resized. A copied Picture has its own
    // vector, so the bitmap of a copy points at the copy.
    bm.bmBits = pixels.data();
    return bm;
  }
};

// For example, rgb(1, 2, 3) is 0x00010203. The top byte stays zero for inputs from 0 to 255.
inline DWORD rgb(int r, int g, int b) { return DWORD(b) | DWORD(g) << 8 | DWORD(r) << 16; }
inline int redOf(DWORD p) { return int((p >> 16) & 0xFF); }
inline int greenOf(DWORD p) { return int((p >> 8) & 0xFF); }
inline int blueOf(DWORD p) { return int(p & 0xFF); }

// Two patterns that differ in every pixel (A's blue below 128, B's above).
inline DWORD patternA(int x, int y) { return rgb((x * 7) % 256, (y * 5) % 256, (x + y) % 100); }
inline DWORD patternB(int x, int y) {
  return rgb(255 - (x * 3) % 256, (x * y) % 256, 160 + (x + 2 * y) % 90);
}
// A blue of 128 separates the two patterns: patternA's blue is at most 99, and patternB's is at
// least 160.
inline bool looksLikeB(DWORD p) { return blueOf(p) >= 128; }

using Routine = void (CTavEngine::*)(BITMAP, BITMAP, CRect*, int, int, const DWORD*);

struct NamedRoutine {
  int number;
  Routine routine;
};

inline std::string routineName(const testing::TestParamInfo<NamedRoutine>& info) {
  return "Tran_" + std::to_string(info.param.number);
}

// The table is built once, on the first call, and lives until the program ends. Its entries run
// from 1 to 39 in order.
inline const std::vector<NamedRoutine>& allRoutines() {
  static const std::vector<NamedRoutine> routines = {
      {1, &CTavEngine::Tran_1},   {2, &CTavEngine::Tran_2},   {3, &CTavEngine::Tran_3},
      {4, &CTavEngine::Tran_4},   {5, &CTavEngine::Tran_5},   {6, &CTavEngine::Tran_6},
      {7, &CTavEngine::Tran_7},   {8, &CTavEngine::Tran_8},   {9, &CTavEngine::Tran_9},
      {10, &CTavEngine::Tran_10}, {11, &CTavEngine::Tran_11}, {12, &CTavEngine::Tran_12},
      {13, &CTavEngine::Tran_13}, {14, &CTavEngine::Tran_14}, {15, &CTavEngine::Tran_15},
      {16, &CTavEngine::Tran_16}, {17, &CTavEngine::Tran_17}, {18, &CTavEngine::Tran_18},
      {19, &CTavEngine::Tran_19}, {20, &CTavEngine::Tran_20}, {21, &CTavEngine::Tran_21},
      {22, &CTavEngine::Tran_22}, {23, &CTavEngine::Tran_23}, {24, &CTavEngine::Tran_24},
      {25, &CTavEngine::Tran_25}, {26, &CTavEngine::Tran_26}, {27, &CTavEngine::Tran_27},
      {28, &CTavEngine::Tran_28}, {29, &CTavEngine::Tran_29}, {30, &CTavEngine::Tran_30},
      {31, &CTavEngine::Tran_31}, {32, &CTavEngine::Tran_32}, {33, &CTavEngine::Tran_33},
      {34, &CTavEngine::Tran_34}, {35, &CTavEngine::Tran_35}, {36, &CTavEngine::Tran_36},
      {37, &CTavEngine::Tran_37}, {38, &CTavEngine::Tran_38}, {39, &CTavEngine::Tran_39},
  };
  return routines;
}

// Runs one routine over the area (default: the whole of B).
inline void run(CTavEngine& engine, Routine routine, Picture& a, Picture& b, int s, int n,
                const DWORD* key = nullptr, CRect area = CRect(0, 0, -1, -1)) {
  // Any area with a negative right is replaced by B's full size, not only the default one.
  // CRect(57, 39, 17, 9) keeps its right of 17 and is passed through as it is.
  if (area.right < 0) area = CRect(0, 0, b.width, b.height);
  (engine.*routine)(a.bitmap(), b.bitmap(), &area, s, n, key);
}

// Counts the pixels of a that satisfy pred.
inline int countWhere(const Picture& a, const std::function<bool(int, int, DWORD)>& pred) {
  int count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (pred(x, y, a.at(x, y))) ++count;
  return count;
}

// A routine whose every pixel shows either A or B: showsB says which.
struct ShowsBCase {
  const char* name;
  Routine routine;
  int width, height, s, n;
  std::function<bool(int x, int y)> showsB;
};

// ASSERT_EQ inside this void helper returns only from the helper when it fails. The calling test
// goes on unless it checks for a fatal failure itself.
inline void expectShowsBExactly(const ShowsBCase& c) {
  CTavEngine engine;
  Picture a(c.width, c.height, patternA), b(c.width, c.height, patternB);
  run(engine, c.routine, a, b, c.s, c.n);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      ASSERT_EQ(a.at(x, y), c.showsB(x, y) ? patternB(x, y) : patternA(x, y)) << x << ", " << y;
}

}  // namespace tran_test
