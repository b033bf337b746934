#pragma once
// Small pictures, prompts and views for the studio logic tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "studio/shell/document_view.h"
#include "studio/shell/user_prompts.h"

namespace studio_test {

// A whole BMP file of a solid 24-bit colour (0x00RRGGBB).
std::vector<std::uint8_t> solidBmp(int width, int height, std::uint32_t rgb);
// A whole PNG file of a solid colour.
std::vector<std::uint8_t> solidPng(int width, int height, std::uint32_t rgb);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readFile(const std::string& path);
// A fresh empty folder for one test.
std::string scratchDir(const std::string& name);

struct Message {
  std::string text;
  studio::MessageIcon icon;
};

class FakePrompts : public studio::UserPrompts {
public:
  void message(const std::string& text, studio::MessageIcon icon) override {
    messages.push_back({text, icon});
  }
  std::string chooseFileToOpen(const std::string& filter) override {
    lastFilter = filter;
    return openPath;
  }
  std::vector<std::string> choosePicturesToOpen(const std::string& filter,
                                                bool* keepSize) override {
    lastFilter = filter;
    *keepSize = false;
    if (!openPaths.empty()) return openPaths;
    if (openPath.empty()) return {};
    return {openPath};
  }
  std::string chooseFileToSave(const std::string& filter, const std::string&,
                               const std::string& suggested) override {
    lastFilter = filter;
    lastSuggested = suggested;
    return savePath;
  }
  studio::SaveAnswer askToSave(const std::string& title) override {
    askedFor.push_back(title);
    return answer;
  }
  std::string chooseFileOfKindToSave(const std::string& filter, const std::string& extension,
                                     const std::string& suggested, int* filterIndex) override {
    offeredFilter = *filterIndex;
    if (chosenFilter) *filterIndex = *chosenFilter;
    return chooseFileToSave(filter, extension, suggested);
  }
  bool confirm(const std::string& text) override {
    questions.push_back(text);
    return confirmAnswer;
  }

  std::vector<Message> messages;
  std::vector<std::string> askedFor;
  std::vector<std::string> questions;
  bool confirmAnswer = false;
  std::string lastFilter;
  std::string lastSuggested;  // the save dialog's first name
  std::string openPath;
  std::vector<std::string> openPaths;  // for a choice of several files
  std::string savePath;
  int offeredFilter = -1;           // the kind of file offered first
  std::optional<int> chosenFilter;  // none: the user keeps the offered kind
  studio::SaveAnswer answer = studio::SaveAnswer::Discard;
};

class RecordingView : public studio::DocumentView {
public:
  explicit RecordingView(const void* cast = nullptr) : m_cast(cast) {}
  void OnUpdate(int hint) override { hints.push_back(hint); }
  int HitTestWindow(const void* window) const override {
    if (window == this) return 0;
    if (m_cast && window == m_cast) return 1;
    return -1;
  }
  std::vector<int> hints;

private:
  const void* m_cast;
};

}  // namespace studio_test
