#include "studio/shell/picture_import.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/image_limits.h"
#include "engine/render/tavengine.h"
#include "platform/file.h"

namespace studio {

namespace {

enum class PictureFormat { Unknown, Bmp, Jpeg, Png };

// The whole file, or nothing when it cannot be read or is larger than any
// picture the cast accepts.
bool readWholeFile(const std::string& path, std::vector<BYTE>* bytes) {
  CFile file;
  if (!file.Open(path, CFile::modeRead)) return false;
  std::int64_t length = file.GetLength();
  // A BMP holds its pixels, a header and at most 256 colours.
  constexpr std::uint64_t kLimit = image_limits::kMaxPixelBytes + 14 + 124 + 256 * 4;
  if (length < 0 || std::uint64_t(length) > kLimit) return false;
  bytes->resize(std::size_t(length));
  return file.Read(bytes->data(), UINT(length)) == UINT(length);
}

// Told by the extension, in any case, as the file chooser offers them.
PictureFormat formatOf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == ".bmp") return PictureFormat::Bmp;
  if (ext == ".jpg" || ext == ".jpeg") return PictureFormat::Jpeg;
  if (ext == ".png") return PictureFormat::Png;
  return PictureFormat::Unknown;
}

}  // namespace

int importPictureFile(memberdata& cast, int slot, const std::string& path) {
  std::vector<BYTE> bytes;
  switch (formatOf(path)) {
    case PictureFormat::Bmp:
      if (!readWholeFile(path, &bytes)) return 0;
      return cast.SetMember(slot, bytes.data(), bytes.size(), 0);
    case PictureFormat::Jpeg: bytes = CTavEngine::GetJPG(path.c_str()); break;
    case PictureFormat::Png: bytes = CTavEngine::GetPNG(path.c_str()); break;
    case PictureFormat::Unknown: return 0;
  }
  if (bytes.empty()) return 0;
  return cast.SetMember(slot, bytes.data(), bytes.size(), 1);
}

}  // namespace studio
