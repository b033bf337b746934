/*
 * Holds the loaded project and its playback behind Impl, which two threads share. tick runs on the
 * timer thread, composes a frame and publishes it into ShownPicture. present runs on the window
 * thread and draws the newest picture into each window's frame through that window's FrameDrawing.
 * Clicks pass the other way under clickMutex: onButton stores one and the next tick takes it.
 * present sizes views, so onButton maps clicks only for windows that have been presented.
 */
#include "saver/win32/show_driver.h"

#include <algorithm>
#include <mutex>

#include "engine/render/frame_period.h"
#include "platform/dc.h"
#include "saver/close_rules.h"
#include "saver/frame_drawing.h"
#include "saver/link_opener.h"
#include "saver/message_box.h"
#include "saver/runtime_settings.h"
#include "saver/saver_playback.h"
#include "saver/shown_picture.h"
#include "saver/stage_placement.h"

namespace saver::win32 {

namespace {

// What one window shows and where the stage went in it.
struct WindowView {
  FrameDrawing drawing;
  StagePlacement placement;
};

FrameArea areaOf(const CRect& r) { return {int(r.left), int(r.top), int(r.right), int(r.bottom)}; }

// Clears width*4 bytes of each row; any stride padding beyond that is left untouched.
void fillBlack(const FrameBuffer& frame) {
  for (int y = 0; y < frame.height; ++y)
    std::fill_n(frame.bits + std::size_t(y) * frame.stride, std::size_t(frame.width) * 4, 0);
}

}  // namespace

struct ShowDriver::Impl {
  Impl(const ShowOptions& options) : rules(!options.preview && options.mouseEnds) {}

  SaverProject project;
  bool valid = false;
  DisplayMode mode = DisplayMode::Preview;
  CloseRules rules;
  std::unique_ptr<SaverPlayback> playback;  // drawn on the timer thread
  ShownPicture shown;                       // presented on the window thread
  std::mutex clickMutex;
  std::optional<CPoint> click;
  std::vector<WindowView> views;
};

ShowDriver::ShowDriver(const std::string& exePath, std::uint32_t offset, const ShowOptions& options)
    : m_impl(std::make_unique<Impl>(options)) {
  // Members stay in the file until frames need them: the first frame comes at
  // once and a show of a hundred photos does not hold them all.
  m_impl->valid = loadSaverBlock(m_impl->project, exePath, offset, MemberLoading::Lazy);
  // The preview keeps DisplayMode::Preview; otherwise the mode comes from the fullscreen setting
  // alone.
  if (!options.preview) m_impl->mode = displayModeOf(RuntimeSettings{options.fullscreen, 0});
  m_impl->playback = std::make_unique<SaverPlayback>(m_impl->project);
}

ShowDriver::~ShowDriver() = default;

bool ShowDriver::valid() const { return m_impl->valid; }

int ShowDriver::framePeriodMs() const {
  return ::framePeriodMs(m_impl->project.engine.settings->speed);
}

TickResult ShowDriver::tick() {
  TickResult result;
  if (!m_impl->valid) return result;
  // A frame that looks like the one shown costs no drawing and no present.
  const std::vector<CRect> drawn = m_impl->playback->compose();
  if (!drawn.empty()) {
    m_impl->shown.publish(m_impl->playback->picture(), drawn);
    result.changed = true;
  }
  // Only web links go on to the window thread. Any other link is reported on standard error and
  // dropped.
  if (auto link = m_impl->playback->linkOfCurrentFrame()) {
    if (isWebLink(*link))
      result.link = *link;
    else
      showMessage("refused to open " + *link, false);
  }
  std::optional<CPoint> click;
  {
    std::lock_guard lock(m_impl->clickMutex);
    // Swapping under the lock takes the pending click and leaves none behind, so each click
    // reaches advance only once.
    click.swap(m_impl->click);
  }
  // advance runs whether or not anything was drawn this tick.
  m_impl->playback->advance(click);
  return result;
}

void ShowDriver::invalidate() { m_impl->shown.invalidate(); }

std::vector<std::vector<FrameArea>> ShowDriver::present(const std::vector<FrameBuffer>& frames,
                                                        const std::vector<bool>& shown) {
  std::vector<std::vector<FrameArea>> written(frames.size());
  // views follows the number of frames and keeps each window's placement for onButton.
  m_impl->views.resize(frames.size());
  m_impl->shown.present([&](const Bitmap& picture, const StageDamage& damage) {
    const CSize stage(picture.width(), picture.height());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const FrameBuffer& frame = frames[i];
      WindowView& view = m_impl->views[i];
      if (!frame.bits) continue;
      if (!shown[i]) {
        // A black monitor needs drawing only when its frame is new.
        view.placement = StagePlacement{};
        if (damage.everything) {
          fillBlack(frame);
          written[i].push_back({0, 0, frame.width, frame.height});
        }
        continue;
      }
      // The stage is placed anew on every present, so a resized frame gets a fresh placement.
      view.placement = placeStage(m_impl->mode, CSize(frame.width, frame.height), stage);
      for (const CRect& area : view.drawing.draw(picture, view.placement, damage, frame))
        written[i].push_back(areaOf(area));
    }
    return true;
  });
  return written;
}

bool ShowDriver::onMotion(int x, int y) { return m_impl->rules.onMotion(CPoint(x, y)); }

bool ShowDriver::onButton(int window, int x, int y, bool left) {
  // A button that ends the show never becomes a stage click.
  if (m_impl->rules.onButton()) return true;
  if (!left || m_impl->mode == DisplayMode::Preview) return false;
  if (window < 0 || std::size_t(window) >= m_impl->views.size()) return false;
  const StagePlacement& placement = m_impl->views[std::size_t(window)].placement;
  // A placement with an empty stage takes no click.
  if (placement.stage.cx == 0) return false;
  std::lock_guard lock(m_impl->clickMutex);
  // The click is stored in stage coordinates; a newer click before the next tick replaces it.
  m_impl->click = placement.toStage(CPoint(x, y));
  return false;
}

}  // namespace saver::win32
