#include "engine/codec/bmp_inflate.h"

#include <algorithm>
#include <vector>

#include "engine/codec/bmp_layout.h"
#include "engine/codec/zlib_stream.h"

namespace codec {

namespace {

// Enough for the headers and colour table of any usual BMP file image.
constexpr std::size_t kHeadBytes = 64 * 1024;

// Inflates what is left and checks that the stream ends within maxSize.
bool drain(InflateStream& in, std::size_t maxSize) {
  std::vector<BYTE> scratch(kHeadBytes);
  while (in.going() && in.total() <= maxSize) in.fill(scratch.data(), scratch.size());
  return in.ended() && in.total() <= maxSize;
}

std::optional<memberdata::b_data> wholeImage(const BYTE* stream, std::size_t size,
                                             std::size_t maxSize) {
  std::vector<BYTE> image;
  if (!inflateAll(stream, size, maxSize, image)) return std::nullopt;
  return memberdata::BMPRead(image.data(), image.size(), 0);
}

void release(memberdata::b_data& picture) {
  DeleteObject(picture.source);
  DeleteObject(picture.palette);
  picture = memberdata::b_data{};
}

}  // namespace

std::optional<memberdata::b_data> inflateBmp(const BYTE* stream, std::size_t size,
                                             std::size_t maxSize) {
  InflateStream in(stream, size);
  std::vector<BYTE> head(std::min(kHeadBytes, maxSize));
  head.resize(in.fill(head.data(), head.size()));
  if (!in.going() && !in.ended()) return std::nullopt;
  if (in.ended()) return memberdata::BMPRead(head.data(), head.size(), 0);

  const std::optional<BmpLayout> layout = readBmpLayout(head.data(), head.size(), 0);
  // Headers larger than the head, or pixels beyond it: the plain way.
  if (!layout || layout->pixelsAt > head.size()) return wholeImage(stream, size, maxSize);

  memberdata::b_data picture = createBmpPicture(*layout);
  const std::size_t rowBytes = layout->rowBytes, pixelBytes = layout->pixelBytes();
  std::size_t placed = 0;
  auto rowAt = [&](std::size_t at) {
    return picture.source->row(layout->pictureRow(int(at / rowBytes))) + at % rowBytes;
  };
  if (picture.source) {
    // The pixels already in the head, then the rest inflated into the rows.
    const BYTE* headPixels = head.data() + layout->pixelsAt;
    const std::size_t inHead = std::min(pixelBytes, head.size() - layout->pixelsAt);
    while (placed < inHead) {
      const std::size_t count = std::min(inHead - placed, rowBytes - placed % rowBytes);
      std::copy_n(headPixels + placed, count, rowAt(placed));
      placed += count;
    }
    while (placed < pixelBytes && in.going())
      placed += in.fill(rowAt(placed), rowBytes - placed % rowBytes);
  }
  const bool complete = placed == pixelBytes;
  if (!drain(in, maxSize)) {
    release(picture);
    return std::nullopt;
  }
  // A stream that ends before the last row is an image BMPRead refuses.
  if (!complete) release(picture);
  return picture;
}

}  // namespace codec
