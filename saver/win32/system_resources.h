#pragma once
// The program's own file and resources, in plain types.

#include <string>
#include <vector>

namespace saver::win32 {

// The program file's full path (UTF-8).
std::string ownProgramPath();
// The bytes of the program's RC_DATA resource `id`; empty when there is none.
std::vector<unsigned char> ownDataResource(int id);

// UTF-16 and UTF-8 of the same text.
std::wstring wideOf(const std::string& utf8);
std::string utf8Of(const std::wstring& wide);

}  // namespace saver::win32
