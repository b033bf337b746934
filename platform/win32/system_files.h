#pragma once
// The few file services of the system that need its own header, kept apart
// from the engine's records that share names with it.

#include <string>

namespace platform::win32 {

// A UTF-8 path as the system's wide path.
std::wstring widePath(const std::string& utf8);
// Replaces `to` by `from` in one step, written through to the disk.
bool replaceFile(const std::wstring& from, const std::wstring& to);

}  // namespace platform::win32
