#include "platform/encoding.h"

// The byte rules of CP932, the same on every platform.
namespace platform {

bool isCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t cp932PrefixLength(std::string_view cp932, std::size_t maxBytes) {
  std::size_t length = 0;
  while (length < cp932.size()) {
    std::size_t next = length + 1;
    if (isCp932LeadByte(static_cast<unsigned char>(cp932[length])) && next < cp932.size()) ++next;
    if (next > maxBytes) break;
    length = next;
  }
  return length;
}

}  // namespace platform
