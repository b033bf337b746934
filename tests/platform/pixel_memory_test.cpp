/*
 * Tests the pixel allocator, the huge-page hint and the ScratchBytes buffer. Blocks of many sizes
 * are checked for 64-byte alignment, zero contents and writability to the last byte, each size
 * twice so the second allocation comes after a dirtied, freed block. ScratchBytes is checked for
 * growing only when asked for more and for handing over its memory on move.
 */
#include "platform/pixel_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/scratch_bytes.h"

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

// A single nonzero byte anywhere in the block fails the check.
bool allZero(const BYTE* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// Small blocks come from the heap and large ones from mappings of their own:
// both zeroed, aligned and writable to their last byte, even when a block of
// the same size was just written and freed.
TEST(PixelMemory, BlocksOfEverySizeAreZeroedAlignedAndWritable) {
  // Sizes sit one byte either side of 64 and of 2 MiB and include 9 MiB + 3, so sizes that are not
  // a multiple of any block size are covered.
  const std::size_t sizes[] = {1, 63, 64, 100000, 2 * kMiB - 1, 2 * kMiB, 5760000, 9 * kMiB + 3};
  for (const std::size_t size : sizes) {
    // Round 1 follows a block filled with 0xA5 and freed, so a reused block that was not cleared
    // fails allZero; the same size is passed back to freePixelMemory.
    for (int round = 0; round < 2; ++round) {
      auto* bytes = static_cast<BYTE*>(platform::allocatePixelMemory(size));
      ASSERT_NE(bytes, nullptr) << size;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % 64, 0u) << size;
      EXPECT_TRUE(allZero(bytes, size)) << size << " round " << round;
      std::memset(bytes, 0xA5, size);
      platform::freePixelMemory(bytes, size);
    }
  }
}

// The hint is given on reserved but empty storage and again after filling it; the bytes must
// survive, and a null pointer must be accepted without effect.
TEST(PixelMemory, AdvisingHugePagesKeepsTheBytes) {
  for (const std::size_t size : {std::size_t(100), 3 * kMiB, 5 * kMiB + 17}) {
    std::vector<BYTE> bytes;
    bytes.reserve(size);
    platform::adviseHugePages(bytes.data(), size);
    bytes.assign(size, 7);
    platform::adviseHugePages(bytes.data(), size);
    EXPECT_EQ(bytes.front(), 7);
    EXPECT_EQ(bytes.back(), 7);
  }
  platform::adviseHugePages(nullptr, 4 * kMiB);
}

// reserve below the capacity returns the same pointer; after growing to 3 MiB, a move leaves the
// source with null data and zero capacity, and move assignment replaces other's 100-byte block
// with the moved one, bytes intact.
TEST(ScratchBytes, GrowsOnlyWhenAskedForMoreAndMovesItsMemory) {
  platform::ScratchBytes scratch;
  EXPECT_EQ(scratch.capacity(), 0u);
  BYTE* small = scratch.reserve(1000);
  ASSERT_NE(small, nullptr);
  EXPECT_GE(scratch.capacity(), 1000u);
  small[999] = 1;
  EXPECT_EQ(scratch.reserve(10), small);

  BYTE* large = scratch.reserve(3 * kMiB);
  ASSERT_NE(large, nullptr);
  EXPECT_GE(scratch.capacity(), 3 * kMiB);
  std::memset(large, 2, 3 * kMiB);

  platform::ScratchBytes moved(std::move(scratch));
  EXPECT_EQ(moved.data(), large);
  EXPECT_EQ(scratch.data(), nullptr);
  EXPECT_EQ(scratch.capacity(), 0u);
  platform::ScratchBytes other;
  other.reserve(100);
  other = std::move(moved);
  EXPECT_EQ(other.data(), large);
  EXPECT_EQ(other.data()[3 * kMiB - 1], 2);
}

}  // namespace
