/*
 * Writes the command-line help text to the given stream.
 */
#include "saver/usage.h"

#include <ostream>

namespace saver {

void printUsage(std::ostream& out) {
  // One string literal split over lines, so the text goes out in a single insertion.
  out << "usage: tavrin_screensaver [/s | /p WINDOW | /l WINDOW | /c | /a]\n"
         "  /s            play full screen\n"
         "  /p WINDOW     play in the given window (also /l)\n"
         "  /c            show the settings\n"
         "  /a            change the password (the screen locker owns passwords here)\n"
         "  -root, -window-id ID   play into an XScreenSaver window\n"
         "  --idle-watch MINUTES   start /s when GNOME or KDE has been idle that long\n";
}

}  // namespace saver
