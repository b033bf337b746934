// The score's cell access, the background track, the frame function records
// and the direct access the encoders use.

#include "engine/score/framedata.h"

#include <algorithm>

// Destroying the score runs DeleteFrame, so a watcher still set at that point is told about every
// track and every filled group slot.
framedata::~framedata() { DeleteFrame(); }

// A bad track returns 0 before the watcher hears anything; otherwise the watcher is told first,
// while the old cell is still there to keep, and the item's result is passed through.
int framedata::Set(int track, itemdata* cell) {
  if (!validTrack(track)) return 0;
  trackChanging(track);
  return m_tracks[track].SetItem(cell);
}

int framedata::Move(int track, const itemdata* cell, int frame) {
  if (!validTrack(track)) return 0;
  trackChanging(track);
  return m_tracks[track].MoveItem(cell, frame);
}

int framedata::Erase(int track, int frame) {
  if (!validTrack(track)) return 0;
  trackChanging(track);
  return m_tracks[track].EraseItem(frame);
}

itemdata framedata::Get(int track, int frame) const {
  if (!validTrack(track)) return itemdata();
  return m_tracks[track].GetItem(frame);
}

itemdata framedata::GetNext(int track, int frame) const {
  if (!validTrack(track)) return itemdata();
  return m_tracks[track].NextItem(frame);
}

itemdata framedata::GetPrev(int track, int frame) const {
  if (!validTrack(track)) return itemdata();
  return m_tracks[track].PrevItem(frame);
}

// The background takes no track check and reports itself to the watcher as track -1.
int framedata::BGSet(itemdata* cell) {
  trackChanging(kBackgroundTrack);
  return m_background.SetItem(cell);
}
int framedata::BGMove(const itemdata* cell, int frame) {
  trackChanging(kBackgroundTrack);
  return m_background.MoveItem(cell, frame);
}
int framedata::BGErase(int frame) {
  trackChanging(kBackgroundTrack);
  return m_background.EraseItem(frame);
}
itemdata framedata::BGGet(int frame) const { return m_background.GetItem(frame); }
itemdata framedata::BGGetNext(int frame) const { return m_background.NextItem(frame); }
itemdata framedata::BGGetPrev(int frame) const { return m_background.PrevItem(frame); }

unsigned int framedata::GetUsedFrame(int track) const {
  if (track == -1) return static_cast<unsigned int>(m_background.GetUsedFrame());
  // Slot 0 of m_tracks is included in the maximum along with the background; for example a
  // background ending at 10 and track 3 ending at 25 give 25.
  if (track == 0) {
    int last = m_background.GetUsedFrame();
    for (const item& t : m_tracks) last = std::max(last, t.GetUsedFrame());
    return static_cast<unsigned int>(last);
  }
  if (!validTrack(track)) return 0;
  return static_cast<unsigned int>(m_tracks[track].GetUsedFrame());
}

void framedata::DeleteFrame() {
  // Every track from -1 to 50 is reported before any is erased, so the watcher sees the whole
  // score as it was.
  for (int track = kBackgroundTrack; track < kTracks; ++track) trackChanging(track);
  m_background.AllErase();
  for (item& t : m_tracks) t.AllErase();
  freeGroups();
}

int framedata::LabelSet(labeldata* record) {
  labelsChanging();
  return m_labels.SetLabel(record);
}
int framedata::LabelErase(int frame) {
  labelsChanging();
  return m_labels.EraseLabel(frame);
}
labeldata framedata::LabelGet(int frame) const { return m_labels.GetLabel(frame); }
labeldata framedata::LabelGetNext(int frame) const { return m_labels.NextLabel(frame); }
labeldata framedata::LabelGetPrev(int frame) const { return m_labels.PrevLabel(frame); }
int framedata::LabelGetNum() const { return m_labels.GetUsedLabel(); }
void framedata::LabelGetFrame(std::int32_t* out) const { m_labels.GetUsedLabelFrame(out); }

const item& framedata::track(int track) const {
  // A bad track yields a shared empty item that lives until the program ends, so the reference
  // stays valid, but it looks the same as an empty valid track.
  static const item empty;
  return validTrack(track) ? m_tracks[track] : empty;
}

const std::vector<GroupEntry>& framedata::groupTable(int slot) const {
  static const std::vector<GroupEntry> none;
  return slot >= 0 && slot < kGroups ? m_groups[slot] : none;
}

void framedata::setGroupTable(int slot, std::vector<GroupEntry> entries) {
  if (slot < 0 || slot >= kGroups) return;
  groupChanging(slot);
  m_groups[slot] = std::move(entries);
}

void framedata::freeGroups() {
  // Only filled slots are reported, and all of them before any is cleared; shrink_to_fit then
  // gives back the storage, and the empty table is what marks a slot free.
  for (int slot = 0; slot < kGroups; ++slot) {
    if (!m_groups[slot].empty()) groupChanging(slot);
  }
  for (auto& table : m_groups) {
    table.clear();
    table.shrink_to_fit();
  }
}
