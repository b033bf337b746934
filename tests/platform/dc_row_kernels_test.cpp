// Every build of the sprite loops gives the plain loop's pixels, on every
// length around the vector widths and at every start within a vector.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/dc_row_kernels.h"

namespace {

struct Build {
  std::string name;
  const rowkernels::Kernels* kernels;
};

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

        const std::vector<std::uint32_t> source = randomRow(random, 50);
        std::vector<int> columns{};
        columns.resize(std::size_t(n));
        // Stretched, shrunk and mirrored samplings, ending at the row's edges.
        for (int i = 0; i < n; ++i) {
          columns[std::size_t(i)] = (start % 3 == 0)   ? i * 49 / std::max(1, n - 1)
                                    : (start % 3 == 1) ? 49 - i * 49 / std::max(1, n - 1)
                                                       : int(random() % 50);
        }
        std::vector<std::uint32_t> gathered(std::size_t(n) + 1, 0xABCDEF01u);
        std::vector<std::uint32_t> reference = gathered;
        plain.gather(reference.data(), source.data(), columns.data(), n);
        build.kernels->gather(gathered.data(), source.data(), columns.data(), n);
        EXPECT_EQ(gathered, reference) << build.name << " gather, n " << n;
      }
    }
  }
}

TEST(RowKernels, TheChosenBuildIsTheWidestAvailable) {
  const rowkernels::Kernels* widest = rowkernels::avx2Kernels();
  if (!widest) widest = rowkernels::sse2Kernels();
  if (!widest) widest = &rowkernels::plainKernels();
  EXPECT_EQ(&rowkernels::kernels(), widest);
}

}  // namespace
