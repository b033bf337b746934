#include "saver/own_image.h"
#include "saver/win32/resource_ids.h"
#include "saver/win32/system_resources.h"

namespace saver {

namespace {

// The resource that carries the image's own length, patched after linking.
constexpr int kOwnSizeResource = IDR_OWN_SIZE;

}  // namespace

std::uint32_t ownImageSize() {
  const std::vector<unsigned char> record = win32::ownDataResource(kOwnSizeResource);
  if (record.size() < 4) return 0;
  return std::uint32_t(record[0]) | std::uint32_t(record[1]) << 8 | std::uint32_t(record[2]) << 16 |
         std::uint32_t(record[3]) << 24;
}

}  // namespace saver
