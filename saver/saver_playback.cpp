#include "saver/saver_playback.h"

#include <vector>

#include "engine/render/stage_composer.h"
#include "engine/score/framedata.h"
#include "platform/encoding.h"

namespace saver {

SaverPlayback::SaverPlayback(SaverProject& project) : m_project(project) {
  const ProjectSettings& settings = *project.engine.settings;
  m_dc.CreateCompatibleDC(nullptr);
  m_picture = CTavEngine::CreateScreenBuf(&m_dc, settings.width, settings.height, 32);
  m_dc.SelectObject(m_picture);
}

SaverPlayback::~SaverPlayback() {
  m_dc.SelectObject(HBITMAP(nullptr));
  DeleteObject(m_picture);
}

void SaverPlayback::compose() {
  StageFrame request;
  request.frame = m_frame;
  composeStageFrame(m_project.engine, &m_dc, request);
}

std::optional<std::string> SaverPlayback::linkOfCurrentFrame() const {
  const framedata& score = *m_project.engine.score;
  const int count = score.LabelGetNum();
  std::vector<std::int32_t> frames(std::size_t(count) + 1);
  score.LabelGetFrame(frames.data());
  for (int i = 0; i < count; ++i) {
    if (frames[std::size_t(i)] != m_frame || std::size_t(i) >= m_project.links.size()) continue;
    const std::string& link = m_project.links[std::size_t(i)];
    if (link.empty()) return std::nullopt;
    return platform::cp932ToUtf8(link);
  }
  return std::nullopt;
}

void SaverPlayback::advance(std::optional<CPoint> click, const PlaybackRandom& random) {
  CTavEngine& engine = m_project.engine;
  int next = nextFrameByLabel(engine, m_frame, random);
  if (click) {
    const int jump = memberJumpAt(engine, next, *click);
    if (jump != -1) next = jump;
  }
  m_frame = wrapPlaybackFrame(engine, next);
}

}  // namespace saver
