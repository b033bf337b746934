#pragma once
// Finding the wizard scripts, reading one, and running it as one undoable
// change of the document.

#include <string>
#include <string_view>
#include <vector>

#include "studio/wizard/script_interpreter.h"

class CTavrinexDoc;

namespace wizard {

struct ScriptEntry {
  std::string title;  // the file name without its extension
  std::string path;
};

// The folders searched, in order: scripts/ beside the program, the installed
// data folder, and the user's own ($XDG_DATA_HOME, else ~/.local/share).
std::vector<std::string> scriptFolders(const std::string& programDir, const std::string& dataHome,
                                       const std::string& home);

// The .pst files of the folders, each folder's sorted by name; a title found
// in an earlier folder hides the same title later. Missing folders add nothing.
std::vector<ScriptEntry> findScripts(const std::vector<std::string>& folders);

// The script text a file's bytes hold: everything before the first NUL byte.
// Some editors end their files with NULs; whatever follows the first is ignored.
std::string_view scriptText(std::string_view bytes);

// The script's CP932 text (scriptText of the file); false and a message
// (UTF-8) when the file cannot be read or holds not one statement.
bool readScript(const ScriptEntry& script, std::string& text, std::string& message);

struct WizardOutcome {
  bool ran = false;
  bool changedScore = false;
  bool cancelled = false;  // the user cancelled a step: nothing the run placed is left
  std::string message;     // for the user (UTF-8); empty when all went well
};

// Reads and runs the script as one undo step; the score before it comes
// back when the user cancels a step.
WizardOutcome runScript(CTavrinexDoc& doc, const ScriptEntry& script, StepPrompt& prompt,
                        std::int64_t budget = ScriptInterpreter::kStatementBudget);

}  // namespace wizard
