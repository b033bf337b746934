#pragma once
// The program's own state (recovery copies) lives in the user's state folder,
// never beside the settings: it is private to the user and may be large.

#include <string>

namespace studio {

// stateHome is $XDG_STATE_HOME (empty: unset) and home is $HOME; empty result
// when neither names an absolute folder.
std::string recoveryFolderPath(const std::string& stateHome, const std::string& home);

// Creates the folder and its missing parents, readable by the user only. False
// (with a reason) when it cannot be made, is not a real folder (a symbolic
// link in its place is refused) or belongs to someone else.
bool makePrivateFolder(const std::string& path, std::string* error);

}  // namespace studio
