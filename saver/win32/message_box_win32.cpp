/*
 * Always writes the message to standard error, and also shows it in a topmost warning box when
 * showBox is set.
 */
#include <windows.h>

#include <cstdio>

#include "saver/message_box.h"
#include "saver/win32/system_resources.h"

namespace saver {

void showMessage(const std::string& text, bool showBox) {
  std::fprintf(stderr, "tavrin_screensaver: %s\n", text.c_str());
  if (!showBox) return;
  MessageBoxW(nullptr, win32::wideOf(text).c_str(), L"タヴリン",
              MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace saver
