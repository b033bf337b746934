#include "saver/self_contained/client_libraries.h"

#include <SDL.h>
#include <dlfcn.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "saver/self_contained/client_symbol.h"

namespace saver {

namespace {

// What a function of a missing library answers: 0 reads as "no display",
// "no extension" or "nothing", and SDL is not offered the driver anyway.
extern "C" long tavrinMissingClientFunction() { return 0; }

struct Driver {
  const char* name;
  std::vector<const char*> libraries;  // sonames without their version
};

// The drivers the runtime uses and what each cannot do without; the others
// (cursor themes, input extensions, window decorations) are optional.
const Driver kX11 = {"x11", {"libX11.so"}};
const Driver kWayland = {
    "wayland",
    {"libwayland-client.so", "libwayland-cursor.so", "libwayland-egl.so", "libxkbcommon.so"}};
const std::vector<Driver> kAudioDrivers = {{"pulseaudio", {"libpulse.so"}},
                                           {"alsa", {"libasound.so"}}};

// A Wayland session gets its own driver, X11 sessions (and Xwayland) X11.
std::vector<Driver> videoDrivers() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return {kWayland, kX11};
  return {kX11, kWayland};
}

bool startsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool hasAll(const Driver& driver, const std::vector<bool>& loaded) {
  for (const char* needed : driver.libraries) {
    bool found = false;
    for (std::size_t i = 0; i < kClientLibraryCount; ++i)
      found = found || (loaded[i] && startsWith(kClientLibraries[i], needed));
    if (!found) return false;
  }
  return true;
}

// A default that SDL_VIDEODRIVER and SDL_AUDIODRIVER still override.
void offerDrivers(const char* hint, const std::vector<Driver>& drivers,
                  const std::vector<bool>& loaded, const char* fallback) {
  std::string list;
  for (const Driver& driver : drivers)
    if (hasAll(driver, loaded)) list += std::string(list.empty() ? "" : ",") + driver.name;
  SDL_SetHint(hint, list.empty() ? fallback : list.c_str());
}

}  // namespace

void loadClientLibraries() {
  std::vector<void*> handles(kClientLibraryCount);
  std::vector<bool> loaded(kClientLibraryCount);
  for (std::size_t i = 0; i < kClientLibraryCount; ++i) {
    handles[i] = dlopen(kClientLibraries[i], RTLD_LAZY | RTLD_GLOBAL);
    loaded[i] = handles[i] != nullptr;
  }
  for (std::size_t i = 0; i < kClientSymbolCount; ++i) {
    const ClientSymbol& symbol = kClientSymbols[i];
    void* handle = handles[symbol.library];
    void* address = handle ? dlsym(handle, symbol.name) : nullptr;
    *symbol.slot = address ? address : reinterpret_cast<void*>(&tavrinMissingClientFunction);
  }
  // Without any display library X11's missing XOpenDisplay says so cleanly.
  offerDrivers(SDL_HINT_VIDEODRIVER, videoDrivers(), loaded, "x11");
  offerDrivers(SDL_HINT_AUDIODRIVER, kAudioDrivers, loaded, "dummy");
}

}  // namespace saver
