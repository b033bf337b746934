#pragma once
// The runtime's message boxes: the text on stderr as well, since a box may
// have nowhere to show (no display, a window that belongs to another program).

#include <string>

namespace saver {

// Shows text (UTF-8) with an "OK" button when showBox, and always writes it
// to stderr.
void showMessage(const std::string& text, bool showBox);

}  // namespace saver
