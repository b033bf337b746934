#pragma once
// The authoring program's document without a window, for subcommands that
// edit a project the way the program does.

#include <ostream>
#include <string>

#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/user_prompts.h"

namespace tool {

// Messages go to the error stream; nothing is ever chosen or saved by asking.
class StreamPrompts : public studio::UserPrompts {
public:
  explicit StreamPrompts(std::ostream& err) : m_err(err) {}
  void message(const std::string& text, studio::MessageIcon) override { m_err << text << "\n"; }
  std::string chooseFileToOpen(const std::string&) override { return {}; }
  std::string chooseFileToSave(const std::string&, const std::string&,
                               const std::string&) override {
    return {};
  }
  studio::SaveAnswer askToSave(const std::string&) override { return studio::SaveAnswer::Discard; }

private:
  std::ostream& m_err;
};

// A fresh document: new-project settings and the editing state of a start.
struct ToolDocument {
  explicit ToolDocument(std::ostream& err) : prompts(err), doc(clipboard, prompts) {}
  // Loads a project file into the document; the editing state stays fresh.
  bool load(const std::string& path, std::string& error);
  bool save(const std::string& path, std::string& error);

  studio::MemoryClipboard clipboard;
  StreamPrompts prompts;
  CTavrinexDoc doc;
};

}  // namespace tool
