#pragma once
// Puts the main window and its panels where a window layout says, and reads
// back the layout the user has made of them.

#include <vector>

#include "studio/shell/window_layout.h"

class QMainWindow;
class ToolWindow;

void applyWindowLayout(QMainWindow* frame, const std::vector<ToolWindow*>& panels,
                       const studio::WindowLayout& layout);

studio::WindowLayout currentWindowLayout(const QMainWindow* frame,
                                         const std::vector<ToolWindow*>& panels);
