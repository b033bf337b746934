#pragma once
// Numbers under the runtime's own key in the current user's settings store.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace saver::win32 {

// The key under HKEY_CURRENT_USER.
constexpr const wchar_t* kSettingsKey = L"Software\\Tavrin\\Screen Saver";

// None when the value is missing or not a number.
std::optional<std::uint32_t> readUserNumber(const std::wstring& name);
// Writes every value, or none when the key cannot be opened.
bool writeUserNumbers(const std::vector<std::pair<std::wstring, std::uint32_t>>& values);

}  // namespace saver::win32
