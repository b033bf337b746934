/*
 * Stores a score's frame function records in a SortedChain, one per frame, and looks them up by
 * exact frame or nearest neighbour. GetLabel falls back to a fresh record's defaults, while
 * PrevLabel and NextLabel fall back to the all-zero record. Only records with a non-empty name
 * count as labels, so GetUsedLabel gives the size of the buffer that GetUsedLabelFrame fills.
 */
#include "engine/score/label.h"

label::~label() { AllErase(); }

std::unique_ptr<labeldata> label::NewLabel() { return std::make_unique<labeldata>(); }

int label::SetLabel(labeldata* record) {
  // Returns 1 even when the record is null.
  if (record) m_records.store(record);
  return 1;
}

labeldata label::GetLabel(int frame) const {
  const std::size_t i = m_records.find(frame);
  return i == m_records.npos ? labeldata() : *m_records.at(i);
}

labeldata label::PrevLabel(int frame) const {
  const std::size_t i = m_records.atOrBefore(frame);
  return i == m_records.npos ? labeldata::zero() : *m_records.at(i);
}

labeldata label::NextLabel(int frame) const {
  const std::size_t i = m_records.atOrAfter(frame);
  return i == m_records.npos ? labeldata::zero() : *m_records.at(i);
}

int label::EraseLabel(int frame) {
  const std::size_t i = m_records.find(frame);
  if (i == m_records.npos) return 0;
  m_records.eraseAt(i);
  return 1;
}

void label::AllErase() { m_records.clear(); }

int label::GetUsedFrame() const { return m_records.empty() ? 0 : m_records.last()->frame; }

int label::GetUsedLabel() const {
  int named = 0;
  for (const labeldata* r = m_records.first(); r; r = r->next) named += r->hasName() ? 1 : 0;
  return named;
}

void label::GetUsedLabelFrame(std::int32_t* out) const {
  if (!out) return;
  for (const labeldata* r = m_records.first(); r; r = r->next) {
    if (r->hasName()) *out++ = r->frame;
  }
}
