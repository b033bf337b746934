#pragma once
// Opens the help page with the desktop's default handler and says so in a
// message box when there is none (no browser, or no opener at all).

#include <QString>

class QMessageBox;
class QWidget;

// page empty: the help page is not installed.
void openHelpPage(const QString& page, QWidget* parent);

// The message shown when the page cannot be opened, with a button that copies
// the help file's path when there is one; not yet shown.
QMessageBox* helpNoticeBox(const QString& page, QWidget* parent);
