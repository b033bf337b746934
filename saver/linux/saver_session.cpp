/*
 * Runs the saver in run or preview mode. runSaverSession picks an outside X11 window or one window
 * per monitor, then SaverWindow drives the show: a TickTimer thread composes frames and publishes
 * them to ShownPicture, posting a user event, while the main thread waits on SDL events, presents
 * published pictures, opens links and watches input until a key, the mouse, a link or SIGTERM ends
 * the loop. Clicks pass from the main thread to the timer thread under a mutex.
 */
#include "saver/linux/saver_session.h"

#include <SDL.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/render/frame_period.h"
#include "platform/sound.h"
#include "saver/close_rules.h"
#include "saver/frame_presenter.h"
#include "saver/link_opener.h"
#include "saver/saver_playback.h"
#include "saver/shown_picture.h"
#include "saver/tick_timer.h"

namespace saver {

namespace {

volatile std::sig_atomic_t g_terminate = 0;

// Only sets the flag; the main loop polls it.
void onTerminate(int) { g_terminate = 1; }

// The main loop wakes at least this often to notice SIGTERM.
constexpr int kSignalPollMs = 50;

class SaverWindow {
public:
  SaverWindow(SaverProject& project, DisplayMode mode, bool mouseEnds,
              std::unique_ptr<FramePresenter> presenter)
      : m_project(project),
        m_mode(mode),
        m_rules(mouseEnds),
        m_playback(project),
        m_presenter(std::move(presenter)) {
    // Two consecutive user event types: the first for a new picture, the next for a link.
    m_presentEvent = SDL_RegisterEvents(2);
    m_linkEvent = m_presentEvent + 1;
  }

  void run() {
    // In preview the window belongs to another program, so the cursor is left alone.
    const bool ownWindow = m_mode != DisplayMode::Preview;
    if (ownWindow && m_rules.mouseEnds()) {
      SDL_ShowCursor(SDL_DISABLE);
    } else if (ownWindow) {
      m_cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
      if (m_cursor) SDL_SetCursor(m_cursor);
    }
    // The frame period follows the project's speed; tick runs on the timer thread.
    m_timer.start(std::chrono::milliseconds(framePeriodMs(m_project.engine.settings->speed)),
                  [this] { tick(); });
    bool closing = false;
    while (!closing) {
      SDL_Event event;
      const bool got = SDL_WaitEventTimeout(&event, kSignalPollMs) != 0;
      // Checked after every wake, so SIGTERM ends the loop within about kSignalPollMs even when no
      // events come.
      if (g_terminate) break;
      if (got) closing = handle(event);
      // A presenter that lost its picture gets the whole picture again.
      if (!closing && m_presenter->lostPicture()) {
        m_shown.invalidate();
        closing = !present();
      }
    }
    close();
  }

private:
  // On the timer thread.
  void tick() {
    // A frame that looks like the one shown costs no drawing and no present.
    const std::vector<CRect> drawn = m_playback.compose();
    if (!drawn.empty()) {
      m_shown.publish(m_playback.picture(), drawn);
      push(m_presentEvent, nullptr);
    }
    // Only web links cross to the main thread; the string is freed by handle or by close.
    if (auto link = m_playback.linkOfCurrentFrame()) {
      if (isWebLink(*link))
        push(m_linkEvent, new std::string(*link));
      else
        std::fprintf(stderr, "tavrin_screensaver: refused to open %s\n", link->c_str());
    }
    std::optional<CPoint> click;
    {
      std::lock_guard lock(m_clickMutex);
      // Takes the pending click and leaves none, so each click reaches advance once.
      click.swap(m_click);
    }
    m_playback.advance(click);
  }

  void push(Uint32 type, std::string* link) {
    SDL_Event event{};
    event.type = type;
    event.user.data1 = link;
    // A refused event leaves nobody to free the link, so it is freed here.
    if (SDL_PushEvent(&event) != 1) delete link;
  }

  bool present() {
    return m_shown.present([&](const Bitmap& picture, const StageDamage& damage) {
      // The placement is recomputed because the window size can change; the stored value maps
      // later clicks to stage coordinates.
      m_placement =
          placeStage(m_mode, m_presenter->clientSize(), CSize(picture.width(), picture.height()));
      return m_presenter->present(picture, m_placement, damage);
    });
  }

  // True when the event ends the saver.
  bool handle(const SDL_Event& event) {
    if (event.type == m_presentEvent) return !present();
    if (event.type == m_linkEvent) {
      std::unique_ptr<std::string> link(static_cast<std::string*>(event.user.data1));
      openLink(*link);
      // Opening a link ends the saver.
      return true;
    }
    switch (event.type) {
      case SDL_QUIT:
      case SDL_KEYDOWN:
        return true;
      case SDL_MOUSEMOTION:
        return m_rules.onMotion(CPoint(event.motion.x, event.motion.y));
      case SDL_MOUSEBUTTONDOWN:
        if (m_rules.onButton()) return true;
        // Clicks in preview are ignored.
        if (event.button.button == SDL_BUTTON_LEFT && m_mode != DisplayMode::Preview) {
          std::lock_guard lock(m_clickMutex);
          m_click = m_placement.toStage(CPoint(event.button.x, event.button.y));
        }
        return false;
      case SDL_WINDOWEVENT:
        // Exposure or resizing loses the window content, so the next present draws everything.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          m_shown.invalidate();
          return !present();
        }
        return false;
      default:
        return false;
    }
  }

  void close() {
    // The timer is cancelled first, before the presenter and the queued links are released.
    m_timer.cancel();
    platform::SoundPlayer::instance().stop();
    SDL_ShowCursor(SDL_ENABLE);
    if (m_cursor) {
      SDL_SetCursor(SDL_GetDefaultCursor());
      SDL_FreeCursor(m_cursor);
    }
    m_presenter.reset();
    // Links still queued own their strings.
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, m_linkEvent, m_linkEvent) == 1)
      delete static_cast<std::string*>(event.user.data1);
  }

  SaverProject& m_project;
  DisplayMode m_mode;
  CloseRules m_rules;
  SaverPlayback m_playback;  // drawn on the timer thread
  ShownPicture m_shown;      // presented on the main thread
  std::unique_ptr<FramePresenter> m_presenter;
  StagePlacement m_placement;
  TickTimer m_timer;
  std::mutex m_clickMutex;
  std::optional<CPoint> m_click;
  SDL_Cursor* m_cursor = nullptr;
  Uint32 m_presentEvent = 0;
  Uint32 m_linkEvent = 0;
};

}  // namespace

void installTerminationHandler() {
  struct sigaction action {};
  action.sa_handler = onTerminate;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int runSaverSession(SaverProject& project, const SaverCommand& command,
                    const RuntimeSettings& settings) {
  installTerminationHandler();
  // A foreign window needs only SDL's event subsystem; the own windows need video.
  const bool foreign = command.window || command.rootWindow;
  std::string error;
  std::unique_ptr<FramePresenter> presenter;
  DisplayMode mode = DisplayMode::Preview;
  // Preview keeps DisplayMode::Preview; run takes the mode from the settings.
  if (command.mode == SaverMode::Run) mode = displayModeOf(settings);
  if (foreign) {
    presenter = createForeignPresenter(command.window, error);
    if (presenter && SDL_Init(SDL_INIT_EVENTS) != 0) error = SDL_GetError(), presenter.reset();
  } else if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    presenter = createScreenPresenter(mode, settings.primaryOnly, error);
  } else {
    error = SDL_GetError();
  }
  if (!presenter) {
    std::fprintf(stderr, "tavrin_screensaver: %s\n", error.c_str());
    // SDL_Quit is called on every failure path, whether or not SDL_Init succeeded.
    SDL_Quit();
    return 1;
  }
  {
    // The mouse ends the saver only in run mode with the mouse setting at 1; the block destroys
    // the window and its presenter before SDL_Quit.
    SaverWindow window(project, mode, command.mode == SaverMode::Run && settings.mouse == 1,
                       std::move(presenter));
    window.run();
  }
  SDL_Quit();
  return 0;
}

}  // namespace saver
