#include <QApplication>
#include <string>
#include <vector>

#include "studio/app/tavrinex_app.h"
#include "studio/shell/widgets/qt_translations.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  loadQtJapanese();
  // Qt has taken its own options out; the rest is ours.
  std::vector<std::string> args;
  const QStringList arguments = QApplication::arguments();
  for (int i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
  CTavrinexApp tavrin;
  // exit, not quit: quit would ask the windows once more whether they may close.
  tavrin.setEndProgram([] { QApplication::exit(0); });
  if (!tavrin.InitInstance(args)) return 1;
  return application.exec();
}
