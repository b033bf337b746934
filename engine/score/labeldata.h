#pragma once
// A frame function record: label name, random jump targets and a sound for
// one frame.

#include <cstdint>

struct labeldata {
  static constexpr int kNameSize = 32;
  static constexpr int kJumps = 5;

  char name[kNameSize] = {};                         // CP932, zero-terminated; empty = no label
  std::int32_t jump[kJumps] = {-1, -1, -1, -1, -1};  // -1 empty; filled entries first
  std::int32_t sound = -1;                           // sound slot + 1; 0 or -1 none
  std::int32_t frame = 0;
  // Files carry the links as two meaningless 32-bit words.
  labeldata* prev = nullptr;
  labeldata* next = nullptr;

  // A record with every field zero: what PrevLabel and NextLabel give when
  // they find nothing (unlike the defaults of a fresh record).
  static labeldata zero() {
    labeldata r;
    for (auto& j : r.jump) j = 0;
    r.sound = 0;
    return r;
  }
  bool hasName() const { return name[0] != '\0'; }
};
