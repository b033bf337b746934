#pragma once
// A picture as the cast takes it: the whole BMP file image or a packed DIB.

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

class memberdata;

namespace codec {

struct MemberImage {
  std::vector<BYTE> bytes;
  int packed = 0;  // the SetMember flag: 0 a BMP file image, 1 a packed DIB
};

// Puts a picture into a slot only when it decodes: a bad picture keeps the
// slot's old one. False when nothing was put.
bool putMemberImage(memberdata& cast, int slot, const void* data, std::size_t size, int packed);

}  // namespace codec
