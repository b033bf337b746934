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
  // agree: questions of the document are answered yes instead of no.
  explicit ToolDocument(std::ostream& err, bool agree = false)
      : err(err), prompts(&err, agree), doc(clipboard, prompts) {}
  // Loads a project file into the document; the editing state stays fresh.
  // A damaged file loads what it holds, with a warning on err.
  bool load(const std::string& path, std::string& error);
  // Refuses to write over the damaged file it loaded.
  bool save(const std::string& path, std::string& error);

  std::ostream& err;
  std::string damagedPath;  // the file loaded, when it was damaged
  studio::MemoryClipboard clipboard;
  studio::StreamPrompts prompts;
  CTavrinexDoc doc;
};

}  // namespace tool
