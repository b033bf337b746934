#pragma once
// A picture file chosen by the user, read the way the cast takes it: by its
// extension ("bmp", "jpg", "png", any case), as the whole BMP file image or as
// a packed DIB decoded from JPEG or PNG.

#include <optional>
#include <string>
#include <vector>

#include "platform/wintypes.h"

class memberdata;

namespace codec {

struct MemberImage {
  std::vector<BYTE> bytes;
  int packed = 0;  // the SetMember flag: 0 a BMP file image, 1 a packed DIB
};

// Nothing for another extension or a file that cannot be read or decoded.
std::optional<MemberImage> readMemberImageFile(const std::string& path);

// Puts a picture into a slot only when it decodes: a bad picture keeps the
// slot's old one. False when nothing was put.
bool putMemberImage(memberdata& cast, int slot, const void* data, std::size_t size, int packed);

}  // namespace codec
