/*
 * Keeps the value of one input step and its clamping rules apart from the dialog that shows it.
 * The constructor takes the start value from the document's selection, its current frame or item
 * 2, and every change, whether from the constructor, stepUp, stepDown or setTyped, passes through
 * setValue. value() therefore always lies within the kind's range.
 */
#include "studio/wizard/step_model.h"

#include <algorithm>

#include "engine/codec/project_settings.h"
#include "studio/shell/tavrinex_doc.h"

namespace wizard {

namespace {

// Member steps cover slots 0 to 99, which the label shows as 1 to 100.
constexpr int kLastMember = 99;
// Timeline rows 0 to 49 are engine tracks 1 to 50; a row past them would
// place nothing.
constexpr int kLastTrack = 49;

std::string itemOr(const Statement& statement, std::size_t index) {
  return index < statement.items.size() ? statement.items[index] : std::string();
}

}  // namespace

std::optional<StepKind> stepKindOf(const std::string& keyword) {
  if (keyword == "MEMBER") return StepKind::Member;
  if (keyword == "TRACK") return StepKind::Track;
  if (keyword == "FRAME") return StepKind::Frame;
  if (keyword == "INPUTNUM") return StepKind::Number;
  return std::nullopt;
}

CRect fitMemberPicture(CSize member) {
  const CRect box(kMemberPictureBox);
  if (member.cx <= 0 || member.cy <= 0) return CRect();
  CRect fitted = box;
  // The side that meets the box first decides, so a nearly square picture
  // never grows past the box's height.
  if (std::int64_t(member.cy) * box.Width() < std::int64_t(member.cx) * box.Height()) {
    // Width-bound: a 500 x 100 member gets height 250 / 500 * 100 = 50, centred at top 75 + 75 =
    // 150.
    const int b = int(double(box.Width()) / member.cx * member.cy);
    fitted.top += (box.Height() - b) / 2;
    fitted.bottom = fitted.top + b;
  } else {
    // Height-bound: a 100 x 100 member gets width 200, centred at left 45 + 25 = 70.
    const int b = int(double(box.Height()) / member.cy * member.cx);
    fitted.left += (box.Width() - b) / 2;
    fitted.right = fitted.left + b;
  }
  return fitted;
}

StepModel::StepModel(CTavrinexDoc& doc, StepKind kind, const Statement& statement)
    : m_doc(doc), m_kind(kind), m_statement(statement) {
  switch (kind) {
    case StepKind::Member:
      setValue(doc.SelectedMember);
      break;
    case StepKind::Track:
      setValue(doc.SelectedTrack);
      break;
    case StepKind::Frame:
      setValue(doc.CurrentFrame);
      break;
    case StepKind::Number:
      // A number step starts at item 2, which reads as 0 when absent.
      setValue(textToInt(itemOr(statement, 2)));
      break;
  }
}

std::string StepModel::caption() const { return itemOr(m_statement, 0); }

std::string StepModel::description() const {
  return m_statement.items.size() > 1 ? m_statement.items[1] : std::string();
}

std::string StepModel::label() const {
  switch (m_kind) {
    case StepKind::Member:
      return "メンバー(" + std::to_string(m_value + 1) + ")";
    case StepKind::Track:
      return "トラック(" + std::to_string(m_value + 1) + ")";
    default:
      return {};
  }
}

void StepModel::setValue(std::int64_t value) {
  switch (m_kind) {
    case StepKind::Member:
      value = std::clamp<std::int64_t>(value, 0, kLastMember);
      break;
    case StepKind::Track:
      value = std::clamp<std::int64_t>(value, 0, kLastTrack);
      break;
    case StepKind::Frame:
      // max keeps the range non-empty, so a project of length 0 or less allows frame 0 only.
      value = std::clamp<std::int64_t>(value, 0, std::max(m_doc.settings()->length - 1, 0));
      break;
    case StepKind::Number:
      value = std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX);
      break;
  }
  m_value = int(value);
}

}  // namespace wizard
