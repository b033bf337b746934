#pragma once
// What the processor offers beyond the baseline the program is built for.
// Hot loops are also built for wide vectors (with a target attribute) and
// choose that build at run time.

namespace platform {

// True where the processor has 256-bit integer vectors (AVX2).
bool hasWideVectors();

}  // namespace platform
