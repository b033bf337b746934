#pragma once
// The score: the background track, 51 tracks (1 to 50 used; 0 stands for
// "all" in GetUsedFrame and for the background in the chunk encodings), the
// frame function records and 101 group tables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/score/item.h"
#include "engine/score/label.h"
#include "engine/score/labeldata.h"
#include "platform/file.h"
#include "platform/wintypes.h"

// One entry of a group table: the member shown from offset on in the cycle.
struct GroupEntry {
  std::int32_t member = 0;
  std::int32_t offset = 0;  // frames after the start of the cycle; 0 for the first
  std::int32_t width = 0;   // stage pixels
  std::int32_t height = 0;
};

class framedata {
public:
  static constexpr int kTracks = 51;   // slots 0 to 50
  static constexpr int kGroups = 101;  // group numbers 1 to 101, slots 0 to 100
  static constexpr int kBackgroundTrack = -1;

  // Told before a part of the score changes, so an undo history can keep
  // what was there. Track -1 is the background.
  class Watcher {
  public:
    virtual ~Watcher() = default;
    virtual void trackChanging(int track) = 0;
    virtual void groupChanging(int slot) = 0;
    virtual void labelsChanging() = 0;
  };
  // One watcher at a time; null stops watching.
  void setWatcher(Watcher* watcher) { m_watcher = watcher; }
  Watcher* watcher() const { return m_watcher; }

  framedata() = default;
  ~framedata();
  framedata(const framedata&) = delete;
  framedata& operator=(const framedata&) = delete;

  // Cell access. A track outside 0 to 50 gives 0 or the empty cell.
  int Set(int track, itemdata* cell);
  int Move(int track, const itemdata* cell, int frame);
  int Erase(int track, int frame);
  itemdata Get(int track, int frame) const;
  itemdata GetNext(int track, int frame) const;
  itemdata GetPrev(int track, int frame) const;
  int BGSet(itemdata* cell);
  int BGMove(const itemdata* cell, int frame);
  int BGErase(int frame);
  itemdata BGGet(int frame) const;
  itemdata BGGetNext(int frame) const;
  itemdata BGGetPrev(int frame) const;
  // Track -1: the background; 0: the greatest over the background and all
  // tracks; 1 to 50: that track. 0 when empty or for any other track.
  unsigned int GetUsedFrame(int track) const;
  // Empties every track and frees every group; the labels stay.
  void DeleteFrame();

  // Groups. Group numbers are 1 to 101; anything else reads as a free slot.
  int SetGroup(int track, int frame, int count);
  int DelGroup(int slot);
  int GetGroup(int group, int track, int frame) const;
  CPoint GetGroupRect(int group, int track, int frame) const;
  int GetGroupNumFrame(int group, int k) const;
  int GetGroupLength(int group) const;
  int GetGroupPoint(int group) const;
  int GetGroupUsed(int group) const;
  int GetMemberUsed(int member) const;

  // Runs and range queries (ranges inclusive).
  int GetBeginAnime(int track, int frame) const;
  int GetEndAnime(int track, int frame) const;
  int GetAnimePathNum(int track, int from, int to) const;
  int IsGroup(int track, int frame) const;
  int IsHokan(int track, int frame) const;
  int IsEffect(int track, int frame) const;
  int IsEffectType(int track, int frame) const;
  int IsCorS(int track, int frame) const;
  int CheckArea(int track, int from, int to) const;
  int CheckGroup(int track, int from, int to) const;
  int CheckBall(int track, int from, int to) const;
  int CheckItem(int track, int from, int to) const;

  // Frame function records.
  int LabelSet(labeldata* record);
  int LabelErase(int frame);
  labeldata LabelGet(int frame) const;
  labeldata LabelGetNext(int frame) const;
  labeldata LabelGetPrev(int frame) const;
  int LabelGetNum() const;
  void LabelGetFrame(std::int32_t* out) const;

  // Chunk encodings of the score, defined with the other encoders in
  // engine/codec. Readers are given the byte count of what they read.
  std::int64_t FrameWrite(CFile* file);
  int ReadFrame(std::size_t length, const unsigned char* data);
  std::int64_t GroupWrite(CFile* file);
  int ReadGroup(std::size_t length, const unsigned char* data);
  std::int64_t LabelWrite(CFile* file);
  int LabelRead(std::size_t length, const unsigned char* data);
  std::int64_t CopyFrame(CFile* file, int track, int from, int to);
  int PasteFrame(std::size_t length, const unsigned char* data, int track, int frame);
  std::int64_t FrameCompressWrite1(CFile* file);
  std::int64_t GroupCompressWrite(CFile* file);

  // Direct reads and writes for the encoders. A bad track or slot gives an
  // empty track or table.
  const item& track(int track) const;
  const item& background() const { return m_background; }
  const label& labels() const { return m_labels; }
  // The entries of group slot 0 to 100; empty for a free slot.
  const std::vector<GroupEntry>& groupTable(int slot) const;
  // Fills a slot (an empty table frees it); a bad slot is ignored.
  void setGroupTable(int slot, std::vector<GroupEntry> entries);
  void freeGroups();

private:
  static bool validTrack(int track) { return track >= 0 && track < kTracks; }
  // The cell seen on a track at a frame as the run queries read it, and the
  // stretch of frames showing the same; a bad track or a frame outside the
  // 32-bit range shows nothing.
  item::Seen seen(int track, std::int64_t frame) const;
  item::Stretch stretch(int track, std::int64_t frame) const;
  // The flags of the cell at the frame, or, when 0, of the cell before.
  std::int32_t flagsHere(int track, int frame) const;
  // Runs met in a range whose frames pass the test (CheckArea, CheckGroup).
  template <class Test>
  int countRuns(int track, int from, int to, Test inRun) const;
  // Stored cells with a member or group in a range that pass the test.
  template <class Test>
  static int countStored(const item& cells, int from, int to, Test counts);
  // Runs on tracks 1 to 50 whose first cell shows the value (GetGroupUsed,
  // GetMemberUsed).
  template <class Shown>
  int countUses(int value, Shown shownAt) const;
  // The table of a group number, or null for a free slot or a bad number.
  const std::vector<GroupEntry>* groupOf(int group) const;
  // The entry a group cell shows at (track, frame), or null.
  const GroupEntry* groupEntryAt(int group, int track, int frame) const;

  void trackChanging(int track) const {
    if (m_watcher) m_watcher->trackChanging(track);
  }
  void groupChanging(int slot) const {
    if (m_watcher) m_watcher->groupChanging(slot);
  }
  void labelsChanging() const {
    if (m_watcher) m_watcher->labelsChanging();
  }

  Watcher* m_watcher = nullptr;
  item m_background;
  std::array<item, kTracks> m_tracks;
  label m_labels;
  // Slot k holds group k + 1; a free slot has no entries.
  std::array<std::vector<GroupEntry>, kGroups> m_groups;
};
