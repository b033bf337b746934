/*
 * Turns a picture import failure into the tool's message: a fixed "cannot be read as a picture: "
 * prefix before a reason chosen per failure kind.
 */
#include "tools/picture_failure_words.h"

#include "engine/codec/size_limits.h"

namespace tool {

namespace {

std::string reason(codec::PictureFailure failure) {
  using codec::PictureFailure;
  switch (failure) {
    case PictureFailure::NoFile:
      return "the file cannot be opened";
    case PictureFailure::UnknownKind:
      return "not a BMP, PNG, JPEG, GIF, WebP, HEIC, AVIF or TIFF file";
    case PictureFailure::Unsupported:
      return "stored in a way this program does not decode";
    case PictureFailure::Truncated:
      return "the file is cut off";
    case PictureFailure::Damaged:
      return "the file is damaged";
    case PictureFailure::TooLarge:
      // The byte limit is shown in whole MB by shifting right 20 bits, rounding down, so a limit
      // of 100,000,000 bytes would read "95 MB".
      return "too large (at most " + std::to_string(size_limits::kMaxSide) + " pixels a side and " +
             std::to_string(size_limits::kMaxFileBytes >> 20) + " MB)";
    case PictureFailure::OutOfMemory:
      return "out of memory";
    case PictureFailure::ColourProfile:
      return "its colour profile cannot be converted to sRGB";
    // None, and any value not listed, gives "unknown failure".
    case PictureFailure::None:
      break;
  }
  return "unknown failure";
}

}  // namespace

std::string pictureFailureWords(codec::PictureFailure failure) {
  return "cannot be read as a picture: " + reason(failure);
}

}  // namespace tool
