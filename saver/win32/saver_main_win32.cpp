/*
 * Chooses what the Windows program does from the parsed command line. Usage text and errors go to
 * a message box, and configuration opens the dialog. Run and preview build a ShowDriver over the
 * data block at ownImageSize in the program file and hand it to the show windows. Password changes
 * end at once.
 */
#include <sstream>

#include "saver/command_line.h"
#include "saver/message_box.h"
#include "saver/own_image.h"
#include "saver/saver_main.h"
#include "saver/usage.h"
#include "saver/win32/config_dialog_win32.h"
#include "saver/win32/registry_settings.h"
#include "saver/win32/session_win32.h"
#include "saver/win32/show_driver.h"
#include "saver/win32/system_resources.h"

namespace saver {

int saverMain(const std::vector<std::string>& args) {
  const SaverCommand command = parseCommandLine(args, nullptr);
  const std::string program = win32::ownProgramPath();
  switch (command.mode) {
    case SaverMode::Usage: {
      std::ostringstream usage;
      printUsage(usage);
      showMessage(usage.str(), true);
      return 0;
    }
    case SaverMode::Error:
      showMessage(command.error, true);
      return 1;
    case SaverMode::ChangePassword:
      // The system owns passwords.
      return 0;
    case SaverMode::Configure:
      return win32::runConfigDialog(program, ownImageSize(), command.window.value_or(0));
    case SaverMode::IdleWatch:
      // The system starts screen savers itself when the session is idle.
      showMessage("--idle-watch is for Linux desktops; Windows starts screen savers itself.", true);
      return 1;
    case SaverMode::Run:
    case SaverMode::Preview:
      break;
  }
  const bool preview = command.mode == SaverMode::Preview;
  // The preview always behaves as with the default settings.
  const RuntimeSettings settings = preview ? RuntimeSettings{} : win32::readRegistrySettings();
  win32::ShowOptions options;
  options.preview = preview;
  options.fullscreen = settings.fullscreen;
  options.mouseEnds = settings.mouse == 1;
  win32::ShowDriver show(program, ownImageSize(), options);
  // An invalid block is reported, but the show still runs, black. In the preview the report goes
  // only to standard error.
  if (!show.valid()) showMessage("このファイルは不正です。", !preview);
  // Only the preview attaches to a host window; the full screen passes host 0. primaryOnly and
  // mouse ending apply only outside the preview.
  return win32::runShowWindows(show, preview ? command.window.value_or(0) : 0,
                               !preview && settings.primaryOnly, options.mouseEnds && !preview);
}

}  // namespace saver
