#pragma once
// The project settings dialog's rules: what it shows on opening and what OK
// stores. The length must lie in its range before OK is taken; other values
// out of their ranges are dropped and the old ones stay.

#include <array>
#include <cstdint>
#include <string>

#include "engine/codec/project_settings.h"

class CTavrinexDoc;

namespace studio {

struct FixedStageSize {
  const char* text;
  int width;
  int height;
};
inline constexpr std::array<FixedStageSize, 9> kFixedStageSizes = {{{"360 * 240", 360, 240},
                                                                    {"480 * 320", 480, 320},
                                                                    {"640 * 480", 640, 480},
                                                                    {"720 * 480", 720, 480},
                                                                    {"800 * 600", 800, 600},
                                                                    {"1024 * 768", 1024, 768},
                                                                    {"1152 * 864", 1152, 864},
                                                                    {"1280 * 1024", 1280, 1024},
                                                                    {"1600 * 1200", 1600, 1200}}};

struct IntRange {
  int low;
  int high;
  bool holds(int value) const { return low <= value && value <= high; }
};
inline constexpr IntRange kFreeWidthRange{320, 1600};
inline constexpr IntRange kFreeHeightRange{240, 1200};
inline constexpr IntRange kLengthRange{1000, 10000};
inline constexpr IntRange kSpeedRange{1, 10};
inline constexpr IntRange kBackModeRange{1, 3};

// A signed whole number as an edit holds it; false for anything else.
bool parseEditNumber(const std::string& text, int* value);

class ProjectSettingsModel {
public:
  explicit ProjectSettingsModel(const ProjectSettings& settings);

  bool fixedSize = false;  // "定型サイズ" chosen, else "任意のサイズ"
  int fixedIndex = -1;     // entry of kFixedStageSizes, -1 none
  std::string widthText;
  std::string heightText;
  std::string lengthText;
  int backMode = 1;         // 1 centred, 2 tiled, 3 fitted; other values check no radio
  std::uint32_t color = 0;  // the working colour, 0x00BBGGRR
  int speed = 1;

  // Why OK cannot be taken yet (a length out of its range); empty when it can.
  std::string refusal() const;
  // OK: stores what is in range over the old values.
  void apply(ProjectSettings& settings) const;
};

// OK of the dialog on the document: stores, takes the new stage size and
// redraws every window. True when anything changed.
bool applyProjectSettings(CTavrinexDoc& doc, const ProjectSettingsModel& model);

}  // namespace studio
