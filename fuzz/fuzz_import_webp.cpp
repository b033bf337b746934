// The WebP reader on arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include "engine/codec/import/picture_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  picture_import::readWebp(data, size);
  return 0;
}
