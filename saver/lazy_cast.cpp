/*
 * Loads a cast's deferred bitmap members on demand from the file they were read from, with one
 * background thread decoding ahead. While the file is being read, defer() records each slot's byte
 * ranges, and finishLoading() then drops text members and notes every remaining slot's settings.
 * After that, keep() and load() run on the playing thread. Slots needed now are decoded by that
 * thread or by the worker, slots needed soon are queued for the worker, and all others are
 * released. The queue, the busy set and the ready map are shared under m_mutex, while the cast and
 * m_inCast are changed only on the playing thread.
 */
#include "saver/lazy_cast.h"

#include <algorithm>

#include "engine/codec/bmp_inflate.h"
#include "engine/codec/size_limits.h"
#include "platform/file.h"

namespace saver {

namespace {

// Frees both GDI objects of a decoded picture that will not be adopted.
void dropPicture(std::optional<memberdata::b_data>& picture) {
  if (!picture) return;
  DeleteObject(picture->source);
  DeleteObject(picture->palette);
  picture.reset();
}

bool contains(const std::vector<int>& slots, int slot) {
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

}  // namespace

LazyCast::LazyCast(memberdata& cast, std::string path)
    : m_cast(cast), m_path(std::move(path)), m_worker([this] { work(); }) {}

LazyCast::~LazyCast() {
  {
    std::lock_guard lock(m_mutex);
    // m_stop is set under the lock, so the worker cannot miss it between testing its wait
    // predicate and sleeping.
    m_stop = true;
  }
  m_wake.notify_all();
  m_worker.join();
  // Pictures that were decoded but never adopted are still owned here.
  for (auto& [slot, picture] : m_ready) dropPicture(picture);
}

bool LazyCast::defer(int number, std::int64_t at, std::uint32_t size) {
  // Member numbers start at 1 and slots at 0, so number 1 goes to slot 0.
  const int slot = number - 1;
  if (m_loaded || !memberdata::validSlot(slot)) return false;
  // Each call appends, so one slot can gather several records.
  m_records[slot].push_back({at, size});
  return true;
}

void LazyCast::finishLoading() {
  if (m_loaded) return;
  for (auto it = m_records.begin(); it != m_records.end();) {
    // A text member keeps its slot.
    if (m_cast.GetMemberType(it->first) == 1) {
      it = m_records.erase(it);
      continue;
    }
    const memberdata::b_data2& record = m_cast.slotRecord(it->first);
    // The settings are copied from the slot record now, while it holds the loaded values, so that
    // adopt() and release() can restore them later.
    m_settings[it->first] = {record.rotation, record.transparent, record.labelJump};
    ++it;
  }
  m_loaded = true;
}

std::optional<memberdata::b_data> LazyCast::decode(int slot) const {
  const auto found = m_records.find(slot);
  if (found == m_records.end()) return std::nullopt;
  CFile file;
  if (!file.Open(m_path, CFile::modeRead)) return std::nullopt;
  std::vector<BYTE> stream;
  // Records are tried from newest to oldest; a record that cannot be read in full, or that does
  // not inflate, falls back to the one before it.
  for (auto record = found->second.rbegin(); record != found->second.rend(); ++record) {
    stream.resize(record->size);
    // Each decode opens its own file, so the worker and the playing thread never share a file
    // position.
    if (file.Seek(record->at, CFile::begin) != record->at ||
        file.Read(stream.data(), record->size) < record->size)
      continue;
    auto picture = codec::inflateBmp(stream.data(), stream.size(), size_limits::kMaxBmpFileBytes);
    if (picture) return picture;
  }
  return std::nullopt;
}

void LazyCast::adopt(int slot, memberdata::b_data picture) {
  // The calls of a full load: the picture in, then its stored settings.
  const Settings settings = m_settings[slot];
  m_cast.AdoptMember(slot, picture);
  m_cast.SetMemberInfo(slot, settings.rotation, settings.transparent);
  m_cast.SetLabeldata(slot, settings.labelJump);
  m_inCast.insert(slot);
}

void LazyCast::release(int slot) {
  const Settings settings = m_settings[slot];
  // The settings are read before DelMember and written back after it, so the empty slot ends with
  // its noted settings whatever DelMember did to the record.
  m_cast.DelMember(slot);
  // An empty slot keeps its settings, as after a full load.
  memberdata::b_data2& record = m_cast.slotRecord(slot);
  record.rotation = settings.rotation;
  record.transparent = settings.transparent;
  record.labelJump = settings.labelJump;
  m_inCast.erase(slot);
}

void LazyCast::load(const std::vector<int>& now) {
  if (!m_loaded) return;
  std::vector<int> missing;
  for (int slot : now) {
    // Slots that are not deferred, or are already in the cast, need no work.
    if (deferred(slot) && !m_inCast.count(slot)) missing.push_back(slot);
  }
  // This thread and the background decoder share the work.
  std::unique_lock lock(m_mutex);
  // Walking missing backwards and inserting each slot at the front puts the queue in the order of
  // now; for example, now {3,7} inserts 7 and then 3, giving 3,7,… . Slots that are already ready
  // or being decoded are not queued again.
  for (auto slot = missing.rbegin(); slot != missing.rend(); ++slot) {
    m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), *slot), m_queue.end());
    if (!m_ready.count(*slot) && !m_busy.count(*slot)) m_queue.insert(m_queue.begin(), *slot);
  }
  m_wake.notify_one();
  for (int slot : missing) {
    // If the slot is still queued, this thread takes it and decodes it itself; otherwise the
    // worker has it, and this thread sleeps on m_done until a result lands.
    while (!m_ready.count(slot)) {
      const auto queued = std::find(m_queue.begin(), m_queue.end(), slot);
      if (queued == m_queue.end()) {
        m_done.wait(lock);
        continue;
      }
      m_queue.erase(queued);
      decodeUnlocked(lock, slot);
    }
    // An empty optional means every record of the slot was damaged.
    std::optional<memberdata::b_data> picture = std::move(m_ready[slot]);
    m_ready.erase(slot);
    if (picture) {
      adopt(slot, *picture);
    } else {
      m_inCast.insert(slot);  // damaged: empty, as a full load leaves it
    }
  }
}

void LazyCast::keep(const std::vector<int>& now, const std::vector<int>& soon) {
  if (!m_loaded) return;
  load(now);
  const auto wanted = [&](int slot) { return contains(now, slot) || contains(soon, slot); };
  std::vector<std::pair<int, memberdata::b_data>> arrived;
  {
    std::lock_guard lock(m_mutex);
    // A slot already being decoded still finishes and lands in m_ready, where a later call drops
    // it or adopts it.
    m_queue.erase(
        std::remove_if(m_queue.begin(), m_queue.end(), [&](int slot) { return !wanted(slot); }),
        m_queue.end());
    // Unwanted pictures are freed, wanted ones are taken out for adoption after the lock is let
    // go, and wanted slots whose decode failed stay in m_ready for load() to find.
    for (auto it = m_ready.begin(); it != m_ready.end();) {
      if (!wanted(it->first)) {
        dropPicture(it->second);
        it = m_ready.erase(it);
      } else if (it->second) {
        arrived.emplace_back(it->first, *it->second);
        it = m_ready.erase(it);
      } else {
        ++it;
      }
    }
    // Soon slots go to the back of the queue, behind the slots load() put in front.
    for (int slot : soon) {
      if (deferred(slot) && !m_inCast.count(slot) && !m_ready.count(slot) && !m_busy.count(slot) &&
          !contains(m_queue, slot))
        m_queue.push_back(slot);
    }
  }
  m_wake.notify_one();
  for (auto& [slot, picture] : arrived) adopt(slot, picture);
  for (auto it = m_inCast.begin(); it != m_inCast.end();) {
    // The iterator moves on before release() erases the slot from m_inCast.
    const int slot = *it++;
    if (!wanted(slot)) release(slot);
  }
}

void LazyCast::work() {
  std::unique_lock lock(m_mutex);
  while (true) {
    // The wait predicate also covers slots queued before the worker first waited.
    m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
    if (m_stop) return;
    const int slot = m_queue.front();
    m_queue.erase(m_queue.begin());
    decodeUnlocked(lock, slot);
  }
}

void LazyCast::decodeUnlocked(std::unique_lock<std::mutex>& lock, int slot) {
  // m_busy marks the slot while the lock is let go, so load() and keep() neither queue it again
  // nor take it.
  m_busy.insert(slot);
  lock.unlock();
  std::optional<memberdata::b_data> picture = decode(slot);
  lock.lock();
  m_busy.erase(slot);
  m_ready[slot] = std::move(picture);
  // Wakes the playing thread if it sleeps in load() waiting for this slot.
  m_done.notify_all();
}

}  // namespace saver
