#pragma once
// What the progress window shows while a project is read, written or exported.

#include <string>

namespace studio {

enum class ProgressMode { Save = 0, Load = 1, Export = 2 };

const char* progressCaption(ProgressMode mode);
// Status texts 0 to 20; empty for any other number.
const char* progressStatusText(int status);
// The member number appended to a status: "メンバー(n)".
std::string memberSuffix(int member);

}  // namespace studio
