#include "engine/codec/member_image_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>

#include "engine/cast/memberdata.h"
#include "engine/codec/image_limits.h"
#include "engine/render/tavengine.h"
#include "platform/file.h"

namespace codec {

namespace {

std::string lowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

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

}  // namespace

std::optional<MemberImage> readMemberImageFile(const std::string& path) {
  const std::string ext = lowerExtension(path);
  MemberImage image;
  if (ext == "bmp") {
    if (!readWholeFile(path, &image.bytes)) return std::nullopt;
  } else if (ext == "jpg" || ext == "jpeg" || ext == "png") {
    image.bytes =
        ext == "png" ? CTavEngine::GetPNG(path.c_str()) : CTavEngine::GetJPG(path.c_str());
    image.packed = 1;
  } else {
    return std::nullopt;
  }
  if (image.bytes.empty()) return std::nullopt;
  return image;
}

bool putMemberImage(memberdata& cast, int slot, const void* data, std::size_t size, int packed) {
  memberdata::b_data picture = memberdata::BMPRead(data, size, packed);
  if (!picture.source) return false;
  return cast.AdoptMember(slot, picture) == 1;
}

}  // namespace codec
