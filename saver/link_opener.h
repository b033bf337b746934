#pragma once
// Links of labels open with the desktop's default handler, started without a
// shell; only web addresses and mail addresses are accepted.

#include <string>

namespace saver {

// http://, https:// or mailto: (any case), with no control characters.
bool isWebLink(const std::string& link);

// Starts the default handler on the link; false when the link is refused or
// the handler could not be started.
bool openLink(const std::string& link);

}  // namespace saver
