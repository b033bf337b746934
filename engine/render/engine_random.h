#pragma once
// The engine's pseudo-random generator: uniform draws of 0 to 32767, one state
// per thread, seedable. Effects that sparkle and the random tables of the
// engine object draw from it; the playback step draws its random jumps from it.

#include <cstdint>

int engineRandom();
void seedEngineRandom(std::uint32_t seed);

// For loops that draw many values: copy the state out, step the copy with
// nextEngineRandom and store it back, so the loop keeps it in a register.
std::uint32_t& engineRandomState();

inline int nextEngineRandom(std::uint32_t& state) {
  state = state * 214013u + 2531011u;
  return int((state >> 16) & 0x7FFF);
}
