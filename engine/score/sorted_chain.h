#pragma once
// Heap records kept ascending by frame, one per frame, chained through their
// prev and next links, with a sorted array of frames beside them for binary
// search. Both the tracks and the frame function list are built on it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <class Record>
class SortedChain {
public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  std::size_t size() const { return m_frames.size(); }
  bool empty() const { return m_frames.empty(); }
  Record* at(std::size_t i) const { return m_records[i].get(); }
  Record* first() const { return empty() ? nullptr : m_records.front().get(); }
  Record* last() const { return empty() ? nullptr : m_records.back().get(); }

  // Index of the first record whose frame is not below the frame.
  std::size_t lowerBound(std::int32_t frame) const {
    return static_cast<std::size_t>(std::lower_bound(m_frames.begin(), m_frames.end(), frame) -
                                    m_frames.begin());
  }
  // Index of the record at exactly the frame, or npos.
  std::size_t find(std::int32_t frame) const {
    std::size_t i = lowerBound(frame);
    return i < size() && m_frames[i] == frame ? i : npos;
  }

  // The record at the frame, else the earlier of the two around it; npos
  // before the first record or after the last.
  std::size_t atOrBefore(std::int32_t frame) const {
    std::size_t i = lowerBound(frame);
    if (i < size() && m_frames[i] == frame) return i;
    return i == 0 || i == size() ? npos : i - 1;
  }
  // The record at the frame, else the later of the two around it, else the
  // last record; npos when empty.
  std::size_t atOrAfter(std::int32_t frame) const {
    if (empty()) return npos;
    std::size_t i = lowerBound(frame);
    if (i < size() && m_frames[i] == frame) return i;
    return i == 0 || i == size() ? size() - 1 : i;
  }

  // Copies *record into the chain at its frame (replacing the record there
  // but keeping its place), sets the copy's links and writes them back into
  // *record. Returns the stored record.
  Record* store(Record* record) {
    std::size_t i = lowerBound(record->frame);
    Record* stored;
    if (i < size() && m_frames[i] == record->frame) {
      stored = at(i);
    } else {
      m_frames.insert(m_frames.begin() + static_cast<std::ptrdiff_t>(i), record->frame);
      m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(i),
                       std::make_unique<Record>());
      stored = at(i);
      if (i > 0) at(i - 1)->next = stored;
      if (i + 1 < size()) at(i + 1)->prev = stored;
    }
    record->prev = i > 0 ? at(i - 1) : nullptr;
    record->next = i + 1 < size() ? at(i + 1) : nullptr;
    *stored = *record;
    return stored;
  }

  // Unlinks and frees the record at index i.
  void eraseAt(std::size_t i) {
    Record* before = i > 0 ? at(i - 1) : nullptr;
    Record* after = i + 1 < size() ? at(i + 1) : nullptr;
    if (before) before->next = after;
    if (after) after->prev = before;
    m_frames.erase(m_frames.begin() + static_cast<std::ptrdiff_t>(i));
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Changes the frame of the record at index i; the caller keeps the order.
  void setFrame(std::size_t i, std::int32_t frame) {
    m_frames[i] = frame;
    at(i)->frame = frame;
  }

  void clear() {
    m_frames.clear();
    m_records.clear();
  }

private:
  std::vector<std::int32_t> m_frames;
  std::vector<std::unique_ptr<Record>> m_records;
};
