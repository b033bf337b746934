// A wizard script run over a document with one member, every step answered
// with the dialog's start value; a small statement budget ends endless loops.
#include <string>
#include <string_view>

#include "engine/cast/memberdata.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/stream_prompts.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/wizard/script_files.h"
#include "studio/wizard/script_interpreter.h"

namespace {

class StartValues : public wizard::StepPrompt {
public:
  bool ask(wizard::StepModel&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static studio::MemoryClipboard clipboard;
  static studio::StreamPrompts prompts;
  // One document, emptied as New empties it, spares every input building one.
  static CTavrinexDoc doc(clipboard, prompts);
  doc.OnNewDocument();
  doc.resetEditingState();
  static const unsigned char member[] = {'B', 'M', 62, 0, 0, 0, 0,   0, 0, 0,   54, 0, 0,  0, 40, 0,
                                         0,   0,   2,  0, 0, 0, 1,   0, 0, 0,   1,  0, 24, 0, 0,  0,
                                         0,   0,   8,  0, 0, 0, 0,   0, 0, 0,   0,  0, 0,  0, 0,  0,
                                         0,   0,   0,  0, 0, 0, 255, 0, 0, 255, 0,  0, 0,  0};
  doc.engine()->cast->SetMember(0, member, sizeof member, 0);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  StartValues prompt;
  wizard::ScriptInterpreter interpreter(doc, std::string(wizard::scriptText(bytes)), prompt);
  interpreter.run(1500);
  return 0;
}
