/*
 * Copies a member slot's whole record before an edit and swaps it with the cast's slot on undo and
 * redo. keepMember builds a MemberStep from the document's cast and hands it to the Edit to own.
 */
#include "studio/shell/member_step.h"

#include <memory>

#include "engine/cast/memberdata.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {
namespace {

class MemberStep : public EditStep {
public:
  MemberStep(const memberdata& cast, int slot) : m_slot(slot) {
    // CopySlot's result decides completeness; an incomplete step always reports a change from
    // finish.
    m_complete = cast.CopySlot(slot, &m_kept);
  }
  ~MemberStep() override { memberdata::FreeRecord(m_kept); }
  MemberStep(const MemberStep&) = delete;
  MemberStep& operator=(const MemberStep&) = delete;

  bool finish(CTavrinexDoc& doc) override {
    // A complete step counts as a change only when the slot now differs from the copy, so an edit
    // that changed nothing can be told apart.
    return !m_complete || !doc.engine()->cast->SameRecord(m_slot, m_kept);
  }
  // The slot and the kept record change places, both ways.
  void undo(CTavrinexDoc& doc) override { doc.engine()->cast->ExchangeSlot(m_slot, m_kept); }
  void redo(CTavrinexDoc& doc) override { doc.engine()->cast->ExchangeSlot(m_slot, m_kept); }
  std::size_t bytes() const override { return sizeof *this + memberdata::RecordBytes(m_kept); }
  bool complete() const override { return m_complete; }
  bool absorb(EditStep& later) override {
    auto* other = dynamic_cast<MemberStep*>(&later);
    // The earlier keeps the older state; the later's is the one in between.
    return other && other->m_slot == m_slot;
  }

private:
  int m_slot;
  memberdata::b_data2 m_kept;
  bool m_complete = true;
};

}  // namespace

void keepMember(Edit& edit, int slot) {
  const CTavrinexDoc& doc = edit.doc();
  // Without an engine or with an invalid slot, nothing is kept for this change.
  if (!doc.engine() || !memberdata::validSlot(slot)) return;
  edit.keep(std::make_unique<MemberStep>(*doc.engine()->cast, slot));
}

}  // namespace studio
