#include "engine/codec/bmp_inflate.h"

#include <algorithm>
#include <vector>

#include "engine/codec/bmp_layout.h"
#include "engine/codec/whole_deflate.h"
#include "engine/codec/zlib_stream.h"

namespace codec {

namespace {

// Enough for the headers and colour table of any usual BMP file image.
constexpr std::size_t kHeadBytes = 64 * 1024;
// Enough for the headers and colour table of the images the writers make.
constexpr std::size_t kPeekBytes = 2048;
constexpr std::size_t kMostInflation = 1032;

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

// Row by row with zlib, without a buffer for the whole image: for streams
// that the headers do not announce exactly.
std::optional<memberdata::b_data> inflateByRows(const BYTE* stream, std::size_t size,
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

}  // namespace

// Peeks at the headers to learn the image's size, then inflates it whole in
// one call, which is several times faster than zlib's inflate.
std::optional<memberdata::b_data> inflateBmp(const BYTE* stream, std::size_t size,
                                             std::size_t maxSize, platform::ScratchBytes& scratch) {
  std::optional<BmpLayout> layout;
  {
    InflateStream in(stream, size);
    BYTE head[kPeekBytes];
    const std::size_t got = in.fill(head, std::min(kPeekBytes, maxSize));
    if (in.going()) layout = readBmpLayout(head, got, 0);
  }
  if (!layout || layout->pixelsAt > kPeekBytes) return inflateByRows(stream, size, maxSize);
  // Deflate packs at most 1032 bytes into one, so a lying header cannot make
  // a short stream ask for a large buffer.
  const std::size_t expected = layout->pixelsAt + layout->pixelBytes();
  const std::size_t reachable = size < maxSize / kMostInflation ? size * kMostInflation : maxSize;
  const std::size_t capacity = std::min({expected, maxSize, reachable});
  BYTE* image = scratch.reserve(capacity);
  if (!image) return std::nullopt;
  std::size_t produced = 0;
  switch (inflateWhole(stream, size, image, capacity, produced)) {
    case WholeInflate::Done:
      return memberdata::BMPRead(image, produced, 0);
    case WholeInflate::Damaged:
      return std::nullopt;
    case WholeInflate::TooSmall:
      break;
  }
  // More bytes than the headers announce: limits and trailing bytes as before.
  if (capacity == maxSize) return std::nullopt;
  return inflateByRows(stream, size, maxSize);
}

std::optional<memberdata::b_data> inflateBmp(const BYTE* stream, std::size_t size,
                                             std::size_t maxSize) {
  platform::ScratchBytes scratch;
  return inflateBmp(stream, size, maxSize, scratch);
}

}  // namespace codec
