// Windows program images as the exporting programs and the image patcher
// read them, looking for the own-size record in the resources.
#include <cstdlib>
#include <vector>

#include "saver/own_image.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::vector<BYTE> image(data, data + size);
  const std::int64_t offset = saver::peOwnSizeRecordOffset(image);
  // The record is a u32 and four zero bytes, wholly inside the image.
  if (offset >= 0 && std::uint64_t(offset) + 8 > size) std::abort();
  return 0;
}
