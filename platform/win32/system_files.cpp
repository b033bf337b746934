/*
 * Converts UTF-8 paths to wide strings and replaces files atomically through the Win32 API.
 */
#include <windows.h>

#include "platform/win32/system_files.h"

namespace platform::win32 {

std::wstring widePath(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The explicit length excludes a terminator from the count; invalid input makes n 0 and gives an
  // empty result.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(std::size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
  return wide;
}

bool replaceFile(const std::wstring& from, const std::wstring& to) {
  // Write-through makes the call return only after the move is flushed.
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace platform::win32
