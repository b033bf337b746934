/*
 * Answers at run time whether the processor has AVX2 or AVX-512 F and BW. Each probe runs once
 * into a static, while the shared atomic limit, 512 by default, can lower either answer on any
 * later call.
 */
#include "platform/cpu_features.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<int> widthLimit{512};

}  // namespace

bool hasWideVectors() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide && widthLimit.load(std::memory_order_relaxed) >= 256;
#else
  return false;
#endif
}

bool has512BitVectors() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool widest = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
                             __builtin_cpu_supports("avx512bw");
  return widest && widthLimit.load(std::memory_order_relaxed) >= 512;
#else
  return false;
#endif
}

void limitVectorWidth(int bits) { widthLimit.store(bits, std::memory_order_relaxed); }

}  // namespace platform
