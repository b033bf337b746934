#pragma once
// Edits the "programs:" list of an XScreenSaver settings file as text, so
// every other line of the user's file stays exactly as it was.

#include <optional>
#include <string>

namespace tool {

struct SaverProgram {
  std::string name;     // shown in XScreenSaver's list
  std::string command;  // the program path, quoted for the shell when needed
};

// The text with the program as the first entry of the list; an entry that
// runs the same command is replaced. A text without a list gets one at its
// end. nullopt and error when the list cannot be read safely.
std::optional<std::string> addSaverProgram(const std::string& text, const SaverProgram& program,
                                           std::string& error);

// The text without the entries that run command; removed counts them.
std::optional<std::string> removeSaverProgram(const std::string& text, const std::string& command,
                                              int& removed, std::string& error);

// The program path as one shell word: as it is when it holds only safe
// characters, else in single quotes. nullopt for paths no entry can hold
// (quotes, backslashes, control characters).
std::optional<std::string> shellWord(const std::string& path);

// A name the list can show: no double quotes, backslashes or control
// characters.
bool validSaverName(const std::string& name);

}  // namespace tool
