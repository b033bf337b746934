#include "saver/saver_main.h"

#include <SDL.h>
#include <cstdlib>
#include <iostream>

#include "saver/linux/config_dialog.h"
#include "saver/linux/idle_watch.h"
#include "saver/message_box.h"
#include "saver/own_image.h"
#include "saver/linux/saver_session.h"
#include "saver/usage.h"

namespace saver {

namespace {

// It may have been started by a bare name from PATH.
constexpr const char* kOwnProgram = "/proc/self/exe";

}  // namespace

int saverMain(const std::vector<std::string>& args) {
  const SaverCommand command = parseCommandLine(args, std::getenv("XSCREENSAVER_WINDOW"));
  // We end on SIGTERM ourselves, and the desktop's screen saver stays free to start.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Frames go to the window surface in memory and out through the X server
  // in one put; an OpenGL texture behind the surface shows nothing on
  // servers without acceleration.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  switch (command.mode) {
    case SaverMode::Usage:
      printUsage(std::cout);
      return 0;
    case SaverMode::Error:
      std::cerr << "tavrin_screensaver: " << command.error << "\n";
      return 1;
    case SaverMode::ChangePassword:
      // The screen locker owns passwords here.
      return 0;
    case SaverMode::IdleWatch:
      return runIdleWatch(command.idleMinutes, kOwnProgram, std::cerr);
    case SaverMode::Configure:
      return runConfigDialog(kOwnProgram, ownImageSize(), runtimeSettingsPath());
    case SaverMode::Run:
    case SaverMode::Preview:
      break;
  }
  SaverProject project;
  const bool foreign = command.window || command.rootWindow;
  // Members stay in the file until frames need them: the first frame comes at
  // once and a show of a hundred photos does not hold them all.
  if (!loadSaverBlock(project, kOwnProgram, ownImageSize(), MemberLoading::Lazy)) {
    if (!foreign) SDL_Init(SDL_INIT_VIDEO);
    showMessage("このファイルは不正です。", !foreign);
  }
  // The preview always behaves as with the default settings.
  const RuntimeSettings settings = command.mode == SaverMode::Run
                                       ? readRuntimeSettings(runtimeSettingsPath())
                                       : RuntimeSettings{};
  return runSaverSession(project, command, settings);
}

}  // namespace saver
