#pragma once
// The byte-pair compressor of the compressed chunk writers and its decoder.
// Container: total size, data size, "DATA", version 1, mode (1 pair-encoded
// blocks, 0 stored), two zero bytes, then the blocks or the stored bytes.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/wintypes.h"

namespace codec {

constexpr std::size_t kPairHeaderSize = 16;

// Never fails: data that would not shrink (or not decode back) is stored.
std::vector<BYTE> pairCompress(const BYTE* data, std::size_t length);

// The data of a container of length bytes; nothing for a malformed one.
std::optional<std::vector<BYTE>> pairDecompress(const BYTE* container, std::size_t length);

}  // namespace codec
