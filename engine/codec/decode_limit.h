#pragma once
// The most bytes any decoder of the engine produces, so a container that
// declares or expands to an absurd size is refused instead of allocated.

#include <cstddef>

namespace codec {

constexpr std::size_t kMaxDecodedBytes = std::size_t(512) << 20;

}  // namespace codec
