// TIFF files: the first image through the library's RGBA interface, which
// knows every photometric kind and compression; rows as stored, with the
// orientation tag applied afterwards like JPEG's, and the ICC profile.

#include <algorithm>
#include <cstring>
#include <memory>

#include <tiffio.h>

#include "engine/codec/import/picture_readers.h"

namespace picture_import {

namespace {

// The file's bytes as libtiff's client I/O sees them; at is the read position, kept within size by
// seekInMemory.
struct MemorySource {
  const BYTE* data;
  std::size_t size;
  std::size_t at = 0;
};

tmsize_t readFromMemory(thandle_t handle, void* out, tmsize_t length) {
  auto* source = static_cast<MemorySource*>(handle);
  if (length < 0) return 0;
  // Reads stop at the end of the data and return fewer bytes than asked; a negative length reads
  // nothing.
  const std::size_t count = std::min(std::size_t(length), source->size - source->at);
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
  return tmsize_t(count);
}
tmsize_t refuseWrite(thandle_t, void*, tmsize_t) { return 0; }
toff_t seekInMemory(thandle_t handle, toff_t offset, int whence) {
  auto* source = static_cast<MemorySource*>(handle);
  std::uint64_t base = whence == SEEK_CUR ? source->at : whence == SEEK_END ? source->size : 0;
  const std::uint64_t target = base + offset;
  // target < base catches an offset that wrapped the 64-bit sum; a position past the end is
  // refused.
  if (target < base || target > source->size) return toff_t(-1);
  source->at = std::size_t(target);
  return target;
}
// Closing does nothing, as the bytes belong to the caller.
int closeMemory(thandle_t) { return 0; }
toff_t sizeOfMemory(thandle_t handle) { return static_cast<MemorySource*>(handle)->size; }
// No memory mapping is offered, so the library reads through readFromMemory.
int noMapping(thandle_t, void**, toff_t*) { return 0; }
void noUnmapping(thandle_t, void*, toff_t) {}
// Errors and warnings are dropped; failures are told by return values instead.
int silentHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct OptionsDeleter {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// The library delivers alpha premultiplied.
void toBgra(const std::uint32_t* in, BYTE* out, int width) {
  for (int x = 0; x < width; ++x, out += 4) {
    const std::uint32_t pixel = in[x];
    const int alpha = int(TIFFGetA(pixel));
    int red = int(TIFFGetR(pixel)), green = int(TIFFGetG(pixel)), blue = int(TIFFGetB(pixel));
    // Partly transparent colours are divided by alpha, rounded: red 64 at alpha 128 gives (16320 +
    // 64) / 128 = 128. Alpha 0 and 255 leave the colour as it is, and the clamp catches a colour
    // above its alpha.
    if (alpha > 0 && alpha < 255) {
      red = std::min(255, (red * 255 + alpha / 2) / alpha);
      green = std::min(255, (green * 255 + alpha / 2) / alpha);
      blue = std::min(255, (blue * 255 + alpha / 2) / alpha);
    }
    out[0] = BYTE(blue);
    out[1] = BYTE(green);
    out[2] = BYTE(red);
    out[3] = BYTE(alpha);
  }
}

}  // namespace

ReadResult readTiff(const BYTE* data, std::size_t size) {
  // Fewer than the 8 bytes of a TIFF header cannot be a file.
  if (!data || size < 8) return PictureFailure::Truncated;
  std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
  if (!options) return PictureFailure::OutOfMemory;
  // Each single allocation the library makes is bounded by kMaxTiffAllocationBytes, whatever sizes
  // the file claims.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(),
                                      tmsize_t(size_limits::kMaxTiffAllocationBytes));
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), silentHandler, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), silentHandler, nullptr);
  MemorySource source{data, size};
  std::unique_ptr<TIFF, TiffCloser> tiff(
      TIFFClientOpenExt("picture", "rm", &source, readFromMemory, refuseWrite, seekInMemory,
                        closeMemory, sizeOfMemory, noMapping, noUnmapping, options.get()));
  // The directory lies past the end, or is cut off: the library cannot tell.
  if (!tiff) return source.at >= size ? PictureFailure::Truncated : PictureFailure::Damaged;
  char message[1024] = {};
  // Only the first directory is read; a kind the RGBA interface cannot handle is Unsupported.
  if (!TIFFRGBAImageOK(tiff.get(), message)) return PictureFailure::Unsupported;
  TIFFRGBAImage image;
  if (!TIFFRGBAImageBegin(&image, tiff.get(), 0, message)) return PictureFailure::Unsupported;
  DecodedPicture result;
  const int width = int(image.width), height = int(image.height);
  std::vector<std::uint32_t> raster;
  // Rows as stored: the orientation is applied with the other preparation.
  result.orientation = image.orientation >= 1 && image.orientation <= 8 ? image.orientation : 1;
  // Asking for the stored orientation keeps the library from turning the rows itself.
  image.req_orientation = image.orientation;
  PictureFailure failure = allocate(result.frames.emplace_back(), width, height, 4);
  // Once TIFFRGBAImageBegin has succeeded, every path must reach TIFFRGBAImageEnd, so failures are
  // kept in failure rather than returned early.
  if (failure == PictureFailure::None) {
    try {
      raster.resize(std::size_t(width) * std::size_t(height));
    } catch (const std::bad_alloc&) {
      failure = PictureFailure::OutOfMemory;
    }
  }
  if (failure == PictureFailure::None &&
      !TIFFRGBAImageGet(&image, raster.data(), image.width, image.height)) {
    // As at open, a read that reached the end of the data is taken as a cut-off file.
    failure = source.at >= size ? PictureFailure::Truncated : PictureFailure::Damaged;
  }
  if (failure == PictureFailure::None) {
    Picture& picture = result.frames.back();
    for (int y = 0; y < height; ++y) {
      // Each raster row becomes row y of the picture in blue, green, red, alpha order.
      toBgra(raster.data() + std::size_t(y) * std::size_t(width), picture.row(y), width);
    }
  }
  TIFFRGBAImageEnd(&image);
  if (failure != PictureFailure::None) return failure;
  std::uint32_t profileLength = 0;
  void* profile = nullptr;
  // The profile is copied, as its buffer belongs to the TIFF handle; one over kMaxProfileBytes is
  // left out and the picture is kept.
  if (TIFFGetField(tiff.get(), TIFFTAG_ICCPROFILE, &profileLength, &profile) && profile &&
      profileLength <= size_limits::kMaxProfileBytes) {
    const BYTE* bytes = static_cast<const BYTE*>(profile);
    result.iccProfile.assign(bytes, bytes + profileLength);
  }
  return result;
}

}  // namespace picture_import
