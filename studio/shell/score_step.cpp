/*
 * Records score edits for undo. While an edit is open the step is the score's watcher, and the
 * first change to a track, group slot or the labels snapshots it. finish() stops watching and
 * turns each snapshot into per-frame before/after changes against the current score. undo and redo
 * write one side back, and absorb merges a later step's changes into this one.
 */
#include "studio/shell/score_step.h"

#include <cstring>

#include "studio/shell/tavrinex_doc.h"

namespace studio {
namespace {

const item& trackOf(const framedata& score, int track) {
  return track == framedata::kBackgroundTrack ? score.background() : score.track(track);
}

// Copies of a linked list's records, unlinked.
template <class Record>
std::vector<Record> unlinkedCopies(const Record* first, int count) {
  // The count only reserves space; the walk follows next pointers until null. prev and next are
  // cleared so that no copy points into the live list.
  std::vector<Record> out;
  out.reserve(std::size_t(count));
  for (const Record* record = first; record; record = record->next) {
    Record copy = *record;
    copy.prev = copy.next = nullptr;
    out.push_back(copy);
  }
  return out;
}

std::vector<itemdata> storedCells(const item& cells) {
  return unlinkedCopies(cells.firstCell(), cells.cellCount());
}

std::vector<labeldata> labelRecords(const label& labels) {
  return unlinkedCopies(labels.firstLabel(), labels.labelCount());
}

bool same(const itemdata& a, const itemdata& b) {
  return a.member == b.member && a.group == b.group && a.x == b.x && a.y == b.y &&
         a.width == b.width && a.height == b.height && a.flip == b.flip && a.flags == b.flags &&
         a.interpolated == b.interpolated && a.frame == b.frame;
}

bool same(const labeldata& a, const labeldata& b) {
  // The name and jump fields are compared as raw byte arrays over their full size.
  return std::memcmp(a.name, b.name, sizeof a.name) == 0 &&
         std::memcmp(a.jump, b.jump, sizeof a.jump) == 0 && a.sound == b.sound &&
         a.frame == b.frame;
}

bool same(const GroupEntry& a, const GroupEntry& b) {
  return a.member == b.member && a.offset == b.offset && a.width == b.width && a.height == b.height;
}

template <class Record>
bool same(const std::optional<Record>& a, const std::optional<Record>& b) {
  // Two empty optionals are equal, and an empty one never equals a filled one.
  if (!a || !b) return a.has_value() == b.has_value();
  return same(*a, *b);
}

bool same(const std::vector<GroupEntry>& a, const std::vector<GroupEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!same(a[i], b[i])) return false;
  }
  return true;
}

// The records that differ between two lists ascending by frame.
template <class Record>
std::vector<ScoreStep::Change<Record>> differences(const std::vector<Record>& before,
                                                   const std::vector<Record>& after) {
  std::vector<ScoreStep::Change<Record>> out;
  std::size_t i = 0;
  std::size_t j = 0;
  // A merge walk that requires both lists to be ascending by frame. For example, with before
  // frames {1, 5} and after frames {5', 9}, where 5' differs from 5, it yields 1 removed, 5
  // changed and 9 added. An identical frame 5 would be skipped.
  while (i < before.size() || j < after.size()) {
    ScoreStep::Change<Record> change;
    if (j == after.size() || (i < before.size() && before[i].frame < after[j].frame)) {
      change.frame = before[i].frame;
      change.before = before[i++];
    } else if (i == before.size() || after[j].frame < before[i].frame) {
      change.frame = after[j].frame;
      change.after = after[j++];
    } else {
      if (same(before[i], after[j])) {
        ++i;
        ++j;
        continue;
      }
      change.frame = before[i].frame;
      change.before = before[i++];
      change.after = after[j++];
    }
    out.push_back(std::move(change));
  }
  return out;
}

// Two change lists of one thing, the earlier's before and the later's after.
template <class Record>
std::vector<ScoreStep::Change<Record>> joined(std::vector<ScoreStep::Change<Record>> earlier,
                                              std::vector<ScoreStep::Change<Record>> later) {
  std::vector<ScoreStep::Change<Record>> out;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < earlier.size() || j < later.size()) {
    ScoreStep::Change<Record> change;
    // A frame changed by only one step keeps that step's change unchanged.
    if (j == later.size() || (i < earlier.size() && earlier[i].frame < later[j].frame)) {
      change = std::move(earlier[i++]);
    } else if (i == earlier.size() || later[j].frame < earlier[i].frame) {
      change = std::move(later[j++]);
    } else {
      change.frame = earlier[i].frame;
      change.before = std::move(earlier[i++].before);
      change.after = std::move(later[j++].after);
    }
    if (!same(change.before, change.after)) out.push_back(std::move(change));
  }
  return out;
}

itemdata storedBefore(const framedata& score, int track, int frame) {
  // Frame 0 has nothing before it, so an empty cell is returned and eraseCell restores nothing.
  if (frame <= 0) return itemdata();
  return track == framedata::kBackgroundTrack ? score.BGGetPrev(frame - 1)
                                              : score.GetPrev(track, frame - 1);
}

void setCell(framedata& score, int track, itemdata cell) {
  if (track == framedata::kBackgroundTrack) {
    score.BGSet(&cell);
  } else {
    score.Set(track, &cell);
  }
}

// Erasing a cell can take the link off the cell before it; that one is put
// back as it was.
void eraseCell(framedata& score, int track, int frame) {
  const itemdata previous = storedBefore(score, track, frame);
  // A cell with neither a member nor a group counts as no cell.
  const bool hasPrevious = previous.member != 0 || previous.group != 0;
  if (track == framedata::kBackgroundTrack) {
    score.BGErase(frame);
  } else {
    score.Erase(track, frame);
  }
  if (hasPrevious) setCell(score, track, previous);
}

}  // namespace

// Registers as the score's watcher, so the changing calls below arrive while the edit is open.
ScoreStep::ScoreStep(framedata& score) : m_watched(&score) { score.setWatcher(this); }

ScoreStep::~ScoreStep() { stopWatching(); }

void ScoreStep::stopWatching() {
  // The watcher is cleared only if it is still this step, so a watcher set later by something else
  // is not removed.
  if (m_watched && m_watched->watcher() == this) m_watched->setWatcher(nullptr);
  m_watched = nullptr;
}

void ScoreStep::trackChanging(int track) {
  // Only the first notice for a track takes the snapshot, so before means the state at the start
  // of the edit.
  if (m_tracksBefore.count(track) == 0) {
    m_tracksBefore.emplace(track, storedCells(trackOf(*m_watched, track)));
  }
}

void ScoreStep::groupChanging(int slot) {
  if (m_groupsBefore.count(slot) == 0) m_groupsBefore.emplace(slot, m_watched->groupTable(slot));
}

void ScoreStep::labelsChanging() {
  if (!m_labelsBefore) m_labelsBefore = labelRecords(m_watched->labels());
}

bool ScoreStep::finish(CTavrinexDoc&) {
  // After watching has stopped, for example on a second call, only the already kept differences
  // are reported.
  if (!m_watched) return !m_cells.empty() || !m_groups.empty() || !m_labels.empty();
  const framedata& score = *m_watched;
  // Watching stops before the comparison so that later score changes no longer reach this step.
  stopWatching();
  for (const auto& [track, before] : m_tracksBefore) {
    auto changes = differences(before, storedCells(trackOf(score, track)));
    if (!changes.empty()) m_cells[track] = std::move(changes);
  }
  for (auto& [slot, before] : m_groupsBefore) {
    const std::vector<GroupEntry>& after = score.groupTable(slot);
    // A group table that ended equal to its snapshot is not kept.
    if (!same(before, after)) m_groups.push_back({slot, std::move(before), after});
  }
  if (m_labelsBefore) m_labels = differences(*m_labelsBefore, labelRecords(score.labels()));
  // The snapshots are freed, and only the differences stay for undo and redo.
  m_tracksBefore.clear();
  m_groupsBefore.clear();
  m_labelsBefore.reset();
  // False when the edit touched things but left them as they were.
  return !m_cells.empty() || !m_groups.empty() || !m_labels.empty();
}

void ScoreStep::apply(framedata& score, bool toBefore) const {
  for (const auto& [track, changes] : m_cells) {
    // Erase first, so a cell put back is never touched by a later erase.
    for (const CellChange& change : changes) {
      const auto& target = toBefore ? change.before : change.after;
      if (!target) eraseCell(score, track, change.frame);
    }
    for (const CellChange& change : changes) {
      const auto& target = toBefore ? change.before : change.after;
      if (target) setCell(score, track, *target);
    }
  }
  for (const GroupChange& change : m_groups) {
    // A group table is replaced whole with the chosen side.
    score.setGroupTable(change.slot, toBefore ? change.before : change.after);
  }
  for (const LabelChange& change : m_labels) {
    const auto& target = toBefore ? change.before : change.after;
    // A missing side means there was no label at that frame, so the label there is erased.
    if (target) {
      labeldata record = *target;
      score.LabelSet(&record);
    } else {
      score.LabelErase(change.frame);
    }
  }
}

void ScoreStep::undo(CTavrinexDoc& doc) { apply(*doc.engine()->score, true); }

void ScoreStep::redo(CTavrinexDoc& doc) { apply(*doc.engine()->score, false); }

std::size_t ScoreStep::bytes() const {
  std::size_t total = sizeof *this;
  // Vector capacities are counted, not sizes, so reserved space is included.
  for (const auto& [track, changes] : m_cells) total += changes.capacity() * sizeof(CellChange);
  for (const GroupChange& change : m_groups) {
    total +=
        sizeof change + (change.before.capacity() + change.after.capacity()) * sizeof(GroupEntry);
  }
  total += m_labels.capacity() * sizeof(LabelChange);
  return total;
}

bool ScoreStep::absorb(EditStep& later) {
  auto* other = dynamic_cast<ScoreStep*>(&later);
  // A step of another kind is not merged. Any ScoreStep is merged, and its lists are moved out.
  if (!other) return false;
  for (auto& [track, changes] : other->m_cells) {
    auto mine = m_cells.find(track);
    if (mine == m_cells.end()) {
      m_cells.emplace(track, std::move(changes));
      continue;
    }
    mine->second = joined(std::move(mine->second), std::move(changes));
    // A track whose joined changes cancel out is removed altogether.
    if (mine->second.empty()) m_cells.erase(mine);
  }
  for (GroupChange& change : other->m_groups) {
    bool found = false;
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
      if (it->slot != change.slot) continue;
      found = true;
      it->after = std::move(change.after);
      // The earlier before is kept and the later after is taken. A slot that is back to its
      // original table is dropped.
      if (same(it->before, it->after)) m_groups.erase(it);
      break;
    }
    if (!found) m_groups.push_back(std::move(change));
  }
  m_labels = joined(std::move(m_labels), std::move(other->m_labels));
  return true;
}

}  // namespace studio
