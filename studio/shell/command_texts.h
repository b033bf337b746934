#pragma once
// The texts of the commands: menu entry, status-bar text and tooltip.

#include <string>

namespace studio {

struct CommandText {
  int id;
  const char* menu;     // may be null for toolbar-only commands
  const char* status;   // shown in the status bar while the command is pointed at
  const char* tooltip;  // null: no tooltip
};

// Null for an unknown id.
const CommandText* findCommandText(int id);

// The main toolbar's buttons in order; 0 marks a separator.
extern const int kMainToolbar[];
extern const int kMainToolbarSize;

// The idle text of the status bar.
extern const char* const kReadyText;

// The edit menu's undo and redo entries naming the step they apply
// ("元に戻す: メンバーの回転(&U)"); the plain entry when there is none.
std::string undoMenuText(const std::string& step);
std::string redoMenuText(const std::string& step);

}  // namespace studio
