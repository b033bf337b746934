#pragma once
// The document's clipboard on the desktop's clipboard: each format under
// "application/x-tavrin-<name>"; a copied picture also goes as a plain image
// so other programs can paste it, and a plain image from another program
// pastes as a picture.

#include "studio/shell/clipboard.h"

class QtClipboard : public studio::Clipboard {
public:
  bool open() override { return true; }
  void close() override {}
  void empty() override;
  void setData(const std::string& format, std::vector<BYTE> bytes) override;
  bool getData(const std::string& format, std::vector<BYTE>* bytes) override;
};
