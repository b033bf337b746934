#pragma once
// Where a dialog opened from a tool window appears.

class QDialog;

// Centres the dialog over the main window that owns its parent's tool window,
// rather than over the narrow tool window itself, which would push it into a
// corner of the screen.
void placeOverMainWindow(QDialog& dialog);
