#pragma once
// The rules of the step dialog that an input statement shows: where the
// value starts, how "<", ">" and typing change it, how it is clamped and
// what the label and the member picture show.

#include <optional>
#include <string>

#include "platform/wintypes.h"
#include "studio/wizard/script_statement.h"

class CTavrinexDoc;

namespace wizard {

enum class StepKind { Member, Track, Frame, Number };

// The kind an input keyword asks for; nullopt for any other keyword.
std::optional<StepKind> stepKindOf(const std::string& keyword);

// Where the member picture is fitted, in dialog pixels.
inline constexpr RECT kMemberPictureBox{45, 75, 45 + 250, 75 + 200};

// The member's picture fitted into the box, keeping its aspect ratio and
// centred along the shorter side; empty for a member without a picture.
CRect fitMemberPicture(CSize member);

class StepModel {
public:
  StepModel(CTavrinexDoc& doc, StepKind kind, const Statement& statement);

  StepKind kind() const { return m_kind; }
  // The window caption (item 0) and the description (item 1, empty unless
  // there are two items or more), as CP932 text.
  std::string caption() const;
  std::string description() const;
  bool showsEdit() const { return m_kind == StepKind::Frame || m_kind == StepKind::Number; }
  bool showsPicture() const { return m_kind == StepKind::Member; }
  // "メンバー(%d)" or "トラック(%d)" (UTF-8), empty for frames and numbers.
  std::string label() const;

  int value() const { return m_value; }
  void stepDown() { setValue(std::int64_t(m_value) - 1); }
  void stepUp() { setValue(std::int64_t(m_value) + 1); }
  // What the edit box holds, as a signed integer.
  void setTyped(std::int64_t typed) { setValue(typed); }

private:
  void setValue(std::int64_t value);

  CTavrinexDoc& m_doc;
  StepKind m_kind;
  Statement m_statement;
  int m_value = 0;
};

}  // namespace wizard
