#include "saver/win32/registry_settings.h"

#include "saver/win32/registry_store.h"

namespace saver::win32 {

RuntimeSettings readRegistrySettings() {
  RuntimeSettings settings;
  // Stored as unsigned numbers; a value no version wrote centres, as on Linux.
  if (auto value = readUserNumber(L"fullscreen")) settings.fullscreen = int(*value);
  if (auto value = readUserNumber(L"mouse")) settings.mouse = int(*value);
  if (auto value = readUserNumber(L"primaryOnly")) settings.primaryOnly = *value != 0;
  return settings;
}

bool writeRegistrySettings(const RuntimeSettings& settings) {
  return writeUserNumbers({{L"fullscreen", std::uint32_t(settings.fullscreen)},
                           {L"mouse", std::uint32_t(settings.mouse)},
                           {L"primaryOnly", settings.primaryOnly ? 1u : 0u}});
}

}  // namespace saver::win32
