/*
 * Reads and writes 32-bit numbers under the settings key in the current user's registry hive. Each
 * call opens the key and closes it again before it returns, so no handle is kept between calls.
 */
#include <windows.h>

#include "saver/win32/registry_store.h"

namespace saver::win32 {

std::optional<std::uint32_t> readUserNumber(const std::wstring& name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  HKEY key = nullptr;
  // A missing key reads as an absent value, the same as a missing name.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  const LONG status =
      RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // Another program may have left a value of another kind there.
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return std::nullopt;
  return value;
}

bool writeUserNumbers(const std::vector<std::pair<std::wstring, std::uint32_t>>& values) {
  HKEY key = nullptr;
  // RegCreateKeyExW also creates the key when it does not exist yet.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  bool ok = true;
  for (const auto& [name, number] : values) {
    const DWORD value = number;
    // Every value is still tried after one fails; ok only records that some write failed.
    ok = RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof value) == ERROR_SUCCESS &&
         ok;
  }
  RegCloseKey(key);
  return ok;
}

}  // namespace saver::win32
