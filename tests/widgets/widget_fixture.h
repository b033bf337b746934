#pragma once
// One QApplication for every widget test, and an application started on a
// settings file of the test's own.

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "studio/shell/widgets/tavrinex_app.h"

namespace widget_test {

inline QApplication& application() {
  static int argc = 1;
  static char name[] = "widget_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

inline std::string scratchDir(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("tavrin-widget-test-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

}  // namespace widget_test
