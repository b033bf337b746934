#pragma once
// Opens the help page with the desktop's default handler and says so in a
// message box when there is none (no browser, or no opener at all).

#include <QString>

class QWidget;

// page empty: the help page is not installed.
void openHelpPage(const QString& page, QWidget* parent);
