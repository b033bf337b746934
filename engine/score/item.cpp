/*
 * Keeps one track's stored cells in a SortedChain and answers what each frame shows. locate puts a
 * frame on a stored cell or in the gap between its neighbours. A gap shows something only when the
 * cell before it carries a straight or curve link: GetItem then computes the geometry, while
 * stretchAt reports only member, group and flags with the frames that share them.
 */
#include "engine/score/item.h"

#include <cstdint>

item::~item() { AllErase(); }

std::unique_ptr<itemdata> item::NewItem() { return std::make_unique<itemdata>(); }

int item::SetItem(itemdata* cell) {
  if (!cell) return 1;
  cell->interpolated = 0;
  m_cells.store(cell);
  return 1;
}

item::Place item::locate(int frame) const {
  // With cells at 10 and 20, frame 15 gives i = 1, so before is 10 and after is 20; frame 25 gives
  // i = 2 and no after.
  const std::size_t i = m_cells.lowerBound(frame);
  if (i < m_cells.size() && m_cells.at(i)->frame == frame) return {m_cells.at(i), nullptr, nullptr};
  return {nullptr, i > 0 ? m_cells.at(i - 1) : nullptr,
          i < m_cells.size() ? m_cells.at(i) : nullptr};
}

itemdata* item::linkingInto(const Place& place) {
  if (!place.before || !place.after) return nullptr;
  const std::int32_t link = place.before->flags & kLinkMask;
  // Kinds 0 and 3 leave the gap empty, as does a gap at either end of the track.
  return link == kLinkStraight || link == kLinkCurve ? place.before : nullptr;
}

itemdata item::GetItem(int frame) const {
  const Place place = locate(frame);
  if (place.stored) return *place.stored;
  itemdata* a = linkingInto(place);
  if (!a) return itemdata();
  itemdata seen = (a->flags & kLinkMask) == kLinkStraight ? GetHokan1(a, place.after, frame)
                                                          : GetHokan2(a, place.after, frame);
  seen.prev = a;
  seen.next = place.after;
  return seen;
}

item::Stretch item::stretchAt(int frame) const {
  const Place place = locate(frame);
  if (place.stored) {
    const itemdata& c = *place.stored;
    return {{c.member, c.group, c.flags, 0}, frame, frame};
  }
  Stretch gap;
  // Cells at 10 and 20 give the gap 11 to 19; with no cell before, the gap runs from INT32_MIN.
  gap.first = place.before ? place.before->frame + 1 : INT32_MIN;
  gap.last = place.after ? place.after->frame - 1 : INT32_MAX;
  if (const itemdata* a = linkingInto(place)) gap.seen = {a->member, a->group, a->flags, 1};
  return gap;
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
  // Neighbours at 10 and 20 clamp a request for 25 to 19 and one for 5 to 11.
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
