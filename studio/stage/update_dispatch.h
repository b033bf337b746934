#pragma once
// How the stage view passes a document update on to the windows it owns.

namespace studio {

class UpdateTargets {
public:
  virtual ~UpdateTargets() = default;
  virtual void repaintCast() = 0;
  virtual void scrollTimelineToCurrentFrame() = 0;
  virtual void rebuildTimelinePicture() = 0;
  virtual void repaintTimeline() = 0;
  virtual void rebuildStageBuffer() = 0;  // also renders
  virtual void renderStage() = 0;
  virtual void refreshInformation() = 0;
};

// Acts on the hint's bits in a fixed order (0 means all), then always
// refreshes the information window.
void dispatchUpdate(int hint, UpdateTargets& targets);

}  // namespace studio
