#pragma once
// Pieces both member dialogs use: the label-jump list and the OK and
// "ｷｬﾝｾﾙ" buttons.

#include <string>
#include <vector>

class QDialog;
class QDialogButtonBox;
class QListWidget;
class QWidget;

// The entries with the selected one current (none for -1).
QListWidget* labelJumpList(const std::vector<std::string>& entries, int selected, QWidget* parent);
// Wired to the dialog's accept and reject.
QDialogButtonBox* okCancelButtons(QDialog* dialog);
