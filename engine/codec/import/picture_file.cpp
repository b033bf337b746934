/*
 * Turns a picture file's bytes into cast-member images. importPictureFile bounds and reads the
 * file, and importPictureBytes turns running out of memory into a failure value. importDecoded
 * recognizes the format by its first bytes and decodes it, then either keeps a fitting BMP byte
 * for byte or runs each frame through prepareFrame: sRGB conversion, orientation, reduction to the
 * stage, transparency and packing as a DIB. importPictureFilesInOrder runs those imports through
 * OrderedWork and hands the results back by index, and putImportedFrame puts one result into a
 * cast slot.
 */
#include "engine/codec/import/picture_file.h"

#include <filesystem>
#include <new>
#include <stdexcept>

#include "engine/cast/memberdata.h"
#include "engine/codec/import/colour_profile.h"
#include "engine/codec/import/exif_orientation.h"
#include "engine/codec/import/fit_to_stage.h"
#include "engine/codec/import/picture_readers.h"
#include "engine/codec/import/transparency.h"
#include "engine/codec/ordered_work.h"
#include "engine/codec/packed_dib.h"
#include "engine/codec/whole_file.h"

namespace picture_import {

namespace {

// An indexed picture as blue, green, red (and alpha when its palette has any).
void expandIndexes(Picture& picture) {
  const bool alpha = !picture.paletteAlpha.empty();
  const int channels = alpha ? 4 : 3;
  std::vector<BYTE> expanded(std::size_t(picture.width) * std::size_t(picture.height) *
                             std::size_t(channels));
  BYTE* out = expanded.data();
  for (BYTE index : picture.pixels) {
    const bool known = index < picture.palette.size();
    // An index past the end of the palette reads as black, and as fully transparent when alpha is
    // written; pixels must hold width × height indexes for expanded to be filled exactly.
    const RGBQUAD entry = known ? picture.palette[index] : RGBQUAD{0, 0, 0, 0};
    out[0] = entry.rgbBlue;
    out[1] = entry.rgbGreen;
    out[2] = entry.rgbRed;
    if (alpha)
      out[3] = known && index < picture.paletteAlpha.size() ? picture.paletteAlpha[index] : 0;
    out += channels;
  }
  // The palette is cleared so later steps see a plain colour picture of 3 or 4 channels.
  picture.pixels = std::move(expanded);
  picture.channels = channels;
  picture.palette.clear();
  picture.paletteAlpha.clear();
}

std::vector<BYTE> packedDibOf(const Picture& picture) {
  // Three-channel rows are copied straight into a 24-bit DIB; every other frame takes the indexed
  // path below with indexBits and the palette.
  if (picture.channels == 3) {
    PackedDib dib(picture.width, picture.height, 24, {});
    for (int y = 0; y < picture.height; ++y) {
      std::copy_n(picture.row(y), picture.rowBytes(), dib.topRow(y));
    }
    return dib.take();
  }
  const int bits = picture.indexBits;
  PackedDib dib(picture.width, picture.height, bits, picture.palette);
  // Pixels are packed most significant bits first: with 4 bits perByte is 2, x = 0 goes to shift 4
  // and x = 1 to shift 0; with 1 bit, x = 0 goes to shift 7. Bits are ORed in, so each row byte
  // must start at zero.
  const int perByte = 8 / bits;
  for (int y = 0; y < picture.height; ++y) {
    const BYTE* in = picture.row(y);
    BYTE* out = dib.topRow(y);
    for (int x = 0; x < picture.width; ++x) {
      const int shift = 8 - bits * (x % perByte + 1);
      out[x / perByte] |= BYTE((in[x] & ((1 << bits) - 1)) << shift);
    }
  }
  return dib.take();
}

// The size the picture shows at once turned, of the file's full size.
Size orientedFullSize(const DecodedPicture& decoded, const Picture& frame) {
  // A zero full size means the reader gave none, and the frame's own size is used.
  Size full{decoded.fullWidth ? decoded.fullWidth : frame.width,
            decoded.fullHeight ? decoded.fullHeight : frame.height};
  // Orientations 5 to 8 turn the picture a quarter, so 4000 × 3000 becomes 3000 × 4000.
  if (decoded.orientation >= 5 && decoded.orientation <= 8) std::swap(full.width, full.height);
  return full;
}

codec::PictureResult<ImportedFrame> prepareFrame(const DecodedPicture& decoded, Picture frame,
                                                 const ImportOptions& options) {
  // Colour conversion comes first, on the pixels as decoded; a failure here abandons the frame.
  const PictureFailure colours = convertToSrgb(frame, decoded.iccProfile);
  if (colours != PictureFailure::None) return colours;
  const bool turns = decoded.orientation >= 2 && decoded.orientation <= 8;
  const bool swaps = turns && decoded.orientation >= 5;
  const Size shown = swaps ? Size{frame.height, frame.width} : Size{frame.width, frame.height};
  Size target = shown;
  if (!options.keepSize) {
    const Size full = orientedFullSize(decoded, frame);
    // The fit is worked out from the file's full size, not the decoded frame, so a reader that
    // decoded smaller under the hint reaches the same target as one that decoded at full size.
    target = fittedSize(full.width, full.height, options.stageWidth, options.stageHeight);
  }
  const bool reduces = target.width != shown.width || target.height != shown.height;
  // Indexed frames become colour only when they must turn or shrink; otherwise they stay indexed
  // and are packed with their palette.
  if (frame.channels == 1 && (turns || reduces)) expandIndexes(frame);
  if (turns) applyOrientation(frame, decoded.orientation);
  // Reduction only shrinks: a target larger than the turned frame in either direction leaves the
  // frame at its size.
  if (reduces && target.width <= frame.width && target.height <= frame.height) {
    frame = reducePicture(frame, target.width, target.height);
  }
  ImportedFrame prepared;
  prepared.delayMs = frame.delayMs;
  // 0xFFFFFFFF in transparent means no transparent colour, the value putImportedFrame tests for.
  prepared.transparent = settleTransparency(frame, options.background);
  prepared.image.bytes = packedDibOf(frame);
  // packed = 1 marks the bytes as a packed DIB, against 0 for a whole file kept as it is.
  prepared.image.packed = 1;
  return prepared;
}

ImportResult importDecoded(const BYTE* data, std::size_t size, const ImportOptions& options) {
  const PictureFormat format = sniffFormat(data, size);
  DecodeHint hint;
  // Without keepSize the stage size becomes the decode hint so JPEG can decode smaller; with
  // keepSize the hint stays 0 × 0, full size.
  if (!options.keepSize) hint = {options.stageWidth, options.stageHeight};
  ReadResult decoded = readPicture(format, data, size, hint);
  if (!decoded) return decoded.failure();
  // A reader that succeeds with no frames still fails the file, since the BMP check and the import
  // need a first frame.
  if (decoded->frames.empty()) return PictureFailure::Damaged;

  ImportedPicture imported;
  if (format == PictureFormat::Bmp) {
    // A BMP that fits stays the file image the cast always took.
    const Picture& frame = decoded->frames.front();
    const Size fitted = options.keepSize ? Size{frame.width, frame.height}
                                         : fittedSize(frame.width, frame.height, options.stageWidth,
                                                      options.stageHeight);
    // Only a BMP already at its fitted size keeps the file's bytes; one that must shrink goes
    // through prepareFrame like the other formats.
    if (fitted.width == frame.width && fitted.height == frame.height) {
      ImportedFrame& same = imported.frames.emplace_back();
      same.image.bytes.assign(data, data + size);
      same.image.packed = 0;
      return imported;
    }
  }
  for (Picture& frame : decoded->frames) {
    // Each frame is moved out while decoded still supplies orientation and profile; the first
    // failing frame fails the whole picture.
    codec::PictureResult<ImportedFrame> prepared =
        prepareFrame(*decoded, std::move(frame), options);
    if (!prepared) return prepared.failure();
    imported.frames.push_back(std::move(*prepared));
  }
  return imported;
}

}  // namespace

bool looksLikePicture(const BYTE* data, std::size_t size) {
  return sniffFormat(data, size) != PictureFormat::Unknown;
}

ImportResult importPictureBytes(const BYTE* data, std::size_t size, const ImportOptions& options) {
  try {
    return importDecoded(data, size, options);
  } catch (const std::bad_alloc&) {
    // Decoding and reducing take large blocks; the program goes on without them.
    return PictureFailure::OutOfMemory;
  } catch (const std::length_error&) {
    // std::length_error comes from a vector asked for more than it can ever hold, as a huge width
    // × height can; it counts as running out of memory.
    return PictureFailure::OutOfMemory;
  }
}

ImportResult importPictureFile(const std::string& path, const ImportOptions& options) {
  std::error_code error;
  // The size is checked before reading: a missing file is NoFile, an empty one Truncated, and one
  // past kMaxFileBytes TooLarge without a byte read.
  const auto fileSize = std::filesystem::file_size(path, error);
  if (error) return PictureFailure::NoFile;
  if (fileSize == 0) return PictureFailure::Truncated;
  if (fileSize > size_limits::kMaxFileBytes) return PictureFailure::TooLarge;
  std::vector<BYTE> bytes;
  try {
    // The bound is passed again to the read itself; a read that fails counts as NoFile.
    if (!codec::readWholeFile(path, size_limits::kMaxFileBytes, &bytes)) {
      return PictureFailure::NoFile;
    }
  } catch (const std::bad_alloc&) {
    return PictureFailure::OutOfMemory;
  }
  return importPictureBytes(bytes.data(), bytes.size(), options);
}

void importPictureFilesInOrder(const std::vector<std::string>& paths, const ImportOptions& options,
                               const std::function<void(std::size_t, ImportResult)>& take) {
  // The lambda holds paths and options by reference; both outlive work, a local that ends with
  // this call.
  codec::OrderedWork<ImportResult> work(
      paths.size(), [&](std::size_t i) { return importPictureFile(paths[i], options); });
  // take is called for every path, failures included, in index order.
  for (std::size_t i = 0; i < paths.size(); ++i) take(i, work.take(i));
}

bool putImportedFrame(memberdata& cast, int slot, const ImportedFrame& frame) {
  if (!codec::putMemberImage(cast, slot, frame.image.bytes.data(), frame.image.bytes.size(),
                             frame.image.packed)) {
    return false;
  }
  // 0xFFFFFFFF means no transparent colour, so the member info is left unset.
  if (frame.transparent != 0xFFFFFFFF) cast.SetMemberInfo(slot, 0, frame.transparent);
  return true;
}

}  // namespace picture_import
