/*
 * Holds the generator state per thread, starting at 1 on each thread, and steps it with
 * nextEngineRandom.
 */
#include "engine/render/engine_random.h"

namespace {

thread_local std::uint32_t t_state = 1;

}  // namespace

std::uint32_t& engineRandomState() { return t_state; }

int engineRandom() { return nextEngineRandom(t_state); }

void seedEngineRandom(std::uint32_t seed) { t_state = seed; }
