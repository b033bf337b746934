/*
 * Checks the order in which dispatchUpdate calls the update targets for a hint bitmask.
 * RecordingTargets logs one name per call, and each case compares the log with the expected
 * sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "studio/shell/update_hints.h"
#include "studio/stage/update_dispatch.h"

namespace {

class RecordingTargets : public studio::UpdateTargets {
public:
  void repaintCast() override { log.push_back("cast"); }
  void scrollTimelineToCurrentFrame() override { log.push_back("scroll"); }
  void rebuildTimelinePicture() override { log.push_back("picture"); }
  void repaintTimeline() override { log.push_back("timeline"); }
  void rebuildStageBuffer() override { log.push_back("size"); }
  void renderStage() override { log.push_back("stage"); }
  void refreshInformation() override { log.push_back("info"); }
  std::vector<std::string> log;
};

TEST(StudioUpdateDispatch, BitsInTheirOrderThenTheInformationWindow) {
  using V = std::vector<std::string>;
  // Whatever bits are set, the targets that run keep this order, and the information refresh is
  // always last.
  const V all = {"cast", "scroll", "picture", "timeline", "size", "stage", "info"};
  struct Case {
    int hint;
    V expected;
  } cases[] = {
      {0, all},
      {0x3F, all},
      {studio::UpdateStage, {"stage", "info"}},
      {studio::UpdateStageSize | studio::UpdateTimelineScroll, {"scroll", "size", "info"}},
      {25, {"picture", "timeline", "stage", "info"}},
      {49, {"scroll", "timeline", "stage", "info"}},
      {0x40, {"info"}},
  };
  // A hint of 0 and the full six-bit mask 0x3F both run every target; 0x40, outside those bits,
  // runs only the information refresh.
  for (const Case& c : cases) {
    RecordingTargets targets;
    studio::dispatchUpdate(c.hint, targets);
    EXPECT_EQ(targets.log, c.expected) << c.hint;
  }
}

}  // namespace
