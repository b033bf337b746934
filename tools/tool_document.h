#pragma once
// The authoring program's document without a window, for subcommands that
// edit a project the way the program does.

#include <ostream>
#include <string>

#include "studio/shell/memory_clipboard.h"
#include "studio/shell/stream_prompts.h"
#include "studio/shell/tavrinex_doc.h"

namespace tool {

// A fresh document: new-project settings and the editing state of a start.
struct ToolDocument {
  // Messages of the document go to err.
  explicit ToolDocument(std::ostream& err) : prompts(&err), doc(clipboard, prompts) {}
  // Loads a project file into the document; the editing state stays fresh.
  bool load(const std::string& path, std::string& error);
  bool save(const std::string& path, std::string& error);

  studio::MemoryClipboard clipboard;
  studio::StreamPrompts prompts;
  CTavrinexDoc doc;
};

}  // namespace tool
