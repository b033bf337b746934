/*
 * Draws one frame at a time into a stage-size 32-bit picture held by a memory DC. compose()
 * redraws only the areas whose look changed since the last draw, and with a lazy cast it first
 * prepares the frame's members. advance() then chooses the next frame, and linkOfCurrentFrame()
 * reads the current frame's label link. m_coming is a window of upcoming frames and their member
 * slots, which prepareMembers() keeps starting at m_frame.
 */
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
  // The bitmap stays selected for the object's whole life. The destructor deselects it before
  // deleting it.
  m_dc.SelectObject(m_picture);
}

SaverPlayback::~SaverPlayback() {
  m_dc.SelectObject(HBITMAP(nullptr));
  DeleteObject(m_picture);
}

void SaverPlayback::prepareMembers() {
  CTavEngine& engine = m_project.engine;
  while (!m_coming.empty() && m_coming.front().frame != m_frame) m_coming.pop_front();
  if (m_coming.empty()) m_coming.push_back({m_frame, membersOfFrame(engine, m_frame)});
  // Ahead in plain order: jumps cannot be foreseen and decode when they come.
  while (m_coming.size() < kLookahead) {
    const int next = wrapPlaybackFrame(engine, m_coming.back().frame + 1);
    m_coming.push_back({next, membersOfFrame(engine, next)});
  }
  std::vector<int> soon;
  for (std::size_t i = 1; i < m_coming.size(); ++i)
    soon.insert(soon.end(), m_coming[i].slots.begin(), m_coming[i].slots.end());
  m_project.lazyCast->keep(m_coming.front().slots, soon);
}

std::vector<CRect> SaverPlayback::compose() {
  if (m_project.lazyCast) prepareMembers();
  const FrameLook look = frameLook(m_project.engine, m_frame);
  const CSize stage(m_picture->width(), m_picture->height());
  const std::vector<CRect> areas = m_drawn ? frameDamage(*m_drawn, look, stage)
                                           : std::vector<CRect>{CRect(0, 0, stage.cx, stage.cy)};
  m_drawn = look;
  StageFrame request;
  request.frame = m_frame;
  for (const CRect& area : areas) {
    m_dc.SetClipRect(&area);
    composeStageFrame(m_project.engine, &m_dc, request);
  }
  m_dc.SetClipRect(nullptr);
  return areas;
}

std::optional<std::string> SaverPlayback::linkOfCurrentFrame() const {
  const framedata& score = *m_project.engine.score;
  const int count = score.LabelGetNum();
  std::vector<std::int32_t> frames(std::size_t(count) + 1);
  score.LabelGetFrame(frames.data());
  for (int i = 0; i < count; ++i) {
    // Labels at other frames, or without a links entry, are passed over.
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
    // The click is tested against the members of the frame it leads to.
    if (m_project.lazyCast) m_project.lazyCast->load(membersOfFrame(engine, next));
    const int jump = memberJumpAt(engine, next, *click);
    // -1 means no member under the click has a jump, so the label's choice stands.
    if (jump != -1) next = jump;
  }
  m_frame = wrapPlaybackFrame(engine, next);
}

}  // namespace saver
