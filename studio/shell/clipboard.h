#pragma once
// The clipboard as the document sees it: named formats holding byte blocks.
// The program puts it on the desktop's clipboard; tests keep it in memory.

#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace studio {

// The program's own formats, and the packed picture other programs read too.
inline constexpr const char* kFormatFrame = "USER_CF_FRAME";
inline constexpr const char* kFormatMember = "USER_CF_MEM";
inline constexpr const char* kFormatDib = "dib";

class Clipboard {
public:
  virtual ~Clipboard() = default;
  // False when the clipboard is held elsewhere; then nothing else is called.
  virtual bool open() = 0;
  virtual void close() = 0;
  // Drops every format.
  virtual void empty() = 0;
  // Adds or replaces one format and keeps the others.
  virtual void setData(const std::string& format, std::vector<BYTE> bytes) = 0;
  // False when the format is absent.
  virtual bool getData(const std::string& format, std::vector<BYTE>* bytes) = 0;
};

}  // namespace studio
