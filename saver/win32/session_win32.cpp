#include <windows.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "saver/link_opener.h"
#include "saver/message_box.h"
#include "saver/tick_timer.h"
#include "saver/win32/session_win32.h"

namespace saver::win32 {

namespace {

constexpr UINT kPresentMessage = WM_APP + 1;
constexpr UINT kLinkMessage = WM_APP + 2;
constexpr UINT_PTR kHostWatch = 1;
constexpr UINT kHostWatchMs = 250;
constexpr wchar_t kWindowClass[] = L"TavrinScreenSaverWindow";

struct MonitorArea {
  RECT rect;
  bool primary;
};

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back(
        {info.rcMonitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  return TRUE;
}

// Every monitor, each its own window so no picture is split across a seam.
std::vector<MonitorArea> monitors() {
  std::vector<MonitorArea> list;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&list));
  if (list.empty())
    list.push_back({{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, true});
  return list;
}

class Session {
public:
  Session(ShowDriver& show, bool mouseEnds, bool preview)
      : m_show(show), m_mouseEnds(mouseEnds), m_preview(preview) {}

  bool open(HWND host, bool primaryOnly) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Session::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    if (host) {
      RECT client{};
      if (!IsWindow(host) || !GetClientRect(host, &client)) return false;
      m_host = host;
      return add(WS_CHILD | WS_VISIBLE, 0, host, client, true);
    }
    for (const MonitorArea& monitor : monitors())
      if (!add(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, monitor.rect,
               monitor.primary || !primaryOnly))
        return false;
    SetForegroundWindow(m_windows.front()->handle);
    return true;
  }

  int run() {
    HWND first = m_windows.front()->handle;
    if (m_host) SetTimer(first, kHostWatch, kHostWatchMs, nullptr);
    m_timer.start(std::chrono::milliseconds(m_show.framePeriodMs()), [this, first] {
      std::optional<std::string> link = m_show.tick();
      PostMessageW(first, kPresentMessage, 0, 0);
      if (link) {
        auto* text = new std::string(*link);
        if (!PostMessageW(first, kLinkMessage, 0, reinterpret_cast<LPARAM>(text))) delete text;
      }
    });
    MSG message;
    while (!m_ending && GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    close();
    return 0;
  }

private:
  struct Window {
    Session* session;
    HWND handle = nullptr;
    int index;
    bool shown;
  };

  bool add(DWORD style, DWORD extended, HWND parent, const RECT& rect, bool shown) {
    auto window = std::make_unique<Window>(Window{this, nullptr, int(m_windows.size()), shown});
    window->handle = CreateWindowExW(extended, kWindowClass, L"タヴリン", style, rect.left,
                                     rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                     parent, nullptr, GetModuleHandleW(nullptr), window.get());
    if (!window->handle) return false;
    m_windows.push_back(std::move(window));
    return true;
  }

  static LRESULT CALLBACK procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      auto* created = static_cast<Window*>(create->lpCreateParams);
      // Messages come before CreateWindowEx returns the handle.
      created->handle = handle;
      SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (!window) return DefWindowProcW(handle, message, wParam, lParam);
    return window->session->handle(*window, message, wParam, lParam);
  }

  LRESULT handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case kPresentMessage:
        for (const auto& each : m_windows) {
          HDC dc = GetDC(each->handle);
          paint(*each, dc);
          ReleaseDC(each->handle, dc);
        }
        return 0;
      case kLinkMessage: {
        std::unique_ptr<std::string> link(reinterpret_cast<std::string*>(lParam));
        openLink(*link);
        end();
        return 0;
      }
      case WM_PAINT: {
        PAINTSTRUCT paintInfo;
        HDC dc = BeginPaint(window.handle, &paintInfo);
        paint(window, dc);
        EndPaint(window.handle, &paintInfo);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;
      case WM_TIMER:
        if (wParam == kHostWatch) followHost(window);
        return 0;
      case WM_SETCURSOR:
        if (m_preview) break;
        SetCursor(m_mouseEnds ? nullptr : LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (!m_preview) end();
        return 0;
      case WM_MOUSEMOVE: {
        POINT at{};
        GetCursorPos(&at);
        if (!m_preview && m_show.onMotion(at.x, at.y)) end();
        return 0;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        if (!m_preview && m_show.onButton(window.index, short(LOWORD(lParam)),
                                          short(HIWORD(lParam)), message == WM_LBUTTONDOWN))
          end();
        return 0;
      case WM_CLOSE:
        end();
        return 0;
      case WM_DESTROY:
        // The preview host took our window with it.
        if (!m_closing) end();
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window.handle, message, wParam, lParam);
  }

  void paint(const Window& window, HDC dc) {
    RECT client{};
    GetClientRect(window.handle, &client);
    const FramePixels frame = m_show.frame(window.index, client.right - client.left,
                                           client.bottom - client.top, window.shown);
    if (!frame.bits) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frame.width;
    info.bmiHeader.biHeight = -frame.height;  // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, DWORD(frame.width), DWORD(frame.height), 0, 0, 0,
                      UINT(frame.height), frame.bits, &info, DIB_RGB_COLORS);
  }

  // The preview follows its host's size and ends with it.
  void followHost(const Window& window) {
    RECT client{};
    if (!IsWindow(m_host) || !GetClientRect(m_host, &client)) {
      end();
      return;
    }
    RECT own{};
    GetClientRect(window.handle, &own);
    if (own.right != client.right || own.bottom != client.bottom)
      MoveWindow(window.handle, 0, 0, client.right, client.bottom, TRUE);
  }

  void end() { m_ending = true; }

  void close() {
    m_closing = true;
    m_timer.cancel();
    platform::SoundPlayer::instance().stop();
    for (const auto& window : m_windows)
      if (IsWindow(window->handle)) DestroyWindow(window->handle);
    // Links still queued own their strings.
    MSG message;
    while (PeekMessageW(&message, nullptr, kLinkMessage, kLinkMessage, PM_REMOVE))
      delete reinterpret_cast<std::string*>(message.lParam);
  }

  ShowDriver& m_show;
  bool m_mouseEnds;
  bool m_preview;
  HWND m_host = nullptr;
  bool m_ending = false;
  bool m_closing = false;
  std::vector<std::unique_ptr<Window>> m_windows;
  TickTimer m_timer;
};

}  // namespace

int runShowWindows(ShowDriver& show, std::uintptr_t host, bool primaryOnly, bool mouseEnds) {
  Session session(show, mouseEnds, host != 0);
  if (!session.open(reinterpret_cast<HWND>(host), primaryOnly)) {
    showMessage(host ? "no window to preview in" : "cannot open the screen saver's windows", false);
    return 1;
  }
  return session.run();
}

}  // namespace saver::win32
