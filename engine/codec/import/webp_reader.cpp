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

struct DecoderDeleter {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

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

}  // namespace

std::optional<DecodedPicture> readWebp(const BYTE* data, std::size_t size) {
  if (!data) return std::nullopt;
  // The canvas size comes from the headers alone, checked before any pixel
  // memory is taken.
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK ||
      !limits::sizeAcceptable(features.width, features.height)) {
    return std::nullopt;
  }
  const WebPData input{data, size};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return std::nullopt;
  options.color_mode = MODE_BGRA;
  options.use_threads = 0;
  std::unique_ptr<WebPAnimDecoder, DecoderDeleter> decoder(WebPAnimDecoderNew(&input, &options));
  WebPAnimInfo info;
  if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) return std::nullopt;
  if (!limits::sizeAcceptable(info.canvas_width, info.canvas_height) || info.frame_count == 0 ||
      info.frame_count > std::uint32_t(limits::kMaxFrames) ||
      std::size_t(info.canvas_width) * info.canvas_height * 4 * info.frame_count >
          limits::kMaxTotalBytes) {
    return std::nullopt;
  }
  DecodedPicture result;
  const WebPDemuxer* demux = WebPAnimDecoderGetDemuxer(decoder.get());
  const std::vector<BYTE> exif = chunk(demux, "EXIF", std::size_t(1) << 20);
  result.orientation = exifOrientation(exif.data(), exif.size());
  result.iccProfile = chunk(demux, "ICCP", limits::kMaxProfileBytes);

  int previous = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
    uint8_t* pixels = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp)) break;
    Picture& frame = result.frames.emplace_back();
    if (!allocate(frame, int(info.canvas_width), int(info.canvas_height), 4)) {
      return std::nullopt;
    }
    std::copy_n(pixels, frame.pixels.size(), frame.pixels.data());
    frame.delayMs = timestamp - previous;
    previous = timestamp;
  }
  if (result.frames.empty()) return std::nullopt;
  return result;
}

}  // namespace picture_import
