#include <windows.h>

#include <shellapi.h>

#include "saver/link_opener.h"
#include "saver/win32/system_resources.h"

namespace saver {

bool openLink(const std::string& link) {
  if (!isWebLink(link)) return false;
  // The shell's handler for the address; it is never run as a program.
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
      nullptr, L"open", win32::wideOf(link).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace saver
