#pragma once
// The "OK" and "ｷｬﾝｾﾙ" buttons of the program's own dialogs. Cancel rejects
// the dialog; OK only signals accepted(), since some dialogs refuse and stay open.

#include <Qt>

class QDialog;
class QDialogButtonBox;

QDialogButtonBox* okCancelButtons(QDialog* dialog, Qt::Orientation orientation);
