#pragma once
// The "OK" and "ｷｬﾝｾﾙ" buttons of the program's own dialogs, in that order:
// a row at the bottom right, or a column at the top right. Cancel rejects the
// dialog; OK is left to the dialog, since some refuse and stay open.

#include <QFlags>
#include <Qt>

class QBoxLayout;
class QDialog;
class QPushButton;

struct DialogButtons {
  QBoxLayout* layout;
  QPushButton* ok;
  QPushButton* cancel;
};
DialogButtons okCancelButtons(QDialog* dialog, Qt::Orientation orientation);

// The frame of the program's dialogs: a title and a close button, never
// minimise or maximise (the window manager shows those unless told).
inline constexpr Qt::WindowFlags kDialogWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
