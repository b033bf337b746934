#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus of text
// fields, spin boxes and scroll bars) in Japanese, like the rest of the program.

#include <QString>

// The folder where Qt keeps its translations.
QString qtTranslationsFolder();

// Loads "qtbase_ja" from the folder into the application, which must exist,
// and makes Japanese the default locale; call it before the first window. False when the file is missing or
// unreadable: Qt then keeps its English and the program starts all the same.
bool loadQtJapanese(const QString& folder = qtTranslationsFolder());
