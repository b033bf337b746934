#pragma once
// The timeline's texts: each distinct text is rendered once in the 9-point
// gothic face and kept as the runs of its set pixels, so repainting a full
// grid of cell numbers stamps pixels instead of laying out glyphs.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bitmap.h"
#include "platform/wintypes.h"

class Font;

namespace studio {

class TimelineText {
public:
  TimelineText();
  ~TimelineText();
  TimelineText(const TimelineText&) = delete;
  TimelineText& operator=(const TimelineText&) = delete;

  enum class Align { Left, Centre, Right };
  enum class Vertical { Centre, Bottom };

  // Draws CP932 text into box, single line, not clipped to the box; then the
  // embossed second pass one pixel up and left in `second`.
  void drawEmbossed(Bitmap& picture, const std::string& text, const CRect& box, Align align,
                    Vertical vertical, std::uint32_t first, std::uint32_t second);
  // Top-left corner where the text lands in box.
  CPoint place(const std::string& text, const CRect& box, Align align, Vertical vertical);
  CSize extent(const std::string& text);

private:
  struct Run {
    std::int16_t y;
    std::int16_t x;
    std::int16_t length;
  };
  struct Stamp {
    CSize size;
    std::vector<Run> runs;
  };
  const Stamp& stamp(const std::string& text);
  void drawStamp(Bitmap& picture, const Stamp& stamp, CPoint at, std::uint32_t color);

  Font* m_font = nullptr;
  std::unordered_map<std::string, Stamp> m_stamps;
};

}  // namespace studio
