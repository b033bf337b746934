#pragma once
// The project's own settings: the "P_DT" payload.

#include <cstdint>

struct ProjectSettings {
  std::int32_t width = 640;
  std::int32_t height = 480;
  std::int32_t backColor = 0;  // 0x00BBGGRR
  std::int32_t backMode = 1;   // 1 centred, 2 tiled, 3 fitted
  std::int32_t speed = 1;      // 1 fastest to 10 slowest
  std::int32_t length = 1000;  // frames
};
static_assert(sizeof(ProjectSettings) == 24);
