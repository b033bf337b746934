#include "engine/codec/whole_deflate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/codec/zlib_stream.h"

namespace {

std::vector<BYTE> picture(std::size_t size, int kind) {
  std::vector<BYTE> bytes(size);
  std::uint32_t noise = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    noise = noise * 1664525u + 1013904223u;
    switch (kind) {
      case 0:  // one flat colour
        bytes[i] = BYTE(i % 3 == 0 ? 0x20 : 0x40);
        break;
      case 1:  // a gradient with a little grain
        bytes[i] = BYTE((i / 3) % 640 / 3 + (noise >> 30));
        break;
      default:  // noise
        bytes[i] = BYTE(noise >> 24);
    }
  }
  return bytes;
}

// Small members get the smaller of the two compressors' streams, so a file
// never grows against what zlib wrote; every stream inflates back exactly.
TEST(WholeDeflate, SmallMembersAreNeverLargerThanZlibsStream) {
  for (const std::size_t size :
       {std::size_t(100), std::size_t(30000), std::size_t(921654), codec::kBothCompressorsUpTo}) {
    for (int kind = 0; kind < 3; ++kind) {
      const std::vector<BYTE> bytes = picture(size, kind);
      const std::vector<codec::BytePiece> halves = {{bytes.data(), size / 2},
                                                    {bytes.data() + size / 2, size - size / 2}};
      std::vector<BYTE> joined, stream, zlib;
      const std::size_t made = codec::deflateWhole(halves, joined, stream);
      const std::size_t zlibMade = codec::deflatePieces(halves, zlib);
      ASSERT_GT(made, 0u);
      EXPECT_LE(made, zlibMade) << size << " bytes, kind " << kind;
      std::vector<BYTE> back;
      ASSERT_TRUE(codec::inflateAll(stream.data(), made, size, back));
      EXPECT_EQ(back, bytes) << size << " bytes, kind " << kind;
    }
  }
}

}  // namespace
