/*
 * Stores an imported picture in the cast and, for several frames, builds a score group.
 * storePicture collects the chosen slot plus the next empty slots and puts each frame with
 * putImportedFrame. It then turns the frames' delays into score offsets with groupOffsets and
 * writes them to the first free group table.
 */
#include "engine/codec/import/picture_members.h"

#include <cstdint>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"

namespace picture_import {

namespace {

// Browsers show frames of 10 ms or less for 100 ms; files are made for that.
constexpr int kShortestDelayMs = 20;
constexpr int kDelayForShortMs = 100;

// The first group table with no entries, or -1 when all kGroups are used; storePicture then keeps
// the frames without a group.
int freeGroupSlot(const framedata& score) {
  for (int slot = 0; slot < framedata::kGroups; ++slot) {
    if (score.groupTable(slot).empty()) return slot;
  }
  return -1;
}

}  // namespace

bool isEmptySlot(const memberdata& cast, int slot) {
  return cast.GetMember(slot) == nullptr && cast.GetMemberType(slot) == 0;
}

std::vector<int> groupOffsets(const std::vector<int>& delaysMs) {
  std::vector<int> offsets;
  std::int64_t elapsedMs = 0;
  int previous = -1;
  for (int delay : delaysMs) {
    // Milliseconds become score frames rounded to nearest: at 30 frames per second, 100 ms gives
    // (3000 + 500) / 1000 = 3.
    int offset = int((elapsedMs * kGroupFramesPerSecond + 500) / 1000);
    // Offsets strictly rise: delays of 20 ms give 0, 1, then (1200 + 500) / 1000 = 1, which is
    // bumped to 2.
    if (offset <= previous) offset = previous + 1;
    offsets.push_back(offset);
    previous = offset;
    // Delays under 20 ms, zero included, count as 100 ms.
    elapsedMs += delay < kShortestDelayMs ? kDelayForShortMs : delay;
  }
  return offsets;
}

StoredPicture storePicture(memberdata& cast, framedata& score, int slot,
                           const ImportedPicture& picture) {
  StoredPicture stored;
  // A slot out of range or no frames stores nothing, with noRoom false.
  if (picture.frames.empty() || slot < 0 || slot >= memberdata::kSlots) return stored;
  std::vector<int> slots{slot};
  for (int next = slot + 1; slots.size() < picture.frames.size() && next < memberdata::kSlots;
       ++next) {
    if (isEmptySlot(cast, next)) slots.push_back(next);
  }
  if (slots.size() < picture.frames.size()) {
    stored.noRoom = true;
    return stored;
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!putImportedFrame(cast, slots[i], picture.frames[i])) {
      // Frames already put in the slots after the first are deleted; the first slot and the one
      // that failed are not touched here.
      for (std::size_t j = 1; j < i; ++j) cast.DelMember(slots[j]);  // no half animation
      return stored;
    }
  }
  stored.slots = slots;
  // A single frame needs no group.
  if (slots.size() < 2) return stored;

  const int groupSlot = freeGroupSlot(score);
  if (groupSlot < 0) return stored;
  std::vector<int> delays;
  for (const ImportedFrame& frame : picture.frames) delays.push_back(frame.delayMs);
  const std::vector<int> offsets = groupOffsets(delays);
  std::vector<GroupEntry> entries;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const CSize size = cast.GetMemberSize(slots[i]);
    // Member and group numbers count from one, hence the + 1 here and on the group.
    entries.push_back(GroupEntry{slots[i] + 1, offsets[i], size.cx, size.cy});
  }
  score.setGroupTable(groupSlot, std::move(entries));
  stored.group = groupSlot + 1;
  return stored;
}

}  // namespace picture_import
