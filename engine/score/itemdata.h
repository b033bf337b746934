#pragma once
// One cell of the score: a stored key cell of a track, an interpolated cell
// computed between two of them, or the all-zero empty cell.

#include <cstdint>

struct itemdata {
  std::int32_t member = 0;  // 1 to 100; 0 none
  std::int32_t group = 0;   // 1 to 101; 0 none
  std::int32_t x = 0;       // centre on the stage
  std::int32_t y = 0;
  std::int32_t width = 0;  // pixels, or per mille of the group entry for group cells
  std::int32_t height = 0;
  std::int32_t flip = 0;   // bit 0 left-right, bit 1 top-bottom
  std::int32_t flags = 0;  // bits 0-1 link kind, 2-7 simple effect, 8 and up transition
  std::int32_t interpolated = 0;
  std::int32_t frame = 0;
  // Links to the neighbouring stored cells of the track. Files carry them as
  // two meaningless 32-bit words; the encoders write those explicitly.
  itemdata* prev = nullptr;
  itemdata* next = nullptr;
};

// A stored cell of a member at a frame: centre, size and flags.
inline itemdata storedCell(int member, int frame, int x, int y, int width, int height,
                           int flags = 0) {
  itemdata cell;
  cell.member = member;
  cell.frame = frame;
  cell.x = x;
  cell.y = y;
  cell.width = width;
  cell.height = height;
  cell.flags = flags;
  return cell;
}

// Link kinds in the low two bits of flags.
constexpr std::int32_t kLinkMask = 3;
constexpr std::int32_t kLinkStraight = 1;
constexpr std::int32_t kLinkCurve = 2;
