#pragma once
// The run coder of pixel data used by the compressed chunk writers, and its
// decoder. Container: 0x40, the mode (1, 8 or 24 bits per pixel), the data
// size and the container size (32-bit little-endian, the header included),
// then the coded runs.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/wintypes.h"

namespace codec {

constexpr std::size_t kRunHeaderSize = 10;

// Nothing when the mode is unknown, the data is not whole pixels, or the
// runs would not come out smaller than the data; the caller then keeps
// another encoding.
std::optional<std::vector<BYTE>> runEncode(const BYTE* data, std::size_t length, int bitsPerPixel);

// The data of a container of length bytes; nothing for a malformed one.
std::optional<std::vector<BYTE>> runDecode(const BYTE* container, std::size_t length);

}  // namespace codec
