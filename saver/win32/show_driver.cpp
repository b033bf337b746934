#include "saver/win32/show_driver.h"

#include <map>
#include <mutex>

#include "engine/render/frame_period.h"
#include "platform/dc.h"
#include "saver/close_rules.h"
#include "saver/link_opener.h"
#include "saver/message_box.h"
#include "saver/runtime_settings.h"
#include "saver/saver_playback.h"
#include "saver/stage_scaler.h"
#include "saver/stage_placement.h"

namespace saver::win32 {

namespace {

// A window's frame picture and where the stage went in it.
struct WindowFrame {
  std::unique_ptr<Bitmap> picture;
  StagePlacement placement;
};

}  // namespace

struct ShowDriver::Impl {
  Impl(const ShowOptions& options) : rules(!options.preview && options.mouseEnds) {}

  SaverProject project;
  bool valid = false;
  DisplayMode mode = DisplayMode::Preview;
  CloseRules rules;
  std::unique_ptr<SaverPlayback> playback;
  std::mutex clickMutex;
  std::optional<CPoint> click;
  std::map<int, WindowFrame> frames;
};

ShowDriver::ShowDriver(const std::string& exePath, std::uint32_t offset, const ShowOptions& options)
    : m_impl(std::make_unique<Impl>(options)) {
  // Members stay in the file until frames need them: the first frame comes at
  // once and a show of a hundred photos does not hold them all.
  m_impl->valid = loadSaverBlock(m_impl->project, exePath, offset, MemberLoading::Lazy);
  if (!options.preview) m_impl->mode = displayModeOf(RuntimeSettings{options.fullscreen, 0});
  m_impl->playback = std::make_unique<SaverPlayback>(m_impl->project);
}

ShowDriver::~ShowDriver() = default;

bool ShowDriver::valid() const { return m_impl->valid; }

int ShowDriver::framePeriodMs() const {
  return ::framePeriodMs(m_impl->project.engine.settings->speed);
}

std::optional<std::string> ShowDriver::tick() {
  std::optional<std::string> opened;
  if (!m_impl->valid) return opened;
  m_impl->playback->compose();
  if (auto link = m_impl->playback->linkOfCurrentFrame()) {
    if (isWebLink(*link))
      opened = *link;
    else
      showMessage("refused to open " + *link, false);
  }
  std::optional<CPoint> click;
  {
    std::lock_guard lock(m_impl->clickMutex);
    click.swap(m_impl->click);
  }
  m_impl->playback->advance(click);
  return opened;
}

FramePixels ShowDriver::frame(int window, int width, int height, bool shown) {
  WindowFrame& frame = m_impl->frames[window];
  if (!frame.picture || frame.picture->width() != width || frame.picture->height() != height)
    frame.picture.reset(Bitmap::create(width, height, 32));
  if (!frame.picture) return {};
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(frame.picture.get());
  const Bitmap& stage = m_impl->playback->picture();
  if (!shown || !m_impl->valid) {
    dc.FillSolidRect(CRect(0, 0, width, height), 0);
    frame.placement = StagePlacement{};
  } else {
    frame.placement =
        placeStage(m_impl->mode, CSize(width, height), CSize(stage.width(), stage.height()));
    for (const CRect& band : frame.placement.black) dc.FillSolidRect(band, 0);
    const CRect& target = frame.placement.target;
    if (frame.placement.fitted) {
      smoothStretch(stage, {frame.picture->bits(), width, height, frame.picture->stride()}, target);
    } else {
      CDC source;
      source.CreateCompatibleDC(nullptr);
      source.SelectObject(const_cast<Bitmap*>(&stage));
      dc.StretchBlt(target.left, target.top, target.Width(), target.Height(), &source, 0, 0,
                    stage.width(), stage.height(), SRCCOPY);
      source.SelectObject(HBITMAP(nullptr));
    }
  }
  dc.SelectObject(HBITMAP(nullptr));
  return {frame.picture->bits(), width, height, frame.picture->stride()};
}

bool ShowDriver::onMotion(int x, int y) { return m_impl->rules.onMotion(CPoint(x, y)); }

bool ShowDriver::onButton(int window, int x, int y, bool left) {
  if (m_impl->rules.onButton()) return true;
  if (!left || m_impl->mode == DisplayMode::Preview) return false;
  const auto found = m_impl->frames.find(window);
  if (found == m_impl->frames.end() || found->second.placement.stage.cx == 0) return false;
  std::lock_guard lock(m_impl->clickMutex);
  m_impl->click = found->second.placement.toStage(CPoint(x, y));
  return false;
}

}  // namespace saver::win32
