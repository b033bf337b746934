// A stand-in for the system's screen-saver settings box in the tests: a
// window whose handle goes to the runtime after /p, closed after a while.
// Exits 0 when the runtime ended with its host, 2 when it did not.
// Usage: preview_host SAVER.scr SECONDS

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) DestroyWindow(window);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args || count != 3) return 1;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = hostProcedure;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = HBRUSH(GetStockObject(GRAY_BRUSH));
  windowClass.lpszClassName = L"PreviewHost";
  RegisterClassW(&windowClass);
  HWND host = CreateWindowW(L"PreviewHost", L"preview host", WS_POPUP | WS_VISIBLE, 100, 100, 320,
                            240, nullptr, nullptr, instance, nullptr);
  if (!host) return 1;
  SetTimer(host, 1, UINT(_wtoi(args[2])) * 1000, nullptr);

  std::wstring command =
      L"\"" + std::wstring(args[1]) + L"\" /p " + std::to_wstring(reinterpret_cast<UINT_PTR>(host));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  const DWORD ended = WaitForSingleObject(process.hProcess, 10000);
  return ended == WAIT_OBJECT_0 ? 0 : 2;
}
