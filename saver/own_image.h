#pragma once
// The runtime's own-size record: the byte length of the runtime image that an
// exported screen saver starts with, patched into the program file after
// linking. The data block follows the image at that offset.

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

// The record lives in its own section so the build step can find it in the
// linked program without symbols.
#define TAVRIN_OWN_SIZE_SECTION ".tavrin_own_size"

namespace saver {

// The patched length; 0 in a program that was never patched.
std::uint32_t ownImageSize();

// The file offset of the own-size record in an ELF program image, or -1 when
// the image holds none.
std::int64_t ownSizeRecordOffset(const std::vector<BYTE>& image);

// The file offset of the own-size record in a 64-bit Windows program image
// (its resource RC_DATA 130), or -1 when the image holds none.
std::int64_t peOwnSizeRecordOffset(const std::vector<BYTE>& image);

// Writes the image's own length into its record (a u32 and four zero bytes);
// false when the image has no record or is too large for one.
bool patchOwnSize(std::vector<BYTE>& image);

}  // namespace saver
