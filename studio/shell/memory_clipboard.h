#pragma once
// A clipboard held in memory: for tests, and wherever no desktop clipboard exists.

#include <map>

#include "studio/shell/clipboard.h"

namespace studio {

class MemoryClipboard : public Clipboard {
public:
  bool open() override;
  void close() override { m_open = false; }
  void empty() override { m_formats.clear(); }
  void setData(const std::string& format, std::vector<BYTE> bytes) override;
  bool getData(const std::string& format, std::vector<BYTE>* bytes) override;

  // Makes open() fail, as when another program holds the clipboard.
  void setHeldElsewhere(bool held) { m_heldElsewhere = held; }
  bool isOpen() const { return m_open; }
  bool has(const std::string& format) const { return m_formats.count(format) != 0; }

private:
  std::map<std::string, std::vector<BYTE>> m_formats;
  bool m_open = false;
  bool m_heldElsewhere = false;
};

}  // namespace studio
