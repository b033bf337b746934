#pragma once
// The dialogs the timeline opens. Each runs modally over parent.

class QWidget;
class CTavrinexDoc;

// The frame function dialog for a frame. On OK it takes the undo snapshot and
// replaces the frame's whole record; true when something was stored.
bool runFrameFunctionDialog(QWidget* parent, CTavrinexDoc& doc, int frame);

// The effect selection dialog with an entry of the effect list (0 to 25)
// preselected; the chosen entry, or -1 on Cancel.
int runEffectDialog(QWidget* parent, int preselected);
