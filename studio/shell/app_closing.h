#pragma once
// Closing the program: the save question for a modified project first; then
// the window positions go into the settings file, the tool windows close and
// the program ends. Cancelling the question leaves everything as it was.

namespace studio {

class DocumentFiles;

class ClosingWindows {
public:
  virtual ~ClosingWindows() = default;
  // Writes the main and tool windows' rectangles into the settings file.
  virtual void storePlacement() = 0;
  virtual void closeToolWindows() = 0;
  virtual void endProgram() = 0;
};

// False when the user kept the project open (or its save failed).
bool closeApplication(DocumentFiles& files, ClosingWindows& windows);

}  // namespace studio
