#pragma once
// Bits of a document update: what the views must refresh. 0 means everything.

namespace studio {

inline constexpr int UpdateStage = 0x01;
inline constexpr int UpdateStageSize = 0x02;
inline constexpr int UpdateCast = 0x04;
inline constexpr int UpdateTimelinePicture = 0x08;
inline constexpr int UpdateTimelineWindow = 0x10;
inline constexpr int UpdateTimelineScroll = 0x20;
inline constexpr int UpdateAll = 0;

}  // namespace studio
