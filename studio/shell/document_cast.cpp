// Importing a picture file into the selected cast slot.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "engine/cast/memberdata.h"
#include "engine/codec/image_limits.h"
#include "platform/file.h"
#include "studio/shell/tavrinex_doc.h"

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

int CTavrinexDoc::ImportImage() {
  std::string path =
      m_prompts.chooseFileToOpen("画像イメージ (*.bmp;*.jpg;*.png)|*.bmp; *.jpg; *.png||");
  if (path.empty()) return 0;
  return ImportImageFile(path);
}

int CTavrinexDoc::ImportImageFile(const std::string& path, bool longJpegExtension) {
  memberdata& cast = *m_engine->cast;
  const std::string ext = lowerExtension(path);
  if (ext == "bmp") {
    std::vector<BYTE> bytes;
    if (!readWholeFile(path, &bytes)) return 0;
    cast.SetMember(SelectedMember, bytes.data(), bytes.size(), 0);
    return 1;
  }
  std::vector<BYTE> dib;
  if (ext == "jpg" || (longJpegExtension && ext == "jpeg")) {
    dib = CTavEngine::GetJPG(path.c_str());
  } else if (ext == "png") {
    dib = CTavEngine::GetPNG(path.c_str());
  } else {
    return 0;
  }
  if (dib.empty()) return 0;
  return cast.SetMember(SelectedMember, dib.data(), dib.size(), 1);
}
