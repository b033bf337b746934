#include "engine/score/item.h"

item::~item() { AllErase(); }

std::unique_ptr<itemdata> item::NewItem() { return std::make_unique<itemdata>(); }

int item::SetItem(itemdata* cell) {
  if (!cell) return 1;
  cell->interpolated = 0;
  m_cells.store(cell);
  return 1;
}

item::Place item::locate(int frame) const {
  const std::size_t i = m_cells.lowerBound(frame);
  if (i < m_cells.size() && m_cells.at(i)->frame == frame) return {m_cells.at(i), nullptr, nullptr};
  if (i == 0 || i == m_cells.size()) return {};
  const itemdata* a = m_cells.at(i - 1);
  const std::int32_t link = a->flags & kLinkMask;
  if (link != kLinkStraight && link != kLinkCurve) return {};
  return {nullptr, a, m_cells.at(i)};
}

itemdata item::GetItem(int frame) const {
  const Place place = locate(frame);
  if (place.stored) return *place.stored;
  if (!place.a) return itemdata();
  itemdata seen = (place.a->flags & kLinkMask) == kLinkStraight
                      ? GetHokan1(place.a, place.b, frame)
                      : GetHokan2(place.a, place.b, frame);
  seen.prev = const_cast<itemdata*>(place.a);
  seen.next = const_cast<itemdata*>(place.b);
  return seen;
}

item::Seen item::peek(int frame) const {
  const Place place = locate(frame);
  if (place.stored) return {place.stored->member, place.stored->group, place.stored->flags, 0};
  if (!place.a) return {};
  return {place.a->member, place.a->group, place.a->flags, 1};
}

itemdata item::PrevItem(int frame) const {
  const std::size_t i = m_cells.atOrBefore(frame);
  return i == m_cells.npos ? itemdata() : *m_cells.at(i);
}

itemdata item::NextItem(int frame) const {
  const std::size_t i = m_cells.atOrAfter(frame);
  return i == m_cells.npos ? itemdata() : *m_cells.at(i);
}

int item::EraseItem(int frame) {
  const std::size_t i = m_cells.find(frame);
  if (i == m_cells.npos) return 0;
  // Erasing the cell that ended a linked run leaves its predecessor linking
  // nowhere, so the predecessor drops its link and effect.
  if (i > 0 && m_cells.at(i)->flags == 0) m_cells.at(i - 1)->flags = 0;
  m_cells.eraseAt(i);
  return 1;
}

int item::MoveItem(const itemdata* cell, int frame) {
  if (!cell) return frame;
  const std::size_t i = m_cells.find(cell->frame);
  if (i == m_cells.npos) return frame;
  if (i > 0 && frame <= m_cells.at(i - 1)->frame) frame = m_cells.at(i - 1)->frame + 1;
  if (i + 1 < m_cells.size() && frame >= m_cells.at(i + 1)->frame) {
    frame = m_cells.at(i + 1)->frame - 1;
  }
  m_cells.setFrame(i, frame);
  m_cells.at(i)->interpolated = 0;
  return frame;
}

void item::AllErase() { m_cells.clear(); }

int item::GetUsedFrame() const { return m_cells.empty() ? 0 : m_cells.last()->frame; }
