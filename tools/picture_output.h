#pragma once
// Writes a 32-bit picture as a BMP (24 bits) or PNG file, chosen by the
// file's extension.

#include <string>

#include "platform/bitmap.h"

namespace tool {

// True when the path ends in ".bmp" or ".png" (any case).
bool isPictureFileName(const std::string& path);

// The file is replaced only when everything was written; the error names
// the file.
bool writePictureFile(const std::string& path, const Bitmap& picture, std::string& error);

}  // namespace tool
