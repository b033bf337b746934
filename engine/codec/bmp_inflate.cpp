#include "engine/codec/bmp_inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/codec/bmp_layout.h"
#include "engine/codec/zlib_stream.h"

namespace codec {

namespace {

// Enough for the headers and colour table of any usual BMP file image.
constexpr std::size_t kHeadBytes = 64 * 1024;

class Inflater {
public:
  Inflater(const BYTE* data, std::size_t size) {
    if (!data || size == 0 || size > UINT_MAX) return;
    m_stream.next_in = const_cast<Bytef*>(data);
    m_stream.avail_in = uInt(size);
    m_open = inflateInit(&m_stream) == Z_OK;
    m_state = m_open ? State::Going : State::Failed;
  }
  ~Inflater() {
    if (m_open) inflateEnd(&m_stream);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Fills out with up to count bytes; returns how many came.
  std::size_t fill(BYTE* out, std::size_t count) {
    std::size_t produced = 0;
    while (produced < count && m_state == State::Going) {
      m_stream.next_out = out + produced;
      m_stream.avail_out = uInt(std::min<std::size_t>(count - produced, UINT_MAX));
      const int result = inflate(&m_stream, Z_NO_FLUSH);
      produced = std::size_t(m_stream.next_out - out);
      if (result == Z_STREAM_END) {
        m_state = State::Ended;
      } else if ((result != Z_OK && result != Z_BUF_ERROR) || m_stream.avail_out != 0) {
        // A damaged stream, or input that ran out before the stream's end.
        m_state = State::Failed;
      }
    }
    return produced;
  }

  bool going() const { return m_state == State::Going; }
  bool ended() const { return m_state == State::Ended; }
  std::size_t total() const { return std::size_t(m_stream.total_out); }

private:
  enum class State { Going, Ended, Failed };
  z_stream m_stream{};
  bool m_open = false;
  State m_state = State::Failed;
};

// Inflates what is left and checks that the stream ends within maxSize.
bool drain(Inflater& in, std::size_t maxSize) {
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
  Inflater in(stream, size);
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
