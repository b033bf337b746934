/*
 * Builds the shared label-jump list by asking the score for its label frames and turning each
 * stored name into a UTF-8 entry after "無し".
 */
#include "studio/castedit/label_choices.h"

#include <cstdint>

#include "engine/score/framedata.h"
#include "platform/encoding.h"

namespace studio {

std::vector<std::string> labelJumpEntries(const framedata& score) {
  std::vector<std::string> entries{"無し"};
  const int count = score.LabelGetNum();
  // A zero or negative count leaves only "無し".
  if (count <= 0) return entries;
  std::vector<std::int32_t> frames(std::size_t(count), 0);
  score.LabelGetFrame(frames.data());
  for (std::int32_t frame : frames) {
    const labeldata record = score.LabelGet(frame);
    // Names are fixed CP932 fields; the text stops at the first NUL, or fills the field when there
    // is none.
    const std::string_view name(record.name, labeldata::kNameSize);
    entries.push_back(platform::cp932ToUtf8(name.substr(0, name.find('\0'))));
  }
  return entries;
}

}  // namespace studio
