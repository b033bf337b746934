// GIF files: every frame composed onto the logical screen as a browser shows
// it (transparent index, disposal), each a blue-green-red-alpha picture with
// its delay. Read record by record, so that no size in the file is allocated
// before it was checked.

#include <algorithm>
#include <cstring>
#include <memory>

#include <gif_lib.h>

#include "engine/codec/byte_io.h"
#include "engine/codec/import/picture_readers.h"

namespace picture_import {

namespace {

// The library's read callback. It copies at most what is left, so a request past the end returns a
// short count instead of reading beyond the data; a negative length counts as 0.
int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<codec::ByteReader*>(gif->UserData);
  const std::size_t count = std::min(std::size_t(std::max(length, 0)), source->remaining());
  const unsigned char* bytes;
  source->take(count, bytes);
  std::memcpy(out, bytes, count);
  return int(count);
}

// Closes through the error out-parameter, whose value is not used.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// Set by a graphics control extension and reset after each frame, so it applies only to the image
// that follows it.
struct FrameControl {
  int delayMs = 0;
  int transparent = NO_TRANSPARENT_COLOR;
  int disposal = DISPOSAL_UNSPECIFIED;
};

bool skipExtension(GifFileType* gif, int code, FrameControl& control) {
  GifByteType* block = nullptr;
  // The code passed in is overwritten with the extension's own code.
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  // block[0] is the sub-block length, and the control block needs four bytes. DelayTime is in
  // hundredths of a second, so 5 becomes 50 ms.
  if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
    GraphicsControlBlock gcb;
    if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
      control.delayMs = gcb.DelayTime * 10;
      control.transparent = gcb.TransparentColor;
      control.disposal = gcb.DisposalMode;
    }
  }
  // The remaining sub-blocks are read and dropped, so the next record starts where the extension
  // ends.
  while (block) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// Reads one frame's indexes into the canvas (within its bounds) and leaves
// the transparent index's pixels as they were.
bool drawFrame(GifFileType* gif, const FrameControl& control, Picture& canvas,
               std::vector<GifPixelType>& line) {
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!colours || desc.Width <= 0 || desc.Height <= 0 || desc.Width > size_limits::kMaxSide ||
      desc.Height > size_limits::kMaxSide) {
    return false;
  }
  line.resize(std::size_t(desc.Width));
  // Interlaced images store rows 0, 8, 16..., then 4, 12..., then 2, 6..., then 1, 3...; the two
  // tables give each pass's first row and step.
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  const int passes = desc.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int start = desc.Interlace ? kStart[pass] : 0;
    const int step = desc.Interlace ? kStep[pass] : 1;
    for (int row = start; row < desc.Height; row += step) {
      // Every line is read even when it falls outside the canvas, so the decoder stays in step
      // with the file.
      if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
      const int y = desc.Top + row;
      if (y < 0 || y >= canvas.height) continue;
      BYTE* out = canvas.row(y);
      for (int col = 0; col < desc.Width; ++col) {
        const int x = desc.Left + col;
        const int index = line[std::size_t(col)];
        // Transparent and out-of-range indexes leave the canvas pixel as it was; painted pixels
        // are opaque.
        if (x >= canvas.width || index == control.transparent) continue;
        if (index >= colours->ColorCount) continue;
        const GifColorType& c = colours->Colors[index];
        BYTE* pixel = out + std::size_t(x) * 4;
        pixel[0] = c.Blue;
        pixel[1] = c.Green;
        pixel[2] = c.Red;
        pixel[3] = 255;
      }
    }
  }
  return true;
}

// The library names the record it failed on, not why: the bytes running out
// tell a file cut off.
PictureFailure failureOf(int error, const codec::ByteReader& source) {
  // Running out of memory is checked first. After that, reaching the end of the input counts as a
  // cut-off file, whatever the library reported.
  if (error == D_GIF_ERR_NOT_ENOUGH_MEM) return PictureFailure::OutOfMemory;
  if (source.atEnd() || error == D_GIF_ERR_READ_FAILED || error == D_GIF_ERR_EOF_TOO_SOON) {
    return PictureFailure::Truncated;
  }
  return PictureFailure::Damaged;
}

void clearRect(Picture& canvas, const GifImageDesc& desc) {
  // The frame rectangle is clamped to the canvas and then cleared to transparent black.
  const int left = std::clamp(desc.Left, 0, canvas.width);
  const int right = std::clamp(desc.Left + desc.Width, 0, canvas.width);
  for (int y = std::max(desc.Top, 0); y < std::min(desc.Top + desc.Height, canvas.height); ++y) {
    std::fill(canvas.row(y) + std::size_t(left) * 4, canvas.row(y) + std::size_t(right) * 4, 0);
  }
}

}  // namespace

ReadResult readGif(const BYTE* data, std::size_t size) {
  // Fewer than six bytes cannot hold the GIF signature.
  if (!data || size < 6) return PictureFailure::Truncated;
  codec::ByteReader source(data, size);
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readFromMemory, &error));
  if (!gif) return failureOf(error, source);
  if (gif->SWidth <= 0 || gif->SHeight <= 0) return PictureFailure::Damaged;

  DecodedPicture result;
  Picture canvas;
  // The logical screen is allocated only after the size limits accept it; each frame is a full
  // copy of this canvas.
  const PictureFailure refused = allocate(canvas, gif->SWidth, gif->SHeight, 4);
  if (refused != PictureFailure::None) return refused;
  const std::size_t frameBytes = canvas.pixels.size();
  std::vector<GifPixelType> line;
  FrameControl control;
  GifRecordType record;
  do {
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) break;
    if (record == EXTENSION_RECORD_TYPE) {
      if (!skipExtension(gif.get(), 0, control)) break;
    } else if (record == IMAGE_DESC_RECORD_TYPE) {
      // The limits are checked before the frame is decoded: the frame count, and the bytes that
      // all frames would take with this one added.
      if (result.frames.size() >= std::size_t(size_limits::kMaxFrames) ||
          frameBytes * (result.frames.size() + 1) > size_limits::kMaxTotalBytes) {
        return PictureFailure::TooLarge;
      }
      if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return failureOf(gif->Error, source);
      // The canvas is copied only when the frame asks to be undone afterwards.
      const Picture before = control.disposal == DISPOSE_PREVIOUS ? canvas : Picture{};
      // A frame that fails to draw ends the reading, but the frames already made are kept.
      if (!drawFrame(gif.get(), control, canvas, line)) break;
      canvas.delayMs = control.delayMs;
      // The frame is stored before its disposal is applied, so disposal affects only what the next
      // frame draws on.
      result.frames.push_back(canvas);
      if (control.disposal == DISPOSE_BACKGROUND) clearRect(canvas, gif->Image);
      if (control.disposal == DISPOSE_PREVIOUS) canvas.pixels = before.pixels;
      control = FrameControl{};
    }
  } while (record != TERMINATE_RECORD_TYPE);
  // A file cut off after its first frames still shows those.
  if (result.frames.empty()) return failureOf(gif->Error, source);
  return result;
}

}  // namespace picture_import
