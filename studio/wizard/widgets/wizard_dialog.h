#pragma once
// The simple wizard: the script list, then the steps of the chosen script.

class QWidget;
class CTavrinexDoc;

// Runs modally over parent; true when a script ran and changed the score.
bool runTimelineWizard(QWidget* parent, CTavrinexDoc& doc);
