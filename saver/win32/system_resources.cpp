/*
 * Converts text between UTF-8 and UTF-16 with the system's conversions, and reads the program's
 * own path and its raw data resources.
 */
#include <windows.h>

#include "saver/win32/system_resources.h"

namespace saver::win32 {

std::wstring wideOf(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call only measures the length. A failed conversion gives 0, which yields an empty
  // result.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(std::size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
  return wide;
}

std::string utf8Of(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(std::size_t(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), n, nullptr,
                        nullptr);
  return utf8;
}

std::string ownProgramPath() {
  // Paths may be longer than MAX_PATH; grow until the name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the name was cut off. The buffer then doubles,
    // starting at MAX_PATH, until it reaches the 32768 limit.
    if (n < path.size()) return utf8Of(path.substr(0, n));
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

std::vector<unsigned char> ownDataResource(int id) {
  // The resource's bytes are copied out of the module image into the returned vector.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const DWORD size = SizeofResource(nullptr, found);
  const auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
  if (!bytes) return {};
  return std::vector<unsigned char>(bytes, bytes + size);
}

}  // namespace saver::win32
