#pragma once
// A zlib stream of a BMP file image inflated straight into a member picture,
// without holding the whole file image.

#include <cstddef>
#include <optional>

#include "engine/cast/memberdata.h"
#include "platform/scratch_bytes.h"

namespace codec {

// The same outcome as inflating the whole stream and reading the image with
// BMPRead: nothing for a damaged or truncated stream or one inflating to more
// than maxSize bytes; a record whose source is null for an image BMPRead
// refuses. scratch holds the inflated image on the way; it only grows, so a
// caller can reuse it.
std::optional<memberdata::b_data> inflateBmp(const BYTE* stream, std::size_t size,
                                             std::size_t maxSize, platform::ScratchBytes& scratch);
std::optional<memberdata::b_data> inflateBmp(const BYTE* stream, std::size_t size,
                                             std::size_t maxSize);

}  // namespace codec
