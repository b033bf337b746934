#pragma once
// What a member dragged from the cast window carries: the 0-based slot as
// ASCII decimal text under its own MIME type.

#include <string_view>

namespace studio {

inline constexpr const char* kCastMemberMime = "application/x-tavrin-cast-member";

// The slot a drag names, or -1 for anything but a plain number 0 to 99.
int parseMemberSlot(std::string_view text);

}  // namespace studio
