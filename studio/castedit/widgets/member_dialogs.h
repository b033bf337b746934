#pragma once
// The property dialogs of cast members. Each runs modally over parent.

class QWidget;
class CTavrinexDoc;

// The image member's transparency, rotation and label jump; true when OK
// stored and rebuilt the member.
bool runImageMemberDialog(QWidget* parent, CTavrinexDoc& doc, int slot);

// A text member: a new one in an empty slot, or the text member in it; true
// when OK stored and rebuilt the member.
bool runTextMemberDialog(QWidget* parent, CTavrinexDoc& doc, int slot);
