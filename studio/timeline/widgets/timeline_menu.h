#pragma once
// The timeline's context menu, its entries in their fixed order.

#include <functional>

class CTavrinexDoc;
class QMenu;
class QWidget;

// Each entry runs `command` with its command id.
QMenu* buildTimelineMenu(QWidget* parent, const std::function<void(int)>& command);

// Before the menu opens: undo and redo named and enabled as in the edit menu.
void refreshTimelineMenu(QMenu* menu, CTavrinexDoc& doc);
