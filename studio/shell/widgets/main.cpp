/*
 * Starts the Qt application and shows the main frame until the event loop ends.
 */
#include <QApplication>

#include "studio/shell/widgets/mainframe.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  CMainFrame frame;
  frame.show();
  return app.exec();
}
