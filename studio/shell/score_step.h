#pragma once
// The part of an undo step that holds what changed in the score: the stored
// cells of each track that changed (before and after), the group tables and
// the frame function records. It watches the score while an edit is open and
// keeps a touched track, group or the labels the first time they change, then
// keeps only the differences.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/score/framedata.h"
#include "studio/shell/edit_step.h"

namespace studio {

class ScoreStep : public EditStep, private framedata::Watcher {
public:
  explicit ScoreStep(framedata& score);
  ~ScoreStep() override;

  bool finish(CTavrinexDoc& doc) override;
  void undo(CTavrinexDoc& doc) override;
  void redo(CTavrinexDoc& doc) override;
  std::size_t bytes() const override;
  bool absorb(EditStep& later) override;

  template <class Record>
  struct Change {
    std::int32_t frame = 0;
    std::optional<Record> before;
    std::optional<Record> after;
  };
  using CellChange = Change<itemdata>;
  using LabelChange = Change<labeldata>;
  struct GroupChange {
    int slot = 0;
    std::vector<GroupEntry> before;
    std::vector<GroupEntry> after;
  };

private:
  void trackChanging(int track) override;
  void groupChanging(int slot) override;
  void labelsChanging() override;
  void stopWatching();
  void apply(framedata& score, bool toBefore) const;

  framedata* m_watched = nullptr;
  // Kept on the first change while watching.
  std::map<int, std::vector<itemdata>> m_tracksBefore;
  std::map<int, std::vector<GroupEntry>> m_groupsBefore;
  std::optional<std::vector<labeldata>> m_labelsBefore;
  // The differences, once finished; each list ascending by frame or slot.
  std::map<int, std::vector<CellChange>> m_cells;
  std::vector<GroupChange> m_groups;
  std::vector<LabelChange> m_labels;
};

}  // namespace studio
