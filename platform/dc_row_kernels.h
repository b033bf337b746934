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

// A column table prepared once for sampling many rows with it. Each block of
// eight destination pixels whose sources lie among eight neighbours (stretches
// and mirrors) has the first of those neighbours in `bases` and each pixel's
// place among them in `offsets`; other blocks have base -1.
struct ColumnPlan {
  const int* columns = nullptr;
  int n = 0;
  const int* bases = nullptr;    // n / 8 blocks
  const int* offsets = nullptr;  // n pixels
};
// out[i] = row[plan.columns[i]], i < plan.n.
using PlannedGatherFn = void (*)(std::uint32_t* out, const std::uint32_t* row,
                                 const ColumnPlan& plan);

// d[i] = (d[i] AND mask[plan.columns[i]]) OR picture[plan.columns[i]], i < plan.n.
using PlannedMaskedRunFn = void (*)(std::uint32_t* d, const std::uint32_t* mask,
                                    const std::uint32_t* picture, const ColumnPlan& plan);

// The bits of bytes[0 .. count) as 32-bit values, most significant bit first:
// out[8 * b + k] = bit k of bytes[b] set ? one : zero.
using ExpandBitsFn = void (*)(std::uint32_t* out, const std::uint8_t* bytes, int count,
                              std::uint32_t zero, std::uint32_t one);

struct Kernels {
  MaskedRunFn maskedRun;
  GatherFn gather;
  PlannedGatherFn plannedGather;
  PlannedMaskedRunFn plannedMaskedRun;
  ExpandBitsFn expandBits;
};

// Prepares columns[0 .. n) for rows whose pixels [lo, hi] may be read (every
// column lies in that range). The plan lives in a per-thread buffer that the
// next call on the same thread reuses.
ColumnPlan planColumns(const int* columns, int n, int lo, int hi);

// Each build on its own, for the tests; plain is always there, the others
// only where the processor has them.
const Kernels& plainKernels();
const Kernels* sse2Kernels();
const Kernels* avx2Kernels();

// The widest build this processor runs.
const Kernels& kernels();

}  // namespace rowkernels
