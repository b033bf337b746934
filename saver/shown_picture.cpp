/*
 * Keeps a copy of the drawn stage picture behind one mutex. publish copies the drawn rectangles in
 * and queues them as damage. invalidate asks for the whole picture. present passes the copy and
 * its damage to a callback, then clears the damage.
 */
#include "saver/shown_picture.h"

#include <algorithm>
#include <cstring>

namespace saver {

namespace {

// Clips an area to the picture: (-5, 10, 700, 20) on a picture 640 wide gives (0, 10, 640, 20).
CRect within(const CRect& area, const Bitmap& picture) {
  return CRect(std::max<LONG>(0, area.left), std::max<LONG>(0, area.top),
               std::min<LONG>(picture.width(), area.right),
               std::min<LONG>(picture.height(), area.bottom));
}

}  // namespace

void ShownPicture::publish(const Bitmap& drawn, const std::vector<CRect>& areas) {
  std::lock_guard lock(m_mutex);
  // A first publish, or a change of size or depth, replaces the copy with the whole new picture
  // and puts the pending damage back to its starting default.
  if (!m_picture || m_picture->width() != drawn.width() || m_picture->height() != drawn.height() ||
      m_picture->bitsPerPixel() != drawn.bitsPerPixel()) {
    m_picture.reset(Bitmap::create(drawn.width(), drawn.height(), drawn.bitsPerPixel()));
    if (!m_picture) return;
    std::memcpy(m_picture->bits(), drawn.bits(), std::size_t(drawn.imageSize()));
    m_pending = StageDamage{};
    m_changed = true;
    return;
  }
  const int bytesPerPixel = drawn.bitsPerPixel() / 8;
  for (const CRect& area : areas) {
    const CRect r = within(area, drawn);
    if (r.IsRectEmpty()) continue;
    for (int y = r.top; y < r.bottom; ++y)
      std::memcpy(m_picture->row(y) + std::size_t(r.left) * bytesPerPixel,
                  drawn.row(y) + std::size_t(r.left) * bytesPerPixel,
                  std::size_t(r.Width()) * bytesPerPixel);
    // While the whole picture is already pending, single areas need no record.
    if (!m_pending.everything) m_pending.areas.push_back(r);
    m_changed = true;
  }
  // More than 16 pending areas, say 17, collapse into one bounding box.
  if (m_pending.areas.size() > kMostAreas) {
    CRect all = m_pending.areas.front();
    for (const CRect& r : m_pending.areas)
      all = CRect(std::min(all.left, r.left), std::min(all.top, r.top),
                  std::max(all.right, r.right), std::max(all.bottom, r.bottom));
    m_pending.areas.assign(1, all);
  }
}

void ShownPicture::invalidate() {
  std::lock_guard lock(m_mutex);
  m_pending = StageDamage{};
  m_changed = true;
}

bool ShownPicture::present(const Show& show) {
  std::lock_guard lock(m_mutex);
  if (!m_picture || !m_changed) return true;
  const bool shown = show(*m_picture, m_pending);
  // After a show, damage starts empty rather than whole, so only later publishes are sent.
  m_pending = StageDamage{false, {}};
  m_changed = false;
  return shown;
}

}  // namespace saver
