#include "platform/cpu_features.h"

namespace platform {

bool hasWideVectors() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
#else
  return false;
#endif
}

bool has512BitVectors() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool widest =
      hasWideVectors() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return widest;
#else
  return false;
#endif
}

}  // namespace platform
