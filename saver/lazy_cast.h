#pragma once
// The runtime's bitmap members kept in the saver file instead of in memory:
// the frames about to be shown have their members decoded (in the background
// while earlier frames play), and members no coming frame draws are let go.
// A member comes into the cast exactly as a full load puts it there, so the
// frames are the same.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/cast/memberdata.h"

namespace saver {

class LazyCast {
public:
  // path: the file whose "BMPZ" records are handed to defer().
  LazyCast(memberdata& cast, std::string path);
  ~LazyCast();
  LazyCast(const LazyCast&) = delete;
  LazyCast& operator=(const LazyCast&) = delete;

  // The reader's deferMember hook; refused once loading has finished.
  bool defer(int number, std::int64_t at, std::uint32_t size);
  // After the block was read: notes each deferred slot's settings (rotation,
  // transparent colour, label jump), which the cast keeps while it is empty.
  // Members can be loaded only after this.
  void finishLoading();

  // Every slot of `now` is in the cast when this returns (decoded here when
  // the background has not done it yet); `soon` is decoded in the
  // background; every other deferred member leaves memory.
  void keep(const std::vector<int>& now, const std::vector<int>& soon);
  // Slots of `now` into the cast, nothing let go.
  void load(const std::vector<int>& now);

  bool deferred(int slot) const { return m_records.count(slot) != 0; }
  // Deferred members in the cast now.
  int membersInMemory() const { return int(m_inCast.size()); }

private:
  struct Record {
    std::int64_t at;
    std::uint32_t size;
  };
  struct Settings {
    int rotation = 0;
    COLORREF transparent = 0xFFFFFFFF;
    int labelJump = -1;
  };

  // Nothing when every record of the slot is damaged.
  std::optional<memberdata::b_data> decode(int slot) const;
  // Decodes a slot taken off the queue with the lock let go meanwhile; the
  // result waits in m_ready.
  void decodeUnlocked(std::unique_lock<std::mutex>& lock, int slot);
  void adopt(int slot, memberdata::b_data picture);
  void release(int slot);
  void work();

  memberdata& m_cast;
  // The records and the path are written only while loading, before
  // finishLoading; no slot reaches the queue before then, and a slot is
  // handed to the worker under m_mutex, which orders those writes before the
  // worker's reads. After loading they are never written again, so the
  // worker reads them without the lock.
  std::string m_path;
  bool m_loaded = false;
  // Later records of a slot win, as in a full load; an earlier one is used
  // when a later one does not inflate.
  std::map<int, std::vector<Record>> m_records;
  std::map<int, Settings> m_settings;
  std::set<int> m_inCast;  // touched on the playing thread only

  // The background decoder.
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::vector<int> m_queue;  // next first
  std::set<int> m_busy;      // being decoded
  std::map<int, std::optional<memberdata::b_data>> m_ready;
  bool m_stop = false;
  std::thread m_worker;
};

}  // namespace saver
