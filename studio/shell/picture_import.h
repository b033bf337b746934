#pragma once
// Reading a BMP, JPEG or PNG file into a cast slot.

#include <string>

class memberdata;

namespace studio {

// The format is told by the extension: .bmp, .jpg or .jpeg, .png.
// 1 when the slot took the picture; 0 when the file cannot be read or is no
// picture the cast accepts.
int importPictureFile(memberdata& cast, int slot, const std::string& path);

}  // namespace studio
