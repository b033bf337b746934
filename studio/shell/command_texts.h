#pragma once
// The texts of the commands: menu entry, status-bar text and tooltip.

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

}  // namespace studio
