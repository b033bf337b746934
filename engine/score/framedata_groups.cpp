// Group tables (looping member cycles) and the usage counts over the tracks.

#include <cstdint>

#include "engine/score/framedata.h"

namespace {

// Group numbers count from 1; the table slots from 0.
constexpr int kFirstTrack = 1;
constexpr int kLastTrack = 50;

}  // namespace

const std::vector<GroupEntry>* framedata::groupOf(int group) const {
  // A table is returned only when it is non-empty, so callers may take back() without a check.
  if (group < 1 || group > kGroups) return nullptr;
  const std::vector<GroupEntry>& table = m_groups[group - 1];
  return table.empty() ? nullptr : &table;
}

const GroupEntry* framedata::groupEntryAt(int group, int track, int frame) const {
  const std::vector<GroupEntry>* table = groupOf(group);
  if (!table) return nullptr;
  // Tables come from files too, so a cycle that is not positive shows nothing
  // rather than dividing by zero.
  const std::int64_t cycle = std::int64_t{table->back().offset} + 1;
  if (cycle < 1) return nullptr;
  // The phase is the frame's distance from the run's first frame, modulo the cycle. With offsets
  // 0, 3, 5 the cycle is 6; in a run from frame 10, frame 19 gives phase 3, and the last entry in
  // table order with offset at most 3, the second, is shown.
  const std::int64_t phase = (std::int64_t{frame} - GetBeginAnime(track, frame)) % cycle;
  const GroupEntry* shown = nullptr;
  for (const GroupEntry& entry : *table) {
    if (entry.offset <= phase) shown = &entry;
  }
  return shown;
}

// Returns the new group number, slot + 1, or -1 when count is below 1 or all 101 slots are filled.
int framedata::SetGroup(int track, int frame, int count) {
  if (count < 1) return -1;
  int slot = 0;
  while (slot < kGroups && !m_groups[slot].empty()) ++slot;
  if (slot == kGroups) return -1;
  const itemdata start = Get(track, frame);
  std::vector<GroupEntry> entries;
  entries.push_back({start.member, 0, start.width, start.height});
  // Offsets count from the starting cell: cells at frames 10, 12 and 15 give 0, 2 and 5. A chain
  // shorter than count gives a shorter table.
  for (const itemdata* c = start.next; c && static_cast<int>(entries.size()) < count; c = c->next) {
    const auto offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(c->frame) -
                                                  static_cast<std::uint32_t>(start.frame));
    entries.push_back({c->member, offset, c->width, c->height});
  }
  // The watcher hears of the slot only once the entries are built, still before the slot is
  // overwritten.
  groupChanging(slot);
  m_groups[slot] = std::move(entries);
  return slot + 1;
}

int framedata::DelGroup(int slot) {
  // Takes a slot, 0 to 100, unlike the getters' group numbers; a free slot is still reported and
  // gives 1.
  if (slot < 0 || slot >= kGroups) return 0;
  groupChanging(slot);
  m_groups[slot].clear();
  m_groups[slot].shrink_to_fit();
  return 1;
}

int framedata::GetGroup(int group, int track, int frame) const {
  const GroupEntry* entry = groupEntryAt(group, track, frame);
  return entry ? entry->member : 0;
}

CPoint framedata::GetGroupRect(int group, int track, int frame) const {
  const GroupEntry* entry = groupEntryAt(group, track, frame);
  return entry ? CPoint(entry->width, entry->height) : CPoint();
}

int framedata::GetGroupNumFrame(int group, int k) const {
  const std::vector<GroupEntry>* table = groupOf(group);
  if (!table || k < 0 || k >= static_cast<int>(table->size())) return 0;
  return (*table)[k].offset;
}

int framedata::GetGroupLength(int group) const {
  const std::vector<GroupEntry>* table = groupOf(group);
  return table ? table->back().offset : 0;
}

int framedata::GetGroupPoint(int group) const {
  const std::vector<GroupEntry>* table = groupOf(group);
  return table ? static_cast<int>(table->size()) : 0;
}

template <class Shown>
int framedata::countUses(int value, Shown shownAt) const {
  int uses = 0;
  for (int track = kFirstTrack; track <= kLastTrack; ++track) {
    // Only stored cells can start a counted run; the scan starts at frame 0
    // and skips each run it counts or passes.
    std::int64_t next = 0;
    for (const itemdata* c = m_tracks[track].firstCellFrom(0); c; c = c->next) {
      // Cells inside a run already counted or passed are skipped; a cell showing 0 sets no skip,
      // so a later cell of the same run can still be counted.
      if (c->frame < next) continue;
      const int shown = shownAt(*c, track);
      if (shown == 0) continue;
      if (shown == value) ++uses;
      next = std::int64_t{GetEndAnime(track, c->frame)} + 1;
    }
  }
  return uses;
}

int framedata::GetGroupUsed(int group) const {
  return countUses(group, [](const itemdata& c, int) { return c.group; });
}

int framedata::GetMemberUsed(int member) const {
  return countUses(member, [this](const itemdata& c, int track) {
    // A group cell counts for the member its table shows at that cell's frame, not for every
    // member of the cycle.
    return c.group != 0 ? GetGroup(c.group, track, c.frame) : c.member;
  });
}
