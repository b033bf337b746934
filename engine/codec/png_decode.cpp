/*
 * Decodes a PNG held in memory through libpng and writes its rows into memory that a RowTarget
 * supplies. decode checks the signature and the IHDR size itself, then hands run a Decoding whose
 * reader starts just past the signature. readFromMemory feeds libpng from that reader, and
 * returnOnError jumps back to run's setjmp. There the cutOff flag picks Truncated or Damaged.
 * After png_read_info, run either keeps palette indexes or asks for 8-bit blue, green, red. It
 * checks that the transformed rows match the announced Layout, and only then asks the target for
 * row pointers and reads the image into them.
 */
#include "engine/codec/png_decode.h"

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>

#include <png.h>

#include "engine/codec/byte_io.h"
#include "engine/codec/size_limits.h"

namespace png_decode {

namespace {

using codec::PictureFailure;

// The file's bytes, and whether the library asked for more than there are.
struct Source {
  // A cursor over the bytes after the signature, so libpng reads on from there.
  codec::ByteReader bytes;
  // Set just before png_error, so the setjmp branch in run can report Truncated rather than
  // Damaged.
  bool cutOff = false;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  const unsigned char* bytes;
  // png_error does not return, so the memcpy runs only when take delivered all length bytes.
  if (!source->bytes.take(length, bytes)) {
    source->cutOff = true;
    png_error(png, "cut off");
  }
  std::memcpy(out, bytes, length);
}

// libpng's error handler must not return; the message is dropped because the failure kind comes
// from Source::cutOff.
[[noreturn]] void returnOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// What lives across setjmp stays outside the frame that calls it.
struct Decoding {
  // Locals changed after setjmp are indeterminate after the jump back, so this state lives in the
  // caller's frame instead.
  explicit Decoding(codec::ByteReader bytes) : source{bytes} {}
  Source source;
  Layout layout;
  // Filled by RowTarget::rows; png_read_image writes through these pointers.
  std::vector<BYTE*> rows;
};

// The size in the header, which must come first, before the library sees it.
bool headerTooLarge(const BYTE* data, std::size_t size) {
  // 16: width sits after the 8 signature bytes, the 4-byte chunk length and the 4-byte "IHDR"
  // type, and height follows at 20.
  constexpr std::size_t kSizeAt = kSignatureSize + 8;
  // Short data or a first chunk other than IHDR is left to libpng, which then fails through the
  // error handler.
  if (size < kSizeAt + 8 || std::memcmp(data + kSignatureSize + 4, "IHDR", 4) != 0) return false;
  const auto readBe = [&](std::size_t at) {
    return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
           std::uint32_t(data[at + 2]) << 8 | std::uint32_t(data[at + 3]);
  };
  const std::uint32_t width = readBe(kSizeAt), height = readBe(kSizeAt + 4);
  // Checked here because a size refused inside libpng would land in the setjmp branch as Damaged,
  // not TooLarge; the comparison is unsigned, so a top bit set reads as huge.
  return width > std::uint32_t(size_limits::kMaxSide) ||
         height > std::uint32_t(size_limits::kMaxSide);
}

bool keepsIndexes(int colorType, int bitDepth) {
  // 2-bit palette images are not kept as indexes; requestBgr expands them to colour.
  return colorType == PNG_COLOR_TYPE_PALETTE && (bitDepth == 1 || bitDepth == 4 || bitDepth == 8);
}

void readPalette(png_structp png, png_infop info, Layout& layout) {
  png_colorp entries = nullptr;
  int count = 0;
  // Without a PLTE chunk the palette stays empty.
  if (png_get_PLTE(png, info, &entries, &count) != PNG_INFO_PLTE) return;
  for (int i = 0; i < count; ++i) {
    layout.palette.push_back(RGBQUAD{entries[i].blue, entries[i].green, entries[i].red, 0});
  }
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  // tRNS may list fewer values than the palette; the entries after them stay 255, and extra values
  // past count are ignored.
  if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) == PNG_INFO_tRNS && alpha) {
    layout.paletteAlpha.assign(std::size_t(count), 255);
    for (int i = 0; i < alphaCount && i < count; ++i)
      layout.paletteAlpha[std::size_t(i)] = alpha[i];
  }
}

void readProfile(png_structp png, png_infop info, Layout& layout) {
  png_charp name = nullptr;
  int compression = 0;
  png_bytep profile = nullptr;
  png_uint_32 length = 0;
  if (png_get_iCCP(png, info, &name, &compression, &profile, &length) == PNG_INFO_iCCP) {
    // The profile bytes belong to libpng's info struct and die with it, so they are copied.
    layout.iccProfile.assign(profile, profile + length);
  }
}

// Everything but the indexes kept becomes 8-bit blue, green, red, with
// alpha when it is kept and the file has transparency.
int requestBgr(png_structp png, png_infop info, int colorType, int bitDepth, bool keepAlpha) {
  // A tRNS chunk counts as transparency too, because png_set_expand turns it into an alpha
  // channel.
  const bool alpha =
      keepAlpha && ((colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS));
  // Expands palette to RGB, gray below 8 bits to 8 bits, and tRNS to alpha.
  png_set_expand(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  // This also drops alpha that png_set_expand made from tRNS.
  if (!alpha) png_set_strip_alpha(png);
  png_set_bgr(png);
  // The count is checked against png_get_channels after the transformations are applied.
  return alpha ? 4 : 3;
}

// Only plain data lives in this frame between setjmp and longjmp.
PictureFailure run(const Options& options, RowTarget& target, Decoding& decoding) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, returnOnError, ignoreWarning);
  if (!png) return PictureFailure::OutOfMemory;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return PictureFailure::OutOfMemory;
  }
  // Nonzero when returnOnError jumped back from any libpng call below; both structs are freed
  // here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return decoding.source.cutOff ? PictureFailure::Truncated : PictureFailure::Damaged;
  }
  // libpng enforces the same side limit during png_read_info, reporting it as Damaged.
  png_set_user_limits(png, size_limits::kMaxSide, size_limits::kMaxSide);
  if (options.maxChunkBytes != 0) png_set_chunk_malloc_max(png, options.maxChunkBytes);
  png_set_read_fn(png, &decoding.source, readFromMemory);
  // The reader already starts past the signature, so libpng is told those bytes are consumed.
  png_set_sig_bytes(png, int(kSignatureSize));
  png_read_info(png, info);
  Layout& layout = decoding.layout;
  layout.width = int(png_get_image_width(png, info));
  layout.height = int(png_get_image_height(png, info));
  const int bitDepth = png_get_bit_depth(png, info);
  const int colorType = png_get_color_type(png, info);
  readProfile(png, info, layout);
  layout.indexed = keepsIndexes(colorType, bitDepth);
  int deliveredDepth = 8;
  if (layout.indexed) {
    readPalette(png, info, layout);
    layout.indexBits = bitDepth;
    layout.channels = 1;
    // Packed rows carry bitDepth bits per pixel: a 4-bit image 5 wide gives 20 bits, so 3 bytes;
    // unpacked it gives 5 bytes.
    if (options.packedIndexes) {
      deliveredDepth = bitDepth;
    } else if (bitDepth < 8) {
      png_set_packing(png);
    }
  } else {
    layout.channels = requestBgr(png, info, colorType, bitDepth, options.keepAlpha);
  }
  // With this set, png_read_image deinterlaces, so each pointer receives a whole final row.
  png_set_interlace_handling(png);
  // Needed so rowbytes, channels and bit depth reflect the transformations just requested.
  png_read_update_info(png, info);
  // What the transformations deliver must be exactly the rows announced.
  layout.rowBytes = png_get_rowbytes(png, info);
  const std::size_t rowBits =
      std::size_t(layout.width) * std::size_t(layout.channels) * std::size_t(deliveredDepth);
  // Example: BGR 10 wide at depth 8 gives 240 bits, so rowBytes must be 30. A mismatch is
  // Unsupported before any target memory is touched.
  const bool layoutOk = png_get_channels(png, info) == layout.channels &&
                        png_get_bit_depth(png, info) == deliveredDepth &&
                        layout.rowBytes == (rowBits + 7) / 8;
  PictureFailure refused =
      layoutOk ? target.rows(layout, decoding.rows) : PictureFailure::Unsupported;
  // The target must hand back exactly one pointer per row.
  if (refused == PictureFailure::None && decoding.rows.size() != std::size_t(layout.height)) {
    refused = PictureFailure::Damaged;
  }
  if (refused != PictureFailure::None) {
    png_destroy_read_struct(&png, &info, nullptr);
    return refused;
  }
  // An error mid-image jumps to the setjmp branch with the rows partly written.
  png_read_image(png, decoding.rows.data());
  // This reads past the pixels to the end chunk, so a file cut off there still reports Truncated
  // although every row is filled.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return PictureFailure::None;
}

}  // namespace

bool hasSignature(const BYTE* data, std::size_t size) {
  // Null data or fewer than 8 bytes is no PNG.
  return data && size >= kSignatureSize && png_sig_cmp(data, 0, kSignatureSize) == 0;
}

PictureFailure decode(const BYTE* data, std::size_t size, const Options& options,
                      RowTarget& target) {
  if (!hasSignature(data, size)) return PictureFailure::UnknownKind;
  if (headerTooLarge(data, size)) return PictureFailure::TooLarge;
  // The signature is checked: the library reads on from behind it.
  Decoding decoding(codec::ByteReader(data + kSignatureSize, size - kSignatureSize));
  return run(options, target, decoding);
}

}  // namespace png_decode
