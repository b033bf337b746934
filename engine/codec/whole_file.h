#pragma once
// A file read whole into memory, for the decoders that take bytes.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace codec {

// The whole file, or false when it cannot be read, is empty or exceeds
// limit bytes.
bool readWholeFile(const std::string& path, std::size_t limit, std::vector<BYTE>* bytes);

}  // namespace codec
