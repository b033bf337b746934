#pragma once
// The sixteen rows of the information window: fixed captions and the values
// of the editing state and of the cell seen on the selected track.

#include <array>
#include <string>

class CTavrinexDoc;

namespace studio {

inline constexpr int kInformationRows = 16;

const std::array<const char*, kInformationRows>& informationCaptions();
// The second column, read from the document; reads only, rebuilds nothing.
std::array<std::string, kInformationRows> informationValues(CTavrinexDoc& doc);

}  // namespace studio
