#pragma once
// Command ids of the cast window's toolbar and popup menu.

namespace command {

// kImportImage is a main-window command too (shell/command_ids.h).
inline constexpr int kEditTextMember = 32788;
inline constexpr int kMemberProperties = 32808;
inline constexpr int kDeleteMember = 32809;
inline constexpr int kCutMember = 32819;
inline constexpr int kCopyMember = 32820;
inline constexpr int kPasteMember = 32821;
inline constexpr int kUndoMember = 32822;

}  // namespace command
