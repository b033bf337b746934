/*
 * Turns the wide command line into UTF-8 arguments, leaving out the program name, and returns
 * whatever the shared saverMain returns as the exit code.
 */
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "saver/saver_main.h"
#include "saver/win32/system_resources.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; arguments && i < count; ++i) args.push_back(saver::win32::utf8Of(arguments[i]));
  if (arguments) LocalFree(arguments);
  return saver::saverMain(args);
}
