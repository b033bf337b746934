#include "studio/shell/widgets/mainframe.h"

#include "studio/shell/app_info.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(studio::kAppTitle));
  resize(800, 600);
}
