#pragma once
// What the 512-bit loops share: the target they are built for, the one that
// platform::has512BitVectors() checks for, and the mask of all sixteen lanes.
// Their zero-masked conversions with every lane written are the plain
// instructions (the plain forms trip the compiler's uninitialised-value
// warning). x86 only.

#include <immintrin.h>

#define TAV_TARGET_512 __attribute__((target("avx2,avx512f,avx512bw")))

constexpr __mmask16 kAllLanes = 0xFFFF;
