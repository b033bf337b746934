#pragma once
// One QApplication for every widget test, and an application started on a
// settings file of the test's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "studio/app/tavrinex_app.h"
#include "studio/shell/widgets/mainframe.h"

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

// A started application with its main window, on the test's own settings.
class AppTest : public ::testing::Test {
protected:
  void SetUp() override {
    application();
    dir = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Recovery copies of the test's own, never the user's.
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(dir + "/state"));
    app = std::make_unique<CTavrinexApp>(dir + "/tavrin.ini");
    ASSERT_TRUE(app->InitInstance({}, false));
  }
  void TearDown() override {
    app->document().SetModifiedFlag(false);
    app->mainFrame()->close();
    app.reset();
  }

  std::string dir;
  std::unique_ptr<CTavrinexApp> app;
};

}  // namespace widget_test
