#pragma once
// The frame function records of a score, ascending by frame, one per frame,
// chained through prev and next.

#include <cstdint>
#include <memory>

#include "engine/score/labeldata.h"
#include "engine/score/sorted_chain.h"

class label {
public:
  label() = default;
  ~label();
  label(const label&) = delete;
  label& operator=(const label&) = delete;

  static std::unique_ptr<labeldata> NewLabel();

  // Stores a copy of *record at its frame, replacing any record there, and
  // writes the links back into *record. Null is ignored.
  int SetLabel(labeldata* record);
  // The record at exactly the frame, or a record with the defaults.
  labeldata GetLabel(int frame) const;
  // The record at the frame, else the earlier neighbour, else all zero.
  labeldata PrevLabel(int frame) const;
  // The record at the frame, else the later neighbour, else the last record;
  // all zero when empty.
  labeldata NextLabel(int frame) const;
  int EraseLabel(int frame);
  void AllErase();
  int GetUsedFrame() const;
  // Named labels: their number, and their frames in order into out (room for
  // GetUsedLabel() values; null writes nothing).
  int GetUsedLabel() const;
  void GetUsedLabelFrame(std::int32_t* out) const;

  const labeldata* firstLabel() const { return m_records.first(); }
  int labelCount() const { return static_cast<int>(m_records.size()); }

private:
  SortedChain<labeldata> m_records;
};
