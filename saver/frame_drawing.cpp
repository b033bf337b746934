/*
 * Scales the damaged parts of the stage picture into a shared 32-bit frame buffer and returns the
 * frame rectangles it changed. A StageScaler is cached across calls and rebuilt only when it no
 * longer fits the picture size, target, frame size and sampling. Damage to everything also
 * blackens the placement's bands.
 */
#include "saver/frame_drawing.h"

#include <algorithm>

namespace saver {

namespace {

void fillBlack(const FrameBuffer& frame, const CRect& band) {
  // Each band is clipped to the frame; for example, the band (-5,0)-(20,10) in a 16-wide frame
  // fills columns 0 to 15 of rows 0 to 9.
  const int left = std::max<int>(0, band.left), right = std::min<int>(frame.width, band.right);
  const int top = std::max<int>(0, band.top), bottom = std::min<int>(frame.height, band.bottom);
  for (int y = top; y < bottom && left < right; ++y)
    std::fill_n(reinterpret_cast<std::uint32_t*>(frame.bits + std::size_t(y) * frame.stride) + left,
                right - left, 0u);
}

}  // namespace

std::vector<CRect> FrameDrawing::draw(const Bitmap& picture, const StagePlacement& placement,
                                      const StageDamage& damage, const FrameBuffer& frame) {
  const CSize size(picture.width(), picture.height());
  const CSize frameSize(frame.width, frame.height);
  const auto sampling =
      placement.fitted ? StageScaler::Sampling::Smooth : StageScaler::Sampling::Nearest;
  if (!m_scaler || !m_scaler->fits(size, placement.target, frameSize, sampling))
    m_scaler.emplace(size, placement.target, frameSize, sampling);
  std::vector<CRect> written;
  if (damage.everything) {
    for (const CRect& band : placement.black) {
      fillBlack(frame, band);
      written.push_back(band);
    }
  }
  const std::vector<CRect> whole = {CRect(0, 0, size.cx, size.cy)};
  // With damage to everything, the whole stage is drawn as one area and damage.areas is ignored.
  for (const CRect& area : damage.everything ? whole : damage.areas) {
    const CRect drawn = m_scaler->draw(picture, frame, area);
    // Empty results are left out, so the presenter has no rectangle to send for them.
    if (!drawn.IsRectEmpty()) written.push_back(drawn);
  }
  return written;
}

}  // namespace saver
