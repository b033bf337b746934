// Every build of the sprite loops gives the plain loop's pixels, on every
// length around the vector widths and at every start within a vector.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/dc_row_kernels.h"

namespace {

// Pairs a set of row routines with the name shown in failure messages.
struct Build {
  std::string name;
  const rowkernels::Kernels* kernels;
};

// The plain loops are always listed; the SSE2 and AVX2 sets only when their getters return
// non-null.
std::vector<Build> availableBuilds() {
  std::vector<Build> builds{{"plain", &rowkernels::plainKernels()}};
  if (rowkernels::sse2Kernels()) builds.push_back({"sse2", rowkernels::sse2Kernels()});
  if (rowkernels::avx2Kernels()) builds.push_back({"avx2", rowkernels::avx2Kernels()});
  return builds;
}

std::vector<std::uint32_t> randomRow(std::mt19937& random, std::size_t size) {
  std::vector<std::uint32_t> row(size);
  for (std::uint32_t& v : row) v = random();
  return row;
}

// n runs 0..41 and start 0..7, so every length around the vector widths begins at every offset
// within a vector; the plain result is the reference.
TEST(RowKernels, EveryBuildMatchesThePlainLoops) {
  std::mt19937 random(7);
  const rowkernels::Kernels& plain = rowkernels::plainKernels();
  for (const Build& build : availableBuilds()) {
    for (int n = 0; n <= 41; ++n) {
      for (int start = 0; start < 8; ++start) {
        const std::vector<std::uint32_t> mask = randomRow(random, std::size_t(start + n));
        const std::vector<std::uint32_t> picture = randomRow(random, std::size_t(start + n));
        // One guard pixel after the run must stay as it is.
        std::vector<std::uint32_t> expected = randomRow(random, std::size_t(start + n + 1));
        std::vector<std::uint32_t> got = expected;
        plain.maskedRun(expected.data() + start, mask.data() + start, picture.data() + start, n);
        build.kernels->maskedRun(got.data() + start, mask.data() + start, picture.data() + start,
                                 n);
        EXPECT_EQ(got, expected) << build.name << " masked run, n " << n << " from " << start;

        // The source row has 50 pixels, so every column index below lies in 0..49.
        const std::vector<std::uint32_t> source = randomRow(random, 50);
        std::vector<int> columns{};
        columns.resize(std::size_t(n));
        // Stretched, shrunk and mirrored samplings, ending at the row's edges.
        for (int i = 0; i < n; ++i) {
          // start % 3 picks the sampling: 0 climbs from 0 to 49, 1 falls from 49 to 0, 2 is
          // random. With n 8, i 7 gives 7 * 49 / 7 = 49; max(1, n - 1) keeps n 1 from dividing by
          // zero.
          columns[std::size_t(i)] = (start % 3 == 0)   ? i * 49 / std::max(1, n - 1)
                                    : (start % 3 == 1) ? 49 - i * 49 / std::max(1, n - 1)
                                                       : int(random() % 50);
        }
        // The extra element after the n outputs holds a marker, so a write past n shows as a
        // mismatch.
        std::vector<std::uint32_t> gathered(std::size_t(n) + 1, 0xABCDEF01u);
        std::vector<std::uint32_t> reference = gathered;
        plain.gather(reference.data(), source.data(), columns.data(), n);
        build.kernels->gather(gathered.data(), source.data(), columns.data(), n);
        EXPECT_EQ(gathered, reference) << build.name << " gather, n " << n;
      }
    }
  }
}

// Column tables as the stretches make them, and arbitrary ones.
std::vector<int> columnTable(int kind, int n, int width, std::mt19937& random) {
  // j = i * width / n spaces output i evenly over the row: width 20 and n 8 give column 7 for i 3,
  // and the mirrored table gives 20 - 1 - 7 = 12.
  std::vector<int> columns(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int j = i * width / std::max(1, n);
    switch (kind) {
      case 0:  // stretched (or shrunk when n < width)
        columns[std::size_t(i)] = j;
        break;
      case 1:  // mirrored
        columns[std::size_t(i)] = width - 1 - j;
        break;
      default:
        columns[std::size_t(i)] = int(random() % unsigned(width));
        break;
    }
  }
  return columns;
}

TEST(RowKernels, PlannedRunsMatchThePlainLoops) {
  std::mt19937 random(11);
  const rowkernels::Kernels& plain = rowkernels::plainKernels();
  for (const Build& build : availableBuilds()) {
    for (int width : {1, 7, 8, 9, 20, 200}) {
      for (int n : {0, 1, 7, 8, 9, 15, 16, 17, 30, 300}) {
        for (int kind = 0; kind < 3; ++kind) {
          for (int offset : {0, 3}) {
            std::vector<int> columns = columnTable(kind, n, width, random);
            // offset shifts every column so the readable pixels are offset..offset + width - 1,
            // the whole row built below.
            for (int& c : columns) c += offset;
            // Only pixels [offset, offset + width) may be read: the row ends there.
            const std::vector<std::uint32_t> row = randomRow(random, std::size_t(offset + width));
            // planColumns gets the table with the smallest and largest column it may read.
            const rowkernels::ColumnPlan plan =
                rowkernels::planColumns(columns.data(), n, offset, offset + width - 1);
            // For stretches and mirrors that are not shrinking, with at least 8 outputs and 8 row
            // pixels, the plan's first base must not fall before offset.
            if (kind < 2 && n >= 8 && n >= width && width >= 8) {
              EXPECT_GE(plan.bases[0], offset) << "a stretch plans its first block";
            }
            std::vector<std::uint32_t> got(std::size_t(n) + 1, 0x5A5A5A5Au);
            std::vector<std::uint32_t> expected = got;
            plain.gather(expected.data(), row.data(), columns.data(), n);
            build.kernels->plannedGather(got.data(), row.data(), plan);
            EXPECT_EQ(got, expected) << build.name << " width " << width << ", n " << n << ", kind "
                                     << kind << ", offset " << offset;

            // The masked run through the plan: the plain run over gathered rows.
            const std::vector<std::uint32_t> mask = randomRow(random, row.size());
            // Reference for the planned masked run: gather the mask with the same table, then run
            // the plain masked loop over the gathered mask and the gathered picture in expected.
            std::vector<std::uint32_t> gatheredMask(std::size_t(n) + 1);
            plain.gather(gatheredMask.data(), mask.data(), columns.data(), n);
            std::vector<std::uint32_t> masked = randomRow(random, std::size_t(n) + 1);
            std::vector<std::uint32_t> maskedExpected = masked;
            plain.maskedRun(maskedExpected.data(), gatheredMask.data(), expected.data(), n);
            build.kernels->plannedMaskedRun(masked.data(), mask.data(), row.data(), plan);
            EXPECT_EQ(masked, maskedExpected) << build.name << " masked, width " << width << ", n "
                                              << n << ", kind " << kind << ", offset " << offset;
          }
        }
      }
    }
  }
}

TEST(RowKernels, BitExpansionMatchesThePlainLoop) {
  std::mt19937 random(13);
  const rowkernels::Kernels& plain = rowkernels::plainKernels();
  for (const Build& build : availableBuilds()) {
    // Counts of 0..9 bytes give runs of 0..72 pixels, one per bit.
    for (int count = 0; count <= 9; ++count) {
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
      for (std::uint8_t& b : bytes) b = std::uint8_t(random());
      const std::uint32_t zero = random(), one = random();
      // One guard pixel after the run must stay as it is.
      std::vector<std::uint32_t> got(std::size_t(8 * count) + 1, 0xC3C3C3C3u);
      std::vector<std::uint32_t> expected = got;
      plain.expandBits(expected.data(), bytes.data(), count, zero, one);
      build.kernels->expandBits(got.data(), bytes.data(), count, zero, one);
      EXPECT_EQ(got, expected) << build.name << " bit expansion, " << count << " bytes";
      for (int i = 0; i < 8 * count; ++i) {
        // Pixel i is bit 7 - i % 8 of byte i / 8, most significant first: pixel 10 is bit 0x20 of
        // byte 1.
        const bool set = (bytes[std::size_t(i / 8)] & (0x80 >> (i % 8))) != 0;
        ASSERT_EQ(expected[std::size_t(i)], set ? one : zero) << "pixel " << i;
      }
    }
  }
}

// kernels() must return the AVX2 table when present, otherwise SSE2, otherwise the plain loops.
TEST(RowKernels, TheChosenBuildIsTheWidestAvailable) {
  const rowkernels::Kernels* widest = rowkernels::avx2Kernels();
  if (!widest) widest = rowkernels::sse2Kernels();
  if (!widest) widest = &rowkernels::plainKernels();
  EXPECT_EQ(&rowkernels::kernels(), widest);
}

}  // namespace
