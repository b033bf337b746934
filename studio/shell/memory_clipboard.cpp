/*
 * Holds clipboard formats in a map by name. open refuses while already open or while marked as
 * held elsewhere; setting and reading data do not check whether it is open.
 */
#include "studio/shell/memory_clipboard.h"

namespace studio {

bool MemoryClipboard::open() {
  if (m_heldElsewhere || m_open) return false;
  m_open = true;
  return true;
}

void MemoryClipboard::setData(const std::string& format, std::vector<BYTE> bytes) {
  m_formats[format] = std::move(bytes);
}

bool MemoryClipboard::getData(const std::string& format, std::vector<BYTE>* bytes) {
  auto found = m_formats.find(format);
  if (found == m_formats.end()) return false;
  *bytes = found->second;
  return true;
}

}  // namespace studio
