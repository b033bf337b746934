#pragma once
// What the processor offers beyond the baseline the program is built for.
// Hot loops are also built for wide vectors (with a target attribute) and
// choose that build at run time.

namespace platform {

// True where the processor has 256-bit integer vectors (AVX2).
bool hasWideVectors();

// True where the processor also has 512-bit vectors with byte operations
// (AVX-512 F and BW).
bool has512BitVectors();

// Lets the checks above report at most `bits`-wide vectors (0, 256 or 512), so
// that tests can compare each build of a loop with the others. Loops that
// choose once at start keep their first choice.
void limitVectorWidth(int bits);

}  // namespace platform
