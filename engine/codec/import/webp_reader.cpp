// WebP files, still or animated: frames composed by the library onto its
// canvas as blue, green, red, alpha, each with its own display time; the
// EXIF orientation and the colour profile from their chunks.

#include <algorithm>
#include <memory>

#include <webp/decode.h>
#include <webp/demux.h>

#include "engine/codec/import/exif_orientation.h"
#include "engine/codec/import/picture_readers.h"

namespace picture_import {

namespace {

// Lets unique_ptr free the animation decoder on every return path.
struct DecoderDeleter {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// Copies the first chunk with this fourcc. The result is empty when the chunk is absent or larger
// than limit, and the iterator is released either way.
std::vector<BYTE> chunk(const WebPDemuxer* demux, const char* fourcc, std::size_t limit) {
  WebPChunkIterator iterator;
  std::vector<BYTE> bytes;
  if (WebPDemuxGetChunk(demux, fourcc, 1, &iterator)) {
    if (iterator.chunk.size <= limit) {
      bytes.assign(iterator.chunk.bytes, iterator.chunk.bytes + iterator.chunk.size);
    }
    WebPDemuxReleaseChunkIterator(&iterator);
  }
  return bytes;
}

// Any status not listed here counts as damage.
PictureFailure failureOf(VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_NOT_ENOUGH_DATA:
      return PictureFailure::Truncated;
    case VP8_STATUS_OUT_OF_MEMORY:
      return PictureFailure::OutOfMemory;
    case VP8_STATUS_UNSUPPORTED_FEATURE:
      return PictureFailure::Unsupported;
    default:
      return PictureFailure::Damaged;
  }
}

}  // namespace

ReadResult readWebp(const BYTE* data, std::size_t size) {
  if (!data) return PictureFailure::Truncated;
  // The canvas size comes from the headers alone, checked before any pixel
  // memory is taken.
  WebPBitstreamFeatures features;
  const VP8StatusCode status = WebPGetFeatures(data, size, &features);
  if (status != VP8_STATUS_OK) return failureOf(status);
  // Rejects an oversized picture before the decoder allocates a canvas.
  if (!size_limits::sizeAcceptable(features.width, features.height)) {
    return PictureFailure::TooLarge;
  }
  const WebPData input{data, size};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return PictureFailure::Unsupported;
  // The decoder hands out the whole composed canvas for each frame, in blue, green, red, alpha
  // order.
  options.color_mode = MODE_BGRA;
  options.use_threads = 0;
  std::unique_ptr<WebPAnimDecoder, DecoderDeleter> decoder(WebPAnimDecoderNew(&input, &options));
  WebPAnimInfo info;
  if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) return PictureFailure::Damaged;
  if (info.frame_count == 0) return PictureFailure::Damaged;
  // The decoder's canvas is checked again, together with the total for all frames. For example, a
  // 1000 by 1000 canvas with 10 frames needs 40,000,000 bytes against kMaxTotalBytes.
  if (!size_limits::sizeAcceptable(info.canvas_width, info.canvas_height) ||
      info.frame_count > std::uint32_t(size_limits::kMaxFrames) ||
      std::size_t(info.canvas_width) * info.canvas_height * 4 * info.frame_count >
          size_limits::kMaxTotalBytes) {
    return PictureFailure::TooLarge;
  }
  DecodedPicture result;
  const WebPDemuxer* demux = WebPAnimDecoderGetDemuxer(decoder.get());
  const std::vector<BYTE> exif = chunk(demux, "EXIF", size_limits::kMaxExifBytes);
  // An absent EXIF chunk passes empty data to exifOrientation.
  result.orientation = exifOrientation(exif.data(), exif.size());
  result.iccProfile = chunk(demux, "ICCP", size_limits::kMaxProfileBytes);

  int previous = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
    uint8_t* pixels = nullptr;
    int timestamp = 0;
    // A frame that fails to decode ends the loop but keeps the earlier frames.
    if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp)) break;
    Picture& frame = result.frames.emplace_back();
    const PictureFailure refused =
        allocate(frame, int(info.canvas_width), int(info.canvas_height), 4);
    // A refused allocation fails the whole read, not just this frame.
    if (refused != PictureFailure::None) return refused;
    // The canvas belongs to the decoder and is reused by its next call, so each frame takes its
    // own copy.
    std::copy_n(pixels, frame.pixels.size(), frame.pixels.data());
    // Timestamps add up over the frames, so each delay is a difference: 100 then 250 gives delays
    // of 100 and 150.
    frame.delayMs = timestamp - previous;
    previous = timestamp;
  }
  // The headers were whole, the pictures behind them not.
  if (result.frames.empty()) return PictureFailure::Truncated;
  return result;
}

}  // namespace picture_import
