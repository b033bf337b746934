#pragma once
// The innermost loops of the 32-bit sprite path, in three builds: plain C++
// (the reference), SSE2 (every x86-64) and AVX2. The build for this
// processor is chosen once, when the program starts; every build gives the
// same pixels, whatever the vector width.

#include <cstdint>

namespace rowkernels {

// d[i] = (d[i] AND mask[i]) OR picture[i], i < n.
using MaskedRunFn = void (*)(std::uint32_t* d, const std::uint32_t* mask,
                             const std::uint32_t* picture, int n);
// out[i] = row[columns[i]], i < n.
using GatherFn = void (*)(std::uint32_t* out, const std::uint32_t* row, const int* columns, int n);

struct Kernels {
  MaskedRunFn maskedRun;
  GatherFn gather;
};

// Each build on its own, for the tests; plain is always there, the others
// only where the processor has them.
const Kernels& plainKernels();
const Kernels* sse2Kernels();
const Kernels* avx2Kernels();

// The widest build this processor runs.
const Kernels& kernels();

}  // namespace rowkernels
