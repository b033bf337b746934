// Member pictures inflated straight from zlib streams give what inflating the
// whole BMP file image and reading it gives.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/bmp_inflate.h"
#include "engine/codec/byte_io.h"
#include "engine/codec/zlib_stream.h"
#include "project_fixture.h"

namespace {

using Bytes = std::vector<BYTE>;
// Upper bound on inflated output: 64 × 2^20 = 67,108,864 bytes, far above any picture built here.
constexpr std::size_t kLimit = std::size_t(64) << 20;

// Frees the bitmap and palette handles of a b_data; each case calls it for both pictures it
// compares.
void release(memberdata::b_data& picture) {
  DeleteObject(picture.source);
  DeleteObject(picture.palette);
}

// When the expected picture has no source, only that both are empty is checked. Otherwise size,
// depth, every pixel byte and the colour count must agree, and both or neither must carry a
// palette.
void expectSamePicture(const memberdata::b_data& got, const memberdata::b_data& expected,
                       const std::string& name) {
  ASSERT_EQ(got.source != nullptr, expected.source != nullptr) << name;
  if (!expected.source) return;
  const Bitmap& a = *got.source;
  const Bitmap& b = *expected.source;
  ASSERT_EQ(a.width(), b.width()) << name;
  ASSERT_EQ(a.height(), b.height()) << name;
  ASSERT_EQ(a.bitsPerPixel(), b.bitsPerPixel()) << name;
  EXPECT_EQ(std::memcmp(a.bits(), b.bits(), a.imageSize()), 0) << name;
  EXPECT_EQ(a.colorTable().size(), b.colorTable().size()) << name;
  EXPECT_EQ(got.palette != nullptr, expected.palette != nullptr) << name;
}

// Stored top row first.
Bytes topDown(Bytes image) {
  std::int32_t height;
  // In a BMP file image the signed height sits at offset 22 and the pixel offset at 10. Row size
  // is taken as the bytes after the pixel offset split evenly over the rows.
  std::memcpy(&height, image.data() + 22, 4);
  const std::uint32_t offset = codec::loadU32(image.data() + 10);
  const std::size_t rowBytes = (image.size() - offset) / std::size_t(height);
  Bytes flipped(image.begin(), image.begin() + offset);
  // Rows are copied last to first and the height is negated, which is the BMP mark for top-down
  // storage.
  for (int i = height - 1; i >= 0; --i) {
    const auto row = image.begin() + offset + std::ptrdiff_t(rowBytes) * i;
    flipped.insert(flipped.end(), row, row + std::ptrdiff_t(rowBytes));
  }
  height = -height;
  std::memcpy(flipped.data() + 22, &height, 4);
  return flipped;
}

// The pixels moved 70000 bytes further than the headers end.
Bytes farPixels(Bytes image) {
  const std::uint32_t offset = codec::loadU32(image.data() + 10);
  // 70000 filler bytes of 0xAA go between the headers and the pixels, and the pixel offset at 10
  // is moved to match.
  image.insert(image.begin() + offset, 70000, BYTE(0xAA));
  codec::storeU32(image.data() + 10, offset + 70000);
  return image;
}

TEST(BmpInflate, SameAsInflatingTheWholeImage) {
  struct Case {
    std::string name;
    Bytes image;
  };
  Bytes withTail = fixture::bmpImage(40, 30, 24);
  withTail.insert(withTail.end(), 5000, BYTE(7));
  Bytes cutShort = fixture::bmpImage(300, 200, 24);
  cutShort.resize(cutShort.size() - 100);
  const Case cases[] = {
      {"1 bit", fixture::bmpImage(33, 17, 1)},
      {"4 bits", fixture::bmpImage(31, 9, 4)},
      {"8 bits", fixture::bmpImage(300, 250, 8)},
      {"24 bits past the head", fixture::bmpImage(301, 200, 24)},
      {"32 bits", fixture::bmpImage(128, 160, 32)},
      {"top row first", topDown(fixture::bmpImage(301, 120, 24))},
      {"pixels far after the headers", farPixels(fixture::bmpImage(64, 48, 24))},
      {"bytes after the image", withTail},
      {"pixels cut short", cutShort},
      {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o'}},
  };
  for (const Case& c : cases) {
    // Each image is deflated whole, and inflateBmp must give what BMPRead gives on the raw bytes.
    // This includes an empty source for the "hello" case, and a value is returned for every
    // complete stream.
    const Bytes stream = codec::deflateAll(c.image.data(), c.image.size());
    std::optional<memberdata::b_data> got = codec::inflateBmp(stream.data(), stream.size(), kLimit);
    ASSERT_TRUE(got.has_value()) << c.name;
    memberdata::b_data expected = memberdata::BMPRead(c.image.data(), c.image.size(), 0);
    expectSamePicture(*got, expected, c.name);
    release(*got);
    release(expected);
  }
}

TEST(BmpInflate, DamagedStreamsGiveNothing) {
  const Bytes image = fixture::bmpImage(300, 200, 24);
  const Bytes stream = codec::deflateAll(image.data(), image.size());
  Bytes garbled = stream;
  // Flips bits in every 97th byte from byte 40 on.
  for (std::size_t i = 40; i < garbled.size(); i += 97) garbled[i] ^= 0x5A;
  struct Case {
    std::string name;
    Bytes stream;
    std::size_t limit;
  };
  const Case cases[] = {
      {"truncated in the pixels", Bytes(stream.begin(), stream.end() - 200), kLimit},
      {"truncated in the headers", Bytes(stream.begin(), stream.begin() + 8), kLimit},
      {"garbled", garbled, kLimit},
      {"empty", Bytes{}, kLimit},
      {"inflating past the limit", stream, image.size() - 1},
  };
  // Truncated, garbled or empty streams, and output one byte over the limit, all give no value.
  for (const Case& c : cases) {
    std::optional<memberdata::b_data> got =
        codec::inflateBmp(c.stream.data(), c.stream.size(), c.limit);
    EXPECT_FALSE(got.has_value()) << c.name;
    if (got) release(*got);
  }
  // A limit equal to the image size is enough, so the limit counts its own last byte.
  std::optional<memberdata::b_data> exact = codec::inflateBmp(stream.data(), stream.size(), image.size());
  ASSERT_TRUE(exact && exact->source);
  release(*exact);
}

}  // namespace
