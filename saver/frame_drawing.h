#pragma once
// The part of presenting that every window shares: the damaged parts of the
// stage picture scaled into a window-size frame as the placement says, so a
// presenter only sends the rectangles it is given.

#include <optional>
#include <vector>

#include "saver/frame_presenter.h"
#include "saver/stage_scaler.h"

namespace saver {

class FrameDrawing {
public:
  // Returns the frame rectangles written (black bands included when the
  // damage is everything).
  std::vector<CRect> draw(const Bitmap& picture, const StagePlacement& placement,
                          const StageDamage& damage, const FrameBuffer& frame);

private:
  std::optional<StageScaler> m_scaler;  // kept while the sizes stay
};

}  // namespace saver
