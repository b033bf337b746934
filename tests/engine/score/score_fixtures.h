/*
 * Builds score cells from a few named fields, stores them on a track or on a score, and checks
 * whether a cell is fully empty. Tests write CellFixture with designated initializers, and each
 * store goes through makeCell.
 */
#pragma once
// Small builders for the score tests.

#include <cstdint>

#include "engine/score/framedata.h"
#include "engine/score/item.h"

namespace score_test {

struct CellFixture {
  std::int32_t frame = 0;
  // A fixture shows member 1 unless the test sets member to 0 for a cell with nothing in it.
  std::int32_t member = 1;
  std::int32_t flags = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t group = 0;
};

inline itemdata makeCell(const CellFixture& s) {
  itemdata c;
  c.frame = s.frame;
  c.member = s.member;
  c.flags = s.flags;
  c.x = s.x;
  c.y = s.y;
  c.width = s.width;
  c.height = s.height;
  c.group = s.group;
  return c;
}

inline void store(item& track, const CellFixture& s) {
  itemdata c = makeCell(s);
  track.SetItem(&c);
}

inline void store(framedata& score, int track, const CellFixture& s) {
  itemdata c = makeCell(s);
  score.Set(track, &c);
}

// The shape of the cell a query returns when nothing is there: every field zero and no links.
inline bool isEmpty(const itemdata& c) {
  return c.member == 0 && c.group == 0 && c.x == 0 && c.y == 0 && c.width == 0 && c.height == 0 &&
         c.flip == 0 && c.flags == 0 && c.interpolated == 0 && c.frame == 0 && !c.prev && !c.next;
}

}  // namespace score_test
