/*
 * Runs the show's windows on the window thread. open creates either one popup per monitor or one
 * child of the preview host. run starts a TickTimer whose callback runs on the timer thread, calls
 * ShowDriver::tick and posts messages back to the first window. Those messages make present bring
 * each window's DIB section up to date and invalidate only the written areas, which WM_PAINT then
 * blits. Input, links and the host watch call end(). The message loop then stops, and close
 * cancels the timer, stops sound, destroys the windows and frees any link strings still queued.
 */
#include <windows.h>

#include <chrono>
#include <cstring>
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

// These are posted from the timer thread to the first window. kLinkMessage carries a heap string
// in lParam, and whoever removes the message must delete it.
constexpr UINT kPresentMessage = WM_APP + 1;
constexpr UINT kLinkMessage = WM_APP + 2;
// The timer that checks the preview host; it is set only when there is a host.
constexpr UINT_PTR kHostWatch = 1;
constexpr UINT kHostWatchMs = 250;
constexpr wchar_t kWindowClass[] = L"TavrinScreenSaverWindow";

struct MonitorArea {
  RECT rect;
  bool primary;
};

// EnumDisplayMonitors callback: appends each monitor's full rectangle and its primary flag to the
// vector passed in list. Returning TRUE keeps the enumeration going even when one monitor's info
// fails.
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
  // When nothing is enumerated, the fallback is a single primary area the size of the main screen.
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
    // With a host there is exactly one child window, which fills the host's client area and is
    // always shown. A host that is already gone makes open fail.
    if (host) {
      RECT client{};
      if (!IsWindow(host) || !GetClientRect(host, &client)) return false;
      m_host = host;
      return add(WS_CHILD | WS_VISIBLE, 0, host, client, true);
    }
    // Without a host, failing to create any monitor's window fails open. When primaryOnly is set,
    // the monitors other than the primary get shown false and stay black.
    for (const MonitorArea& monitor : monitors())
      if (!add(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, monitor.rect,
               monitor.primary || !primaryOnly))
        return false;
    // front() exists here because monitors() never returns an empty list, and every add succeeded.
    SetForegroundWindow(m_windows.front()->handle);
    return true;
  }

  int run() {
    HWND first = m_windows.front()->handle;
    if (m_host) SetTimer(first, kHostWatch, kHostWatchMs, nullptr);
    // The callback runs on the timer thread, so it only posts messages and touches no window. A
    // link string whose post fails is deleted here, because nothing else will receive it.
    m_timer.start(std::chrono::milliseconds(m_show.framePeriodMs()), [this, first] {
      TickResult tick = m_show.tick();
      if (tick.changed) PostMessageW(first, kPresentMessage, 0, 0);
      if (tick.link) {
        auto* text = new std::string(*tick.link);
        if (!PostMessageW(first, kLinkMessage, 0, reinterpret_cast<LPARAM>(text))) delete text;
      }
    });
    MSG message;
    // m_ending is checked after each dispatched message. GetMessage returning 0 (quit) or -1
    // (error) also stops the loop.
    while (!m_ending && GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    close();
    return 0;
  }

private:
  // A window's frame: a picture of the system's that the show draws into and
  // the window copies from when painted.
  struct Frame {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    // Points into the DIB section, which bitmap owns, so it stays valid only while this Frame
    // lives.
    FrameBuffer pixels;

    ~Frame() {
      if (!dc) return;
      SelectObject(dc, previous);
      DeleteObject(bitmap);
      DeleteDC(dc);
    }
  };

  // index is the window's position in m_windows and is what onButton receives. shown false means
  // the window only shows black.
  struct Window {
    Session* session;
    HWND handle = nullptr;
    int index;
    bool shown;
    std::unique_ptr<Frame> frame;
  };

  // The Window is passed as the creation parameter so procedure can bind it during WM_NCCREATE. It
  // is kept in m_windows only when creation succeeds.
  bool add(DWORD style, DWORD extended, HWND parent, const RECT& rect, bool shown) {
    auto window =
        std::make_unique<Window>(Window{this, nullptr, int(m_windows.size()), shown, nullptr});
    window->handle = CreateWindowExW(extended, kWindowClass, L"タヴリン", style, rect.left,
                                     rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                     parent, nullptr, GetModuleHandleW(nullptr), window.get());
    if (!window->handle) return false;
    m_windows.push_back(std::move(window));
    return true;
  }

  // Binds the Window to its handle on WM_NCCREATE, then forwards each message to the owning
  // Session. Any message that arrives before that goes to the default procedure.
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
        present();
        return 0;
      // Taking ownership frees the posted string on return. Opening a link always ends the show,
      // whether or not the open worked.
      case kLinkMessage: {
        std::unique_ptr<std::string> link(reinterpret_cast<std::string*>(lParam));
        openLink(*link);
        end();
        return 0;
      }
      case WM_PAINT: {
        // A window painted before the first present gets its frame made now.
        if (!window.frame) present();
        PAINTSTRUCT paintInfo;
        HDC dc = BeginPaint(window.handle, &paintInfo);
        paint(window, dc, paintInfo.rcPaint);
        EndPaint(window.handle, &paintInfo);
        return 0;
      }
      case WM_ERASEBKGND:
        // Reports the background as erased, so only the blit of the frame ever draws the area.
        return 1;
      case WM_SIZE:
        // The frame is made anew at the next present, whole.
        window.frame.reset();
        // Invalidating the show makes the next present draw every frame whole, not only the
        // changed areas.
        m_show.invalidate();
        PostMessageW(window.handle, kPresentMessage, 0, 0);
        return 0;
      case WM_TIMER:
        if (wParam == kHostWatch) followHost(window);
        return 0;
      case WM_SETCURSOR:
        if (m_preview) break;
        // Outside the preview, the cursor is hidden when mouse motion ends the show, and is a hand
        // otherwise.
        SetCursor(m_mouseEnds ? nullptr : LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (!m_preview) end();
        return 0;
      case WM_MOUSEMOVE: {
        POINT at{};
        // Motion is judged on the cursor's screen position, not on lParam's client coordinates.
        GetCursorPos(&at);
        if (!m_preview && m_show.onMotion(at.x, at.y)) end();
        return 0;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        // Buttons pass client coordinates together with the window's index; only a left click can
        // become a stage click.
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

  // Brings every window's frame up to date; only the areas written are painted.
  void present() {
    // The system may still be drawing into a frame.
    GdiFlush();
    // Each window has one entry, with an empty buffer when no frame could be made. That keeps the
    // indexes of frames, shown and written matching m_windows.
    std::vector<FrameBuffer> frames;
    std::vector<bool> shown;
    for (const auto& window : m_windows) {
      if (!window->frame) {
        window->frame = makeFrame(*window);
        InvalidateRect(window->handle, nullptr, FALSE);
      }
      frames.push_back(window->frame ? window->frame->pixels : FrameBuffer{});
      shown.push_back(window->shown);
    }
    const auto written = m_show.present(frames, shown);
    for (std::size_t i = 0; i < m_windows.size(); ++i)
      for (const FrameArea& area : written[i]) {
        const RECT rect{area.left, area.top, area.right, area.bottom};
        InvalidateRect(m_windows[i]->handle, &rect, FALSE);
      }
  }

  static std::unique_ptr<Frame> makeFrame(const Window& window) {
    RECT client{};
    GetClientRect(window.handle, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    // A minimised or empty client area gets no frame. present then hands over an empty buffer and
    // paint draws nothing.
    if (width <= 0 || height <= 0) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    auto frame = std::make_unique<Frame>();
    void* bits = nullptr;
    frame->bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!frame->bitmap) return nullptr;
    frame->dc = CreateCompatibleDC(nullptr);
    if (!frame->dc) {
      DeleteObject(frame->bitmap);
      return nullptr;
    }
    // The bitmap stays selected into dc for the Frame's whole life, so paint can blit from it.
    frame->previous = SelectObject(frame->dc, frame->bitmap);
    frame->pixels = {static_cast<unsigned char*>(bits), width, height, width * 4};
    // Black until the show draws: a damaged project never does.
    std::memset(bits, 0, std::size_t(width) * 4 * std::size_t(height));
    return frame;
  }

  void paint(const Window& window, HDC dc, const RECT& area) {
    if (!window.frame) return;
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
           window.frame->dc, area.left, area.top, SRCCOPY);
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
    // Resizes the child to the host's client size; the WM_SIZE that follows drops the frame so it
    // is rebuilt.
    if (own.right != client.right || own.bottom != client.bottom)
      MoveWindow(window.handle, 0, 0, client.right, client.bottom, TRUE);
  }

  // Only marks the end; the loop in run notices it after the current message and then calls close.
  void end() { m_ending = true; }

  void close() {
    m_closing = true;
    // The timer that posts to the windows is cancelled before they are destroyed.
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

// The Session lives on this stack frame for the whole run. A nonzero host also turns on preview
// behaviour.
int runShowWindows(ShowDriver& show, std::uintptr_t host, bool primaryOnly, bool mouseEnds) {
  Session session(show, mouseEnds, host != 0);
  if (!session.open(reinterpret_cast<HWND>(host), primaryOnly)) {
    showMessage(host ? "no window to preview in" : "cannot open the screen saver's windows", false);
    return 1;
  }
  return session.run();
}

}  // namespace saver::win32
